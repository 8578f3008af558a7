#include "tools/art/blocks.h"

#include <algorithm>
#include <cmath>

#include "tools/art/colour.h"

namespace {

// Chosen so that all eight stay apart under the three colour-vision
// simulations (docs/art.md gives the figures).
constexpr Rgb COLOURS[ART_COLOURS] = {
    {8, 68, 214},    // blue
    {250, 222, 20},  // yellow
    {208, 16, 24},   // red
    {96, 186, 117},  // green
    {229, 74, 246},  // magenta
    {1, 228, 255},   // cyan
    {251, 117, 0},   // orange
    {4, 116, 87},    // dark green
};
constexpr Rgb EMPTY_ALT{242, 242, 242};
// Smaller blocks (the smallest application icon) are too small for a symbol.
constexpr int MIN_SYMBOL_SIDE = 12;

// The symbols of a 16-pixel block, drawn on its pixel grid: 8 x 8 in the
// middle, '+' a pixel half symbol, half face that rounds a curve.
constexpr const char* SYMBOLS_16[ART_COLOURS][8] = {
    {
        "........",
        ".######.",
        ".######.",
        ".######.",
        ".######.",
        ".######.",
        ".######.",
        "........",
    },
    {
        "...##...",
        "..####..",
        ".######.",
        "########",
        "########",
        ".######.",
        "..####..",
        "...##...",
    },
    {
        ".+####+.",
        "+######+",
        "########",
        "########",
        "########",
        "########",
        "+######+",
        ".+####+.",
    },
    {
        "...##...",
        "...##...",
        "..####..",
        "..####..",
        ".######.",
        ".######.",
        "########",
        "########",
    },
    {
        "##....##",
        "###..###",
        ".######.",
        "..####..",
        "..####..",
        ".######.",
        "###..###",
        "##....##",
    },
    {
        ".+####+.",
        "+######+",
        "###++###",
        "##+..+##",
        "##+..+##",
        "###++###",
        "+######+",
        ".+####+.",
    },
    {
        "...##...",
        "...##...",
        "...##...",
        "########",
        "########",
        "...##...",
        "...##...",
        "...##...",
    },
    {
        "########",
        "#......#",
        "#.####.#",
        "#.####.#",
        "#.####.#",
        "#.####.#",
        "#......#",
        "########",
    },
};
// The symbol of each colour for larger blocks, in a unit square centred on (0.5, 0.5).
Shape Symbol(int colour) {
    switch (colour) {
    case 1: return Rect(0.31, 0.31, 0.69, 0.69);
    case 2: return Polygon({{0.5, 0.22}, {0.78, 0.5}, {0.5, 0.78}, {0.22, 0.5}});
    case 3: return Disc(0.5, 0.5, 0.24);
    case 4: return Polygon({{0.5, 0.24}, {0.78, 0.74}, {0.22, 0.74}});
    case 5:
        return Union(Stroke({0.3, 0.3}, {0.7, 0.7}, 0.14), Stroke({0.7, 0.3}, {0.3, 0.7}, 0.14));
    case 6: return Ring(0.5, 0.5, 0.13, 0.25);
    case 7: return Union(Rect(0.43, 0.25, 0.57, 0.75), Rect(0.25, 0.43, 0.75, 0.57));
    default:
        return Union(Subtract(Rect(0.25, 0.25, 0.75, 0.75), Rect(0.31, 0.31, 0.69, 0.69)),
                     Rect(0.38, 0.38, 0.62, 0.62));
    }
}

// Maps a unit-square shape into the square at (x, y) of side s.
Shape Place(const Shape& unit, double x, double y, double s) {
    return {x + unit.X0 * s, y + unit.Y0 * s, x + unit.X1 * s, y + unit.Y1 * s,
            [in = unit.Inside, x, y, s](double px, double py) {
                return in((px - x) / s, (py - y) / s);
            }};
}

// The tones of a bevelled plate: dark rim, four edges, face.
struct Plate {
    Rgb Rim, Top, Left, Bottom, Right, Face;
};

// Pressed in, the face falls into shade by the same visible step for every
// colour, so the dark ones change as plainly as the light ones.
constexpr double SUNKEN_STEP = 12;  // CIEDE2000

Rgb SunkenFace(Rgb face) {
    double lo = 0, hi = 1;
    for (int i = 0; i < 40; ++i) {
        double t = (lo + hi) / 2;
        (DeltaE2000(face, Mix(face, BLACK, t)) < SUNKEN_STEP ? lo : hi) = t;
    }
    return Mix(face, BLACK, hi);
}

Rgb PaleOf(Rgb face) { return Mix(face, WHITE, 0.85); }
Rgb DeepOf(Rgb face) { return Mix(face, BLACK, 0.8); }

// A symbol is a pale or a deep tone of its face, whichever stands out more
// on the raised block; the sunken block keeps the same kind of tone.
bool PaleSymbol(Rgb face) { return Contrast(PaleOf(face), face) > Contrast(DeepOf(face), face); }

Plate RaisedPlate(Rgb face) {
    return {Mix(face, BLACK, 0.6),  Mix(face, WHITE, 0.55), Mix(face, WHITE, 0.3),
            Mix(face, BLACK, 0.35), Mix(face, BLACK, 0.2),  face};
}

// Pressed in: the light falls on the far edges and the face lies in shadow.
Plate SunkenPlate(Rgb face) {
    return {Mix(face, BLACK, 0.6),  Mix(face, BLACK, 0.55), Mix(face, BLACK, 0.45),
            Mix(face, WHITE, 0.35), Mix(face, WHITE, 0.2),  SunkenFace(face)};
}

int RimWidth(int s) { return std::max(1, s / 16); }
int BevelWidth(int s) { return std::max(1, (s + 4) / 8); }

// Paints the plate pixel by pixel, so every edge is whole-pixel at any size;
// each bevel pixel takes the tone of the side it is nearest, the corners
// meeting on the diagonal.
void DrawPlate(Canvas& c, int x, int y, int s, const Plate& p) {
    int rim = RimWidth(s), bevel = rim + BevelWidth(s);
    for (int j = 0; j < s; ++j)
        for (int i = 0; i < s; ++i) {
            int top = j, left = i, bottom = s - 1 - j, right = s - 1 - i;
            int ring = std::min({top, left, bottom, right});
            Rgb tone = p.Face;
            if (ring < rim)
                tone = p.Rim;
            else if (ring < bevel)
                tone = ring == top && top <= right ? p.Top
                       : ring == left              ? p.Left
                       : ring == bottom            ? p.Bottom
                                                   : p.Right;
            c.Blend(x + i, y + j, tone, 1);
        }
}

// The symbol, shifted down and right by shift pixels, in its tone of face.
void DrawSymbol(Canvas& c, int x, int y, int s, int colour, Rgb face, bool pale, int shift) {
    Rgb ink = pale ? PaleOf(face) : DeepOf(face);
    if (s == 16) {
        Stamp(c, x + 4 + shift, y + 4 + shift, SYMBOLS_16[colour - 1],
              {{'#', ink}, {'+', Mix(face, ink, 0.5)}});
    } else {
        c.Fill(Place(Symbol(colour), x + shift, y + shift, s), ink);
    }
}

void DrawWall(Canvas& c, int s) {
    Plate steel{{44, 47, 54}, {176, 182, 194}, {150, 156, 168},
                {80, 84, 94}, {96, 100, 110},  {124, 130, 142}};
    DrawPlate(c, 0, 0, s, steel);
    // A soft sheen across the face.
    double f0 = RimWidth(s) + BevelWidth(s), f1 = s - f0, w = (f1 - f0) * 0.3;
    c.Fill(Polygon({{f0, f1}, {f1, f0}, {f1, f0 + w}, {f0 + w, f1}}), WHITE, 0.1);
}

}  // namespace

