/*
 * Turns the game state into one picture in the back buffer, and works out which part differs
 * between two such pictures. PlanFrame makes a frame's changes to the global Game and keeps a copy
 * of the state; DrawFrame and FrameDamage then read the plan's copy, so a frame can be drawn after
 * Game has moved on. Drawing goes in layers, from black through picture, board and tools to the
 * animated element, later ones covering earlier ones. Overlays describes the layers above the
 * board a second time, as data, and has to agree with DrawFrame or the damage misses pixels.
 */
#include "render/compose.h"

#include <algorithm>
#include <vector>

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

// The board is stored row by row: column 2 of row 3 is element 3 * BOARD_SIDE + 2.
int32_t Cell(const GameState& g, int col, int row) { return g.Board[row * BOARD_SIDE + col]; }

// Empty cells form a checkerboard by the parity of col + row: (0, 0) takes the alternate tile, (1,
// 0) the plain one. Walls inside the board use the alternate picture, walls on its edge the plain
// one. Any other code indexes TileSurfaces directly, so it has to lie within 0 to 9.
const MemSurface& CellSurface(const GameState& g, int col, int row, bool darkBoard) {
    int32_t code = Cell(g, col, row);
    if (code == CELL_EMPTY) {
        int tone = (col + row) % 2;
        if (darkBoard) return Assets.DarkEmptySurfaces[tone];
        return tone == 0 ? Assets.AltTileSurfaces[0] : Assets.TileSurfaces[0];
    }
    if (code == CELL_WALL && !IsBorderCell(col, row)) return Assets.AltTileSurfaces[CELL_WALL];
    return Assets.TileSurfaces[code];
}

void DrawBoard(const GameState& g, bool darkBoard) {
    for (int row = 0; row < BOARD_SIDE; ++row) {
        for (int col = 0; col < BOARD_SIDE; ++col)
            BlitCell(g, col, row, CellSurface(g, col, row, darkBoard));
    }
}

// The five tool buttons in cursor order: restart, undo, previous level, next
// level, help.
struct ToolButton {
    // References, because a surface owns its context and bitmap and the table must not hold
    // copies.
    const MemSurface& Icon;
    const MemSurface& Label;
};

// Buttons count from 1, as 0 stands for none, so button must lie within 1 to TOOL_BUTTON_COUNT;
// nothing is checked here.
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
    // Placed at the client's left edge, not at BoardOriginX, so the label does not line up with
    // the grid columns.
    BlitToBackBuffer(0, CellY(g, LABEL_ROW), g.LabelWidth, g.LabelHeight, Button(button).Label, 0,
                     0);
}

void DrawMoveMode(const GameState& g, const MoveTarget& walk) {
    // The selected cell is painted again from the alternate set, which is what sets it apart from
    // its neighbours.
    BlitCell(g, g.SelectedCol, g.SelectedRow,
             Assets.AltTileSurfaces[Cell(g, g.SelectedCol, g.SelectedRow)]);
    const MemSurface& marker =
        walk.Direction > 0 ? Assets.RightMarkerSurface : Assets.LeftMarkerSurface;
    // With a Count of 0 no marker is drawn, whichever was chosen above.
    for (int i = 0; i < walk.Count; ++i) BlitCell(g, walk.Cols[i], g.SelectedRow, marker);
}

void DrawToolRow(const GameState& g) {
    for (int button = 1; button <= TOOL_BUTTON_COUNT; ++button) {
        BlitCell(g, ToolButtonColumn(button), TOOL_ROW, Button(button).Icon);
    }
}

void DrawFocusFrame(const GameState& g) {
    // The frame starts FocusFrameInset pixels left of and above its cell. White pixels of the
    // bitmap are the key, so the cell shows through them.
    TransparentBlit(BackBufferDC(), Assets.FocusFrameBitmap.GetSafeHandle(),
                    CellX(g, g.FocusCol) - g.FocusFrameInset,
                    CellY(g, g.FocusRow) - g.FocusFrameInset, g.FocusFrameSide, g.FocusFrameSide,
                    FOCUS_FRAME_KEY);
}

void DrawLevelNumber(const GameState& g) {
    // 64 bits: a stored progress may put the level at the largest int32.
    int64_t number = int64_t{g.CurrentLevel} + 1;
    // CurrentLevel counts from 0: a value of 41 gives number 42, units 2 and tens (42 - 2) / 10 %
    // 10 = 4.
    int units = static_cast<int>(number % 10);
    int tens = static_cast<int>(((number - units) / 10) % 10);
    // A tens digit of 0 is left out, so number 7 shows as 7, not 07.
    if (tens != 0) {
        BlitToBackBuffer(CellX(g, 7) + TENS_DIGIT_SHIFT, CellY(g, TOOL_ROW), g.TileSize, g.TileSize,
                         Assets.DigitSurfaces[tens], 0, 0);
    }
    // Drawn after the tens digit, whose shifted tile reaches TENS_DIGIT_SHIFT pixels into column
    // 8; this opaque copy covers that strip.
    BlitCell(g, 8, TOOL_ROW, Assets.DigitSurfaces[units]);
}

