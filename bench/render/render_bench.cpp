// Frame composition and picture loading, in both display modes. Composition
// is reported beside the memory bound of the bytes one frame writes (a memset
// of the clear and a memcpy of every copied picture, timed in the same run),
// and with the heap allocations one frame makes.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "bench/render/allocation_count.h"
#include "engine/gamestate.h"
#include "engine/levels.h"
#include "platform/gdi.h"
#include "platform/resources.h"
#include "render/assets.h"
#include "render/compose.h"
#include "tests/render/fixture_art.h"
#include "tests/render/loaded_scene.h"

namespace {

// The game's pictures when the program links them, else the flat fixtures;
// says which.
const char* ProvidePictures() {
    static const bool gamePictures =
        FindResource(AfxGetResourceHandle(), MAKEINTRESOURCE(ID_TILE_0), "PNG") != nullptr;
    RegisterFixtureArt();
    return gamePictures ? "game pictures" : "fixture pictures";
}

// A screen of the mode, the dialog's client area, every picture loaded and a
// level in play with the focus on a block.
struct Scene : LoadedScene {
    explicit Scene(bool hiRes) : LoadedScene(hiRes, hiRes ? 480 : 240, hiRes ? 536 : 268) {
        Game.HighestLevel = LEVEL_COUNT - 1;  // nothing to store
        LoadLevel(2);
        Game.GameStarted = 1;
    }
};

// Bytes an ordinary frame writes: the clear, the background, 81 cells, the
// tool row, two digits and the focus frame, copied once; an animation frame
// draws one cell more and no focus frame.
struct FrameBytes {
    size_t Cleared;
    size_t Copied;
};

FrameBytes BytesOfFrame(bool animation) {
    size_t pixel = 4, tile = static_cast<size_t>(Game.TileSize) * Game.TileSize * pixel;
    size_t side = Game.BackBufferSide, scale = Game.HiRes ? 2 : 1;
    size_t frame = static_cast<size_t>(Game.FocusFrameSide) * Game.FocusFrameSide * pixel;
    FrameBytes bytes{side * side * pixel, 240 * 160 * scale * scale * pixel + (81 + 5 + 2) * tile};
    bytes.Copied += animation ? tile : frame;
    return bytes;
}

// Seconds per frame of writing those bytes with memset and memcpy.
double MemoryBoundSeconds(const FrameBytes& bytes) {
    std::vector<unsigned char> target(bytes.Cleared), source(bytes.Copied, 1), copy(bytes.Copied);
    constexpr int rounds = 200;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        std::memset(target.data(), 0, target.size());
        std::memcpy(copy.data(), source.data(), copy.size());
        benchmark::ClobberMemory();
    }
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / rounds;
}

void ComposeBench(benchmark::State& state, bool hiRes, bool animation) {
    state.SetLabel(ProvidePictures());
    Scene scene(hiRes);
    ComposeFrame();  // first touch of every surface
    long long allocationsBefore = HeapAllocations();
    long long frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (animation) {
            Game.SlideRightRunning = true;  // keep the slide at its first step
            Game.AnimCol = 4;
            Game.AnimRow = 4;
            Game.AnimColour = 1;
            Game.AnimOffset = 0;
        }
        ComposeFrame();
        ++frames;
    }
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    long long allocations = HeapAllocations() - allocationsBefore;
    Game.SlideRightRunning = false;
    double bound = MemoryBoundSeconds(BytesOfFrame(animation));
    state.counters["vs_memory_bound"] = elapsed.count() / static_cast<double>(frames) / bound;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
    FrameBytes bytes = BytesOfFrame(animation);
    state.SetBytesProcessed(static_cast<int64_t>(frames * (bytes.Cleared + bytes.Copied)));
}

void LoadAssetsBench(benchmark::State& state, bool hiRes) {
    state.SetLabel(ProvidePictures());
    Scene scene(hiRes);
    ReleaseAssets();
    for (auto _ : state) {
        Game.AssetsReleased = false;
        LoadAssetsFrom(scene.Window());
        state.PauseTiming();
        ReleaseAssets();
        state.ResumeTiming();
    }
    Game.AssetsReleased = false;
    LoadAssetsFrom(scene.Window());
}

}  // namespace

BENCHMARK_CAPTURE(ComposeBench, LowResOrdinary, false, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ComposeBench, LowResAnimation, false, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ComposeBench, HighResOrdinary, true, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ComposeBench, HighResAnimation, true, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadAssetsBench, LowRes, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadAssetsBench, HighRes, true)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
