#include "tools/art/screens.h"

#include <cmath>
#include <cstring>
#include <string>

#include "tools/art/blocks.h"
#include "tools/art/colour.h"
#include "tools/art/pixel_font.h"

namespace {

// The product name as chunky letters of blocks, and each letter's colour.
// A Z whose stair rises from the right-hand end of its top bar reads as a
// 2, so this one leaves it at once, a block wider than the others.
constexpr int LETTERS = 4;
using Letter = const char* const[LETTER_ROWS];
constexpr Letter NAME_LETTERS[LETTERS] = {
    {"#####", "...#.", "..#..", ".#...", "#####"},
    {"####", "#..#", "#..#", "#..#", "####"},
    {"##..", "##..", "##..", "##..", "####"},
    {"####", ".##.", ".##.", ".##.", ".##."},
};
constexpr int LETTER_COLOUR[LETTERS] = {1, 2, 3, 4};
// Each letter of the side name against black: dimmer than the dimmest block
// face (blue, 2.81), so that it stays behind the blocks in play, and one
// lightness for all four.
constexpr double SIDE_NAME_CONTRAST = 2.6;

const Rgb INK{24, 28, 40};
const Rgb NAVY{22, 46, 112};

int LetterColumns(const Letter& rows) { return static_cast<int>(std::strlen(rows[0])); }

// One letter of blocks with its top-left corner at (x, y), blocks of side b,
// each drawn by block(x, y).
template <class DrawOne>
void DrawBlockLetter(const Letter& rows, int x, int y, int b, DrawOne block) {
    for (int row = 0; row < LETTER_ROWS; ++row)
        for (int col = 0; rows[row][col] != 0; ++col)
            if (rows[row][col] == '#') block(x + col * b, y + row * b);
}

// The title's word in a row: blocks of side b, half a block of space
// between letters.
int WordWidth(int b) {
    int width = (LETTERS - 1) * (b / 2);
    for (const Letter& rows : NAME_LETTERS) width += LetterColumns(rows) * b;
    return width;
}

void DrawBlockWord(Canvas& c, int x, int y, int b) {
    for (int i = 0; i < LETTERS; ++i) {
        DrawBlockLetter(NAME_LETTERS[i], x, y, b,
                        [&](int bx, int by) { DrawBlock(c, bx, by, b, LETTER_COLOUR[i], false); });
        x += LetterColumns(NAME_LETTERS[i]) * b + b / 2;
    }
}

// The maker's emblem and name, filling a band h high centred on cx; the
// small set sets its smallest line in pixel type.
void DrawMakerLogo(Canvas& c, const Font& font, double cx, double y, double h, bool pixelType) {
    double px = h * 0.5, r = h * 0.3;
    double word = font.Width("Quarndle", px), gap = h * 0.18;
    double x = cx - (2 * r + gap + word) / 2;
    double ey = y + h * 0.45;
    // A Q of a ring and a block-like tail.
    double ecx = x + r;
    c.Fill(Disc(ecx, ey, r), Linear({0, ey - r}, Mix(NAVY, WHITE, 0.35), {0, ey + r}, NAVY));
    c.Fill(Disc(ecx, ey, r * 0.48), WHITE);
    c.Fill(Polygon({{ecx + r * 0.15, ey + r * 0.3},
                    {ecx + r * 0.5, ey + r * 0.05},
                    {ecx + r * 1.15, ey + r * 0.8},
                    {ecx + r * 0.8, ey + r * 1.05}}),
           BlockColour(7));
    double base = ey + font.CapHeight(px) / 2;
    font.Draw(c, "Quarndle", x + 2 * r + gap, base, px,
              Linear({0, base - px}, Mix(NAVY, WHITE, 0.2), {0, base}, NAVY));
    double small = h * 0.16, mid = x + 2 * r + gap + word / 2;
    if (pixelType) {
        const char* games = "G A M E S";
        DrawPixelText(c, games, static_cast<int>(std::round(mid - PixelTextWidth(games) / 2.0)),
                      static_cast<int>(std::round(base)) + 3, Grey(136));
    } else {
        font.DrawCentred(c, "G A M E S", mid, base + small * 1.5, small, Solid(Grey(120)));
    }
}

}  // namespace

Canvas DrawTitle(int k, const Font& font) {
    Canvas c(240 * k, 280 * k, WHITE);
    double w = 240.0 * k;
    const char* invite = "Click to start playing";
    if (k == 1)
        DrawPixelText(c, invite, (240 - PixelTextWidth(invite)) / 2, 8, INK);
    else
        font.DrawCentred(c, invite, w / 2, 15.5 * k, 10.5 * k, Solid(INK));
    double bandTop = TITLE_BAND_TOP * k, bandBottom = TITLE_BAND_BOTTOM * k;
    c.Fill(Rect(0, bandTop, w, bandBottom),
           Linear({0, bandTop}, Grey(0), {0, bandBottom}, Grey(24)));
    // A thin stripe of the eight block colours above and below the band.
    for (int i = 0; i < ART_COLOURS; ++i)
        for (double y : {bandTop, bandBottom - k})
            c.Fill(Rect(i * w / ART_COLOURS, y, (i + 1) * w / ART_COLOURS, y + k),
                   BlockColour(i + 1));
    // The word as far from the band's sides as from its top stripe.
    int b = 12 * k, lx = (240 * k - WordWidth(b)) / 2, ly = 32 * k;
    DrawBlockWord(c, lx, ly, b);
    Canvas word(c.Width(), LETTER_ROWS * b, BLACK);
    DrawBlockWord(word, lx, 0, b);
    // Its reflection, fading towards the bottom of the band.
    int top = ly + LETTER_ROWS * b + 2 * k, rows = static_cast<int>(bandBottom) - k - top;
    for (int j = 0; j < rows; ++j)
        for (int x = 0; x < c.Width(); ++x)
            c.Blend(x, top + j, word.At(x, word.Height() - 1 - j),
                    0.3 * (1.0 - j / static_cast<double>(rows)));
    DrawMakerLogo(c, font, w / 2, 116 * k, 40 * k, k == 1);
    // Below the part on screen: the slogan between two rules.
    for (double y : {196.0 * k, 226.0 * k}) c.Fill(Rect(24 * k, y, w - 24 * k, y + k), Grey(170));
    font.DrawCentred(c, "Slide. Drop. Clear the board.", w / 2, 215 * k, 11 * k, Solid(INK));
    return c;
}

Canvas DrawBackground(int k) {
    Canvas c(240 * k, 160 * k, BLACK);
    // Each letter centred in the margin right of the board.
    int b = 6 * k, gap = 6 * k, letterH = LETTER_ROWS * b;
    int y = (160 * k - (LETTERS * letterH + (LETTERS - 1) * gap)) / 2;
    for (int i = 0; i < LETTERS; ++i) {
        const Letter& rows = NAME_LETTERS[i];
        Rgb face = DimmedTo(BlockColour(LETTER_COLOUR[i]), SIDE_NAME_CONTRAST);
        DrawBlockLetter(rows, (BOARD_RIGHT + 24) * k - LetterColumns(rows) * b / 2,
                        y + i * (letterH + gap), b,
                        [&](int bx, int by) { DrawPlainBlock(c, bx, by, b, face); });
    }
    return c;
}

Canvas DrawAboutLogo(int k, const Font& font) {
    Canvas c(240 * k, 71 * k, WHITE);
    DrawMakerLogo(c, font, 120.0 * k, 10 * k, 52 * k, k == 1);
    return c;
}
