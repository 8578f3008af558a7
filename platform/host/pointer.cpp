/*
 * Turns pointer events into stylus input, with m_Pressed holding whether a press began on the
 * screen.
 */
#include "platform/host/pointer.h"

#include <algorithm>

bool PointerStylus::Pointer(StylusAction action, POINT point) {
    RECT screen = ScreenRect();
    bool inside = PtInRect(&screen, point);
    if (action == StylusAction::Down) {
        if (!inside) return false;
        m_Pressed = true;
        QueueStylus(StylusAction::Down, point);
        return true;
    }
    // A move or lift whose press began off the screen is ignored.
    if (!m_Pressed) return false;
    if (action == StylusAction::Up) {
        // The stylus leaves the glass where the pointer left the screen.
        point.x = std::clamp<LONG>(point.x, 0, screen.right - 1);
        // On a screen 640 high, a lift at 700 lands on 639, the last row.
        point.y = std::clamp<LONG>(point.y, 0, screen.bottom - 1);
        m_Pressed = false;
        QueueStylus(StylusAction::Up, point);
        return true;
    }
    // Leaving the screen keeps m_Pressed, so the stroke goes on when the pointer returns.
    if (!inside) return false;
    QueueStylus(StylusAction::Move, point);
    return true;
}
