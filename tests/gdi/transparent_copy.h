#pragma once
// The six-step transparent copy the game builds on the drawing calls: key
// pixels of the source leave the destination alone, all others replace it.

#include "platform/gdi.h"

inline void TransparentCopy(HDC dest, HBITMAP source, int x, int y, int w, int h, COLORREF key) {
    HDC work = CreateCompatibleDC(dest);
    HDC mask = CreateCompatibleDC(dest);
    HDC src = CreateCompatibleDC(dest);
    HBITMAP workBitmap = CreateCompatibleBitmap(dest, w, h);
    HGDIOBJ oldWork = SelectObject(work, workBitmap);
    HGDIOBJ oldSrc = SelectObject(src, source);
    BitBlt(work, 0, 0, w, h, src, 0, 0, SRCCOPY);

    HBITMAP maskBitmap = CreateBitmap(w, h, 1, 1, nullptr);
    HGDIOBJ oldMask = SelectObject(mask, maskBitmap);
    SetBkColor(work, key);
    BitBlt(mask, 0, 0, w, h, work, 0, 0, SRCCOPY);

    SetBkColor(work, RGB(0, 0, 0));
    SetTextColor(work, RGB(255, 255, 255));
    BitBlt(work, 0, 0, w, h, mask, 0, 0, SRCAND);

    SetBkColor(dest, RGB(255, 255, 255));
    SetTextColor(dest, RGB(0, 0, 0));
    BitBlt(dest, x, y, w, h, mask, 0, 0, SRCAND);
    BitBlt(dest, x, y, w, h, work, 0, 0, SRCPAINT);

    SelectObject(work, oldWork);
    SelectObject(mask, oldMask);
    SelectObject(src, oldSrc);
    DeleteDC(work);
    DeleteDC(mask);
    DeleteDC(src);
    DeleteObject(workBitmap);
    DeleteObject(maskBitmap);
}
