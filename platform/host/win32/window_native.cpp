// The Windows host's window over the Windows API. This file sees the system's
// headers and none of the platform's.
//
// The window lives on a thread of its own, which answers the system at once
// while the program runs: its input waits in a queue for the program, its
// frames reach it through a buffer. So the system's modal loops (moving or
// sizing the window) stop no animation, and the end of the session can wait
// in WM_ENDSESSION until the program has closed and stored its progress.

#include <dwmapi.h>
#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/win32/utf16.h"
#include "platform/host/fit.h"
#include "platform/host/win32/native.h"

struct NativeWindow::State {
    // Shared between the program and the window's thread.
    std::mutex Lock;
    std::condition_variable Changed;
    std::deque<NativeInput> Inputs;  // for the program
    bool Gone = false;               // the window's thread has ended
    bool Finished = false;           // the program is done with the window
    std::vector<uint32_t> Pending;   // the program's newest frame, packed
    int PendingWidth = 0;
    int PendingHeight = 0;
    bool FramePending = false;
    std::wstring PendingTitle;
    bool TitlePending = false;
    HWND Window = nullptr;                   // set before Open returns, then constant
    bool Placed = false;                     // shown where it belongs
    int64_t RefreshNs = 1'000'000'000 / 60;  // set before Open returns
    std::thread Thread;

    // The window's thread alone.
    std::vector<uint32_t> Frame;  // the screen as last shown, packed
    int Width = 0;
    int Height = 0;
    bool Pressed = false;
    POINT Last{};  // where the pointer was last seen, screen pixels
    bool FullScreen = false;
    RECT Windowed{};        // the window's place before it filled the display
    int WindowedWidth = 0;  // the screen's width then
    int WindowedZoom = 1;
    int WheelRest = 0;  // of the wheel's turn, less than a notch
    bool HighContrast = false;
};

