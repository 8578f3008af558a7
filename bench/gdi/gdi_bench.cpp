// The drawing calls a frame is made of, each timed against the plain memory
// operation that moves the same bytes between the same bitmaps' storage, with
// heap allocations per call. The two are timed in alternate batches, so that
// a machine busy with other work slows both alike; the ratio is the counter
// vs_<bound>.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "bench/render/allocation_count.h"
#include "platform/gdi.h"
#include "render/transparent_blit.h"

namespace {

struct Surface {
    explicit Surface(int side)
        : Dc(CreateCompatibleDC(nullptr)),
          Bitmap(CreateCompatibleBitmap(nullptr, side, side)),
          Previous(SelectObject(Dc, Bitmap)),
          Pixels(BitmapPixels(Bitmap)) {}
    ~Surface() {
        SelectObject(Dc, Previous);
        DeleteDC(Dc);
        DeleteObject(Bitmap);
    }
    uint32_t* Row(int y) const { return Pixels.Pixels + static_cast<size_t>(y) * Pixels.Stride; }
    HDC Dc;
    HBITMAP Bitmap;
    HGDIOBJ Previous;
    PixelView Pixels;
};

// Runs call and bound in alternate batches of batch; the benchmark's time
// (manual, so that it leaves the bound's out) is call's, per call, and its
// iterations are batches. step moves both to their next place. Reports
// call / bound as vs_<boundName>, heap allocations per call, and the bytes
// moved.
template <class Call, class Bound, class Step>
void AgainstBound(benchmark::State& state, const std::string& boundName, int64_t bytesPerCall,
                  int batch, Call call, Bound bound, Step step) {
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> callTime{0}, boundTime{0};
    long long allocations = 0;
    for (auto _ : state) {
        long long before = HeapAllocations();
        auto start = Clock::now();
        for (int i = 0; i < batch; ++i, step()) {
            call();
            benchmark::ClobberMemory();
        }
        auto middle = Clock::now();
        allocations += HeapAllocations() - before;
        for (int i = 0; i < batch; ++i, step()) {
            bound();
            benchmark::ClobberMemory();
        }
        auto end = Clock::now();
        callTime += middle - start;
        boundTime += end - middle;
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count() / batch);
    }
    double calls = static_cast<double>(state.iterations()) * batch;
    state.counters["vs_" + boundName] = callTime / boundTime;
    state.counters["allocs_per_call"] = static_cast<double>(allocations) / calls;
    state.SetBytesProcessed(state.iterations() * bytesPerCall);
}

// A tile copied into the 640 x 640 back buffer, as a frame draws its cells,
// against memcpy of its rows (of a size the compiler knows, as it knows a
// tile's).
template <int Side>
void BM_BitBltCopy(benchmark::State& state) {
    Surface back(640), tile(Side);
    int x = 0;
    AgainstBound(
        state, "row_memcpy", int64_t{Side} * Side * 4, 64,
        [&] { BitBlt(back.Dc, x, 64, Side, Side, tile.Dc, 0, 0, SRCCOPY); },
        [&] {
            for (int row = 0; row < Side; ++row)
                std::memcpy(back.Row(64 + row) + x, tile.Row(row), Side * sizeof(uint32_t));
        },
        [&] { x = (x + Side) % (640 - Side); });
}
BENCHMARK(BM_BitBltCopy<16>)->UseManualTime()->Iterations(20000);
BENCHMARK(BM_BitBltCopy<32>)->UseManualTime()->Iterations(20000);

void BM_PatBltClear(benchmark::State& state) {
    Surface back(640);
    AgainstBound(
        state, "memset", 640 * 640 * 4, 1, [&] { PatBlt(back.Dc, 0, 0, 640, 640, BLACKNESS); },
        [&] { std::memset(back.Row(0), 0, 640 * 640 * 4); }, [] {});
}
BENCHMARK(BM_PatBltClear)->UseManualTime()->Iterations(4000);

// The focus frame: a 40 x 40 picture, its inside the key colour, copied
// transparently into the back buffer, against one memcpy of its bytes.
constexpr int FRAME = 40;

std::vector<uint32_t> FramePicture() {
    std::vector<uint32_t> pixels(FRAME * FRAME, 0x00FFFFFF);
    for (int i = 0; i < FRAME; ++i) pixels[i] = pixels[i * FRAME] = 0x00FFCC00;
    return pixels;
}

void BM_TransparentCopy(benchmark::State& state) {
    Surface back(640);
    std::vector<uint32_t> pixels = FramePicture(), copy(pixels.size());
    HBITMAP frame = CreateBitmap(FRAME, FRAME, 1, 32, pixels.data());
    const uint32_t* stored = BitmapPixels(frame).Pixels;
    AgainstBound(
        state, "memcpy", FRAME * FRAME * 4, 64,
        [&] { TransparentBlit(back.Dc, frame, 100, 100, FRAME, FRAME, RGB(255, 255, 255)); },
        [&] { std::memcpy(copy.data(), stored, copy.size() * 4); }, [] {});
    DeleteObject(frame);
}
BENCHMARK(BM_TransparentCopy)->UseManualTime()->Iterations(10000);

// The same against the copy it really does: memcpy of the picture's rows into
// the back buffer.
void BM_TransparentCopyRows(benchmark::State& state) {
    Surface back(640);
    std::vector<uint32_t> pixels = FramePicture();
    HBITMAP frame = CreateBitmap(FRAME, FRAME, 1, 32, pixels.data());
    const uint32_t* stored = BitmapPixels(frame).Pixels;
    AgainstBound(
        state, "row_memcpy", FRAME * FRAME * 4, 64,
        [&] { TransparentBlit(back.Dc, frame, 100, 100, FRAME, FRAME, RGB(255, 255, 255)); },
        [&] {
            for (int row = 0; row < FRAME; ++row)
                std::memcpy(back.Row(100 + row) + 100, stored + row * FRAME, FRAME * 4);
        },
        [] {});
    DeleteObject(frame);
}
BENCHMARK(BM_TransparentCopyRows)->UseManualTime()->Iterations(10000);

}  // namespace

BENCHMARK_MAIN();
