#pragma once

// The game's two screens on the engine's test doubles: a fixed 540x960 window, a recording renderer
// and audio, fixed font metrics, the shipped layouts and configuration, saves in a memory data folder,
// the real toast queue, and a video offer the test sets. Taps go through the real pointer, so a panel
// that covers an element keeps the tap from it as it would in the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "app/TowerGameFrameDriver.h"
#include "core/TowerGameManager.h"
#include "core/TowerToastStateManager.h"
#include "data/TowerPrefsManager.h"
#include "engine/TowerEngine.h"
#include "engine/TowerFontMetrics.h"
#include "engine/TowerFrameClock.h"
#include "engine/TowerFramePacer.h"
#include "engine/TowerInputScript.h"
#include "engine/TowerInputScriptPlayer.h"
#include "engine/TowerRecordingAudio.h"
#include "engine/TowerRecordingRenderer.h"
#include "engine/TowerWindow.h"
#include "screens/TowerCityScreenControllerUI.h"
#include "services/ITowerGemShopVideoOffer.h"
#include "services/TowerSoundManager.h"
#include "support/TowerTestGame.h"

// A video offer whose readiness the test sets; it counts the videos started.
class TowerTestVideoOffer final : public ITowerGemShopVideoOffer {
  public:
    bool IsVideoReady() override { return isReady; }
    bool StartVideoForGems(int gems) override {
        if (!isReady) {
            return false;
        }
        startedForGems.push_back(gems);
        return true;
    }
    bool isReady = false;
    std::vector<int> startedForGems;
};

// A stand-in for the match screen: it opens the selected tower as the real one does, and nothing more.
class TowerTestMatchScreen final : public ITowerScreen {
  public:
    explicit TowerTestMatchScreen(TowerGameManager& game) : game(game) {}
    void Load(TowerEngine& engine) override {
        if (game.OpenSelectedTowerOnMatchScreen() == nullptr) {
            engine.LoadScreen(TowerGameManager::SCENE_CITY);
        }
    }
    void Update(TowerEngine&, float) override {}

  private:
    TowerGameManager& game;
};

class TowerScreenTestBed {
  public:
    static constexpr float FRAME_SECONDS = 1.0f / 30.0f;

    TowerScreenTestBed() {
        // The test game's own manager gives way to one whose toasts the screens show.
        t.game = std::make_unique<TowerGameManager>(t.platform, ports);
        t.fileSaves.Attach(*game);
        game->InitializeManagers();
        sound.InitializeIfNeeded(game->PrefsManager());
        engine.SetPersistentObject(std::make_unique<TowerGameFrameDriver>(*game, sound));
        engine.RegisterScreen(std::string(TowerGameManager::SCENE_CITY), [this] {
            return std::make_unique<TowerCityScreenControllerUI>(
                TowerScreenServices{*game, t.fileSaves, sound, toasts, video});
        });
        engine.RegisterScreen(std::string(TowerGameManager::SCENE_MATCH),
                              [this] { return std::make_unique<TowerTestMatchScreen>(*game); });
        engine.SetFrameStartHook([this](TowerEngine& e) {
            if (!player) {
                return;
            }
            const auto find = [&e](std::string_view path) { return e.Canvas().ShownCentre(path); };
            if (const auto problem = player->InjectFrame(e.FrameIndex(), e.Input(), window.size, find)) {
                ADD_FAILURE() << *problem;
            }
        });
    }

    // The city screen, shown and laid out.
    TowerCityScreenControllerUI& OpenCity() {
        engine.LoadScreen(TowerGameManager::SCENE_CITY);
        Frames(2);
        return City();
    }
    TowerCityScreenControllerUI& City() {
        auto* city = dynamic_cast<TowerCityScreenControllerUI*>(engine.ActiveScreen());
        if (city == nullptr) {
            throw TowerError("the city screen is not showing");
        }
        return *city;
    }
    bool IsOnMatchScreen() const { return engine.ActiveScreenName() == TowerGameManager::SCENE_MATCH; }

    // A tap on the centre of the shown element, then frames until the tap has been handled.
    void Tap(const std::string& path) { Play(std::to_string(engine.FrameIndex()) + " tap " + path); }
    void TapAt(float x, float y) {
        Play(std::to_string(engine.FrameIndex()) + " tap " + std::to_string(x) + " " + std::to_string(y));
    }
    void Back() { Play(std::to_string(engine.FrameIndex()) + " key back"); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            t.clock.Advance(FRAME_SECONDS);
            engine.RunFrame();
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / FRAME_SECONDS + 0.5f)); }

    TowerUiElement* Find(const std::string& path) { return engine.Canvas().Find(path); }
    bool IsShown(const std::string& path) {
        const TowerUiElement* e = Find(path);
        return e != nullptr && e->IsVisibleInHierarchy();
    }
    // The text an element shows, or a marker when there is no such element.
    std::string Text(const std::string& path) {
        const TowerUiElement* e = Find(path);
        return e == nullptr || !e->text ? "<no text element " + path + ">" : engine.Canvas().ShownText(*e);
    }
    int Gems() { return game->PrefsManager().GetPremiumCurrency(); }
    void GiveGems(int gems) {
        game->PrefsManager().IncreasePremiumCurrency(
            gems, TowerPremiumCurrencySourceType::OBTAINED_TOAST_FREE_GIFT);
    }
    bool HasPlayed(std::string_view sound) const {
        return std::find(audio.effects.begin(), audio.effects.end(), sound) != audio.effects.end();
    }

    TowerTestGame t{TowerTestGame::DefaultStart(), {TowerTestGame::ShippedConfigFolder()}, true};
    TowerToastStateManager toasts{t.clock};
    TowerPorts ports{
        toasts,      t.recording.sound, t.recording.tutorial, t.recording.quests, t.recording.notifications,
        t.fileSaves, t.recording.ads};
    std::unique_ptr<TowerGameManager>& game = t.game;
    TowerRecordingAudio audio;
    TowerSoundManager sound{audio, t.platform, TowerMusicTrackList{}};
    TowerTestVideoOffer video;
    TowerFixedWindow window;
    TowerRecordingRenderer renderer;
    TowerFixedFontMetrics fonts;
    TowerFolderResourceStore layouts{{std::filesystem::path(TOWER_SOURCE_DIR) / "assets"}};
    TowerMemoryLog engineLog;
    TowerFrameClock frameClock = TowerFrameClock::Fixed();
    TowerNoFramePacer pacer;
    TowerEngine engine{{window, renderer, fonts, audio, layouts, engineLog, frameClock, pacer}};

  private:
    void Play(const std::string& line) {
        auto parsed = TowerInputScript::Parse(line + "\n");
        ASSERT_TRUE(std::holds_alternative<TowerInputScript>(parsed)) << std::get<std::string>(parsed);
        player = std::make_unique<TowerInputScriptPlayer>(std::get<TowerInputScript>(std::move(parsed)));
        Frames(3);
        player.reset();
    }

    std::unique_ptr<TowerInputScriptPlayer> player;
};
