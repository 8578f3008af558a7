// Reading a store: time that grows with its keys in proportion, however many
// there are (a store of 60,000 keys once took 20 s to read).

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/reg_store.h"

namespace {

// A store of keys keys, each with one value, without the blank lines between
// them that the game writes.
std::string StoreOfKeys(int64_t keys) {
    std::string text = "REGEDIT4\n";
    for (int64_t k = 0; k < keys; ++k)
        text += "[HKEY_CURRENT_USER\\Software\\Key" + std::to_string(k) + "]\n\"v\"=hex:01\n";
    return text;
}

void BM_ParseStore(benchmark::State& state) {
    std::string text = StoreOfKeys(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(ParseRegStore(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseStore)->Arg(1000)->Arg(10000)->Arg(60000)->Complexity(benchmark::oN);

}  // namespace
