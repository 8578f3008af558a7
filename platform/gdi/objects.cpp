// Object lifetime: the slot table, creation, selection and deletion.

#include "platform/gdi/objects.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <iterator>
#include <optional>
#include <utility>
#include <variant>

namespace gdi {

// Keeps the drawing objects in a table of slots and implements the calls that create, select,
// query and delete them. A call resolves its handle through the table, where a stale one fails
// because removal raises the slot's generation: the first slot gives 0x100001, and after one
// removal 0x200001. Selection is recorded on both sides, in the context and as a mark on the
// object, and DeleteObject relies on those marks to refuse what is in use. The stock objects are
// made with the table and stand in wherever a context has nothing else selected.
uintptr_t Table::Add(Object body, bool stock) {
    size_t index;
    if (!Free.empty()) {
        index = Free.back();
        Free.pop_back();
    } else {
        if (Slots.size() >= SLOT_MASK) return 0;
        index = Slots.size();
        Index.push_back(&Slots.emplace_back());
    }
    Slot& slot = *Index[index];
    slot.Body.emplace(std::move(body));
    slot.Stock = stock;
    slot.Handle = (slot.Generation << SLOT_BITS) | (index + 1);
    if (!stock) ++Live;
    return slot.Handle;
}

// The handle must be live and not a stock object's: the slot is used without a check, and Live
// counts only the others. Callers look the handle up first.
void Table::Remove(uintptr_t handle) {
    size_t index = (handle & SLOT_MASK) - 1;
    Slot& slot = *Index[index];
    // The pixels must go to the pool before the body is destroyed, or their storage would be freed
    // with it.
    if (Bitmap* bitmap = std::get_if<Bitmap>(&*slot.Body)) Pool.Give(std::move(bitmap->Pixels));
    slot.Body.reset();
    slot.Handle = 0;
    // The mask keeps the generation within the bits left above SLOT_BITS, so the shift in Add
    // loses nothing. After wrapping it restarts at 1, as in a new slot.
    slot.Generation = (slot.Generation + 1) & (~uintptr_t{0} >> SLOT_BITS);
    if (slot.Generation == 0) slot.Generation = 1;
    Free.push_back(index);
    --Live;
}

namespace {

HGDIOBJ AsObject(uintptr_t value) { return reinterpret_cast<HGDIOBJ>(value); }

Bitmap MakeBitmap(PixelPool& pool, int width, int height, bool mono) {
    Bitmap b;
    b.Width = width;
    b.Height = height;
    b.Mono = mono;
    b.Pixels = pool.Take(static_cast<size_t>(width) * height);
    return b;
}

}  // namespace

Table::Table() {
    // The stock objects are made before any slot of the program's own.
    StockBitmap = AsObject(Add(MakeBitmap(Pool, 1, 1, true), true));
    StockBrush = AsObject(Add(Brush{RGB(255, 255, 255), 0}, true));
    StockPen = AsObject(Add(Pen{1, RGB(0, 0, 0), 0}, true));
}

namespace {

bool IsStock(HGDIOBJ handle) {
    Table& t = Objects();
    return handle == t.StockBitmap || handle == t.StockBrush || handle == t.StockPen;
}

// One look-up per call: the kind is read off the object found.
Object* Lookup(HGDIOBJ handle) { return Objects().Find(reinterpret_cast<uintptr_t>(handle)); }

// A bitmap records the one context holding it, while brushes and pens may be held by many and are
// counted.
bool IsSelected(const Object& object) {
    if (const Bitmap* b = std::get_if<Bitmap>(&object)) return b->SelectedIn != nullptr;
    if (const Brush* b = std::get_if<Brush>(&object)) return b->SelectedCount > 0;
    if (const Pen* p = std::get_if<Pen>(&object)) return p->SelectedCount > 0;
    return false;
}

void Unselect(HGDIOBJ handle) {
    Object* object = Lookup(handle);
    if (!object) return;
    if (Bitmap* b = std::get_if<Bitmap>(object))
        b->SelectedIn = nullptr;
    else if (Brush* b = std::get_if<Brush>(object))
        --b->SelectedCount;
    else if (Pen* p = std::get_if<Pen>(object))
        --p->SelectedCount;
}

// Completes a context whose target, view and screen size the caller has set. The default brush and
// pen are counted as selected like any others, so that DeleteDC can release them the same way.
HDC NewDc(DeviceContext dc) {
    Table& t = Objects();
    dc.Brush = t.StockBrush;
    dc.Pen = t.StockPen;
    ++ToBrush(dc.Brush)->SelectedCount;
    ++ToPen(dc.Pen)->SelectedCount;
    dc.Bits = ToBitmap(dc.Target);
    bool memory = dc.Memory;
    HBITMAP target = dc.Target;
    HDC handle = reinterpret_cast<HDC>(t.Add(std::move(dc), false));
    // The stock bitmap stays unmarked because many contexts hold it at once. A window context does
    // not mark its target either, so that bitmap can be deleted under it; DrawingContext checks
    // for this.
    if (memory && target != t.StockBitmap) ToBitmap(target)->SelectedIn = handle;
    return handle;
}

// Swaps a selected slot of a context, keeping the selection marks right.
HGDIOBJ Swap(HGDIOBJ* slot, HGDIOBJ object) {
    // Only the old object's mark is dropped here; the caller marks the new one.
    HGDIOBJ previous = *slot;
    Unselect(previous);
    *slot = object;
    return previous;
}

}  // namespace

uint32_t MonoPixel(uint32_t pixel) {
    int sum = ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
    // The threshold is three times 128: grey 0x808080 adds up to 384 and turns white, 0x7F7F7F
    // adds up to 381 and turns black.
    return sum >= 384 ? 0x00FFFFFF : 0;
}

RECT Intersect(const RECT& a, const RECT& b) {
    // Rectangles that do not overlap give left >= right or top >= bottom, which IsEmpty
    // recognises.
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// The rectangle must lie within the bitmap and not be inverted, as a negative extent would become
// a huge size_t.
void FillPixels(const Drawable& bitmap, const RECT& rect, uint32_t pixel) {
    if (bitmap.Mono) pixel = MonoPixel(pixel);
    uint32_t* row = bitmap.Pixels + static_cast<size_t>(rect.top) * bitmap.Width + rect.left;
    size_t width = static_cast<size_t>(rect.right - rect.left);
    size_t rows = static_cast<size_t>(rect.bottom - rect.top);
    // Rows follow each other without gaps, so a fill of 5 full rows of 100 pixels becomes one run
    // of 500.
    if (width == static_cast<size_t>(bitmap.Width)) {  // whole rows: one run
        width *= rows;
        rows = 1;
    }
    // memset repeats a single byte, so it serves only pixels whose four bytes agree. White as
    // 0x00FFFFFF does not qualify, its top byte being zero.
    bool bytesAlike = pixel == 0 || pixel == 0xFFFFFFFF;
    for (size_t y = 0; y < rows; ++y, row += bitmap.Width) {
        if (bytesAlike)
            std::memset(row, static_cast<int>(pixel & 0xFF), width * sizeof(uint32_t));
        else
            std::fill(row, row + width, pixel);
    }
}

}  // namespace gdi

using namespace gdi;

HDC CreateCompatibleDC(HDC source) {
    Table& t = Objects();
    DeviceContext dc;
    // A new memory context draws on the 1 x 1 monochrome stock bitmap until another is selected,
    // so CreateCompatibleBitmap on it gives a monochrome bitmap.
    dc.Target = t.StockBitmap;
    dc.View = WholeView(*ToBitmap(t.StockBitmap));
    DeviceContext* from = ToDc(source);
    dc.ScreenWidth = from ? from->ScreenWidth : t.ScreenWidth;
    dc.ScreenHeight = from ? from->ScreenHeight : t.ScreenHeight;
    // A null source is allowed and takes the table's screen size; a handle that is not null but
    // names no context is an error.
    if (source && !from) return nullptr;
    return NewDc(std::move(dc));
}

HDC CreateBitmapDC(HBITMAP target, POINT origin, RECT clip) {
    Bitmap* bits = ToBitmap(target);
    if (!bits || bits->Mono) return nullptr;
    DeviceContext dc;
    dc.Memory = false;
    dc.Target = target;
    dc.View = WholeView(*bits);
    // WholeView sets Plain for a colour bitmap, but here the origin and clip may differ from the
    // whole bitmap.
    dc.View.Plain = false;
    dc.View.Origin = origin;
    dc.View.Clip = Intersect(clip, dc.View.Clip);  // once: a bitmap keeps its size
    dc.ScreenWidth = bits->Width;
    dc.ScreenHeight = bits->Height;
    return NewDc(std::move(dc));
}

BOOL DeleteDC(HDC handle) {
    DeviceContext* dc = ToDc(handle);
    if (!dc) return FALSE;
    // Only a memory context marked its target. Clearing the mark for a window context could
    // release a bitmap that a memory context still holds.
    if (dc->Memory) Unselect(dc->Target);
    Unselect(dc->Brush);
    Unselect(dc->Pen);
    Objects().Remove(reinterpret_cast<uintptr_t>(handle));
    return TRUE;
}

// Contexts copy these sizes when they are created, so existing ones keep their old values.
void SetScreenMetrics(int width, int height) {
    Objects().ScreenWidth = width;
    Objects().ScreenHeight = height;
}

HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height) {
    if (width < 1 || height < 1) return nullptr;
    DeviceContext* dc = ToDc(handle);
    if (handle && !dc) return nullptr;
    // Monochrome is inherited only from a memory context; a null handle or a window context gives
    // a colour bitmap.
    bool mono = dc && dc->Memory && ToBitmap(dc->Target)->Mono;
    Table& t = Objects();
    return AsObject(t.Add(MakeBitmap(t.Pool, width, height, mono), false));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (width < 1 || height < 1 || planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32))
        return nullptr;
    // The storage starts zeroed, so without bits the bitmap is black.
    Bitmap b = MakeBitmap(Objects().Pool, width, height, bitsPerPixel == 1);
    if (bits && b.Mono) {
        const BYTE* rows = static_cast<const BYTE*>(bits);
        // Packed rows are padded to 16 bits: 17 pixels take 4 bytes. The highest bit of a byte is
        // its leftmost pixel.
        size_t stride = (static_cast<size_t>(width) + 15) / 16 * 2;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (rows[y * stride + x / 8] & (0x80 >> (x % 8)))
                    b.Pixels[static_cast<size_t>(y) * width + x] = 0x00FFFFFF;
    } else if (bits) {
        // Colour rows come without padding and are copied as one run of width x height pixels.
        const uint32_t* pixels = static_cast<const uint32_t*>(bits);
        std::copy(pixels, pixels + b.Pixels.size(), b.Pixels.begin());
    }
    return AsObject(Objects().Add(std::move(b), false));
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    return AsObject(Objects().Add(Brush{colour, 0}, false));
}

