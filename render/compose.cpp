#include "render/compose.h"

#include "engine/focus.h"
#include "engine/gamestate.h"
#include "platform/gdi.h"
#include "render/animation.h"
#include "render/assets.h"
#include "render/transparent_blit.h"

namespace {

constexpr int TOOL_ROW = 9;
constexpr int LABEL_ROW = 7;
constexpr int TENS_DIGIT_SHIFT = 2;  // pixels right of column 7, in both modes

HDC BackBufferDC() { return Assets.BackBuffer.Context.m_hDC; }

int PictureScale() { return Game.HiRes ? 2 : 1; }

void BlitCell(int col, int row, const MemSurface& surface) {
    BlitToBackBuffer(CellX(col), CellY(row), Game.TileSize, Game.TileSize, surface, 0, 0);
}

bool IsBorderCell(int col, int row) {
    return row == 0 || row == BOARD_SIDE - 1 || col == 0 || col == BOARD_SIDE - 1;
}

const MemSurface& CellSurface(int col, int row) {
    int32_t code = CellAt(col, row);
    if (code == CELL_EMPTY) {
        return (col + row) % 2 == 0 ? Assets.AltTileSurfaces[0] : Assets.TileSurfaces[0];
    }
    if (code == CELL_WALL && !IsBorderCell(col, row)) return Assets.AltTileSurfaces[CELL_WALL];
    return Assets.TileSurfaces[code];
}

void DrawBoard() {
    for (int row = 0; row < BOARD_SIDE; ++row) {
        for (int col = 0; col < BOARD_SIDE; ++col) BlitCell(col, row, CellSurface(col, row));
    }
}

// The label of the tool button the focus rests on, 1..5 in cursor order.
void DrawToolLabel(int button) {
    static const MemSurface* const LABELS[TOOL_BUTTON_COUNT] = {
        &Assets.RestartLabelSurface, &Assets.UndoLabelSurface, &Assets.PrevLabelSurface,
        &Assets.NextLabelSurface, &Assets.HelpLabelSurface};
    if (button < 1 || button > TOOL_BUTTON_COUNT) return;
    BlitToBackBuffer(0, CellY(LABEL_ROW), Game.LabelWidth, Game.LabelHeight, *LABELS[button - 1],
                     0, 0);
}

void DrawMoveMode() {
    BlitCell(Game.SelectedCol, Game.SelectedRow,
             Assets.AltTileSurfaces[CellAt(Game.SelectedCol, Game.SelectedRow)]);
    MoveTarget walk = ResolveMoveTarget();
    const MemSurface& marker =
        walk.Direction > 0 ? Assets.RightMarkerSurface : Assets.LeftMarkerSurface;
    for (int i = 0; i < walk.Count; ++i) BlitCell(walk.Cols[i], Game.SelectedRow, marker);
}

void DrawToolRow() {
    BlitCell(0, TOOL_ROW, Assets.RestartIconSurface);
    BlitCell(1, TOOL_ROW, Assets.UndoIconSurface);
    BlitCell(2, TOOL_ROW, Assets.PrevIconSurface);
    BlitCell(3, TOOL_ROW, Assets.NextIconSurface);
    BlitCell(5, TOOL_ROW, Assets.HelpIconSurface);
}

void DrawFocusFrame() {
    TransparentBlit(BackBufferDC(), Assets.FocusFrameBitmap.GetSafeHandle(),
                    CellX(Game.FocusCol) - Game.FocusFrameInset,
                    CellY(Game.FocusRow) - Game.FocusFrameInset, Game.FocusFrameSide,
                    Game.FocusFrameSide, FOCUS_FRAME_KEY);
}

void DrawLevelNumber() {
    int number = Game.CurrentLevel + 1;
    int units = number % 10;
    int tens = ((number - units) / 10) % 10;
    if (tens != 0) {
        BlitToBackBuffer(CellX(7) + TENS_DIGIT_SHIFT, CellY(TOOL_ROW), Game.TileSize,
                         Game.TileSize, Assets.DigitSurfaces[tens], 0, 0);
    }
    BlitCell(8, TOOL_ROW, Assets.DigitSurfaces[units]);
}

}  // namespace

int CellX(int col) { return Game.BoardOriginX + col * Game.TileSize; }
int CellY(int row) { return Game.BoardOriginY + row * Game.TileSize; }

void BlitToBackBuffer(int x, int y, int width, int height, const MemSurface& surface, int srcX,
                      int srcY) {
    BitBlt(BackBufferDC(), x, y, width, height, surface.Context.m_hDC, srcX, srcY, SRCCOPY);
}

void ComposeFrame() {
    ++Game.FramesComposed;
    PatBlt(BackBufferDC(), 0, 0, Game.BackBufferSide, Game.BackBufferSide, BLACKNESS);
    const MemSurface& picture = Game.GameStarted ? Assets.BackgroundSurface : Assets.TitleSurface;
    BlitToBackBuffer(Game.PictureOriginX, Game.BoardOriginY, PICTURE_WIDTH * PictureScale(),
                     PICTURE_HEIGHT * PictureScale(), picture, 0, 0);
    if (!Game.GameStarted) return;

    DrawBoard();
    DrawToolLabel(ResolveFocus());
    bool animating = AnimationRunning();
    if (Game.MoveMode && !animating) DrawMoveMode();
    DrawToolRow();
    if (!animating) DrawFocusFrame();
    DrawLevelNumber();
    AnimationStep();
}
