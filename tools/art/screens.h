#pragma once
// The large pictures: title screen, playfield background, About-box logo.
// k is the scale: 1 for the low-resolution set, 2 for the high one.

#include "tools/art/canvas.h"
#include "tools/art/text.h"

Canvas DrawTitle(int k, const Font& font);
Canvas DrawBackground(int k);
Canvas DrawAboutLogo(int k, const Font& font);