HPEN CreatePen(int style, int width, COLORREF colour) {
    if (style != PS_SOLID) return nullptr;
    // A width of 0 or less becomes 1.
    return AsObject(Objects().Add(Pen{std::max(width, 1), colour, 0}, false));
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    DeviceContext* dc = ToDc(handle);
    Object* found = Lookup(object);
    if (!dc || !found) return nullptr;
    if (Bitmap* b = std::get_if<Bitmap>(found)) {
        if (!dc->Memory) return nullptr;
        // Selecting the current bitmap again changes nothing. It has to be caught before the next
        // test, which would refuse it as already selected.
        if (dc->Target == object) return object;
        bool stock = object == Objects().StockBitmap;
        // A bitmap belongs to one memory context at a time, which lets SelectedIn be a single
        // handle; the stock bitmap is exempt.
        if (b->SelectedIn && !stock) return nullptr;
        HGDIOBJ previous = Swap(&dc->Target, object);
        // Target, Bits and View must change together, as drawing uses the view without looking the
        // bitmap up again.
        dc->Bits = b;
        dc->View = WholeView(*b);
        if (!stock) b->SelectedIn = handle;
        return previous;
    }
    if (Brush* b = std::get_if<Brush>(found)) {
        // Counted before Swap releases the previous brush, so selecting the same one again goes
        // from 1 to 2 and back to 1 without touching 0.
        ++b->SelectedCount;
        return Swap(&dc->Brush, object);
    }
    if (Pen* p = std::get_if<Pen>(found)) {
        ++p->SelectedCount;
        return Swap(&dc->Pen, object);
    }
    return nullptr;
}

