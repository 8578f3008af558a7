#include "app/hint.h"

#include "app/narration.h"
#include "engine/focus.h"
#include "engine/gamestate.h"
#include "platform/winbase.h"
#include "render/window.h"
#include "solver/solver.h"

namespace {

// The last answer and the board it is for: asking again on the same board
// costs nothing and gives the same hint.
struct LastHint {
    SolveSearch Search;
    ::Board Board{};
    bool Known = false;
};

LastHint& Last() {
    static LastHint last;
    return last;
}

const SolveResult& SearchFrom(const ::Board& board, HWND window) {
    LastHint& last = Last();
    if (!last.Known || last.Board != board) {
        last.Search.Start(board, GAME_SEARCH_LIMIT);
        while (!last.Search.Step(GAME_SEARCH_SLICE)) Redraw(window);
        last.Board = board;
        last.Known = true;
    }
    return last.Search.Result();
}

void Aim(const BlockMove& move) {
    Game.Cursor = BlockRank(move.Row * BOARD_SIDE + move.Col);
    Game.FocusCol = Game.SelectedCol = move.Col;
    Game.FocusRow = Game.SelectedRow = move.Row;
    Game.MoveMode = true;
    Game.MoveOffset = move.Right ? move.Columns : -move.Columns;
}

}  // namespace

void ShowHint(HWND window) {
    const SolveResult& answer = SearchFrom(Game.Board, window);
    // An empty board in play (a pack's level without blocks) has no move
    // that clears it.
    if (answer.Status == SolveStatus::Solved && !answer.Moves.empty()) {
        Aim(answer.Moves.front());
        TellHint();
        Redraw(window);
        return;
    }
    bool undecided = answer.Status == SolveStatus::GaveUp;
    MessageBox(window, undecided ? UNDECIDED_TEXT : NO_SOLUTION_TEXT, "Zolt", MB_OK);
}