// Right and bottom are exclusive, as UnionRect and the window copy expect.
RECT CellRect(const GameState& g, int col, int row) {
    return RECT{CellX(g, col), CellY(g, row), CellX(g, col) + g.TileSize,
                CellY(g, row) + g.TileSize};
}

// What a frame draws over its board, each with where and what it is.
struct Overlay {
    RECT Where;
    // What holds whatever changes the pixels within one Kind: a button, a cell code, a direction,
    // a level number or an offset. Two overlays that compare equal must look the same, or a change
    // goes unnoticed.
    int Kind, What;
    bool operator==(const Overlay& other) const {
        return other.Kind == Kind && other.What == What && other.Where.left == Where.left &&
               other.Where.top == Where.top && other.Where.right == Where.right &&
               other.Where.bottom == Where.bottom;
    }
};

enum OverlayKind { LABEL, HIGHLIGHT, MARKER, FOCUS, LEVEL, MOVING, ERASING };

// The moving block or the erase square; the square's pen reaches a pixel
// past it, which the cell's two pixels around take in.
void AddAnimationOverlay(const GameState& g, std::vector<Overlay>* overlays) {
    RECT cell = CellRect(g, g.AnimCol, g.AnimRow);
    int dx = g.SlideRightRunning ? 1 : g.SlideLeftRunning ? -1 : 0, dy = g.FallRunning ? 1 : 0;
    if ((dx != 0 || dy != 0) && IsBlock(g.AnimColour)) {
        // The whole tile is displaced as DrawMovingBlock does it: a fall at offset 8 lies 8 pixels
        // below its cell, a left slide at offset 8 lies 8 pixels to the left.
        RECT at{cell.left + dx * g.AnimOffset, cell.top + dy * g.AnimOffset,
                cell.right + dx * g.AnimOffset, cell.bottom + dy * g.AnimOffset};
        overlays->push_back({at, MOVING, g.AnimColour});
    } else if (g.EraseRunning) {
        RECT around{cell.left - 2, cell.top - 2, cell.right + 2, cell.bottom + 2};
        // The rectangle stays the same throughout an erasure, so the offset goes into What.
        // Without it two steps would compare equal and the growing square would not reach the
        // window.
        overlays->push_back({around, ERASING, g.AnimOffset});
    }
}

// Everything DrawFrame draws after the board but the tool row, the same in
// every frame.
std::vector<Overlay> Overlays(const FramePlan& plan) {
    // The conditions below repeat those in DrawFrame, and a change to one needs the same change in
    // the other. The tool row is left out because its icons depend only on the layout.
    const GameState& g = plan.State;
    std::vector<Overlay> overlays;
    if (plan.Label != 0) {
        RECT label{0, CellY(g, LABEL_ROW), g.LabelWidth, CellY(g, LABEL_ROW) + g.LabelHeight};
        overlays.push_back({label, LABEL, plan.Label});
    }
    bool animating = AnimationRunning(g);
    if (g.MoveMode && !animating) {
        overlays.push_back({CellRect(g, g.SelectedCol, g.SelectedRow), HIGHLIGHT,
                            Cell(g, g.SelectedCol, g.SelectedRow)});
        for (int i = 0; i < plan.Walk.Count; ++i)
            overlays.push_back(
                {CellRect(g, plan.Walk.Cols[i], g.SelectedRow), MARKER, plan.Walk.Direction});
    }
    if (!animating) {
        int x = CellX(g, g.FocusCol) - g.FocusFrameInset;
        int y = CellY(g, g.FocusRow) - g.FocusFrameInset;
        overlays.push_back({RECT{x, y, x + g.FocusFrameSide, y + g.FocusFrameSide}, FOCUS, 0});
    }
    // Both digits, the tens one reaching into the units' cell, show the last two of the number.
    RECT digits{CellX(g, 7), CellY(g, TOOL_ROW), CellX(g, 9), CellY(g, TOOL_ROW) + g.TileSize};
    overlays.push_back({digits, LEVEL, static_cast<int>((int64_t{g.CurrentLevel} + 1) % 100)});
    AddAnimationOverlay(g, &overlays);
    return overlays;
}

