#pragma once
// The emulated screen in a window of another size: scaled by the largest
// whole number that fits (at least 1) and centred. Standard types alone, so
// that the Windows window's own code, which cannot see the platform's
// headers, fits the screen by the same arithmetic.

#include <algorithm>

struct ScreenFit {
    int Zoom;
    int Left, Top;  // of the scaled screen in the window; negative where the window is smaller
    bool operator==(const ScreenFit&) const = default;
};

inline ScreenFit FitScreen(int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
    int zoom = std::max(1, std::min(windowWidth / screenWidth, windowHeight / screenHeight));
    return ScreenFit{zoom, (windowWidth - screenWidth * zoom) / 2,
                     (windowHeight - screenHeight * zoom) / 2};
}

// After a change of the display's density the system suggests a client of
// width x height: the whole zoom nearest to what it would hold (halves up),
// at least 1 and at most what a room of roomWidth x roomHeight holds.
inline int NearestWholeZoom(int width, int height, int roomWidth, int roomHeight, int screenWidth,
                            int screenHeight) {
    int nearest = std::min((2 * width + screenWidth) / (2 * screenWidth),
                           (2 * height + screenHeight) / (2 * screenHeight));
    int most = FitScreen(roomWidth, roomHeight, screenWidth, screenHeight).Zoom;
    return std::max(1, std::min(nearest, most));
}

// Rounded down, also below zero, so that points left of the screen stay off it.
inline int FloorDiv(int value, int divisor) {
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}
