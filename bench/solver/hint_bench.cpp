// How long a player waits for a hint: the game's search (its limit, its
// slices, one search object kept from hint to hint) on every board along a
// shortest solution of each built-in level, and on seeded random boards a
// player can reach in each. Goals: median 5 ms or less, worst 50 ms or less.
// The longest slice is what a frame can wait between two hints' slices.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "engine/level_format.h"
#include "engine/levels.h"
#include "solver/bit_board.h"
#include "solver/solver.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int RANDOM_BOARDS = 10'000;  // a level
constexpr int LONGEST_WALK = 20;       // moves from the start

std::vector<::Board> AlongShortestSolutions() {
    std::vector<::Board> boards;
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        ::Board board = BuiltinBoard(level);
        for (const SolveMove& move : SolveBoard(board).Moves) {
            boards.push_back(board);
            board = ReplayMoves(board, {move});
        }
    }
    return boards;
}

// A walk of up to LONGEST_WALK random moves from the level's start, each
// picked among the moves that neither clear the board (the level would be
// over) nor leave a colour with one block (the game warns at once, and the
// hint there is found without a search).
::Board RandomBoard(const Room& room, Position board, std::mt19937* random) {
    std::vector<BitSuccessor> next;
    for (int walk = std::uniform_int_distribution<int>(0, LONGEST_WALK)(*random); walk > 0;
         --walk) {
        GenerateMoves(room, board, &next);
        std::erase_if(next, [](const BitSuccessor& s) {
            return s.After.Blocks == 0 || HasLoneBlock(s.After);
        });
        if (next.empty()) break;
        board = next[std::uniform_int_distribution<size_t>(0, next.size() - 1)(*random)].After;
    }
    return BoardOf(room, board);
}

std::vector<::Board> RandomReachable() {
    std::vector<::Board> boards;
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        ::Board start = BuiltinBoard(level);
        Room room = RoomOf(start);
        std::mt19937 random(uint32_t(level + 1));
        for (int i = 0; i < RANDOM_BOARDS; ++i)
            boards.push_back(RandomBoard(room, PositionOf(start), &random));
    }
    return boards;
}

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Every board once, as the game asks: the same search object, slice by slice.
void MeasureHints(benchmark::State& state, const std::vector<::Board>& boards) {
    SolveSearch search;
    std::vector<double> waits;
    double longestSlice = 0;
    int64_t undecided = 0;
    for (auto _ : state) {
        waits.clear();
        for (const ::Board& board : boards) {
            Clock::time_point start = Clock::now();
            search.Start(board, GAME_SEARCH_LIMIT);
            for (bool done = false; !done;) {
                Clock::time_point slice = Clock::now();
                done = search.Step(GAME_SEARCH_SLICE);
                longestSlice = std::max(longestSlice, Milliseconds(Clock::now() - slice));
            }
            waits.push_back(Milliseconds(Clock::now() - start));
            undecided += search.Result().Status == SolveStatus::GaveUp;
        }
    }
    std::sort(waits.begin(), waits.end());
    state.counters["boards"] = double(waits.size());
    state.counters["median_ms"] = waits[waits.size() / 2];
    state.counters["p99_ms"] = waits[waits.size() * 99 / 100];
    state.counters["worst_ms"] = waits.back();
    state.counters["slice_worst_ms"] = longestSlice;
    state.counters["undecided"] = double(undecided);
}

void BM_HintAlongShortestSolutions(benchmark::State& state) {
    MeasureHints(state, AlongShortestSolutions());
}
BENCHMARK(BM_HintAlongShortestSolutions)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HintOnRandomReachableBoards(benchmark::State& state) {
    MeasureHints(state, RandomReachable());
}
BENCHMARK(BM_HintOnRandomReachableBoards)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
