/*
 * Turns the cursor, a 1-based number over the blocks followed by the tool buttons, into a focused
 * column and row, and shortens an aimed move to what the selected block can walk. Stepping changes
 * only Cursor or MoveOffset in the global record. The resolve functions read these and write
 * FocusCol and FocusRow, so an aim may overshoot until ResolveMoveTarget runs.
 */
#include "engine/focus.h"

#include "engine/gamestate.h"

namespace {

constexpr int TOOL_COLUMNS[TOOL_BUTTON_COUNT] = {0, 1, 2, 3, 5};
constexpr int32_t TOOL_ROW = BOARD_SIDE;

void StepFocus(int delta) {
    if (Game.MoveMode) {
        Game.MoveOffset += delta;
        return;
    }
    Game.Cursor += delta;
    if (Game.Cursor < 1) Game.Cursor = 1;
    if (Game.Cursor > Game.BlockCount + TOOL_BUTTON_COUNT)
        Game.Cursor = Game.BlockCount + TOOL_BUTTON_COUNT;
}

void FocusBlockAtCursor() {
    int32_t counter = 0;
    for (int i = 0; i < BOARD_CELLS; ++i) {
        if (!IsBlock(Game.Board[i]) || ++counter != Game.Cursor) continue;
        Game.FocusCol = i % BOARD_SIDE;
        Game.FocusRow = i / BOARD_SIDE;
        return;
    }
}

// Cells off the board count as taken, so the walk never reads past it.
bool IsEmptyCell(int col, int row) { return OnBoard(col, row) && CellAt(col, row) == CELL_EMPTY; }

}  // namespace

void FocusPrev() { StepFocus(-1); }
void FocusNext() { StepFocus(1); }

int32_t BlockRank(int index) {
    int32_t rank = 1;
    for (int i = 0; i < index; ++i) rank += IsBlock(Game.Board[i]);
    return rank;
}

int ToolButtonColumn(int button) { return TOOL_COLUMNS[button - 1]; }

int ResolveFocus() {
    if (!Game.MoveMode) FocusBlockAtCursor();
    // With 4 blocks, cursor 4 is the last block and cursor 5 gives button 1.
    int button = Game.Cursor - Game.BlockCount;
    if (button < 1 || button > TOOL_BUTTON_COUNT) return 0;
    Game.FocusCol = ToolButtonColumn(button);
    Game.FocusRow = TOOL_ROW;
    return button;
}

MoveTarget ResolveMoveTarget() {
    MoveTarget target;
    const int start = Game.SelectedCol;
    const int row = Game.SelectedRow;
    const int wanted = Game.MoveOffset < 0 ? -Game.MoveOffset : Game.MoveOffset;
    const int direction = Game.MoveOffset < 0 ? -1 : 1;
    Game.FocusCol = start;
    for (int t = start + direction; target.Count < wanted; t += direction) {
        // The second test asks about the cell the block would leave: with nothing under it the
        // block falls there, so it may step over a gap but not past it. From column 3 with aim 3
        // and no floor under column 4, the walk ends at 4 and the aim becomes 1.
        if (!IsEmptyCell(t, row) || IsEmptyCell(t - direction, row + 1)) break;
        Game.FocusCol = t;
        target.Cols[target.Count++] = t;
    }
    target.Direction = target.Count ? direction : 0;
    Game.MoveOffset = direction * target.Count;
    return target;
}
