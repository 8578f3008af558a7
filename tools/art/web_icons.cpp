#include "tools/art/web_icons.h"

#include <cmath>

#include "tools/art/pictures.h"

Canvas DrawMaskableIcon(int s) {
    Canvas c(s, s, WEB_BACKGROUND);
    // The largest square whose corners stay in the circle, of an even side so
    // that the icon's halves fall on whole pixels.
    int side = static_cast<int>(std::floor(2 * MASKABLE_SAFE_RADIUS * s / std::sqrt(2.0))) / 2 * 2;
    int at = (s - side) / 2;
    Canvas icon = DrawAppIcon(side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) c.Blend(at + x, at + y, icon.At(x, y), 1.0);
    return c;
}

std::vector<WebIcon> DrawWebIcons() {
    std::vector<WebIcon> icons;
    icons.push_back({"icon-192.png", DrawAppIcon(192)});
    icons.push_back({"icon-512.png", DrawAppIcon(512)});
    icons.push_back({"icon-maskable-512.png", DrawMaskableIcon(512)});
    return icons;
}
