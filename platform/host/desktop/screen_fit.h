#pragma once
// What a host that scales the emulated screen itself needs: where it goes
// (fit.h), its pixels written there with black around them or only a part
// that changed, and a window point taken back to the screen.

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
// Writes only part of screen (screen pixels) into target, which shows the
// screen at fit; returns what of target it wrote (empty when none).
RECT DrawPart(const PixelView& screen, const RECT& part, const ScreenFit& fit,
              const PixelTarget& target);
