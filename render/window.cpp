#include "render/window.h"

#include "engine/gamestate.h"
#include "engine/redraw.h"
#include "platform/gdi.h"
#include "platform/ui/window.h"
#include "platform/winbase.h"
#include "platform/winuser.h"
#include "render/animation.h"
#include "render/assets.h"
#include "render/compose.h"
#include "render/layout.h"

namespace {

void RedrawMainWindow() { Redraw(GetMainWindow()); }

// Every frame composed for the window, the start-up one too, is counted in
// the window layer, where the hosts read it. Where the host paints on demand,
// a frame's pixels are drawn only when they are looked at: the frame the
// window owes its surface waits here. Each is drawn as the host's player asked
// (CurrentPresentation).
FramePlan PendingFrame;

FramePlan PlanCountedFrame() {
    FramePlan plan = PlanFrame({CurrentPresentation().DarkBoard});
    CountFrame();
    return plan;
}

// Nothing shows the start-up frame but the back buffer, which every paint
// composes afresh.
void ComposeCountedFrame() {
    FramePlan plan = PlanCountedFrame();
    if (!PaintsOnDemand()) DrawFrame(plan);
}

// The frame the window's surface shows, and which surface that is.
struct ShownFrame {
    FramePlan Plan;
    uint64_t Surface = 0;
};
ShownFrame Shown;

// Draws the frame and copies it to the window's context: the whole square,
// or on a window that shows the frame before, what differs from it. Returns
// that part of the client.
RECT ShowFrame(HWND window, HDC windowContext, const FramePlan& plan) {
    DrawFrame(plan);
    int side = plan.State.BackBufferSide;
    RECT changed = Shown.Surface == window->SurfaceSerial ? FrameDamage(Shown.Plan, plan)
                                                          : RECT{0, 0, side, side};
    Shown = {plan, window->SurfaceSerial};
    if (!IsRectEmpty(&changed))
        BitBlt(windowContext, changed.left, changed.top, changed.right - changed.left,
               changed.bottom - changed.top, Assets.BackBuffer.Context.m_hDC, changed.left,
               changed.top, SRCCOPY);
    return changed;
}

void DrawPendingFrame(HWND window) { ShowFrame(window, window->Dc, PendingFrame); }

}  // namespace

void DetectResolution(HWND dialog) {
    HDC dc = GetDC(dialog);
    DetectResolutionFrom(dc);
    ReleaseDC(dialog, dc);
}

void ComputeLayout(HWND dialog) {
    RECT client{};
    GetClientRect(dialog, &client);
    ComputeLayoutFor(client.right - client.left, client.bottom - client.top);
}

void LoadAssets(HWND dialog) {
    HDC dc = GetDC(dialog);
    LoadAssetsFrom(dc);
    ReleaseDC(dialog, dc);
}

void PaintGameWindow(HWND window, HDC paintContext) {
    FramePlan plan = PlanCountedFrame();
    bool wait = PaintsOnDemand();
    if (wait) PendingFrame = plan;
    SetPendingPaint(window, wait ? DrawPendingFrame : nullptr);
    if (!wait) LimitPaintDamage(window, ShowFrame(window, paintContext, plan));
}

void ResizeGameWindow(HWND dialog) {
    ComputeLayout(dialog);
    Redraw(dialog);
}

void Redraw(HWND window) {
    long long stepsBefore = AnimationStepsTaken();
    if (window != nullptr) {
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
    }
    // No paint reached the composition (no window, nothing to paint now), or the
    // frame was the title: advance the animation as a frame would have.
    if (AnimationStepsTaken() == stepsBefore) AnimationStep();
}

void InstallPresentation() {
    SetRedrawHook(RedrawMainWindow);
    SetComposeHook(ComposeCountedFrame);
}
