/*
 * Builds one random candidate board from a recipe, and alters or recolours finished boards. A
 * recipe's block counts are fixed or drawn first, then a room is drawn, a mechanism may be planted
 * in it, and the remaining blocks are placed singly or in groups. All placing steps keep the same
 * two rules: a block stands on a wall or a block, and touches none of its own colour. Choices come
 * from the one Dice passed along, so adding, dropping or reordering a draw changes the boards a
 * seed yields. A false return means this try failed and the caller may draw again.
 */
#include "solver/generate.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

#include "engine/rules.h"

namespace {

// A cell a mechanism keeps empty while the other blocks are placed: no block
// goes there, and none stands on it.
constexpr int32_t CELL_KEPT = -1;

// Reads the cell one row down, so i must not lie in the bottom row. A kept cell is neither wall
// nor block and so holds nothing up.
bool Stands(const ::Board& b, int i) {
    return b[i + BOARD_SIDE] == CELL_WALL || IsBlock(b[i + BOARD_SIDE]);
}

// Reads all four neighbours without a bounds check; callers test first that the cell is empty or
// lies inside the border.
bool Touches(const ::Board& board, int i, int colour) {
    return board[i - 1] == colour || board[i + 1] == colour || board[i - BOARD_SIDE] == colour ||
           board[i + BOARD_SIDE] == colour;
}

// A block of the colour one step past a neighbour: diagonally, or two cells
// away in its row or column.
bool Near(const ::Board& board, int i, int colour) {
    for (int d : {BOARD_SIDE - 1, BOARD_SIDE + 1, -BOARD_SIDE - 1, -BOARD_SIDE + 1, 2, -2,
                  2 * BOARD_SIDE, -2 * BOARD_SIDE}) {
        // Only the board's ends need checking. From an inner cell a step of two along the row can
        // wrap, but then it lands in a border column, where no block is placed.
        int j = i + d;
        if (j >= 0 && j < BOARD_CELLS && board[j] == colour) return true;
    }
    return false;
}

// One entry for each block still to place, as its colour code: counts {2, 3} give 1, 1, 2, 2, 2
// before the shuffle. Counts index from 0, codes from 1.
std::vector<int> ColourBag(const BlockShare& blocks, Dice* dice) {
    std::vector<int> bag;
    for (size_t k = 0; k < blocks.Counts.size(); ++k)
        bag.insert(bag.end(), blocks.Counts[k], int(k + 1));
    dice->Shuffle(&bag);
    return bag;
}

// An inner cell has all four neighbours on the board, which is what makes Stands and Touches valid
// for it.
bool Inner(int i) {
    int col = i % BOARD_SIDE, row = i / BOARD_SIDE;
    return col > 0 && col < BOARD_SIDE - 1 && row > 0 && row < BOARD_SIDE - 1;
}

int Count(const ::Board& board, int32_t code) {
    int n = 0;
    for (int i = 0; i < BOARD_CELLS; ++i) n += Inner(i) && board[i] == code;
    return n;
}

}  // namespace

int BlockShare::Total() const { return std::accumulate(Counts.begin(), Counts.end(), 0); }

int InnerWallCount(const ::Board& board) { return Count(board, CELL_WALL); }

// Gives each colour two blocks, then hands out the extras one by one to a colour with the fewest,
// ties drawn by dice. The first pairs colours stay at exactly two, but at least one colour is left
// open for extras. Nine blocks, three colours, one pair: {2,2,2} becomes {2,3,3} after two extras,
// then {2,4,3} or {2,3,4}.
BlockShare ShareBlocks(int blocks, int colours, int pairs, Dice* dice) {
    BlockShare share{std::vector<int>(colours, 2)};
    int first = std::min(pairs, colours - 1);
    std::vector<int> fewest;
    for (int extra = blocks - 2 * colours; extra > 0 && first < colours; --extra) {
        fewest.clear();
        for (int k = first; k < colours; ++k) {
            // A lower count restarts the list, so it ends up holding just the colours tied for the
            // fewest.
            if (!fewest.empty() && share.Counts[k] < share.Counts[fewest[0]]) fewest.clear();
            if (fewest.empty() || share.Counts[k] == share.Counts[fewest[0]]) fewest.push_back(k);
        }
        ++share.Counts[fewest[dice->Below(int(fewest.size()))]];
    }
    return share;
}

