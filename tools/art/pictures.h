#pragma once
// The game's pictures, each drawn at the size it is asked for.

#include <string>
#include <vector>

#include "tools/art/canvas.h"
#include "tools/art/text.h"

constexpr int ART_COLOURS = 8;
constexpr int ART_WALL = 9;

// The face colour of block colour 1..8.
Rgb BlockColour(int colour);

// A block of colour 1..8 in the square at (x, y) of side s; sunken inverts
// the bevel. withSymbol false leaves the plain bevelled face.
void DrawBlock(Canvas& c, double x, double y, double s, int colour, bool sunken,
               bool withSymbol = true);

// Cell picture of code 0..9: empty (white, or the light grey alternate), block, wall.
Canvas DrawTile(int s, int code, bool alternate);
Canvas DrawDigit(int s, int digit);

enum class Tool { Prev, Next, Restart, Undo, Help };
Canvas DrawToolIcon(int s, Tool tool, const Font& font);
Canvas DrawMarker(int s, bool pointsRight);
// White bold lines centred on black.
Canvas DrawLabel(int w, int h, const std::vector<std::string>& lines, const Font& font);
Canvas DrawFocusFrame(int side);
// Application icon: four blocks in a 2 x 2 square.
Canvas DrawAppIcon(int s);
