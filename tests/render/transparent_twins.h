#pragma once
// The transparent copy both ways, side by side: TransparentBlit (which takes
// the system's copy where that gives the same pixels) and the six steps, each
// on its own copy of one destination, compared pixel for pixel.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/wintypes.h"

// A destination: its pixels and how it is drawn on.
struct TwinTarget {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;  // rows, top first, kept as they are (top bytes too)
    bool Mono = false;             // a monochrome bitmap: Pixels are 0 or 0x00FFFFFF
    bool Window = false;           // through a window context with Origin and Clip
    POINT Origin{0, 0};
    RECT Clip{0, 0, 0, 0};
};

class TransparentTwins {
public:
    explicit TransparentTwins(TwinTarget target);
    ~TransparentTwins();
    TransparentTwins(const TransparentTwins&) = delete;
    TransparentTwins& operator=(const TransparentTwins&) = delete;

    // Both ways from the target's own pixels and colours: the same pixels, the
    // same background and text colours, no drawing object left over. A failure
    // names the first pixel that differs.
    ::testing::AssertionResult Alike(HBITMAP source, int x, int y, int width, int height,
                                     COLORREF key);

private:
    struct Twin {
        HBITMAP Bitmap;
        HDC Dc;
        HGDIOBJ Previous;
    };
    Twin Make() const;
    void Reset(const Twin& twin) const;

    TwinTarget Target;
    Twin Fused, Steps;
};
