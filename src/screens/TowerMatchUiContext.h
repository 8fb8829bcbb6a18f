#pragma once

#include <string>

#include "screens/TowerScreenServices.h"

class TowerCurrentMatch;
class TowerEngine;
class TowerMatchControllerCamera;
class TowerMatchControllerWorld;
class TowerMatchScreenHooks;
class TowerModalPanelContainer;
class TowerTranslationManager;
class TowerUiElement;

// What every part of the match screen's interface works with: the engine, the game's services, the
// open match, its world and camera, the screen's hooks (its mode) and the modal panels. The world
// exists before any of these parts is made, and outlives them.
struct TowerMatchUiContext {
    TowerEngine& engine;
    TowerScreenServices services;
    TowerCurrentMatch& match;
    TowerMatchControllerWorld& world;
    TowerMatchControllerCamera& camera;
    TowerMatchScreenHooks& hooks;
    TowerModalPanelContainer& panels;

    const TowerTranslationManager& Texts() const;
    TowerUiElement& Root() const;
    // Real seconds since the game started (the interface's timers).
    float Now() const;
    // A refused press: the error sound and the check's reason as an error toast.
    void ShowRefusal(const std::string& text) const;
};
