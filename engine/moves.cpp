/*
 * Carries out moves on the board one cell at a time, each with its animation. SlideBlock takes a
 * step through MoveStep, then SettleBoard lets blocks fall and erases matches until nothing
 * changes, before the next step. The calls return only when their animations have ended. They
 * update the board, block count and cursor in the global record but write no undo history.
 */
#include "engine/moves.h"

#include <cstring>

#include "engine/focus.h"
#include "engine/redraw.h"
#include "engine/rules.h"
#include "platform/winbase.h"

namespace {

struct StepKind {
    const char* Keyword;
    int DeltaCol;
    int DeltaRow;
    bool GameState::*Running;
};

constexpr StepKind STEP_KINDS[] = {
    {STEP_RIGHT, 1, 0, &GameState::SlideRightRunning},
    {STEP_LEFT, -1, 0, &GameState::SlideLeftRunning},
    {STEP_DOWN, 0, 1, &GameState::FallRunning},
    {STEP_ERASE, 0, 0, &GameState::EraseRunning},
};

// The keywords differ in their first character: a whole comparison is made
// for the one candidate only.
const StepKind* FindStepKind(const char* keyword) {
    for (const StepKind& kind : STEP_KINDS)
        if (kind.Keyword[0] == keyword[0] && std::strcmp(kind.Keyword, keyword) == 0) return &kind;
    return nullptr;
}

// Returns once something that runs during Redraw has cleared the flag; if nothing did, the loop
// would not end.
void WaitForAnimation(bool GameState::*running) {
    while (Game.*running) Redraw();
}

void MoveOneCell(int col, int row, const StepKind& kind) {
    int toCol = col + kind.DeltaCol;
    int toRow = row + kind.DeltaRow;
    int32_t code = CellAt(col, row);
    if (!IsBlock(code) || !OnBoard(toCol, toRow) || CellAt(toCol, toRow) != CELL_EMPTY) return;
    Game.AnimColour = code;
    Game.*kind.Running = true;
    // While the animation runs the block is in neither cell: its colour is held in AnimColour, and
    // the target is filled only afterwards.
    CellAt(col, row) = CELL_EMPTY;
    Game.AnimCol = col;
    Game.AnimRow = row;
    Game.AnimOffset = 0;
    WaitForAnimation(kind.Running);
    CellAt(toCol, toRow) = code;
    if (kind.Running != &GameState::FallRunning) return;
    Game.Cursor = BlockRank(toRow * BOARD_SIDE + toCol);
    // The tracked cell is where the sliding block last arrived, so a fall that starts there is
    // that block's own and ends the slide.
    if (col == Game.TrackedCol && row == Game.TrackedRow) Game.SlideStopped = true;
}

void EraseCell(int col, int row) {
    if (!IsBlock(CellAt(col, row))) return;
    Game.EraseRunning = true;
    Game.AnimCol = col;
    Game.AnimRow = row;
    Game.AnimOffset = Game.TileSize / 2;
    WaitForAnimation(&GameState::EraseRunning);
    CellAt(col, row) = CELL_EMPTY;
    --Game.BlockCount;
    // Ranks shift when a block goes; 1 stays in range even with no blocks left, since the tool
    // buttons follow.
    Game.Cursor = 1;
}

}  // namespace

void MoveStep(int col, int row, const char* keyword) {
    if (!OnBoard(col, row)) return;
    const StepKind* kind = FindStepKind(keyword);
    if (!kind) return;
    if (kind->Running == &GameState::EraseRunning)
        EraseCell(col, row);
    else
        MoveOneCell(col, row, *kind);
}

// Rows go from the bottom up so a stack falls together: with blocks in rows 3 and 4 above an empty
// row 5, 4 moves to 5 and then 3 to 4. A block drops at most one cell per pass.
void GravityPass() {
    for (int row = BOARD_SIDE - 1; row >= 0; --row)
        for (int col = BOARD_SIDE - 1; col >= 0; --col) MoveStep(col, row, STEP_DOWN);
}

bool BoardsEqual(const Board& a, const Board& b) {
    for (int i = 0; i < BOARD_CELLS; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

void EraseMatches() {
    std::array<bool, BOARD_CELLS> marked{};
    // All matches are marked before the first erase, because each erase changes the board that
    // Matches looks at.
    for (int i = 0; i < BOARD_CELLS; ++i) marked[i] = Matches(Game.Board, i);
    for (int i = 0; i < BOARD_CELLS; ++i)
        if (marked[i]) MoveStep(i % BOARD_SIDE, i / BOARD_SIDE, STEP_ERASE);
}

void SettleBoard() {
    Board snapshot;
    do {
        snapshot = Game.Board;
        for (;;) {
            GravityPass();
            if (BoardsEqual(Game.Board, snapshot)) break;
            snapshot = Game.Board;
        }
        // Here snapshot equals the board at rest, so the outer test sees a difference only if
        // something was erased and blocks may fall again.
        EraseMatches();
    } while (!BoardsEqual(Game.Board, snapshot));
}

bool SlideBlock(int col, int row, const char* keyword, int steps) {
    Game.SlideStopped = false;
    const StepKind* kind = FindStepKind(keyword);
    int delta = kind ? kind->DeltaCol : 0;
    while (steps > 0 && !Game.SlideStopped) {
        MoveStep(col, row, keyword);
        if (delta != 0) {
            // Set before settling, because MoveOneCell compares the falls in SettleBoard with it.
            Game.TrackedCol = col + delta;
            Game.TrackedRow = row;
        }
        SettleBoard();
        --steps;
        col += delta;
    }
    return Game.BlockCount == 0;
}

void CheckLoneBlock() {
    if (!LoneColours(Game.Board)) return;
    // Cleared first, so the aim is already dropped during the pause and while the message box is
    // open.
    Game.MoveMode = false;
    Sleep(1000);
    MessageBox(GetMainWindow(),
               "1 block left alone, this level can not be completed. Please restart this "
               "level or undo your last move.",
               "Zolt", MB_OK);
}
