#pragma once

#include "engine/TowerSceneHandle.h"

class TowerConfigTextFiles;
class TowerCurrentMatch;
class TowerRandom;
class TowerScene;
class TowerWorldSprites;
class ITowerDebugLog;
class ITowerAdsPresentation;
class TowerTranslationManager;

// What every world view works with during one frame: the scene it draws into, the sprites, the
// cosmetic random source (never the match's), the match it reads, and the frame's times.
struct TowerWorldViewContext {
    TowerScene& scene;
    TowerWorldSprites& sprites;
    TowerRandom& cosmeticRandom;
    TowerCurrentMatch& match;
    const TowerConfigTextFiles& config;
    // The texts the world draws itself (goal signs, house adverts on billboards), in the game's language.
    const TowerTranslationManager& texts;
    ITowerDebugLog& log;
    // The world's top object: every view hangs under it, so the world goes in one step.
    TowerSceneHandle root;
    // Real seconds since the program started (interface timers), and this frame's length.
    float realNow = 0.0f;
    float deltaSeconds = 0.0f;
    // The match catches up after an absence: views jump to where things are and skip the detail.
    bool isCatchingUp = false;
    // The adverts the billboards show (none: they keep their loading view).
    const ITowerAdsPresentation* adverts = nullptr;
};
