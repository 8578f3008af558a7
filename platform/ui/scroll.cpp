// The scroll bar of a dialog taller than its room: arrows at both ends step a
// line, the track pages, the thumb drags.

#include <algorithm>

#include "platform/ui/painter.h"
#include "platform/ui/window.h"

namespace {

// Works out the bar, its track and its thumb afresh from a window's rectangle, content height and
// ScrollY, so no geometry is stored that could go stale. ScrollBarStylus records the pressed part
// in the one Tracking record, then steps or drags; DrawScrollBar reads that record to show the
// part pressed. Scrolling ends in ScrollWindowTo, which clamps the position and marks the screen
// changed.
enum class Part { None, LineUp, LineDown, PageUp, PageDown, Thumb };

struct Tracking {
    HWND Window = nullptr;
    Part Pressed = Part::None;
    int Grab = 0;  // stylus y less the thumb's top, while the thumb is dragged
};

Tracking& Tracked() {
    static Tracking tracking;
    return tracking;
}

int VisibleHeight(HWND window) { return window->Rect.bottom - window->Rect.top; }

RECT TrackRect(HWND window) {
    RECT bar = ScrollBarRect(window);
    return RECT{bar.left, bar.top + ScrollBarWidth(), bar.right, bar.bottom - ScrollBarWidth()};
}

// Needs a scroll range above 0, since it divides by it. With a 174 pixel track, 200 visible of 400
// rows and ScrollY 100, the thumb is 174 * 200 / 400 = 87 long and starts (87 * 100 + 100) / 200 =
// 44 below the track's top. The minimum of one bar width keeps it large enough to press when the
// content is very long.
RECT ThumbRect(HWND window) {
    RECT track = TrackRect(window);
    int length = track.bottom - track.top;
    int thumb = std::max(ScrollBarWidth(), length * VisibleHeight(window) / window->ContentHeight);
    int range = ScrollRange(window);
    int top = track.top + ((length - thumb) * window->ScrollY + range / 2) / range;
    return RECT{track.left, top, track.right, top + thumb};
}

// Looks at y alone, so the caller must have found the point inside the bar first.
Part PartAt(HWND window, int y) {
    RECT track = TrackRect(window), thumb = ThumbRect(window);
    if (y < track.top) return Part::LineUp;
    if (y >= track.bottom) return Part::LineDown;
    if (y < thumb.top) return Part::PageUp;
    if (y >= thumb.bottom) return Part::PageDown;
    return Part::Thumb;
}

void Step(HWND window, Part part) {
    int line = DialogBaseUnits().cy, page = VisibleHeight(window);
    // Indexed by Part's value, so the entries must keep the order of the enum.
    int steps[] = {0, -line, line, -page, page, 0};
    ScrollWindowTo(window, window->ScrollY + steps[static_cast<int>(part)]);
}

// The thumb's top follows the stylus; the client follows the thumb.
void Drag(HWND window, int y) {
    RECT track = TrackRect(window), thumb = ThumbRect(window);
    int travel = (track.bottom - track.top) - (thumb.bottom - thumb.top);
    if (travel <= 0) return;
    int offset = y - Tracked().Grab - track.top;
    // Inverts ThumbRect: with travel 87 and range 200, offset 44 gives (8800 + 43) / 87 = 101.
    // Offsets beyond either end are clamped by ScrollWindowTo.
    ScrollWindowTo(window, (offset * ScrollRange(window) + travel / 2) / travel);
}

// An arrow button with a triangle pointing up or down.
void DrawArrow(Painter& painter, RECT button, bool up, bool pressed) {
    painter.ButtonFace(button, pressed, Px(1));
    int rows = Px(4);
    int centre = (button.left + button.right) / 2;
    int top = (button.top + button.bottom - rows) / 2;
    for (int i = 0; i < rows; ++i) {
        // With 4 rows pointing up, half runs 0 to 3 and the rows are 1, 3, 5 and 7 pixels wide;
        // pointing down, the reverse.
        int half = up ? i : rows - 1 - i;
        painter.Fill(RECT{centre - half, top + i, centre + half + 1, top + i + 1},
                     pressed ? SHELL_WHITE : SHELL_BLACK);
    }
}

}  // namespace

int ScrollRange(HWND window) {
    if (window == nullptr || window->ContentHeight == 0) return 0;
    return std::max(0, window->ContentHeight - VisibleHeight(window));
}

int ScrollBarWidth() { return Px(13); }

RECT ScrollBarRect(HWND window) {
    // A null window has range 0 too, so this returns before window->Rect is read.
    if (ScrollRange(window) == 0) return RECT{0, 0, 0, 0};
    const RECT& rect = window->Rect;
    return RECT{rect.right - ScrollBarWidth(), rect.top, rect.right, rect.bottom};
}

void ScrollWindowTo(HWND window, int y) {
    if (!IsLiveWindow(window)) return;
    int clamped = std::clamp(y, 0, ScrollRange(window));
    if (clamped == window->ScrollY) return;
    // The client is not painted again: CopyWindow just starts from another row of its surface.
    window->ScrollY = clamped;
    MarkScreenChanged();
}

void ScrollLines(HWND window, int lines) {
    if (IsLiveWindow(window))
        ScrollWindowTo(window, window->ScrollY + lines * DialogBaseUnits().cy);
}

bool ScrollBarStylus(StylusAction action, POINT point) {
    Tracking& tracking = Tracked();
    if (action == StylusAction::Down) {
        HWND top = TopWindow();
        RECT bar = ScrollBarRect(top);
        if (top == nullptr || !top->Visible || !PtInRect(&bar, point)) return false;
        tracking = Tracking{top, PartAt(top, point.y), 0};
        if (tracking.Pressed == Part::Thumb)
            tracking.Grab = point.y - ThumbRect(top).top;
        else
            Step(top, tracking.Pressed);
        MarkScreenChanged();
        return true;
    }
    if (tracking.Window == nullptr) return false;
    // The window can be destroyed or stop scrolling in mid-gesture, and ThumbRect would then
    // divide by a zero range. The rest of the gesture is still taken.
    bool live = IsLiveWindow(tracking.Window) && ScrollRange(tracking.Window) > 0;
    if (live && tracking.Pressed == Part::Thumb) Drag(tracking.Window, point.y);
    if (action == StylusAction::Up) {
        tracking = Tracking{};
        MarkScreenChanged();
    }
    return true;
}

void DrawScrollBar(Painter& painter, HWND window) {
    RECT bar = ScrollBarRect(window);
    if (bar.right == bar.left) return;
    const Tracking& tracking = Tracked();
    auto pressed = [&](Part part) { return tracking.Window == window && tracking.Pressed == part; };
    painter.Fill(bar, RGB(236, 236, 236));
    painter.Fill(RECT{bar.left, bar.top, bar.left + Px(1), bar.bottom}, SHELL_GREY);
    int side = ScrollBarWidth();
    DrawArrow(painter, RECT{bar.left, bar.top, bar.right, bar.top + side}, true,
              pressed(Part::LineUp));
    DrawArrow(painter, RECT{bar.left, bar.bottom - side, bar.right, bar.bottom}, false,
              pressed(Part::LineDown));
    painter.ButtonFace(ThumbRect(window), pressed(Part::Thumb), Px(1));
}
