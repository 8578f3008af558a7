#pragma once
// The solver's own board, for speed: each inner cell is one bit of a word,
// eight bits a row (the eighth always clear, so a shift never wraps into the
// next row), and the blocks' colours are three planes of such words. The
// walls never move, so a search keeps them apart, once (Room).
//
// It mirrors these rules of the engine; tests/solver/bit_board_test.cpp holds
// it to each, by name, on random boards, so a change to one is a change here:
// - ResolveMoveTarget: how far a block can be aimed (Reach);
// - SlideBlock on MoveStep: one column at a time, settling after each, cut
//   short once a block falls out of the cell last moved into (AddSlides);
// - SettleBoard: GravityPass until nothing falls, then EraseMatches, until
//   nothing changes; Falls and Matches of engine/rules.h (Settle);
// - LoneColours of engine/rules.h: a colour down to one block (HasLoneBlock).

#include <cstdint>
#include <vector>

#include "engine/gamestate.h"
#include "solver/solver.h"

constexpr int INNER_SIDE = BOARD_SIDE - 2;

// Bit of the inner cell at board column col, row row (both 1-7).
inline int CellBit(int col, int row) { return (row - 1) * 8 + (col - 1); }
inline int BitCol(int bit) { return bit % 8 + 1; }
inline int BitRow(int bit) { return bit / 8 + 1; }

struct Room {
    uint64_t Walls = 0;  // inner walls
    uint64_t Free = 0;   // inner cells that are not wall
};

// The blocks; a colour bit is set only where a block is, so equal boards
// have equal positions.
struct Position {
    uint64_t Blocks = 0;
    uint64_t Colour[3] = {};  // bit k of (colour code - 1)

    bool operator==(const Position&) const = default;
    int ColourAt(int bit) const;
    // Blocks of one colour code.
    uint64_t Of(int colour) const;
};

// The board must have a walled border.
Room RoomOf(const ::Board& board);
Position PositionOf(const ::Board& board);
::Board BoardOf(const Room& room, const Position& position);

// What a move did on the way, for the analyser; nine of them, so sixteen bits.
enum MoveIdea : uint16_t {
    IDEA_TRIPLE = 1,    // three or more touching blocks of one colour vanished together
    IDEA_PULL = 2,      // the slid block had a block on top of it
    IDEA_PARK = 4,      // the slid block dropped into a pit (walls on both sides) and stayed
    IDEA_CHAIN = 8,     // blocks falling after an erasure made another match
    IDEA_DOUBLE = 16,   // blocks of two colours vanished at once
    IDEA_STACK = 32,    // the slid block stayed, standing on another block
    IDEA_TUCK = 64,     // the slid block stayed, under a wall
    IDEA_AWAY = 128,    // set by the analyser: a counter-intuitive move (analyse.h)
    IDEA_BRIDGE = 256,  // the slid block crossed the top of another block and went on
};

constexpr int IDEA_KINDS = 9;

struct BitSuccessor {
    SolveMove Move;
    Position After;
    uint16_t Ideas = 0;
};

// Every move PlayerMoves lists for the board, in the same order, with the
// same boards.
void GenerateMoves(const Room& room, const Position& from, std::vector<BitSuccessor>* out);
// The same, after what out holds already.
void AppendMoves(const Room& room, const Position& from, std::vector<BitSuccessor>* out);

// What one move erased, round by round: the blocks just before each round
// (after their falls) and the cells that vanished in it.
struct EraseRound {
    Position Before;
    uint64_t Gone = 0;
    int Round = 0;  // within one settling after a column of the slide: 0, then 1 and on for a chain
};

// Plays one listed move and appends its rounds of erasure; returns the board
// it leaves (the same as GenerateMoves gives).
Position TraceMove(const Room& room, const Position& from, const SolveMove& move,
                   std::vector<EraseRound>* rounds);

// True when some colour is down to a single block (LoneColours is not 0):
// the board cannot be cleared.
bool HasLoneBlock(const Position& position);
