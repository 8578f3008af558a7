#pragma once
// The screen as the player sees it now, row by row, for tests that compare
// two moments of a run.

#include <cstdint>
#include <vector>

#include "platform/gdi.h"
#include "platform/ui/window.h"

inline std::vector<uint32_t> ScreenPixels() {
    PixelView view = BitmapPixels(ComposeScreen());
    std::vector<uint32_t> pixels;
    for (int y = 0; y < view.Height; ++y)
        pixels.insert(pixels.end(), view.Pixels + y * view.Stride,
                      view.Pixels + y * view.Stride + view.Width);
    return pixels;
}
