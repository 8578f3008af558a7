#pragma once
// The drawing objects behind the handles, shared by the files of the drawing
// layer. Handles index a slot table and carry the slot's generation, so a
// stale or foreign handle is recognised and refused instead of followed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <variant>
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

// What drawing through a context reaches, held in the context so that a
// transfer finds it without a further look-up: the target's storage (which
// never moves while its bitmap exists), where logical (0, 0) lies in it and
// the clip in its coordinates, within the bitmap (a memory context's is the
// whole bitmap).
struct Drawable {
    uint32_t* Pixels = nullptr;
    int Width = 0;  // also the row stride
    bool Mono = false;
    bool Plain = false;  // a memory context's colour bitmap, which most transfers are between
    POINT Origin{0, 0};
    RECT Clip{0, 0, 0, 0};
};

// A memory context's view of b: all of it.
inline Drawable WholeView(Bitmap& b) {
    return Drawable{b.Pixels.data(), b.Width,     b.Mono,
                    !b.Mono,         POINT{0, 0}, RECT{0, 0, b.Width, b.Height}};
}

struct DeviceContext {
    bool Memory = true;
    HBITMAP Target = nullptr;  // the bitmap drawn on
    Bitmap* Bits = nullptr;    // Target's object; a memory context's cannot go away while held
    Drawable View;
    HBRUSH Brush = nullptr;
    HPEN Pen = nullptr;
    COLORREF BkColour = RGB(255, 255, 255);
    COLORREF TextColour = RGB(0, 0, 0);
    int BkMode = OPAQUE;
    int TextHeight = 13;
    bool Bold = false;
    int ScreenWidth = 0;
    int ScreenHeight = 0;
};

using Object = std::variant<Bitmap, Brush, Pen, DeviceContext>;

constexpr int SLOT_BITS = 20;
constexpr uintptr_t SLOT_MASK = (uintptr_t{1} << SLOT_BITS) - 1;

// Objects live in place in a deque, whose elements never move, so a pointer
// to an object stays good while others are created; Index finds a slot
// without the deque's own (slower) indexing. A handle is the slot's
// generation above SLOT_BITS and its index + 1 below.
struct Slot {
    std::optional<Object> Body;
    uintptr_t Generation = 1;
    uintptr_t Handle = 0;  // Body's, 0 while empty: one test refuses stale and foreign handles
    bool Stock = false;
};

// Pixel storage of deleted bitmaps, kept for the next bitmap of a like size:
// a frame makes and deletes the same small bitmaps, and this way it does so
// without the heap. Bounded in count and in the size of what it keeps.
class PixelPool {
public:
    // count pixels, all zero.
    std::vector<uint32_t> Take(size_t count);
    void Give(std::vector<uint32_t>&& pixels);
    size_t KeptBytes() const;

private:
    static constexpr size_t KEPT = 8;
    static constexpr size_t LARGEST = 64 * 1024;  // pixels
    std::array<std::vector<uint32_t>, KEPT> Kept;
    size_t Count = 0;
};

struct Table {
    std::deque<Slot> Slots;
    std::vector<Slot*> Index;
    std::vector<size_t> Free;
    int Live = 0;
    PixelPool Pool;
    HBITMAP StockBitmap;
    HBRUSH StockBrush;
    HPEN StockPen;
    int ScreenWidth = 240;
    int ScreenHeight = 320;

    Table();
    uintptr_t Add(Object body, bool stock);
    void Remove(uintptr_t handle);

    // Inlined: every drawing call starts here.
    [[gnu::always_inline]] Object* Find(uintptr_t handle) {
        size_t index = (handle & SLOT_MASK) - 1;  // index 0 wraps round, out of range
        if (index >= Index.size()) return nullptr;
        Slot& slot = *Index[index];
        if (slot.Handle != handle) return nullptr;
        return &*slot.Body;
    }
};

inline Table& Objects() {
    static Table table;
    return table;
}

// A caller making several look-ups may pass the table it already holds.
template <class T>
[[gnu::always_inline]] inline T* Get(const void* handle, Table& table = Objects()) {
    Object* object = table.Find(reinterpret_cast<uintptr_t>(handle));
    return object ? std::get_if<T>(object) : nullptr;
}

inline Bitmap* ToBitmap(HGDIOBJ handle) { return Get<Bitmap>(handle); }
inline Brush* ToBrush(HGDIOBJ handle) { return Get<Brush>(handle); }
inline Pen* ToPen(HGDIOBJ handle) { return Get<Pen>(handle); }
inline DeviceContext* ToDc(HDC handle) { return Get<DeviceContext>(handle); }

// 0x00BBGGRR to the pixel layout 0x00RRGGBB, and back.
constexpr uint32_t ToPixel(COLORREF c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
// What a colour becomes in a monochrome bitmap: the nearer of black and white.
uint32_t MonoPixel(uint32_t pixel);

RECT Intersect(const RECT& a, const RECT& b);
// A context to draw through, unless it is none or the target of a window
// context has been deleted.
inline DeviceContext* DrawingContext(HDC handle) {
    DeviceContext* dc = ToDc(handle);
    return dc && (dc->Memory || ToBitmap(dc->Target)) ? dc : nullptr;
}

// Fills rect (target coordinates, already clipped) with a colour pixel.
void FillPixels(const Drawable& bitmap, const RECT& rect, uint32_t pixel);

}  // namespace gdi
