/*
 * Measures finished pictures from their pixels alone, knowing nothing of how they were drawn.
 * Exact colours are compared as three-byte keys, and perceived differences through luminance,
 * contrast and CIEDE2000. Block faces come from a count of colours, digit strokes from runs of lit
 * pixels, and block letters from cutting a region at its blank rows and columns; LetterContrasts
 * builds on that last reading. The functions keep no state between calls.
 */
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

// Keeps the 0 to 255 scale of the bytes.
Rgb ToRgb(Key k) { return {double(k[0]), double(k[1]), double(k[2])}; }

// The colours of the region, commonest first, with the box each covers.
struct Tone {
    Key Colour;
    // The box starts inside out, so the first pixel sets all four sides. Area is that of the box,
    // not the number of pixels.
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
    // The map hands the tones over in byte order and the sort is stable, so equally common colours
    // come out in the same order on every run.
    std::stable_sort(out.begin(), out.end(),
                     [](const Tone& a, const Tone& b) { return a.Count > b.Count; });
    return out;
}

bool Lit(const Canvas& c, int x, int y) { return Luminance(c.At(x, y)) > 0.5; }

// The runs of [from, to) where in(i) holds.
struct Run {
    int From, To;
};
template <class In>
std::vector<Run> Runs(int from, int to, In in) {
    std::vector<Run> runs;
    for (int i = from; i < to; ++i) {
        if (!in(i)) continue;
        int end = i;
        while (end < to && in(end)) ++end;
        runs.push_back({i, end});
        // The loop's own step then passes over end, which is already known to fail the test or to
        // lie at the limit.
        i = end;
    }
    return runs;
}

}  // namespace

// A 16 pixel tile is read from 2 up to but not including 14. The face is chosen by the area of its
// box because a symbol may cover more pixels than the face left around it; equal boxes favour the
// commoner colour. With a single colour both results are the same, which gives a contrast of 1.
// The tile must not be empty.
BlockTones MeasureBlock(const Canvas& tile) {
    int w = tile.Width(), h = tile.Height();
    std::vector<Tone> tones = Tones(tile, w / 8, h / 8, w - w / 8, h - h / 8);
    if (tones.size() < 2) return {ToRgb(tones[0].Colour), ToRgb(tones[0].Colour)};
    bool firstIsFace = tones[0].Area() >= tones[1].Area();
    return {ToRgb(tones[firstIsFace ? 0 : 1].Colour), ToRgb(tones[firstIsFace ? 1 : 0].Colour)};
}

