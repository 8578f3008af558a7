#include "solver/generate.h"

#include <algorithm>
#include <numeric>

#include "engine/rules.h"

namespace {

bool Touches(const ::Board& board, int i, int colour) {
    return board[i - 1] == colour || board[i + 1] == colour || board[i - BOARD_SIDE] == colour ||
           board[i + BOARD_SIDE] == colour;
}

// A block of the colour one step past a neighbour: diagonally, or two cells
// away in its row or column.
bool Near(const ::Board& board, int i, int colour) {
    for (int d : {BOARD_SIDE - 1, BOARD_SIDE + 1, -BOARD_SIDE - 1, -BOARD_SIDE + 1, 2, -2,
                  2 * BOARD_SIDE, -2 * BOARD_SIDE}) {
        int j = i + d;
        if (j >= 0 && j < BOARD_CELLS && board[j] == colour) return true;
    }
    return false;
}

std::vector<int> ColourBag(const BlockShare& blocks, Dice* dice) {
    std::vector<int> bag;
    for (size_t k = 0; k < blocks.Counts.size(); ++k)
        bag.insert(bag.end(), blocks.Counts[k], int(k + 1));
    std::shuffle(bag.begin(), bag.end(), dice->Source());
    return bag;
}

// A colour with at least least blocks, other than the ones given; -1 when
// there is none. The fewest blocks first.
int PickColour(const BlockShare& blocks, int least, std::initializer_list<int> besides) {
    int best = -1;
    for (int k = 0; k < int(blocks.Counts.size()); ++k) {
        if (blocks.Counts[k] < least || std::count(besides.begin(), besides.end(), k)) continue;
        if (best < 0 || blocks.Counts[k] < blocks.Counts[best]) best = k;
    }
    return best;
}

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

BlockShare ShareBlocks(int blocks, int colours, bool aPair, Dice* dice) {
    BlockShare share{std::vector<int>(colours, 2)};
    int first = aPair && colours > 1 ? 1 : 0;
    for (int extra = blocks - 2 * colours; extra > 0; --extra)
        ++share.Counts[dice->Between(first, colours - 1)];
    return share;
}

bool MakeBoard(const ::Board& layout, const BlockShare& blocks, Dice* dice, ::Board* board,
               int nearShare) {
    *board = layout;
    std::vector<int> spots, near;
    for (int colour : ColourBag(blocks, dice)) {
        spots.clear();
        near.clear();
        for (int i = BOARD_SIDE; i < BOARD_CELLS - BOARD_SIDE; ++i) {
            if ((*board)[i] != CELL_EMPTY || (*board)[i + BOARD_SIDE] == CELL_EMPTY ||
                Touches(*board, i, colour))
                continue;
            spots.push_back(i);
            if (Near(*board, i, colour)) near.push_back(i);
        }
        if (spots.empty()) return false;
        const std::vector<int>& from = !near.empty() && dice->Below(100) < nearShare ? near : spots;
        (*board)[from[dice->Below(int(from.size()))]] = colour;
    }
    return true;
}

namespace {

bool Free(const ::Board& b, int i) { return Inner(i) && b[i] == CELL_EMPTY; }
bool Stands(const ::Board& b, int i) { return b[i + BOARD_SIDE] != CELL_EMPTY; }

// Where a block of the colour slid from start by steps columns in direction
// comes to rest beside a block of its colour (and so would vanish): -1 when
// the walk refuses the aim or the block meets none.
int MeetingPoint(const ::Board& b, int start, int direction, int steps, int colour) {
    int at = start;
    for (int k = 1; k <= steps; ++k) {
        if (!Free(b, at + direction) || !Stands(b, at)) return -1;
        at += direction;
        if (!Stands(b, at)) {
            if (k < steps) return -1;
            while (!Stands(b, at)) at += BOARD_SIDE;
        }
        if (Touches(b, at, colour)) return at;
    }
    return -1;
}

bool Beside(int a, int b) { return std::abs(a - b) == 1 || std::abs(a - b) == BOARD_SIDE; }

// The blocks of the colour beside at are the partners, all of them.
bool MeetsExactly(const ::Board& b, int at, int colour, int partner, int second) {
    for (int d : {-1, 1, -BOARD_SIDE, BOARD_SIDE})
        if (b[at + d] == colour && at + d != partner && at + d != second) return false;
    return Beside(at, partner) && (second < 0 || Beside(at, second));
}

// Adds to a settled board a group of the colour (two or three blocks) that
// one slide of the last of them clears, leaving the board as it was.
bool AddGroup(::Board* b, int colour, int size, Dice* dice) {
    std::vector<int> rests;
    for (int i = 0; i < BOARD_CELLS; ++i)
        if (Free(*b, i) && Stands(*b, i) && !Touches(*b, i, colour)) rests.push_back(i);
    struct Plan {
        int Partner, Second, Start;
    };
    std::vector<Plan> plans;
    for (int p : rests) {
        for (int q : size == 3 ? rests : std::vector<int>{-1}) {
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

bool PlaceInGroups(const ::Board& layout, const BlockShare& blocks, Dice* dice, ::Board* board) {
    *board = layout;
    std::vector<std::pair<int, int>> groups;  // colour, size
    for (size_t k = 0; k < blocks.Counts.size(); ++k) {
        int left = blocks.Counts[k];
        while (left > 0) {
            int size = left == 3 || (left > 4 && dice->OneIn(2)) ? 3 : 2;
            groups.push_back({int(k + 1), size});
            left -= size;
        }
    }
    std::shuffle(groups.begin(), groups.end(), dice->Source());
    for (auto [colour, size] : groups)
        if (!AddGroup(board, colour, size, dice)) return false;
    return true;
}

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
        if (IsBlock((*board)[a - BOARD_SIDE])) return false;
        std::vector<int> spots;
        int32_t colour = (*board)[a];
        (*board)[a] = CELL_EMPTY;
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

bool PlantLock(::Board* layout, BlockShare* blocks, Dice* dice) {
    int x = PickColour(*blocks, 2, {});
    int y = PickColour(*blocks, 2, {x});
    int w = PickColour(*blocks, 2, {x, y});
    if (x < 0 || y < 0 || w < 0 || blocks->Counts[x] != 2) return false;
    int side = dice->OneIn(2) ? 1 : -1;
    int col = side > 0 ? dice->Between(2, 5) : dice->Between(3, 6);
    int row = dice->Between(3, BOARD_SIDE - 2);
    auto at = [&](int dc, int dr) -> int32_t& {
        return (*layout)[(row + dr) * BOARD_SIDE + col + dc * side];
    };
    for (int dr : {-2, -1, 0}) at(-1, dr) = CELL_WALL;
    // Under the third colour's block, beside and over the block on it (so
    // that nothing falls on that one and matches it from above), the floor.
    at(1, 0) = at(2, 0) = at(2, -2) = at(1, -3) = at(0, 1) = CELL_WALL;
    at(2, -1) = CELL_EMPTY;
    at(0, -2) = at(0, 0) = x + 1;
    at(0, -1) = at(1, -2) = y + 1;
    at(1, -1) = w + 1;
    blocks->Counts[x] -= 2;
    blocks->Counts[y] -= 2;
    blocks->Counts[w] -= 1;
    return true;
}

bool MakeCandidate(const Recipe& recipe, Dice* dice, ::Board* board) {
    BlockShare share{recipe.Counts};
    if (share.Counts.empty())
        share = ShareBlocks(dice->Between(recipe.MinBlocks, recipe.MaxBlocks), recipe.Colours,
                            recipe.Lock, dice);
    ::Board layout;
    if (recipe.MinEmpties >= 0) {
        int empties = dice->Between(recipe.MinEmpties, recipe.MaxEmpties);
        if (!DrawTightRoom(share.Total() + empties, dice, &layout)) return false;
    } else {
        layout = DrawShape(recipe.Family, dice);
    }
    if (recipe.Bare)
        for (int i = 0; i < BOARD_CELLS; ++i)
            if (Inner(i)) layout[i] = CELL_EMPTY;
    if (recipe.Lock && !PlantLock(&layout, &share, dice)) return false;
    if (recipe.InGroups) return PlaceInGroups(layout, share, dice, board);
    return MakeBoard(layout, share, dice, board, recipe.NearShare);
}

void Recolour(::Board* board, const std::vector<int>& codes) {
    for (int32_t& cell : *board)
        if (IsBlock(cell)) cell = codes[cell - 1];
}
