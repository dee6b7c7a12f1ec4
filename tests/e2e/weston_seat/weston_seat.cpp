// A weston module for the end-to-end tests. A headless compositor has no
// seat, so no client gets a keyboard or a pointer there; this module adds
// one and drives it from lines written into the FIFO named by the
// environment variable WESTON_SEAT_FIFO, one command a line:
//
//   move PID X Y    the pointer to (X, Y) of the top-most window of the
//                   client with process id PID
//   down | up       the left button
//   keydown CODE    a key by its Linux key code (input-event-codes.h)
//   keyup CODE
//   where PID FILE  writes "X Y WIDTH HEIGHT FOCUS APP-ID TITLE" of that
//                   window (FOCUS 1 when it has the keyboard, else 0; APP-ID
//                   "-" when it has none, TITLE in UTF-8), or nothing when
//                   the client shows none
//   shot FILE       writes the first output as a binary PPM picture (needs
//                   the pixman renderer, --use-pixman)
//
// The files are written whole under another name, then renamed.
extern "C" {
#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>
#include <weston.h>
}

#include <fcntl.h>
#include <linux/input-event-codes.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

// Exported by libweston, declared only in its private headers.
extern "C" {
void weston_seat_init(struct weston_seat* seat, struct weston_compositor* ec, const char* seat_name);
int weston_seat_init_pointer(struct weston_seat* seat);
int weston_seat_init_keyboard(struct weston_seat* seat, struct xkb_keymap* keymap);
void notify_motion_absolute(struct weston_seat* seat, const struct timespec* time, double x, double y);
void notify_button(struct weston_seat* seat, const struct timespec* time, int32_t button,
                   enum wl_pointer_button_state state);
void notify_key(struct weston_seat* seat, const struct timespec* time, uint32_t key,
                enum wl_keyboard_key_state state, enum weston_key_state_update update_state);
void notify_pointer_frame(struct weston_seat* seat);
}

namespace {

struct TestSeat {
    weston_compositor* compositor = nullptr;
    weston_seat seat{};
    std::string pending;
};

timespec Now()
{
    timespec now;
    weston_compositor_get_time(&now);
    return now;
}

// The top-most window of the client with that process id.
weston_view* WindowOf(weston_compositor* compositor, pid_t pid)
{
    weston_view* view;
    wl_list_for_each(view, &compositor->view_list, link)
    {
        weston_surface* surface = view->surface;
        if (surface->resource == nullptr || !weston_surface_is_desktop_surface(surface))
            continue;
        pid_t owner = 0;
        wl_client_get_credentials(wl_resource_get_client(surface->resource), &owner, nullptr, nullptr);
        if (owner == pid)
            return view;
    }
    return nullptr;
}

void WriteWhole(const std::string& path, const std::string& bytes)
{
    std::string part = path + ".part";
    FILE* out = std::fopen(part.c_str(), "wb");
    if (out == nullptr)
        return;
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    std::rename(part.c_str(), path.c_str());
}

void Where(TestSeat& test, pid_t pid, const std::string& path)
{
    std::string text;
    if (weston_view* view = WindowOf(test.compositor, pid)) {
        weston_keyboard* keyboard = weston_seat_get_keyboard(&test.seat);
        bool focused = keyboard != nullptr && keyboard->focus == view->surface;
        weston_desktop_surface* window = weston_surface_get_desktop_surface(view->surface);
        const char* id = weston_desktop_surface_get_app_id(window);
        const char* title = weston_desktop_surface_get_title(window);
        std::ostringstream line;
        line << static_cast<int>(view->geometry.x) << ' ' << static_cast<int>(view->geometry.y) << ' '
             << view->surface->width << ' ' << view->surface->height << ' ' << focused << ' '
             << (id && *id ? id : "-") << ' ' << (title ? title : "") << '\n';
        text = line.str();
    }
    WriteWhole(path, text);
}

void Shot(weston_compositor* compositor, const std::string& path)
{
    if (wl_list_empty(&compositor->output_list))
        return;
    weston_output* output = wl_container_of(compositor->output_list.next, output, link);
    int width = output->current_mode->width, height = output->current_mode->height;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    // Rows top down, each pixel 0xAARRGGBB.
    if (compositor->renderer->read_pixels(output, PIXMAN_a8r8g8b8, pixels.data(), 0, 0, width, height) < 0)
        return;
    std::string bytes = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    for (uint32_t p : pixels) {
        bytes += static_cast<char>((p >> 16) & 0xFF);
        bytes += static_cast<char>((p >> 8) & 0xFF);
        bytes += static_cast<char>(p & 0xFF);
    }
    WriteWhole(path, bytes);
}

void Run(TestSeat& test, const std::string& line)
{
    std::istringstream words(line);
    std::string command, path;
    words >> command;
    timespec now = Now();
    if (command == "move") {
        int pid = 0, x = 0, y = 0;
        words >> pid >> x >> y;
        if (weston_view* view = WindowOf(test.compositor, pid)) {
            notify_motion_absolute(&test.seat, &now, view->geometry.x + x, view->geometry.y + y);
            notify_pointer_frame(&test.seat);
        }
    } else if (command == "down" || command == "up") {
        notify_button(&test.seat, &now, BTN_LEFT,
                      command == "down" ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
        notify_pointer_frame(&test.seat);
    } else if (command == "keydown" || command == "keyup") {
        uint32_t code = 0;
        words >> code;
        notify_key(&test.seat, &now, code,
                   command == "keydown" ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED,
                   STATE_UPDATE_AUTOMATIC);
    } else if (command == "where") {
        int pid = 0;
        words >> pid >> path;
        Where(test, pid, path);
    } else if (command == "shot") {
        words >> path;
        Shot(test.compositor, path);
    } else {
        weston_log("weston-seat: unknown command: %s\n", line.c_str());
    }
}

int Readable(int fd, uint32_t, void* data)
{
    auto* test = static_cast<TestSeat*>(data);
    char chunk[4096];
    ssize_t got;
    while ((got = read(fd, chunk, sizeof chunk)) > 0)
        test->pending.append(chunk, static_cast<size_t>(got));
    size_t end;
    while ((end = test->pending.find('\n')) != std::string::npos) {
        std::string line = test->pending.substr(0, end);
        test->pending.erase(0, end + 1);
        Run(*test, line);
    }
    return 0;
}

}  // namespace

extern "C" WL_EXPORT int wet_module_init(weston_compositor* compositor, int*, char*[])
{
    const char* fifo = std::getenv("WESTON_SEAT_FIFO");
    if (fifo == nullptr) {
        weston_log("weston-seat: WESTON_SEAT_FIFO is not set\n");
        return -1;
    }
    // Open for writing too, so that the pipe never reads as ended between
    // two writers.
    int fd = open(fifo, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        weston_log("weston-seat: cannot open %s\n", fifo);
        return -1;
    }
    auto* test = new TestSeat;
    test->compositor = compositor;
    weston_seat_init(&test->seat, compositor, "default");
    weston_seat_init_pointer(&test->seat);
    weston_seat_init_keyboard(&test->seat, nullptr);
    wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display), fd, WL_EVENT_READABLE, Readable,
                         test);
    return 0;
}
