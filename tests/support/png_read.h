#pragma once
// Pictures the programs wrote, read back for comparison.

#include <cstdint>
#include <filesystem>
#include <vector>

// A picture read from a PNG file, 0xRRGGBB by rows; empty when unreadable.
struct Picture {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;
};
Picture ReadPng(const std::filesystem::path& path);