namespace {

constexpr DWORD WINDOWED_STYLE = WS_OVERLAPPEDWINDOW;
constexpr wchar_t CLASS_NAME[] = L"PlatformScreenWindow";
constexpr UINT WM_NEW_FRAME = WM_APP;
constexpr UINT WM_END = WM_APP + 1;
constexpr UINT WM_NEW_TITLE = WM_APP + 2;
// How long the end of the session waits for the program to close.
constexpr auto CLOSING_TIME = std::chrono::seconds(10);

std::atomic<HWND> ConsoleTarget = nullptr;  // where a console's Ctrl+C sends its close

using State = NativeWindow::State;

State* StateOf(HWND window) {
    return reinterpret_cast<State*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void Emit(State* state, const NativeInput& input) {
    std::lock_guard<std::mutex> lock(state->Lock);
    state->Inputs.push_back(input);
    state->Changed.notify_all();
}

// Where the screen goes in the client: the largest whole zoom that fits.
ScreenFit FitClient(const State& state) {
    RECT client{};
    GetClientRect(state.Window, &client);
    return FitScreen(client.right, client.bottom, state.Width, state.Height);
}

POINT ToScreen(const State& state, LPARAM lParam) {
    ScreenFit fit = FitClient(state);
    return POINT{FloorDiv(GET_X_LPARAM(lParam) - fit.Left, fit.Zoom),
                 FloorDiv(GET_Y_LPARAM(lParam) - fit.Top, fit.Zoom)};
}

void Paint(const State& state, HDC dc) {
    RECT client{};
    GetClientRect(state.Window, &client);
    ScreenFit fit = FitClient(state);
    int zoom = fit.Zoom;
    POINT at{fit.Left, fit.Top};
    int width = state.Width * zoom, height = state.Height * zoom;
    RECT bands[] = {{0, 0, client.right, at.y},
                    {0, at.y + height, client.right, client.bottom},
                    {0, at.y, at.x, at.y + height},
                    {at.x + width, at.y, client.right, at.y + height}};
    // Around the handheld's screen, black, or the window colour high contrast asks for.
    HBRUSH around = state.HighContrast ? GetSysColorBrush(COLOR_WINDOW)
                                       : static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (const RECT& band : bands)
        if (band.right > band.left && band.bottom > band.top) FillRect(dc, &band, around);
    if (state.Frame.empty()) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = state.Width;
    info.bmiHeader.biHeight = -state.Height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, at.x, at.y, width, height, 0, 0, state.Width, state.Height,
                  state.Frame.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

// A function of user32 that came with a later Windows, or null.
template <class Function>
Function* Later(const char* name) {
    FARPROC found = GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(found));
}

// The window's outer size for a client of this size at its display's
// density; before Windows 10 1607, at the system's.
SIZE OuterSize(HWND window, DWORD style, int width, int height) {
    static auto* dpiOf = Later<UINT WINAPI(HWND)>("GetDpiForWindow");
    static auto* adjustForDpi =
        Later<BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
    RECT rect{0, 0, width, height};
    if (dpiOf != nullptr && adjustForDpi != nullptr)
        adjustForDpi(&rect, style, FALSE, 0, dpiOf(window));
    else
        AdjustWindowRectEx(&rect, style, FALSE, 0);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// The title bar dark where the system's apps are (Windows 10 1809 on; the
// attribute's number changed with 20H1).
void FollowDarkMode(HWND window) {
    DWORD light = 1, size = sizeof light;
    RegGetValueW(HKEY_CURRENT_USER,
                 L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                 L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
    BOOL dark = light == 0;
    for (DWORD attribute : {20u, 19u})
        if (SUCCEEDED(DwmSetWindowAttribute(window, attribute, &dark, sizeof dark))) break;
}

bool HighContrastOn() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

void SizeClient(HWND window, int width, int height) {
    SIZE outer = OuterSize(window, WINDOWED_STYLE, width, height);
    SetWindowPos(window, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

MONITORINFOEXW MonitorOf(HWND window) {
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    return info;
}

int64_t RefreshPeriod(HWND window) {
    MONITORINFOEXW monitor = MonitorOf(window);
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    bool known = EnumDisplaySettingsW(monitor.szDevice, ENUM_CURRENT_SETTINGS, &mode) &&
                 mode.dmDisplayFrequency > 1;  // 0 and 1 stand for the hardware's default
    return 1'000'000'000 / (known ? mode.dmDisplayFrequency : 60);
}

void Lift(State* state) {
    if (!state->Pressed) return;
    state->Pressed = false;
    Emit(state, NativeInput{NativeInput::Kind::Lift, state->Last.x, state->Last.y});
}

bool Pointer(State* state, UINT message, LPARAM lParam) {
    state->Last = ToScreen(*state, lParam);
    switch (message) {
    case WM_LBUTTONDOWN:
        state->Pressed = true;
        SetCapture(state->Window);
        Emit(state, NativeInput{NativeInput::Kind::Press, state->Last.x, state->Last.y});
        return true;
    case WM_MOUSEMOVE:
        if (state->Pressed)
            Emit(state, NativeInput{NativeInput::Kind::Move, state->Last.x, state->Last.y});
        return true;
    case WM_LBUTTONUP:
        Lift(state);
        ReleaseCapture();
        return true;
    default: return false;
    }
}

void Key(State* state, WPARAM key, LPARAM flags) {
    bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
    NativeInput input{NativeInput::Kind::Key};
    input.Key = static_cast<unsigned>(key);
    input.Shift = shift;
    input.Ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    input.Upper = shift != caps;
    input.Repeat = (flags & (1 << 30)) != 0;
    Emit(state, input);
}

// A notch (WHEEL_DELTA) is a line; a touchpad's finer turns are gathered
// until they make one, and a turn the other way starts afresh.
void Wheel(State* state, WPARAM wParam, LPARAM lParam) {
    int delta = GET_WHEEL_DELTA_WPARAM(wParam);
    if ((delta > 0) != (state->WheelRest > 0)) state->WheelRest = 0;
    state->WheelRest += delta;
    int notches = state->WheelRest / WHEEL_DELTA;
    if (notches == 0) return;
    state->WheelRest -= notches * WHEEL_DELTA;
    POINT pointer{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};  // on the desktop
    ScreenToClient(state->Window, &pointer);
    POINT at = ToScreen(*state, MAKELPARAM(pointer.x, pointer.y));
    NativeInput input{NativeInput::Kind::Wheel, at.x, at.y};
    input.Lines = -notches;
    Emit(state, input);
}

// Moved to a display of another density, the window keeps a whole zoom: the
// one nearest the system's suggestion, as far as the display's work area
// holds it.
void KeepWholeZoom(State* state, const RECT& suggested) {
    HWND window = state->Window;
    if (state->FullScreen) return;
    SIZE frame = OuterSize(window, WINDOWED_STYLE, 0, 0);
    int width = suggested.right - suggested.left - frame.cx;
    int height = suggested.bottom - suggested.top - frame.cy;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    int zoom = NearestWholeZoom(width, height, work.right - work.left - frame.cx,
                                work.bottom - work.top - frame.cy, state->Width, state->Height);
    SIZE outer = OuterSize(window, WINDOWED_STYLE, state->Width * zoom, state->Height * zoom);
    SetWindowPos(window, nullptr, suggested.left, suggested.top, outer.cx, outer.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// Fills the display the window is on, or gives the window back at the zoom
// it had.
void ToggleFullScreen(State* state) {
    HWND window = state->Window;
    if (window == nullptr) return;
    if (!state->FullScreen) {
        state->WindowedZoom = FitClient(*state).Zoom;
        state->WindowedWidth = state->Width;
        GetWindowRect(window, &state->Windowed);
        RECT all = MonitorOf(window).rcMonitor;
        state->FullScreen = true;
        SetWindowLongPtrW(window, GWL_STYLE, WS_POPUP | WS_VISIBLE);
        SetWindowPos(window, HWND_TOP, all.left, all.top, all.right - all.left,
                     all.bottom - all.top, SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
        return;
    }
    // The size and place it had; turned meanwhile, the zoom it had.
    state->FullScreen = false;
    SetWindowLongPtrW(window, GWL_STYLE, WINDOWED_STYLE | WS_VISIBLE);
    const RECT& was = state->Windowed;
    SIZE outer{was.right - was.left, was.bottom - was.top};
    if (state->WindowedWidth != state->Width)
        outer = OuterSize(window, WINDOWED_STYLE, state->Width * state->WindowedZoom,
                          state->Height * state->WindowedZoom);
    SetWindowPos(window, nullptr, was.left, was.top, outer.cx, outer.cy,
                 SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOOWNERZORDER);
}

// The program's newest frame becomes the window's; a frame of another shape
// (the screen turned) turns the window at its zoom.
void TakeFrame(State* state) {
    int width = 0, height = 0;
    {
        std::lock_guard<std::mutex> lock(state->Lock);
        if (!state->FramePending) return;
        std::swap(state->Frame, state->Pending);
        width = state->PendingWidth;
        height = state->PendingHeight;
        state->FramePending = false;
    }
    if (width != state->Width || height != state->Height) {
        int zoom = FitClient(*state).Zoom;
        state->Width = width;
        state->Height = height;
        if (!state->FullScreen && !IsZoomed(state->Window))
            SizeClient(state->Window, width * zoom, height * zoom);
    }
    InvalidateRect(state->Window, nullptr, FALSE);
    UpdateWindow(state->Window);
}

void TakeTitle(State* state) {
    std::wstring title;
    {
        std::lock_guard<std::mutex> lock(state->Lock);
        if (!state->TitlePending) return;
        title.swap(state->PendingTitle);
        state->TitlePending = false;
    }
    SetWindowTextW(state->Window, title.c_str());
}

// The session ends once this returns: the program closes first.
void EndSession(State* state) {
    Emit(state, NativeInput{NativeInput::Kind::Close});
    std::unique_lock<std::mutex> lock(state->Lock);
    state->Changed.wait_for(lock, CLOSING_TIME, [state] { return state->Finished; });
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    State* state = StateOf(window);
    if (state == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    if (Pointer(state, message, lParam)) return 0;
    switch (message) {
    case WM_CAPTURECHANGED: Lift(state); return 0;
    case WM_MOUSEWHEEL: Wheel(state, wParam, lParam); return 0;
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
        FollowDarkMode(window);
        state->HighContrast = HighContrastOn();
        InvalidateRect(window, nullptr, FALSE);
        break;
    case WM_SYSKEYDOWN:
        if (wParam != VK_F10) break;  // Alt and its keys stay the system's (Alt+F4 closes)
        Key(state, wParam, lParam);
        return 0;
    case WM_KEYDOWN:
        // F11 is the window's own: the program knows nothing of it.
        if (wParam != VK_F11)
            Key(state, wParam, lParam);
        else if ((lParam & (1 << 30)) == 0)
            ToggleFullScreen(state);
        return 0;
    case WM_CLOSE: Emit(state, NativeInput{NativeInput::Kind::Close}); return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENDSESSION:
        if (wParam) EndSession(state);
        return 0;
    case WM_NEW_FRAME: TakeFrame(state); return 0;
    case WM_NEW_TITLE: TakeTitle(state); return 0;
    case WM_END: DestroyWindow(window); return 0;
    case WM_ERASEBKGND: return 1;  // the paint covers every pixel
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        Paint(*state, dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_GETMINMAXINFO:
        if (!state->FullScreen && state->Width > 0) {
            SIZE least = OuterSize(window, WINDOWED_STYLE, state->Width, state->Height);
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            limits->ptMinTrackSize = POINT{least.cx, least.cy};
        }
        return 0;
    case WM_DPICHANGED: KeepWholeZoom(state, *reinterpret_cast<const RECT*>(lParam)); return 0;
    case WM_NCDESTROY: PostQuitMessage(0); break;
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

BOOL WINAPI ConsoleControl(DWORD event) {
    if ((event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) || ConsoleTarget == nullptr)
        return FALSE;
    PostMessageW(ConsoleTarget, WM_CLOSE, 0, 0);
    return TRUE;
}

bool Register(HINSTANCE instance) {
    WNDCLASSEXW kind{};
    kind.cbSize = sizeof kind;
    kind.style = CS_HREDRAW | CS_VREDRAW;
    kind.lpfnWndProc = WindowProc;
    kind.hInstance = instance;
    // The program's own icon, the first in its resources.
    kind.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    kind.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    kind.lpszClassName = CLASS_NAME;
    return RegisterClassExW(&kind) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// From at, a step down and right (a title bar's height) past each window of
// another copy that stands there, while the window stays in the work area:
// a second copy opens offset from the first.
POINT Unoccupied(HWND window, const RECT& work, POINT at, SIZE outer) {
    int step = OuterSize(window, WINDOWED_STYLE, 0, 0).cy;
    for (bool moved = true; moved;) {
        moved = false;
        for (HWND other = FindWindowExW(nullptr, nullptr, CLASS_NAME, nullptr); other != nullptr;
             other = FindWindowExW(nullptr, other, CLASS_NAME, nullptr)) {
            RECT place{};
            if (other == window || !IsWindowVisible(other) || !GetWindowRect(other, &place) ||
                place.left != at.x || place.top != at.y)
                continue;
            if (at.x + step + outer.cx > work.right || at.y + step + outer.cy > work.bottom)
                return at;
            at = POINT{at.x + step, at.y + step};
            moved = true;
        }
    }
    return at;
}

// Sizes the new window for the screen at zoom (0: the largest that fits the
// work area), centres it there (a step aside from another copy) and shows it.
void Place(State* state, HWND window, int zoom) {
    RECT work = MonitorOf(window).rcWork;
    int room = work.right - work.left, tall = work.bottom - work.top;
    if (zoom == 0) {
        SIZE frame = OuterSize(window, WINDOWED_STYLE, 0, 0);
        zoom = FitScreen(room - frame.cx, tall - frame.cy, state->Width, state->Height).Zoom;
    }
    SIZE outer = OuterSize(window, WINDOWED_STYLE, state->Width * zoom, state->Height * zoom);
    POINT at = Unoccupied(window, work,
                          POINT{work.left + std::max<LONG>(0, (room - outer.cx) / 2),
                                work.top + std::max<LONG>(0, (tall - outer.cy) / 2)},
                          outer);
    SetWindowPos(window, nullptr, at.x, at.y, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    FollowDarkMode(window);
    state->HighContrast = HighContrastOn();
    state->RefreshNs = RefreshPeriod(window);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
}

// Makes the window, tells Open how that went, then answers the system until
// the window is destroyed.
void RunWindow(State* state, const std::string& title, int zoom, std::string* error) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    HWND window = nullptr;
    if (Register(instance))
        window = CreateWindowExW(0, CLASS_NAME, Utf16(title).c_str(), WINDOWED_STYLE, CW_USEDEFAULT,
                                 CW_USEDEFAULT, state->Width, state->Height, nullptr, nullptr,
                                 instance, state);
    if (window == nullptr) {
        *error = "cannot open a window (error " + std::to_string(GetLastError()) +
                 "); use --headless to run without one";
        std::lock_guard<std::mutex> lock(state->Lock);
        state->Gone = true;
        state->Changed.notify_all();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(state->Lock);
        state->Window = window;
    }
    Place(state, window, zoom);
    {
        std::lock_guard<std::mutex> lock(state->Lock);
        state->Placed = true;
        state->Changed.notify_all();
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    std::lock_guard<std::mutex> lock(state->Lock);
    state->Gone = true;
    state->Changed.notify_all();
}

// Hands every queued input to sink, without the lock while sink runs; true
// when sink took any of them.
bool Drain(State* state, std::unique_lock<std::mutex>* lock, const NativeInputSink& sink) {
    bool taken = false;
    while (!state->Inputs.empty()) {
        NativeInput input = state->Inputs.front();
        state->Inputs.pop_front();
        lock->unlock();
        taken = sink(input) || taken;
        lock->lock();
    }
    return taken;
}

}  // namespace

NativeWindow::NativeWindow() : m_State(std::make_unique<State>()) {}

void NativeWindow::WorkRoom(int* width, int* height) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, WINDOWED_STYLE, FALSE, 0);
    *width = monitor.rcWork.right - monitor.rcWork.left - (frame.right - frame.left);
    *height = monitor.rcWork.bottom - monitor.rcWork.top - (frame.bottom - frame.top);
}

NativeWindow::~NativeWindow() {
    State* state = m_State.get();
    if (ConsoleTarget == state->Window) ConsoleTarget = nullptr;
    {
        std::lock_guard<std::mutex> lock(state->Lock);
        state->Finished = true;
        state->Changed.notify_all();
    }
    if (state->Window != nullptr) PostMessageW(state->Window, WM_END, 0, 0);
    if (state->Thread.joinable()) state->Thread.join();
    timeEndPeriod(1);
}

bool NativeWindow::Open(const std::string& title, int width, int height, int zoom,
                        std::string* error) {
    // The frame pacer's sleeps are a millisecond long at most, not a tick of 15.
    timeBeginPeriod(1);
    State* state = m_State.get();
    state->Width = width;
    state->Height = height;
    state->Frame.assign(static_cast<size_t>(width) * height, 0);
    state->Thread = std::thread(RunWindow, state, title, zoom, error);
    std::unique_lock<std::mutex> lock(state->Lock);
    state->Changed.wait(lock, [state] { return state->Placed || state->Gone; });
    if (!state->Placed) return false;
    ConsoleTarget = state->Window;
    SetConsoleCtrlHandler(ConsoleControl, TRUE);
    return true;
}

bool NativeWindow::Wait(const NativeInputSink& sink) {
    State* state = m_State.get();
    std::unique_lock<std::mutex> lock(state->Lock);
    for (;;) {
        state->Changed.wait(lock, [state] { return !state->Inputs.empty() || state->Gone; });
        if (Drain(state, &lock, sink)) return true;
        if (state->Gone) return false;
    }
}

void NativeWindow::Poll(const NativeInputSink& sink) {
    State* state = m_State.get();
    std::unique_lock<std::mutex> lock(state->Lock);
    Drain(state, &lock, sink);
}

void NativeWindow::Present(const uint32_t* pixels, int width, int height, int stride) {
    State* state = m_State.get();
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(state->Lock);
        state->Pending.resize(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            std::copy_n(pixels + static_cast<size_t>(y) * stride, width,
                        state->Pending.begin() + static_cast<ptrdiff_t>(y) * width);
        state->PendingWidth = width;
        state->PendingHeight = height;
        first = !state->FramePending;
        state->FramePending = true;
    }
    if (first) PostMessageW(state->Window, WM_NEW_FRAME, 0, 0);
}

int64_t NativeWindow::RefreshPeriodNs() const { return m_State->RefreshNs; }

// The window's thread may be waiting for the program (at the end of the
// session): the title is posted, never sent.
void NativeWindow::SetTitle(const std::string& title) {
    State* state = m_State.get();
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(state->Lock);
        state->PendingTitle = Utf16(title);
        first = !state->TitlePending;
        state->TitlePending = true;
    }
    if (first) PostMessageW(state->Window, WM_NEW_TITLE, 0, 0);
}
