/*
 * Holds two equal bitmaps, each drawn on through its own context, and runs the same transparent
 * copy on both, once by TransparentBlit and once by TransparentBlitInSteps. Each comparison first
 * puts the target's pixels and stale colours back, so one pair serves for many comparisons and no
 * result depends on the one before.
 */
#include "tests/render/transparent_twins.h"

#include <algorithm>
#include <utility>

#include "platform/gdi.h"
#include "render/transparent_blit.h"

namespace {

// Colours the copy must replace with white and black.
constexpr COLORREF STALE_BACKGROUND = RGB(1, 2, 3);
constexpr COLORREF STALE_TEXT = RGB(4, 5, 6);

}  // namespace

// Members are initialised in the order of their declaration. Target must stay declared before
// Fused and Steps, because Make reads it.
TransparentTwins::TransparentTwins(TwinTarget target)
    : Target(std::move(target)), Fused(Make()), Steps(Make()) {}

TransparentTwins::~TransparentTwins() {
    for (const Twin& twin : {Fused, Steps}) {
        // The old bitmap goes back in first, so that the twin's own is no longer selected when it
        // is deleted. A window twin has a null Previous and skips this.
        if (twin.Previous) SelectObject(twin.Dc, twin.Previous);
        DeleteDC(twin.Dc);
        DeleteObject(twin.Bitmap);
    }
}

TransparentTwins::Twin TransparentTwins::Make() const {
    HBITMAP bitmap = CreateBitmap(Target.Width, Target.Height, 1, Target.Mono ? 1 : 32, nullptr);
    if (Target.Window) return Twin{bitmap, CreateBitmapDC(bitmap, Target.Origin, Target.Clip), {}};
    HDC dc = CreateCompatibleDC(nullptr);
    return Twin{bitmap, dc, SelectObject(dc, bitmap)};
}

void TransparentTwins::Reset(const Twin& twin) const {
    // Copies all rows in one run, which needs a bitmap whose Stride equals its Width.
    std::copy(Target.Pixels.begin(), Target.Pixels.end(), BitmapPixels(twin.Bitmap).Pixels);
    SetBkColor(twin.Dc, STALE_BACKGROUND);
    SetTextColor(twin.Dc, STALE_TEXT);
}

::testing::AssertionResult TransparentTwins::Alike(HBITMAP source, int x, int y, int width,
                                                   int height, COLORREF key) {
    Reset(Fused);
    Reset(Steps);
    // One count serves both checks: each copy must bring the number of live objects back to it.
    int objects = LiveGdiObjectCount();
    TransparentBlit(Fused.Dc, source, x, y, width, height, key);
    if (LiveGdiObjectCount() != objects) return ::testing::AssertionFailure() << "objects left";
    TransparentBlitInSteps(Steps.Dc, source, x, y, width, height, key);
    if (LiveGdiObjectCount() != objects) return ::testing::AssertionFailure() << "steps' objects";

    const uint32_t* fused = BitmapPixels(Fused.Bitmap).Pixels;
    const uint32_t* steps = BitmapPixels(Steps.Bitmap).Pixels;
    for (int i = 0; i < Target.Width * Target.Height; ++i) {
        if (fused[i] == steps[i]) continue;
        // The index gives the place: on a target 16 wide, i = 35 is pixel (3, 2).
        return ::testing::AssertionFailure()
               << "pixel (" << i % Target.Width << ", " << i / Target.Width << "): " << std::hex
               << fused[i] << ", the steps " << steps[i];
    }
    for (const Twin& twin : {Fused, Steps}) {
        if (GetBkColor(twin.Dc) != RGB(255, 255, 255) || GetTextColor(twin.Dc) != RGB(0, 0, 0))
            return ::testing::AssertionFailure()
                   << "colours left " << std::hex << GetBkColor(twin.Dc) << ", "
                   << GetTextColor(twin.Dc);
    }
    return ::testing::AssertionSuccess();
}
