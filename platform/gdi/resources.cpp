// Resource lookups over the compiled resource sets.

#include "platform/resources.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <list>

#include <stb/stb_image.h>

#include "platform/gdi.h"
#include "platform/gdi/dib.h"

namespace {

// Answers resource lookups by scanning one process-wide list of sets in registration order, so the
// first match wins. Sets come from RegisterResourceSet directly, or from RegisterResourcePack,
// which parses bytes into a set first. The HRSRC, HGLOBAL and HICON values handed out are
// ResourceEntry pointers in cast form, so a registered set must stay at its address while handles
// are in use. Bitmaps and icons are decoded from entry bytes on request. The list is a local
// static, built on first call, so registration may run during static initialisation.
std::vector<const ResourceSet*>& Sets() {
    static std::vector<const ResourceSet*> sets;
    return sets;
}

// A lookup argument as a key: integer form, "#123", or a name.
ResourceKey KeyOf(const char* p) {
    // This test comes before p is read: an integer resource is a small number in pointer form, not
    // an address.
    if (IS_INTRESOURCE(p))
        return ResourceKey{nullptr, static_cast<int>(reinterpret_cast<uintptr_t>(p))};
    // "#123" becomes the number 123, while "#" without a digit after it stays a name.
    if (p[0] == '#' && std::isdigit(static_cast<unsigned char>(p[1])))
        return ResourceKey{nullptr, std::atoi(p + 1)};
    return ResourceKey{p, 0};
}

bool SameText(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) !=
            std::toupper(static_cast<unsigned char>(*b)))
            return false;
    // The loop ends once either text ends, so this holds only when both did: "ICON" against
    // "ICONS" compares a terminator with 'S'.
    return *a == *b;
}

bool Matches(const ResourceKey& entry, const ResourceKey& wanted) {
    // A named key and a numbered key never match, even though a named key made by KeyOf carries
    // the number 0.
    if (!entry.Text || !wanted.Text) return !entry.Text && !wanted.Text && entry.Id == wanted.Id;
    return SameText(entry.Text, wanted.Text);
}

const ResourceEntry* Find(const ResourceKey& name, const ResourceKey& type) {
    for (const ResourceSet* set : Sets())
        for (size_t i = 0; i < set->EntryCount; ++i)
            if (Matches(set->Entries[i].Type, type) && Matches(set->Entries[i].Name, name))
                return &set->Entries[i];
    return nullptr;
}

const ResourceEntry* AsEntry(const void* handle) {
    return static_cast<const ResourceEntry*>(handle);
}

