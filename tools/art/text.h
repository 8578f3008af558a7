#pragma once
// Text drawn from a TrueType font file.

#include <functional>
#include <string>
#include <vector>

#include <stb/stb_truetype.h>

#include "tools/art/canvas.h"

class Font {
public:
    // Reads the font file; false when it cannot be read or parsed.
    bool Load(const std::string& path);
    // Advance width of text at the given pixel height (em size).
    double Width(const std::string& text, double px) const;
    // Height above the baseline of capital letters.
    double CapHeight(double px) const;
    // Draws text with its left end at x and its baseline at y.
    void Draw(Canvas& c, const std::string& text, double x, double y, double px,
              const Paint& paint) const;
    // Draws text centred on cx.
    void DrawCentred(Canvas& c, const std::string& text, double cx, double y, double px,
                     const Paint& paint) const;

private:
    // Calls visit(character, pen x) for each character from x on; returns the end x.
    double Walk(const std::string& text, double x, double px,
                const std::function<void(int, double)>& visit) const;

    std::vector<unsigned char> Data;
    stbtt_fontinfo Info{};
};
