#pragma once
// The large pictures: title screen, playfield background, About-box logo.
// k is the scale: 1 for the low-resolution set, 2 for the high one.

#include "tools/art/canvas.h"
#include "tools/art/text.h"

// The product name is set in letters of blocks, LETTER_ROWS blocks tall, on
// the title and on the background. On the title it stands in a row in a
// dark band from y = TITLE_BAND_TOP * k to TITLE_BAND_BOTTOM * k, striped
// a pixel of the set deep at both edges.
constexpr int LETTER_ROWS = 5, TITLE_BAND_TOP = 22, TITLE_BAND_BOTTOM = 110;
Canvas DrawTitle(int k, const Font& font);
// The background is black, with the name top to bottom in the columns right
// of the board, from x = BOARD_RIGHT * k on.
constexpr int BOARD_RIGHT = 192;
Canvas DrawBackground(int k);
Canvas DrawAboutLogo(int k, const Font& font);
