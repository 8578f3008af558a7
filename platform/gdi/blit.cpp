// Block transfers and fills: BitBlt, TransparentImage, PatBlt and Rectangle.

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
// The transparent copy: a key pixel keeps the destination. Either way the
// result is a colour pixel, without a top byte. Bit operations, which
// vectorise into fewer steps than a select.
struct KeyOp {
    uint32_t Key;
    uint32_t operator()(uint32_t d, uint32_t s) const {
        uint32_t keep = s == Key ? ~0u : 0u;
        return (d ^ ((d ^ s) & ~keep)) & 0x00FFFFFF;
    }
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

void TransferSame(const Span& s, DWORD rop) { TransferWithRop(s, SameFormat{}, rop); }
void TransferToMono(const Span& s, uint32_t key, DWORD rop) {
    TransferWithRop(s, ColourToMono{key}, rop);
}
void TransferToColour(const Span& s, uint32_t one, uint32_t zero, DWORD rop) {
    TransferWithRop(s, MonoToColour{one, one ^ zero}, rop);
}

// The keyed copy, three steps a vector, is built again for wider vectors and
// the loader picks the build the processor runs: a 40 x 40 copy takes 84 ns
// with AVX-512, 115 ns with AVX2, 155 ns without (bench/gdi; the bound is 4x
// a memcpy of its bytes, and without it is 3.9x). The other loops gain
// nothing measurable from wider builds.
#if defined(__x86_64__) && defined(__ELF__)
#define ZOLT_WIDER_VECTORS __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define ZOLT_WIDER_VECTORS
#endif

// The transparent copy from a colour bitmap into another: the rows cannot
// overlap, and the focus frame's widths are fixed, so that the compiler
// lays out each row whole.
template <LONG FixedWidth>
[[gnu::always_inline]] inline void KeyedRows(uint32_t* __restrict to, std::ptrdiff_t toStride,
                                             const uint32_t* __restrict from,
                                             std::ptrdiff_t fromStride, LONG width, LONG rows,
                                             KeyOp op) {
    if (FixedWidth) width = FixedWidth;
    for (LONG row = 0; row < rows; ++row, to += toStride, from += fromStride)
        for (LONG i = 0; i < width; ++i) to[i] = op(to[i], from[i]);
}

// A monochrome source reads as white for 1 and black for 0.
ZOLT_WIDER_VECTORS void TransferKeyed(const Span& s, uint32_t key, bool monoSource, bool apart) {
    KeyOp op{key};
    if (monoSource) return TransferRows(s, MonoToColour{0x00FFFFFF, 0x00FFFFFF}, op);
    if (!apart) return TransferRows(s, SameFormat{}, op);
    switch (s.Width) {
    case 20: return KeyedRows<20>(s.To, s.ToStride, s.From, s.FromStride, s.Width, s.Rows, op);
    case 40: return KeyedRows<40>(s.To, s.ToStride, s.From, s.FromStride, s.Width, s.Rows, op);
    default: return KeyedRows<0>(s.To, s.ToStride, s.From, s.FromStride, s.Width, s.Rows, op);
    }
}

// One axis of a transfer: where it starts in the destination's and the
// source's bitmap, and its length. 64 bits, so that no coordinate near the
// ends of int overflows.
struct Axis {
    int64_t To, From, Length;
};

// Cuts an axis to [toLow, toHigh) in the destination and [fromLow, fromHigh)
// in the source.
Axis Cut(Axis a, LONG toLow, LONG toHigh, LONG fromLow, LONG fromHigh) {
    int64_t skip = std::max({int64_t{0}, toLow - a.To, fromLow - a.From});
    int64_t end = std::min({a.Length, toHigh - a.To, fromHigh - a.From});
    return Axis{a.To + skip, a.From + skip, end - skip};
}

// Where one transfer writes and reads: the width x height rectangle at logical
// (x, y) of d and (sourceX, sourceY) of s, cut to both clips; false when
// nothing is left.
struct Placement {
    Axis X, Y;
};
bool Place(const Drawable& d, const Drawable& s, int x, int y, int width, int height, int sourceX,
           int sourceY, Placement* out) {
    out->X = Cut(Axis{int64_t{x} + d.Origin.x, int64_t{sourceX} + s.Origin.x, width}, d.Clip.left,
                 d.Clip.right, s.Clip.left, s.Clip.right);
    out->Y = Cut(Axis{int64_t{y} + d.Origin.y, int64_t{sourceY} + s.Origin.y, height}, d.Clip.top,
                 d.Clip.bottom, s.Clip.top, s.Clip.bottom);
    return out->X.Length > 0 && out->Y.Length > 0;
}

bool FillLogical(HDC handle, RECT box, uint32_t pixel) {
    DeviceContext* dc = DrawingContext(handle);
    if (!dc) return false;
    const Drawable& v = dc->View;
    RECT target{box.left + v.Origin.x, box.top + v.Origin.y, box.right + v.Origin.x,
                box.bottom + v.Origin.y};
    RECT cut = Intersect(target, v.Clip);
    if (!IsRectEmpty(&cut)) FillPixels(v, cut, pixel);
    return true;
}

// Rows of a tile's common widths are copied with fixed-size copies the
// compiler inlines, in 16-byte pieces: how it expands one larger memcpy
// depends on how hot it guesses the code to be. The source and destination
// are different bitmaps here.
template <size_t Bytes>
[[gnu::always_inline]] inline void CopyFixedRows(Span s) {
    // The last row's start ends the walk, so the loop keeps no count of its own.
    const uint32_t* last = s.From + (s.Rows - 1) * s.FromStride;
    for (;; s.To += s.ToStride, s.From += s.FromStride) {
        for (size_t i = 0; i < Bytes / sizeof(uint32_t); i += 4)
            std::memcpy(s.To + i, s.From + i, 16);
        if (s.From == last) return;
    }
}

[[gnu::always_inline]] inline void CopyRows(Span s) {
    switch (s.Width) {
    case 16: return CopyFixedRows<64>(s);
    case 32: return CopyFixedRows<128>(s);
    default: break;
    }
    size_t bytes = static_cast<size_t>(s.Width) * sizeof(uint32_t);
    for (LONG row = 0; row < s.Rows; ++row, s.To += s.ToStride, s.From += s.FromStride)
        std::memcpy(s.To, s.From, bytes);
}

// The rows of a placement. Rows that follow one another without a gap in two
// different bitmaps make one run, which saves the per-row work of bitmaps
// copied whole. Within one bitmap, the walk goes so that no source pixel is
// overwritten before it is read.
Span SpanOf(const Drawable& to, const Drawable& from, const Placement& p) {
    // Both rectangles now lie inside their bitmaps, so every figure fits a LONG.
    std::ptrdiff_t toStride = to.Width, fromStride = from.Width;
    Span s{to.Pixels + p.Y.To * toStride + p.X.To,
           toStride,
           from.Pixels + p.Y.From * fromStride + p.X.From,
           fromStride,
           static_cast<LONG>(p.X.Length),
           static_cast<LONG>(p.Y.Length),
           false};
    if (to.Pixels != from.Pixels) {
        bool gapless = s.Width == toStride && s.Width == fromStride;
        // Joined only while the pixel count fits one LONG.
        if (gapless && s.Rows <= std::numeric_limits<LONG>::max() / s.Width) {
            s.Width *= s.Rows;
            s.Rows = 1;
        }
        return s;
    }
    if (p.Y.To > p.Y.From) {
        s.To += (s.Rows - 1) * toStride;
        s.From += (s.Rows - 1) * fromStride;
        s.ToStride = -toStride;
        s.FromStride = -fromStride;
    }
    s.Backwards = p.Y.To == p.Y.From && p.X.To > p.X.From;
    return s;
}

constexpr bool IsSourceRop(DWORD rop) { return rop == SRCCOPY || rop == SRCAND || rop == SRCPAINT; }

// A span of length at (start) wholly inside [0, limit), limit above 0.
// Unsigned, so that one test stands for two.
[[gnu::always_inline]] inline bool Inside(int start, int length, int limit) {
    return static_cast<unsigned>(length) - 1 < static_cast<unsigned>(limit) &&
           static_cast<unsigned>(start) <= static_cast<unsigned>(limit - length);
}

// Most of a frame's copies take this way, which must take few steps, the
// copies being small: a plain copy between two memory contexts' colour
// bitmaps (whose clip is all of the bitmap from (0, 0)), wholly inside both.
// False, having done nothing, for any other.
[[gnu::always_inline]] inline bool CopyInside(HDC dest, int x, int y, int width, int height,
                                              HDC source, int sourceX, int sourceY) {
    Table& table = Objects();
    DeviceContext* d = Get<DeviceContext>(dest, table);
    DeviceContext* s = Get<DeviceContext>(source, table);
    if (!d || !s || !d->View.Plain || !s->View.Plain) return false;
    const Drawable& to = d->View;
    const Drawable& from = s->View;
    bool inside = Inside(x, width, to.Clip.right) && Inside(y, height, to.Clip.bottom) &&
                  Inside(sourceX, width, from.Clip.right) &&
                  Inside(sourceY, height, from.Clip.bottom);
    if (!inside || to.Pixels == from.Pixels) return false;
    CopyRows(Span{to.Pixels + static_cast<size_t>(y) * to.Width + x, to.Width,
                  from.Pixels + static_cast<size_t>(sourceY) * from.Width + sourceX, from.Width,
                  width, height, false});
    return true;
}

// Any transfer: clipped, between formats, within one bitmap, or combining.
[[gnu::noinline]] BOOL BlitInGeneral(HDC dest, int x, int y, int width, int height, HDC source,
                                     int sourceX, int sourceY, DWORD rop) {
    if (!IsSourceRop(rop)) {
        bool fill = rop == BLACKNESS || rop == WHITENESS;
        return fill ? PatBlt(dest, x, y, width, height, rop) : FALSE;
    }
    DeviceContext* d = DrawingContext(dest);
    DeviceContext* s = DrawingContext(source);
    if (!d || !s) return FALSE;
    Placement place;
    if (!Place(d->View, s->View, x, y, width, height, sourceX, sourceY, &place)) return TRUE;
    Span span = SpanOf(d->View, s->View, place);
    if (d->View.Mono != s->View.Mono) {
        if (d->View.Mono)
            TransferToMono(span, ToPixel(s->BkColour), rop);
        else
            TransferToColour(span, ToPixel(d->BkColour), ToPixel(d->TextColour), rop);
    } else if (rop == SRCCOPY && d->View.Pixels != s->View.Pixels) {
        CopyRows(span);
    } else {
        TransferSame(span, rop);
    }
    return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop) {
    if (rop == SRCCOPY && CopyInside(dest, x, y, width, height, source, sourceX, sourceY))
        return TRUE;
    return BlitInGeneral(dest, x, y, width, height, source, sourceX, sourceY, rop);
}

BOOL TransparentImage(HDC dest, int x, int y, int width, int height, HBITMAP source, int sourceX,
                      int sourceY, COLORREF key) {
    DeviceContext* d = DrawingContext(dest);
    Bitmap* from = ToBitmap(source);
    if (!d || d->View.Mono || !from) return FALSE;
    if (width <= 0 || height <= 0) return TRUE;
    if (!Inside(sourceX, width, from->Width) || !Inside(sourceY, height, from->Height))
        return FALSE;
    Drawable s = WholeView(*from);
    Placement place;
    if (!Place(d->View, s, x, y, width, height, sourceX, sourceY, &place)) return TRUE;
    TransferKeyed(SpanOf(d->View, s, place), ToPixel(key), from->Mono, d->View.Pixels != s.Pixels);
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