HGDIOBJ GetCurrentObject(HDC handle, UINT kind) {
    DeviceContext* dc = ToDc(handle);
    if (!dc) return nullptr;
    switch (kind) {
    case OBJ_BITMAP: return dc->Target;
    case OBJ_BRUSH: return dc->Brush;
    case OBJ_PEN: return dc->Pen;
    default: return nullptr;
    }
}

UINT GetObjectType(HGDIOBJ object) {
    // In Object's order; a context is no object of these calls.
    constexpr UINT KINDS[] = {OBJ_BITMAP, OBJ_BRUSH, OBJ_PEN, 0};
    static_assert(std::size(KINDS) == std::variant_size_v<Object>);
    Object* found = Lookup(object);
    return found ? KINDS[found->index()] : 0;
}

BOOL DeleteObject(HGDIOBJ object) {
    Object* found = Lookup(object);
    // Contexts go through DeleteDC, which also releases what they have selected.
    if (!found || std::holds_alternative<DeviceContext>(*found)) return FALSE;
    // Stock objects report success but stay, since contexts fall back on them.
    if (IsStock(object)) return TRUE;
    if (IsSelected(*found)) return FALSE;
    Objects().Remove(reinterpret_cast<uintptr_t>(object));
    return TRUE;
}

// Puts stock objects back wherever this one is selected, after which DeleteObject no longer finds
// it in use. Window contexts keep their target.
void DeselectEverywhere(HGDIOBJ object) {
    Table& t = Objects();
    for (size_t i = 0; i < t.Index.size(); ++i) {
        Slot& slot = *t.Index[i];
        DeviceContext* dc = slot.Body ? std::get_if<DeviceContext>(&*slot.Body) : nullptr;
        if (!dc) continue;
        HDC handle = reinterpret_cast<HDC>(slot.Handle);
        // Going through SelectObject keeps marks and view right, and it adds no slots, so the loop
        // over Index stays valid.
        if (dc->Memory && dc->Target == object) SelectObject(handle, t.StockBitmap);
        if (dc->Brush == object) SelectObject(handle, t.StockBrush);
        if (dc->Pen == object) SelectObject(handle, t.StockPen);
    }
}