const char* ColourName(int colour) {
    static const char* const NAMES[ART_COLOURS] = {"blue",    "yellow", "red",    "green",
                                                   "magenta", "cyan",   "orange", "dark green"};
    return NAMES[colour - 1];
}

Rgb BlockColour(int colour) { return COLOURS[colour - 1]; }

void DrawBlock(Canvas& c, int x, int y, int s, int colour, bool sunken) {
    Rgb face = BlockColour(colour);
    DrawPlate(c, x, y, s, sunken ? SunkenPlate(face) : RaisedPlate(face));
    // Pressed in, the symbol lies in the same shade as the face and a little lower.
    if (s >= MIN_SYMBOL_SIDE)
        DrawSymbol(c, x, y, s, colour, sunken ? SunkenFace(face) : face, PaleSymbol(face),
                   sunken ? RimWidth(s) : 0);
}

void DrawPlainBlock(Canvas& c, int x, int y, int s, Rgb face) {
    DrawPlate(c, x, y, s, RaisedPlate(face));
}

Canvas DrawTile(int s, int code, bool alternate) {
    Canvas c(s, s, alternate ? EMPTY_ALT : WHITE);
    if (code == ART_WALL)
        DrawWall(c, s);
    else if (code > 0)
        DrawBlock(c, 0, 0, s, code, alternate);
    return c;
}
