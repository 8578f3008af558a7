#include "platform/host/win32/win32_host.h"

#include "platform/host/zolt_main.h"

namespace {

// The system's codes of the keys the window gives besides the game's own.
constexpr UINT KEY_MENU = 0x5D;
constexpr UINT KEY_F9 = 0x78;
constexpr UINT KEY_F10 = 0x79;

bool IsGameKey(UINT key) {
    switch (key) {
    case VK_SPACE:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_RETURN:
    case VK_ESCAPE: return true;
    default: return false;
    }
}

}  // namespace

bool Win32Host::Open(std::string* error) {
    if (!m_Window.Open(Program().Title, ScreenWidth(), ScreenHeight(), m_Zoom, error)) return false;
    m_Pacer.emplace(SystemFramePacer(m_Window.RefreshPeriodNs()));
    return true;
}

bool Win32Host::WaitForInput() { return m_Window.Wait(m_Sink); }

void Win32Host::ScreenChanged() {
    PixelView screen = BitmapPixels(ComposeScreen());
    m_Pacer->WaitForSlot();
    m_Window.Present(screen.Pixels, screen.Width, screen.Height, screen.Stride);
    m_Window.Poll(m_Sink);  // input stays queued; the window keeps answering
}

bool Win32Host::OpenAddress(const char* address) { return OpenWebAddressNative(address); }

bool Win32Host::Take(const NativeInput& input) {
    POINT point{input.X, input.Y};
    switch (input.What) {
    case NativeInput::Kind::Close: RequestClose(); return true;
    case NativeInput::Kind::Key: return TakeKey(input);
    case NativeInput::Kind::Press: return m_Stylus.Pointer(StylusAction::Down, point);
    case NativeInput::Kind::Move: return m_Stylus.Pointer(StylusAction::Move, point);
    case NativeInput::Kind::Lift: return m_Stylus.Pointer(StylusAction::Up, point);
    }
    return false;
}

// A letter gives its key, then its character; a held key repeats as on the device.
bool Win32Host::TakeKey(const NativeInput& input) {
    UINT key = input.Key;
    bool first = !input.Repeat;
    if (key == KEY_MENU || key == KEY_F10 || key == KEY_F9) {
        if (!first) return false;
        key == KEY_F9 ? QueueRotate() : QueueMenuKey();
        return true;
    }
    if (key >= 'A' && key <= 'Z') {
        QueueKey(key, static_cast<char>(input.Upper ? key : key - 'A' + 'a'), input.Repeat);
        return true;
    }
    if (!IsGameKey(key)) return false;
    QueueKey(key, 0, input.Repeat);
    return true;
}
