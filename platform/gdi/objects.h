#pragma once
// The drawing objects behind the handles, shared by the files of the drawing
// layer. Handles index a slot table and carry the slot's generation, so a
// stale or foreign handle is recognised and refused instead of followed.

#include <cstdint>
#include <vector>

#include "platform/gdi.h"

namespace gdi {

struct Bitmap {
    int Width = 0;
    int Height = 0;
    bool Mono = false;
    std::vector<uint32_t> Pixels;  // mono: 0 or 0x00FFFFFF
    HDC SelectedIn = nullptr;
};

struct Brush {
    COLORREF Colour = 0;
    int SelectedCount = 0;
};

struct Pen {
    int Width = 1;
    COLORREF Colour = 0;
    int SelectedCount = 0;
};

struct DeviceContext {
    bool Memory = true;
    HBITMAP Target = nullptr;  // the bitmap drawn on
    HBRUSH Brush = nullptr;
    HPEN Pen = nullptr;
    COLORREF BkColour = RGB(255, 255, 255);
    COLORREF TextColour = RGB(0, 0, 0);
    int BkMode = OPAQUE;
    int TextHeight = 13;
    bool Bold = false;
    POINT Origin{0, 0};
    RECT Clip{0, 0, 0, 0};  // in target coordinates; memory contexts use the whole bitmap
    int ScreenWidth = 0;
    int ScreenHeight = 0;
};

Bitmap* ToBitmap(HGDIOBJ handle);
Brush* ToBrush(HGDIOBJ handle);
Pen* ToPen(HGDIOBJ handle);
DeviceContext* ToDc(HDC handle);

// 0x00BBGGRR to the pixel layout 0x00RRGGBB, and back.
constexpr uint32_t ToPixel(COLORREF c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr COLORREF ToColour(uint32_t p) { return ToPixel(p); }
// What a colour becomes in a monochrome bitmap: the nearer of black and white.
uint32_t MonoPixel(uint32_t pixel);

// A drawing target resolved from a context: the bitmap and the clip in its
// coordinates, already cut to the bitmap.
struct Surface {
    Bitmap* Bits;
    POINT Origin;
    RECT Clip;
};
bool ResolveSurface(HDC dc, Surface& out);

// Fills rect (target coordinates, already clipped) with a colour pixel.
void FillPixels(Bitmap& bitmap, const RECT& rect, uint32_t pixel);
RECT Intersect(const RECT& a, const RECT& b);
inline bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

}  // namespace gdi
