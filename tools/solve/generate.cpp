/*
 * Makes random boards and passes on those whose shortest solution has the wanted number of moves.
 * Each attempt lays walls, drops a shuffled bag of coloured blocks on supported cells, solves the
 * board and, if it fits the band, counts the first moves that keep to the shortest length. One
 * random generator, seeded once, runs through all the steps, so adding, removing or reordering a
 * draw changes the boards that follow for a given seed.
 */
#include "tools/solve/generate.h"

#include <algorithm>
#include <random>

#include "engine/gamestate.h"
#include "engine/level_format.h"
#include "tools/solve/solver.h"

namespace {

constexpr int INNER_LAST = BOARD_SIDE - 2;

int Index(int col, int row) { return row * BOARD_SIDE + col; }

::Board WalledBoard() {
    ::Board board;
    board.fill(CELL_WALL);
    for (int row = 1; row <= INNER_LAST; ++row)
        for (int col = 1; col <= INNER_LAST; ++col) board[Index(col, row)] = CELL_EMPTY;
    return board;
}

// A stepped floor rising from the bottom and a few short ledges.
void AddWalls(::Board* board, const GenerateOptions& options, std::mt19937* random) {
    int height = int((*random)() % (options.FloorHeight + 1));
    for (int col = 1; col <= INNER_LAST; ++col) {
        // Neighbouring columns differ by at most one step: the draw of 0, 1 or 2 becomes -1, 0 or
        // 1.
        height = std::clamp(height + int((*random)() % 3) - 1, 0, options.FloorHeight);
        for (int h = 0; h < height; ++h) (*board)[Index(col, INNER_LAST - h)] = CELL_WALL;
    }
    for (int i = 0; i < options.Ledges; ++i) {
        int row = 2 + int((*random)() % (INNER_LAST - 2));
        int col = 1 + int((*random)() % INNER_LAST);
        int length = 1 + int((*random)() % 3);
        for (int c = col; c < std::min(col + length, INNER_LAST + 1); ++c)
            (*board)[Index(c, row)] = CELL_WALL;
    }
}

// Colours must not be empty. Seven blocks in two even colours give 7 / 2 = 3 of each, then one
// drawn at random; otherwise the bag starts with two of each.
std::vector<int> ColourBag(const GenerateOptions& options, std::mt19937* random) {
    std::vector<int> bag;
    int each = options.EvenColours ? options.Blocks / int(options.Colours.size()) : 2;
    for (int colour : options.Colours) bag.insert(bag.end(), each, colour);
    while (int(bag.size()) < options.Blocks)
        bag.push_back(options.Colours[(*random)() % options.Colours.size()]);
    std::shuffle(bag.begin(), bag.end(), *random);
    return bag;
}

// Neighbours lie one index to either side and one board side up and down, so i must be an inner
// cell or the indices may leave the board.
bool Touches(const ::Board& board, int i, int colour) {
    return board[i - 1] == colour || board[i + 1] == colour || board[i - BOARD_SIDE] == colour ||
           board[i + BOARD_SIDE] == colour;
}

// Drops each block of the bag on a random supported cell where it touches
// no block of its own colour; false when the bag does not fit.
bool AddBlocks(::Board* board, const GenerateOptions& options, std::mt19937* random) {
    for (int colour : ColourBag(options, random)) {
        // Listed afresh for each block, since a placed block takes up a cell and can support
        // another above it.
        std::vector<int> spots;
        for (int i = BOARD_SIDE; i < BOARD_CELLS - BOARD_SIDE; ++i)
            if ((*board)[i] == CELL_EMPTY && (*board)[i + BOARD_SIDE] != CELL_EMPTY &&
                !Touches(*board, i, colour))
                spots.push_back(i);
        if (spots.empty()) return false;
        (*board)[spots[(*random)() % spots.size()]] = colour;
    }
    return true;
}

int WinningFirstMoves(const ::Board& start, int minMoves, int64_t limit) {
    std::vector<Successor> first;
    PlayerMoves(start, &first);
    std::vector<::Board> seen;
    int winning = 0;
    for (const Successor& s : first) {
        // Different moves can end in the same board, which is solved and counted once.
        if (std::find(seen.begin(), seen.end(), s.After) != seen.end()) continue;
        seen.push_back(s.After);
        SolveResult r = SolveBoard(s.After, limit);
        // A move keeps the minimum when the rest takes one move fewer; a board that hits the limit
        // does not count.
        winning += r.Status == SolveStatus::Solved && int(r.Moves.size()) == minMoves - 1;
    }
    return winning;
}

}  // namespace

void GenerateLevels(const GenerateOptions& options,
                    const std::function<void(const Candidate&)>& keep) {
    std::mt19937 random(options.Seed);
    for (int attempt = 0; attempt < options.Tries; ++attempt) {
        ::Board board = WalledBoard();
        AddWalls(&board, options, &random);
        if (!AddBlocks(&board, options, &random)) continue;
        SolveResult r = SolveBoard(board, options.StateLimit);
        int moves = int(r.Moves.size());
        if (r.Status != SolveStatus::Solved || moves < options.MinMoves || moves > options.MaxMoves)
            continue;
        // A board after one move rarely has more to search than the start.
        keep({EncodeLevel(board), moves, r.StatesExplored,
              WinningFirstMoves(board, moves, 2 * r.StatesExplored)});
    }
}
