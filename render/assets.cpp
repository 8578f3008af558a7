/*
 * Builds and tears down the memory surfaces that frames are composed from, all held in the one
 * record behind Assets. LoadAssetsFrom reads the mode and sizes from Game, so resolution and
 * layout must be settled before it runs; each PNG picture then goes through CreateSurface and the
 * shared decoder. The dark empty cells are computed from loaded tiles instead of decoded.
 * ReleaseAssets undoes this in an order GDI accepts, selecting an object out of its context before
 * deleting it, and records the release in Game.AssetsReleased.
 */
#include "render/assets.h"

#include "engine/gamestate.h"
#include "platform/gdi.h"
#include "platform/resources.h"
#include "render/layout.h"
#include "render/png_image.h"

namespace {

// Made after the drawing layer's own records (the first drawing call makes
// them), so that at program end a surface still held is released while those
// records still exist.
RenderAssets& AssetsRecord() {
    LiveGdiObjectCount();
    static RenderAssets assets;
    return assets;
}

}  // namespace

RenderAssets& Assets = AssetsRecord();

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr int ERASE_PEN_WIDTH = 2;

// Lets both modes share one set of ids: tile 3 is resource 153 in low resolution and 1153 in high.
int IdOffset() { return Game.HiRes ? HIRES_ID_OFFSET : 0; }

void LoadTile(HDC dc, MemSurface* surface, int id) {
    LoadSurface(dc, surface, Game.TileSize, Game.TileSize, id + IdOffset());
}

void LoadLabel(HDC dc, MemSurface* surface, int id) {
    LoadSurface(dc, surface, Game.LabelWidth, Game.LabelHeight, id + IdOffset());
}

// The ten ids are consecutive, so a firstId of 130 covers 130 to 139 and index i is the digit or
// cell code i.
void LoadTileSet(HDC dc, std::array<MemSurface, 10>* surfaces, int firstId) {
    for (int i = 0; i < 10; ++i) LoadTile(dc, &(*surfaces)[i], firstId + i);
}

// A context and bitmap compatible with the window, the bitmap selected.
void CreateSurface(HDC windowContext, MemSurface* surface, int width, int height) {
    // This wrapper only borrows the caller's context. Without the Detach below, its destructor
    // would delete a context that is not owned here.
    CDC window;
    window.Attach(windowContext);
    surface->Context.CreateCompatibleDC(&window);
    // Made from the window, not from the new memory context: that one starts with a one-pixel
    // monochrome bitmap, and a bitmap compatible with it would be monochrome too.
    surface->Bitmap.CreateCompatibleBitmap(&window, width, height);
    window.Detach();
    // Kept because ReleaseSurface must select it back before the surface's own bitmap can be
    // deleted.
    surface->PreviousBitmap = surface->Context.SelectObject(&surface->Bitmap);
}

// A copy of an empty cell with its light tones turned dark, the pattern kept:
// white becomes the darkest tone and each step below white a step above it.
void MakeDarkEmpty(HDC dc, MemSurface* dark, const MemSurface& light) {
    constexpr int BASE[3] = {0x24, 0x1d, 0x1a};  // blue, green, red
    CreateSurface(dc, dark, Game.TileSize, Game.TileSize);
    BitBlt(dark->Context.m_hDC, 0, 0, Game.TileSize, Game.TileSize, light.Context.m_hDC, 0, 0,
           SRCCOPY);
    PixelView pixels = BitmapPixels(dark->Bitmap);
    for (int y = 0; y < pixels.Height; ++y) {
        for (int x = 0; x < pixels.Width; ++x) {
            // Stride counts 32-bit pixels here, not bytes.
            uint32_t& pixel = pixels.Pixels[y * pixels.Stride + x];
            uint32_t out = 0;
            // Inverts and compresses each channel: blue 255 gives 36, 230 gives 36 + 25 * 4 / 5 =
            // 56, and 0 gives 36 + 204 = 240. With each of the three bases the result fits a byte,
            // so no channel spills into the next.
            for (int c = 0; c < 3; ++c) {
                int value = static_cast<int>((pixel >> (8 * c)) & 0xff);
                out |= static_cast<uint32_t>(BASE[c] + (255 - value) * 4 / 5) << (8 * c);
            }
            pixel = out;
        }
    }
}

void CreateBackBuffer(HDC windowContext) {
    BackBufferSurface& back = Assets.BackBuffer;
    CreateSurface(windowContext, &back, Game.BackBufferSide, Game.BackBufferSide);
    // Rectangle fills with the selected brush and outlines with the selected pen, so both are
    // white to make the erase shape one solid square.
    back.WhiteBrush.CreateSolidBrush(WHITE);
    back.PreviousBrush = back.Context.SelectObject(&back.WhiteBrush);
    back.WhitePen.CreatePen(PS_SOLID, ERASE_PEN_WIDTH, WHITE);
    back.PreviousPen = back.Context.SelectObject(&back.WhitePen);
}

void ReleaseSurface(MemSurface* surface) {
    // A surface that was never built has a null PreviousBitmap and skips this step.
    if (surface->PreviousBitmap != nullptr) surface->Context.SelectObject(surface->PreviousBitmap);
    surface->PreviousBitmap = nullptr;
    surface->Context.DeleteDC();
    surface->Bitmap.DeleteObject();
}

