#include "render/transparent_blit.h"

#include "platform/gdi.h"

void TransparentBlitInSteps(HDC dest, HBITMAP source, int x, int y, int width, int height,
                            COLORREF key) {
    HDC work = CreateCompatibleDC(dest);
    HDC mask = CreateCompatibleDC(dest);
    HDC sourceDC = CreateCompatibleDC(dest);
    HBITMAP workBitmap = CreateCompatibleBitmap(dest, width, height);
    HGDIOBJ oldWork = SelectObject(work, workBitmap);
    HGDIOBJ oldSource = SelectObject(sourceDC, source);
    BitBlt(work, 0, 0, width, height, sourceDC, 0, 0, SRCCOPY);

    // Key pixels become 1 in the mask, all others 0.
    HBITMAP maskBitmap = CreateBitmap(width, height, 1, 1, nullptr);
    HGDIOBJ oldMask = SelectObject(mask, maskBitmap);
    SetBkColor(work, key);
    BitBlt(mask, 0, 0, width, height, work, 0, 0, SRCCOPY);

    // Blacken the key pixels of the work copy.
    SetBkColor(work, RGB(0, 0, 0));
    SetTextColor(work, RGB(255, 255, 255));
    BitBlt(work, 0, 0, width, height, mask, 0, 0, SRCAND);

    // Blacken the destination under the non-key pixels, then paint the work copy in.
    SetBkColor(dest, RGB(255, 255, 255));
    SetTextColor(dest, RGB(0, 0, 0));
    BitBlt(dest, x, y, width, height, mask, 0, 0, SRCAND);
    BitBlt(dest, x, y, width, height, work, 0, 0, SRCPAINT);

    SelectObject(work, oldWork);
    SelectObject(mask, oldMask);
    SelectObject(sourceDC, oldSource);
    DeleteDC(work);
    DeleteDC(mask);
    DeleteDC(sourceDC);
    DeleteObject(workBitmap);
    DeleteObject(maskBitmap);
}

void TransparentBlit(HDC dest, HBITMAP source, int x, int y, int width, int height, COLORREF key) {
    // The system's copy reads the source as the steps' work copy holds it (a
    // monochrome one as white and black, the key matched in the destination's
    // colours). It refuses a monochrome destination, and a rectangle reaching
    // past the source, where the work copy would be black; the steps draw those.
    if (TransparentImage(dest, x, y, width, height, source, 0, 0, key)) {
        // The colours the steps leave.
        SetBkColor(dest, RGB(255, 255, 255));
        SetTextColor(dest, RGB(0, 0, 0));
        return;
    }
    TransparentBlitInSteps(dest, source, x, y, width, height, key);
}
