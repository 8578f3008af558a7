// The screen written straight into the window's own surface, scaled here:
// no texture, no renderer and no graphics library. A frame writes and sends
// to the display only the rows that changed; when the window's size or the
// screen's changed, or the window was uncovered, all of it, black around.

#include <algorithm>
#include <vector>

#include "platform/host/presenter.h"
#include "platform/host/screen_fit.h"
#include "platform/host/sdl_runtime.h"

namespace {

// The window's pixels as 0x00RRGGBB words, as the screen's are.
bool TakesScreenPixels(const SDL_Surface* surface) {
    const SDL_PixelFormat* format = surface->format;
    return format->BytesPerPixel == 4 && format->Rmask == 0xFF0000 && format->Gmask == 0xFF00 &&
           format->Bmask == 0xFF;
}

class SurfacePresenter : public Presenter {
public:
    explicit SurfacePresenter(SDL_Window* window) : m_Window(window) {}

    void Show(const PixelView& screen) override {
        SDL_Surface* surface = SDL_GetWindowSurface(m_Window);
        if (surface == nullptr || !TakesScreenPixels(surface)) return;
        ScreenFit fit = FitScreen(surface->w, surface->h, screen.Width, screen.Height);
        Shape shape{surface, surface->w, surface->h, screen.Width, screen.Height, fit};
        bool whole = !(shape == m_Shown);
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
        PixelTarget target{static_cast<uint32_t*>(surface->pixels), surface->w, surface->h,
                           surface->pitch / 4};
        RECT drawn = whole ? DrawFitted(screen, fit, target)
                           : DrawChanges(screen, LastScreen(), fit, target);
        if (whole) KeepScreen(screen);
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
        Show(screen);
    }

    POINT ToScreen(int x, int y) const override { return WindowToScreen(m_Shown.Fit, x, y); }

private:
    PixelView LastScreen() {
        return PixelView{m_Last.data(), m_Shown.ScreenWidth, m_Shown.ScreenHeight,
                         m_Shown.ScreenWidth};
    }
    void KeepScreen(const PixelView& screen) {
        m_Last.resize(static_cast<size_t>(screen.Width) * screen.Height);
        for (int y = 0; y < screen.Height; ++y)
            std::copy_n(screen.Pixels + static_cast<size_t>(y) * screen.Stride, screen.Width,
                        m_Last.data() + static_cast<size_t>(y) * screen.Width);
    }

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
    std::vector<uint32_t> m_Last;  // the screen as shown, row by row
};

}  // namespace

std::unique_ptr<Presenter> CreateSurfacePresenter(SDL_Window* window) {
    // SDL would otherwise draw the surface through a renderer of its own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr || !TakesScreenPixels(surface)) return nullptr;
    return std::make_unique<SurfacePresenter>(window);
}
