// One Redraw round trip on the headless host (invalidate, paint, copy to the
// window) beside the composition it carries: a frame like the game's, one
// fill and about a hundred cell blits into a square back buffer.

#include <benchmark/benchmark.h>

#include <sstream>

#include "platform/afxwin.h"
#include "platform/gdi.h"
#include "platform/host/headless/headless.h"
#include "platform/ui/window.h"

namespace {

// The back buffer and eight cell pictures of one display mode.
struct Frame {
    explicit Frame(int tile) : Tile(tile), Side(tile * 20) {
        BackDc = CreateCompatibleDC(nullptr);
        Back = CreateBitmap(Side, Side, 1, 32, nullptr);
        FirstBack = SelectObject(BackDc, Back);
        for (int k = 0; k < 8; ++k) {
            std::vector<uint32_t> pixels(tile * tile, 0x102030u * (k + 1));
            TileDc[k] = CreateCompatibleDC(nullptr);
            Tiles[k] = CreateBitmap(tile, tile, 1, 32, pixels.data());
            FirstTile[k] = SelectObject(TileDc[k], Tiles[k]);
        }
    }
    ~Frame() {
        for (int k = 0; k < 8; ++k) {
            SelectObject(TileDc[k], FirstTile[k]);
            DeleteDC(TileDc[k]);
            DeleteObject(Tiles[k]);
        }
        SelectObject(BackDc, FirstBack);
        DeleteDC(BackDc);
        DeleteObject(Back);
    }
    void Compose() {
        PatBlt(BackDc, 0, 0, Side, Side, BLACKNESS);
        for (int cell = 0; cell < 100; ++cell)
            BitBlt(BackDc, (cell % 10) * Tile, (cell / 10) * Tile, Tile, Tile, TileDc[cell % 8], 0,
                   0, SRCCOPY);
    }

    int Tile, Side;
    HDC BackDc;
    HBITMAP Back;
    HGDIOBJ FirstBack;
    HDC TileDc[8];
    HBITMAP Tiles[8];
    HGDIOBJ FirstTile[8];
};

// Paints the frame, or with no frame only opens and closes its paint context.
class CFrameWnd : public CWnd {
public:
    explicit CFrameWnd(Frame* frame) : m_Frame(frame) {}

protected:
    afx_msg void OnPaint() {
        CPaintDC dc(this);
        if (m_Frame == nullptr) return;
        m_Frame->Compose();
        BitBlt(dc.m_hDC, 0, 0, m_Frame->Side, m_Frame->Side, m_Frame->BackDc, 0, 0, SRCCOPY);
    }
    DECLARE_MESSAGE_MAP()

private:
    Frame* m_Frame;
};

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

// Screen width by tile size: 240 for 16-pixel cells, 480 for 32.
int ScreenFor(const benchmark::State& state) { return static_cast<int>(state.range(0)) * 15; }

void BM_Compose(benchmark::State& state) {
    Frame frame(static_cast<int>(state.range(0)));
    for (auto _ : state) frame.Compose();
}

void RunRedraws(benchmark::State& state, Frame* frame) {
    int width = ScreenFor(state);
    SetupScreen(width, width * 4 / 3);
    std::ostringstream log;
    HeadlessHost host("", log);
    InstalledHost installed(&host);
    CFrameWnd window(frame);
    RECT work = WorkArea();
    work.bottom -= ShellBarHeight();
    CreateWindowRecord(&window, "Zolt", 0, 0, work, nullptr);
    ShowWindow(window.m_hWnd, SW_SHOW);
    for (auto _ : state) {
        InvalidateRect(window.m_hWnd, nullptr, FALSE);
        UpdateWindow(window.m_hWnd);
    }
    ResetWindowSystem();
}

void BM_RedrawRoundTrip(benchmark::State& state) {
    Frame frame(static_cast<int>(state.range(0)));
    RunRedraws(state, &frame);
}

// The window layer's own share: invalidate, the paint message, its context.
void BM_RedrawEmptyPaint(benchmark::State& state) { RunRedraws(state, nullptr); }

// What the desktop host adds for each frame it presents: the whole screen
// with its bars, before it goes to the display.
void BM_ComposeScreen(benchmark::State& state) {
    int width = ScreenFor(state);
    SetupScreen(width, width * 4 / 3);
    for (auto _ : state) benchmark::DoNotOptimize(ComposeScreen());
}

BENCHMARK(BM_Compose)->Arg(16)->Arg(32);
BENCHMARK(BM_RedrawRoundTrip)->Arg(16)->Arg(32);
BENCHMARK(BM_RedrawEmptyPaint)->Arg(16)->Arg(32);
BENCHMARK(BM_ComposeScreen)->Arg(16)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
