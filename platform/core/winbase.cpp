/*
 * Sends message boxes and sleeps through replaceable function pointers and keeps the main window
 * handle, all in unlocked globals; until a handler is set, boxes answer themselves and sleeps
 * block the calling thread.
 */
#include "platform/winbase.h"

#include <chrono>
#include <thread>

namespace {

int AnswerDefaultButton(HWND, const char*, const char*, UINT style) {
    // The low four bits of style select the button set; flags above them are ignored.
    return (style & 0xF) == MB_YESNO ? IDYES : IDOK;
}

void SleepForReal(DWORD milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

MessageBoxHandler CurrentMessageBox = AnswerDefaultButton;
SleepHandler CurrentSleep = SleepForReal;
HWND MainWindow = nullptr;

}  // namespace

int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
    return CurrentMessageBox(owner, text, caption, style);
}

void Sleep(DWORD milliseconds) { CurrentSleep(milliseconds); }

HWND GetMainWindow() { return MainWindow; }
void SetMainWindow(HWND window) { MainWindow = window; }

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    MessageBoxHandler previous = CurrentMessageBox;
    // Null restores the default, so the pointer stays callable.
    CurrentMessageBox = handler ? handler : AnswerDefaultButton;
    return previous;
}

SleepHandler SetSleepHandler(SleepHandler handler) {
    SleepHandler previous = CurrentSleep;
    CurrentSleep = handler ? handler : SleepForReal;
    return previous;
}
