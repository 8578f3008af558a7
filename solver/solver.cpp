#include "solver/solver.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/focus.h"
#include "engine/levels.h"
#include "engine/moves.h"
#include "solver/bit_board.h"
#include "solver/board_set.h"
#include "solver/expand.h"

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

struct SolveSearch::Work {
    Room Space;
    SearchTree Tree;
    std::optional<BoardSet> Seen;
    Expansion Run;
    uint32_t Node = 0;
    int64_t Limit = 0;
    bool Over = true;
    SolveResult Result;

    bool Finish(SolveStatus status) {
        Result.Status = status;
        Over = true;
        return true;
    }

    // Takes the board's successors into the tree: true when one of them is
    // the empty board.
    bool Expand(const Successors& next) {
        for (size_t i = 0; i < next.Count; ++i) {
            const BitSuccessor& s = next.Moves[i];
            if (s.After.Blocks == 0) {
                Result.Moves = Tree.PathTo(Node, s.Move);
                return true;
            }
            if (next.Lost[i]) continue;
            Tree.Add(s.After, Node, s.Move);
            if (Seen->FindOrAdd(uint32_t(Tree.Keys.size() - 1), next.Probes[i]) >= 0)
                Tree.DropLast();
        }
        return false;
    }
};

SolveSearch::SolveSearch() : W(std::make_unique<Work>()) {}
SolveSearch::~SolveSearch() = default;

void SolveSearch::Start(const ::Board& start, int64_t stateLimit) {
    Work& w = *W;
    w.Result = SolveResult{};
    w.Tree.Keys.clear();
    w.Tree.Parent.clear();
    w.Tree.Move.clear();
    w.Node = 0;
    w.Limit = stateLimit;
    w.Over = false;
    if (CountBlocks(start) == 0) {
        w.Finish(SolveStatus::Solved);
        return;
    }
    w.Space = RoomOf(start);
    w.Tree.Add(PositionOf(start), 0, {});
    w.Seen.emplace(w.Tree.Keys);
    w.Seen->FindOrAdd(0);
}

// The boards the tree has and the slice and the limit allow are expanded
// as a run, then taken one by one, as one at a time would.
bool SolveSearch::Step(int64_t boards) {
    Work& w = *W;
    for (int64_t done = 0; !w.Over && done < boards;) {
        if (w.Node == w.Tree.Keys.size()) return w.Finish(SolveStatus::Unsolvable);
        if (w.Limit > 0 && w.Result.StatesExplored >= w.Limit) return w.Finish(SolveStatus::GaveUp);
        int64_t run = std::min(boards - done, int64_t(w.Tree.Keys.size() - w.Node));
        if (w.Limit > 0) run = std::min(run, w.Limit - w.Result.StatesExplored);
        run = int64_t(RunLength(size_t(run)));
        w.Run.Make(w.Space, w.Tree.Keys, w.Node, size_t(run), nullptr);
        w.Run.Of(0).Prefetch(*w.Seen, false);
        for (int64_t i = 0; i < run; ++i, ++done) {
            if (i + 1 < run) w.Run.Of(size_t(i + 1)).Prefetch(*w.Seen, false);
            ++w.Result.StatesExplored;
            if (w.Expand(w.Run.Of(size_t(i)))) return w.Finish(SolveStatus::Solved);
            ++w.Node;
        }
    }
    return w.Over;
}

const SolveResult& SolveSearch::Result() const { return W->Result; }

SolveResult SolveBoard(const ::Board& start, int64_t stateLimit, const SearchProgress& progress) {
    SolveSearch search;
    search.Start(start, stateLimit);
    while (!search.Step(PROGRESS_EVERY))
        if (progress) progress(search.Result().StatesExplored);
    return search.Result();
}

::Board ReplayMoves(const ::Board& start, const std::vector<SolveMove>& moves) {
    PutOnGame(start);
    for (const SolveMove& move : moves) Play(move);
    return Game.Board;
}
