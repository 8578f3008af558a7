#include "platform/host/desktop/desktop.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/host/desktop/desktop_x11.h"
#include "platform/host/fit.h"

#include "platform/host/desktop/sdl_runtime.h"
#include "platform/host/window_keys.h"
#include "platform/host/zolt_main.h"

namespace {

// Starts the program detached: the child forks the opener and leaves at once,
// so nothing is waited for beyond that and no zombie stays behind.
bool SpawnDetached(const char* program, const char* argument) {
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        if (fork() == 0) {
            // The game reports failed writes itself; the opener expects the defaults.
            std::signal(SIGPIPE, SIG_DFL);
            std::signal(SIGXFSZ, SIG_DFL);
            char* const argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
            execvp(program, argv);
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The video drivers that show a window where this program runs: those of the
// display servers the environment names, then the console's own screen.
// Left to itself SDL would fall back on a driver without a screen, and the
// game would run on unseen.
std::string ScreenDrivers() {
    return std::string(IsSet("DISPLAY") ? "x11," : "") +
           (IsSet("WAYLAND_DISPLAY") ? "wayland," : "") + "KMSDRM";
}

std::string NoWindow(const std::string& reason) {
    return "cannot open a window: " + reason + "; use --headless to run without one";
}

// SDL makes SIGINT and SIGTERM a close request; a hang-up (the terminal
// closed) is handled as SIGTERM is.
void ForwardHangUp(int) { raise(SIGTERM); }

}  // namespace

DesktopHost::~DesktopHost() {
    // With the window destroyed from outside, tearing SDL down would only
    // meet errors about it, by then fatal; the end of the process frees all.
    if (WindowDestroyed()) return;
    m_Presenter.reset();
    if (m_Window != nullptr) SDL_DestroyWindow(m_Window);
    if (SdlOpened()) SDL_Quit();
}

std::unique_ptr<Host> MakeWindowHost(const HostOptions& options) {
    return std::make_unique<DesktopHost>(options);
}

// The room the display's work area leaves the window's client; the screen's
// size where the display cannot tell.
SDL_Rect DesktopHost::Room(int frameWidth, int frameHeight) const {
    SDL_Rect usable{0, 0, ScreenWidth() + frameWidth, ScreenHeight() + frameHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    return SDL_Rect{0, 0, usable.w - frameWidth, usable.h - frameHeight};
}

int DesktopHost::FittingZoom(int frameWidth, int frameHeight) const {
    SDL_Rect room = Room(frameWidth, frameHeight);
    return FitScreen(room.w, room.h, ScreenWidth(), ScreenHeight()).Zoom;
}

bool DesktopHost::FitScreenToDisplay(int frameWidth, int frameHeight) {
    SDL_Rect room = Room(frameWidth, frameHeight);
    ScreenSize start = StartingScreen(m_Options, room.w, room.h);
    if (start == ScreenSize{ScreenWidth(), ScreenHeight()}) return false;
    SetupScreen(start.Width, start.Height);
    return true;
}

// The window's frame is known once it is shown: a screen or a zoom that fits
// without it but not with it is made smaller then, before the first frame.
void DesktopHost::CreateFittingWindow() {
    FitScreenToDisplay(0, 0);
    int zoom = m_Zoom != 0 ? m_Zoom : FittingZoom(0, 0);
    m_Window = SDL_CreateWindow(Program().Title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, ScreenWidth() * zoom, ScreenHeight() * zoom,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (int top = 0, left = 0, bottom = 0, right = 0;
        m_Window != nullptr &&
        SDL_GetWindowBordersSize(m_Window, &top, &left, &bottom, &right) == 0) {
        bool turned = FitScreenToDisplay(left + right, top + bottom);
        int fitting = m_Zoom != 0 ? m_Zoom : FittingZoom(left + right, top + bottom);
        if (turned || fitting != zoom) {
            zoom = fitting;
            SDL_SetWindowSize(m_Window, ScreenWidth() * zoom, ScreenHeight() * zoom);
            SDL_SetWindowPosition(m_Window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    m_Zoom = zoom;
}

int DesktopHost::Open(std::string* error) {
    if (std::string why; !OpenSdl(&why)) {
        *error = NoWindow(why);
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, ScreenDrivers().c_str());  // SDL_VIDEODRIVER still rules
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        *error = NoWindow(IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")
                              ? std::string("no display can be reached (") + SDL_GetError() + ")"
                              : "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
        return 1;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
        std::strcmp(driver, "dummy") == 0) {
        *error = NoWindow(std::string("the video driver '") + (driver ? driver : "") +
                          "' has no screen");
        return 1;
    }
    struct sigaction hangUp {};
    if (sigaction(SIGHUP, nullptr, &hangUp) == 0 && hangUp.sa_handler == SIG_DFL)
        std::signal(SIGHUP, ForwardHangUp);  // kept ignored under nohup
    CreateFittingWindow();
    std::string why = m_Window == nullptr ? SDL_GetError() : "";
    int width = ScreenWidth(), height = ScreenHeight();
    if (m_Window != nullptr) m_Presenter = CreatePresenter(m_Window, width, height, &why);
    if (m_Presenter == nullptr) {
        *error = NoWindow(why);
        return 1;
    }
    WatchForDestruction(m_Window);
    Reshape(width, height);
    return 0;
}

// After the screen turned, the window turns with it at the zoom it had.
void DesktopHost::Reshape(int width, int height) {
    bool turned = m_Width != 0 && !FullScreen();
    int zoom = turned ? WindowZoom() : 1;
    SDL_SetWindowMinimumSize(m_Window, width, height);
    if (turned) SDL_SetWindowSize(m_Window, width * zoom, height * zoom);
    m_Width = width;
    m_Height = height;
}

bool DesktopHost::FullScreen() const {
    return (SDL_GetWindowFlags(m_Window) & SDL_WINDOW_FULLSCREEN) != 0;
}

int DesktopHost::WindowZoom() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(m_Window, &width, &height);
    return FitScreen(width, height, m_Width, m_Height).Zoom;
}

void DesktopHost::ToggleFullScreen() {
    Windowed& was = m_Windowed;
    if (!FullScreen()) {
        SDL_GetWindowPosition(m_Window, &was.X, &was.Y);
        SDL_GetWindowSize(m_Window, &was.Width, &was.Height);
        was.ScreenWidth = m_Width;
        was.Zoom = WindowZoom();
        SDL_SetWindowFullscreen(m_Window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(m_Window, 0);
    if (was.ScreenWidth == m_Width)
        SDL_SetWindowSize(m_Window, was.Width, was.Height);
    else
        SDL_SetWindowSize(m_Window, m_Width * was.Zoom, m_Height * was.Zoom);
    SDL_SetWindowPosition(m_Window, was.X, was.Y);
}

void DesktopHost::ScreenChanged() {
    if (WindowDestroyed()) return;
    PixelView screen = BitmapPixels(ComposeScreen());
    if (screen.Width != m_Width || screen.Height != m_Height) Reshape(screen.Width, screen.Height);
    UpdateIcon();
    m_Pacer.WaitForSlot();
    m_Presenter->Show(screen, TakeScreenChanges());
    SDL_PumpEvents();  // input stays queued; the window keeps answering its display
}

void DesktopHost::UpdateIcon() {
    HWND main = GetMainWindow();
    HICON icon = IsLiveWindow(main) ? main->IconSmall : nullptr;
    if (icon == nullptr || icon == m_Icon) return;
    m_Icon = icon;
    std::vector<IconImage> images = IconImages(icon);
    if (images.empty()) return;
    IconImage& image = images.front();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(image.Pixels.data(), image.Width, image.Height, 32,
                                           image.Width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(m_Window, surface);
    SDL_FreeSurface(surface);
}

// A window destroyed from outside ends the game as its close button does,
// asked for once; after that no input can come (a box the close shows
// ends). True while the window is destroyed.
bool DesktopHost::CloseIfDestroyed() {
    if (!WindowDestroyed()) return false;
    if (!m_Closing) RequestClose();
    m_Closing = true;
    return true;
}

void DesktopHost::TakeInput() {
    if (CloseIfDestroyed()) return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Translate(event);
}

bool DesktopHost::WaitForInput() {
    for (;;) {
        // The first wait after the window went asks for the close; the next ones end.
        if (bool asked = m_Closing; CloseIfDestroyed()) return !asked;
        SDL_Event event;
        if (SDL_WaitEvent(&event) == 0) return false;
        bool queued = Translate(event);
        while (SDL_PollEvent(&event) != 0) queued = Translate(event) || queued;
        if (queued && !WindowDestroyed()) return true;
    }
}

bool DesktopHost::Translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: RequestClose(); return true;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            RequestClose();
            return true;
        }
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            m_Presenter->Repaint(BitmapPixels(ComposeScreen()));
        return false;
    case SDL_SYSWMEVENT: NoteWindowSystemEvent(event); return false;
    case SDL_KEYDOWN: return TranslateKey(event);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: return TranslateMouse(event);
    case SDL_MOUSEWHEEL: return TranslateWheel(event);
    default: return false;
    }
}

bool DesktopHost::TranslateKey(const SDL_Event& event) {
    // F11 is the desktop's own: the emulated screen knows nothing of it.
    if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
        ToggleFullScreen();
        return false;
    }
    Uint16 mod = event.key.keysym.mod;
    bool shift = (mod & KMOD_SHIFT) != 0;
    KeyPress press{KeyNamed(KeyNames::Desktop, SDL_GetKeyName(event.key.keysym.sym))};
    press.Modifiers = HeldModifiers(shift, (mod & KMOD_CTRL) != 0);
    press.Upper = shift != ((mod & KMOD_CAPS) != 0);
    press.Repeat = event.key.repeat != 0;
    return QueueWindowKey(press);
}

void DesktopHost::StatusChanged(const ProgramStatus& status) {
    if (m_Window == nullptr || WindowDestroyed()) return;
    SDL_SetWindowTitle(m_Window, WindowTitle(status).c_str());
}

bool DesktopHost::TranslateMouse(const SDL_Event& event) {
    bool down = event.type == SDL_MOUSEBUTTONDOWN;
    bool up = event.type == SDL_MOUSEBUTTONUP;
    if ((down || up) && event.button.button != SDL_BUTTON_LEFT) return false;
    POINT point = down || up ? m_Presenter->ToScreen(event.button.x, event.button.y)
                             : m_Presenter->ToScreen(event.motion.x, event.motion.y);
    return m_Stylus.Pointer(down ? StylusAction::Down
                            : up ? StylusAction::Up
                                 : StylusAction::Move,
                            point);
}

// A notch, or what SDL gathers from a touchpad into one, is a line.
bool DesktopHost::TranslateWheel(const SDL_Event& event) {
    int up = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    QueueWheel(m_Presenter->ToScreen(x, y), -up);
    return up != 0;
}

bool DesktopHost::OpenAddress(const char* address) { return SpawnDetached("xdg-open", address); }
