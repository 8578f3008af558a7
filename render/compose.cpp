#include "render/compose.h"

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

void BlitCell(const GameState& g, int col, int row, const MemSurface& surface) {
    BlitToBackBuffer(CellX(g, col), CellY(g, row), g.TileSize, g.TileSize, surface, 0, 0);
}

bool IsBorderCell(int col, int row) {
    return row == 0 || row == BOARD_SIDE - 1 || col == 0 || col == BOARD_SIDE - 1;
}

int32_t Cell(const GameState& g, int col, int row) { return g.Board[row * BOARD_SIDE + col]; }

const MemSurface& CellSurface(const GameState& g, int col, int row) {
    int32_t code = Cell(g, col, row);
    if (code == CELL_EMPTY) {
        return (col + row) % 2 == 0 ? Assets.AltTileSurfaces[0] : Assets.TileSurfaces[0];
    }
    if (code == CELL_WALL && !IsBorderCell(col, row)) return Assets.AltTileSurfaces[CELL_WALL];
    return Assets.TileSurfaces[code];
}

void DrawBoard(const GameState& g) {
    for (int row = 0; row < BOARD_SIDE; ++row) {
        for (int col = 0; col < BOARD_SIDE; ++col) BlitCell(g, col, row, CellSurface(g, col, row));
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
void DrawToolLabel(const GameState& g, int button) {
    if (button < 1 || button > TOOL_BUTTON_COUNT) return;
    BlitToBackBuffer(0, CellY(g, LABEL_ROW), g.LabelWidth, g.LabelHeight, Button(button).Label, 0,
                     0);
}

void DrawMoveMode(const GameState& g, const MoveTarget& walk) {
    BlitCell(g, g.SelectedCol, g.SelectedRow,
             Assets.AltTileSurfaces[Cell(g, g.SelectedCol, g.SelectedRow)]);
    const MemSurface& marker =
        walk.Direction > 0 ? Assets.RightMarkerSurface : Assets.LeftMarkerSurface;
    for (int i = 0; i < walk.Count; ++i) BlitCell(g, walk.Cols[i], g.SelectedRow, marker);
}

void DrawToolRow(const GameState& g) {
    for (int button = 1; button <= TOOL_BUTTON_COUNT; ++button) {
        BlitCell(g, ToolButtonColumn(button), TOOL_ROW, Button(button).Icon);
    }
}

void DrawFocusFrame(const GameState& g) {
    TransparentBlit(BackBufferDC(), Assets.FocusFrameBitmap.GetSafeHandle(),
                    CellX(g, g.FocusCol) - g.FocusFrameInset,
                    CellY(g, g.FocusRow) - g.FocusFrameInset, g.FocusFrameSide, g.FocusFrameSide,
                    FOCUS_FRAME_KEY);
}

void DrawLevelNumber(const GameState& g) {
    // 64 bits: a stored progress may put the level at the largest int32.
    int64_t number = int64_t{g.CurrentLevel} + 1;
    int units = static_cast<int>(number % 10);
    int tens = static_cast<int>(((number - units) / 10) % 10);
    if (tens != 0) {
        BlitToBackBuffer(CellX(g, 7) + TENS_DIGIT_SHIFT, CellY(g, TOOL_ROW), g.TileSize, g.TileSize,
                         Assets.DigitSurfaces[tens], 0, 0);
    }
    BlitCell(g, 8, TOOL_ROW, Assets.DigitSurfaces[units]);
}

}  // namespace

int CellX(const GameState& g, int col) { return g.BoardOriginX + col * g.TileSize; }
int CellY(const GameState& g, int row) { return g.BoardOriginY + row * g.TileSize; }
int CellX(int col) { return CellX(Game, col); }
int CellY(int row) { return CellY(Game, row); }

void BlitToBackBuffer(int x, int y, int width, int height, const MemSurface& surface, int srcX,
                      int srcY) {
    BitBlt(BackBufferDC(), x, y, width, height, surface.Context.m_hDC, srcX, srcY, SRCCOPY);
}

// The title frame does nothing to the game.
FramePlan PlanFrame() {
    FramePlan plan;
    if (Game.GameStarted) {
        plan.Label = ResolveFocus();
        if (Game.MoveMode && !AnimationRunning()) plan.Walk = ResolveMoveTarget();
    }
    plan.State = Game;
    if (Game.GameStarted) AnimationStep();
    return plan;
}

void DrawFrame(const FramePlan& plan) {
    const GameState& g = plan.State;
    PatBlt(BackBufferDC(), 0, 0, g.BackBufferSide, g.BackBufferSide, BLACKNESS);
    const MemSurface& picture = g.GameStarted ? Assets.BackgroundSurface : Assets.TitleSurface;
    BlitToBackBuffer(g.PictureOriginX, g.BoardOriginY, PICTURE_WIDTH * PictureScale(),
                     PICTURE_HEIGHT * PictureScale(), picture, 0, 0);
    if (!g.GameStarted) return;

    DrawBoard(g);
    DrawToolLabel(g, plan.Label);
    bool animating = AnimationRunning(g);
    if (g.MoveMode && !animating) DrawMoveMode(g, plan.Walk);
    DrawToolRow(g);
    if (!animating) DrawFocusFrame(g);
    DrawLevelNumber(g);
    DrawAnimationElement(g);
}

void ComposeFrame() { DrawFrame(PlanFrame()); }
