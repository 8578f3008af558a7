#pragma once
// The desktop host: a window titled with the program's title and status that
// shows the emulated screen scaled by the largest whole number that fits it,
// centred on black, with the left mouse button as the stylus and the wheel
// scrolling. It starts on a screen that fits the display (StartingScreen). F9
// turns the screen (the window keeps its zoom), F11 fills the display or
// gives the window back its size and place.

#include <memory>
#include <string>

#include "platform/host/desktop/presenter.h"
#include "platform/host/frame_pacer.h"
#include "platform/host/host.h"
#include "platform/host/pointer.h"

struct SDL_Window;
struct SDL_Rect;
union SDL_Event;

class DesktopHost : public Host {
public:
    explicit DesktopHost(const HostOptions& options)
        : m_Options(options), m_Zoom(options.Zoom), m_Pacer(SystemFramePacer()) {}
    ~DesktopHost() override;

    // Opens the window; fails when there is no display.
    int Open(std::string* error) override;
    bool WaitForInput() override;
    void TakeInput() override;
    void ScreenChanged() override;
    bool OpenAddress(const char* address) override;
    // The window's title: the program's, then its status line.
    void StatusChanged(const ProgramStatus& status) override;

private:
    bool CloseIfDestroyed();
    // Queues the event's input; true when it queued something.
    bool Translate(const SDL_Event& event);
    bool TranslateKey(const SDL_Event& event);
    bool TranslateMouse(const SDL_Event& event);
    bool TranslateWheel(const SDL_Event& event);
    // The display's room for the client of a window with this frame.
    SDL_Rect Room(int frameWidth, int frameHeight) const;
    int FittingZoom(int frameWidth, int frameHeight) const;
    // Sets the screen up as that room asks; true when it changed.
    bool FitScreenToDisplay(int frameWidth, int frameHeight);
    // The window, on a screen and at a zoom that fit the display.
    void CreateFittingWindow();
    void UpdateIcon();
    // A screen of another shape: after a turn the window turns with it at
    // the zoom it had.
    void Reshape(int width, int height);
    // Leaving full screen gives the window the size and place it had, or,
    // when the screen turned meanwhile, the zoom it had.
    void ToggleFullScreen();
    bool FullScreen() const;
    int WindowZoom() const;  // the largest whole number the window holds

    HostOptions m_Options;
    int m_Zoom;
    FramePacer m_Pacer;
    SDL_Window* m_Window = nullptr;
    std::unique_ptr<Presenter> m_Presenter;
    int m_Width = 0;  // of the screen as last shown
    int m_Height = 0;
    struct Windowed {
        int X, Y, Width, Height;  // the window's place
        int ScreenWidth;          // of the screen then
        int Zoom;
    } m_Windowed{};
    PointerStylus m_Stylus;
    bool m_Closing = false;  // the close its destruction asked for is under way
    HICON m_Icon = nullptr;
};
