// Block transfers and fills: BitBlt, PatBlt and Rectangle.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>

#include "platform/gdi/objects.h"

using namespace gdi;

namespace {

// How source pixels turn into destination pixels between formats.
struct SameFormat {
    uint32_t operator()(uint32_t p) const { return p; }
};
struct ColourToMono {
    uint32_t Key;  // the source background pixel, which becomes 1
    uint32_t operator()(uint32_t p) const { return p == Key ? 0x00FFFFFF : 0; }
};
// A 0 flips the bits that differ between the two colours: one compare and
// two bit operations, where a select costs more.
struct MonoToColour {
    uint32_t One, Flip;  // Flip: One ^ the colour of 0
    uint32_t operator()(uint32_t p) const { return One ^ (Flip & (p == 0 ? ~0u : 0u)); }
};

struct CopyOp {
    uint32_t operator()(uint32_t, uint32_t s) const { return s; }
};
struct AndOp {
    uint32_t operator()(uint32_t d, uint32_t s) const { return d & s; }
};
struct OrOp {
    uint32_t operator()(uint32_t d, uint32_t s) const { return d | s; }
};

// The rows one transfer walks. Backwards is for a copy within one row of one bitmap.
struct Span {
    uint32_t* To;
    std::ptrdiff_t ToStride;
    const uint32_t* From;
    std::ptrdiff_t FromStride;
    LONG Width, Rows;
    bool Backwards;
};

// Rows are short (16 to 40 pixels): Clang's fourfold unrolling would leave
// most of such a row to its one-pixel tail.
#if defined(__clang__)
#define ZOLT_SHORT_ROWS _Pragma("clang loop interleave_count(1)")
#else
#define ZOLT_SHORT_ROWS
#endif

// One loop per conversion and operation, so that each inner loop is plain
// enough to vectorise.
// The pragma has to stay right before its loop.
// clang-format off
template <class Convert, class Op>
[[gnu::always_inline]] inline void TransferRows(Span s, Convert convert, Op op) {
    if (s.Backwards) {
        for (LONG row = 0; row < s.Rows; ++row, s.To += s.ToStride, s.From += s.FromStride)
            ZOLT_SHORT_ROWS for (LONG i = s.Width - 1; i >= 0; --i)
                s.To[i] = op(s.To[i], convert(s.From[i]));
        return;
    }
    for (LONG row = 0; row < s.Rows; ++row, s.To += s.ToStride, s.From += s.FromStride)
        ZOLT_SHORT_ROWS for (LONG i = 0; i < s.Width; ++i)
            s.To[i] = op(s.To[i], convert(s.From[i]));
}
// clang-format on

template <class Convert>
[[gnu::always_inline]] inline void TransferWithRop(const Span& s, Convert convert, DWORD rop) {
    if (rop == SRCCOPY)
        TransferRows(s, convert, CopyOp{});
    else if (rop == SRCAND)
        TransferRows(s, convert, AndOp{});
    else
        TransferRows(s, convert, OrOp{});
}

// The loops are built a second time for processors with wider vectors; the
// loader picks the build the processor can run.
#if defined(__x86_64__) && defined(__ELF__)
#define ZOLT_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define ZOLT_WIDE_VECTORS
#endif

ZOLT_WIDE_VECTORS void TransferSame(const Span& s, DWORD rop) {
    TransferWithRop(s, SameFormat{}, rop);
}
ZOLT_WIDE_VECTORS void TransferToMono(const Span& s, uint32_t key, DWORD rop) {
    TransferWithRop(s, ColourToMono{key}, rop);
}
ZOLT_WIDE_VECTORS void TransferToColour(const Span& s, uint32_t one, uint32_t zero, DWORD rop) {
    TransferWithRop(s, MonoToColour{one, one ^ zero}, rop);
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

// Rows of a tile's common widths are copied with fixed-size copies the
// compiler inlines; the source and destination are different bitmaps here.
template <size_t Bytes>
void CopyFixedRows(uint32_t* to, std::ptrdiff_t toStride, const uint32_t* from,
                   std::ptrdiff_t fromStride, LONG rows) {
    for (LONG row = 0; row < rows; ++row, to += toStride, from += fromStride)
        std::memcpy(to, from, Bytes);
}

void CopyRows(uint32_t* to, std::ptrdiff_t toStride, const uint32_t* from,
              std::ptrdiff_t fromStride, LONG width, LONG rows) {
    switch (width) {
    case 16: return CopyFixedRows<64>(to, toStride, from, fromStride, rows);
    case 32: return CopyFixedRows<128>(to, toStride, from, fromStride, rows);
    default: break;
    }
    size_t bytes = static_cast<size_t>(width) * sizeof(uint32_t);
    for (LONG row = 0; row < rows; ++row, to += toStride, from += fromStride)
        std::memcpy(to, from, bytes);
}

// Rows that follow one another without a gap in both bitmaps make one run,
// which saves the per-row work of bitmaps copied whole.
void JoinRows(LONG& width, LONG& rows, std::ptrdiff_t toStride, std::ptrdiff_t fromStride) {
    if (width != toStride || width != fromStride) return;
    if (rows > std::numeric_limits<LONG>::max() / width) return;  // too many pixels for one count
    width *= rows;
    rows = 1;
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

    uint32_t* to = d.Bits->Pixels.data() + static_cast<size_t>(dy) * d.Bits->Width + dx;
    const uint32_t* from = s.Bits->Pixels.data() + static_cast<size_t>(sy) * s.Bits->Width + sx;
    std::ptrdiff_t toStride = d.Bits->Width, fromStride = s.Bits->Width;
    bool sameBitmap = d.Bits == s.Bits;
    if (!sameBitmap) JoinRows(w, h, toStride, fromStride);
    if (d.Bits->Mono != s.Bits->Mono) {
        Span span{to, toStride, from, fromStride, w, h, false};
        if (d.Bits->Mono)
            TransferToMono(span, ToPixel(s.Dc->BkColour), rop);
        else
            TransferToColour(span, ToPixel(d.Dc->BkColour), ToPixel(d.Dc->TextColour), rop);
        return TRUE;
    }
    if (!sameBitmap && rop == SRCCOPY) {
        CopyRows(to, toStride, from, fromStride, w, h);
        return TRUE;
    }
    // Within one bitmap, walk so that no source pixel is overwritten before it is read.
    if (sameBitmap && dy > sy) {
        to += (h - 1) * toStride;
        from += (h - 1) * fromStride;
        toStride = -toStride;
        fromStride = -fromStride;
    }
    bool backwards = sameBitmap && dy == sy && dx > sx;
    TransferSame(Span{to, toStride, from, fromStride, w, h, backwards}, rop);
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
