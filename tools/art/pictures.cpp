#include "tools/art/pictures.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Rgb COLOURS[ART_COLOURS] = {
    {38, 92, 224},   // blue
    {246, 196, 24},  // yellow
    {222, 44, 44},   // red
    {52, 178, 64},   // green
    {206, 52, 190},  // magenta
    {30, 188, 212},  // cyan
    {246, 128, 24},  // orange
    {22, 112, 62},   // dark green
};
constexpr Rgb EMPTY_ALT{242, 242, 242};
// Blocks smaller than this (the smallest icon) get a simpler symbol.
constexpr double SMALL_BLOCK = 12;
constexpr const char* SMALL_SYMBOLS[ART_COLOURS][4] = {
    {"####", "####", "####", "####"}, {".##.", "####", "####", ".##."},
    {".##.", "####", "####", ".##."}, {".##.", ".##.", "####", "####"},
    {"#..#", ".##.", ".##.", "#..#"}, {".##.", "#..#", "#..#", ".##."},
    {".##.", "####", "####", ".##."}, {"####", "#..#", "#..#", "####"},
};

// The symbol of each colour, in a unit square centred on (0.5, 0.5).
Shape Symbol(int colour) {
    switch (colour) {
    case 1: return Rect(0.32, 0.32, 0.68, 0.68);
    case 2: return Polygon({{0.5, 0.24}, {0.76, 0.5}, {0.5, 0.76}, {0.24, 0.5}});
    case 3: return Disc(0.5, 0.5, 0.2);
    case 4: return Polygon({{0.5, 0.25}, {0.77, 0.73}, {0.23, 0.73}});
    case 5:
        return Union(Stroke({0.31, 0.31}, {0.69, 0.69}, 0.13),
                     Stroke({0.69, 0.31}, {0.31, 0.69}, 0.13));
    case 6: return Ring(0.5, 0.5, 0.12, 0.23);
    case 7: return Union(Rect(0.435, 0.26, 0.565, 0.74), Rect(0.26, 0.435, 0.74, 0.565));
    default:
        return Union(Subtract(Rect(0.27, 0.27, 0.73, 0.73), Rect(0.34, 0.34, 0.66, 0.66)),
                     Rect(0.42, 0.42, 0.58, 0.58));
    }
}

// Maps a unit-square shape into the square at (x, y) of side s.
Shape Place(const Shape& unit, double x, double y, double s) {
    return {x + unit.X0 * s, y + unit.Y0 * s, x + unit.X1 * s, y + unit.Y1 * s,
            [in = unit.Inside, x, y, s](double px, double py) {
                return in((px - x) / s, (py - y) / s);
            }};
}

// Four bevel edges of the square: top, left, bottom, right.
std::vector<Shape> Bevel(double x, double y, double s, double b) {
    double x1 = x + s, y1 = y + s;
    return {Polygon({{x, y}, {x1, y}, {x1 - b, y + b}, {x + b, y + b}}),
            Polygon({{x, y}, {x + b, y + b}, {x + b, y1 - b}, {x, y1}}),
            Polygon({{x, y1}, {x + b, y1 - b}, {x1 - b, y1 - b}, {x1, y1}}),
            Polygon({{x1, y}, {x1, y1}, {x1 - b, y1 - b}, {x1 - b, y + b}})};
}

// A bevelled square: gradient face, lit and shaded edges, a dark rim.
void DrawPlate(Canvas& c, double x, double y, double s, Rgb base, bool sunken) {
    double rim = s < SMALL_BLOCK ? 0 : s / 16, b = std::max(1.0, std::round(s / 8));
    Rgb top = Mix(base, WHITE, 0.2), bottom = Mix(base, BLACK, 0.14);
    if (sunken) {
        // Pressed in and lit up: the selected block.
        bottom = Mix(base, WHITE, 0.3);
        top = Mix(base, BLACK, 0.05);
    }
    c.Fill(Rect(x, y, x + s, y + s), Mix(base, BLACK, 0.55));
    double ix = x + rim, iy = y + rim, is = s - 2 * rim;
    c.Fill(Rect(ix, iy, ix + is, iy + is), Linear({0, iy}, top, {0, iy + is}, bottom));
    Rgb edges[4] = {Mix(base, WHITE, 0.6), Mix(base, WHITE, 0.35), Mix(base, BLACK, 0.4),
                    Mix(base, BLACK, 0.25)};
    if (sunken) {
        std::swap(edges[0], edges[2]);
        std::swap(edges[1], edges[3]);
    }
    std::vector<Shape> bevel = Bevel(ix, iy, is, b);
    for (int i = 0; i < 4; ++i) c.Fill(bevel[i], edges[i]);
}

