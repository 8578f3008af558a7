#pragma once
// Breadth-first search over the boards a player can reach. The search makes
// its moves on a board of its own (bit_board.h), proven against the engine's;
// PlayerMoves and ReplayMoves carry moves out with the engine itself.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/gamestate.h"

// One move as the player makes it: the block at (Col, Row), 0-based, slid
// Columns cells to the right or to the left.
struct SolveMove {
    int Col = 0;
    int Row = 0;
    bool Right = false;
    int Columns = 0;
};

enum class SolveStatus { Solved, Unsolvable, GaveUp };

struct SolveResult {
    SolveStatus Status = SolveStatus::Unsolvable;
    std::vector<SolveMove> Moves;  // a shortest solution when Solved
    int64_t StatesExplored = 0;    // boards expanded
};

// Every move the player can make on board (walled border, no move under
// way): each block, each direction, every distance the move-target walk
// accepts, with the board each one leaves. Where a fall cuts a slide short,
// the longer aims leave the same board and only the shortest is listed.
// Game's board is overwritten.
struct Successor {
    SolveMove Move;
    ::Board After{};
};
void PlayerMoves(const ::Board& board, std::vector<Successor>* out);

// Called now and then during a search (every PROGRESS_EVERY boards) with
// the boards expanded so far.
using SearchProgress = std::function<void(int64_t explored)>;
constexpr int64_t PROGRESS_EVERY = 1 << 16;

// Gives up once more than stateLimit boards have been expanded (0: never).
// The board must have a walled border.
SolveResult SolveBoard(const ::Board& start, int64_t stateLimit = 0,
                       const SearchProgress& progress = nullptr);

// Plays moves through the engine and returns the board they leave.
::Board ReplayMoves(const ::Board& start, const std::vector<SolveMove>& moves);