// Little-endian. The top byte is widened to unsigned first, because shifting a byte of 0x80 or
// more by 24 would overflow int.
uint32_t Read32(const BYTE* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

// One image of an icon file: a PNG, or a bitmap record with its AND mask.
bool ReadIconImage(const BYTE* data, size_t size, IconImage* out) {
    static const BYTE png[] = {0x89, 'P', 'N', 'G'};
    if (size >= 8 && std::memcmp(data, png, 4) == 0) {
        int w, h, n;
        // Asking for four channels makes p[3] below valid even for a picture stored without alpha.
        stbi_uc* rgba = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
        if (!rgba) return false;
        *out = IconImage{w, h, {}};
        for (int i = 0; i < w * h; ++i) {
            const stbi_uc* p = rgba + 4 * i;
            // Bytes in R, G, B, A order become one 0xAARRGGBB value: 10 20 30 FF gives 0xFF102030.
            out->Pixels.push_back(uint32_t(p[3]) << 24 | p[0] << 16 | p[1] << 8 | p[2]);
        }
        stbi_image_free(rgba);
        return true;
    }
    if (size < 40) return false;
    // In an icon the header's height counts the colour rows and the mask rows together, so a
    // 32-pixel image says 64 and half is passed to ReadDib.
    int32_t doubled = static_cast<int32_t>(Read32(data + 8));
    gdi::DibImage dib;
    if (doubled < 2 || !gdi::ReadDib(data, size, doubled / 2, &dib)) return false;
    // Mask rows hold one bit per pixel, padded to four bytes: 48 pixels take (48 + 31) / 32 * 4 =
    // 8 bytes.
    size_t maskStride = (static_cast<size_t>(dib.Width) + 31) / 32 * 4;
    // The mask is used only when the image has no alpha of its own and all mask rows fit in the
    // data; otherwise the pixels stay as decoded.
    bool hasMask = !dib.HasAlpha && dib.End + maskStride * dib.Height <= size;
    for (int y = 0; y < dib.Height && hasMask; ++y) {
        // Mask rows are stored bottom up, so y = 0 reads the last one. The high bit is the
        // leftmost pixel: x = 10 tests 0x20 in byte 1.
        const BYTE* row = data + dib.End + maskStride * (dib.Height - 1 - y);
        for (int x = 0; x < dib.Width; ++x)
            if (row[x / 8] & (0x80 >> (x % 8)))
                dib.Pixels[static_cast<size_t>(y) * dib.Width + x] = 0;
    }
    *out = IconImage{dib.Width, dib.Height, std::move(dib.Pixels)};
    return true;
}

// A pack read at run time: its bytes, and its set pointing into them.
struct Pack {
    // Entries point into Bytes and Set points into Entries, so neither vector may grow once the
    // set is registered.
    std::vector<BYTE> Bytes;
    std::vector<ResourceEntry> Entries;
    ResourceSet Set{};
};

// Reads the pack's entries forward, each bounded by the bytes left.
class PackReader {
public:
    explicit PackReader(const std::vector<BYTE>& bytes) : Bytes(bytes) {}

    // Compares from the start of the bytes, so it must be the first read.
    bool Magic() { return Take(4) && std::memcmp(Bytes.data(), "ZRPK", 4) == 0; }
    bool Number(int bytes, uint32_t* value) {
        if (!Take(bytes)) return false;
        *value = 0;
        // Take has already moved At past the number, so the index reaches back. Going from last
        // byte to first reads little-endian: 34 12 gives 0x1234.
        for (int i = bytes - 1; i >= 0; --i) *value = *value << 8 | Bytes[At - bytes + i];
        return true;
    }
    bool Key(ResourceKey* key) {
        uint32_t id = 0;
        if (!Number(2, &id)) return false;
        *key = ResourceKey{nullptr, static_cast<int>(id)};
        // A nonzero number is the whole key. Zero announces a NUL-terminated name, which must not
        // be empty and must end within the pack.
        if (id != 0) return true;
        const BYTE* end = static_cast<const BYTE*>(std::memchr(Here(), 0, Bytes.size() - At));
        if (end == nullptr || end == Here()) return false;
        key->Text = reinterpret_cast<const char*>(Here());
        return Take(static_cast<size_t>(end - Here()) + 1);
    }
    bool Data(ResourceEntry* entry) {
        uint32_t size = 0;
        if (!Number(4, &size) || size > Bytes.size() - At) return false;
        entry->Data = Here();
        entry->Size = size;
        return Take(size);
    }
    bool AtEnd() const { return At == Bytes.size(); }

private:
    const BYTE* Here() const { return Bytes.data() + At; }
    bool Take(size_t n) {
        // At never passes the size, so the subtraction cannot wrap, whereas At + n could.
        if (n > Bytes.size() - At) return false;
        At += n;
        return true;
    }

    const std::vector<BYTE>& Bytes;
    size_t At = 0;
};

bool ReadPack(Pack* pack) {
    PackReader in(pack->Bytes);
    uint32_t count = 0;
    if (!in.Magic() || !in.Number(4, &count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        ResourceEntry entry{};
        if (!in.Key(&entry.Type) || !in.Key(&entry.Name) || !in.Data(&entry)) return false;
        pack->Entries.push_back(entry);
    }
    // Taken only after the loop, since push_back may move the entries.
    pack->Set =
        ResourceSet{pack->Entries.data(), pack->Entries.size(), nullptr, 0, nullptr, 0, nullptr, 0};
    // Bytes left over after the last entry reject the pack.
    return in.AtEnd();
}

}  // namespace

bool RegisterResourceSet(const ResourceSet* set) {
    if (!set) return false;
    Sets().push_back(set);
    return true;
}

bool RegisterResourcePack(const BYTE* bytes, size_t size) {
    // Kept for the whole run: lookups hand out pointers into them.
    static std::list<Pack> packs;
    // A list never moves its elements, so the &pack.Set registered below stays valid as more packs
    // arrive.
    Pack& pack = packs.emplace_back();
    pack.Bytes.assign(bytes, bytes + size);
    if (ReadPack(&pack)) return RegisterResourceSet(&pack.Set);
    packs.pop_back();
    return false;
}

HINSTANCE AfxGetResourceHandle() {
    static int module;
    return reinterpret_cast<HINSTANCE>(&module);
}

HRSRC FindResource(HMODULE, const char* name, const char* type) {
    if (!name || !type) return nullptr;
    return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(Find(KeyOf(name), KeyOf(type))));
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) { return reinterpret_cast<HGLOBAL>(resource); }

