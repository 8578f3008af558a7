#pragma once
// Every picture of the game as a memory surface in the screen's format, built
// once at initialisation and released once at destroy.

#include <array>

#include "platform/afxgdi.h"
#include "platform/wintypes.h"

constexpr int HIRES_ID_OFFSET = 1000;
constexpr COLORREF FOCUS_FRAME_KEY = RGB(255, 255, 255);

// Resource ids of the low-resolution set; the high-resolution set adds HIRES_ID_OFFSET.
enum PictureId {
    ID_DIGIT_0 = 130,
    ID_TILE_0 = 150,
    ID_ALT_TILE_0 = 160,
    ID_PREV_ICON = 500,
    ID_BACKGROUND = 501,
    ID_NEXT_ICON = 502,
    ID_HELP_ICON = 503,
    ID_RIGHT_MARKER = 504,
    ID_LEFT_MARKER = 505,
    ID_RESTART_ICON = 506,
    ID_TITLE = 507,
    ID_UNDO_ICON = 508,
    ID_HELP_LABEL = 509,
    ID_NEXT_LABEL = 510,
    ID_PREV_LABEL = 511,
    ID_RESTART_LABEL = 512,
    ID_UNDO_LABEL = 513,
    ID_FOCUS_FRAME = 514,  // a bitmap resource, not a PNG
    ID_ABOUT_LOGO = 515,
};

constexpr int TITLE_WIDTH = 240, TITLE_HEIGHT = 280;      // low resolution; doubled in high
constexpr int PICTURE_WIDTH = 240, PICTURE_HEIGHT = 160;  // background, and the title part shown

// A memory context with its bitmap selected and the bitmap that selection replaced.
struct MemSurface {
    CDC Context;
    CBitmap Bitmap;
    HBITMAP PreviousBitmap = nullptr;
};

// The surface every frame is composed in, with the white brush and pen of the
// erase animation selected for its whole life.
struct BackBufferSurface : MemSurface {
    CBrush WhiteBrush;
    HBRUSH PreviousBrush = nullptr;
    CPen WhitePen;
    HPEN PreviousPen = nullptr;
};

struct RenderAssets {
    std::array<MemSurface, 10> DigitSurfaces;
    std::array<MemSurface, 10> TileSurfaces;
    std::array<MemSurface, 10> AltTileSurfaces;
    // The two empty cells (TileSurfaces[0], AltTileSurfaces[0]) in dark tones.
    std::array<MemSurface, 2> DarkEmptySurfaces;
    MemSurface TitleSurface;
    MemSurface BackgroundSurface;
    MemSurface AboutLogoSurface;
    MemSurface PrevIconSurface;
    MemSurface NextIconSurface;
    MemSurface RestartIconSurface;
    MemSurface UndoIconSurface;
    MemSurface HelpIconSurface;
    MemSurface RightMarkerSurface;
    MemSurface LeftMarkerSurface;
    MemSurface HelpLabelSurface;
    MemSurface NextLabelSurface;
    MemSurface PrevLabelSurface;
    MemSurface RestartLabelSurface;
    MemSurface UndoLabelSurface;
    CBitmap FocusFrameBitmap;
    BackBufferSurface BackBuffer;
};

extern RenderAssets& Assets;

// Builds every surface, the focus frame and the back buffer at the sizes of the
// current layout, compatible with windowContext (the dialog's context).
void LoadAssetsFrom(HDC windowContext);
// Builds *surface, width x height, from the PNG resource id.
void LoadSurface(HDC windowContext, MemSurface* surface, int width, int height, int id);
// Releases everything LoadAssetsFrom built; a second call does nothing.
void ReleaseAssets();
