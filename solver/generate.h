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

// blocks shared out among colours, two each and the rest at random; with
// aPair, the first colour keeps exactly two (a chain lock needs one).
BlockShare ShareBlocks(int blocks, int colours, bool aPair, Dice* dice);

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

// Builds into the layout a lock that only a chain reaction opens: a block
// walled in on top of another colour's block, the first colour's other block
// under them; beside the middle one a third colour's block with a block of
// the middle colour on it, walled in on the other side and above. Moving or
// matching the third colour's block drops that one beside the middle block,
// whose match drops the top block onto its partner. Takes the colours from
// blocks (the outer one must have exactly two blocks) and leaves there the
// counts still to place. False when the colours do not allow it.
bool PlantLock(::Board* layout, BlockShare* blocks, Dice* dice);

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
    bool Lock = false;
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
