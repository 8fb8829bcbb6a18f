/*
 * Drives the whole engine headless: the harness replaces window, renderer, fonts, audio, files,
 * log and pacing with in-memory versions, and the tests read back what those recorded. Input
 * enters through the scripted window or the frame start hook, one frame at a time. With the fixed
 * clock each frame is 1/30 s, so frame numbers, routine ticks and screen changes can be checked
 * exactly. A screen change asked for during a frame takes effect at its end, which most of the
 * expected frame numbers rest on.
 */
#include "engine/TowerEngine.h"

#include <gtest/gtest.h>

#include "TowerEngineTestAtlas.h"
#include "engine/TowerFontMetrics.h"
#include "engine/TowerFrameClock.h"
#include "engine/TowerFramePacer.h"
#include "engine/TowerInputScriptPlayer.h"
#include "engine/TowerRecordingAudio.h"
#include "engine/TowerRecordingRenderer.h"
#include "engine/TowerUiDumpWriter.h"
#include "engine/TowerWindow.h"
#include "platform/TowerClocks.h"
#include "platform/TowerDebugLog.h"

namespace {
// A window whose events the test hands over frame by frame.
class ScriptedWindow final : public ITowerWindow {
  public:
    void PollEvents(TowerInput& input) override {
        for (const auto& e : next) {
            input.QueueEvent(e);
        }
        next.clear();
    }
    TowerSize GetDrawableSize() const override { return size; }
    TowerRect GetSafeArea() const override { return {0, 0, float(size.w), float(size.h)}; }
    void SetFullscreen(bool value) override { isFullscreen = value; }
    bool IsFullscreen() const override { return isFullscreen; }
    void SetVSync(bool value) override { isVSync = value; }

    std::vector<TowerInputEvent> next;
    TowerSize size{540, 960};
    bool isFullscreen = false;
    bool isVSync = true;
};

// Member order matters. The engine comes last, so it is built after the parts it is given and
// destroyed before them. A RecordingScreen still alive at that point writes to calls in its
// destructor, so calls must outlive the engine.
struct Harness {
    ScriptedWindow window;
    TowerRecordingRenderer renderer;
    TowerFixedFontMetrics fonts;
    TowerRecordingAudio audio;
    TowerMemoryResourceStore resources;
    TowerMemoryLog log;
    TowerFrameClock clock = TowerFrameClock::Fixed();
    TowerNoFramePacer pacer;
    std::vector<std::string> calls;
    TowerEngine engine{{window, renderer, fonts, audio, resources, log, clock, pacer}};
};

// A screen that writes what happens to it into the harness's list.
class RecordingScreen final : public ITowerScreen {
  public:
    RecordingScreen(Harness& h, std::string name) : harness(h), name(std::move(name)) {}
    ~RecordingScreen() override { harness.calls.push_back(name + ".destroyed"); }
    void Load(TowerEngine& engine) override {
        harness.calls.push_back(name + ".load@" + std::to_string(engine.FrameIndex()));
        // The owner is a member of the screen, so the repeating routine is tied to the screen's
        // lifetime. The callback uses this and must not run after the screen is gone.
        routines = std::make_unique<TowerRoutineOwner>(engine.Routines());
        routines->RepeatEvery(0.1, [this] { harness.calls.push_back(name + ".tick"); });
        const TowerSceneHandle view = engine.Scene().Create("View");
        // This wait is keyed to the scene object instead of the screen's routine owner, so it
        // exercises the second way a routine can be tied to something that goes away.
        engine.Routines().WaitSeconds(view.OwnerKey(), 10.0,
                                      [this] { harness.calls.push_back(name + ".view"); });
        viewHandle = view;
    }
    void Update(TowerEngine& engine, float dt) override {
        EXPECT_FLOAT_EQ(dt, 1.0f / 30.0f);
        if (engine.Input().IsBackPressed()) {
            harness.calls.push_back(name + ".back@" + std::to_string(engine.FrameIndex()));
            // The request is made from inside the screen's own Update. Were it carried out at
            // once, the screen would be destroyed while this function still runs.
            engine.LoadScreen(name == "SceneMatch" ? "SceneCity" : "SceneMatch");
            EXPECT_EQ(engine.ActiveScreenName(), name) << "the change waits for the end of the frame";
        }
    }
    Harness& harness;
    std::string name;
    std::unique_ptr<TowerRoutineOwner> routines;
    TowerSceneHandle viewHandle;
};

class Counter final : public ITowerPersistentObject {
  public:
    void OnFrame(TowerEngine&, float) override { ++frames; }
    void OnScreenLoaded(TowerEngine&, std::string_view name) override { loaded.emplace_back(name); }
    int frames = 0;
    std::vector<std::string> loaded;
};

void Register(Harness& h) {
    for (const char* name : {"SceneCity", "SceneMatch"}) {
        // The factory captures the harness by reference and the name as a pointer to a string
        // literal, so it stays valid for as long as the harness does.
        h.engine.RegisterScreen(name, [&h, name] { return std::make_unique<RecordingScreen>(h, name); });
    }
}
}  // namespace

