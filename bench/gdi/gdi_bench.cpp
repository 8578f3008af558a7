// The drawing calls a frame is made of, each beside the plain memory
// operation that moves the same bytes, with heap allocations per call.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/render/allocation_count.h"
#include "platform/gdi.h"
#include "render/transparent_blit.h"

namespace {

struct Surface {
    explicit Surface(int side)
        : Dc(CreateCompatibleDC(nullptr)),
          Bitmap(CreateCompatibleBitmap(nullptr, side, side)),
          Previous(SelectObject(Dc, Bitmap)) {}
    ~Surface() {
        SelectObject(Dc, Previous);
        DeleteDC(Dc);
        DeleteObject(Bitmap);
    }
    HDC Dc;
    HBITMAP Bitmap;
    HGDIOBJ Previous;
};

void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs_per_call"] = benchmark::Counter(
        static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations()));
}

void SetBytes(benchmark::State& state, int64_t bytesPerCall) {
    state.SetBytesProcessed(state.iterations() * bytesPerCall);
}

// A tile copied into the 640 x 640 back buffer, as a frame draws its cells.
void BM_BitBltCopy(benchmark::State& state) {
    int side = static_cast<int>(state.range(0));
    Surface back(640), tile(side);
    long long before = HeapAllocations();
    int x = 0;
    for (auto _ : state) {
        BitBlt(back.Dc, x, 64, side, side, tile.Dc, 0, 0, SRCCOPY);
        x = (x + side) % (640 - side);
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
    SetBytes(state, int64_t{side} * side * 4);
}
BENCHMARK(BM_BitBltCopy)->Arg(16)->Arg(32);

// The same bytes with memcpy, row by row as they lie in the two bitmaps: the
// memory bound of the copy above.
template <int Side>
void BM_MemcpyRows(benchmark::State& state) {
    std::vector<uint32_t> back(640 * 640), tile(Side * Side);
    benchmark::DoNotOptimize(back.data());  // the stores must count as seen
    int x = 0;
    for (auto _ : state) {
        for (int row = 0; row < Side; ++row)
            std::memcpy(&back[static_cast<size_t>(64 + row) * 640 + x], &tile[row * Side],
                        Side * 4);
        x = (x + Side) % (640 - Side);
        benchmark::ClobberMemory();
    }
    SetBytes(state, int64_t{Side} * Side * 4);
}
BENCHMARK(BM_MemcpyRows<16>);
BENCHMARK(BM_MemcpyRows<32>);

// The same bytes with one memcpy of a contiguous block.
void BM_MemcpyBlock(benchmark::State& state) {
    size_t bytes = static_cast<size_t>(state.range(0)) * state.range(0) * 4;
    std::vector<char> from(bytes), to(bytes);
    benchmark::DoNotOptimize(to.data());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    SetBytes(state, static_cast<int64_t>(bytes));
}
BENCHMARK(BM_MemcpyBlock)->Arg(16)->Arg(32)->Arg(40);

void BM_PatBltClear(benchmark::State& state) {
    Surface back(640);
    long long before = HeapAllocations();
    for (auto _ : state) {
        PatBlt(back.Dc, 0, 0, 640, 640, BLACKNESS);
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
    SetBytes(state, 640 * 640 * 4);
}
BENCHMARK(BM_PatBltClear);

void BM_MemsetClear(benchmark::State& state) {
    std::vector<uint32_t> back(640 * 640);
    benchmark::DoNotOptimize(back.data());
    for (auto _ : state) {
        std::memset(back.data(), 0, back.size() * 4);
        benchmark::ClobberMemory();
    }
    SetBytes(state, 640 * 640 * 4);
}
BENCHMARK(BM_MemsetClear);

// The focus frame's transparent copy of a 40 x 40 picture into the back buffer.
void BM_TransparentCopy(benchmark::State& state) {
    Surface back(640);
    std::vector<uint32_t> pixels(40 * 40, 0x00FFFFFF);
    for (int i = 0; i < 40; ++i) pixels[i] = pixels[i * 40] = 0x00FFCC00;
    HBITMAP frame = CreateBitmap(40, 40, 1, 32, pixels.data());
    long long before = HeapAllocations();
    for (auto _ : state) {
        TransparentBlit(back.Dc, frame, 100, 100, 40, 40, RGB(255, 255, 255));
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
    SetBytes(state, 40 * 40 * 4);
    DeleteObject(frame);
}
BENCHMARK(BM_TransparentCopy);

}  // namespace

BENCHMARK_MAIN();
