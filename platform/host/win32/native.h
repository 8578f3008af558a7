#pragma once
// The Windows host's calls into the Windows API, behind standard types only.
// Their sources (*_native.cpp) include <windows.h>, whose names (MessageBox,
// BitBlt, RECT, TRUE ...) are the platform layer's own as well; a target of
// their own keeps the platform's headers out of them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// What the window takes in, in the platform's terms.
struct NativeInput {
    enum class Kind { Close, Key, Press, Move, Lift };
    Kind What;
    int X = 0, Y = 0;     // Press, Move, Lift: pixels of the emulated screen, off it too
    unsigned Key = 0;     // Key: the virtual-key code (the system's, which the platform shares)
    bool Shift = false;   // Key: held with Shift
    bool Ctrl = false;    // Key: held with Ctrl
    bool Upper = false;   // Key: Shift or Caps Lock, not both
    bool Repeat = false;  // Key: held down
};
// Takes an input; true when it queued something for the program.
using NativeInputSink = std::function<bool(const NativeInput&)>;

// A top-level window showing the emulated screen at the largest whole zoom
// that fits its client, centred on black, on a thread of its own. The mouse
// is captured while its left button is down; F11 fills the display or gives
// the window back at its zoom; the close box and the end of the session are
// Close, and the end of the session waits until the program is done with the
// window (at most 10 seconds).
class NativeWindow {
public:
    NativeWindow();
    ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    // A window with title whose client shows a width x height screen at zoom
    // (0: the largest that fits the display's work area); false with *error
    // when there is none.
    bool Open(const std::string& title, int width, int height, int zoom, std::string* error);
    // Hands the window's input to sink until sink has queued something
    // (true) or the window is gone (false).
    bool Wait(const NativeInputSink& sink);
    // Hands sink the input that has come, without waiting.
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
// console without its output redirected writes into that console.
void PrepareWindowsProcess();

// Opens an http or https address with the user's browser (ShellExecuteExW).
bool OpenWebAddressNative(const std::string& address);
