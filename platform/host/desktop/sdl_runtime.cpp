// The library's own names here, to find them by.
#define ZOLT_SDL_LOADER
#include "platform/host/desktop/sdl_runtime.h"

#include <dlfcn.h>

SdlFunctions Sdl;

namespace {

constexpr const char* LIBRARY = "libSDL2-2.0.so.0";

bool& Opened() {
    static bool opened = false;
    return opened;
}

}  // namespace

// The library stays open to the end: SDL keeps threads and handlers of its
// own that may outlive SDL_Quit.
bool OpenSdl(std::string* error) {
    if (Opened()) return true;
    void* library = dlopen(LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = dlerror();
        *error = why != nullptr ? why : std::string("cannot load ") + LIBRARY;
        return false;
    }
    SdlFunctions found;
    const char* missing = nullptr;
#define ZOLT_SDL_FIND(name)                                                     \
    found.name = reinterpret_cast<decltype(found.name)>(dlsym(library, #name)); \
    if (found.name == nullptr && missing == nullptr) missing = #name;
    ZOLT_SDL_FUNCTIONS(ZOLT_SDL_FIND)
#undef ZOLT_SDL_FIND
    if (missing != nullptr) {
        *error = std::string(LIBRARY) + " has no " + missing + ": SDL 2 is too old";
        dlclose(library);
        return false;
    }
    Sdl = found;
    Opened() = true;
    return true;
}

bool SdlOpened() { return Opened(); }
