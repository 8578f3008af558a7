#pragma once
// Breadth-first search over the boards a player can reach. The search makes
// its moves on a board of its own (bit_board.h), proven against the engine's;
// PlayerMoves and ReplayMoves carry moves out with the engine itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/gamestate.h"

// One move as the player makes it: the block at (Col, Row), 0-based, slid
// Columns cells to the right or to the left.
using SolveMove = BlockMove;

// Solved: cleared by Moves; Unsolvable: no line of moves clears it;
// GaveUp: undecided within the limit.
enum class SolveStatus { Solved, Unsolvable, GaveUp };

struct SolveResult {
    SolveStatus Status = SolveStatus::Unsolvable;
    // A shortest solution when Solved: its length is the fewest moves, its
    // first move the hint. The same board always gives the same solution.
    std::vector<SolveMove> Moves;
    int64_t StatesExplored = 0;  // boards expanded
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

// The same search in slices, for a caller that has frames to show meanwhile:
// Start, then Step until it returns true. A slice is a number of boards, so
// the same board takes the same slices on every machine.
class SolveSearch {
public:
    SolveSearch();
    ~SolveSearch();
    SolveSearch(const SolveSearch&) = delete;
    SolveSearch& operator=(const SolveSearch&) = delete;

    // Forgets the search before; keeps the tree's memory for the next, but
    // not the board set's, whose emptying would cost the next search in
    // proportion to the largest before it.
    void Start(const ::Board& start, int64_t stateLimit = 0);
    // Expands up to boards more boards; true once the search is over.
    bool Step(int64_t boards);
    const SolveResult& Result() const;  // final once Step returns true

private:
    struct Work;
    std::unique_ptr<Work> W;
};

// The game's questions (a hint, a pack's fewest moves) are answered within
// this many boards, and a hint in slices of GAME_SEARCH_SLICE: on the
// densest boards here a whole search takes under 50 ms and a slice under
// 6 ms (bench/solver).
constexpr int64_t GAME_SEARCH_LIMIT = 32'768;
constexpr int64_t GAME_SEARCH_SLICE = 4'096;

// Plays moves through the engine and returns the board they leave.
::Board ReplayMoves(const ::Board& start, const std::vector<SolveMove>& moves);
