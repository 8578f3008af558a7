#include "solver/solver.h"

#include <algorithm>
#include <cstdlib>

#include "engine/focus.h"
#include "engine/levels.h"
#include "engine/moves.h"
#include "solver/bit_board.h"
#include "solver/board_set.h"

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
    Game.MoveOffset = right ? BOARD_SIDE : -BOARD_SIDE;
    ResolveMoveTarget();
    Game.MoveMode = false;
    return std::abs(Game.MoveOffset);
}

void Play(const SolveMove& move) {
    SlideBlock(move.Col, move.Row, move.Right ? STEP_RIGHT : STEP_LEFT, move.Columns);
}

}  // namespace

void PlayerMoves(const ::Board& board, std::vector<Successor>* out) {
    out->clear();
    for (int row = 1; row < BOARD_SIDE - 1; ++row) {
        for (int col = 1; col < BOARD_SIDE - 1; ++col) {
            if (!IsBlock(board[row * BOARD_SIDE + col])) continue;
            for (bool right : {false, true}) {
                PutOnGame(board);
                int reach = Reach(col, row, right);
                // A slide of n columns is the slide of n - 1 followed by one
                // more column from where it left off, unless a fall ended it:
                // then every longer slide leaves the same board.
                for (int columns = 1; columns <= reach; ++columns) {
                    Play({col + (right ? columns - 1 : 1 - columns), row, right, 1});
                    out->push_back({{col, row, right, columns}, Game.Board});
                    if (Game.SlideStopped) break;
                }
            }
        }
    }
}

namespace {

// A move in four bytes: the tree holds one per board.
struct TreeMove {
    uint8_t Col, Row, Right, Columns;

    TreeMove(const SolveMove& m)
        : Col(uint8_t(m.Col)), Row(uint8_t(m.Row)), Right(m.Right), Columns(uint8_t(m.Columns)) {}
    operator SolveMove() const { return {Col, Row, Right != 0, Columns}; }
};

// The search tree: Keys[i] was reached from Keys[Parent[i]] by Move[i].
struct SearchTree {
    std::vector<Position> Keys;
    std::vector<uint32_t> Parent;
    std::vector<TreeMove> Move;

    void Add(const Position& key, uint32_t parent, const SolveMove& move) {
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
        for (; node != 0; node = Parent[node]) path.push_back(Move[node]);
        std::reverse(path.begin(), path.end());
        return path;
    }
};

}  // namespace

SolveResult SolveBoard(const ::Board& start, int64_t stateLimit, const SearchProgress& progress) {
    SolveResult result;
    if (CountBlocks(start) == 0) {
        result.Status = SolveStatus::Solved;
        return result;
    }
    const Room room = RoomOf(start);
    SearchTree tree;
    tree.Add(PositionOf(start), 0, {});
    BoardSet seen(tree.Keys);
    seen.FindOrAdd(0);
    std::vector<BitSuccessor> next;
    for (uint32_t node = 0; node < tree.Keys.size(); ++node) {
        if (stateLimit > 0 && result.StatesExplored >= stateLimit) {
            result.Status = SolveStatus::GaveUp;
            return result;
        }
        if (++result.StatesExplored % PROGRESS_EVERY == 0 && progress)
            progress(result.StatesExplored);
        GenerateMoves(room, tree.Keys[node], &next);
        for (const BitSuccessor& s : next) seen.Prefetch(s.After);
        for (const BitSuccessor& s : next) {
            if (s.After.Blocks == 0) {
                result.Status = SolveStatus::Solved;
                result.Moves = tree.PathTo(node, s.Move);
                return result;
            }
            if (HasLoneBlock(s.After)) continue;
            tree.Add(s.After, node, s.Move);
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
