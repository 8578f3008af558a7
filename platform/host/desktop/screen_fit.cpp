#include "platform/host/desktop/screen_fit.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// Each pixel of in repeated zoom times; the zoom the compiler knows makes a
// loop it can unroll.
template <int ZOOM>
void Repeat(const uint32_t* in, int count, int zoom, uint32_t* out) {
    const int z = ZOOM > 0 ? ZOOM : zoom;
    for (int i = 0; i < count; ++i, out += z)
        for (int k = 0; k < z; ++k) out[k] = in[i];
}

// One screen row scaled into out[x0, x1), where out[0] is the window's x 0.
void WidenRow(const uint32_t* in, const ScreenFit& fit, int x0, int x1, uint32_t* out) {
    int zoom = fit.Zoom;
    if (zoom == 1)
        return static_cast<void>(
            std::memcpy(out + x0, in + (x0 - fit.Left), (x1 - x0) * sizeof(uint32_t)));
    // Whole pixels between a first and a last one the window may clip.
    int from = (x0 - fit.Left) / zoom;
    int x = std::min(x1, fit.Left + (from + 1) * zoom);
    std::fill(out + x0, out + x, in[from++]);
    int whole = (x1 - x) / zoom;
    if (zoom == 2)
        Repeat<2>(in + from, whole, zoom, out + x);
    else if (zoom == 3)
        Repeat<3>(in + from, whole, zoom, out + x);
    else
        Repeat<0>(in + from, whole, zoom, out + x);
    x += whole * zoom;
    if (x < x1) std::fill(out + x, out + x1, in[from + whole]);
}

}  // namespace

// Each screen row of the part is widened once into the target, into the
// first window row it covers; the others it covers are copies of that one.
RECT DrawPart(const PixelView& screen, const RECT& part, const ScreenFit& fit,
              const PixelTarget& target) {
    int zoom = fit.Zoom;
    int x0 = std::max(0, fit.Left + static_cast<int>(std::max<LONG>(part.left, 0)) * zoom);
    int x1 = std::min(target.Width,
                      fit.Left + static_cast<int>(std::min<LONG>(part.right, screen.Width)) * zoom);
    int y0 = std::max(0, fit.Top + static_cast<int>(std::max<LONG>(part.top, 0)) * zoom);
    int y1 =
        std::min(target.Height,
                 fit.Top + static_cast<int>(std::min<LONG>(part.bottom, screen.Height)) * zoom);
    if (x0 >= x1 || y0 >= y1) return RECT{0, 0, 0, 0};
    size_t rowBytes = static_cast<size_t>(x1 - x0) * sizeof(uint32_t);
    for (int row = (y0 - fit.Top) / zoom, y = y0; y < y1; ++row) {
        int end = std::min(y1, fit.Top + (row + 1) * zoom);
        const uint32_t* in = screen.Pixels + static_cast<std::ptrdiff_t>(row) * screen.Stride;
        uint32_t* first = target.Pixels + static_cast<std::ptrdiff_t>(y) * target.Pitch;
        WidenRow(in, fit, x0, x1, first);
        for (uint32_t* out = first + target.Pitch; out < first + (end - y) * target.Pitch;
             out += target.Pitch)
            std::memcpy(out + x0, first + x0, rowBytes);
        y = end;
    }
    return RECT{x0, y0, x1, y1};
}

POINT WindowToScreen(const ScreenFit& fit, int x, int y) {
    return POINT{FloorDiv(x - fit.Left, fit.Zoom), FloorDiv(y - fit.Top, fit.Zoom)};
}

RECT DrawFitted(const PixelView& screen, const ScreenFit& fit, const PixelTarget& target) {
    RECT drawn = DrawPart(screen, RECT{0, 0, screen.Width, screen.Height}, fit, target);
    for (int y = 0; y < target.Height; ++y) {
        uint32_t* row = target.Pixels + static_cast<std::ptrdiff_t>(y) * target.Pitch;
        if (y < drawn.top || y >= drawn.bottom) {
            std::fill(row, row + target.Width, 0u);
            continue;
        }
        std::fill(row, row + drawn.left, 0u);
        std::fill(row + drawn.right, row + target.Width, 0u);
    }
    return drawn;
}
