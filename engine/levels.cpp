#include "engine/levels.h"

#include "engine/progress.h"
#include "engine/redraw.h"

const char* const* LevelTable = BuiltinLevels;

namespace {

// The code a level character writes, or -1 for '/' and skipped characters.
int32_t CellCode(char c) {
    if (c == '#') return CELL_EMPTY;
    if (c >= 'a' && c <= 'h') return c - 'a' + 1;
    return -1;
}

void FocusFirstBlock() {
    for (int i = 0; i < BOARD_CELLS; ++i) {
        if (IsBlock(Game.Board[i])) {
            Game.FocusCol = i % BOARD_SIDE;
            Game.FocusRow = i / BOARD_SIDE;
            return;
        }
    }
}

}  // namespace

void ReadLevelString(const char* text, Board& board) {
    int row = 0;
    int col = 0;  // both stop counting once past the board
    for (const char* p = text; *p; ++p) {
        if (*p == '/') {
            row += row < BOARD_SIDE;
            col = 0;
            continue;
        }
        bool wall = *p >= '1' && *p <= '9';
        int32_t code = wall ? CELL_WALL : CellCode(*p);
        if (code < 0) continue;
        for (int n = wall ? *p - '0' : 1; n > 0 && col < BOARD_SIDE; --n, ++col)
            if (row < BOARD_SIDE) board[row * BOARD_SIDE + col] = code;
    }
}

int32_t CountBlocks(const Board& board) {
    int32_t count = 0;
    for (int32_t code : board) count += IsBlock(code);
    return count;
}

void LoadLevel(int index) {
    if (index >= 0 && index < Game.LevelCount) {
        if (index > Game.HighestLevel) {
            Game.HighestLevel = index;
            SaveProgress(index);
        }
        Game.UndoDepth = 0;
        ReadLevelString(LevelTable[index], Game.Board);
    }
    Game.BlockCount = CountBlocks(Game.Board);
    Game.Cursor = 1;
    FocusFirstBlock();
    Game.MoveMode = false;
}

void StartGame() {
    int32_t stored = LoadProgress();
    Game.HighestLevel = stored < 0 ? 0 : stored;
    Game.CurrentLevel = Game.HighestLevel;
    LoadLevel(Game.CurrentLevel);
    ComposeStartFrame();
}
