// Which presenter a window gets (see presenter.h).

// SDL's window-system header first: the runtime's names would rename its
// declarations.
#include <SDL2/SDL_syswm.h>

#include <cstring>

#include "platform/host/desktop/desktop_x11.h"
#include "platform/host/desktop/presenter.h"
#include "platform/host/desktop/sdl_runtime.h"

namespace {

// Whether the X server renders on a graphics card: the extensions a GL
// driver needs for it.
bool DirectRendering(Display* display) {
    auto query =
        reinterpret_cast<decltype(&XQueryExtension)>(LoadedXlibFunction("XQueryExtension"));
    if (query == nullptr) return false;
    for (const char* name : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (query(display, name, &opcode, &event, &error)) return true;
    }
    return false;
}

bool HardwareRendererAtHand(SDL_Window* window) {
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) return true;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
           DirectRendering(info.info.x11.display);
}

}  // namespace

std::unique_ptr<Presenter> CreatePresenter(SDL_Window* window, int width, int height,
                                           std::string* error) {
    if (!HardwareRendererAtHand(window))
        if (std::unique_ptr<Presenter> surface = CreateSurfacePresenter(window)) return surface;
    return CreateRendererPresenter(window, width, height, error);
}