void DrawWall(Canvas& c, double s) {
    Rgb steel{150, 156, 166};
    DrawPlate(c, 0, 0, s, steel, false);
    double k = s / 16, f0 = k + std::max(1.0, std::round(s / 8)), f1 = s - f0;
    // A polished face with a soft diagonal sheen, held by four rivets.
    c.Fill(Rect(f0, f0, f1, f1), Linear({f0, f0}, Grey(196), {f1, f1}, Grey(128)));
    c.Fill(Polygon({{f0, f1}, {f1, f0}, {f1, f0 + (f1 - f0) * 0.4}, {f0 + (f1 - f0) * 0.4, f1}}),
           WHITE, 0.14);
    double r = 0.85 * k, d = f0 + 1.5 * k;
    for (double cy : {d, s - d})
        for (double cx : {d, s - d}) {
            c.Fill(Disc(cx + 0.7 * k, cy + 0.7 * k, r), Grey(84));
            c.Fill(Disc(cx, cy, r),
                   Linear({cx - r, cy - r}, Grey(250), {cx + r, cy + r}, Grey(150)));
        }
}

// Seven-segment geometry: which segments each digit lights, a..g.
constexpr unsigned char SEGMENTS[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// A segment from a to b (horizontal or vertical) with pointed ends.
Shape Segment(Pt a, Pt b, double t) {
    double h = t / 2;
    if (a.Y == b.Y)
        return Polygon({{a.X, a.Y},
                        {a.X + h, a.Y - h},
                        {b.X - h, b.Y - h},
                        {b.X, b.Y},
                        {b.X - h, b.Y + h},
                        {a.X + h, a.Y + h}});
    return Polygon({{a.X, a.Y},
                    {a.X + h, a.Y + h},
                    {b.X + h, b.Y - h},
                    {b.X, b.Y},
                    {b.X - h, b.Y - h},
                    {a.X - h, a.Y + h}});
}

}  // namespace

Rgb BlockColour(int colour) { return COLOURS[colour - 1]; }

void DrawBlock(Canvas& c, double x, double y, double s, int colour, bool sunken, bool withSymbol) {
    Rgb base = BlockColour(colour);
    DrawPlate(c, x, y, s, base, sunken);
    if (!withSymbol) return;
    double shift = s / 16;
    double sx = x + (sunken ? shift : 0), sy = y + (sunken ? shift : 0);
    Shape symbol = Symbol(colour);
    if (s < SMALL_BLOCK) {
        // Too few pixels for a drawn symbol: a 4 x 4 pixel figure in the middle.
        double p = s / 8;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
                if (SMALL_SYMBOLS[colour - 1][row][col] == '#')
                    c.Fill(Rect(x + (2 + col) * p, y + (2 + row) * p, x + (3 + col) * p,
                                y + (3 + row) * p),
                           Mix(base, WHITE, 0.8));
        return;
    }
    c.Fill(Place(symbol, sx + shift, sy + shift, s), Mix(base, BLACK, 0.6), 0.85);
    c.Fill(Place(symbol, sx, sy, s), Linear({0, sy + s * 0.25}, Mix(base, WHITE, 0.92),
                                            {0, sy + s * 0.75}, Mix(base, WHITE, 0.62)));
}

Canvas DrawTile(int s, int code, bool alternate) {
    Canvas c(s, s, alternate ? EMPTY_ALT : WHITE);
    if (code == ART_WALL)
        DrawWall(c, s);
    else if (code > 0)
        DrawBlock(c, 0, 0, s, code, alternate);
    return c;
}

Canvas DrawDigit(int s, int digit) {
    Canvas c(s, s, BLACK);
    double k = s / 16.0, t = 2.2 * k, g = 0.3 * k, slant = 0.08;
    double l = 3.8 * k, r = 11.2 * k, top = 2.6 * k, mid = 8 * k, bot = 13.4 * k;
    Pt ends[7][2] = {{{l, top}, {r, top}}, {{r, top}, {r, mid}}, {{r, mid}, {r, bot}},
                     {{l, bot}, {r, bot}}, {{l, mid}, {l, bot}}, {{l, top}, {l, mid}},
                     {{l, mid}, {r, mid}}};
    for (int i = 0; i < 7; ++i) {
        if (!(SEGMENTS[digit] >> i & 1)) continue;
        Pt a = ends[i][0], b = ends[i][1];
        bool across = a.Y == b.Y;
        a = across ? Pt{a.X + g, a.Y} : Pt{a.X, a.Y + g};
        b = across ? Pt{b.X - g, b.Y} : Pt{b.X, b.Y - g};
        // Leaned slightly forwards, like a handheld's display.
        Shape seg = Segment(a, b, t);
        Shape leaned{seg.X0 - 0.6 * k, seg.Y0, seg.X1 + 0.6 * k, seg.Y1,
                     [in = seg.Inside, mid, slant](double x, double y) {
                         return in(x + (y - mid) * slant, y);
                     }};
        c.Fill(leaned, Linear({0, top}, WHITE, {0, bot}, Grey(222)));
    }
    return c;
}

