/*
 * Loads a TrueType font and blends its glyphs onto a canvas with smooth edges. Load must succeed
 * before anything else is called, and Data must then stay unchanged because Info points into it.
 * Measuring and drawing both go through Walk, so a text's width agrees with where its glyphs land.
 */
#include "tools/art/text.h"

#include <cmath>
#include <fstream>
#include <iterator>

bool Font::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    Data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The empty test comes first because the parser reads Data at once.
    return !Data.empty() &&
           stbtt_InitFont(&Info, Data.data(), stbtt_GetFontOffsetForIndex(Data.data(), 0));
}

double Font::Walk(const std::string& text, double x, double px,
                  const std::function<void(int, double)>& visit) const {
    double scale = stbtt_ScaleForMappingEmToPixels(&Info, static_cast<float>(px));
    for (size_t i = 0; i < text.size(); ++i) {
        visit(text[i], x);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&Info, text[i], &advance, &bearing);
        x += advance * scale;
        // Kerning belongs to a pair, so the last character adds none.
        if (i + 1 < text.size())
            x += stbtt_GetCodepointKernAdvance(&Info, text[i], text[i + 1]) * scale;
    }
    return x;
}

double Font::Width(const std::string& text, double px) const {
    return Walk(text, 0, px, [](int, double) {});
}

double Font::CapHeight(double px) const {
    int x0, y0, x1, y1;
    stbtt_GetCodepointBox(&Info, 'H', &x0, &y0, &x1, &y1);
    // The box is in font units measured up from the baseline, so its top is the height once
    // scaled.
    return y1 * static_cast<double>(stbtt_ScaleForMappingEmToPixels(&Info, static_cast<float>(px)));
}

void Font::Draw(Canvas& c, const std::string& text, double x, double y, double px,
                const Paint& paint) const {
    float scale = stbtt_ScaleForMappingEmToPixels(&Info, static_cast<float>(px));
    int baseline = static_cast<int>(std::floor(y));
    float shiftY = static_cast<float>(y - baseline);
    Walk(text, x, px, [&](int ch, double penX) {
        // floor, unlike a cast, keeps the fraction in 0 to 1 left of the canvas too: -0.25 gives
        // -1 and 0.75.
        int ix = static_cast<int>(std::floor(penX));
        float shiftX = static_cast<float>(penX - ix);
        int x0, y0, x1, y1;
        stbtt_GetCodepointBitmapBoxSubpixel(&Info, ch, scale, scale, shiftX, shiftY, &x0, &y0, &x1,
                                            &y1);
        int w = x1 - x0, h = y1 - y0;
        // A space has no bitmap; this leaves just the visit, and Walk still advances the pen.
        if (w <= 0 || h <= 0) return;
        std::vector<unsigned char> glyph(static_cast<size_t>(w) * h);
        stbtt_MakeCodepointBitmapSubpixel(&Info, glyph.data(), w, h, w, scale, scale, shiftX,
                                          shiftY, ch);
        for (int j = 0; j < h; ++j)
            for (int k = 0; k < w; ++k) {
                int gx = ix + x0 + k, gy = baseline + y0 + j;
                // Paint is sampled at canvas positions, so a gradient runs across the whole text
                // instead of restarting at each glyph.
                c.Blend(gx, gy, paint(gx + 0.5, gy + 0.5), glyph[j * w + k] / 255.0);
            }
    });
}

void Font::DrawCentred(Canvas& c, const std::string& text, double cx, double y, double px,
                       const Paint& paint) const {
    Draw(c, text, cx - Width(text, px) / 2, y, px, paint);
}
