#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/TowerCamera.h"
#include "engine/TowerColor.h"
#include "engine/TowerEngineServices.h"
#include "engine/TowerInput.h"
#include "engine/TowerRoutineScheduler.h"
#include "engine/TowerScene.h"
#include "engine/TowerSceneDrawer.h"
#include "engine/TowerSceneTemplates.h"
#include "engine/TowerScreen.h"
#include "engine/TowerSpriteLibrary.h"
#include "engine/TowerUiCanvas.h"
#include "engine/TowerUiPainter.h"
#include "engine/TowerUiPointer.h"

// The frame loop and the screens. Each frame: clock, platform events into the input, the layout's
// controls, the persistent object, the screen's update, due routines, its late update, drawing (world
// through the camera, then the layout), the frame-end hook (screenshots, dumps), present, end-of-frame
// routines, and last a screen change if one was asked for.
class TowerEngine {
  public:
    using ScreenFactory = std::function<std::unique_ptr<ITowerScreen>()>;
    using FrameHook = std::function<void(TowerEngine&)>;

    explicit TowerEngine(TowerEngineServices services);
    ~TowerEngine();
    TowerEngine(const TowerEngine&) = delete;
    TowerEngine& operator=(const TowerEngine&) = delete;

    void RegisterScreen(std::string name, ScreenFactory factory);
    // Asks for the screen; the change happens at the end of the frame (at once before the first
    // frame). False, and logged, for a name never registered.
    bool LoadScreen(std::string_view name);
    const std::string& ActiveScreenName() const { return activeScreenName; }
    ITowerScreen* ActiveScreen() { return activeScreen.get(); }

    void SetPersistentObject(std::unique_ptr<ITowerPersistentObject> object);
    ITowerPersistentObject* PersistentObject() { return persistentObject.get(); }

    // Runs frames until a quit is asked for, or maxFrames frames (0: no limit) have run.
    void Run(long long maxFrames = 0);
    void RunFrame();
    void Quit() { isQuitting = true; }
    bool IsQuitting() const { return isQuitting; }

    // Target rate (30 by default) and vertical sync.
    void SetTargetFrameRate(int framesPerSecond);
    void SetVSyncEnabled(bool isEnabled);
    bool IsVSyncEnabled() const { return isVSyncEnabled; }

    // The hooks the harness uses: before the platform events are read (to inject scripted input),
    // and after drawing, before the frame is shown (to read back pixels, dump the layout).
    void SetFrameStartHook(FrameHook hook) { frameStartHook = std::move(hook); }
    void SetFrameEndHook(FrameHook hook) { frameEndHook = std::move(hook); }

    // Reads "ui/<name>.json" from the resources into the canvas; an empty string when it loads.
    std::string LoadLayout(std::string_view name);
    // Reads scene templates ("<path>") from the resources; an empty string when they load.
    std::string LoadSceneTemplates(std::string_view relativePath);

    // The active screen's world, camera and layout; new ones come with every screen.
    TowerScene& Scene() { return context->scene; }
    TowerCamera& Camera() { return context->camera; }
    TowerUiCanvas& Canvas() { return context->canvas; }
    TowerUiPointer& Pointer() { return context->pointer; }

    TowerInput& Input() { return input; }
    TowerRoutineScheduler& Routines() { return routines; }
    TowerSceneTemplates& SceneTemplates() { return sceneTemplates; }
    TowerSpriteLibrary& Sprites() { return sprites; }
    const TowerFrameClock& FrameClock() const { return services.frameClock; }
    long long FrameIndex() const;
    TowerEngineServices& Services() { return services; }
    void SetClearColor(TowerColor color) { clearColor = color; }

  private:
    struct ScreenContext {
        TowerScene scene;
        TowerCamera camera;
        TowerUiCanvas canvas;
        TowerUiPointer pointer;
    };
    void SwitchScreen();
    void PrepareLayout();
    void Draw();

    TowerEngineServices services;
    TowerInput input;
    TowerRoutineScheduler routines;
    TowerSceneTemplates sceneTemplates;
    TowerSpriteLibrary sprites;
    TowerSceneDrawer sceneDrawer;
    TowerUiPainter uiPainter;
    std::map<std::string, ScreenFactory, std::less<>> factories;
    std::unique_ptr<ScreenContext> context;
    std::unique_ptr<ITowerScreen> activeScreen;
    std::string activeScreenName;
    std::string pendingScreenName;
    std::unique_ptr<ITowerPersistentObject> persistentObject;
    FrameHook frameStartHook;
    FrameHook frameEndHook;
    TowerColor clearColor{0x8E, 0xC9, 0xF0, 0xFF};
    bool isQuitting = false;
    bool isVSyncEnabled = true;
};
