#pragma once
// The web app's icons: the application icon at the sizes an installed page
// asks for, and a maskable one for launchers that cut icons to a shape.

#include <string>
#include <vector>

#include "tools/art/canvas.h"

// What a launcher may keep of a maskable icon: a centred circle of this
// fraction of its side in radius.
constexpr double MASKABLE_SAFE_RADIUS = 0.4;
// The colour a maskable icon is filled with around the application icon: the
// page's own background.
constexpr Rgb WEB_BACKGROUND{20, 22, 27};

struct WebIcon {
    std::string Name;  // file name in the web folder
    Canvas Picture;
};

// The application icon, s pixels square, centred on the page's background
// with its corners inside the safe circle.
Canvas DrawMaskableIcon(int s);
std::vector<WebIcon> DrawWebIcons();
