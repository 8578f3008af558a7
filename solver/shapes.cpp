/*
 * Draws random wall layouts family by family and, the other way round, tells a layout's family
 * from its walls. DrawShape hands an empty walled room to one drawer, which adds walls or, for
 * corridors, fills the room and carves it. ClassifyShape knows nothing of what was drawn, so a
 * layout drawn as one family can be classed as another. The randomness comes from the caller's
 * Dice alone, so adding, dropping or reordering a draw changes the layouts a seed gives.
 * WallOverlap compares two boards by the same set of inner walls that the classifier counts.
 */
#include "solver/shapes.h"

#include <algorithm>
#include <array>
#include <set>

namespace {

constexpr int FIRST = 1;              // first inner row and column
constexpr int LAST = BOARD_SIDE - 2;  // last inner row and column
constexpr int BORDER_HEIGHT = LAST;   // a side wall counts as a column full of wall
constexpr int MANY_WALLS = 18;        // inner walls of a corridor layout at least

using Heights = std::array<int, BOARD_SIDE>;  // walls stacked on the floor, per inner column

int Index(int col, int row) { return row * BOARD_SIDE + col; }

bool Inner(int col, int row) { return col >= FIRST && col <= LAST && row >= FIRST && row <= LAST; }

// Outside the inner cells the answer is wall without reading the array, so neighbours can be asked
// for at the edge. A cell holding a block counts as not wall.
bool WallAt(const ::Board& b, int col, int row) {
    return !Inner(col, row) || b[Index(col, row)] == CELL_WALL;
}

// Cells outside the inner area are skipped, so a drawer may run past the edge without harm.
void Wall(::Board* b, int col, int row) {
    if (Inner(col, row)) (*b)[Index(col, row)] = CELL_WALL;
}

::Board EmptyRoom() {
    ::Board b;
    b.fill(CELL_WALL);
    for (int row = FIRST; row <= LAST; ++row)
        for (int col = FIRST; col <= LAST; ++col) b[Index(col, row)] = CELL_EMPTY;
    return b;
}

// Heights count up from the bottom inner row: a height of 3 fills rows LAST, LAST - 1 and LAST -
// 2.
void RaiseFloor(::Board* b, const Heights& h) {
    for (int col = FIRST; col <= LAST; ++col)
        for (int k = 0; k < h[col]; ++k) Wall(b, col, LAST - k);
}

// One level for the whole floor, with about one column in four a cell lower; at level 0 the clamp
// keeps those columns at 0.
Heights FlatFloor(Dice* dice, int high) {
    Heights h{};
    int level = dice->Between(0, high);
    for (int col = FIRST; col <= LAST; ++col)
        h[col] = std::max(0, level - (dice->OneIn(4) ? 1 : 0));
    return h;
}

void DrawOpen(::Board* b, Dice* dice) {
    int walls = dice->Below(4);
    // A spot that touches another wall uses up a try, so the room may end with fewer walls than
    // drawn.
    for (int tries = 0; walls > 0 && tries < 50; ++tries) {
        int col = dice->Between(FIRST, LAST), row = dice->Between(FIRST + 2, LAST);
        // WallAt calls the border wall, so the sides and the bottom need their own exceptions. The
        // cell above needs none, since row starts at FIRST + 2.
        bool alone = !WallAt(*b, col, row) && (col == FIRST || !WallAt(*b, col - 1, row)) &&
                     (col == LAST || !WallAt(*b, col + 1, row)) && !WallAt(*b, col, row - 1) &&
                     (row == LAST || !WallAt(*b, col, row + 1));
        if (!alone) continue;
        Wall(b, col, row);
        --walls;
    }
}

void DrawSteps(::Board* b, Dice* dice) {
    Heights h{};
    h[FIRST] = dice->Between(0, 3);
    // Neighbours differ by at most two, yet heights such as 3, 1, 3 can come up, which
    // ClassifyShape calls PITS.
    for (int col = FIRST + 1; col <= LAST; ++col)
        h[col] = std::clamp(h[col - 1] + dice->Between(-2, 2), 0, 4);
    RaiseFloor(b, h);
}

void DrawPits(::Board* b, Dice* dice) {
    Heights h = FlatFloor(dice, 1);
    int base = dice->Between(2, 3);
    for (int col = FIRST; col <= LAST; ++col) h[col] += base;
    // The pits are cut one after another into the same heights, so a second one may land on or
    // beside the first and change it.
    for (int pits = dice->Between(1, 2); pits > 0; --pits) {
        int col = dice->Between(FIRST, LAST);
        // At least two below the base, the depth HasPit asks for: base 3 gives a pit of height 0
        // or 1.
        h[col] = dice->Between(0, base - 2);
        if (dice->OneIn(2)) {  // a funnel: the sides rise towards the pit
            if (col > FIRST) h[col - 1] = std::min(base + 1, 5);
            if (col < LAST) h[col + 1] = std::min(base + 1, 5);
        }
    }
    RaiseFloor(b, h);
}

// A wall segment from col over length cells in row.
void Segment(::Board* b, int row, int col, int length) {
    for (int c = col; c < col + length; ++c) Wall(b, c, row);
}

void DrawShelves(::Board* b, Dice* dice) {
    RaiseFloor(b, FlatFloor(dice, 1));
    for (int shelves = dice->Between(1, 3); shelves > 0; --shelves) {
        // The lowest shelf row is LAST - 2 and the floor is at most one high, so a free row stays
        // under each shelf until a tower is put there.
        int length = dice->Between(2, 4), row = dice->Between(FIRST + 1, LAST - 2);
        Segment(b, row, dice->OneIn(2) ? FIRST : LAST - length + 1, length);
    }
    for (int towers = dice->Below(3); towers > 0; --towers) {
        int col = dice->Between(FIRST, LAST);
        for (int k = dice->Between(2, 4); k > 0; --k) Wall(b, col, LAST - k + 1);
    }
}

void DrawTrays(::Board* b, Dice* dice) {
    RaiseFloor(b, FlatFloor(dice, 1));
    for (int trays = dice->Between(1, 2); trays > 0; --trays) {
        int width = dice->Between(3, 5), row = dice->Between(FIRST + 2, LAST - 1);
        // The last start column still leaves room for the whole width, so both lips land on inner
        // cells.
        int col = dice->Between(FIRST, LAST - width + 1);
        Segment(b, row, col, width);
        Wall(b, col, row - 1);
        Wall(b, col + width - 1, row - 1);
    }
}

void DrawLedges(::Board* b, Dice* dice) {
    RaiseFloor(b, FlatFloor(dice, 1));
    bool left = dice->OneIn(2);
    // Either start row leaves room for two ledges, in rows 2 and 4 or 3 and 5. Lengths of 3 and 4
    // do not pass each other, so HasLedges turns such a draw down.
    for (int row = dice->Between(FIRST + 1, FIRST + 2); row <= LAST - 2; row += 2) {
        int length = dice->Between(3, 5);
        Segment(b, row, left ? FIRST : LAST - length + 1, length);
        left = !left;
    }
}

// Everything wall but passages a row or two high, joined by shafts.
void DrawCorridors(::Board* b, Dice* dice) {
    for (int row = FIRST; row <= LAST; ++row)
        for (int col = FIRST; col <= LAST; ++col) Wall(b, col, row);
    auto open = [&](int col, int row) {
        if (Inner(col, row)) (*b)[Index(col, row)] = CELL_EMPTY;
    };
    // Each turn of the loop carves one passage, then picks the shaft and the span of the next. The
    // shaft lies within the passage just carved, and the next span is set around it, so the two
    // always connect.
    int row = dice->Between(FIRST + 1, FIRST + 2);
    int from = dice->Between(FIRST, FIRST + 2), to = dice->Between(LAST - 2, LAST);
    int shaft = -1;
    while (row <= LAST) {
        int height = row < LAST && dice->OneIn(3) ? 2 : 1;
        for (int c = from; c <= to; ++c)
            for (int k = 0; k < height; ++k) open(c, row + k);
        // Opens the wall row left between the passages, and the row above it, which is already
        // open. After a passage in row 2 of height 1 the next is in row 4, and the shaft opens
        // rows 3 and 2.
        if (shaft >= 0)
            for (int r = row - 1; r > row - 3; --r) open(shaft, r);
        shaft = dice->Between(from, to);
        row += height + 1;
        from = std::clamp(shaft - dice->Between(1, 4), FIRST, LAST);
        to = std::clamp(shaft + dice->Between(1, 4), FIRST, LAST);
    }
}

// Measures each column's stack from the bottom, then fails on a wall anywhere above it. The
// heights are complete only when this returns true.
bool IsFloor(const ::Board& b, Heights* h) {
    for (int col = FIRST; col <= LAST; ++col) {
        int height = 0;
        while (height < LAST && WallAt(b, col, LAST - height)) ++height;
        (*h)[col] = height;
        for (int row = FIRST; row <= LAST - height; ++row)
            if (WallAt(b, col, row)) return false;
    }
    return true;
}

// Heights 3, 1, 4 make a pit, as 1 + 2 <= 3. Beside the border only the inner neighbour matters in
// practice, since the side counts as full height.
bool HasPit(const Heights& h) {
    for (int col = FIRST; col <= LAST; ++col) {
        int left = col == FIRST ? BORDER_HEIGHT : h[col - 1];
        int right = col == LAST ? BORDER_HEIGHT : h[col + 1];
        if (h[col] + 2 <= std::min(left, right)) return true;
    }
    return false;
}

// Walls with empty cells below them, which are not the floor.
bool Hangs(const ::Board& b, int col, int row) {
    // A wall in the bottom inner row never hangs, because the border below it counts as wall.
    return WallAt(b, col, row) && Inner(col, row) && !WallAt(b, col, row + 1);
}

bool HasTray(const ::Board& b) {
    for (int row = FIRST + 1; row < LAST; ++row) {
        for (int col = FIRST; col <= LAST; ++col) {
            int end = col;
            bool hangs = false;
            while (end <= LAST && WallAt(b, end, row)) hangs |= Hangs(b, end++, row);
            int width = end - col;
            // One open cell under the run is enough for it to hang. The cell beside the left lip
            // must be open, or the run is a thicker block of wall and not a tray.
            if (width >= 3 && hangs && WallAt(b, col, row - 1) && WallAt(b, end - 1, row - 1) &&
                !WallAt(b, col + 1, row - 1))
                return true;
            // The run ends at an open cell or past the last column, so the loop's own step may
            // skip that cell.
            col = end;
        }
    }
    return false;
}

// The hanging run of walls in row that starts at the left or right side wall.
int SideLedge(const ::Board& b, int row, bool left) {
    int length = 0;
    for (int col = left ? FIRST : LAST; Inner(col, row) && WallAt(b, col, row);
         col += left ? 1 : -1)
        ++length;
    bool hangs = false;
    for (int k = 0; k < length; ++k) hangs |= Hangs(b, left ? FIRST + k : LAST - k, row);
    // Zero stands for no ledge: a run that rests on wall all along, is shorter than three, or
    // spans the full width.
    return hangs && length >= 3 && length < LAST ? length : 0;
}

// One ledge from the left and one from the right, one under the other, their
// ends passing each other.
bool HasLedges(const ::Board& b) {
    for (int upper = FIRST; upper <= LAST; ++upper) {
        for (int lower = upper + 2; lower <= LAST; ++lower) {
            for (bool left : {true, false}) {
                int a = SideLedge(b, upper, left), c = SideLedge(b, lower, !left);
                // Lengths 4 and 4 add up to 8, more than the 7 columns, so the ledges share a
                // column; 3 and 4 only meet end to end.
                if (a && c && a + c > LAST) return true;
            }
        }
    }
    return false;
}

std::set<int> InnerWalls(const ::Board& b) {
    std::set<int> walls;
    for (int row = FIRST; row <= LAST; ++row)
        for (int col = FIRST; col <= LAST; ++col)
            if (b[Index(col, row)] == CELL_WALL) walls.insert(Index(col, row));
    return walls;
}

bool AllApart(const ::Board& b, const std::set<int>& walls) {
    // Looking right and down is enough, since a touching pair is met from its left or upper wall.
    // The border does not count as a neighbour.
    for (int i : walls) {
        int col = i % BOARD_SIDE, row = i / BOARD_SIDE;
        if (WallAt(b, col + 1, row) && col < LAST) return false;
        if (WallAt(b, col, row + 1) && row < LAST) return false;
    }
    return true;
}

}  // namespace

