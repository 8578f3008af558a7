// Proving the whole built-in table, in boards expanded per second.
#include <benchmark/benchmark.h>

#include "engine/level_format.h"
#include "engine/levels.h"
#include "tools/solve/solver.h"

namespace {

// Parses the built-in levels before timing starts, then solves every board in each iteration,
// adding up the states explored.
void BM_SolveTable(benchmark::State& state) {
    std::vector<::Board> boards(LEVEL_COUNT);
    for (int level = 0; level < LEVEL_COUNT; ++level)
        ParseLevelString(BuiltinLevels[level], &boards[level], nullptr);
    int64_t states = 0;
    for (auto _ : state)
        for (const ::Board& board : boards) states += SolveBoard(board).StatesExplored;
    // The sum covers all iterations and kIsRate divides by their total time, so dividing by the
    // iteration count would be wrong.
    state.counters["states/s"] = benchmark::Counter(double(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