// Each block goes to a spot valid at that moment, so later ones may stack on earlier ones. Filling
// an empty cell takes no support away, and the colour test works both ways, so blocks already
// placed stay valid. On false the board is left partly filled.
bool MakeBoard(const ::Board& layout, const BlockShare& blocks, Dice* dice, ::Board* board,
               int nearShare) {
    *board = layout;
    std::vector<int> spots, near;
    for (int colour : ColourBag(blocks, dice)) {
        spots.clear();
        near.clear();
        for (int i = BOARD_SIDE; i < BOARD_CELLS - BOARD_SIDE; ++i) {
            if ((*board)[i] != CELL_EMPTY || !Stands(*board, i) || Touches(*board, i, colour))
                continue;
            spots.push_back(i);
            if (Near(*board, i, colour)) near.push_back(i);
        }
        if (spots.empty()) return false;
        // nearShare is a percentage: that often the block goes near one of its colour, when such a
        // spot exists. With no near spot the percentage is not rolled at all.
        const std::vector<int>& from = !near.empty() && dice->Below(100) < nearShare ? near : spots;
        (*board)[from[dice->Below(int(from.size()))]] = colour;
    }
    return true;
}

namespace {

bool Free(const ::Board& b, int i) { return Inner(i) && b[i] == CELL_EMPTY; }

// Where a block of the colour slid from start by steps columns in direction
// comes to rest beside a block of its colour (and so would vanish): -1 when
// the walk refuses the aim or the block meets none.
int MeetingPoint(const ::Board& b, int start, int direction, int steps, int colour) {
    int at = start;
    for (int k = 1; k <= steps; ++k) {
        if (!Free(b, at + direction) || !Stands(b, at)) return -1;
        at += direction;
        if (!Stands(b, at)) {
            // A fall may only end the slide: with an edge after one column, steps of 1 drops the
            // block there, while steps of 2 is refused.
            if (k < steps) return -1;
            while (!Stands(b, at)) at += BOARD_SIDE;
        }
        // Checked after every column, so a longer aim still stops at the first meeting.
        if (Touches(b, at, colour)) return at;
    }
    return -1;
}

bool Beside(int a, int b) { return std::abs(a - b) == 1 || std::abs(a - b) == BOARD_SIDE; }

// The blocks of the colour beside at are the partners, all of them.
bool MeetsExactly(const ::Board& b, int at, int colour, int partner, int second) {
    // A third party of the same colour, from an earlier group, would vanish too and leave that
    // group short. For a pair, second is -1 and matches no neighbour.
    for (int d : {-1, 1, -BOARD_SIDE, BOARD_SIDE})
        if (b[at + d] == colour && at + d != partner && at + d != second) return false;
    return Beside(at, partner) && (second < 0 || Beside(at, second));
}

// Adds to a settled board a group of the colour (two or three blocks) that
// one slide of the last of them clears, leaving the board as it was.
bool AddGroup(::Board* b, int colour, int size, Dice* dice) {
    // Resting places are taken on the board before the group is added, so no member stands on
    // another and removing them drops nothing.
    std::vector<int> rests;
    for (int i = 0; i < BOARD_CELLS; ++i)
        if (Free(*b, i) && Stands(*b, i) && !Touches(*b, i, colour)) rests.push_back(i);
    struct Plan {
        int Partner, Second, Start;
    };
    std::vector<Plan> plans;
    for (int p : rests) {
        for (int q : size == 3 ? rests : std::vector<int>{-1}) {
            // q > p counts each pair of resting blocks once; two that are side by side would
            // already be touching.
            if (q == p || (q >= 0 && (q < p || Beside(p, q)))) continue;
            ::Board with = *b;
            with[p] = colour;
            if (q >= 0) with[q] = colour;
            for (int start : rests) {
                if (start == p || start == q || !Free(with, start) || Touches(with, start, colour))
                    continue;
                for (int direction : {-1, 1}) {
                    for (int steps = 1; steps <= 4; ++steps) {
                        int meet = MeetingPoint(with, start, direction, steps, colour);
                        if (meet < 0) continue;
                        if (MeetsExactly(with, meet, colour, p, q)) plans.push_back({p, q, start});
                        // Longer slides this way would meet at the same cell, so each start and
                        // direction gives at most one plan.
                        break;
                    }
                }
            }
        }
    }
    if (plans.empty()) return false;
    const Plan& plan = plans[dice->Below(int(plans.size()))];
    for (int i : {plan.Partner, plan.Second, plan.Start})
        if (i >= 0) (*b)[i] = colour;
    return true;
}

}  // namespace

