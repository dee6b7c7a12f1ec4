/*
 * Decodes a PNG to RGB bytes and compares them with the pixels at the root window's top-left
 * corner. ScreenShows asks Shot for a capture through shared memory and falls back to XGetImage
 * when Shot returns null. The shared image is kept in a static, so repeated polling reuses one
 * segment.
 */
#include "bench/desktop/screen_picture.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/shm.h>
#include <time.h>

#include <cstring>

namespace {

// The screen's top-left corner in shared memory, made at the first look for
// the size of the pictures compared.
struct SharedShot {
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
};

XImage* Shot(Display* display, unsigned width, unsigned height)
{
    static SharedShot shared;
    static bool tried = false;
    // Setup is attempted once, with the first caller's display and size; a failure is not retried,
    // and later calls return null.
    if (!tried) {
        tried = true;
        if (XShmQueryExtension(display)) {
            int screen = DefaultScreen(display);
            shared.image =
                XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                                ZPixmap, nullptr, &shared.segment, width, height);
            if (shared.image) {
                shared.segment.shmid = shmget(
                    IPC_PRIVATE, shared.image->bytes_per_line * shared.image->height, IPC_CREAT | 0600);
                shared.segment.shmaddr = shared.image->data =
                    static_cast<char*>(shmat(shared.segment.shmid, nullptr, 0));
                shared.segment.readOnly = False;
                if (!XShmAttach(display, &shared.segment))
                    shared.image = nullptr;
                // The server must have handled the attach before the segment is marked for
                // removal; once marked, it lasts until its last user detaches.
                XSync(display, False);
                shmctl(shared.segment.shmid, IPC_RMID, nullptr);
            }
        }
    }
    // XShmGetImage takes its extent from the image, so a picture of another size gets null and the
    // slower path.
    if (shared.image && static_cast<unsigned>(shared.image->width) == width &&
        static_cast<unsigned>(shared.image->height) == height &&
        XShmGetImage(display, DefaultRootWindow(display), shared.image, 0, 0, AllPlanes))
        return shared.image;
    return nullptr;
}

}  // namespace

double Now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

bool ReadScreenPicture(const char* path, ScreenPicture* picture)
{
    png_image& image = picture->image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path))
        return false;
    // Set between the two libpng calls so that the size and the decoded rows use three bytes a
    // pixel, whatever the file holds.
    image.format = PNG_FORMAT_RGB;
    picture->pixels.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, picture->pixels.data(), 0, nullptr) != 0;
}

bool ScreenShows(Display* display, const ScreenPicture& picture)
{
    const png_image& image = picture.image;
    XImage* shared = Shot(display, image.width, image.height);
    XImage* shot = shared ? shared
                          : XGetImage(display, DefaultRootWindow(display), 0, 0, image.width, image.height,
                                      AllPlanes, ZPixmap);
    if (shot == nullptr)
        return false;
    bool same = true;
    for (unsigned y = 0; same && y < image.height; ++y) {
        for (unsigned x = 0; same && x < image.width; ++x) {
            unsigned long p = XGetPixel(shot, static_cast<int>(x), static_cast<int>(y));
            const png_byte* want = &picture.pixels[(y * image.width + x) * 3];
            // Expects red in bits 16 to 23, green in 8 to 15, blue in 0 to 7: 0x4080C0 matches the
            // bytes 0x40, 0x80, 0xC0.
            same = ((p >> 16) & 0xFF) == want[0] && ((p >> 8) & 0xFF) == want[1] && (p & 0xFF) == want[2];
        }
    }
    // Only the XGetImage copy is freed; the shared image serves the next look.
    if (shot != shared)
        XDestroyImage(shot);
    return same;
}