Figure MeasureFigure(const Canvas& digit) {
    int w = digit.Width(), h = digit.Height();
    // The box starts inside out and stays so when no pixel is lit: X0 is then the width and X1 is
    // 0.
    Figure f{w, h, 0, 0, 0, 0};
    std::map<int, int> runs;
    std::map<Key, int> colours;
    // Runs along rows cross the upright strokes; runs down columns, the level ones.
    for (int pass = 0; pass < 2; ++pass) {
        int outer = pass ? w : h, inner = pass ? h : w;
        for (int a = 0; a < outer; ++a) {
            int run = 0;
            // Goes one step past the end to close a run that touches the far edge; the test of b
            // comes first, so no pixel outside is read.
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
    // A level stroke 8 long and 2 thick gives two runs of 8 along its rows but eight runs of 2
    // down its columns, so the thickness wins. Lengths come in ascending order, and a tie keeps
    // the shorter.
    for (auto& [len, n] : runs)
        if (n > most) {
            f.Stroke = len;
            most = n;
        }
    f.Colours = static_cast<int>(colours.size());
    return f;
}

std::vector<BlockLetter> ReadBlockLetters(const Canvas& c, Box region, int rows) {
    auto inked = [&](Box b) {
        // Each pixel is compared with the left edge of its own row, so the paper may change from
        // row to row, but the region's first column must be free of ink.
        for (int y = b.Y0; y < b.Y1; ++y)
            for (int x = b.X0; x < b.X1; ++x)
                if (KeyAt(c, x, y) != KeyAt(c, region.X0, y)) return true;
        return false;
    };
    auto inkedRow = [&](Run xs, int y) { return inked({xs.From, y, xs.To, y + 1}); };
    auto inkedColumn = [&](Run ys, int x) { return inked({x, ys.From, x + 1, ys.To}); };
    std::vector<BlockLetter> letters;
    Run across{region.X0, region.X1};
    for (Run ys : Runs(region.Y0, region.Y1, [&](int y) { return inkedRow(across, y); }))
        for (Run xs : Runs(region.X0, region.X1, [&](int x) { return inkedColumn(ys, x); })) {
            Box box{xs.From, ys.From, xs.To, ys.To};
            // The height is that of the whole line: 40 pixels and 5 rows give blocks of 8, read at
            // 4, 12, 20, 28 and 36 from the top. A line lower than rows gives 0, and the test of b
            // below then leaves Rows empty instead of looping for ever.
            int b = (box.Y1 - box.Y0) / rows;
            BlockLetter l{box, b, {}};
            for (int y = box.Y0 + b / 2; b > 0 && y < box.Y1; y += b) {
                std::string row;
                for (int x = box.X0 + b / 2; x < box.X1; x += b)
                    row += inked({x, y, x + 1, y + 1}) ? '#' : '.';
                l.Rows.push_back(row);
            }
            letters.push_back(l);
        }
    return letters;
}

std::vector<Span> LetterContrasts(const Canvas& c, int x0, int rows, Rgb paper) {
    std::vector<Span> spans;
    for (const BlockLetter& l : ReadBlockLetters(c, {x0, 0, c.Width(), c.Height()}, rows)) {
        // A letter in which no block was read keeps these values, with Least above Most.
        Span s{1 << 16, 0};
        for (size_t row = 0; row < l.Rows.size(); ++row)
            for (size_t col = 0; col < l.Rows[row].size(); ++col) {
                if (l.Rows[row][col] != '#') continue;
                int x = l.Bounds.X0 + static_cast<int>(col) * l.Block + l.Block / 2,
                    y = l.Bounds.Y0 + static_cast<int>(row) * l.Block + l.Block / 2;
                double contrast = Contrast(ToRgb(KeyAt(c, x, y)), paper);
                s = {std::min(s.Least, contrast), std::max(s.Most, contrast)};
            }
        spans.push_back(s);
    }
    return spans;
}

// Ink touching an edge gives 0, and three blank columns beside it give 3. A picture with no ink
// returns its longer side.
int InkMargin(const Canvas& c, Rgb paper) {
    int w = c.Width(), h = c.Height(), margin = std::max(w, h);
    Key blank = KeyOf(paper);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (KeyAt(c, x, y) != blank) margin = std::min({margin, x, y, w - 1 - x, h - 1 - y});
    return margin;
}

// The size is taken from a, so b must be at least as large, and a must not be empty.
double ChangedShare(const Canvas& a, const Canvas& b, double delta) {
    int changed = 0, w = a.Width(), h = a.Height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) changed += DeltaE2000(a.At(x, y), b.At(x, y)) >= delta;
    return static_cast<double>(changed) / (w * h);
}

Nearest NearestColour(const std::vector<Rgb>& colours, size_t i, Vision v) {
    // With no other colour to compare, the result stays i itself at this huge distance. Both sides
    // are simulated before they are compared, and a tie keeps the lower index.
    Nearest best{i, 1e9};
    Rgb seen = Simulate(colours[i], v);
    for (size_t j = 0; j < colours.size(); ++j) {
        if (j == i) continue;
        double d = DeltaE2000(seen, Simulate(colours[j], v));
        if (d < best.Distance) best = {j, d};
    }
    return best;
}