// Since each group can be cleared by one slide that restores the board before it, clearing them
// last to first leads back to the layout. On false the board holds the groups added so far.
bool PlaceInGroups(const ::Board& layout, const BlockShare& blocks, Dice* dice, ::Board* board) {
    *board = layout;
    std::vector<std::pair<int, int>> groups;  // colour, size
    for (size_t k = 0; k < blocks.Counts.size(); ++k) {
        int left = blocks.Counts[k];
        while (left > 0) {
            // Never leaves a single block over: 4 always splits into 2 and 2, while 5 becomes 3
            // and 2 in either order.
            int size = left == 3 || (left > 4 && dice->OneIn(2)) ? 3 : 2;
            groups.push_back({int(k + 1), size});
            left -= size;
        }
    }
    dice->Shuffle(&groups);
    for (auto [colour, size] : groups)
        if (!AddGroup(board, colour, size, dice)) return false;
    return true;
}

// Tries one small change, half the time a swap of two blocks and otherwise a move of one. On false
// the board is as it was.
bool ChangeBlocks(::Board* board, Dice* dice) {
    std::vector<int> blocks;
    for (int i = 0; i < BOARD_CELLS; ++i)
        if (IsBlock((*board)[i])) blocks.push_back(i);
    if (blocks.size() < 2) return false;
    ::Board before = *board;
    int a = blocks[dice->Below(int(blocks.size()))];
    if (dice->OneIn(2)) {
        int b = blocks[dice->Below(int(blocks.size()))];
        if ((*board)[a] == (*board)[b]) return false;
        std::swap((*board)[a], (*board)[b]);
        if (SettledAt(*board, a) && SettledAt(*board, b)) return true;
    } else {
        // Moving a block from under another would leave the upper one hanging.
        if (IsBlock((*board)[a - BOARD_SIDE])) return false;
        std::vector<int> spots;
        int32_t colour = (*board)[a];
        (*board)[a] = CELL_EMPTY;
        // The block is lifted off before the search, so its old cell neither supports a spot nor
        // counts as a touching colour. That cell itself is skipped, as it would change nothing.
        for (int i = BOARD_SIDE; i < BOARD_CELLS - BOARD_SIDE; ++i)
            if (i != a && Free(*board, i) && Stands(*board, i) && !Touches(*board, i, colour))
                spots.push_back(i);
        if (!spots.empty()) {
            (*board)[spots[dice->Below(int(spots.size()))]] = colour;
            return true;
        }
    }
    *board = before;
    return false;
}

namespace {

// The mechanisms' pictures, top row first: # wall, . empty, A-C blocks of one
// colour each, blank: left as the layout has it. The last row stands on the
// floor or on walls the picture draws.
const char* const* Picture(Mechanism mechanism) {
    // Rows of one picture must be equally long, since the width is read from the first; nullptr
    // ends the rows.
    static const char* const TWO[] = {"  A. ", "#AB.#", "###B#", "   # ", nullptr};
    static const char* const LOCK[] = {"  # ", "#AB#", "#BC.", "#A##", " #  ", nullptr};
    static const char* const DOUBLE[] = {"  .  ", " #A#.", "#AB.C", "#BC.#", "#####", nullptr};
    static const char* const THREE[] = {" .   ", "#A#  ", "#B# .", "#C..C",
                                        "#B###", "#A#  ", " #   ", nullptr};
    switch (mechanism) {
    case Mechanism::LOCK: return LOCK;
    case Mechanism::TWO: return TWO;
    case Mechanism::DOUBLE: return DOUBLE;
    case Mechanism::THREE_STAGE: return THREE;
    case Mechanism::NONE: break;
    }
    return nullptr;
}

// Blocks of each role the picture holds.
std::array<int, 3> RoleCounts(const char* const* picture) {
    std::array<int, 3> counts{};
    for (const char* const* row = picture; *row; ++row)
        for (const char* c = *row; *c; ++c)
            if (*c >= 'A' && *c <= 'C') ++counts[*c - 'A'];
    return counts;
}

}  // namespace

