#include "engine/progression.h"

#include "engine/gamestate.h"
#include "engine/levels.h"
#include "engine/maker.h"
#include "engine/moves.h"
#include "engine/progress.h"
#include "engine/redraw.h"
#include "platform/winbase.h"

namespace {
constexpr const char* SOLVE_FIRST = "You need to solve this level first";

void ShowNotice(const char* text) { MessageBox(GetMainWindow(), text, "Zolt", MB_OK); }

bool Slide(const BlockMove& move) {
    return SlideBlock(move.Col, move.Row, move.Right ? STEP_RIGHT : STEP_LEFT, move.Columns);
}
}  // namespace

void AdvanceLevel() {
    if (Game.CurrentLevel < Game.LevelCount - 1)
        ++Game.CurrentLevel;
    else
        ShowNotice(
            "Congratulation! You have completed the 64 levels of Zolt. Visit " MAKER_SITE_NAME
            " for more level packs.");
    LoadLevel(Game.CurrentLevel);
    Redraw();
}

void PreviousLevel() {
    if (Game.CurrentLevel > 0) {
        --Game.CurrentLevel;
        LoadLevel(Game.CurrentLevel);
        Game.Cursor = Game.BlockCount + 3;
    }
    Redraw();
}

void NextLevel() {
    if (Game.CurrentLevel >= Game.HighestLevel) {
        ShowNotice(SOLVE_FIRST);
        return;
    }
    AdvanceLevel();
    Game.Cursor = Game.BlockCount + 4;
    Redraw();
}

void RestartLevel() {
    LoadLevel(Game.CurrentLevel);
    Redraw();
}

void GoToLevel(int index) {
    if (!LevelReached(index)) {
        ShowNotice(SOLVE_FIRST);
        return;
    }
    Game.CurrentLevel = index;
    LoadLevel(index);
    Redraw();
}

bool MakeMove(const BlockMove& move) {
    PushUndo();
    History.Moves[Game.UndoDepth] = move;
    Game.RedoCount = 0;
    ++Game.MoveCount;
    if (Slide(move)) {
        SaveBestMoves(Game.CurrentLevel, Game.MoveCount);
        return true;
    }
    CommitUndo();
    return false;
}

void PushUndo() {
    // The slot counts only once CommitUndo raises UndoDepth; without that the next push overwrites
    // it.
    History.Boards[Game.UndoDepth] = Game.Board;
    History.BlockCounts[Game.UndoDepth] = Game.BlockCount;
}

void CommitUndo() {
    if (Game.UndoDepth < UNDO_DEPTH_MAX) ++Game.UndoDepth;
}

void UndoMove() {
    if (Game.UndoDepth > 0) {
        Game.Board = History.Boards[Game.UndoDepth - 1];
        Game.BlockCount = History.BlockCounts[Game.UndoDepth - 1];
        --Game.UndoDepth;
        Game.Cursor = Game.BlockCount + 2;
        // Past the depth limit one undo goes back more than one move: the
        // line is as long as the history the board came from.
        Game.MoveCount = Game.UndoDepth;
        ++Game.RedoCount;
    }
    Redraw();
}

// The board is the one slot UndoDepth holds, so the move made from it is
// made again; it left blocks before and so does again.
void RedoMove() {
    if (Game.RedoCount > 0) {
        Game.MoveMode = false;
        Slide(History.Moves[Game.UndoDepth]);
        CommitUndo();
        ++Game.MoveCount;
        --Game.RedoCount;
    }
    Redraw();
}
