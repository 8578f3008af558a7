#pragma once
// Small drawing fixtures: a memory context with a bitmap of its own, and a
// picture of its pixels as rows of characters.

#include <map>
#include <string>
#include <vector>

#include "platform/gdi.h"

constexpr uint32_t WHITE_PIXEL = 0x00FFFFFF;

struct Canvas {
    Canvas(int width, int height, uint32_t fill = 0, bool mono = false)
        : Dc(CreateCompatibleDC(nullptr)),
          Bitmap(mono ? CreateBitmap(width, height, 1, 1, nullptr)
                      : CreateCompatibleBitmap(nullptr, width, height)),
          Previous(SelectObject(Dc, Bitmap)) {
        Fill(fill);
    }
    ~Canvas() {
        SelectObject(Dc, Previous);
        DeleteDC(Dc);
        DeleteObject(Bitmap);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    PixelView View() const { return BitmapPixels(Bitmap); }
    uint32_t At(int x, int y) const { return View().Pixels[y * View().Stride + x]; }
    void Set(int x, int y, uint32_t p) { View().Pixels[y * View().Stride + x] = p; }
    void Fill(uint32_t p) {
        PixelView v = View();
        for (int i = 0; i < v.Height * v.Stride; ++i) v.Pixels[i] = p;
    }
    // One character per pixel from legend; '?' for a pixel not in it.
    std::vector<std::string> Rows(const std::map<uint32_t, char>& legend) const {
        std::vector<std::string> rows;
        PixelView v = View();
        for (int y = 0; y < v.Height; ++y) {
            std::string row;
            for (int x = 0; x < v.Width; ++x) {
                auto it = legend.find(At(x, y));
                row += it == legend.end() ? '?' : it->second;
            }
            rows.push_back(row);
        }
        return rows;
    }

    HDC Dc;
    HBITMAP Bitmap;
    HGDIOBJ Previous;
};

using Rows = std::vector<std::string>;