// Compares the metrics that place or size what DrawFrame draws. If one differs, the same cell lies
// on other pixels and comparing cell by cell means nothing.
bool SameLayout(const GameState& a, const GameState& b) {
    return a.HiRes == b.HiRes && a.TileSize == b.TileSize && a.BoardOriginX == b.BoardOriginX &&
           a.BoardOriginY == b.BoardOriginY && a.PictureOriginX == b.PictureOriginX &&
           a.BackBufferSide == b.BackBufferSide && a.LabelWidth == b.LabelWidth &&
           a.LabelHeight == b.LabelHeight && a.FocusFrameSide == b.FocusFrameSide &&
           a.FocusFrameInset == b.FocusFrameInset;
}

// Adds the places of the overlays of one list that the other does not have.
void AddMissing(const std::vector<Overlay>& from, const std::vector<Overlay>& in, RECT* damage) {
    // UnionRect ignores an empty rectangle, so the first place found becomes the damage as it is,
    // without being stretched to the origin.
    for (const Overlay& overlay : from)
        if (std::find(in.begin(), in.end(), overlay) == in.end())
            UnionRect(damage, damage, &overlay.Where);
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
FramePlan PlanFrame(const FrameLook& look) {
    FramePlan plan;
    plan.Look = look;
    if (Game.GameStarted) {
        // Focus and move target are resolved on Game before the copy below, so that the plan holds
        // their outcome.
        plan.Label = ResolveFocus();
        // The same condition under which DrawFrame draws the markers; otherwise Walk keeps its
        // default.
        if (Game.MoveMode && !AnimationRunning()) plan.Walk = ResolveMoveTarget();
    }
    plan.State = Game;
    // Stepping after the copy lets the plan show the offset the frame began with. With a tile of
    // 16 and a step of 4, the plan at offset 12 still has its slide running, while this step
    // reaches 16 and ends the slide in Game.
    if (Game.GameStarted) AnimationStep();
    return plan;
}

void DrawFrame(const FramePlan& plan) {
    const GameState& g = plan.State;
    // Clears the whole square, since the picture and the grid need not cover all of it and old
    // pixels would remain around them.
    PatBlt(BackBufferDC(), 0, 0, g.BackBufferSide, g.BackBufferSide, BLACKNESS);
    const MemSurface& picture = g.GameStarted ? Assets.BackgroundSurface : Assets.TitleSurface;
    // Only the top PICTURE_HEIGHT part of the taller title picture is copied.
    BlitToBackBuffer(g.PictureOriginX, g.BoardOriginY, PICTURE_WIDTH * PictureScale(),
                     PICTURE_HEIGHT * PictureScale(), picture, 0, 0);
    if (!g.GameStarted) return;

    DrawBoard(g, plan.Look.DarkBoard);
    DrawToolLabel(g, plan.Label);
    bool animating = AnimationRunning(g);
    if (g.MoveMode && !animating) DrawMoveMode(g, plan.Walk);
    DrawToolRow(g);
    // Comes after the tool row so that the frame lies over an icon it surrounds. It is hidden
    // during an animation, like the move markers.
    if (!animating) DrawFocusFrame(g);
    DrawLevelNumber(g);
    // Last, so that a moving block passes over everything else.
    DrawAnimationElement(g);
}

void ComposeFrame(const FrameLook& look) { DrawFrame(PlanFrame(look)); }

// A pixel differs only where a cell or an overlay over it differs.
RECT FrameDamage(const FramePlan& before, const FramePlan& after) {
    const GameState& a = before.State;
    const GameState& b = after.State;
    RECT damage{};
    // Here nearly every pixel may differ, so the whole square is returned.
    if (!SameLayout(a, b) || (a.GameStarted != 0) != (b.GameStarted != 0) ||
        before.Look.DarkBoard != after.Look.DarkBoard)
        return RECT{0, 0, b.BackBufferSide, b.BackBufferSide};
    // Two title frames of one layout are identical, so the damage stays empty.
    if (!b.GameStarted) return damage;
    for (int row = 0; row < BOARD_SIDE; ++row)
        for (int col = 0; col < BOARD_SIDE; ++col)
            if (Cell(a, col, row) != Cell(b, col, row)) {
                // The layouts are equal by now, so the cell has the same rectangle in both frames.
                RECT cell = CellRect(b, col, row);
                UnionRect(&damage, &damage, &cell);
            }
    std::vector<Overlay> was = Overlays(before), is = Overlays(after);
    // Both directions are needed: a focus moving from column 2 to column 3 must be wiped from the
    // old place and shown at the new one. The result is one bounding rectangle, which may take in
    // unchanged pixels between them.
    AddMissing(was, is, &damage);
    AddMissing(is, was, &damage);
    return damage;
}