// Draws a free run per column, then moves the tops until the runs add up to freeCells. The bottoms
// stay put, so each run keeps its footing on wall. A column can shrink to nothing and become
// solid. On false the board is left an empty room.
bool DrawTightRoom(int freeCells, Dice* dice, ::Board* b) {
    *b = EmptyRoom();
    std::array<int, BOARD_SIDE> top{}, bottom{};
    int total = 0;
    for (int col = FIRST; col <= LAST; ++col) {
        bottom[col] = dice->Between(LAST - 2, LAST);
        top[col] = dice->Between(FIRST, bottom[col]);
        total += bottom[col] - top[col] + 1;
    }
    // A pick that cannot grow or shrink still uses up a turn, so the loop ends even when the drawn
    // bottoms leave too little room for the count.
    for (int guard = 0; total != freeCells && guard < 400; ++guard) {
        int col = dice->Between(FIRST, LAST);
        if (total < freeCells && top[col] > FIRST) {
            --top[col];
            ++total;
        } else if (total > freeCells && top[col] <= bottom[col]) {
            ++top[col];
            --total;
        }
    }
    if (total != freeCells) return false;
    for (int col = FIRST; col <= LAST; ++col)
        for (int row = FIRST; row <= LAST; ++row)
            if (row < top[col] || row > bottom[col]) Wall(b, col, row);
    return true;
}

