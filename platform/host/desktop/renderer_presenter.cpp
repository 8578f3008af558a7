// The screen as a texture SDL's renderer scales by whole numbers of device
// pixels, so it stays crisp at any window size and on high-density displays.

#include "platform/host/desktop/presenter.h"
#include "platform/host/desktop/sdl_runtime.h"

namespace {

class RendererPresenter : public Presenter {
public:
    explicit RendererPresenter(SDL_Renderer* renderer) : m_Renderer(renderer) {
        SDL_RenderSetIntegerScale(m_Renderer, SDL_TRUE);
    }
    ~RendererPresenter() override {
        if (m_Texture != nullptr) SDL_DestroyTexture(m_Texture);
        SDL_DestroyRenderer(m_Renderer);
    }

    // Only the part that changed goes into the texture.
    void Show(const PixelView& screen, const RECT& changed) override {
        RECT part = changed;
        if (screen.Width != m_Width || screen.Height != m_Height) {
            Reshape(screen.Width, screen.Height);
            part = RECT{0, 0, screen.Width, screen.Height};
        }
        if (m_Texture == nullptr || IsRectEmpty(&part)) return;
        SDL_Rect rect{part.left, part.top, part.right - part.left, part.bottom - part.top};
        SDL_UpdateTexture(m_Texture, &rect, screen.Pixels + part.top * screen.Stride + part.left,
                          screen.Stride * 4);
        SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_Renderer);
        SDL_RenderCopy(m_Renderer, m_Texture, nullptr, nullptr);
        SDL_RenderPresent(m_Renderer);
    }

    // The renderer maps mouse events to the logical size itself.
    POINT ToScreen(int x, int y) const override { return POINT{x, y}; }

    // A texture of the screen's size; false when it cannot be made.
    bool Reshape(int width, int height) {
        if (m_Texture != nullptr) SDL_DestroyTexture(m_Texture);
        m_Texture = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, width, height);
        m_Width = m_Height = 0;
        if (m_Texture == nullptr) return false;
        SDL_SetTextureBlendMode(m_Texture, SDL_BLENDMODE_NONE);
        SDL_RenderSetLogicalSize(m_Renderer, width, height);
        m_Width = width;
        m_Height = height;
        return true;
    }

private:
    SDL_Renderer* m_Renderer;
    SDL_Texture* m_Texture = nullptr;
    int m_Width = 0, m_Height = 0;
};

}  // namespace

std::unique_ptr<Presenter> CreateRendererPresenter(SDL_Window* window, int width, int height,
                                                   std::string* error) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        *error = SDL_GetError();
        return nullptr;
    }
    auto presenter = std::make_unique<RendererPresenter>(renderer);
    if (!presenter->Reshape(width, height)) {
        *error = SDL_GetError();
        return nullptr;
    }
    return presenter;
}
