/*
 * Searches breadth-first for the shortest list of slides that empties a board, counting a slide
 * over several columns as one move. Each board taken from the search tree is expanded into the
 * boards one slide can lead to; dead and already seen ones are dropped, the rest queue up behind
 * it. Boards are played out on the global Game through the engine's own move code, so every call
 * that tries or replays moves overwrites the board held there.
 */
#include "tools/solve/solver.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/focus.h"
#include "engine/levels.h"
#include "engine/moves.h"
#include "tools/solve/board_set.h"

namespace {

void PutOnGame(const ::Board& board) {
    Game.Board = board;
    Game.BlockCount = CountBlocks(board);
}

// How far the block at (col, row) can be aimed, by the frame's own walk.
int Reach(int col, int row, bool right) {
    Game.MoveMode = true;
    Game.SelectedCol = col;
    Game.SelectedRow = row;
    // Starts the aim a full board width away, so the engine's walk has to pull it back to what the
    // block can reach; the sign carries the direction.
    Game.MoveOffset = right ? BOARD_SIDE : -BOARD_SIDE;
    ResolveMoveTarget();
    Game.MoveMode = false;
    return std::abs(Game.MoveOffset);
}

void Play(const SolveMove& move) {
    SlideBlock(move.Col, move.Row, move.Right ? STEP_RIGHT : STEP_LEFT, move.Columns);
}

// A colour with a single block can never vanish.
bool IsDead(const ::Board& board) {
    std::array<int, COLOUR_COUNT + 1> counts{};
    for (int32_t code : board)
        if (IsBlock(code)) ++counts[code];
    // Only a count of exactly one is dead: a colour already cleared counts zero and does no harm.
    return std::count(counts.begin(), counts.end(), 1) > 0;
}

}  // namespace

void PlayerMoves(const ::Board& board, std::vector<Successor>* out) {
    out->clear();
    for (int row = 1; row < BOARD_SIDE - 1; ++row) {
        for (int col = 1; col < BOARD_SIDE - 1; ++col) {
            if (!IsBlock(board[row * BOARD_SIDE + col])) continue;
            for (bool right : {false, true}) {
                // The previous direction's slides changed Game.Board, so each direction starts
                // again from the original.
                PutOnGame(board);
                int reach = Reach(col, row, right);
                // A slide of n columns is the slide of n - 1 followed by one
                // more column from where it left off, unless a fall ended it:
                // then every longer slide leaves the same board.
                for (int columns = 1; columns <= reach; ++columns) {
                    // With col 3 going right, columns 3 pushes the block one step from column 5;
                    // the recorded move still says column 3, three columns.
                    Play({col + (right ? columns - 1 : 1 - columns), row, right, 1});
                    out->push_back({{col, row, right, columns}, Game.Board});
                    if (Game.SlideStopped) break;
                }
            }
        }
    }
}

namespace {

// The search tree: Keys[i] was reached from Keys[Parent[i]] by Move[i].
struct SearchTree {
    std::vector<PackedBoard> Keys;
    std::vector<uint32_t> Parent;
    std::vector<SolveMove> Move;

    void Add(const PackedBoard& key, uint32_t parent, const SolveMove& move) {
        Keys.push_back(key);
        Parent.push_back(parent);
        Move.push_back(move);
    }

    void DropLast() {
        Keys.pop_back();
        Parent.pop_back();
        Move.pop_back();
    }

    std::vector<SolveMove> PathTo(uint32_t node, const SolveMove& last) const {
        std::vector<SolveMove> path{last};
        // Node 0 is the start board and its Move is a blank filler, so the walk stops before
        // adding it.
        for (; node != 0; node = Parent[node]) path.push_back(Move[node]);
        std::reverse(path.begin(), path.end());
        return path;
    }
};

}  // namespace

SolveResult SolveBoard(const ::Board& start, int64_t stateLimit) {
    SolveResult result;
    if (CountBlocks(start) == 0) {
        result.Status = SolveStatus::Solved;
        return result;
    }
    SearchTree tree;
    tree.Add(PackBoard(start), 0, {});
    BoardSet seen(tree.Keys);
    seen.FindOrAdd(0);
    std::vector<Successor> next;
    for (uint32_t node = 0; node < tree.Keys.size(); ++node) {
        // A limit of zero or less means no limit; the count is of boards expanded, not boards
        // found.
        if (stateLimit > 0 && result.StatesExplored >= stateLimit) {
            result.Status = SolveStatus::GaveUp;
            return result;
        }
        ++result.StatesExplored;
        PlayerMoves(UnpackBoard(tree.Keys[node]), &next);
        for (const Successor& s : next) {
            if (CountBlocks(s.After) == 0) {
                result.Status = SolveStatus::Solved;
                result.Moves = tree.PathTo(node, s.Move);
                return result;
            }
            if (IsDead(s.After)) continue;
            tree.Add(PackBoard(s.After), node, s.Move);
            // The set looks keys up by index, so the board must join the tree first and is taken
            // off again if it is a duplicate.
            if (seen.FindOrAdd(uint32_t(tree.Keys.size() - 1)) >= 0) tree.DropLast();
        }
    }
    return result;
}

::Board ReplayMoves(const ::Board& start, const std::vector<SolveMove>& moves) {
    PutOnGame(start);
    for (const SolveMove& move : moves) Play(move);
    return Game.Board;
}
