#pragma once
// Reading the committed artwork back: files, decoded pictures, the two sets.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/art/canvas.h"

namespace fs = std::filesystem;

inline const fs::path ART = ZOLT_ART_DIR;

// The folder of a set: k is 1 for the small set, 2 for the large one.
inline fs::path SetDir(int k) { return ART / (k == 1 ? "lo" : "hi"); }

std::vector<uint8_t> ReadAll(const fs::path& p);

// A picture decoded to 8-bit RGB (empty when it cannot be read).
struct Picture {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Rgb;

    const uint8_t* At(int x, int y) const { return &Rgb[(y * Width + x) * 3]; }
};
Picture Decode(const fs::path& p);

// A picture as a canvas, for the art's own measures.
Canvas LoadCanvas(const fs::path& p);
// The picture of a set.
inline Canvas LoadCanvas(int k, const std::string& file) { return LoadCanvas(SetDir(k) / file); }
