#pragma once
// The tool row, the move markers, the labels, the focus frame and the
// application icon, each drawn at the size it is asked for. The 16-pixel
// pictures are drawn on their own pixel grid, not scaled down.

#include <string>
#include <vector>

#include "tools/art/blocks.h"
#include "tools/art/canvas.h"
#include "tools/art/text.h"

// Seven-segment figure d in a cell of side s.
Canvas DrawDigit(int s, int digit);

enum class Tool { Prev, Next, Restart, Undo, Help };
Canvas DrawToolIcon(int s, Tool tool, const Font& font);
Canvas DrawMarker(int s, bool pointsRight);
// The tool-button labels of one set, w x h: each label's lines in white
// bold type centred on black, one type size for all of them.
using LabelLines = std::vector<std::string>;
std::vector<Canvas> DrawLabels(int w, int h, const std::vector<LabelLines>& labels,
                               const Font& font);
Canvas DrawFocusFrame(int side);
// Application icon: four blocks in a 2 x 2 square.
Canvas DrawAppIcon(int s);
