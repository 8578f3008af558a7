#pragma once
// Properties of the pictures as a player sees them, measured from their
// pixels: docs/art.md reports them and the tests hold them to these bounds.

#include <string>
#include <vector>

#include "tools/art/canvas.h"
#include "tools/art/colour.h"

// A block's symbol against its face (the accessibility guidelines' minimum
// for graphics).
constexpr double MIN_SYMBOL_CONTRAST = 3.0;
// CIEDE2000 between any two block faces, with normal vision and under each
// simulated one: well past the 2 or so where a difference starts to show.
constexpr double MIN_FACE_DISTANCE = 12.0;
// The sunken block against the raised one: the share of its pixels that
// change by at least SUNKEN_DELTA (CIEDE2000).
constexpr double MIN_SUNKEN_SHARE = 0.5;
constexpr double SUNKEN_DELTA = 10.0;
// The name beside the board against its black: every letter at least this
// contrast, and the brightest no more than MAX_NAME_SPREAD times the dimmest;
// each letter below the dimmest block face, so that it stays behind the blocks.
constexpr double MIN_NAME_CONTRAST = 2.5;
constexpr double MAX_NAME_SPREAD = 1.25;
// Between a label's letters and the picture's edge, in pixels of the small set.
constexpr int MIN_LABEL_MARGIN = 2;

// Inside the block's outer eighth (its rim and most of its bevel) the two
// commonest colours are its face and its symbol; the face is the one that
// spreads wider.
struct BlockTones {
    Rgb Face, Symbol;
};
BlockTones MeasureBlock(const Canvas& tile);

// A seven-segment figure: the box of its lit pixels (half-open), the
// commonest length of a run of lit pixels across a stroke, and the number
// of distinct colours in the picture (2 when every edge is crisp).
struct Figure {
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    int Stroke = 0;
    int Colours = 0;
};
Figure MeasureFigure(const Canvas& digit);

// A box of pixels, half-open.
struct Box {
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
};

// A letter made of blocks as its pixels show it: its box, the side of its
// blocks and its rows of blocks, '#' for a block and '.' for none.
struct BlockLetter {
    Box Bounds;
    int Block = 0;
    std::vector<std::string> Rows;
};
// The letters of blocks in the region, each rows blocks tall, in reading
// order: rows clear of ink part the lines, columns clear of ink the letters
// of a line, paper being a row's colour at the region's left edge. A block
// is read at its centre.
std::vector<BlockLetter> ReadBlockLetters(const Canvas& c, Box region, int rows);

// A word of letters made of blocks, set top to bottom on paper in the columns
// from x0 on, each letter rows blocks tall: the least and the most contrast
// against paper of each letter's block faces, read at the blocks' centres.
struct Span {
    double Least = 0, Most = 0;
};
std::vector<Span> LetterContrasts(const Canvas& c, int x0, int rows, Rgb paper);

// The least distance, in pixels, from a pixel unlike paper to the edge.
int InkMargin(const Canvas& c, Rgb paper);

// The share of pixels whose colours differ by at least delta (CIEDE2000).
double ChangedShare(const Canvas& a, const Canvas& b, double delta);

// The nearest of the other colours to colours[i] under vision v: its index
// and CIEDE2000 distance.
struct Nearest {
    size_t Index = 0;
    double Distance = 0;
};
Nearest NearestColour(const std::vector<Rgb>& colours, size_t i, Vision v);
