// The least a window can do per frame, for the host benchmark to measure the
// game's window against: a whole screen of width x height, scaled by zoom,
// written into the window's own surface and presented, 60 frames a second,
// each frame a different picture. Prints the CPU milliseconds per frame of
// the presents alone.
//     minimal_present WIDTH HEIGHT ZOOM FRAMES

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

namespace {

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void Present(SDL_Window* window, const std::vector<uint32_t>& screen, int width, int height,
             int zoom) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return;
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    int pitch = surface->pitch / 4;
    int shown = std::min(width, surface->w / zoom);
    for (int row = 0; row < height && (row + 1) * zoom <= surface->h; ++row) {
        uint32_t* first = pixels + static_cast<size_t>(row) * zoom * pitch;
        const uint32_t* in = screen.data() + static_cast<size_t>(row) * width;
        for (int x = 0; x < shown; ++x)
            for (int k = 0; k < zoom; ++k) first[x * zoom + k] = in[x];
        size_t shownWidth = static_cast<size_t>(shown) * zoom;
        for (int k = 1; k < zoom; ++k) std::memcpy(first + k * pitch, first, shownWidth * 4);
    }
    SDL_UpdateWindowSurface(window);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    int width = std::atoi(argv[1]), height = std::atoi(argv[2]), zoom = std::atoi(argv[3]);
    int frames = std::atoi(argv[4]);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("present", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width * zoom, height * zoom, 0);
    if (window == nullptr) return 1;
    std::vector<uint32_t> screens[2] = {
        std::vector<uint32_t>(static_cast<size_t>(width) * height, 0x336699),
        std::vector<uint32_t>(static_cast<size_t>(width) * height, 0x996633)};
    using Clock = std::chrono::steady_clock;
    auto due = Clock::now();
    double start = 0;
    constexpr int WARM_UP = 30;
    for (int frame = 0; frame < WARM_UP + frames; ++frame) {
        if (frame == WARM_UP) start = CpuSeconds();
        std::this_thread::sleep_until(due);
        due += std::chrono::nanoseconds(1'000'000'000 / 60);
        Present(window, screens[frame % 2], width, height, zoom);
        SDL_PumpEvents();
    }
    double perFrame = (CpuSeconds() - start) / frames;
    SDL_DestroyWindow(window);
    SDL_Quit();
    std::printf("%.4f\n", perFrame * 1e3);
    return 0;
}
