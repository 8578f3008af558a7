/*
 * Builds a complete set of artwork in memory and registers it as a resource set, so tests can
 * recognise a picture by its colour. A table of ids and sizes drives the PNG entries, each encoded
 * once at low resolution and once doubled under id + 1000. The two focus frames are written byte
 * by byte as bitmap resources. The set is built on the first registration and lives until the
 * process ends, because the registered entries point into its buffers.
 */
#include "tests/render/fixture_art.h"

#include <utility>
#include <vector>

#include "platform/gdi.h"
#include "platform/imgdecmp.h"
#include "platform/resources.h"

namespace {

constexpr uint32_t WHITE_PIXEL = 0x00FFFFFF;

struct Picture {
    int Id;
    int Width, Height;  // low resolution; doubled in high
};

// Every PNG picture of the game at its low-resolution size.
std::vector<Picture> PngPictures() {
    std::vector<Picture> list;
    // Three runs of ten tile-sized pictures: 130 to 139, 150 to 159 and 160 to 169.
    for (int first : {130, 150, 160}) {
        for (int i = 0; i < 10; ++i) list.push_back({first + i, 16, 16});
    }
    list.push_back({507, 240, 280});
    list.push_back({501, 240, 160});
    list.push_back({515, 240, 71});
    for (int id : {500, 502, 503, 504, 505, 506, 508}) list.push_back({id, 16, 16});
    // Stops at 513 because 514 is the focus frame, a bitmap resource added separately.
    for (int id = 509; id <= 513; ++id) list.push_back({id, 48, 24});
    return list;
}

std::vector<unsigned char> FlatPng(int width, int height, uint32_t colour) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, colour);
    std::vector<unsigned char> png;
    EncodePng(PixelView{pixels.data(), width, height, width}, &png);
    return png;
}

// Appends the lowest bytes of value, least significant first: 40 in 4 bytes becomes 28 00 00 00 in
// hex. A 0x00RRGGBB colour thus comes out as blue, green, red, zero, the order bitmaps use.
void PutLe(std::vector<unsigned char>* out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out->push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// True in the four corner squares only, since both coordinates must be near an edge. For side 20
// the bracket is 4, so 0 to 3 and 16 to 19 count on each axis.
bool InBracket(int x, int y, int side) {
    int b = FixtureBracketSide(side);
    return (x < b || x >= side - b) && (y < b || y >= side - b);
}

// A bitmap resource (a bottom-up device-independent bitmap without the file
// header) of side x side: 8 bits with a palette, or 32 bits.
std::vector<unsigned char> FocusFrameBmp(int side, int bits) {
    // Bitmap rows are padded to a multiple of 4 bytes. Side 20 at 8 bits gives 20 and side 40 at
    // 32 bits gives 160, both already aligned; 18 bytes would become 20.
    int rowBytes = (side * bits / 8 + 3) / 4 * 4;
    std::vector<unsigned char> out;
    PutLe(&out, 40, 4);
    PutLe(&out, side, 4);
    // A positive height marks the rows as bottom-up, which is why the pixel loop starts at the
    // last row.
    PutLe(&out, side, 4);
    PutLe(&out, 1, 2);
    PutLe(&out, bits, 2);
    PutLe(&out, 0, 4);
    PutLe(&out, rowBytes * side, 4);
    PutLe(&out, 2835, 4);
    PutLe(&out, 2835, 4);
    PutLe(&out, bits == 8 ? 256 : 0, 4);
    PutLe(&out, 0, 4);
    if (bits == 8) {
        PutLe(&out, WHITE_PIXEL, 4);      // index 0
        PutLe(&out, FIXTURE_BRACKET, 4);  // index 1
        // The header announces 256 colours, so the unused ones must be present too or the pixels
        // would be read from the wrong place.
        for (int i = 2; i < 256; ++i) PutLe(&out, 0, 4);
    }
    for (int y = side - 1; y >= 0; --y) {
        size_t start = out.size();
        for (int x = 0; x < side; ++x) {
            bool bracket = InBracket(x, y, side);
            if (bits == 8)
                out.push_back(bracket ? 1 : 0);
            else
                PutLe(&out, bracket ? FIXTURE_BRACKET : WHITE_PIXEL, 4);
        }
        out.resize(start + rowBytes, 0);
    }
    return out;
}

// Blobs owns the bytes, Entries points into Blobs and Set points into Entries, so neither vector
// may change once the constructor has finished.
struct FixtureSet {
    std::vector<std::vector<unsigned char>> Blobs;
    std::vector<ResourceEntry> Entries;
    ResourceSet Set{};

    void Add(ResourceKey type, int id, std::vector<unsigned char> data) {
        Blobs.push_back(std::move(data));
        // Data and size stay empty here; the constructor fills them in after the last Add.
        Entries.push_back({type, {nullptr, id}, nullptr, 0});
    }

    FixtureSet() {
        for (const Picture& p : PngPictures()) {
            Add({"PNG", 0}, p.Id, FlatPng(p.Width, p.Height, FixtureColour(p.Id)));
            Add({"PNG", 0}, p.Id + 1000,
                FlatPng(p.Width * 2, p.Height * 2, FixtureColour(p.Id + 1000)));
        }
        // Numeric type 2 is the standard bitmap resource type. The two modes differ in format as
        // well as size, so both the palette and the 32-bit path are exercised.
        Add({nullptr, 2}, 514, FocusFrameBmp(20, 8));
        Add({nullptr, 2}, 1514, FocusFrameBmp(40, 32));
        for (size_t i = 0; i < Entries.size(); ++i) {
            Entries[i].Data = Blobs[i].data();
            Entries[i].Size = static_cast<DWORD>(Blobs[i].size());
        }
        // Taken only after the last Add, because a growing vector moves its elements and would
        // leave this pointer dangling.
        Set.Entries = Entries.data();
        Set.EntryCount = Entries.size();
    }
};

}  // namespace

// Red carries the last two digits of the id, green the hundreds and blue the mode, so ids from 0
// to 1999 all differ. Id 150 gives 0x00723880 and id 1150 gives 0x007238C0. Blue is never 0x10, so
// no picture can be mistaken for a bracket.
uint32_t FixtureColour(int id) {
    int low = id % 1000;
    uint32_t red = 0x40 + low % 100;
    uint32_t green = 0x20 + (low / 100) * 0x18;
    uint32_t blue = id >= 1000 ? 0xC0 : 0x80;
    return red << 16 | green << 8 | blue;
}

int FixtureBracketSide(int frameSide) { return frameSide / 5; }

void RegisterFixtureArt() {
    static FixtureSet fixture;
    // A static initialiser runs once, which is what makes later calls do nothing.
    static bool registered = RegisterResourceSet(&fixture.Set);
    (void)registered;
}