const char* ShapeName(Shape shape) {
    // In the order of the Shape enum, which is used as the index.
    static const char* const NAMES[SHAPE_COUNT] = {"open",      "steps", "pits",  "shelves",
                                                   "corridors", "trays", "ledges"};
    return NAMES[int(shape)];
}

::Board DrawShape(Shape shape, Dice* dice) {
    ::Board b = EmptyRoom();
    switch (shape) {
    case Shape::OPEN: DrawOpen(&b, dice); break;
    case Shape::STEPS: DrawSteps(&b, dice); break;
    case Shape::PITS: DrawPits(&b, dice); break;
    case Shape::SHELVES: DrawShelves(&b, dice); break;
    case Shape::CORRIDORS: DrawCorridors(&b, dice); break;
    case Shape::TRAYS: DrawTrays(&b, dice); break;
    case Shape::LEDGES: DrawLedges(&b, dice); break;
    }
    return b;
}

// The order of the tests matters: a floor of 18 walls or more is CORRIDORS before its steps or
// pits are looked at, and SHELVES takes whatever no other rule claims. Up to three walls that
// touch are not OPEN and go on to the later tests.
Shape ClassifyShape(const ::Board& board) {
    std::set<int> walls = InnerWalls(board);
    if (walls.size() <= 3 && AllApart(board, walls)) return Shape::OPEN;
    if (walls.size() >= MANY_WALLS) return Shape::CORRIDORS;
    Heights h{};
    if (IsFloor(board, &h)) return HasPit(h) ? Shape::PITS : Shape::STEPS;
    if (HasTray(board)) return Shape::TRAYS;
    if (HasLedges(board)) return Shape::LEDGES;
    return Shape::SHELVES;
}

namespace {

double DirectOverlap(const ::Board& a, const ::Board& b) {
    std::set<int> wa = InnerWalls(a), wb = InnerWalls(b);
    // Two rooms without inner walls would otherwise divide zero by zero.
    if (wa.empty() && wb.empty()) return 1;
    size_t both = 0;
    for (int i : wa) both += wb.count(i);
    // Shared walls are in both sizes, so they are taken off once: 4 and 6 walls with 3 in common
    // give 3 / 7.
    return double(both) / double(wa.size() + wb.size() - both);
}

// The board mirrored left to right.
::Board Mirrored(const ::Board& board) {
    ::Board mirrored;
    // Keeps the row and turns the column round: with a side of 9, cell 10 (row 1, column 1) takes
    // cell 16 (row 1, column 7).
    for (int i = 0; i < BOARD_CELLS; ++i)
        mirrored[i] = board[i - i % BOARD_SIDE + BOARD_SIDE - 1 - i % BOARD_SIDE];
    return mirrored;
}

}  // namespace

// Mirroring one board is enough, as mirroring the other instead gives the same share.
double WallOverlap(const ::Board& a, const ::Board& b) {
    return std::max(DirectOverlap(a, b), DirectOverlap(Mirrored(a), b));
}
