#pragma once

#include <functional>

class TowerRandom;
class TowerUiElement;

// The quest icon asks for the player's eye until they have opened the quest: every 8 s it shakes for
// a second (its pie and picture jump sideways each frame), and at most once a minute, never in the
// first seconds after the tower opened, it beeps.
class TowerToastIconShake {
  public:
    static constexpr float SHAKE_EVERY_SECONDS = 8.0f;
    static constexpr float SHAKE_SECONDS = 1.0f;
    static constexpr float MAX_OFFSET = 8.0f;
    static constexpr float BEEP_EVERY_SECONDS = 60.0f;
    static constexpr float QUIET_AFTER_LOAD_SECONDS = 5.0f;

    explicit TowerToastIconShake(float loadedAtSeconds) : loadedAtSeconds(loadedAtSeconds) {}

    // Every frame: icon is the quest icon (nullptr while none shows), isWanted whether it asks for
    // attention now. The offsets are drawn from the cosmetic random source.
    void Update(float nowSeconds, TowerUiElement* icon, bool isWanted, TowerRandom& cosmeticRandom,
                const std::function<void()>& beep);

  private:
    float loadedAtSeconds;
    float lastShakeSeconds = -99.0f;
    float lastBeepSeconds = -99.0f;
};
