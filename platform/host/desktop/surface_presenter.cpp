// The screen written straight into the window's own surface, scaled here:
// no texture, no renderer and no graphics library. A frame writes and sends
// to the display only the part that changed; when the window's size or the
// screen's changed, or the window was uncovered, all of it, black around.

#include "platform/host/desktop/presenter.h"
#include "platform/host/desktop/screen_fit.h"
#include "platform/host/desktop/sdl_runtime.h"

namespace {

// The format of the screen's own pixels, 0x00RRGGBB words: a window of it
// takes them as they are.
constexpr Uint32 SCREEN_FORMAT = SDL_PIXELFORMAT_RGB888;

class SurfacePresenter : public Presenter {
public:
    explicit SurfacePresenter(SDL_Window* window) : m_Window(window) {}

    void Show(const PixelView& screen, const RECT& changed) override {
        SDL_Surface* surface = SDL_GetWindowSurface(m_Window);
        if (surface == nullptr || surface->format->format != SCREEN_FORMAT) return;
        ScreenFit fit = FitScreen(surface->w, surface->h, screen.Width, screen.Height);
        Shape shape{surface, surface->w, surface->h, screen.Width, screen.Height, fit};
        bool whole = !(shape == m_Shown);
        if (!whole && IsRectEmpty(&changed)) return;
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
        PixelTarget target{static_cast<uint32_t*>(surface->pixels), surface->w, surface->h,
                           surface->pitch / 4};
        RECT drawn =
            whole ? DrawFitted(screen, fit, target) : DrawPart(screen, changed, fit, target);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        SDL_Rect band{drawn.left, drawn.top, drawn.right - drawn.left, drawn.bottom - drawn.top};
        if (whole)
            SDL_UpdateWindowSurface(m_Window);
        else if (band.h > 0)
            SDL_UpdateWindowSurfaceRects(m_Window, &band, 1);
        m_Shown = shape;
    }

    void Repaint(const PixelView& screen) override {
        m_Shown = Shape{};
        Show(screen, RECT{});
    }

    POINT ToScreen(int x, int y) const override { return WindowToScreen(m_Shown.Fit, x, y); }

private:
    // What the window shows; while it stays, a frame sends only its changes.
    struct Shape {
        const SDL_Surface* Surface = nullptr;
        int SurfaceWidth = 0, SurfaceHeight = 0;
        int ScreenWidth = 0, ScreenHeight = 0;
        ScreenFit Fit{1, 0, 0};
        bool operator==(const Shape&) const = default;
    };

    SDL_Window* m_Window;
    Shape m_Shown;
};

}  // namespace

// The format is asked before the surface is made: SDL is not to give a window
// with a surface a renderer as well, which the others get.
std::unique_ptr<Presenter> CreateSurfacePresenter(SDL_Window* window) {
    if (SDL_GetWindowPixelFormat(window) != SCREEN_FORMAT) return nullptr;
    // SDL would otherwise draw the surface through a renderer of its own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_GetWindowSurface(window) == nullptr) return nullptr;
    return std::make_unique<SurfacePresenter>(window);
}
