#pragma once
// What every host is to the program's entry. Each host is a folder of its
// own with a factory (headless/, and the build's window: desktop/, browser/
// or win32/); the entry (zolt_main.cpp) makes the one the options ask for,
// opens it, installs it for the program's run and closes it.

#include <memory>
#include <string>

#include "platform/host/options.h"
#include "platform/ui/window.h"
#include "platform/winbase.h"

// The exit status of a run refused for its arguments or its input.
constexpr int EXIT_USAGE = 2;

class Host : public UiHost {
public:
    // Readies the host before the program starts: 0, or the run's exit
    // status with *error saying why.
    virtual int Open(std::string* error) = 0;
    // How a message box of the program is met: by default the box drawn on
    // the screen.
    virtual int OnMessageBox(HWND owner, const char* text, const char* caption, UINT style);
    // How a Sleep of the program passes: by default as it would without a host.
    virtual void OnSleep(DWORD milliseconds);
    // The run's exit status once the program has ended with code.
    virtual int Close(int code) { return code; }
};

// While it lives, host is the program's: its input and screen, its message
// boxes and sleeps. What it replaced comes back after it.
class InstalledHost {
public:
    explicit InstalledHost(Host* host);
    ~InstalledHost();
    InstalledHost(const InstalledHost&) = delete;
    InstalledHost& operator=(const InstalledHost&) = delete;
};

// A window's title for the program's status: "Zolt - Level 12 - 3 moves",
// the program's title alone while it has said nothing.
std::string WindowTitle(const ProgramStatus& status);

// The factories, each in its host's folder.
std::unique_ptr<Host> MakeHeadlessHost(const HostOptions& options);
// The build's window; null where the build has none.
std::unique_ptr<Host> MakeWindowHost(const HostOptions& options);

// text as a JSON string: quotes, backslashes and control bytes escaped.
std::string JsonString(const std::string& text);