int GetObject(HGDIOBJ object, int size, void* out) {
    Bitmap* b = ToBitmap(object);
    if (!b) return 0;
    // A null buffer asks for the size needed.
    if (!out) return sizeof(BITMAP);
    if (size < static_cast<int>(sizeof(BITMAP))) return 0;
    BITMAP info{};
    info.bmWidth = b->Width;
    info.bmHeight = b->Height;
    // Describes packed rows, though the storage spends 32 bits on every pixel: 20 monochrome
    // pixels are reported as 4 bytes, 20 colour pixels as 80.
    info.bmWidthBytes = b->Mono ? (b->Width + 15) / 16 * 2 : b->Width * 4;
    info.bmPlanes = 1;
    info.bmBitsPixel = b->Mono ? 1 : 32;
    *static_cast<BITMAP*>(out) = info;
    return sizeof(BITMAP);
}

int GetDeviceCaps(HDC handle, int index) {
    DeviceContext* dc = ToDc(handle);
    if (!dc) return 0;
    switch (index) {
    case HORZRES: return dc->ScreenWidth;
    case VERTRES: return dc->ScreenHeight;
    case BITSPIXEL: return 32;
    default: return 0;
    }
}

PixelView BitmapPixels(HBITMAP bitmap) {
    Bitmap* b = ToBitmap(bitmap);
    if (!b) return PixelView{nullptr, 0, 0, 0};
    // The view points straight into the bitmap's storage and must not be used after the bitmap is
    // deleted, when that storage may go to another one.
    return PixelView{b->Pixels.data(), b->Width, b->Height, b->Width};
}

// Contexts are counted along with bitmaps, brushes and pens; stock objects are not.
int LiveGdiObjectCount() { return Objects().Live; }

COLORREF SetBkColor(HDC handle, COLORREF colour) {
    DeviceContext* dc = ToDc(handle);
    // A COLORREF made by RGB has a zero top byte, so 0xFFFFFFFF cannot be mistaken for an earlier
    // colour.
    return dc ? std::exchange(dc->BkColour, colour) : 0xFFFFFFFF;
}
COLORREF SetTextColor(HDC handle, COLORREF colour) {
    DeviceContext* dc = ToDc(handle);
    return dc ? std::exchange(dc->TextColour, colour) : 0xFFFFFFFF;
}
int SetBkMode(HDC handle, int mode) {
    DeviceContext* dc = ToDc(handle);
    if (!dc || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
    return std::exchange(dc->BkMode, mode);
}
COLORREF GetBkColor(HDC handle) {
    DeviceContext* dc = ToDc(handle);
    return dc ? dc->BkColour : 0xFFFFFFFF;
}
COLORREF GetTextColor(HDC handle) {
    DeviceContext* dc = ToDc(handle);
    return dc ? dc->TextColour : 0xFFFFFFFF;
}
int SetTextPixelHeight(HDC handle, int pixels) {
    DeviceContext* dc = ToDc(handle);
    if (!dc || pixels < 1) return 0;
    return std::exchange(dc->TextHeight, pixels);
}
BOOL SetTextBold(HDC handle, BOOL bold) {
    DeviceContext* dc = ToDc(handle);
    if (!dc) return FALSE;
    // FALSE means either that the text was not bold before or, from the check above, that the
    // handle is no context.
    return std::exchange(dc->Bold, bold != FALSE) ? TRUE : FALSE;
}
