#include "platform/host/desktop/desktop_x11.h"

// SDL's window-system header first: the runtime's names would rename its
// declarations. It brings in the X headers, which define None, Bool and the
// like, so it comes after our own header.
#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

#include "platform/host/desktop/sdl_runtime.h"

namespace {

Window Watched = 0;
bool Destroyed = false;
XErrorHandler Previous = nullptr;

int OnError(Display* display, XErrorEvent* error) {
    if (Watched != 0 && error->resourceid == Watched) Destroyed = true;
    if (Destroyed) return 0;  // what is left of the window fails; the game closes
    return Previous != nullptr ? Previous(display, error) : 0;
}

}  // namespace

void WatchForDestruction(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    auto setHandler =
        reinterpret_cast<decltype(&XSetErrorHandler)>(LoadedXlibFunction("XSetErrorHandler"));
    if (setHandler == nullptr) return;
    Watched = info.info.x11.window;
    Previous = setHandler(OnError);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void NoteWindowSystemEvent(const SDL_Event& event) {
    if (event.syswm.msg == nullptr || event.syswm.msg->subsystem != SDL_SYSWM_X11) return;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == Watched) Destroyed = true;
}

bool WindowDestroyed() { return Destroyed; }

void* LoadedXlibFunction(const char* name) {
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    return xlib == nullptr ? nullptr : dlsym(xlib, name);
}
