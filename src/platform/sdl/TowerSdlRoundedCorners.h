#pragma once

#include <map>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;

// White anti-aliased discs and rings, one texture per radius and edge width, made on first use;
// rounded rectangles draw their corners from quarters of them.
class TowerSdlRoundedCorners {
  public:
    explicit TowerSdlRoundedCorners(SDL_Renderer* renderer) : renderer(renderer) {}
    ~TowerSdlRoundedCorners();
    TowerSdlRoundedCorners(const TowerSdlRoundedCorners&) = delete;
    TowerSdlRoundedCorners& operator=(const TowerSdlRoundedCorners&) = delete;

    // A (2·radius)² texture: a disc (ringWidth 0) or a ring of that width; nullptr when it cannot be made.
    SDL_Texture* Get(int radius, int ringWidth);

  private:
    SDL_Renderer* renderer;
    std::map<std::pair<int, int>, SDL_Texture*> textures;
};