// How many colours must have exactly two blocks for the picture: two for LOCK, whose C appears
// once, and three for DOUBLE. ShareBlocks takes this as pairs.
int PairsOf(Mechanism mechanism) {
    const char* const* picture = Picture(mechanism);
    if (!picture) return 0;
    std::array<int, 3> counts = RoleCounts(picture);
    return int(std::count(counts.begin(), counts.end(), 2));
}

// Gives each role its own colour, draws a place and perhaps a mirror image, and writes the picture
// over the layout. The planted blocks come off the counts: LOCK with {2,2,4} leaves {0,0,3}. On
// false neither layout nor counts have changed.
bool PlantMechanism(Mechanism mechanism, ::Board* layout, BlockShare* blocks, Dice* dice) {
    const char* const* picture = Picture(mechanism);
    if (!picture) return true;
    std::array<int, 3> counts = RoleCounts(picture);
    // A pair role takes a colour of exactly two, a lone one a colour of two or more.
    std::array<int, 3> colour{-1, -1, -1};
    for (int role = 0; role < 3; ++role) {
        if (counts[role] == 0) continue;
        for (int k = 0; k < int(blocks->Counts.size()) && colour[role] < 0; ++k) {
            bool taken = std::count(colour.begin(), colour.end(), k) > 0;
            if (!taken && (counts[role] == 2 ? blocks->Counts[k] == 2 : blocks->Counts[k] >= 2))
                colour[role] = k;
        }
        if (colour[role] < 0) return false;
    }
    int height = 0, width = int(std::strlen(picture[0]));
    while (picture[height]) ++height;
    bool mirror = dice->OneIn(2);
    int left = dice->Between(0, BOARD_SIDE - width), top = dice->Between(0, BOARD_SIDE - height);
    // The first pass only checks the fit, so a picture that meets the border wrongly is never half
    // drawn.
    for (int pass = 0; pass < 2; ++pass) {
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c) {
                char cell = picture[r][mirror ? width - 1 - c : c];
                int col = left + c, row = top + r;
                if (cell == ' ') continue;
                if (!Inner(row * BOARD_SIDE + col)) {
                    if (cell != '#') return false;  // walls may meet the border
                    continue;
                }
                if (pass == 0) continue;  // first see that it fits
                int32_t code = cell == '#'   ? CELL_WALL
                               : cell == '.' ? CELL_KEPT
                                             : int32_t(colour[cell - 'A'] + 1);
                (*layout)[row * BOARD_SIDE + col] = code;
            }
        }
    }
    for (int role = 0; role < 3; ++role)
        if (counts[role]) blocks->Counts[colour[role]] -= counts[role];
    return true;
}

bool MakeCandidate(const Recipe& recipe, Dice* dice, ::Board* board) {
    BlockShare share{recipe.Counts};
    // The share must be settled before the room, because a tight room is sized by blocks plus
    // empty cells: ten blocks and two empties ask for twelve.
    if (share.Counts.empty())
        share = ShareBlocks(dice->Between(recipe.MinBlocks, recipe.MaxBlocks), recipe.Colours,
                            PairsOf(recipe.Plant), dice);
    ::Board layout;
    if (recipe.MinEmpties >= 0) {
        int empties = dice->Between(recipe.MinEmpties, recipe.MaxEmpties);
        if (!DrawTightRoom(share.Total() + empties, dice, &layout)) return false;
    } else {
        layout = DrawShape(recipe.Family, dice);
    }
    // Clearing has to come before planting, or it would wipe out the mechanism's walls and blocks.
    if (recipe.Bare)
        for (int i = 0; i < BOARD_CELLS; ++i)
            if (Inner(i)) layout[i] = CELL_EMPTY;
    if (!PlantMechanism(recipe.Plant, &layout, &share, dice)) return false;
    bool made = recipe.InGroups ? PlaceInGroups(layout, share, dice, board)
                                : MakeBoard(layout, share, dice, board, recipe.NearShare);
    // Kept cells matter only during placement; the finished board must show them as plain empty
    // cells, even when placing failed.
    std::replace(board->begin(), board->end(), CELL_KEPT, int32_t(CELL_EMPTY));
    return made;
}

// codes[0] is the new code for colour 1, and so on, with an entry needed for every colour on the
// board. Each cell is rewritten once from its old code, so {2, 1} swaps two colours cleanly.
void Recolour(::Board* board, const std::vector<int>& codes) {
    for (int32_t& cell : *board)
        if (IsBlock(cell)) cell = codes[cell - 1];
}
