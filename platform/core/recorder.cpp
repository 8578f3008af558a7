/*
 * Swaps the message box and sleep handlers for static functions that reach the living recorder
 * through Active, and puts the former ones back on destruction.
 */
#include "platform/core/recorder.h"

namespace {
SystemRecorder* Active = nullptr;
}

SystemRecorder::SystemRecorder()
    : PreviousMessageBox(SetMessageBoxHandler(OnMessageBox)),
      PreviousSleep(SetSleepHandler(OnSleep)) {
    Active = this;
}

SystemRecorder::~SystemRecorder() {
    SetMessageBoxHandler(PreviousMessageBox);
    SetSleepHandler(PreviousSleep);
    Active = nullptr;
}

int SystemRecorder::OnMessageBox(HWND owner, const char* text, const char* caption, UINT style) {
    SystemRecorder& self = *Active;
    self.Messages.push_back(
        {owner, text ? text : "", caption ? caption : "", style, self.Sleeps.size()});
    // Runs before an answer is taken, so WhileOpen can still queue one for this message.
    if (self.WhileOpen) self.WhileOpen(self.Messages.back());
    // The low four bits of style hold the button set.
    if (self.Answers.empty()) return (style & 0xF) == MB_YESNO ? IDYES : IDOK;
    int answer = self.Answers.front();
    self.Answers.pop_front();
    return answer;
}

void SystemRecorder::OnSleep(DWORD milliseconds) { Active->Sleeps.push_back(milliseconds); }
