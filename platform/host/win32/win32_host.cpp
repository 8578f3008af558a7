#include "platform/host/win32/win32_host.h"

#include "platform/host/window_keys.h"
#include "platform/host/zolt_main.h"

std::unique_ptr<Host> MakeWindowHost(const HostOptions& options) {
    return std::make_unique<Win32Host>(options.Zoom);
}

int Win32Host::Open(std::string* error) {
    if (!m_Window.Open(Program().Title, ScreenWidth(), ScreenHeight(), m_Zoom, error)) return 1;
    m_Pacer.emplace(SystemFramePacer(m_Window.RefreshPeriodNs()));
    return 0;
}

bool Win32Host::WaitForInput() { return m_Window.Wait(m_Sink); }

void Win32Host::ScreenChanged() {
    PixelView screen = BitmapPixels(ComposeScreen());
    m_Pacer->WaitForSlot();
    m_Window.Present(screen.Pixels, screen.Width, screen.Height, screen.Stride);
    m_Window.Poll(m_Sink);  // input stays queued; the window keeps answering
}

bool Win32Host::OpenAddress(const char* address) { return OpenWebAddressNative(address); }

void Win32Host::StatusChanged(const ProgramStatus& status) {
    m_Window.SetTitle(WindowTitle(status));
}

bool Win32Host::Take(const NativeInput& input) {
    POINT point{input.X, input.Y};
    switch (input.What) {
    case NativeInput::Kind::Close: RequestClose(); return true;
    case NativeInput::Kind::Key:
        return QueueWindowKey(
            {input.Key, HeldModifiers(input.Shift, input.Ctrl), input.Upper, input.Repeat});
    case NativeInput::Kind::Press: return m_Stylus.Pointer(StylusAction::Down, point);
    case NativeInput::Kind::Move: return m_Stylus.Pointer(StylusAction::Move, point);
    case NativeInput::Kind::Lift: return m_Stylus.Pointer(StylusAction::Up, point);
    }
    return false;
}
