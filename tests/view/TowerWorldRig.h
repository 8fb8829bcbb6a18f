#pragma once

#include <memory>

#include "TowerRecordingWorldPorts.h"
#include "engine/TowerEngine.h"
#include "engine/TowerFontMetrics.h"
#include "engine/TowerFrameClock.h"
#include "engine/TowerFramePacer.h"
#include "engine/TowerRecordingAudio.h"
#include "engine/TowerRecordingRenderer.h"
#include "engine/TowerWindow.h"
#include "platform/TowerDebugLog.h"
#include "platform/TowerResourceStore.h"
#include "view/TowerMatchControllerWorld.h"

class TowerCurrentMatch;
class TowerTestGame;

// The world of a test game's match on the engine's test doubles, with the atlas the build drew: one
// frame of the rig is one frame of the match screen's world (its update, the clock, the views, the
// late update and the drawing), without a window.
class TowerWorldRig {
  public:
    explicit TowerWorldRig(TowerTestGame& game);
    ~TowerWorldRig();

    // The world of the game's current match (a new one when the match changed).
    TowerMatchControllerWorld& AttachToCurrentMatch();
    // Before the match goes: its world goes first.
    void DropWorld();
    // One frame of the match screen: the game manager's update, then the engine's frame (the world
    // steps and draws). The recorded draws are the frame's only.
    void Frame();
    // The engine's frame only (the game manager's update is the caller's).
    void EngineFrame();
    // Seconds of play, one frame each.
    void AdvanceSeconds(int seconds);
    // The camera's centre, at once.
    void CentreCameraOn(TowerVec2 world, float zoom = 4.0f);
    // The same context the world's views use, for driving a single view by hand.
    TowerWorldViewContext ViewContext(TowerCurrentMatch& match);

    TowerMatchControllerWorld& World() { return *world; }
    bool HasWorld() const { return world != nullptr; }
    TowerEngine& Engine() { return engine; }

    TowerTestGame& game;
    TowerFixedWindow window;
    TowerRecordingRenderer renderer;
    TowerFixedFontMetrics fonts;
    TowerRecordingAudio audio;
    TowerFolderResourceStore assets;
    TowerMemoryLog engineLog;
    TowerFrameClock frameClock = TowerFrameClock::Fixed();
    TowerNoFramePacer pacer;
    TowerEngine engine;
    TowerRecordingScreenPort screenPort;
    TowerRecordingCameraPort cameraPort;
    std::unique_ptr<TowerWorldSprites> looseSprites;

  private:
    std::unique_ptr<TowerMatchControllerWorld> world;
};