TEST(TowerEngine, ScreensChangeAtTheEndOfTheFrameAndThePersistentObjectStays) {
    Harness h;
    Register(h);
    auto counter = std::make_unique<Counter>();
    // The engine takes ownership in the next line. This raw pointer stays usable only while the
    // engine keeps the object, which is what the checks at the end rely on.
    Counter* kept = counter.get();
    h.engine.SetPersistentObject(std::move(counter));
    EXPECT_FALSE(h.engine.LoadScreen("SceneNowhere"));
    EXPECT_TRUE(h.log.Contains("no screen named \"SceneNowhere\""));
    ASSERT_TRUE(h.engine.LoadScreen("SceneCity"));
    h.engine.RunFrame();
    EXPECT_EQ(h.engine.ActiveScreenName(), "SceneCity");
    h.engine.Run(4);
    // The window hands this over when the next frame polls it, so Back is seen in frame 5: one
    // single frame and four more have used up 0 to 4.
    h.window.next.push_back(TowerInputEvent::Key(TowerKey::ESCAPE));
    h.engine.RunFrame();  // frame 5
    EXPECT_EQ(h.engine.ActiveScreenName(), "SceneMatch");
    h.engine.Run(2);
    // The first load happens before frame 0, hence index -1. The tick is due at 0.1 s, three
    // frames in, and the next at 0.2 s comes too late for the city. The old screen is destroyed
    // before the new one loads, both still in frame 5. The match then gets two frames, about 0.07
    // s, too few for a tick of its own.
    EXPECT_EQ(h.calls, (std::vector<std::string>{"SceneCity.load@-1", "SceneCity.tick", "SceneCity.back@5",
                                                 "SceneCity.destroyed", "SceneMatch.load@5"}))
        << "the city's routines and its view's routine went with it";
    EXPECT_EQ(h.engine.PersistentObject(), kept);
    // 1 + 4 + 1 + 2 frames: the counter also runs in the frame that changes the screen.
    EXPECT_EQ(kept->frames, 8);
    EXPECT_EQ(kept->loaded, (std::vector<std::string>{"SceneCity", "SceneMatch"}));
    EXPECT_EQ(h.renderer.presentCount, 8);
}

TEST(TowerEngine, FixedFrameTimeAdvancesExactlyOnePeriodPerFrame) {
    Harness h;
    Register(h);
    h.engine.LoadScreen("SceneCity");
    h.engine.Run(90);
    EXPECT_EQ(h.engine.FrameIndex(), 89);
    // Frame 0 is at time zero, so 90 frames end at 89 periods, not 90.
    EXPECT_DOUBLE_EQ(h.engine.FrameClock().TimeSeconds(), 89.0 / 30.0);
    EXPECT_FLOAT_EQ(h.engine.FrameClock().DeltaSeconds(), 1.0f / 30.0f);
    int ticks = 0;
    for (const auto& c : h.calls) {
        ticks += c == "SceneCity.tick" ? 1 : 0;
    }
    // The last frame is at about 2.967 s; ticks fall due at 0.1, 0.2 and so on up to 2.9, which
    // makes 29.
    EXPECT_EQ(ticks, 29) << "every 0.1 s over 2.97 s";
}

