#include "tools/art/text.h"

#include <cmath>
#include <fstream>
#include <iterator>


bool Font::Load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    Data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !Data.empty() && stbtt_InitFont(&Info, Data.data(), stbtt_GetFontOffsetForIndex(Data.data(), 0));
}

double Font::Width(const std::string& text, double px) const
{
    const stbtt_fontinfo* f = &Info;
    double scale = stbtt_ScaleForMappingEmToPixels(f, static_cast<float>(px));
    double w = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(f, text[i], &advance, &bearing);
        w += advance * scale;
        if (i + 1 < text.size())
            w += stbtt_GetCodepointKernAdvance(f, text[i], text[i + 1]) * scale;
    }
    return w;
}

double Font::CapHeight(double px) const
{
    const stbtt_fontinfo* f = &Info;
    int x0, y0, x1, y1;
    stbtt_GetCodepointBox(f, 'H', &x0, &y0, &x1, &y1);
    return y1 * static_cast<double>(stbtt_ScaleForMappingEmToPixels(f, static_cast<float>(px)));
}

void Font::Draw(Canvas& c, const std::string& text, double x, double y, double px, const Paint& paint,
                double opacity) const
{
    const stbtt_fontinfo* f = &Info;
    float scale = stbtt_ScaleForMappingEmToPixels(f, static_cast<float>(px));
    int baseline = static_cast<int>(std::floor(y));
    float shiftY = static_cast<float>(y - baseline);
    for (size_t i = 0; i < text.size(); ++i) {
        int ix = static_cast<int>(std::floor(x));
        float shiftX = static_cast<float>(x - ix);
        int x0, y0, x1, y1;
        stbtt_GetCodepointBitmapBoxSubpixel(f, text[i], scale, scale, shiftX, shiftY, &x0, &y0, &x1, &y1);
        int w = x1 - x0, h = y1 - y0;
        if (w > 0 && h > 0) {
            std::vector<unsigned char> glyph(static_cast<size_t>(w) * h);
            stbtt_MakeCodepointBitmapSubpixel(f, glyph.data(), w, h, w, scale, scale, shiftX, shiftY, text[i]);
            for (int j = 0; j < h; ++j)
                for (int k = 0; k < w; ++k) {
                    int gx = ix + x0 + k, gy = baseline + y0 + j;
                    c.Blend(gx, gy, paint(gx + 0.5, gy + 0.5), opacity * glyph[j * w + k] / 255.0);
                }
        }
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(f, text[i], &advance, &bearing);
        x += advance * static_cast<double>(scale);
        if (i + 1 < text.size())
            x += stbtt_GetCodepointKernAdvance(f, text[i], text[i + 1]) * static_cast<double>(scale);
    }
}

void Font::DrawCentred(Canvas& c, const std::string& text, double cx, double y, double px, const Paint& paint,
                       double opacity) const
{
    Draw(c, text, cx - Width(text, px) / 2, y, px, paint, opacity);
}
