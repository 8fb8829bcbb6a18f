#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/TowerRenderer.h"

struct SDL_Renderer;
struct SDL_Texture;
class TowerSdlWindow;
class TowerSdlFonts;
class TowerSdlTextCache;
class TowerSdlRoundedCorners;

struct TowerSdlRendererOptions {
    // SDL's software renderer (what the dummy video driver and CI have), else the best one available.
    bool isSoftware = false;
    bool isVSync = true;
};

// Draws over SDL_Renderer. Opaque sprites are copied without blending; every texture page keeps a
// mirrored copy made at load, so a horizontally flipped sprite is a plain copy from it (flipping at
// draw time is about five times slower in the software renderer). Texts come from a cache of textures.
class TowerSdlRenderer final : public ITowerRenderer {
  public:
    static std::unique_ptr<TowerSdlRenderer> Create(TowerSdlWindow& window, TowerSdlFonts& fonts,
                                                    const TowerSdlRendererOptions& options,
                                                    std::string& error);
    ~TowerSdlRenderer() override;
    TowerSdlRenderer(const TowerSdlRenderer&) = delete;
    TowerSdlRenderer& operator=(const TowerSdlRenderer&) = delete;

    int LoadTexture(std::span<const std::uint8_t> pngBytes, bool keepMirrored) override;
    TowerSize GetTextureSize(int texture) const override;
    TowerSize GetOutputSize() const override;
    void Clear(TowerColor color) override;
    void DrawSprite(const TowerSpriteDraw& draw) override;
    void FillRect(const TowerRect& rect, TowerColor color) override;
    void DrawRoundedRect(const TowerRect& rect, float radius, TowerColor color, float outlineWidth) override;
    void DrawTriangles(int texture, std::span<const TowerVertex> vertices) override;
    void DrawText(std::string_view text, const TowerTextStyle& style, TowerVec2 topLeft,
                  TowerColor color) override;
    void PushClip(const TowerRect& rect) override;
    void PopClip() override;
    TowerImage ReadPixels() override;
    void Present() override;

    SDL_Renderer* Handle() const { return renderer; }
    std::string RendererName() const;
    const TowerSdlTextCache& TextCache() const { return *textCache; }

  private:
    struct Page {
        SDL_Texture* texture = nullptr;
        SDL_Texture* mirrored = nullptr;
        int w = 0;
        int h = 0;
    };
    TowerSdlRenderer(SDL_Renderer* renderer, TowerSdlWindow& window, TowerSdlFonts& fonts);
    bool IsOffTarget(const TowerRect& rect) const;
    void ApplyClip();

    SDL_Renderer* renderer;
    TowerSdlWindow& window;
    std::unique_ptr<TowerSdlTextCache> textCache;
    std::unique_ptr<TowerSdlRoundedCorners> corners;
    std::vector<Page> pages;
    std::vector<TowerRect> clips;
    TowerSize outputSize;
};
