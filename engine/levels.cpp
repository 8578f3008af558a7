/*
 * Loads a level from the current table into the global record and keeps the highest level reached
 * in step with the stored progress. StartGame reads the store first, picks the level to enter,
 * loads it and only then composes the first frame. Loading also drops the undo and redo counts and
 * the move count.
 */
#include "engine/levels.h"
#include "engine/level_format.h"

#include "engine/progress.h"
#include "engine/redraw.h"

const char* const* LevelTable = BuiltinLevels;
const int32_t* FewestMovesTable = BuiltinFewestMoves;

namespace {

LevelWaitHook WaitForLevel = nullptr;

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

void SetLevelWaitHook(LevelWaitHook wait) { WaitForLevel = wait; }

int32_t CountBlocks(const Board& board) {
    int32_t count = 0;
    for (int32_t code : board) count += IsBlock(code);
    return count;
}

void LoadLevel(int index) {
    if (index >= 0 && index < Game.LevelCount) {
        // Must come before the table entry is read, as the level may not be there until the hook
        // returns.
        if (WaitForLevel != nullptr) WaitForLevel(index);
        if (index > Game.HighestLevel) {
            Game.HighestLevel = index;
            SaveProgress(index);
        }
        Game.UndoDepth = 0;
        Game.RedoCount = 0;
        Game.MoveCount = 0;
        ReadLevelString(LevelTable[index], &Game.Board);
    }
    // Also runs for an index out of range: the board stays, and the count, cursor and focus are
    // derived from it again.
    Game.BlockCount = CountBlocks(Game.Board);
    Game.Cursor = 1;
    FocusFirstBlock();
    Game.MoveMode = false;
}

void CatchUpWithStore() {
    int32_t stored = LoadProgress();
    if (stored > Game.HighestLevel) Game.HighestLevel = stored;
}

bool LevelReached(int index) {
    return index >= 0 && index <= Game.HighestLevel && index < Game.LevelCount;
}

void StartGame(int asked) {
    int32_t stored = LoadProgress();
    Game.HighestLevel = stored < 0 ? 0 : stored;
    LoadBestMoves();
    // LevelReached compares with HighestLevel, which is therefore set above; an asked level of -1
    // fails the test and gives the highest level.
    Game.CurrentLevel = LevelReached(asked) ? asked : Game.HighestLevel;
    LoadLevel(Game.CurrentLevel);
    ComposeStartFrame();
}
