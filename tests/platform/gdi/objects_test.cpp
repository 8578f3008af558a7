// Object lifetime, selection and the questions a context answers.

#include <gtest/gtest.h>

#include "tests/platform/gdi/canvas.h"

namespace {

// Gives 0 when GetObject refuses the handle, so a bitmap that could not be created shows up as a
// wrong depth in the comparison.
int BitsPerPixel(HBITMAP bitmap) {
    BITMAP info{};
    return GetObject(bitmap, sizeof info, &info) ? info.bmBitsPixel : 0;
}

TEST(GdiObjects, NewMemoryContextHoldsTheOneByOneMonoBitmap) {
    int live = LiveGdiObjectCount();
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP mine = CreateCompatibleBitmap(nullptr, 4, 3);
    // SelectObject returns what it replaces, which is how the test gets hold of the bitmap the
    // context was born with.
    HGDIOBJ original = SelectObject(dc, mine);
    BITMAP info{};
    // On success GetObject returns the number of bytes it wrote, here the whole BITMAP record.
    ASSERT_EQ(GetObject(original, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 1);
    EXPECT_EQ(info.bmHeight, 1);
    EXPECT_EQ(info.bmBitsPixel, 1);
    // Besides checking the swap, this frees our bitmap from the context; a selected bitmap cannot
    // be deleted.
    EXPECT_EQ(SelectObject(dc, original), mine);
    EXPECT_EQ(LiveGdiObjectCount(), live + 2);  // the context and our bitmap; defaults are shared
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(mine));
    EXPECT_EQ(LiveGdiObjectCount(), live);
}

TEST(GdiObjects, CompatibleBitmapTakesTheFormatOfTheContextsBitmap) {
    Canvas screen(8, 8);
    HDC window = CreateBitmapDC(screen.Bitmap, POINT{0, 0}, RECT{0, 0, 8, 8});
    // Although made from a 32-bit window, the new context still holds its initial one-bit bitmap.
    // The table below therefore expects 1 for it: what counts is the bitmap held, not the context
    // it was modelled on.
    HDC fresh = CreateCompatibleDC(window);
    // The last argument makes this canvas's bitmap monochrome.
    Canvas monoHolder(2, 2, 0, true);
    struct Case {
        const char* Name;
        HDC Dc;
        int Bits;
    } cases[] = {
        {"window context", window, 32},     {"memory context holding colour", screen.Dc, 32},
        {"fresh memory context", fresh, 1}, {"memory context holding mono", monoHolder.Dc, 1},
        {"no context", nullptr, 32},
    };
    for (const Case& c : cases) {
        HBITMAP b = CreateCompatibleBitmap(c.Dc, 3, 3);
        EXPECT_EQ(BitsPerPixel(b), c.Bits) << c.Name;
        DeleteObject(b);
    }
    // A zero width yields no bitmap at all, not one of minimal size.
    EXPECT_EQ(CreateCompatibleBitmap(window, 0, 5), nullptr);
    DeleteDC(fresh);
    DeleteDC(window);
}

TEST(GdiObjects, DeleteIsRefusedWhileSelectedAndStaleHandlesAreRefusedEverywhere) {
    int live = LiveGdiObjectCount();
    HDC dc = CreateCompatibleDC(nullptr);
    // One object of each selectable kind used here, so the same rules are checked for bitmap,
    // brush and pen.
    HGDIOBJ objects[] = {CreateCompatibleBitmap(nullptr, 2, 2), CreateSolidBrush(RGB(1, 2, 3)),
                         CreatePen(PS_SOLID, 2, RGB(4, 5, 6))};
    HGDIOBJ previous[3];
    // The replaced defaults are kept because selecting them back is the only way to release our
    // objects while the context lives.
    for (int i = 0; i < 3; ++i) previous[i] = SelectObject(dc, objects[i]);
    for (HGDIOBJ o : objects) EXPECT_FALSE(DeleteObject(o));
    // Getting each object back shows that the refused deletes left it selected and intact.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SelectObject(dc, previous[i]), objects[i]);
    for (HGDIOBJ o : objects) EXPECT_TRUE(DeleteObject(o));
    // Nothing is created between the deletes and these checks, so no new object can have taken
    // over one of the old handles.
    for (HGDIOBJ o : objects) {
        EXPECT_FALSE(DeleteObject(o));
        EXPECT_EQ(SelectObject(dc, o), nullptr);
        EXPECT_EQ(GetObjectType(o), 0u);
    }
    BITMAP info{};
    EXPECT_EQ(GetObject(objects[0], sizeof info, &info), 0);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    // The dead context is both target and source here, and the call has to fail without drawing.
    EXPECT_FALSE(BitBlt(dc, 0, 0, 1, 1, dc, 0, 0, SRCCOPY));
    EXPECT_EQ(LiveGdiObjectCount(), live);
}

TEST(GdiObjects, ABitmapLivesInOneContextAtATimeAndDeleteDcReleasesItWithoutDeleting) {
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    HBITMAP b = CreateCompatibleBitmap(nullptr, 2, 2);
    ASSERT_NE(SelectObject(first, b), nullptr);
    // The bitmap is still held by the first context, so the second gets null and keeps what it
    // had.
    EXPECT_EQ(SelectObject(second, b), nullptr);
    DeleteDC(first);
    // Deleting the context let go of the bitmap but left it alive; the second context can take it
    // now.
    EXPECT_EQ(GetObjectType(b), OBJ_BITMAP);
    EXPECT_NE(SelectObject(second, b), nullptr);
    // This has to come before the last delete, which would be refused while the second context
    // holds the bitmap.
    DeleteDC(second);
    EXPECT_TRUE(DeleteObject(b));
}

TEST(GdiObjects, WindowContextsTakeNoBitmapOfTheirOwn) {
    Canvas screen(4, 4);
    HDC window = CreateBitmapDC(screen.Bitmap, POINT{0, 0}, RECT{0, 0, 4, 4});
    HBITMAP b = CreateCompatibleBitmap(nullptr, 2, 2);
    EXPECT_EQ(SelectObject(window, b), nullptr);
    // The refused selection must leave the window drawing on the screen bitmap it was created
    // over.
    EXPECT_EQ(GetCurrentObject(window, OBJ_BITMAP), screen.Bitmap);
    DeleteObject(b);
    DeleteDC(window);
}

TEST(GdiObjects, DeviceCapsReportTheScreenAContextBelongsTo) {
    Canvas screen(480, 2);
    HDC window = CreateBitmapDC(screen.Bitmap, POINT{0, 0}, RECT{0, 0, 480, 2});
    // Takes its screen from the window: the 480 below is the width of the canvas, although this
    // context itself holds only a 1 x 1 bitmap.
    HDC memory = CreateCompatibleDC(window);
    EXPECT_EQ(GetDeviceCaps(window, HORZRES), 480);
    EXPECT_EQ(GetDeviceCaps(memory, HORZRES), 480);
    EXPECT_EQ(GetDeviceCaps(memory, BITSPIXEL), 32);
    // These metrics answer for contexts made from no other; the two above keep reporting their
    // canvas.
    SetScreenMetrics(320, 240);
    HDC loose = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(loose, HORZRES), 320);
    EXPECT_EQ(GetDeviceCaps(loose, VERTRES), 240);
    // The metrics are not tied to a context and would outlast this test, so they are set to 240 x
    // 320 for whatever runs next.
    SetScreenMetrics(240, 320);
    for (HDC dc : {window, memory, loose}) DeleteDC(dc);
}

