#pragma once
// The desktop host: a window titled "Zolt" that shows the emulated screen
// scaled by a whole number, with the left mouse button as the stylus.

#include <string>

#include "platform/host/frame_pacer.h"
#include "platform/ui/window.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

class DesktopHost : public UiHost {
public:
    explicit DesktopHost(int zoom) : m_Zoom(zoom), m_Pacer(SystemFramePacer()) {}
    ~DesktopHost() override;

    // Opens the window; false with error when there is no display.
    bool Open(std::string& error);
    bool WaitForInput() override;
    void ScreenChanged() override;
    bool OpenAddress(const char* address) override;

private:
    // Queues the event's input; true when it queued something.
    bool Translate(const SDL_Event& event);
    bool TranslateKey(const SDL_Event& event);
    bool TranslateMouse(const SDL_Event& event);
    void Show();
    void UpdateIcon();

    int m_Zoom;
    FramePacer m_Pacer;
    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    SDL_Texture* m_Texture = nullptr;
    bool m_Pressed = false;
    bool m_Closing = false;  // the close its destruction asked for is under way
    HICON m_Icon = nullptr;
};
