#pragma once
// The presentation's entry points for the game dialog and the engine.
// CPuzzleDlg's handlers call these:
//   OnPaint:       CPaintDC dc(this); PaintGameWindow(m_hWnd, dc.m_hDC);
//   OnEraseBkgnd:  erases nothing and returns FALSE (every frame covers the window)
//   OnSize:        default processing first, then ResizeGameWindow(m_hWnd)

#include "platform/wintypes.h"

// Chooses the display mode from the screen width of the dialog's context.
void DetectResolution(HWND dialog);
// Writes every layout metric and the origins for the dialog's client area.
void ComputeLayout(HWND dialog);
// Builds every picture surface and the back buffer compatible with the dialog.
void LoadAssets(HWND dialog);
// Composes a frame, counts it (FramesComposed of the window layer) and copies
// the whole back buffer to (0, 0) of the window's paint context, telling the
// window layer what part of it changed; where the host paints on demand, the
// pixels wait until they are looked at.
void PaintGameWindow(HWND window, HDC paintContext);
// After a size change: new origins, then a synchronous repaint.
void ResizeGameWindow(HWND dialog);
// Repaints window synchronously: exactly one frame is composed and shown before
// it returns. Where no frame could be composed, the running animation still
// advances one step, so a waiting engine step always ends.
void Redraw(HWND window);
// Plugs the engine's repaint and start-up compose hooks into this presentation;
// the start-up frame is counted as the painted ones are.
void InstallPresentation();