TEST(GdiObjects, MonoBitsAreWordAlignedRowsMostSignificantBitFirst) {
    // 17 pixels wide: each row takes 4 bytes. Row 0 sets x 0 and 16, row 1 sets x 7 and 8.
    const BYTE bits[] = {0x80, 0x00, 0x80, 0x00, 0x01, 0x80, 0x00, 0x00};
    HBITMAP b = CreateBitmap(17, 2, 1, 1, bits);
    // The view has one 32-bit value per pixel even for a mono bitmap, so the loop tests whole
    // values and not bits.
    PixelView v = BitmapPixels(b);
    std::string rows;
    // The bar is added in the loop's step, so each row ends with one and a shifted row is easy to
    // spot in a failure.
    for (int y = 0; y < 2; ++y, rows += '|')
        for (int x = 0; x < 17; ++x) rows += v.Pixels[y * v.Stride + x] ? '#' : '.';
    EXPECT_EQ(rows, "#...............#|.......##........|");
    BITMAP info{};
    GetObject(b, sizeof info, &info);
    // 17 bits need two 16-bit words, hence 4 bytes; rounding to whole bytes alone would give 3.
    EXPECT_EQ(info.bmWidthBytes, 4);
    DeleteObject(b);
    // One plane of 8 bits is a depth this call does not offer, so it returns null.
    EXPECT_EQ(CreateBitmap(2, 2, 1, 8, nullptr), nullptr);
}

}  // namespace
