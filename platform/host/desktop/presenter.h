#pragma once
// How the desktop host puts the emulated screen in its window: scaled by the
// largest whole number that fits, centred on black, pixel for pixel. Where a
// hardware renderer is at hand, SDL's renderer scales on the graphics card;
// where none is, the screen is written straight into the window's own
// surface, which on X11 is memory shared with the display server. The
// hardware renderer is there when SDL_RENDER_DRIVER names a renderer, when
// the video driver is not X11 (Wayland and the others draw through a renderer
// anyway), or when the X server renders directly on a graphics card (it has
// DRI3, DRI2 or NV-GLX); a virtual or remote display has none of those.

#include <memory>
#include <string>

#include "platform/gdi.h"

struct SDL_Window;

class Presenter {
public:
    virtual ~Presenter() = default;
    // Shows screen, whose size may differ from the last one's; of one the
    // size of the last, only the part changed since (screen pixels) is new.
    virtual void Show(const PixelView& screen, const RECT& changed) = 0;
    // Shows screen whole: the window lost what it showed (it was uncovered
    // or resized).
    virtual void Repaint(const PixelView& screen) {
        Show(screen, RECT{0, 0, screen.Width, screen.Height});
    }
    // The screen pixel under a point of the window, as SDL's mouse events give it.
    virtual POINT ToScreen(int x, int y) const = 0;
};

// The cheapest presenter for window and a screen of width x height; null
// with *error when none can be made.
std::unique_ptr<Presenter> CreatePresenter(SDL_Window* window, int width, int height,
                                           std::string* error);

// Each way alone; the surface's is null where the surface cannot be used.
std::unique_ptr<Presenter> CreateRendererPresenter(SDL_Window* window, int width, int height,
                                                   std::string* error);
std::unique_ptr<Presenter> CreateSurfacePresenter(SDL_Window* window);
