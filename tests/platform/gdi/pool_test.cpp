// Bitmaps made from the storage of deleted ones.

#include <gtest/gtest.h>

#include "tests/platform/gdi/canvas.h"

namespace {

// Leaves a deleted bitmap of the size behind, every pixel written.
void LeaveDirtyBitmap(int width, int height) {
    HBITMAP old = CreateCompatibleBitmap(nullptr, width, height);
    PixelView v = BitmapPixels(old);
    // Runs over the stride and not the width, so padding, if there is any, is left dirty too.
    for (int i = 0; i < v.Height * v.Stride; ++i) v.Pixels[i] = 0x00123456;
    ASSERT_TRUE(DeleteObject(old));
}

// Checks the shape before the pixels: a bitmap 30 wide made from storage for 40 must report a
// stride of 30, not the old one.
bool AllZero(HBITMAP bitmap, int width, int height) {
    PixelView v = BitmapPixels(bitmap);
    if (v.Width != width || v.Height != height || v.Stride != width) return false;
    for (int i = 0; i < v.Height * v.Stride; ++i)
        if (v.Pixels[i] != 0) return false;
    return true;
}

TEST(PixelReuse, NewBitmapsStartZeroWhateverTheDeletedOnesHeld) {
    // The deleted bitmap held 1600 pixels. The smaller cases fit into that, while 41 x 40 needs
    // 1640 and cannot.
    struct Case {
        const char* Name;
        int Width, Height;
        bool Mono;
    } cases[] = {
        {"same size, colour", 40, 40, false},
        {"same size, mono", 40, 40, true},
        {"smaller", 30, 40, false},
        {"one pixel", 1, 1, true},
        {"larger", 41, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Repeated for each case, because the bitmap deleted at the end of the previous turn held
        // only zeros and would hide a missing clear.
        LeaveDirtyBitmap(40, 40);
        HBITMAP fresh = c.Mono ? CreateBitmap(c.Width, c.Height, 1, 1, nullptr)
                               : CreateCompatibleBitmap(nullptr, c.Width, c.Height);
        EXPECT_TRUE(AllZero(fresh, c.Width, c.Height));
        DeleteObject(fresh);
    }
}

TEST(PixelReuse, LiveBitmapsNeverShareStorage) {
    // Leaves two deleted bitmaps behind for the three live ones created next.
    LeaveDirtyBitmap(8, 8);
    LeaveDirtyBitmap(8, 8);
    Canvas a(8, 8, 0x00AAAAAA), b(8, 8, 0x00BBBBBB), c(8, 8, 0x00CCCCCC);
    EXPECT_NE(a.View().Pixels, b.View().Pixels);
    EXPECT_NE(b.View().Pixels, c.View().Pixels);
    // Read only after all three were filled: with shared storage, the first canvas would show the
    // colour of a later one.
    EXPECT_EQ(a.At(7, 7), 0x00AAAAAAu);
    EXPECT_EQ(b.At(7, 7), 0x00BBBBBBu);
    EXPECT_EQ(c.At(0, 0), 0x00CCCCCCu);
}

}  // namespace
