#pragma once
// File formats of the generated pictures. Each writer returns false when
// the file cannot be written.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/art/canvas.h"

// An 8-bit picture: at most 256 palette colours and one index per pixel.
struct Indexed {
    int Width = 0, Height = 0;
    std::vector<std::array<uint8_t, 3>> Palette;
    std::vector<uint8_t> Index;
};

// Reduces a picture to at most 256 colours by median cut; exact when it has
// no more than that.
Indexed Quantise(const Canvas& c);

std::vector<uint8_t> EncodePng(const Canvas& c);
std::vector<uint8_t> EncodeBmp8(const Canvas& c);
std::vector<uint8_t> EncodeBmp32(const Canvas& c);
// An icon group of 8-bit palettised images, fully opaque.
std::vector<uint8_t> EncodeIco(const std::vector<Canvas>& images);

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