TEST(TowerEngine, RealFrameTimeReadsTheInjectedClockAndCapsLongFrames) {
    TowerManualClock manual(TowerDateTime::FromCivil(2026, 1, 1, 9, 0, 0));
    TowerFrameClock clock(manual);
    clock.BeginFrame();
    EXPECT_FLOAT_EQ(clock.DeltaSeconds(), 1.0f / 30.0f) << "the first frame counts as one period";
    manual.Advance(0.05);
    clock.BeginFrame();
    EXPECT_NEAR(clock.DeltaSeconds(), 0.05f, 1e-6f);
    manual.Advance(3.0);
    clock.BeginFrame();
    EXPECT_FLOAT_EQ(clock.DeltaSeconds(), TowerFrameClock::MAX_FRAME_SECONDS);
    // The total is 0.3 and not about 3.05, because the three-second gap adds only its capped
    // length to the running time.
    EXPECT_NEAR(clock.TimeSeconds(), 0.3, 1e-6);
}

TEST(TowerEngine, QuitF11VSyncAndLayoutsFromTheResources) {
    Harness h;
    Register(h);
    const std::string layout = R"({"elements": [{"name": "Go", "type": "button", "size": [100, 100]}]})";
    h.resources.SetBinary("ui/city.json", std::vector<std::uint8_t>(layout.begin(), layout.end()));
    h.engine.LoadScreen("SceneCity");
    h.engine.RunFrame();
    // LoadLayout returns an empty string on success and the reason on failure. The bare name
    // "city" stands for ui/city.json.
    EXPECT_EQ(h.engine.LoadLayout("city"), "");
    EXPECT_NE(h.engine.Canvas().Find("Go"), nullptr);
    EXPECT_EQ(h.engine.LoadLayout("nothing"), "no such file");
    EXPECT_TRUE(h.log.Contains("ui/nothing.json"));

    h.window.next.push_back(TowerInputEvent::Key(TowerKey::F11));
    h.engine.RunFrame();
    EXPECT_TRUE(h.window.isFullscreen);
    h.engine.SetVSyncEnabled(false);
    EXPECT_FALSE(h.window.isVSync);

    TowerInputEvent quit;
    quit.type = TowerInputEvent::Type::QUIT;
    h.window.next.push_back(quit);
    // Run stops early on a quit. Frames 0 and 1 are used up above, so the quit is read in frame 2
    // and the other 99 never start.
    h.engine.Run(100);
    EXPECT_TRUE(h.engine.IsQuitting());
    EXPECT_EQ(h.engine.FrameIndex(), 2) << "the frame that saw the quit was the last";
}

TEST(TowerEngine, DrawsTheWorldThroughTheCameraThenTheLayout) {
    Harness h;
    TowerAddTestAtlas(h.resources, 1);
    ASSERT_TRUE(h.engine.Sprites().Load(h.resources, "sprites", 1));
    // No screen is registered in this test; the engine draws the scene and the canvas without one.
    h.engine.RunFrame();
    const TowerSceneHandle office = h.engine.Scene().Create("Office");
    h.engine.Scene().SetSprite(office, "buildings", "office");
    h.engine.Camera().SetPosition({0, 0});
    h.engine.Camera().SetOrthographicSize(6.0f);  // 80 pixels per unit
    TowerUiElement& panel = h.engine.Canvas().Root().AddChild("Panel", TowerUiElementKind::RECT);
    panel.size = {50, 50};
    // Drops what the first frame recorded, so the count below covers a single frame.
    h.renderer.draws.clear();
    h.engine.RunFrame();
    const auto& d = h.renderer.draws;
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].kind, TowerRecordedDraw::Kind::CLEAR);
    ASSERT_EQ(d[1].kind, TowerRecordedDraw::Kind::SPRITE);
    // Three tiles wide, pivot at the bottom centre: x from -1.5 to 1.5, y from 0 to 1 above the centre.
    EXPECT_EQ(d[1].rect, (TowerRect{270 - 120, 480 - 80, 240, 80}));
    EXPECT_TRUE(d[1].sprite.isOpaque);
    EXPECT_EQ(d[2].kind, TowerRecordedDraw::Kind::FILL_RECT);
}

