// Headless engine speed, as the game uses it: a move with its settling and
// its undo, and the pass over a settled board that every move ends with. Also the cost of one progress save (an atomic, synced write).

#include <benchmark/benchmark.h>

#include "engine/gamestate.h"
#include "engine/levels.h"
#include "engine/moves.h"
#include "engine/progress.h"
#include "engine/progression.h"
#include "platform/registry.h"
#include "tests/support/temp_folder.h"

namespace {

void StartOn(int level) {
    Game = GameState{};
    Game.HighestLevel = level;
    Game.CurrentLevel = level;
    LoadLevel(level);
}

void BM_SettleSettledBoard(benchmark::State& state) {
    StartOn(11);
    for (auto _ : state) {
        SettleBoard();
        benchmark::DoNotOptimize(Game.Board);
    }
}
BENCHMARK(BM_SettleSettledBoard);

// Level 1: (1,7) one column right and back by undo.
void BM_MoveAndUndo(benchmark::State& state) {
    StartOn(1);
    for (auto _ : state) {
        PushUndo();
        SlideBlock(1, 7, STEP_RIGHT, 1);
        CommitUndo();
        UndoMove();
    }
}
BENCHMARK(BM_MoveAndUndo);

void BM_SaveProgress(benchmark::State& state) {
    TempFolder folder("zolt-bench");
    SetRegistryStorePath(folder / "registry.reg");
    for (auto _ : state) SaveProgress(5);
    SetRegistryStorePath("");
}
BENCHMARK(BM_SaveProgress);

}  // namespace
