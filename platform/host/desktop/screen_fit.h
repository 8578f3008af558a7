#pragma once
// What a host that scales the emulated screen itself needs: where it goes
// (fit.h), its pixels written there with black around them, and a window
// point taken back to the screen.

#include <cstdint>

#include "platform/gdi.h"
#include "platform/host/fit.h"

// The screen pixel under a window point; outside the screen where the point is.
POINT WindowToScreen(const ScreenFit& fit, int x, int y);

// The target's pixels: width x height, pitch pixels from one row to the next.
struct PixelTarget {
    uint32_t* Pixels;
    int Width, Height, Pitch;
};

// Writes screen scaled at fit into target, the part that lies inside it, and
// black around it; returns that part (empty when none).
RECT DrawFitted(const PixelView& screen, const ScreenFit& fit, const PixelTarget& target);
// Writes only the rows of screen that differ from those of shown, a screen of
// the same size that target shows at fit; shown takes them. Returns the band
// of target rows written, empty when none.
RECT DrawChanges(const PixelView& screen, const PixelView& shown, const ScreenFit& fit,
                 const PixelTarget& target);
