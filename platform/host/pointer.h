#pragma once
// The mouse as the stylus, for the windowed hosts: a press on the screen puts
// the stylus down, the pointer moves it while over the screen, and the lift
// takes it off where the pointer left the screen.

#include "platform/ui/window.h"

class PointerStylus {
public:
    // Queues what a pointer event at point (screen pixels, off the screen
    // too) does to the stylus; true when it queued something.
    bool Pointer(StylusAction action, POINT point);

private:
    bool m_Pressed = false;
};