namespace {
// A screen of one layout file whose "Go" button opens the other screen.
class LayoutScreen final : public ITowerScreen {
  public:
    LayoutScreen(std::string layout, std::string next) : layout(std::move(layout)), next(std::move(next)) {}
    void Load(TowerEngine& engine) override {
        EXPECT_EQ(engine.LoadLayout(layout), "");
        // Capturing this works because LoadScreen only asks for the change: the screen still
        // exists when the callback returns. Find must succeed, so the layout has to be loaded
        // first.
        engine.Canvas().Find("Go")->button->onClick = [&engine, this] { engine.LoadScreen(next); };
    }
    void Update(TowerEngine&, float) override {}
    std::string layout;
    std::string next;
};

// Runs the harness's pieces: a scripted input, the fixed frame time, a dump of the layout each frame.
std::vector<std::string> ScriptedRun(const std::string& script) {
    // Each call starts from a new harness, so nothing carries over between two runs that are
    // compared.
    Harness h;
    const std::string city = R"({"elements": [{"name": "Go", "type": "button", "anchor": "top-left",
        "offset": [20, 20], "size": [100, 50], "text": "Open"}]})";
    const std::string match = R"({"elements": [{"name": "Go", "type": "button", "anchor": "bottom-right",
        "size": [80, 80], "text": "Back"}, {"name": "Money", "type": "text", "text": "$ 100"}]})";
    h.resources.SetBinary("ui/city.json", std::vector<std::uint8_t>(city.begin(), city.end()));
    h.resources.SetBinary("ui/match.json", std::vector<std::uint8_t>(match.begin(), match.end()));
    h.engine.RegisterScreen("SceneCity", [] { return std::make_unique<LayoutScreen>("city", "SceneMatch"); });
    h.engine.RegisterScreen("SceneMatch",
                            [] { return std::make_unique<LayoutScreen>("match", "SceneCity"); });
    auto parsed = TowerInputScript::Parse(script);
    EXPECT_TRUE(std::holds_alternative<TowerInputScript>(parsed));
    TowerInputScriptPlayer player(std::get<TowerInputScript>(std::move(parsed)));
    // Runs before the frame handles its input, so an event scripted for frame 3 is seen in frame
    // 3. Both hooks capture locals by reference and are only good while this function runs.
    h.engine.SetFrameStartHook([&](TowerEngine& engine) {
        const auto error =
            player.InjectFrame(engine.FrameIndex(), engine.Input(), h.window.size,
                               [&](std::string_view path) { return engine.Canvas().ShownCentre(path); });
        EXPECT_EQ(error, std::nullopt);
    });
    std::vector<std::string> dumps;
    h.engine.SetFrameEndHook([&](TowerEngine& engine) {
        // The dump is taken before a pending screen change is carried out, so the frame of a click
        // still shows the old screen. One dump per frame makes the index the frame number.
        dumps.push_back(TowerUiDumpWriter::Write(engine.ActiveScreenName(), engine.Canvas(), h.fonts));
    });
    h.engine.LoadScreen("SceneCity");
    h.engine.Run(12);
    return dumps;
}
}  // namespace

TEST(TowerEngine, AScriptedTapByNameChangesTheScreenAndRunsRepeatExactly) {
    // A tap presses on its frame and releases on the next, and the release is the click. The taps
    // therefore click on frames 4 and 9, and the new screens first show in dumps 5 and 10.
    const std::string script = "3 tap Go\n8 tap Go\n";
    const std::vector<std::string> first = ScriptedRun(script);
    ASSERT_EQ(first.size(), 12u);
    EXPECT_NE(first[4].find("\"screen\":\"SceneCity\""), std::string::npos)
        << "released on frame 4, changes after it";
    EXPECT_NE(first[5].find("\"screen\":\"SceneMatch\""), std::string::npos);
    EXPECT_NE(first[5].find("\"path\":\"Money\""), std::string::npos);
    EXPECT_NE(first[9].find("\"screen\":\"SceneMatch\""), std::string::npos);
    EXPECT_NE(first[10].find("\"screen\":\"SceneCity\""), std::string::npos) << "the match's Go leads back";
    EXPECT_EQ(ScriptedRun(script), first) << "the same script gives the same dumps, frame by frame";
}
