#pragma once
// The desktop window under X11, destroyed by another client: Xlib would end
// the program at the first error about the window, before the game could
// save. The window's destruction is noticed instead, and errors about it
// are taken as its end. Nothing happens under other window systems.

struct SDL_Window;
union SDL_Event;

// Starts watching window (SDL then delivers the window system's events).
void WatchForDestruction(SDL_Window* window);
// Looks at an SDL_SYSWMEVENT for the window's destruction.
void NoteWindowSystemEvent(const SDL_Event& event);
bool WindowDestroyed();

// An Xlib function, where SDL has loaded Xlib for its window; null where it
// has not. Xlib is asked for, never loaded, so that the program links no
// window-system library.
void* LoadedXlibFunction(const char* name);
