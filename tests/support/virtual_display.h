#pragma once
// A virtual X display for the tests that run the windowed programs, and the
// process and picture helpers they share. The X headers are left out here:
// they define None, Bool and Status, which clash with the test framework.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/png_read.h"

typedef struct _XDisplay Display;

// Whether program is found on PATH.
bool OnPath(const std::string& program);

// Asks again, 50 ms apart for at most 5 s, until the answer is the one
// wanted (a window's picture catches up with what it was told); returns the
// last answer.
template <class Ask, class Answer>
Answer AskUntil(Ask ask, const Answer& wanted) {
    Answer answer = ask();
    for (int i = 1; i < 100 && answer != wanted; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        answer = ask();
    }
    return answer;
}

// Exit status of child (128 + signal when killed), or -1 while it still runs
// after limit. It is looked at at least once, so a limit of 0 only polls.
int WaitForChild(pid_t child, std::chrono::milliseconds limit);

// Kills child unless it has ended, reaps it and sets it to -1; nothing when it
// is already -1.
void StopChild(pid_t* child);

// An Xvfb server on a display number it picks itself, opened by the test;
// closed and stopped when this goes.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& screen);  // e.g. "800x600x24"
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // The open display, or nullptr with Failure() saying why.
    ::Display* X() const { return Connection; }
    const std::string& Failure() const { return Why; }
    const std::string& Name() const { return DisplayName; }  // e.g. ":1"

    // Starts args[0] (found on PATH unless it holds a slash) in a window on
    // this display, its error output to errors when one is given.
    pid_t Launch(const std::vector<std::string>& args,
                 const std::filesystem::path& errors = {}) const;
    // Runs a shell command against this display for at most 20 s; its exit
    // status. Its output goes to out when one is given.
    int Run(const std::string& command, std::string* out = nullptr) const;
    // The id of the first visible window whose name matches pattern (a
    // regular expression), waiting for one; 0 when none came in time.
    unsigned long FindWindow(const std::string& pattern) const;
    // Pixels of window that differ from picture scaled up by zoom; -1 when
    // the window cannot be read or the picture is empty.
    long Mismatches(unsigned long window, const Picture& picture, int zoom) const;
    // The same over the whole window, which shows picture at the largest
    // whole zoom that fits, centred, black around it.
    long FittedMismatches(unsigned long window, const Picture& picture) const;
    // The window's size, {0, 0} when it cannot be read.
    std::pair<int, int> Size(unsigned long window) const;
    // Sends window what the window manager's close button sends.
    void PressCloseBox(unsigned long window) const;

private:
    void Start(const std::string& screen);
    void Open();

    pid_t Server = -1;
    std::string DisplayName, Why;
    ::Display* Connection = nullptr;
};
