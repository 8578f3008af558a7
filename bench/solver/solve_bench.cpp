// Proving the whole built-in table, in boards expanded per second: the
// solver's own move generator against the same search driven through the
// engine's SlideBlock (the way the solver worked before it had one). The
// long searches on all the search threads and on one (the .../one_thread
// runs); the rates are of real time.
#include <benchmark/benchmark.h>

#include <optional>
#include <random>

#include "engine/level_format.h"
#include "engine/levels.h"
#include "solver/analyse.h"
#include "solver/bit_board.h"
#include "solver/board_set.h"
#include "solver/solver.h"
#include "solver/workers.h"

namespace {

std::vector<::Board> TableBoards() {
    std::vector<::Board> boards(LEVEL_COUNT);
    for (int level = 0; level < LEVEL_COUNT; ++level) boards[level] = BuiltinBoard(level);
    return boards;
}

// Breadth-first to the first empty board over the engine's moves; returns
// the boards expanded.
int64_t SearchThroughEngine(const ::Board& start) {
    const Room room = RoomOf(start);
    std::vector<Position> keys{PositionOf(start)};
    BoardSet seen(keys);
    seen.FindOrAdd(0);
    std::vector<Successor> next;
    for (size_t node = 0; node < keys.size(); ++node) {
        PlayerMoves(BoardOf(room, keys[node]), &next);
        for (const Successor& s : next) {
            keys.push_back(PositionOf(s.After));
            if (keys.back().Blocks == 0) return int64_t(node + 1);
            if (HasLoneBlock(keys.back()) || seen.FindOrAdd(uint32_t(keys.size() - 1)) >= 0)
                keys.pop_back();
        }
    }
    return int64_t(keys.size());
}

void BM_SolveTable(benchmark::State& state) {
    std::vector<::Board> boards = TableBoards();
    int64_t states = 0;
    for (auto _ : state)
        for (const ::Board& board : boards) states += SolveBoard(board).StatesExplored;
    state.counters["states/s"] = benchmark::Counter(double(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveTable)->Unit(benchmark::kMillisecond);

void BM_SolveTableThroughEngine(benchmark::State& state) {
    std::vector<::Board> boards = TableBoards();
    int64_t states = 0;
    for (auto _ : state)
        for (const ::Board& board : boards) states += SearchThroughEngine(board);
    state.counters["states/s"] = benchmark::Counter(double(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveTableThroughEngine)->Unit(benchmark::kMillisecond);

// Thirty blocks of four colours dropped into the open 7 x 7 room, settled.
::Board DenseBoard(uint32_t seed) {
    std::mt19937 random(seed);
    for (;;) {
        ::Board board;
        board.fill(CELL_WALL);
        std::vector<int> heights(INNER_SIDE, 0);
        for (int row = 1; row <= INNER_SIDE; ++row)
            for (int col = 1; col <= INNER_SIDE; ++col) board[row * BOARD_SIDE + col] = CELL_EMPTY;
        int placed = 0;
        for (int tries = 0; placed < 30 && tries < 1000; ++tries) {
            int col = int(random() % INNER_SIDE);
            if (heights[col] == INNER_SIDE) continue;
            int index = (INNER_SIDE - heights[col]) * BOARD_SIDE + col + 1;
            int32_t colour = int32_t(1 + random() % 4);
            if (board[index - 1] == colour || board[index + 1] == colour ||
                board[index + BOARD_SIDE] == colour)
                continue;
            board[index] = colour;
            ++heights[col];
            ++placed;
        }
        if (placed == 30 && !HasLoneBlock(PositionOf(board))) return board;
    }
}

void BM_SolveDense(benchmark::State& state) {
    std::optional<search_workers::OnThisThread> alone;  // one_thread: on the caller's alone
    if (state.range(1) == 1) alone.emplace();
    ::Board board = DenseBoard(uint32_t(state.range(0)));
    SolveResult result;
    for (auto _ : state) result = SolveBoard(board, 1'000'000);
    state.counters["states"] = double(result.StatesExplored);
    state.counters["proven"] = result.Status != SolveStatus::GaveUp;
    state.counters["states/s"] = benchmark::Counter(
        double(result.StatesExplored) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveDense)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 8, 1), {0, 1}})
    ->ArgNames({"", "one_thread"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The longest any hint can take: a dense board the game's search gives up on
// at its limit, in its slices, with the search object kept between hints.
void BM_HintUndecidedAtTheGamesLimit(benchmark::State& state) {
    std::optional<search_workers::OnThisThread> alone;  // one_thread: on the caller's alone
    if (state.range(1) == 1) alone.emplace();
    ::Board board = DenseBoard(uint32_t(state.range(0)));
    SolveSearch search;
    for (auto _ : state) {
        search.Start(board, GAME_SEARCH_LIMIT);
        while (!search.Step(GAME_SEARCH_SLICE)) {}
    }
    state.counters["undecided"] = search.Result().Status == SolveStatus::GaveUp;
}
BENCHMARK(BM_HintUndecidedAtTheGamesLimit)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 8, 1), {0, 1}})
    ->ArgNames({"", "one_thread"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// What --analyse does with a long level: every board a dense one reaches,
// up to a limit.
void BM_AnalyseDense(benchmark::State& state) {
    std::optional<search_workers::OnThisThread> alone;  // one_thread: on the caller's alone
    if (state.range(1) == 1) alone.emplace();
    ::Board board = DenseBoard(uint32_t(state.range(0)));
    constexpr int64_t LIMIT = 300'000;
    for (auto _ : state) benchmark::DoNotOptimize(AnalyseBoard(board, LIMIT));
    state.counters["boards/s"] =
        benchmark::Counter(double(LIMIT) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AnalyseDense)
    ->ArgsProduct({{1, 8}, {0, 1}})
    ->ArgNames({"", "one_thread"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
