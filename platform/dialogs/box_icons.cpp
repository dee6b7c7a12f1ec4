// The stop icon is a red disc with a black rim and a white cross; the question
// icon a white speech balloon with a black outline around a blue question
// mark. Both are computed pixel by pixel, so they look the same at any time
// and on any host; pixels outside the shapes are left as they are.
#include "platform/dialogs/box_icons.h"

#include <cstdlib>

namespace platform {
namespace {

constexpr UINT kIconMask = 0x00F0;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Coordinates doubled, so that the centre of the 32-pixel square is (31, 31).
bool InDisc(int x, int y)
{
    int dx = 2 * x + 1 - 32, dy = 2 * y + 1 - 32;
    return dx * dx + dy * dy <= 30 * 30;
}

bool InCross(int x, int y)
{
    int dx = 2 * x + 1 - 32, dy = 2 * y + 1 - 32;
    if (std::abs(dx) > 15)
        return false;
    return std::abs(dx - dy) <= 3 || std::abs(dx + dy) <= 3;
}

// The balloon: an ellipse over the upper part and a tail down to the left.
bool InBalloon(int x, int y)
{
    long dx = 2 * x + 1 - 32, dy = 2 * y + 1 - 26;
    if (dx * dx * 23 * 23 + dy * dy * 30 * 30 <= 30L * 30 * 23 * 23)
        return true;
    // Tail: the triangle (9, 20), (16, 22), (6, 30), by the signs of its edges.
    auto side = [](int ax, int ay, int bx, int by, int px, int py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    int a = side(9, 20, 16, 22, x, y), b = side(16, 22, 6, 30, x, y), c = side(6, 30, 9, 20, x, y);
    return (a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0);
}

constexpr const char* kQuestionMark[] = {
    "...XXXXXX...", "..XXXXXXXX..", ".XXX....XXX.", ".XXX....XXX.", "........XXX.",
    ".......XXX..", "......XXX...", ".....XXX....", ".....XXX....", ".....XXX....",
    "............", ".....XXX....", ".....XXX....",
};
constexpr int kMarkLeft = 10;
constexpr int kMarkTop = 5;
constexpr int kMarkRows = sizeof kQuestionMark / sizeof kQuestionMark[0];

bool InMark(int x, int y)
{
    int row = y - kMarkTop, column = x - kMarkLeft;
    if (row < 0 || row >= kMarkRows || column < 0 || column >= 12)
        return false;
    return kQuestionMark[row][column] == 'X';
}

template <typename Inside>
bool OnEdge(Inside inside, int x, int y)
{
    return !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
}

void DrawStop(HDC hdc, int left, int top)
{
    for (int y = 0; y < kBoxIconSize; ++y) {
        for (int x = 0; x < kBoxIconSize; ++x) {
            if (!InDisc(x, y))
                continue;
            COLORREF colour = OnEdge(InDisc, x, y) ? kBlack : InCross(x, y) ? kWhite : kRed;
            SetPixel(hdc, left + x, top + y, colour);
        }
    }
}

void DrawQuestion(HDC hdc, int left, int top)
{
    for (int y = 0; y < kBoxIconSize; ++y) {
        for (int x = 0; x < kBoxIconSize; ++x) {
            if (!InBalloon(x, y))
                continue;
            COLORREF colour = OnEdge(InBalloon, x, y) ? kBlack : InMark(x, y) ? kBlue : kWhite;
            SetPixel(hdc, left + x, top + y, colour);
        }
    }
}

}  // namespace

bool HasBoxIcon(UINT style)
{
    UINT icon = style & kIconMask;
    return icon == MB_ICONSTOP || icon == MB_ICONQUESTION;
}

void DrawBoxIcon(HDC hdc, int x, int y, UINT style)
{
    switch (style & kIconMask) {
    case MB_ICONSTOP:
        DrawStop(hdc, x, y);
        break;
    case MB_ICONQUESTION:
        DrawQuestion(hdc, x, y);
        break;
    default:
        break;
    }
}

}  // namespace platform
