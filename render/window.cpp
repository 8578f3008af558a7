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
// the window layer, where the hosts read it.
void ComposeCountedFrame() {
    ComposeFrame({CurrentPresentation().DarkBoard});
    CountFrame();
}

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

void PaintGameWindow(HDC paintContext) {
    ComposeCountedFrame();
    BitBlt(paintContext, 0, 0, Game.BackBufferSide, Game.BackBufferSide,
           Assets.BackBuffer.Context.m_hDC, 0, 0, SRCCOPY);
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
    if (AnimationStepsTaken() == stepsBefore) SkipAnimationStep();
}

void InstallPresentation() {
    SetRedrawHook(RedrawMainWindow);
    SetComposeHook(ComposeCountedFrame);
}
