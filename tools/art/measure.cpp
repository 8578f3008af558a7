#include "tools/art/measure.h"

#include <algorithm>
#include <array>
#include <map>

namespace {

using Key = std::array<unsigned char, 3>;

Key KeyAt(const Canvas& c, int x, int y) {
    Key k;
    c.Bytes(x, y, k.data());
    return k;
}

Key KeyOf(Rgb c) { return ToBytes(c); }

Rgb ToRgb(Key k) { return {double(k[0]), double(k[1]), double(k[2])}; }

// The colours of the region, commonest first, with the box each covers.
struct Tone {
    Key Colour;
    int Count = 0, X0 = 1 << 16, Y0 = 1 << 16, X1 = -1, Y1 = -1;
    int Area() const { return (X1 - X0 + 1) * (Y1 - Y0 + 1); }
};

std::vector<Tone> Tones(const Canvas& c, int x0, int y0, int x1, int y1) {
    std::map<Key, Tone> tones;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Key k = KeyAt(c, x, y);
            Tone& t = tones.try_emplace(k, Tone{k}).first->second;
            ++t.Count;
            t.X0 = std::min(t.X0, x);
            t.Y0 = std::min(t.Y0, y);
            t.X1 = std::max(t.X1, x);
            t.Y1 = std::max(t.Y1, y);
        }
    std::vector<Tone> out;
    for (auto& entry : tones) out.push_back(entry.second);
    std::stable_sort(out.begin(), out.end(),
                     [](const Tone& a, const Tone& b) { return a.Count > b.Count; });
    return out;
}

bool Lit(const Canvas& c, int x, int y) { return Luminance(c.At(x, y)) > 0.5; }

}  // namespace

BlockTones MeasureBlock(const Canvas& tile) {
    int w = tile.Width(), h = tile.Height();
    std::vector<Tone> tones = Tones(tile, w / 8, h / 8, w - w / 8, h - h / 8);
    if (tones.size() < 2) return {ToRgb(tones[0].Colour), ToRgb(tones[0].Colour)};
    bool firstIsFace = tones[0].Area() >= tones[1].Area();
    return {ToRgb(tones[firstIsFace ? 0 : 1].Colour), ToRgb(tones[firstIsFace ? 1 : 0].Colour)};
}

Figure MeasureFigure(const Canvas& digit) {
    int w = digit.Width(), h = digit.Height();
    Figure f{w, h, 0, 0, 0, 0};
    std::map<int, int> runs;
    std::map<Key, int> colours;
    // Runs along rows cross the upright strokes; runs down columns, the level ones.
    for (int pass = 0; pass < 2; ++pass) {
        int outer = pass ? w : h, inner = pass ? h : w;
        for (int a = 0; a < outer; ++a) {
            int run = 0;
            for (int b = 0; b <= inner; ++b) {
                int x = pass ? a : b, y = pass ? b : a;
                if (b < inner && Lit(digit, x, y)) {
                    ++run;
                    continue;
                }
                if (run) ++runs[run];
                run = 0;
            }
        }
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            ++colours[KeyAt(digit, x, y)];
            if (!Lit(digit, x, y)) continue;
            f.X0 = std::min(f.X0, x);
            f.Y0 = std::min(f.Y0, y);
            f.X1 = std::max(f.X1, x + 1);
            f.Y1 = std::max(f.Y1, y + 1);
        }
    int most = 0;
    for (auto& [len, n] : runs)
        if (n > most) {
            f.Stroke = len;
            most = n;
        }
    f.Colours = static_cast<int>(colours.size());
    return f;
}

std::vector<Span> LetterContrasts(const Canvas& c, int x0, int rows, Rgb paper) {
    Key blank = KeyOf(paper);
    auto inked = [&](int y) {
        for (int x = x0; x < c.Width(); ++x)
            if (KeyAt(c, x, y) != blank) return true;
        return false;
    };
    std::vector<Span> letters;
    for (int top = 0; top < c.Height(); ++top) {
        if (!inked(top)) continue;
        int bottom = top;
        while (bottom < c.Height() && inked(bottom)) ++bottom;
        int left = c.Width();
        for (int y = top; y < bottom; ++y)
            for (int x = x0; x < left; ++x)
                if (KeyAt(c, x, y) != blank) left = x;
        int b = (bottom - top) / rows;
        Span s{1 << 16, 0};
        for (int y = top + b / 2; b > 0 && y < bottom; y += b)
            for (int x = left + b / 2; x < c.Width(); x += b) {
                if (KeyAt(c, x, y) == blank) continue;
                double contrast = Contrast(ToRgb(KeyAt(c, x, y)), paper);
                s = {std::min(s.Least, contrast), std::max(s.Most, contrast)};
            }
        letters.push_back(s);
        top = bottom;
    }
    return letters;
}

int InkMargin(const Canvas& c, Rgb paper) {
    int w = c.Width(), h = c.Height(), margin = std::max(w, h);
    Key blank = KeyOf(paper);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (KeyAt(c, x, y) != blank) margin = std::min({margin, x, y, w - 1 - x, h - 1 - y});
    return margin;
}

double ChangedShare(const Canvas& a, const Canvas& b, double delta) {
    int changed = 0, w = a.Width(), h = a.Height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) changed += DeltaE2000(a.At(x, y), b.At(x, y)) >= delta;
    return static_cast<double>(changed) / (w * h);
}

Nearest NearestColour(const std::vector<Rgb>& colours, size_t i, Vision v) {
    Nearest best{i, 1e9};
    Rgb seen = Simulate(colours[i], v);
    for (size_t j = 0; j < colours.size(); ++j) {
        if (j == i) continue;
        double d = DeltaE2000(seen, Simulate(colours[j], v));
        if (d < best.Distance) best = {j, d};
    }
    return best;
}
