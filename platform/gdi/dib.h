#pragma once
// Reading device-independent bitmaps as bitmap and icon resources hold them:
// an information header, a palette for 8 bits per pixel and fewer, then rows.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gdi {

struct DibImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;  // top row first, 0xAARRGGBB (alpha 0xFF where the file has none)
    bool HasAlpha = false;         // 32 bits per pixel with an alpha channel in use
    size_t End = 0;                // offset just past the rows read (an icon's mask follows)
};

// Reads a bitmap record into *out. rows: how many rows to read (the header's
// height unless an icon doubles it); 0 reads the header's. False for a
// malformed or unsupported record.
bool ReadDib(const uint8_t* data, size_t size, int rows, DibImage* out);

}  // namespace gdi
