#pragma once
// The handheld shell: the task bar at the top of the screen shows the active
// window's caption (and, when its extended style asks, an OK button); the
// menu bar at the foot is the dialog's CMenuBar (platform/afxwin.h).

#include "platform/wintypes.h"

constexpr DWORD SHDB_SHOW = 1;
constexpr DWORD SHDB_HIDE = 2;

// Shows or hides the OK button the window's caption has in the task bar.
BOOL SHDoneButton(HWND window, DWORD state);
