/*
 * Shows the program's screen in a native window and feeds its input back. Frames go out through
 * ScreenChanged. Input comes in when the program waits or polls: the window hands each event to
 * m_Sink, which calls Take to queue it. Open has to succeed before a frame is shown, as it makes
 * the pacer.
 */
#include "platform/host/win32/win32_host.h"

#include "platform/host/window_keys.h"
#include "platform/host/zolt_main.h"

std::unique_ptr<Host> MakeWindowHost(const HostOptions& options) {
    return std::make_unique<Win32Host>(options);
}

int Win32Host::Open(std::string* error) {
    int roomWidth = 0, roomHeight = 0;
    NativeWindow::WorkRoom(&roomWidth, &roomHeight);
    ScreenSize start = StartingScreen(m_Options, roomWidth, roomHeight);
    SetupScreen(start.Width, start.Height);
    if (!m_Window.Open(Program().Title, start.Width, start.Height, m_Options.Zoom, error)) return 1;
    // Made only now because the period is that of the display the window opened on.
    m_Pacer.emplace(SystemFramePacer(m_Window.RefreshPeriodNs()));
    return 0;
}

bool Win32Host::WaitForInput() { return m_Window.Wait(m_Sink); }

void Win32Host::ScreenChanged() {
    PixelView screen = BitmapPixels(ComposeScreen());
    // The frame is composed before the wait, so only presenting it is left once the slot comes.
    m_Pacer->WaitForSlot();
    m_Window.Present(screen.Pixels, screen.Width, screen.Height, screen.Stride);
    // Input stays with the window until the program waits for it: taken
    // here, a lift that came with its press would wait in the program's
    // queue for the next input, which may never come.
}

bool Win32Host::OpenAddress(const char* address) { return OpenWebAddressNative(address); }

void Win32Host::StatusChanged(const ProgramStatus& status) {
    m_Window.SetTitle(WindowTitle(status));
}

bool Win32Host::Take(const NativeInput& input) {
    POINT point{input.X, input.Y};
    switch (input.What) {
    // Counts as queued, so that Wait returns and the program can act on it.
    case NativeInput::Kind::Close: RequestClose(); return true;
    case NativeInput::Kind::Key:
        return QueueWindowKey(
            {input.Key, HeldModifiers(input.Shift, input.Ctrl), input.Upper, input.Repeat});
    case NativeInput::Kind::Press: return m_Stylus.Pointer(StylusAction::Down, point);
    case NativeInput::Kind::Move: return m_Stylus.Pointer(StylusAction::Move, point);
    case NativeInput::Kind::Lift: return m_Stylus.Pointer(StylusAction::Up, point);
    case NativeInput::Kind::Wheel: QueueWheel(point, input.Lines); return true;
    }
    return false;
}
