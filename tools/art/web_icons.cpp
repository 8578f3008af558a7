#include "tools/art/web_icons.h"

#include <cmath>

#include "tools/art/pictures.h"

Canvas DrawMaskableIcon(int s) {
    Canvas c(s, s, WEB_BACKGROUND);
    // The largest square whose corners stay in the circle, of an even side so
    // that the icon's halves fall on whole pixels.
    int side = static_cast<int>(std::floor(2 * MASKABLE_SAFE_RADIUS * s / std::sqrt(2.0))) / 2 * 2;
    int at = (s - side) / 2;
    Paste(c, DrawAppIcon(side), at, at);
    return c;
}

std::vector<WebIcon> DrawWebIcons() {
    std::vector<WebIcon> icons;
    icons.push_back({"icon-192.png", DrawAppIcon(192)});
    icons.push_back({"icon-512.png", DrawAppIcon(512)});
    icons.push_back({"icon-maskable-512.png", DrawMaskableIcon(512)});
    return icons;
}
