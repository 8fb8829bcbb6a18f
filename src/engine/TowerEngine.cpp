/*
 * Drives the frames and owns the active screen together with its world, camera, layout and
 * pointer. LoadScreen merely notes a name; SwitchScreen does the change at a point in RunFrame
 * where no screen code is running. Everything in the context is replaced on a change, while the
 * input, routines, sprites, templates and persistent object carry on. The scene's destroy listener
 * ties the two sides together by cancelling the routines of an object that goes away.
 */
#include "engine/TowerEngine.h"

#include "engine/TowerFrameClock.h"
#include "engine/TowerFramePacer.h"
#include "engine/TowerRenderer.h"
#include "engine/TowerUiLayoutLoader.h"
#include "engine/TowerWindow.h"
#include "platform/TowerDebugLog.h"
#include "platform/TowerResourceStore.h"

namespace {
std::string BytesToText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}
}  // namespace

// Members are initialised in the order of their declaration, so sprites must stay declared before
// the two drawers that are given it.
TowerEngine::TowerEngine(TowerEngineServices s)
    : services(s),
      sprites(s.renderer, s.log),
      sceneDrawer(s.renderer, sprites, s.fonts),
      uiPainter(s.renderer, sprites, s.fonts),
      context(std::make_unique<ScreenContext>()) {
    context->scene.SetDestroyListener([this](TowerSceneHandle h) { routines.CancelOwner(h.OwnerKey()); });
}

TowerEngine::~TowerEngine() {
    // The screen goes before its world, so its destructor may still look at its objects.
    activeScreen.reset();
    context.reset();
    persistentObject.reset();
}

void TowerEngine::RegisterScreen(std::string name, ScreenFactory factory) {
    // Registering a name again replaces its factory.
    factories[std::move(name)] = std::move(factory);
}

bool TowerEngine::LoadScreen(std::string_view name) {
    if (factories.find(name) == factories.end()) {
        services.log.Log("Engine: no screen named \"" + std::string(name) + "\"");
        return false;
    }
    // A later request in the same frame overwrites this one, so the last name wins.
    pendingScreenName = std::string(name);
    return true;
}

void TowerEngine::SetPersistentObject(std::unique_ptr<ITowerPersistentObject> object) {
    persistentObject = std::move(object);
}

long long TowerEngine::FrameIndex() const {
    return services.frameClock.FrameIndex();
}

void TowerEngine::SetTargetFrameRate(int framesPerSecond) {
    services.frameClock.SetFramesPerSecond(framesPerSecond);
}

void TowerEngine::SetVSyncEnabled(bool isEnabled) {
    isVSyncEnabled = isEnabled;
    services.window.SetVSync(isEnabled);
}

// The layout goes into the current context's canvas, so it is gone after the next screen change
// and each screen has to load its own.
std::string TowerEngine::LoadLayout(std::string_view name) {
    const std::string path = "ui/" + std::string(name) + ".json";
    const auto bytes = services.resources.LoadBinary(path);
    std::string error =
        bytes ? TowerUiLayoutLoader::Load(BytesToText(*bytes), context->canvas) : "no such file";
    if (!error.empty()) {
        services.log.Log("Engine: layout \"" + path + "\": " + error);
    }
    return error;
}

std::string TowerEngine::LoadSceneTemplates(std::string_view relativePath) {
    const auto bytes = services.resources.LoadBinary(relativePath);
    std::string error = bytes ? sceneTemplates.AddFromJson(BytesToText(*bytes)) : "no such file";
    if (!error.empty()) {
        services.log.Log("Engine: scene templates \"" + std::string(relativePath) + "\": " + error);
    }
    return error;
}

