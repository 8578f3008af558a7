/*
 * Draws the small pictures, each on a canvas of its own that is painted back to front and returned
 * by value. Most shapes are laid out on a grid of 16 units and scaled by k, so one set of
 * coordinates serves the larger sizes. Tool icons and markers at size 16 instead stamp the
 * character rows below, and labels 48 wide use pixel type. Left-pointing pictures are mirrored
 * from the right-pointing ones, so a change to one changes both.
 */
#include "tools/art/pictures.h"

#include <algorithm>
#include <cmath>

#include "tools/art/pixel_font.h"

namespace {

// Segments a..g as bits 0..6.
constexpr unsigned char SEGMENTS[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// The 16-pixel tool glyphs, white ('#') on the button.
constexpr const char* NEXT_16[] = {
    "",
    "",
    "",
    "........#",
    "........##",
    "........###",
    "........####",
    "...##########",
    "...##########",
    "........####",
    "........###",
    "........##",
    "........#",
};
constexpr const char* RESTART_16[] = {
    "",
    "",
    ".......##",
    "......####",
    ".....######",
    "....########",
    ".......##",
    ".......##",
    "",
    "....########",
    "",
    "....########",
    "",
    "....########",
};
constexpr const char* UNDO_16[] = {
    "",
    "",
    ".....##",
    "....###",
    "...####",
    "..#########",
    "..##########",
    "...####....##",
    "....###.....##",
    ".....##.....##",
    "............##",
    "...........##",
    "......######",
    "......#####",
};
constexpr const char* HELP_16[] = {
    "",
    "",
    "......####",
    ".....######",
    "....###..###",
    "....##....##",
    "..........##",
    ".........###",
    "........###",
    ".......###",
    ".......##",
    "",
    ".......##",
    ".......##",
};
constexpr const char* MARKER_16[] = {
    "",
    "",
    "",
    "......#",
    "......##",
    "......###",
    "......####",
    "......#####",
    "......#####",
    "......####",
    "......###",
    "......##",
    "......#",
};

// The rows mirrored left to right within a picture of width w.
std::vector<std::string> Mirror(Sprite rows, int w) {
    // Rows may leave out their empty right end, so each is first padded to w; otherwise it would
    // flip about its own length. With w = 16, column 8 lands in column 7. No row may be longer
    // than w.
    std::vector<std::string> out;
    for (const char* row : rows) {
        std::string line(w, '.'), src(row);
        for (size_t i = 0; i < src.size(); ++i) line[w - 1 - i] = src[i];
        out.push_back(line);
    }
    return out;
}

// Stamps the glyph in one ink at (x, y), mirrored left to right if asked.
void StampGlyph(Canvas& c, int x, int y, Sprite rows, bool mirrored, Rgb ink) {
    if (!mirrored) return Stamp(c, x, y, rows, {{'#', ink}});
    // Mirroring spans the whole canvas and happens before the offset, so x still shifts a flipped
    // glyph to the right.
    std::vector<std::string> flipped = Mirror(rows, c.Width());
    std::vector<const char*> ptrs;
    // These pointers borrow from flipped, which must stay alive and unchanged until Stamp returns.
    for (const std::string& row : flipped) ptrs.push_back(row.c_str());
    Stamp(c, x, y, ptrs, {{'#', ink}});
}

// The button every tool glyph sits on: a rounded dark plate with a lit rim.
void DrawButton(Canvas& c, int s) {
    double k = s / 16.0;
    c.Fill(RoundRect(0, 0, s, s, 3 * k), Linear({0, 0}, Grey(96), {0, 1.0 * s}, Grey(40)));
    // The inset of k on each side leaves the lighter plate showing as the rim, and the radius
    // drops by the same k to keep the corners concentric.
    c.Fill(RoundRect(k, k, s - k, s - k, 2 * k), Linear({0, k}, Grey(58), {0, s - k}, Grey(22)));
}

Shape ToolGlyph(Tool tool, double k) {
    bool flip = tool == Tool::Prev;
    auto at = [k, flip](double x, double y) { return Pt{(flip ? 16 - x : x) * k, y * k}; };
    // Flipping swaps left and right, so the ends are put back in order: x from 3 to 8 becomes 13
    // and 8, then 8 to 13.
    auto box = [&](double x0, double y0, double x1, double y1) {
        Pt a = at(x0, y0), b = at(x1, y1);
        return Rect(std::min(a.X, b.X), a.Y, std::max(a.X, b.X), b.Y);
    };
    switch (tool) {
    case Tool::Next:
    case Tool::Prev:
        // The shaft runs to 8 and the head starts at 7.5, so they overlap and leave no seam.
        return Union(box(3, 6.5, 8, 9.5), Polygon({at(7.5, 3.5), at(12.5, 8), at(7.5, 12.5)}));
    case Tool::Restart: {
        Shape glyph = Union(Polygon({at(4, 6.5), at(8, 2.5), at(12, 6.5)}), box(7, 6, 9, 8.5));
        for (double y : {9.5, 11.5, 13.5}) glyph = Union(glyph, box(4, y, 12, y + 1));
        return glyph;
    }
    case Tool::Undo: {
        // Back to the left along the top, round and under: the small set's shape.
        Shape arc =
            Intersect(Ring(10 * k, 9.5 * k, 2.5 * k, 4.5 * k), Rect(10 * k, 0, 16 * k, 16 * k));
        // The bars continue the half ring exactly: centre 9.5 with radii 2.5 and 4.5 puts its ends
        // at 5 to 7 and 12 to 14.
        return Union(Union(arc, Union(box(6, 5, 10, 7), box(6, 12, 10, 14))),
                     Polygon({at(2, 6), at(7, 1), at(7, 11)}));
    }
    // The question mark comes from the font in DrawToolIcon, so here it is an empty shape.
    case Tool::Help: break;
    }
    return Rect(0, 0, 0, 0);
}

}  // namespace

// The digit indexes SEGMENTS directly and must be 0 to 9. Cells are whole pixels, so s should be a
// multiple of 16; below 16 the segments have no size.
Canvas DrawDigit(int s, int digit) {
    Canvas c(s, s, BLACK);
    // One figure for all ten: 9 x 14 cells of s / 16, strokes two cells wide.
    // It keeps clear of the last two columns, which the units digit covers.
    int k = s / 16, t = 2 * k, x0 = 3 * k, x1 = 12 * k, y0 = k, y1 = 15 * k, ym = 8 * k;
    struct Box {
        int X0, Y0, X1, Y1;
    };
    // The order must match the bits: top, upper right, lower right, bottom, lower left, upper
    // left, middle.
    const Box segments[7] = {
        {x0, y0, x1, y0 + t},
        {x1 - t, y0, x1, ym},
        {x1 - t, ym, x1, y1},
        {x0, y1 - t, x1, y1},
        {x0, ym, x0 + t, y1},
        {x0, y0, x0 + t, ym},
        {x0, ym - t / 2, x1, ym + t / 2},
    };
    // Digit 1 is 0x06, bits 1 and 2, which paints just the two right-hand bars.
    for (int i = 0; i < 7; ++i)
        if (SEGMENTS[digit] >> i & 1) {
            const Box& b = segments[i];
            c.FillPixels(b.X0, b.Y0, b.X1, b.Y1, WHITE);
        }
    return c;
}

Canvas DrawToolIcon(int s, Tool tool, const Font& font) {
    Canvas c(s, s, BLACK);
    DrawButton(c, s);
    double k = s / 16.0;
    if (s == 16) {
        // Prev falls through to the Next rows and is turned round by the mirrored flag below.
        Sprite rows = tool == Tool::Restart ? Sprite(RESTART_16)
                      : tool == Tool::Undo  ? Sprite(UNDO_16)
                      : tool == Tool::Help  ? Sprite(HELP_16)
                                            : Sprite(NEXT_16);
        StampGlyph(c, 0, 0, rows, tool == Tool::Prev, WHITE);
    } else if (tool == Tool::Help) {
        // DrawCentred takes a baseline, so half a capital's height is added to the middle to
        // centre the sign vertically.
        double px = 15 * k;
        font.DrawCentred(c, "?", 8 * k, 8 * k + font.CapHeight(px) / 2, px, Solid(WHITE));
    } else {
        c.Fill(ToolGlyph(tool, k), WHITE);
    }
    return c;
}

Canvas DrawMarker(int s, bool pointsRight) {
    Canvas c(s, s, WHITE);
    Rgb shadow = Grey(214), ink = Grey(128);
    if (s == 16) {
        // The shadow goes first so that the ink covers all but its lower right edge.
        StampGlyph(c, 1, 1, MARKER_16, !pointsRight, shadow);
        StampGlyph(c, 0, 0, MARKER_16, !pointsRight, ink);
        return c;
    }
    double k = s / 16.0;
    auto p = [k, pointsRight](double x, double y) {
        return Pt{(pointsRight ? x : 16 - x) * k, y * k};
    };
    Shape tri = Polygon({p(5, 3.5), p(12, 8), p(5, 12.5)});
    // The offset is applied after mirroring, so the shadow falls down and to the right for both
    // directions.
    c.Fill(Offset(tri, k, k), shadow);
    c.Fill(tri, ink);
    return c;
}

std::vector<Canvas> DrawLabels(int w, int h, const std::vector<LabelLines>& labels,
                               const Font& font) {
    std::vector<Canvas> out;
    if (w == 48) {
        // Pixel type; lines 11 rows apart, the block centred.
        for (const LabelLines& lines : labels) {
            Canvas c(w, h, BLACK);
            int n = static_cast<int>(lines.size()), pitch = 11;
            // The block is (n - 1) * 11 + 7 rows high. Two lines in h = 32 take 18 rows and start
            // at row 7, leaving 7 rows above and below.
            int top = (h - (n - 1) * pitch - PIXEL_CAP_HEIGHT + 1) / 2;
            for (int i = 0; i < n; ++i)
                DrawPixelText(c, lines[i], (w - PixelTextWidth(lines[i]) + 1) / 2, top + i * pitch,
                              WHITE);
            out.push_back(std::move(c));
        }
        return out;
    }
    // The size at which the longest line keeps a margin of w / 12 on each side.
    double margin = w / 12.0, px = w / 5.0;
    for (const LabelLines& lines : labels)
        for (const std::string& line : lines)
            px = std::min(px, (w - 2 * margin) * px / font.Width(line, px));
    double cap = font.CapHeight(px), pitch = h * 0.46;
    for (const LabelLines& lines : labels) {
        Canvas c(w, h, BLACK);
        int n = static_cast<int>(lines.size());
        double first = (h - pitch * (n - 1)) / 2 + cap / 2;
        // Baselines are rounded to whole pixels so that letters stand on a pixel edge and stay
        // sharp.
        for (int i = 0; i < n; ++i)
            font.DrawCentred(c, lines[i], w / 2.0, std::round(first + i * pitch), px, Solid(WHITE));
        out.push_back(std::move(c));
    }
    return out;
}

Canvas DrawFocusFrame(int side) {
    Canvas c(side, side, WHITE);
    int k = side / 20, t = 4 * k, arm = 8 * k, o = k;
    Rgb yellow{255, 214, 0}, deep{240, 160, 0};
    // Bit 0 of corner selects the right side and bit 1 the bottom, so 0 to 3 visit all four
    // corners.
    for (int corner = 0; corner < 4; ++corner) {
        bool right = corner & 1, down = corner & 2;
        auto box = [&](int x0, int y0, int x1, int y1) {
            // Mirrored ends trade places to keep the smaller first: with side 40, 0 to 16 becomes
            // 24 to 40.
            int ax = right ? side - x1 : x0, bx = right ? side - x0 : x1;
            int ay = down ? side - y1 : y0, by = down ? side - y0 : y1;
            return Rect(ax, ay, bx, by);
        };
        c.Fill(Union(box(0, 0, arm, t), box(0, 0, t, arm)), BLACK);
        // Inset by o, this leaves a black outline; the gradient spans the whole side, so all
        // corners share one ramp.
        c.Fill(Union(box(o, o, arm - o, t - o), box(o, o, t - o, arm - o)),
               Linear({0, 0}, yellow, {0, static_cast<double>(side)}, deep));
    }
    return c;
}

Canvas DrawAppIcon(int s) {
    Canvas c(s, s, WHITE);
    // An odd s would leave the last row and column white, so callers should pass an even one.
    int h = s / 2;
    DrawBlock(c, 0, 0, h, 5, false);
    DrawBlock(c, h, 0, h, 2, false);
    DrawBlock(c, 0, h, h, 4, false);
    DrawBlock(c, h, h, h, 1, false);
    return c;
}
