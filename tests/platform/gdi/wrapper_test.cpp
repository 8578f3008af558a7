// The class-library wrappers: ownership, selection bookkeeping and release.

#include <gtest/gtest.h>

#include "platform/afxgdi.h"
#include "tests/platform/gdi/canvas.h"

namespace {

TEST(GdiWrappers, ASurfaceOfWrappersReleasesEverythingWhateverIsStillSelected) {
    int live = LiveGdiObjectCount();
    {
        Canvas screen(16, 16);
        HDC window = CreateBitmapDC(screen.Bitmap, POINT{0, 0}, RECT{0, 0, 16, 16});
        CDC windowDc;
        windowDc.Attach(window);
        {
            // Destroyed in reverse: the pen and brush while still selected, then the
            // context (which puts back what it replaced), then the bitmap.
            CBitmap bitmap;
            CDC context;
            CBrush brush(RGB(255, 255, 255));
            CPen pen(PS_SOLID, 2, RGB(255, 255, 255));
            ASSERT_TRUE(context.CreateCompatibleDC(&windowDc));
            ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&windowDc, 8, 8));
            HBITMAP previous = context.SelectObject(&bitmap);
            BITMAP info{};
            GetObject(previous, sizeof info, &info);
            EXPECT_EQ(info.bmBitsPixel, 1);  // the context's default bitmap
            EXPECT_EQ(bitmap.GetBitmap(&info), static_cast<int>(sizeof info));
            EXPECT_EQ(info.bmBitsPixel, 32);
            EXPECT_NE(context.SelectObject(&brush), nullptr);
            EXPECT_NE(context.SelectObject(&pen), nullptr);
            EXPECT_FALSE(bitmap.DeleteObject());  // still selected: refused, still held
            EXPECT_NE(bitmap.GetSafeHandle(), nullptr);
            EXPECT_TRUE(context.Rectangle(2, 2, 4, 4));
            EXPECT_TRUE(windowDc.BitBlt(0, 0, 8, 8, &context, 0, 0, SRCCOPY));
        }
        EXPECT_EQ(screen.At(1, 1), WHITE_PIXEL);
        EXPECT_EQ(screen.At(5, 5), 0u);
        // An attached context is not the wrapper's to delete.
        EXPECT_EQ(windowDc.Detach(), window);
        EXPECT_TRUE(DeleteDC(window));
    }
    EXPECT_EQ(LiveGdiObjectCount(), live);
}

TEST(GdiWrappers, AnObjectDestroyedBeforeItsContextIsDeselectedFirst) {
    int live = LiveGdiObjectCount();
    {
        CDC context;  // as a surface declares them: context, then its bitmap
        CBitmap bitmap;
        context.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(2, 2, 1, 32, nullptr);
        context.SelectObject(&bitmap);
    }
    EXPECT_EQ(LiveGdiObjectCount(), live);
}

TEST(GdiWrappers, WrappersRefuseASecondObjectAndHandOverOnDetach) {
    CBitmap bitmap;
    EXPECT_TRUE(bitmap.CreateBitmap(4, 4, 1, 1, nullptr));
    EXPECT_FALSE(bitmap.CreateBitmap(4, 4, 1, 1, nullptr));
    HGDIOBJ handle = bitmap.Detach();
    EXPECT_EQ(bitmap.GetSafeHandle(), nullptr);
    EXPECT_TRUE(DeleteObject(handle));
    CDC dc;
    EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
    EXPECT_FALSE(dc.CreateCompatibleDC(nullptr));
    EXPECT_EQ(dc.GetDeviceCaps(BITSPIXEL), 32);
    EXPECT_TRUE(dc.DeleteDC());
    EXPECT_FALSE(dc.DeleteDC());
}

}  // namespace
