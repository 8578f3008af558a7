#pragma once
// Our software stand-in for the handheld's graphics device interface.
// Colour bitmaps are 32 bits per pixel, one uint32_t per pixel as 0x00RRGGBB;
// monochrome bitmaps are 1 plane, 1 bit per pixel.

#include <cstdint>

#include "platform/wintypes.h"

// GetDeviceCaps indices.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;

// Raster operations. BitBlt takes the three source ones and the two solid
// fills; PatBlt takes the solid fills and PATCOPY (the selected brush).
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;
constexpr DWORD PATCOPY = 0x00F00021;

// GetCurrentObject kinds.
constexpr UINT OBJ_PEN = 1;
constexpr UINT OBJ_BRUSH = 2;
constexpr UINT OBJ_BITMAP = 7;

// Pens, background modes, DrawText formats.
constexpr int PS_SOLID = 0;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;  // with DT_SINGLELINE
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_CALCRECT = 0x0400;

// GetObject's record for a bitmap.
struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};

// A new memory context holds a shared 1 x 1 monochrome bitmap, a white brush
// and a black 1-pixel pen; SelectObject hands these back like any other object.
// It reports the screen metrics of dc (of the screen, when dc is null).
HDC CreateCompatibleDC(HDC dc);
// Deselects whatever dc holds (nothing is deleted with it) and frees dc.
BOOL DeleteDC(HDC dc);
// A bitmap in the format of the bitmap selected in dc when dc is a memory
// context (so monochrome for a fresh one), colour for any other context or a
// null one. Null for a width or height below 1.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// bits (may be null: all zero) are rows of 16-bit-aligned bytes, most
// significant bit first, for 1 bit per pixel; rows of 0x00RRGGBB for 32.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBRUSH CreateSolidBrush(COLORREF colour);
HPEN CreatePen(int style, int width, COLORREF colour);
// Returns the object of the same kind it replaced, null on failure (a bitmap
// selected elsewhere, or a bitmap into a context that is not a memory context).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT kind);
UINT GetObjectType(HGDIOBJ object);  // OBJ_*, 0 for a null or deleted object
// Refuses (FALSE) an object still selected into a context. The shared default
// objects of memory contexts are never deleted; deleting one reports TRUE.
BOOL DeleteObject(HGDIOBJ object);
// For wrappers going out of scope: every context holding object gets its
// default object of that kind back, so that object can be deleted.
void DeselectEverywhere(HGDIOBJ object);
int GetObject(HGDIOBJ object, int size, void* out);
int GetDeviceCaps(HDC dc, int index);
// Screen metrics reported by contexts made from a null context (240 x 320
// until a host sets them).
void SetScreenMetrics(int width, int height);

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop);
// Copies the width x height rectangle at (sourceX, sourceY) of source, which
// must lie within it, to (x, y) of dest, clipped as BitBlt clips, except that
// a destination pixel stays where the source pixel is the key colour. A
// monochrome source reads as white for 1 and black for 0; every pixel of the
// rectangle is left as 0x00RRGGBB (a kept one loses any top byte it had).
// FALSE, drawing nothing, for a monochrome destination, a source that is no
// bitmap or a rectangle reaching past it. source may be selected anywhere,
// dest's own bitmap included.
BOOL TransparentImage(HDC dest, int x, int y, int width, int height, HBITMAP source, int sourceX,
                      int sourceY, COLORREF key);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
// Fills the box left..right-1 x top..bottom-1 with the brush and strokes it
// with the pen centred on its edge: a pen of width w covers a frame w pixels
// thick whose outer edge lies w / 2 pixels outside the box. So a 1-pixel pen
// draws on the box's own border pixels, a 2-pixel pen grows it by one pixel on
// every side, and an empty box with a 2-pixel pen leaves a 2 x 2 dot.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// Each setter returns the previous value.
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF SetTextColor(HDC dc, COLORREF colour);
int SetBkMode(HDC dc, int mode);
COLORREF GetBkColor(HDC dc);
COLORREF GetTextColor(HDC dc);
// Text size as the pixel height of a line (13 by default) and weight.
int SetTextPixelHeight(HDC dc, int pixels);
BOOL SetTextBold(HDC dc, BOOL bold);
// Draws text (length -1: up to its NUL) in rect, anti-aliased, in the text
// colour; in OPAQUE mode each line's box is first filled with the background
// colour. "\n" breaks a line unless DT_SINGLELINE; DT_WORDBREAK also breaks at
// spaces to keep lines within the rectangle. DT_CALCRECT draws nothing and
// sets rect's right and bottom to the text's extent. Returns the text height.
int DrawText(HDC dc, const char* text, int length, RECT* rect, UINT format);

// For hosts and tests: a device context that draws onto a bitmap through an
// origin and a clip rectangle (a window's client area on the screen), and the
// pixels of a colour bitmap.
// Its logical (0, 0) is origin on target, a colour bitmap; drawing is clipped
// to clip (target coordinates) and to target. It reports target's size as the screen metrics.
// Free it with DeleteDC; it cannot select a bitmap of its own.
HDC CreateBitmapDC(HBITMAP target, POINT origin, RECT clip);
struct PixelView {
    uint32_t* Pixels;
    int Width;
    int Height;
    int Stride;  // in pixels
};
// The pixels of a bitmap; a monochrome one shows 1 as 0x00FFFFFF and 0 as 0.
// All zero for a null or deleted bitmap.
PixelView BitmapPixels(HBITMAP bitmap);
// Live GDI objects, for leak checks.
int LiveGdiObjectCount();
