#pragma once
// The desktop host: a window titled with the program's title and status that
// shows the emulated screen scaled by the largest whole number that fits it,
// centred on black, with the left mouse button as the stylus. F9 turns the
// screen (the window keeps its zoom), F11 fills the display or leaves it.

#include <memory>
#include <string>

#include "platform/host/desktop/presenter.h"
#include "platform/host/frame_pacer.h"
#include "platform/host/host.h"
#include "platform/host/pointer.h"

struct SDL_Window;
union SDL_Event;

class DesktopHost : public Host {
public:
    explicit DesktopHost(int zoom) : m_Zoom(zoom), m_Pacer(SystemFramePacer()) {}
    ~DesktopHost() override;

    // Opens the window; fails when there is no display.
    int Open(std::string* error) override;
    bool WaitForInput() override;
    void ScreenChanged() override;
    bool OpenAddress(const char* address) override;
    // The window's title: the program's, then its status line.
    void StatusChanged(const ProgramStatus& status) override;

private:
    // Queues the event's input; true when it queued something.
    bool Translate(const SDL_Event& event);
    bool TranslateKey(const SDL_Event& event);
    bool TranslateMouse(const SDL_Event& event);
    void UpdateIcon();
    // A screen of another shape: after a turn the window turns with it at
    // the zoom it had.
    void Reshape(int width, int height);
    // The window's zoom leaving full screen is the zoom it had entering it.
    void ToggleFullScreen();
    bool FullScreen() const;
    int WindowZoom() const;  // the largest whole number the window holds

    int m_Zoom;
    FramePacer m_Pacer;
    SDL_Window* m_Window = nullptr;
    std::unique_ptr<Presenter> m_Presenter;
    int m_Width = 0;  // of the screen as last shown
    int m_Height = 0;
    int m_WindowedZoom = 1;
    PointerStylus m_Stylus;
    bool m_Closing = false;  // the close its destruction asked for is under way
    HICON m_Icon = nullptr;
};
