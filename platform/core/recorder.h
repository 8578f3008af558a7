#pragma once
// A stand-in for the message box and Sleep in tests: records every call and
// answers from a queue (the default button once the queue is empty). Sleeps
// are recorded, not slept. One recorder at a time; it restores the previous
// handlers when it goes.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/winbase.h"

struct MessageBoxCall {
    HWND Owner;
    std::string Text;
    std::string Caption;
    UINT Style;
    size_t SleepsBefore;  // sleeps recorded before this message
};

class SystemRecorder {
public:
    SystemRecorder();
    ~SystemRecorder();
    SystemRecorder(const SystemRecorder&) = delete;
    SystemRecorder& operator=(const SystemRecorder&) = delete;

    void QueueAnswer(int answer) { Answers.push_back(answer); }
    // Runs while each message is "open", e.g. to look at the state then.
    std::function<void(const MessageBoxCall&)> WhileOpen;

    std::vector<MessageBoxCall> Messages;
    std::vector<DWORD> Sleeps;
    std::deque<int> Answers;

private:
    static int OnMessageBox(HWND owner, const char* text, const char* caption, UINT style);
    static void OnSleep(DWORD milliseconds);

    MessageBoxHandler PreviousMessageBox;
    SleepHandler PreviousSleep;
};
