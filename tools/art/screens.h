#pragma once
// The large pictures: title screen, playfield background, About-box logo.
// k is the scale: 1 for the low-resolution set, 2 for the high one.

#include "tools/art/canvas.h"
#include "tools/art/text.h"

Canvas DrawTitle(int k, const Font& font);
// The product name is set in letters of blocks, LETTER_ROWS blocks tall, on
// the title and on the background: black, with the name top to bottom in the
// columns right of the board, from x = BOARD_RIGHT * k on.
constexpr int LETTER_ROWS = 5, BOARD_RIGHT = 192;
Canvas DrawBackground(int k);
Canvas DrawAboutLogo(int k, const Font& font);
