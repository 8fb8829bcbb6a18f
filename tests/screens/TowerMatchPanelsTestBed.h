/*
 * Builds the game, the services, the layouts and the panels in the order in which they need one
 * another, then lets a test act on them by element path. A press runs the button's own handler,
 * and passing time moves the clock and updates the panels frame by frame; after either, the canvas
 * is laid out again. Results are read from shown texts, the hooks' counters and recorded toasts.
 */
#pragma once

// The match screen's panels over a canvas of their own, with an open tower of the shipped game on
// the test doubles: the recording audio, the recorded toasts, a gem shop and an exit that count
// their calls, and a video offer for unlocking building types that the test sets.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TowerScreenTestBed.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerTranslationManager.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerConfigTextFiles.h"
#include "engine/TowerUiCanvas.h"
#include "engine/TowerUiLayoutLoader.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerFloorRaw.h"
#include "screens/TowerMatchPanels.h"
#include "screens/TowerModalPanelContainer.h"
#include "services/ITowerBuildingUnlockVideoOffer.h"

class TowerTestUnlockVideoOffer final : public ITowerBuildingUnlockVideoOffer {
  public:
    bool IsVideoReady() override { return isReady; }
    // A refused start leaves no record, so startedFor lists only videos that really began.
    bool StartVideoToUnlockBuilding(const std::string& buildingType) override {
        if (!isReady) {
            return false;
        }
        startedFor.push_back(buildingType);
        return true;
    }
    bool isReady = false;
    std::vector<std::string> startedFor;
};

inline std::string TowerShippedLayout(std::string_view name) {
    std::ifstream in(std::filesystem::path(TOWER_SOURCE_DIR) / "assets" / "ui" /
                     (std::string(name) + ".json"));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct TowerMatchPanelsTestBed {
    static constexpr const char* ROOT = "ModalPanels/";

    // Declared first because the members below take its clock and platform. It is also destroyed
    // last, after the canvas whose text resolver refers to its translations.
    TowerTestGame t{TowerTestGame::DefaultStart(), {TowerTestGame::ShippedConfigFolder()}};
    TowerCurrentMatch* match = nullptr;
    TowerToastStateManager toasts{t.clock};
    TowerRecordingAudio audio;
    TowerSoundManager sound{audio, t.platform, TowerMusicTrackList{}};
    TowerTestVideoOffer gemsVideo;
    TowerTestUnlockVideoOffer unlockVideo;
    TowerUiCanvas canvas;
    // Held by pointer because both are built in the constructor's body, once the canvas has its
    // layouts.
    std::unique_ptr<TowerModalPanelContainer> modal;
    std::unique_ptr<TowerMatchPanels> panels;
    int gemShopsOpened = 0;
    int exits = 0;

    // above: free finished floors over the ground floor (none: the tower as a new game starts it).
    explicit TowerMatchPanelsTestBed(int above = 0) {
        match = above > 0 ? &t.StartMatchWithFreeFloors(above) : &t.StartNewMatch();
        for (const std::string_view layout : TowerMatchPanels::LayoutNames()) {
            EXPECT_EQ(TowerUiLayoutLoader::Load(TowerShippedLayout(layout), canvas), "") << layout;
        }
        EXPECT_EQ(
            TowerUiLayoutLoader::Load(TowerShippedLayout(TowerModalPanelContainer::LAYOUT_NAME), canvas), "");
        sound.InitializeIfNeeded(t.game->PrefsManager());
        const TowerTranslationManager& texts = t.game->TranslationManager();
        canvas.SetTextResolver([&texts](std::string_view key) { return texts.Get(key); });
        modal = std::make_unique<TowerModalPanelContainer>(canvas);
        TowerMatchPanels::Hooks hooks;
        // The hooks keep this bed's address, so a bed must stay where it was built.
        hooks.openGemShop = [this] { ++gemShopsOpened; };
        hooks.exitMatch = [this] { ++exits; };
        hooks.unlockVideo = &unlockVideo;
        panels = std::make_unique<TowerMatchPanels>(
            TowerMatchPanelContext{TowerScreenServices{*t.game, t.fileSaves, sound, toasts, gemsVideo},
                                   canvas, *modal},
            std::move(hooks));
        canvas.Layout();
    }

    // Throws with the path in its message, so a wrong path ends the test by name instead of
    // reading through a null pointer.
    TowerUiElement& Find(const std::string& path) {
        TowerUiElement* element = canvas.Find(ROOT + path);
        if (element == nullptr) {
            throw TowerError("no element " + path);
        }
        return *element;
    }
    // An element that does not exist counts as not shown, unlike in Find.
    bool IsShown(const std::string& path) {
        const TowerUiElement* element = canvas.Find(ROOT + path);
        return element != nullptr && element->IsVisibleInHierarchy();
    }
    std::string Text(const std::string& path) { return canvas.ShownText(Find(path)); }
    // What a tap on a shown, enabled button does.
    void Press(const std::string& path) {
        TowerUiElement& button = Find(path);
        ASSERT_TRUE(button.IsVisibleInHierarchy() && button.IsEnabled() && button.button) << path;
        // The handler is copied before it runs, so it outlives a press that replaces it or removes
        // its button.
        const auto onClick = button.button->onClick;
        ASSERT_TRUE(onClick) << path;
        onClick();
        canvas.Layout();
    }
    // Real seconds pass with the screen's frames.
    void Seconds(float seconds) {
        // Rounded to whole frames of 1/30 s: 1.5 s are 45 frames, 1.1 s are 33.
        const int frames = static_cast<int>(seconds * 30.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            t.clock.Advance(1.0f / 30.0f);
            panels->Update();
        }
        canvas.Layout();
    }
    int Gems() { return t.game->PrefsManager().GetPremiumCurrency(); }
    void GiveGems(int gems) {
        // Adds to the gems already there; it does not set the total.
        t.game->PrefsManager().IncreasePremiumCurrency(
            gems, TowerPremiumCurrencySourceType::OBTAINED_TOAST_FREE_GIFT);
    }
    std::vector<std::string> ErrorToasts() const {
        std::vector<std::string> texts;
        // Keeps the order in which the toasts were recorded, so a test can compare the whole list.
        for (const TowerRecordedToast& toast : t.recording.toasts.toasts) {
            if (toast.kind == "error") {
                texts.push_back(toast.text);
            }
        }
        return texts;
    }
};
