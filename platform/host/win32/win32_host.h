#pragma once
// The Windows host: a window of the system's own titled with the program's
// title and status, showing the emulated screen at the largest whole zoom
// that fits, centred on black, with the left mouse button as the stylus and
// the desktop host's keys: F9 turns the screen, F10 and the menu key open the
// Menu, F11 fills the display or leaves it (the window's own); the wheel
// scrolls. It starts on a screen that fits the display (StartingScreen).
// Frames are paced to the display's refresh.

#include <optional>
#include <string>

#include "platform/host/frame_pacer.h"
#include "platform/host/host.h"
#include "platform/host/pointer.h"
#include "platform/host/win32/native.h"

class Win32Host : public Host {
public:
    explicit Win32Host(const HostOptions& options) : m_Options(options) {}

    // Opens the window; fails when it cannot.
    int Open(std::string* error) override;
    bool WaitForInput() override;
    // Between pieces of idle work, in the program's loop: what is taken is
    // handled before the next piece.
    void TakeInput() override { m_Window.Poll(m_Sink); }
    void ScreenChanged() override;
    bool OpenAddress(const char* address) override;
    // The window's title: the program's, then its status line.
    void StatusChanged(const ProgramStatus& status) override;

private:
    // Queues what the window took in; true when it queued something.
    bool Take(const NativeInput& input);

    HostOptions m_Options;
    NativeWindow m_Window;
    std::optional<FramePacer> m_Pacer;
    PointerStylus m_Stylus;
    NativeInputSink m_Sink = [this](const NativeInput& input) { return Take(input); };
};
