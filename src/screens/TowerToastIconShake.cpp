/*
 * Jitters an icon's pie and picture in short, spaced bursts while wanted, sometimes with a beep as
 * a burst starts.
 */
#include "screens/TowerToastIconShake.h"

#include "engine/TowerUiElement.h"
#include "platform/TowerRandom.h"

void TowerToastIconShake::Update(float nowSeconds, TowerUiElement* icon, bool isWanted,
                                 TowerRandom& cosmeticRandom, const std::function<void()>& beep) {
    if (icon != nullptr && isWanted && nowSeconds - lastShakeSeconds >= SHAKE_EVERY_SECONDS) {
        lastShakeSeconds = nowSeconds;
        // The beep's time is recorded even when the quiet spell after loading keeps it silent, so
        // the next one still waits the full interval.
        if (nowSeconds - lastBeepSeconds > BEEP_EVERY_SECONDS) {
            lastBeepSeconds = nowSeconds;
            if (nowSeconds - loadedAtSeconds > QUIET_AFTER_LOAD_SECONDS && beep) {
                beep();
            }
        }
    }
    if (icon == nullptr) {
        return;
    }
    const bool isShaking = isWanted && nowSeconds - lastShakeSeconds < SHAKE_SECONDS;
    for (const char* part : {"Pie", "Picture"}) {
        if (TowerUiElement* element = icon->FindChild(part)) {
            // Written outside a burst as well, which puts the parts back to zero after the last
            // random offset.
            element->offset.x = isShaking ? cosmeticRandom.Range(-MAX_OFFSET, MAX_OFFSET) : 0.0f;
        }
    }
}
