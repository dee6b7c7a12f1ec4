// Geometry, look and mouse tracking of a vertical scroll bar.
#include "platform/controls/vertical_scroll_bar.h"

#include <algorithm>

#include "platform/controls/bevel.h"

namespace platform {

void VerticalScrollBar::SetRange(int minPos, int maxPos)
{
    min_ = minPos;
    // The maximum is never below the minimum, which the clamps below and elsewhere rely on.
    max_ = std::max(minPos, maxPos);
    pos_ = std::clamp(pos_, min_, max_);
    // A drag in progress keeps its own position, merely held inside the new range; otherwise the
    // track position follows the real one.
    trackPos_ = pressed_ == ScrollPart::Thumb ? std::clamp(trackPos_, min_, max_) : pos_;
}

int VerticalScrollBar::SetPos(int pos)
{
    int previous = pos_;
    pos_ = std::clamp(pos, min_, max_);
    // A parent that sets the position while the thumb is dragged must not pull the thumb from
    // under the mouse.
    if (pressed_ != ScrollPart::Thumb) {
        trackPos_ = pos_;
    }
    return previous;
}

// The arrow boxes are square, sharing their inner black line with the trough,
// unless the bar is too short for two squares.
int VerticalScrollBar::ArrowHeight() const
{
    int width = frame_.right - frame_.left;
    int height = frame_.bottom - frame_.top;
    // A bar 17 wide and 200 high has arrows of 17; at 20 high they shrink to 10 each.
    return std::min(width, height / 2);
}

int VerticalScrollBar::ThumbHeight() const
{
    return frame_.right - frame_.left;
}

// How many rows the thumb's top can travel: from the up arrow's inner line
// to where the thumb's bottom line lies on the down arrow's inner line.
int VerticalScrollBar::ThumbSpan() const
{
    int height = frame_.bottom - frame_.top;
    // The 2 stands for the two shared lines, one at each arrow. A bar 17 wide and 200 high gives
    // 200 - 34 - 17 + 2 = 151.
    return height - 2 * ArrowHeight() - ThumbHeight() + 2;
}

bool VerticalScrollBar::HasThumb() const
{
    // A span of 0 still shows a thumb, though it cannot move: at 17 wide that is a height of 49,
    // and 48 has none.
    return max_ > min_ && ThumbSpan() >= 0;
}

int VerticalScrollBar::ThumbTop(int pos) const
{
    // The -1 lays the thumb's top line on the up arrow's inner line.
    int first = frame_.top + ArrowHeight() - 1;
    // Ranges may span the whole int: the arithmetic is 64-bit.
    long long range = static_cast<long long>(max_) - min_;
    if (range <= 0) {
        return first;
    }
    long long offset = static_cast<long long>(std::clamp(pos, min_, max_)) - min_;
    // Adding half the range rounds to the nearest row. With span 151 and range 0 to 100, position
    // 50 gives (7550 + 50) / 100 = 76 rows.
    long long rows = (ThumbSpan() * offset + range / 2) / range;
    return first + static_cast<int>(rows);
}

int VerticalScrollBar::PosForThumbTop(int top) const
{
    // The inverse of ThumbTop, also rounded to nearest. With span 151 and range 0 to 100, 76 rows
    // give (7600 + 75) / 151 = 50. A span of 0 would divide by zero, so it answers the minimum.
    int span = ThumbSpan();
    if (span <= 0) {
        return min_;
    }
    // Dragging past either end stops at the minimum or maximum.
    long long offset = std::clamp(top - (frame_.top + ArrowHeight() - 1), 0, span);
    long long range = static_cast<long long>(max_) - min_;
    return static_cast<int>(min_ + (offset * range + span / 2) / span);
}

int VerticalScrollBar::ShownPos() const
{
    return pressed_ == ScrollPart::Thumb ? trackPos_ : pos_;
}

ScrollPart VerticalScrollBar::HitTest(POINT pt) const
{
    if (pt.x < frame_.left || pt.x >= frame_.right || pt.y < frame_.top || pt.y >= frame_.bottom) {
        return ScrollPart::None;
    }
    int arrow = ArrowHeight();
    // The arrows are tested before the thumb, so the line they share with it belongs to the arrow.
    if (pt.y < frame_.top + arrow) {
        return ScrollPart::LineUp;
    }
    if (pt.y >= frame_.bottom - arrow) {
        return ScrollPart::LineDown;
    }
    if (!HasThumb()) {
        return ScrollPart::None;
    }
    int top = ThumbTop(pos_);
    if (pt.y < top) {
        return ScrollPart::PageUp;
    }
    if (pt.y >= top + ThumbHeight()) {
        return ScrollPart::PageDown;
    }
    return ScrollPart::Thumb;
}

int VerticalScrollBar::CodeOf(ScrollPart part)
{
    switch (part) {
    case ScrollPart::LineUp:
        return SB_LINEUP;
    case ScrollPart::LineDown:
        return SB_LINEDOWN;
    case ScrollPart::PageUp:
        return SB_PAGEUP;
    case ScrollPart::PageDown:
        return SB_PAGEDOWN;
    // Press and Tick ask only for arrows and trough sides, so the thumb and None do not reach
    // this.
    default:
        return SB_ENDSCROLL;
    }
}

ScrollEvents VerticalScrollBar::Press(HWND owner, POINT pt)
{
    ScrollEvents events;
    ScrollPart part = HitTest(pt);
    if (part == ScrollPart::None) {
        return events;
    }
    pressed_ = part;
    overPressed_ = true;
    mouse_ = pt;
    if (part == ScrollPart::Thumb) {
        // Remembers where on the thumb it was grabbed, so that it does not jump to the mouse. With
        // its top at 92, a press at 97 keeps 5.
        grabOffset_ = pt.y - ThumbTop(pos_);
        trackPos_ = pos_;
    } else {
        events.Add(CodeOf(part), pos_);
        // The first repeat waits 400 ms, so a short click scrolls once; Tick then shortens the
        // interval to 50 ms.
        SetTimer(owner, kRepeatTimer, kRepeatDelayMs, nullptr);
    }
    return events;
}

ScrollEvents VerticalScrollBar::Move(POINT pt)
{
    ScrollEvents events;
    if (pressed_ == ScrollPart::None) {
        return events;
    }
    if (pressed_ == ScrollPart::Thumb) {
        int pos = PosForThumbTop(pt.y - grabOffset_);
        // Mouse steps that leave the position unchanged give no code. Grabbed 5 rows down in a
        // frame starting at 0, span 151 and range 0 to 100, the mouse at 107 means top 102 and
        // position 57.
        if (pos != trackPos_) {
            trackPos_ = pos;
            events.Add(SB_THUMBTRACK, pos);
        }
        return events;
    }
    // A timer tick brings no mouse point, so the last one is kept for Tick. Leaving the part does
    // not end the press; coming back resumes the repeats.
    mouse_ = pt;
    overPressed_ = HitTest(pt) == pressed_;
    return events;
}

// The thumb may have moved under a held trough since the last tick: the
// page code repeats only while the mouse is still on the pressed side.
ScrollEvents VerticalScrollBar::Tick(HWND owner)
{
    ScrollEvents events;
    if (pressed_ == ScrollPart::None || pressed_ == ScrollPart::Thumb) {
        // No repeat is due without a held arrow or trough side, so a late tick stops the timer.
        KillTimer(owner, kRepeatTimer);
        return events;
    }
    // Setting a timer with the same id replaces the running one, which turns the first delay into
    // the shorter interval.
    SetTimer(owner, kRepeatTimer, kRepeatIntervalMs, nullptr);
    overPressed_ = HitTest(mouse_) == pressed_;
    if (overPressed_) {
        events.Add(CodeOf(pressed_), pos_);
    }
    return events;
}

ScrollEvents VerticalScrollBar::Release(HWND owner)
{
    KillTimer(owner, kRepeatTimer);
    ScrollEvents events;
    if (pressed_ == ScrollPart::Thumb) {
        // The final position goes out before the end of the scroll. These two codes are the most
        // one step gives, and they fill the events array.
        events.Add(SB_THUMBPOSITION, trackPos_);
    }
    if (pressed_ != ScrollPart::None) {
        // This is the position before the parent has handled the code above, so after a drag it
        // can still be the old one.
        events.Add(SB_ENDSCROLL, pos_);
    }
    // With the drag over, ShownPos returns to the bar's own position: the thumb goes back there
    // unless the parent sets the new one.
    pressed_ = ScrollPart::None;
    overPressed_ = false;
    return events;
}

// An arrow box: black inner line, raised face (sunken while pressed), and an
// arrow of a triangular head on a short stem.
void VerticalScrollBar::PaintArrow(HDC hdc, int top, int bottom, bool up, bool pressed) const
{
    COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    int left = frame_.left;
    int right = frame_.right;
    // The inner line is the box's last row for the up arrow and its first row for the down arrow;
    // the outer lines come from the frame drawn in Paint.
    FillSolid(hdc, left, up ? bottom - 1 : top, right, up ? bottom : top + 1, frame);
    RECT face;
    SetRect(&face, left + 1, top + 1, right - 1, bottom - 1);
    FillSolid(hdc, face, GetSysColor(COLOR_BTNFACE));
    int shift = 0;
    if (pressed) {
        DrawPressedEdge(hdc, face);
        shift = 1;
    } else {
        DrawRaisedEdge(hdc, face, 1, 1);
    }
    const int headRows = 4;
    const int stemRows = 3;
    // Centres the 7 glyph rows in the face: a face 15 high leaves 4 rows above. The pressed shift
    // moves the glyph one pixel down and right.
    int glyphTop = face.top + (face.bottom - face.top - headRows - stemRows) / 2 + shift;
    int centre = left + (right - left) / 2 + shift;
    COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    for (int i = 0; i < headRows; ++i) {
        // The head's rows are 1, 3, 5 and 7 pixels wide from the tip. The down arrow is filled
        // from its lowest row upwards, so the tip is at the bottom.
        int row = up ? glyphTop + i : glyphTop + stemRows + headRows - 1 - i;
        FillSolid(hdc, centre - i, row, centre + i + 1, row + 1, ink);
    }
    int stemTop = up ? glyphTop + headRows : glyphTop;
    FillSolid(hdc, centre - 1, stemTop, centre + 2, stemTop + stemRows, ink);
}

void VerticalScrollBar::Paint(HDC hdc, bool focused) const
{
    const RECT& f = frame_;
    // A bar whose frame was not yet set, or is empty, draws nothing.
    if (f.right <= f.left || f.bottom <= f.top) {
        return;
    }
    COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    FrameSolid(hdc, f, frame);
    int arrow = ArrowHeight();
    bool pressedShown = overPressed_;
    PaintArrow(hdc, f.top, f.top + arrow, true, pressedShown && pressed_ == ScrollPart::LineUp);
    PaintArrow(hdc, f.bottom - arrow, f.bottom, false, pressedShown && pressed_ == ScrollPart::LineDown);

    RECT trough;
    SetRect(&trough, f.left + 1, f.top + arrow, f.right - 1, f.bottom - arrow);
    FillSolid(hdc, trough, GetSysColor(COLOR_SCROLLBAR));
    if (!HasThumb()) {
        // With no thumb to carry it, the focus mark goes round the trough.
        if (focused && !IsRectEmpty(&trough)) {
            DrawFocusRect(hdc, &trough);
        }
        return;
    }
    // During a drag the thumb is drawn at the dragged position, although the bar's own has not
    // changed.
    int top = ThumbTop(ShownPos());
    int bottom = top + ThumbHeight();
    // The held side of the trough darkens only while the mouse is on it. This comes before the
    // thumb, which is drawn over it.
    if (pressedShown && pressed_ == ScrollPart::PageUp) {
        FillSolid(hdc, trough.left, trough.top, trough.right, top, GetSysColor(COLOR_BTNSHADOW));
    }
    if (pressedShown && pressed_ == ScrollPart::PageDown) {
        FillSolid(hdc, trough.left, bottom, trough.right, trough.bottom, GetSysColor(COLOR_BTNSHADOW));
    }
    // The thumb's lines span the full frame width and, at the ends of its travel, coincide with
    // the arrows' inner lines.
    FillSolid(hdc, f.left, top, f.right, top + 1, frame);
    FillSolid(hdc, f.left, bottom - 1, f.right, bottom, frame);
    RECT face;
    SetRect(&face, f.left + 1, top + 1, f.right - 1, bottom - 1);
    FillSolid(hdc, face, GetSysColor(COLOR_BTNFACE));
    DrawRaisedEdge(hdc, face, 1, 1);
    if (focused) {
        RECT mark = face;
        // Keeps the focus mark inside the raised edge; a face too small for it gets none.
        InflateRect(&mark, -2, -2);
        if (!IsRectEmpty(&mark)) {
            DrawFocusRect(hdc, &mark);
        }
    }
}

}  // namespace platform
