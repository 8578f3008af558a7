#pragma once
// The small system services the engine calls: message boxes, Sleep and the
// main window. Hosts install their own implementations; the defaults are safe
// for builds without a window system.

#include "platform/wintypes.h"

// Message box styles and answers.
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows a modal message and returns the answer (IDOK, IDYES or IDNO).
int MessageBox(HWND owner, const char* text, const char* caption, UINT style);
void Sleep(DWORD milliseconds);

// The application's main window, the owner of the engine's messages.
HWND GetMainWindow();
void SetMainWindow(HWND window);

// What a host plugs in. Passing nullptr restores the default: a message box
// that answers its default button at once, and a Sleep that really sleeps.
using MessageBoxHandler = int (*)(HWND owner, const char* text, const char* caption, UINT style);
using SleepHandler = void (*)(DWORD milliseconds);
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
SleepHandler SetSleepHandler(SleepHandler handler);
