// Block transfers and fills: BitBlt, PatBlt and Rectangle.

#include <algorithm>
#include <cstring>

#include "platform/gdi/objects.h"

using namespace gdi;

namespace {

// How source pixels turn into destination pixels between formats.
struct Convert {
    enum { Same, ToMono, ToColour } Mode;
    uint32_t Key;        // ToMono: the source background pixel, which becomes 1
    uint32_t One, Zero;  // ToColour: what 1 and 0 become
    uint32_t operator()(uint32_t p) const {
        if (Mode == ToMono) return p == Key ? 0x00FFFFFF : 0;
        if (Mode == ToColour) return p ? One : Zero;
        return p;
    }
};

template <class Op>
void CombineRow(uint32_t* dest, const uint32_t* src, int count, bool backwards, Convert convert,
                Op op) {
    if (backwards) {
        for (int i = count - 1; i >= 0; --i) dest[i] = op(dest[i], convert(src[i]));
    } else {
        for (int i = 0; i < count; ++i) dest[i] = op(dest[i], convert(src[i]));
    }
}

void TransferRow(uint32_t* dest, const uint32_t* src, int count, bool backwards, Convert convert,
                 DWORD rop) {
    if (rop == SRCCOPY && convert.Mode == Convert::Same) {
        std::memmove(dest, src, static_cast<size_t>(count) * sizeof(uint32_t));
    } else if (rop == SRCCOPY) {
        CombineRow(dest, src, count, backwards, convert, [](uint32_t, uint32_t s) { return s; });
    } else if (rop == SRCAND) {
        CombineRow(dest, src, count, backwards, convert, [](uint32_t d, uint32_t s) { return d & s; });
    } else {
        CombineRow(dest, src, count, backwards, convert, [](uint32_t d, uint32_t s) { return d | s; });
    }
}

Convert ConversionFor(const Bitmap& dest, const Bitmap& src, HDC destDc, HDC srcDc) {
    if (dest.Mono == src.Mono) return Convert{Convert::Same, 0, 0, 0};
    if (dest.Mono) return Convert{Convert::ToMono, ToPixel(GetBkColor(srcDc)), 0, 0};
    return Convert{Convert::ToColour, 0, ToPixel(GetBkColor(destDc)), ToPixel(GetTextColor(destDc))};
}

// Cuts a span [start, start + length) on both sides to [low, high) and moves
// the paired coordinate with its start.
void ClipSpan(LONG& start, LONG& paired, LONG& length, LONG low, LONG high) {
    if (start < low) {
        LONG cut = low - start;
        start += cut;
        paired += cut;
        length -= cut;
    }
    length = std::min(length, high - start);
}

bool FillLogical(HDC dc, RECT box, uint32_t pixel) {
    Surface s;
    if (!ResolveSurface(dc, s)) return false;
    RECT target{box.left + s.Origin.x, box.top + s.Origin.y, box.right + s.Origin.x,
                box.bottom + s.Origin.y};
    RECT cut = Intersect(target, s.Clip);
    if (!IsEmpty(cut)) FillPixels(*s.Bits, cut, pixel);
    return true;
}

constexpr bool IsSourceRop(DWORD rop) { return rop == SRCCOPY || rop == SRCAND || rop == SRCPAINT; }

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop) {
    if (rop == BLACKNESS || rop == WHITENESS) return PatBlt(dest, x, y, width, height, rop);
    if (!IsSourceRop(rop)) return FALSE;
    Surface d, s;
    if (!ResolveSurface(dest, d) || !ResolveSurface(source, s)) return FALSE;
    LONG dx = x + d.Origin.x, dy = y + d.Origin.y;
    LONG sx = sourceX + s.Origin.x, sy = sourceY + s.Origin.y;
    LONG w = width, h = height;
    ClipSpan(dx, sx, w, d.Clip.left, d.Clip.right);
    ClipSpan(sx, dx, w, s.Clip.left, s.Clip.right);
    ClipSpan(dy, sy, h, d.Clip.top, d.Clip.bottom);
    ClipSpan(sy, dy, h, s.Clip.top, s.Clip.bottom);
    if (w <= 0 || h <= 0) return TRUE;

    Convert convert = ConversionFor(*d.Bits, *s.Bits, dest, source);
    // Within one bitmap, walk so that no source pixel is overwritten before it is read.
    bool upwards = d.Bits == s.Bits && dy > sy;
    bool backwards = d.Bits == s.Bits && dy == sy && dx > sx;
    for (LONG i = 0; i < h; ++i) {
        LONG row = upwards ? h - 1 - i : i;
        uint32_t* to = d.Bits->Pixels.data() + static_cast<size_t>(dy + row) * d.Bits->Width + dx;
        const uint32_t* from =
            s.Bits->Pixels.data() + static_cast<size_t>(sy + row) * s.Bits->Width + sx;
        TransferRow(to, from, w, backwards, convert, rop);
    }
    return TRUE;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    uint32_t pixel;
    if (rop == BLACKNESS) {
        pixel = 0;
    } else if (rop == WHITENESS) {
        pixel = 0x00FFFFFF;
    } else if (rop == PATCOPY) {
        Brush* brush = ToBrush(GetCurrentObject(dc, OBJ_BRUSH));
        if (!brush) return FALSE;
        pixel = ToPixel(brush->Colour);
    } else {
        return FALSE;
    }
    if (width <= 0 || height <= 0) return ToDc(dc) ? TRUE : FALSE;
    return FillLogical(dc, RECT{x, y, x + width, y + height}, pixel) ? TRUE : FALSE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    Brush* brush = ToBrush(GetCurrentObject(dc, OBJ_BRUSH));
    Pen* pen = ToPen(GetCurrentObject(dc, OBJ_PEN));
    if (!brush || !pen) return FALSE;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    FillLogical(dc, RECT{left, top, right, bottom}, ToPixel(brush->Colour));
    int w = pen->Width;
    RECT outer{left - w / 2, top - w / 2, right + w / 2, bottom + w / 2};
    // Top and bottom bands take the full width, the side bands what lies between.
    LONG innerTop = std::min(outer.top + w, outer.bottom);
    LONG innerBottom = std::max(outer.bottom - w, innerTop);
    uint32_t ink = ToPixel(pen->Colour);
    FillLogical(dc, RECT{outer.left, outer.top, outer.right, innerTop}, ink);
    FillLogical(dc, RECT{outer.left, innerBottom, outer.right, outer.bottom}, ink);
    FillLogical(dc, RECT{outer.left, innerTop, std::min(outer.left + w, outer.right), innerBottom},
                ink);
    FillLogical(dc, RECT{std::max(outer.right - w, outer.left), innerTop, outer.right, innerBottom},
                ink);
    return TRUE;
}
