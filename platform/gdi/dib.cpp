// Device-independent bitmap reading.

#include "platform/gdi/dib.h"

#include <cstdlib>

namespace gdi {
namespace {

// Turns a bitmap record in memory into top-down 0xAARRGGBB pixels. ReadDib checks the header
// first, then proves that palette and rows fit in the data, and only then lets PixelAt index the
// rows without checks of its own. Multi-byte fields are put together byte by byte, so neither the
// alignment of the data nor the byte order of the machine matters.
uint32_t Read32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

uint32_t PixelAt(const uint8_t* row, int x, int bpp, const std::vector<uint32_t>& palette) {
    if (bpp == 32) return Read32(row + 4 * x);
    if (bpp == 24) return 0xFF000000 | row[3 * x + 2] << 16 | row[3 * x + 1] << 8 | row[3 * x];
    int perByte = 8 / bpp;
    // The leftmost pixel sits in the highest bits of a byte. At 4 bits per pixel, x = 5 reads byte
    // 2 with shift 0, its low half.
    int shift = (perByte - 1 - x % perByte) * bpp;
    size_t index = (row[x / perByte] >> shift) & ((1 << bpp) - 1);
    // A palette may be shorter than the indices allow; an index past its end gives opaque black.
    return index < palette.size() ? palette[index] : 0xFF000000;
}

}  // namespace

bool ReadDib(const uint8_t* data, size_t size, int rows, DibImage* out) {
    if (size < 40) return false;
    uint32_t headerSize = Read32(data);
    int32_t width = static_cast<int32_t>(Read32(data + 4));
    int32_t height = static_cast<int32_t>(Read32(data + 8));
    int bpp = Read16(data + 14);
    uint32_t compression = Read32(data + 16);
    uint32_t used = Read32(data + 32);
    bool bpsOk = bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32;
    if (headerSize < 40 || headerSize > size || compression != 0 || !bpsOk) return false;
    if (width < 1 || width > 4096 || height == 0 || std::abs(height) > 4096) return false;
    bool bottomUp = height > 0;
    int stored = std::abs(height);
    int count = rows ? rows : stored;
    if (count > stored) return false;

    // A zero count in the header means the full palette, 16 entries at 4 bits per pixel.
    size_t paletteCount = bpp <= 8 ? (used ? used : 1u << bpp) : 0;
    if (paletteCount > 256) return false;
    size_t offset = headerSize + 4 * paletteCount;
    // Rows are padded to 32 bits: 5 pixels of 24 bits are 120 bits and take 16 bytes.
    size_t stride = (static_cast<size_t>(width) * bpp + 31) / 32 * 4;
    // The first test keeps size - offset from wrapping round in the second.
    if (offset > size || stride * count > size - offset) return false;

    std::vector<uint32_t> palette;
    for (size_t i = 0; i < paletteCount; ++i)
        palette.push_back(0xFF000000 | (Read32(data + headerSize + 4 * i) & 0x00FFFFFF));
    out->Width = width;
    out->Height = count;
    out->Pixels.assign(static_cast<size_t>(width) * count, 0);
    bool anyAlpha = false;
    for (int y = 0; y < count; ++y) {
        // In a bottom-up record of `stored` rows, the first `count` stored rows
        // are the picture's bottom.
        int fileRow = bottomUp ? count - 1 - y : y;
        const uint8_t* row = data + offset + stride * fileRow;
        for (int x = 0; x < width; ++x) {
            uint32_t p = PixelAt(row, x, bpp, palette);
            anyAlpha = anyAlpha || (bpp == 32 && (p >> 24));
            out->Pixels[static_cast<size_t>(y) * width + x] = p;
        }
    }
    out->HasAlpha = bpp == 32 && anyAlpha;
    out->End = offset + stride * count;
    // An alpha channel that is zero throughout counts as unused; left alone it would make the
    // whole picture transparent.
    if (bpp == 32 && !anyAlpha)
        for (uint32_t& p : out->Pixels) p |= 0xFF000000;
    return true;
}

}  // namespace gdi