void TowerEngine::Run(long long maxFrames) {
    long long frames = 0;
    while (!isQuitting && (maxFrames <= 0 || frames < maxFrames)) {
        RunFrame();
        ++frames;
        // The condition is tested again to skip the wait after the last frame: with maxFrames 3
        // the pacer waits twice.
        if (!isQuitting && (maxFrames <= 0 || frames < maxFrames)) {
            services.pacer.WaitForNextFrame(services.frameClock.FramePeriodSeconds());
        }
    }
}

void TowerEngine::PrepareLayout() {
    const TowerSize size = services.window.GetDrawableSize();
    context->camera.SetScreenSize(size);
    context->canvas.SetWindow(size, services.window.GetSafeArea());
    context->canvas.Layout();
}

void TowerEngine::RunFrame() {
    // Only while no screen is active is the change made up front, so the very first frame already
    // has something to update and draw.
    if (!pendingScreenName.empty() && !activeScreen) {
        SwitchScreen();
    }
    TowerFrameClock& clock = services.frameClock;
    clock.BeginFrame();
    const float dt = clock.DeltaSeconds();
    routines.SetTime(clock.TimeSeconds());
    if (frameStartHook) {
        frameStartHook(*this);
    }
    services.window.PollEvents(input);
    input.BeginFrame(services.window.GetDrawableSize());
    if (input.IsQuitRequested()) {
        // This sets just the flag: the rest of the frame, with its hooks and Present, still runs
        // before Run stops.
        isQuitting = true;
    }
    if (input.WasKeyPressed(TowerKey::F11)) {
        services.window.SetFullscreen(!services.window.IsFullscreen());
    }
    // Comes after the fullscreen switch and before the pointer, so the pointer works with element
    // positions for the current window size.
    PrepareLayout();
    context->pointer.Update(context->canvas, input, dt);
    if (persistentObject) {
        persistentObject->OnFrame(*this, dt);
    }
    if (activeScreen) {
        activeScreen->Update(*this, dt);
    }
    routines.RunDue();
    if (activeScreen) {
        activeScreen->LateUpdate(*this, dt);
    }
    // Lay out again: the frame's work may have moved, added or hidden elements.
    context->canvas.Layout();
    Draw();
    if (frameEndHook) {
        frameEndHook(*this);
    }
    services.renderer.Present();
    routines.RunEndOfFrame();
    // Checked after the end-of-frame routines, so a request made by one of them is still met in
    // this frame.
    if (!pendingScreenName.empty()) {
        SwitchScreen();
    }
}

void TowerEngine::Draw() {
    services.renderer.Clear(clearColor);
    // The world is drawn before the layout, which therefore covers it.
    sceneDrawer.Draw(context->scene, context->camera);
    uiPainter.Draw(context->canvas);
}

void TowerEngine::SwitchScreen() {
    const std::string name = std::move(pendingScreenName);
    // Cleared before Load runs, so a LoadScreen call made inside Load is kept for a later change
    // and not wiped.
    pendingScreenName.clear();
    const auto it = factories.find(name);
    if (it == factories.end()) {
        return;
    }
    // The old screen, its routines, world and layout go first; then the new one starts from nothing.
    activeScreen.reset();
    // Clearing the world cancels the routines its objects owned.
    context->scene.Clear();
    // References taken earlier from Scene, Camera, Canvas or Pointer dangle from here on and must
    // be fetched again.
    context = std::make_unique<ScreenContext>();
    // The listener belongs to the scene, so each new one needs it set, or routines would outlast
    // their owners.
    context->scene.SetDestroyListener([this](TowerSceneHandle h) { routines.CancelOwner(h.OwnerKey()); });
    activeScreenName = name;
    activeScreen = it->second();
    // Done before Load so that the new screen can already use the camera and canvas at the real
    // window size. The second layout, after Load, places the elements it added.
    PrepareLayout();
    activeScreen->Load(*this);
    context->canvas.Layout();
    // Told last, once the new screen is loaded and laid out.
    if (persistentObject) {
        persistentObject->OnScreenLoaded(*this, activeScreenName);
    }
}
