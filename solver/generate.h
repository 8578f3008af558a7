#pragma once
// Random settled boards for new levels: a wall layout of a family, blocks
// dropped on it, sometimes a chain lock built in.

#include <cstdint>
#include <vector>

#include "engine/gamestate.h"
#include "solver/shapes.h"

// Blocks of colour k + 1: Counts[k], each at least two.
struct BlockShare {
    std::vector<int> Counts;
    int Total() const;
};

// blocks shared out among colours, two each and the rest one at a time to a
// colour with the fewest (ties at random), so that groups of three are many;
// the first pairs colours keep exactly two (a chain mechanism needs them).
BlockShare ShareBlocks(int blocks, int colours, int pairs, Dice* dice);

// A settled board: the layout with the blocks placed one by one on cells
// that stand on something, none beside a block of its colour; nearShare
// percent of them, where they can, one step past a block of their colour
// (blocks far from their partners rarely meet). False when they do not all
// fit.
bool MakeBoard(const ::Board& layout, const BlockShare& blocks, Dice* dice, ::Board* board,
               int nearShare = 0);

// A board that can be cleared: the blocks placed a group of two or three
// of a colour at a time, each group where one slide of its last block clears
// it and leaves the board as it was before the group came. False when a
// group finds no place.
bool PlaceInGroups(const ::Board& layout, const BlockShare& blocks, Dice* dice, ::Board* board);

// Chain mechanisms a board can be built around, each a small picture of
// walls and blocks (generate.cpp draws them):
enum class Mechanism {
    NONE,
    LOCK,         // a block slid from under another drops it beside its partner, whose
                  // match drops the block walled in above onto its own
    DOUBLE,       // a match under a column drops its two blocks beside their partners at once
    THREE_STAGE,  // a match under a walled column starts two more, one after the other
    TWO,          // no chain: a block slid from under another drops onto its partner in a pit
                  // while the one above falls beside its own, two colours in one move
    // In the chains every block is walled in but the trigger, which comes from
    // where the block it meets cannot reach it in one move: that block could
    // slide out too, but only the chain clears them in one move.
};

// Builds the mechanism into the layout somewhere, mirrored or not, taking its
// colours from blocks (pairs where it needs them; the counts still to place
// stay there). False when it does not fit or the colours do not allow it.
bool PlantMechanism(Mechanism mechanism, ::Board* layout, BlockShare* blocks, Dice* dice);

// Colours with exactly two blocks the mechanism needs.
int PairsOf(Mechanism mechanism);

// One small change of a settled board that keeps it settled, its walls and
// its blocks of each colour: two blocks of different colours swap places, or
// a block with nothing on it moves to another cell. False when the change
// tried does not keep the board settled (the board is then as it was).
bool ChangeBlocks(::Board* board, Dice* dice);

// What a candidate board is made of.
struct Recipe {
    Shape Family = Shape::STEPS;
    int MinBlocks = 6, MaxBlocks = 6;
    int Colours = 2;
    std::vector<int> Counts;  // blocks per colour when fixed; then the two above are ignored
    Mechanism Plant = Mechanism::NONE;
    bool Bare = false;  // no inner wall at all (an open room)
    // A tight room (DrawTightRoom) instead of the family's layout, with room
    // for the blocks and MinEmpties to MaxEmpties empty cells; -1: not asked for.
    int MinEmpties = -1, MaxEmpties = -1;
    int NearShare = 0;      // see MakeBoard
    bool InGroups = false;  // placed by PlaceInGroups
};

// Renames the board's colours 1, 2, ... to the codes given.
void Recolour(::Board* board, const std::vector<int>& codes);

// One try at the recipe; false when this try does not give a board.
bool MakeCandidate(const Recipe& recipe, Dice* dice, ::Board* board);

int InnerWallCount(const ::Board& board);
