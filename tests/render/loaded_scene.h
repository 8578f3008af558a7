#pragma once
// A screen-format window context of one display mode, the layout of the game
// dialog's client area and every picture loaded from whichever resource set
// the program links: what the tests and benchmarks compose frames in.

#include "platform/wintypes.h"

class LoadedScene {
public:
    LoadedScene(bool hiRes, int clientWidth, int clientHeight);
    // Releases the pictures and leaves a fresh game record.
    ~LoadedScene();
    LoadedScene(const LoadedScene&) = delete;
    LoadedScene& operator=(const LoadedScene&) = delete;

    HDC Window() const { return WindowContext; }

private:
    HBITMAP Screen;
    HDC WindowContext;
};
