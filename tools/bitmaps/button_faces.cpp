#include "button_faces.h"

namespace art {

namespace {

// Marks what a content layer leaves untouched; no face uses this colour.
constexpr Colour kClear = Fuchsia;

void DrawRaisedBevel(Picture* face, int width, int height)
{
    // Three rings: white on the top and left, grey on the bottom and right,
    // so the two colours meet on the diagonal at the top-right and bottom-left.
    for (int i = 0; i < 3; ++i) {
        int left = 1 + i, top = 1 + i, right = width - 2 - i, bottom = height - 2 - i;
        face->HLine(left, right - 1, top, White);
        face->VLine(left, top, bottom - 1, White);
        face->HLine(left, right, bottom, Grey);
        face->VLine(right, top, bottom, Grey);
    }
}

}  // namespace

char StateLetter(FaceState state)
{
    switch (state) {
    case FaceState::Disabled:
        return 'D';
    case FaceState::Focused:
        return 'F';
    case FaceState::Normal:
        return 'N';
    case FaceState::Selected:
        return 'S';
    }
    return '?';
}

Picture DrawFace(const FaceSet& set, FaceState state)
{
    const int w = set.shownWidth, h = set.height;
    Picture face(set.bitmapWidth, h, LightGrey);
    face.Fill(w, 0, set.bitmapWidth, h, Grey);
    face.Frame(0, 0, w, h, Black);

    bool pressed = state == FaceState::Selected;
    if (pressed) {
        face.HLine(1, w - 2, 1, Grey);
        face.VLine(1, 1, h - 2, Grey);
    } else {
        DrawRaisedBevel(&face, w, h);
    }

    Picture layer(set.bitmapWidth, h, kClear);
    set.drawContent(&layer, pressed);
    if (state == FaceState::Focused || pressed)
        layer.DottedFrame(set.focus.left, set.focus.top, set.focus.right, set.focus.bottom, Grey);
    int shift = pressed ? 2 : 0;
    // Content stays inside the outline whatever its offset.
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            Colour c = layer.Inside(x - shift, y - shift) ? layer.At(x - shift, y - shift) : kClear;
            if (c != kClear)
                face.Set(x, y, c);
        }

    if (state == FaceState::Disabled)
        for (int y = 1; y < h - 1; ++y)
            for (int x = 1; x < w - 1; ++x)
                if ((x + y) % 2 == 1)
                    face.Set(x, y, White);
    return face;
}

}  // namespace art
