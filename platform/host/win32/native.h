#pragma once
// The Windows host's calls into the Windows API, behind standard types only.
// Their sources (*_native.cpp) include <windows.h>, whose names (MessageBox,
// BitBlt, RECT, TRUE ...) are the platform layer's own as well; a target of
// their own keeps the platform's headers out of them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the window takes in, in the platform's terms.
struct NativeInput {
    enum class Kind { Close, Key, Press, Move, Lift, Wheel };
    Kind What;
    int X = 0, Y = 0;     // Press, Move, Lift, Wheel: pixels of the emulated screen, off it too
    int Lines = 0;        // Wheel: lines of text, down when positive
    unsigned Key = 0;     // Key: the virtual-key code (the system's, which the platform shares)
    bool Shift = false;   // Key: held with Shift
    bool Ctrl = false;    // Key: held with Ctrl
    bool Upper = false;   // Key: Shift or Caps Lock, not both
    bool Repeat = false;  // Key: held down
};
// Takes an input; true when it queued something for the program.
using NativeInputSink = std::function<bool(const NativeInput&)>;

// A top-level window showing the emulated screen at the largest whole zoom
// that fits its client, centred on black (the system's window colour in high
// contrast), on a thread of its own. The mouse is captured while its left
// button is down; the wheel's notches are lines; F11 fills the display or
// gives the window back its size and place; the close box and the end of
// the session are Close, and the end of the session waits until the
// program is done with the window (at most 10 seconds). Its title bar
// follows the system's dark mode; a second copy opens offset from the
// first; moved to a display of another scale it keeps a whole zoom. The
// calls that came with Windows 10 1607 (per-monitor DPI) are looked up, so
// that it runs from Windows 7 on.
class NativeWindow {
public:
    NativeWindow();
    ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    // The room the primary display's work area leaves a window's client.
    static void WorkRoom(int* width, int* height);
    // A window with title whose client shows a width x height screen at zoom
    // (0: the largest that fits the display's work area); false with *error
    // when there is none.
    bool Open(const std::string& title, int width, int height, int zoom, std::string* error);
    // Hands the window's input to sink until sink has queued something
    // (true) or the window is gone (false).
    bool Wait(const NativeInputSink& sink);
    // Hands sink the input the window holds now, without waiting for more.
    void Poll(const NativeInputSink& sink);
    // Shows a frame of 0x00RRGGBB pixels (stride in pixels). A frame of
    // another shape (the screen turned) turns the window at its zoom.
    void Present(const uint32_t* pixels, int width, int height, int stride);
    // The refresh period of the display the window opened on.
    int64_t RefreshPeriodNs() const;
    // Retitles the window (UTF-8), without waiting for its thread.
    void SetTitle(const std::string& title);

    struct State;

private:
    std::unique_ptr<State> m_State;
};

// Standard streams as bytes, as on other systems; a program started from a
// console without its output redirected writes into that console, in UTF-8.
// False when its error output goes nowhere (started from Explorer or a
// shortcut).
bool PrepareWindowsProcess();
// A message box of the system's, for errors that have no console to go to.
void ShowErrorBox(const std::string& caption, const std::string& text);
// The command line's arguments in UTF-8, read as the system keeps them
// (UTF-16), whatever the code page.
std::vector<std::string> CommandLineArguments();

// Opens an http or https address with the user's browser (ShellExecuteExW).
bool OpenWebAddressNative(const std::string& address);
