// A vertical scroll bar drawn inside a window: its geometry, its look and
// the tracking of the mouse on it. The SCROLLBAR control and the list box's
// own bar are both made of one.
#pragma once

#include "platform/win16.h"

namespace platform {

enum class ScrollPart { None, LineUp, LineDown, PageUp, PageDown, Thumb };

// A scroll code with the thumb position it reports.
struct ScrollEvent {
    int code;
    int pos;
};

// The codes one mouse step produces, in the order they are to be delivered.
struct ScrollEvents {
    ScrollEvent items[2] = {};
    int count = 0;
    void Add(int code, int pos) { items[count++] = ScrollEvent{code, pos}; }
};

class VerticalScrollBar {
public:
    // The bar's rectangle, black outline included, in client coordinates.
    void SetFrame(const RECT& frame) { frame_ = frame; }
    const RECT& Frame() const { return frame_; }

    // A maximum below the minimum is taken as equal to it. The position is
    // kept inside the range.
    void SetRange(int minPos, int maxPos);
    // Returns the previous position; the new one is kept inside the range.
    int SetPos(int pos);
    int Pos() const { return pos_; }
    // The position the dragged thumb stands for, kept after the release
    // (for SB_THUMBPOSITION) until the position is set again; Pos() when the
    // thumb was never dragged.
    int TrackPos() const { return trackPos_; }
    int Min() const { return min_; }
    int Max() const { return max_; }

    // A range whose two ends are equal, or a bar too short for it, has no thumb.
    bool HasThumb() const;
    // Top row of the thumb, outline included, when the position is pos.
    int ThumbTop(int pos) const;
    int ThumbHeight() const;
    ScrollPart HitTest(POINT pt) const;

    void Paint(HDC hdc, bool focused) const;

    // Mouse tracking for the window `owner` that shows the bar: a press on
    // an arrow or the trough gives its code at once and, while the button is
    // held, again on each tick of the owner's timer kRepeatTimer for as long
    // as the mouse stays on that part; a press on the thumb drags it, giving
    // SB_THUMBTRACK for each new position; the release gives SB_THUMBPOSITION
    // after a drag and SB_ENDSCROLL after any action. The bar's own position
    // never changes here. The owner passes its WM_TIMER kRepeatTimer to Tick.
    static constexpr UINT kRepeatTimer = 0x5B01;
    static constexpr UINT kRepeatDelayMs = 400;
    static constexpr UINT kRepeatIntervalMs = 50;
    bool Tracking() const { return pressed_ != ScrollPart::None; }
    ScrollEvents Press(HWND owner, POINT pt);
    ScrollEvents Move(POINT pt);
    ScrollEvents Tick(HWND owner);
    ScrollEvents Release(HWND owner);

private:
    int ArrowHeight() const;
    int ThumbSpan() const;
    int PosForThumbTop(int top) const;
    int ShownPos() const;
    static int CodeOf(ScrollPart part);
    void PaintArrow(HDC hdc, int top, int bottom, bool up, bool pressed) const;

    RECT frame_ = {0, 0, 0, 0};
    int min_ = 0;
    int max_ = 0;
    int pos_ = 0;
    ScrollPart pressed_ = ScrollPart::None;
    bool overPressed_ = false;
    POINT mouse_ = {0, 0};
    int grabOffset_ = 0;
    int trackPos_ = 0;
};

}  // namespace platform
