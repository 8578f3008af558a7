// How long a player waits for a generated pack (zolt --pack N): the first
// level, made as the game makes it, slice by slice with no thread, for
// twenty packs (goal: 1 s at worst); and a slice of the idle work, which a
// key or a frame may wait behind, over a pack's first twenty levels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "solver/design.h"
#include "solver/solver.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int PACKS = 20;
constexpr size_t LEVELS_SLICED = 20;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_PackFirstLevel(benchmark::State& state) {
    std::vector<double> waits;
    for (auto _ : state) {
        waits.clear();
        for (uint32_t pack = 1; pack <= PACKS; ++pack) {
            Clock::time_point start = Clock::now();
            PackDesigner designer(pack);
            while (designer.Levels().empty() && !designer.Step(GAME_SEARCH_SLICE)) {}
            waits.push_back(Milliseconds(Clock::now() - start));
        }
    }
    std::sort(waits.begin(), waits.end());
    state.counters["median_ms"] = waits[waits.size() / 2];
    state.counters["worst_ms"] = waits.back();
}
BENCHMARK(BM_PackFirstLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PackIdleSlice(benchmark::State& state) {
    std::vector<double> slices;
    double whole = 0;
    for (auto _ : state) {
        slices.clear();
        Clock::time_point start = Clock::now();
        PackDesigner designer(1);
        while (designer.Levels().size() < LEVELS_SLICED) {
            Clock::time_point slice = Clock::now();
            designer.Step(GAME_SEARCH_SLICE);
            slices.push_back(Milliseconds(Clock::now() - slice));
        }
        whole = Milliseconds(Clock::now() - start);
    }
    std::sort(slices.begin(), slices.end());
    state.counters["slices"] = double(slices.size());
    state.counters["median_ms"] = slices[slices.size() / 2];
    state.counters["p99_ms"] = slices[slices.size() * 99 / 100];
    state.counters["worst_ms"] = slices.back();
    state.counters["levels_per_s"] = double(LEVELS_SLICED) / (whole / 1000);
}
BENCHMARK(BM_PackIdleSlice)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