DWORD SizeofResource(HMODULE, HRSRC resource) { return resource ? AsEntry(resource)->Size : 0; }

void* LockResource(HGLOBAL data) { return data ? const_cast<BYTE*>(AsEntry(data)->Data) : nullptr; }

HBITMAP LoadBitmap(HINSTANCE, const char* name) {
    const ResourceEntry* entry = name ? Find(KeyOf(name), KeyOf(RT_BITMAP)) : nullptr;
    gdi::DibImage dib;
    if (!entry || !gdi::ReadDib(entry->Data, entry->Size, 0, &dib)) return nullptr;
    // Clears the top byte, leaving only the colour in each pixel.
    for (uint32_t& p : dib.Pixels) p &= 0x00FFFFFF;
    return CreateBitmap(dib.Width, dib.Height, 1, 32, dib.Pixels.data());
}

HICON LoadIcon(HINSTANCE, const char* name) {
    const ResourceEntry* entry = name ? Find(KeyOf(name), KeyOf(RT_GROUP_ICON)) : nullptr;
    return reinterpret_cast<HICON>(const_cast<ResourceEntry*>(entry));
}

std::vector<IconImage> IconImages(HICON icon) {
    std::vector<IconImage> images;
    const ResourceEntry* entry = AsEntry(icon);
    if (!entry || entry->Size < 6) return images;
    const BYTE* file = entry->Data;
    size_t count = file[4] | file[5] << 8;
    // A 6-byte header is followed by 16-byte records, and a record must fit whole to be read: two
    // need 38 bytes.
    for (size_t i = 0; i < count && 6 + 16 * (i + 1) <= entry->Size; ++i) {
        const BYTE* dir = file + 6 + 16 * i;
        uint32_t size = Read32(dir + 8), offset = Read32(dir + 12);
        IconImage image;
        // The offset is checked first so that the subtraction cannot wrap. An image that fails is
        // skipped and the others are kept.
        if (offset <= entry->Size && size <= entry->Size - offset &&
            ReadIconImage(file + offset, size, &image))
            images.push_back(std::move(image));
    }
    // Widest first; images of equal width keep their file order.
    std::stable_sort(images.begin(), images.end(),
                     [](const IconImage& a, const IconImage& b) { return a.Width > b.Width; });
    return images;
}

std::vector<IconImage> IconGroupImages(int id) {
    return IconImages(LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(id)));
}

int LoadString(HINSTANCE, UINT id, char* buffer, int bufferSize) {
    for (const ResourceSet* set : Sets())
        for (size_t i = 0; i < set->StringCount; ++i) {
            if (set->Strings[i].Id != id) continue;
            if (!buffer || bufferSize < 1) return 0;
            // Cut to leave room for the terminator: "Hello" in a buffer of 4 gives "Hel" and
            // returns 3.
            int length =
                std::min(static_cast<int>(std::strlen(set->Strings[i].Text)), bufferSize - 1);
            std::memcpy(buffer, set->Strings[i].Text, length);
            buffer[length] = '\0';
            return length;
        }
    if (buffer && bufferSize > 0) buffer[0] = '\0';
    return 0;
}

const DialogTemplate* FindDialogTemplate(int id) {
    for (const ResourceSet* set : Sets())
        for (size_t i = 0; i < set->DialogCount; ++i)
            if (set->Dialogs[i].Id == id) return &set->Dialogs[i];
    return nullptr;
}

const MenuTemplate* FindMenuTemplate(int id) {
    for (const ResourceSet* set : Sets())
        for (size_t i = 0; i < set->MenuCount; ++i)
            if (set->Menus[i].Id == id) return &set->Menus[i];
    return nullptr;
}
