#pragma once
// The emulated screen in a window of another size: scaled by the largest
// whole number that fits (at least 1), centred, black around it. What a host
// that scales the screen itself needs: where it goes, its pixels written
// there, and a window point taken back to the screen.

#include <cstdint>

#include "platform/gdi.h"

struct ScreenFit {
    int Zoom;
    int Left, Top;  // of the scaled screen in the window; negative where the window is smaller
    bool operator==(const ScreenFit&) const = default;
};

ScreenFit FitScreen(int windowWidth, int windowHeight, int screenWidth, int screenHeight);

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