Canvas DrawToolIcon(int s, Tool tool, const Font& font) {
    Canvas c(s, s, BLACK);
    double k = s / 16.0;
    c.Fill(RoundRect(0.5 * k, 0.5 * k, 15.5 * k, 15.5 * k, 3 * k),
           Linear({0, 0}, Grey(70), {0, 16 * k}, Grey(26)));
    c.Fill(RoundRect(1.5 * k, 1.5 * k, 14.5 * k, 14.5 * k, 2.2 * k),
           Linear({0, 0}, Grey(52), {0, 16 * k}, Grey(20)));
    bool flip = tool == Tool::Prev;
    auto at = [k, flip](double x, double y) { return Pt{(flip ? 16 - x : x) * k, y * k}; };
    Shape glyph;
    switch (tool) {
    case Tool::Next:
    case Tool::Prev:
        glyph = Union(Polygon({at(3.5, 6.6), at(8, 6.6), at(8, 9.4), at(3.5, 9.4)}),
                      Polygon({at(7.5, 3.5), at(12.5, 8), at(7.5, 12.5)}));
        break;
    case Tool::Restart:
        glyph = Union(Polygon({at(4, 6.5), at(8, 2.5), at(12, 6.5)}),
                      Rect(6.7 * k, 6 * k, 9.3 * k, 8.6 * k));
        for (double y : {9.6, 11.5, 13.4})
            glyph = Union(glyph, Rect(4 * k, y * k, 12 * k, (y + 1.3) * k));
        break;
    case Tool::Undo: {
        double cx = 8.8 * k, cy = 8 * k;
        Shape arc = Intersect(Ring(cx, cy, 2.4 * k, 4.9 * k), Rect(0, 0, 16 * k, cy));
        Shape leg = Rect(cx + 2.4 * k, cy - 0.1 * k, cx + 4.9 * k, 11.5 * k);
        glyph = Union(Union(arc, leg), Polygon({at(1.8, 7.6), at(8.2, 7.6), at(5, 12)}));
        break;
    }
    case Tool::Help: {
        double px = 13 * k;
        font.DrawCentred(c, "?", 8 * k, 8 * k + font.CapHeight(px) / 2, px, Solid(WHITE));
        return c;
    }
    }
    c.Fill(glyph, WHITE);
    return c;
}

Canvas DrawMarker(int s, bool pointsRight) {
    Canvas c(s, s, WHITE);
    double k = s / 16.0;
    auto p = [k, pointsRight](double x, double y) {
        return Pt{(pointsRight ? x : 16 - x) * k, y * k};
    };
    Shape tri = Polygon({p(5, 3.5), p(12, 8), p(5, 12.5)});
    c.Fill(Offset(tri, 0.6 * k, 0.6 * k), Grey(214));
    c.Fill(tri, Linear({0, 3.5 * k}, Grey(170), {0, 12.5 * k}, Grey(120)));
    return c;
}

Canvas DrawLabel(int w, int h, const std::vector<std::string>& lines, const Font& font) {
    Canvas c(w, h, BLACK);
    // One type size for every label, chosen so the longest word fits.
    double px = w / 5.0, lineGap = h / static_cast<double>(std::max<size_t>(lines.size(), 2));
    double cap = font.CapHeight(px);
    double first = (h - lineGap * (lines.size() - 1)) / 2 + cap / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        double size = std::min(px, (w - 2) * px / font.Width(lines[i], px));
        font.DrawCentred(c, lines[i], w / 2.0, first + i * lineGap, size, Solid(WHITE));
    }
    return c;
}

Canvas DrawFocusFrame(int side) {
    Canvas c(side, side, WHITE);
    int k = side / 20, t = 4 * k, arm = 8 * k, o = k;
    Rgb yellow{255, 214, 0}, deep{240, 160, 0};
    for (int corner = 0; corner < 4; ++corner) {
        bool right = corner & 1, down = corner & 2;
        auto box = [&](int x0, int y0, int x1, int y1) {
            int ax = right ? side - x1 : x0, bx = right ? side - x0 : x1;
            int ay = down ? side - y1 : y0, by = down ? side - y0 : y1;
            return Rect(ax, ay, bx, by);
        };
        c.Fill(Union(box(0, 0, arm, t), box(0, 0, t, arm)), BLACK);
        c.Fill(Union(box(o, o, arm - o, t - o), box(o, o, t - o, arm - o)),
               Linear({0, 0}, yellow, {0, static_cast<double>(side)}, deep));
    }
    return c;
}

Canvas DrawAppIcon(int s) {
    Canvas c(s, s, WHITE);
    double h = s / 2.0;
    DrawBlock(c, 0, 0, h, 5, false);
    DrawBlock(c, h, 0, h, 2, false);
    DrawBlock(c, 0, h, h, 4, false);
    DrawBlock(c, h, h, h, 1, false);
    return c;
}
