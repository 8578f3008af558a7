#pragma once
// File formats of the generated pictures. Each writer returns false when
// the file cannot be written.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/art/canvas.h"

std::vector<uint8_t> EncodePng(const Canvas& c);
// 8-bit pictures hold at most 256 colours, found by median cut; exact when
// the picture has no more than that.
std::vector<uint8_t> EncodeBmp8(const Canvas& c);
std::vector<uint8_t> EncodeBmp32(const Canvas& c);
// An icon group of 8-bit palettised images, fully opaque.
std::vector<uint8_t> EncodeIco(const std::vector<Canvas>& images);
// An icon group of 32-bit images with alpha, as Windows shows them: BGRA
// bitmaps, and PNG from 256 pixels on.
std::vector<uint8_t> EncodeIco32(const std::vector<Canvas>& images);

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