// Selects back what the tool replaced in the back buffer, then deletes the tool.
void ReleaseBackBufferTool(CGdiObject* tool, HGDIOBJ* previous) {
    // Null means the tool was never selected or is already released; the reset at the end makes a
    // repeated call harmless.
    if (*previous == nullptr) return;
    Assets.BackBuffer.Context.SelectObject(*previous);
    tool->DeleteObject();
    *previous = nullptr;
}

// The surfaces in the order they are released.
void ReleaseSurfaces() {
    RenderAssets& a = Assets;
    for (MemSurface& s : a.DigitSurfaces) ReleaseSurface(&s);
    for (MemSurface& s : a.TileSurfaces) ReleaseSurface(&s);
    for (MemSurface& s : a.AltTileSurfaces) ReleaseSurface(&s);
    for (MemSurface& s : a.DarkEmptySurfaces) ReleaseSurface(&s);
    for (MemSurface* s :
         {&a.TitleSurface, &a.BackgroundSurface, &a.PrevIconSurface, &a.NextIconSurface,
          &a.RestartIconSurface, &a.UndoIconSurface, &a.HelpIconSurface, &a.RightMarkerSurface,
          &a.LeftMarkerSurface, &a.HelpLabelSurface, &a.NextLabelSurface, &a.PrevLabelSurface,
          &a.RestartLabelSurface, &a.UndoLabelSurface, &a.AboutLogoSurface}) {
        ReleaseSurface(s);
    }
}

}  // namespace

void LoadSurface(HDC windowContext, MemSurface* surface, int width, int height, int id) {
    CreateSurface(windowContext, surface, width, height);
    CPngImage& decoder = PngDecoder();
    // The surface's bitmap has to be selected by now, because the decode takes its bit depth from
    // this context.
    decoder.Decode(surface->Context, id, "PNG", AfxGetResourceHandle());
    // The shared decoder holds only its latest picture, so it is copied out before the next load
    // replaces it.
    decoder.Draw(surface->Context, 0, 0);
}

void LoadAssetsFrom(HDC dc) {
    RenderAssets& a = Assets;
    int scale = PictureScale();
    int offset = IdOffset();
    LoadTileSet(dc, &a.DigitSurfaces, ID_DIGIT_0);
    LoadTileSet(dc, &a.TileSurfaces, ID_TILE_0);
    LoadTileSet(dc, &a.AltTileSurfaces, ID_ALT_TILE_0);
    // Both tile sets must be loaded by now. The index is the checkerboard tone CellSurface
    // computes: 0 for the alternate empty tile, 1 for the plain one.
    MakeDarkEmpty(dc, &a.DarkEmptySurfaces[0], a.AltTileSurfaces[0]);
    MakeDarkEmpty(dc, &a.DarkEmptySurfaces[1], a.TileSurfaces[0]);
    LoadSurface(dc, &a.TitleSurface, TITLE_WIDTH * scale, TITLE_HEIGHT * scale, ID_TITLE + offset);
    LoadSurface(dc, &a.BackgroundSurface, PICTURE_WIDTH * scale, PICTURE_HEIGHT * scale,
                ID_BACKGROUND + offset);
    LoadSurface(dc, &a.AboutLogoSurface, Game.AboutLogoWidth, Game.AboutLogoHeight,
                ID_ABOUT_LOGO + offset);
    LoadTile(dc, &a.PrevIconSurface, ID_PREV_ICON);
    LoadTile(dc, &a.NextIconSurface, ID_NEXT_ICON);
    LoadTile(dc, &a.RestartIconSurface, ID_RESTART_ICON);
    LoadTile(dc, &a.UndoIconSurface, ID_UNDO_ICON);
    LoadTile(dc, &a.HelpIconSurface, ID_HELP_ICON);
    LoadTile(dc, &a.RightMarkerSurface, ID_RIGHT_MARKER);
    LoadTile(dc, &a.LeftMarkerSurface, ID_LEFT_MARKER);
    LoadLabel(dc, &a.HelpLabelSurface, ID_HELP_LABEL);
    LoadLabel(dc, &a.NextLabelSurface, ID_NEXT_LABEL);
    LoadLabel(dc, &a.PrevLabelSurface, ID_PREV_LABEL);
    LoadLabel(dc, &a.RestartLabelSurface, ID_RESTART_LABEL);
    LoadLabel(dc, &a.UndoLabelSurface, ID_UNDO_LABEL);
    // Held as a bare bitmap without a context, since TransparentBlit takes a bitmap handle.
    a.FocusFrameBitmap.Attach(
        LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(ID_FOCUS_FRAME + offset)));
    CreateBackBuffer(dc);
}

void ReleaseAssets() {
    if (Game.AssetsReleased) return;
    // The tools go first: they are selected out through the back buffer's context, which the last
    // ReleaseSurface call deletes.
    ReleaseBackBufferTool(&Assets.BackBuffer.WhiteBrush, &Assets.BackBuffer.PreviousBrush);
    ReleaseBackBufferTool(&Assets.BackBuffer.WhitePen, &Assets.BackBuffer.PreviousPen);
    ReleaseSurfaces();
    Assets.FocusFrameBitmap.DeleteObject();
    ReleaseSurface(&Assets.BackBuffer);
    Game.AssetsReleased = true;
}
