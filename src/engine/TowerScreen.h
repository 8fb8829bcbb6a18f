#pragma once

#include <string_view>

class TowerEngine;

// One screen of the game ("SceneCity", "SceneMatch"). The engine creates it when it is loaded and
// destroys it, with its scene, layout and routines, when another screen takes its place.
class ITowerScreen {
  public:
    virtual ~ITowerScreen() = default;
    // Builds the screen: its layout file, its first scene objects, its routines.
    virtual void Load(TowerEngine& engine) = 0;
    // Every frame, after the layout's controls have handled the pointer.
    virtual void Update(TowerEngine& engine, float deltaSeconds) = 0;
    // Every frame, after the routines that fell due.
    virtual void LateUpdate(TowerEngine&, float) {}
};

// The one object kept alive across screen changes (the game manager).
class ITowerPersistentObject {
  public:
    virtual ~ITowerPersistentObject() = default;
    // Every frame, before the screen's update.
    virtual void OnFrame(TowerEngine&, float) {}
    // After a screen has been loaded.
    virtual void OnScreenLoaded(TowerEngine&, std::string_view) {}
};
