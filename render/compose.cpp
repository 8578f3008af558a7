#include "render/compose.h"

#include "engine/focus.h"
#include "engine/gamestate.h"
#include "platform/gdi.h"
#include "render/animation.h"
#include "render/assets.h"
#include "render/layout.h"
#include "render/transparent_blit.h"

namespace {

constexpr int TOOL_ROW = 9;
constexpr int LABEL_ROW = 7;
constexpr int TENS_DIGIT_SHIFT = 2;  // pixels right of column 7, in both modes

HDC BackBufferDC() { return Assets.BackBuffer.Context.m_hDC; }

void BlitCell(int col, int row, const MemSurface& surface) {
    BlitToBackBuffer(CellX(col), CellY(row), Game.TileSize, Game.TileSize, surface, 0, 0);
}

bool IsBorderCell(int col, int row) {
    return row == 0 || row == BOARD_SIDE - 1 || col == 0 || col == BOARD_SIDE - 1;
}

const MemSurface& CellSurface(int col, int row, bool darkBoard) {
    int32_t code = CellAt(col, row);
    if (code == CELL_EMPTY) {
        int tone = (col + row) % 2;
        if (darkBoard) return Assets.DarkEmptySurfaces[tone];
        return tone == 0 ? Assets.AltTileSurfaces[0] : Assets.TileSurfaces[0];
    }
    if (code == CELL_WALL && !IsBorderCell(col, row)) return Assets.AltTileSurfaces[CELL_WALL];
    return Assets.TileSurfaces[code];
}

void DrawBoard(bool darkBoard) {
    for (int row = 0; row < BOARD_SIDE; ++row) {
        for (int col = 0; col < BOARD_SIDE; ++col)
            BlitCell(col, row, CellSurface(col, row, darkBoard));
    }
}

// The five tool buttons in cursor order: restart, undo, previous level, next
// level, help.
struct ToolButton {
    const MemSurface& Icon;
    const MemSurface& Label;
};

const ToolButton& Button(int button) {
    static const ToolButton BUTTONS[TOOL_BUTTON_COUNT] = {
        {Assets.RestartIconSurface, Assets.RestartLabelSurface},
        {Assets.UndoIconSurface, Assets.UndoLabelSurface},
        {Assets.PrevIconSurface, Assets.PrevLabelSurface},
        {Assets.NextIconSurface, Assets.NextLabelSurface},
        {Assets.HelpIconSurface, Assets.HelpLabelSurface}};
    return BUTTONS[button - 1];
}

// The label of the tool button the focus rests on (1..5; 0 for none).
void DrawToolLabel(int button) {
    if (button < 1 || button > TOOL_BUTTON_COUNT) return;
    BlitToBackBuffer(0, CellY(LABEL_ROW), Game.LabelWidth, Game.LabelHeight, Button(button).Label,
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
    for (int button = 1; button <= TOOL_BUTTON_COUNT; ++button) {
        BlitCell(ToolButtonColumn(button), TOOL_ROW, Button(button).Icon);
    }
}

void DrawFocusFrame() {
    TransparentBlit(BackBufferDC(), Assets.FocusFrameBitmap.GetSafeHandle(),
                    CellX(Game.FocusCol) - Game.FocusFrameInset,
                    CellY(Game.FocusRow) - Game.FocusFrameInset, Game.FocusFrameSide,
                    Game.FocusFrameSide, FOCUS_FRAME_KEY);
}

void DrawLevelNumber() {
    // 64 bits: a stored progress may put the level at the largest int32.
    int64_t number = int64_t{Game.CurrentLevel} + 1;
    int units = static_cast<int>(number % 10);
    int tens = static_cast<int>(((number - units) / 10) % 10);
    if (tens != 0) {
        BlitToBackBuffer(CellX(7) + TENS_DIGIT_SHIFT, CellY(TOOL_ROW), Game.TileSize, Game.TileSize,
                         Assets.DigitSurfaces[tens], 0, 0);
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

void ComposeFrame(const FrameLook& look) {
    PatBlt(BackBufferDC(), 0, 0, Game.BackBufferSide, Game.BackBufferSide, BLACKNESS);
    const MemSurface& picture = Game.GameStarted ? Assets.BackgroundSurface : Assets.TitleSurface;
    BlitToBackBuffer(Game.PictureOriginX, Game.BoardOriginY, PICTURE_WIDTH * PictureScale(),
                     PICTURE_HEIGHT * PictureScale(), picture, 0, 0);
    if (!Game.GameStarted) return;

    DrawBoard(look.DarkBoard);
    DrawToolLabel(ResolveFocus());
    bool animating = AnimationRunning();
    if (Game.MoveMode && !animating) DrawMoveMode();
    DrawToolRow();
    if (!animating) DrawFocusFrame();
    DrawLevelNumber();
    AnimationStep();
}
