#pragma once
// SDL2, opened when the first window is: a run that opens none (the scripted
// headless run) maps no window-system library. The desktop host includes this
// in place of SDL's header. Each SDL function it calls goes through a pointer
// that OpenSdl fills; the defines at the end route the library's names to
// them. A call of a function missing here names a symbol nothing links, and
// the build stops: add the function to both lists.

#include <SDL2/SDL.h>

#include <string>

struct SDL_SysWMinfo;
extern "C" SDL_bool SDL_GetWindowWMInfo(SDL_Window* window, SDL_SysWMinfo* info);

// clang-format off
#define ZOLT_SDL_FUNCTIONS(F) \
    F(SDL_CreateRGBSurfaceWithFormatFrom) \
    F(SDL_CreateRenderer) \
    F(SDL_CreateTexture) \
    F(SDL_CreateWindow) \
    F(SDL_DestroyRenderer) \
    F(SDL_DestroyTexture) \
    F(SDL_DestroyWindow) \
    F(SDL_EventState) \
    F(SDL_FreeSurface) \
    F(SDL_GetCurrentVideoDriver) \
    F(SDL_GetDisplayUsableBounds) \
    F(SDL_GetError) \
    F(SDL_GetHint) \
    F(SDL_GetKeyName) \
    F(SDL_GetMouseState) \
    F(SDL_GetWindowPixelFormat) \
    F(SDL_GetWindowBordersSize) \
    F(SDL_GetWindowFlags) \
    F(SDL_GetWindowPosition) \
    F(SDL_GetWindowSize) \
    F(SDL_GetWindowSurface) \
    F(SDL_GetWindowWMInfo) \
    F(SDL_Init) \
    F(SDL_LockSurface) \
    F(SDL_PollEvent) \
    F(SDL_PumpEvents) \
    F(SDL_Quit) \
    F(SDL_RenderClear) \
    F(SDL_RenderCopy) \
    F(SDL_RenderPresent) \
    F(SDL_RenderSetIntegerScale) \
    F(SDL_RenderSetLogicalSize) \
    F(SDL_SetHint) \
    F(SDL_SetRenderDrawColor) \
    F(SDL_SetTextureBlendMode) \
    F(SDL_SetWindowFullscreen) \
    F(SDL_SetWindowIcon) \
    F(SDL_SetWindowMinimumSize) \
    F(SDL_SetWindowPosition) \
    F(SDL_SetWindowSize) \
    F(SDL_SetWindowTitle) \
    F(SDL_UnlockSurface) \
    F(SDL_UpdateTexture) \
    F(SDL_UpdateWindowSurface) \
    F(SDL_UpdateWindowSurfaceRects) \
    F(SDL_WaitEvent)
// clang-format on

struct SdlFunctions {
#define ZOLT_SDL_POINTER(name) decltype(&::name) name = nullptr;
    ZOLT_SDL_FUNCTIONS(ZOLT_SDL_POINTER)
#undef ZOLT_SDL_POINTER
};
extern SdlFunctions Sdl;

// Opens the library and finds each function once; false with *error when
// the library or a function is missing.
bool OpenSdl(std::string* error);
bool SdlOpened();

#ifndef ZOLT_SDL_LOADER
#define SDL_CreateRenderer Sdl.SDL_CreateRenderer
#define SDL_CreateRGBSurfaceWithFormatFrom Sdl.SDL_CreateRGBSurfaceWithFormatFrom
#define SDL_CreateTexture Sdl.SDL_CreateTexture
#define SDL_CreateWindow Sdl.SDL_CreateWindow
#define SDL_DestroyRenderer Sdl.SDL_DestroyRenderer
#define SDL_DestroyTexture Sdl.SDL_DestroyTexture
#define SDL_DestroyWindow Sdl.SDL_DestroyWindow
#define SDL_EventState Sdl.SDL_EventState
#define SDL_FreeSurface Sdl.SDL_FreeSurface
#define SDL_GetCurrentVideoDriver Sdl.SDL_GetCurrentVideoDriver
#define SDL_GetDisplayUsableBounds Sdl.SDL_GetDisplayUsableBounds
#define SDL_GetError Sdl.SDL_GetError
#define SDL_GetHint Sdl.SDL_GetHint
#define SDL_GetKeyName Sdl.SDL_GetKeyName
#define SDL_GetMouseState Sdl.SDL_GetMouseState
#define SDL_GetWindowPixelFormat Sdl.SDL_GetWindowPixelFormat
#define SDL_GetWindowBordersSize Sdl.SDL_GetWindowBordersSize
#define SDL_GetWindowFlags Sdl.SDL_GetWindowFlags
#define SDL_GetWindowPosition Sdl.SDL_GetWindowPosition
#define SDL_GetWindowSize Sdl.SDL_GetWindowSize
#define SDL_GetWindowSurface Sdl.SDL_GetWindowSurface
#define SDL_GetWindowWMInfo Sdl.SDL_GetWindowWMInfo
#define SDL_Init Sdl.SDL_Init
#define SDL_LockSurface Sdl.SDL_LockSurface
#define SDL_PollEvent Sdl.SDL_PollEvent
#define SDL_PumpEvents Sdl.SDL_PumpEvents
#define SDL_Quit Sdl.SDL_Quit
#define SDL_RenderClear Sdl.SDL_RenderClear
#define SDL_RenderCopy Sdl.SDL_RenderCopy
#define SDL_RenderPresent Sdl.SDL_RenderPresent
#define SDL_RenderSetIntegerScale Sdl.SDL_RenderSetIntegerScale
#define SDL_RenderSetLogicalSize Sdl.SDL_RenderSetLogicalSize
#define SDL_SetHint Sdl.SDL_SetHint
#define SDL_SetRenderDrawColor Sdl.SDL_SetRenderDrawColor
#define SDL_SetTextureBlendMode Sdl.SDL_SetTextureBlendMode
#define SDL_SetWindowFullscreen Sdl.SDL_SetWindowFullscreen
#define SDL_SetWindowIcon Sdl.SDL_SetWindowIcon
#define SDL_SetWindowMinimumSize Sdl.SDL_SetWindowMinimumSize
#define SDL_SetWindowPosition Sdl.SDL_SetWindowPosition
#define SDL_SetWindowSize Sdl.SDL_SetWindowSize
#define SDL_SetWindowTitle Sdl.SDL_SetWindowTitle
#define SDL_UnlockSurface Sdl.SDL_UnlockSurface
#define SDL_UpdateTexture Sdl.SDL_UpdateTexture
#define SDL_UpdateWindowSurface Sdl.SDL_UpdateWindowSurface
#define SDL_UpdateWindowSurfaceRects Sdl.SDL_UpdateWindowSurfaceRects
#define SDL_WaitEvent Sdl.SDL_WaitEvent
#endif
