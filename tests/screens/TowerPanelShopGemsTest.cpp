// The gem shop as the match screen shows it: its two offers, the pack of 100 gems bought with the
// tower's money at a price that grows with each purchase, and the video pack behind the video offer.

#include "screens/TowerPanelShopGemsUIScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TowerScreenTestBed.h"
#include "base/TowerSharedEnumMethods.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerTranslationManager.h"
#include "engine/TowerUiDumpWriter.h"
#include "engine/TowerUiLayoutLoader.h"
#include "platform/sdl/TowerSdlContext.h"
#include "platform/sdl/TowerSdlFonts.h"
#include "screens/TowerModalPanelContainer.h"
#include "support/TowerUiDumpTextCheck.h"

namespace {

// Paths from the canvas root to the two offers. They resolve once the shop has been opened, since
// opening is what makes the offers; tests append the name of a child to reach a title or button.
constexpr const char* PACK_100 = "ModalPanels/PanelShopGems/Offers/ShopPack_PACK_100";
constexpr const char* PACK_VIDEO = "ModalPanels/PanelShopGems/Offers/ShopPack_PACK_SMALL_VIDEO";

std::string ShippedLayout(std::string_view name) {
    std::ifstream in(std::filesystem::path(TOWER_SOURCE_DIR) / "assets" / "ui" /
                     (std::string(name) + ".json"));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game in the language, with an open tower.
TowerCurrentMatch& StartIn(TowerTestGame& t, TowerLanguageType language) {
    // English keeps the game the test bed already made. Another language needs a new game, with
    // the language forced and the saves attached before InitializeManagers runs, so that the
    // managers start with both in place.
    if (language != TowerLanguageType::EN) {
        t.game = std::make_unique<TowerGameManager>(t.platform, t.ports);
        t.game->forcedLanguage = language;
        t.fileSaves.Attach(*t.game);
        t.game->InitializeManagers();
    }
    return t.StartNewMatch();
}

// An open tower and the shop over a canvas of its own, as the match screen will hold it.
struct ShopOnMatch {
    // The order of these members matters: match is a reference obtained by starting a tower in t,
    // and toasts and sound are built from t and audio. The shop comes after the canvas and the
    // panels it uses, so it is destroyed before them.
    TowerTestGame t{TowerTestGame::DefaultStart(), {TowerTestGame::ShippedConfigFolder()}};
    TowerCurrentMatch& match;
    TowerToastStateManager toasts{t.clock};
    TowerRecordingAudio audio;
    TowerSoundManager sound{audio, t.platform, TowerMusicTrackList{}};
    TowerTestVideoOffer video;
    TowerUiCanvas canvas;
    std::unique_ptr<TowerModalPanelContainer> panels;
    std::unique_ptr<TowerPanelShopGemsUIScript> shop;
    // Counts the shop's calls to the callback it was given, which tells a completed purchase from
    // a refused one.
    int gemsChanged = 0;

    explicit ShopOnMatch(TowerLanguageType language = TowerLanguageType::EN) : match(StartIn(t, language)) {
        // Both layouts must be loaded before the container and the shop are constructed over the
        // canvas.
        for (const std::string_view layout :
             {TowerPanelShopGemsUIScript::LAYOUT_NAME, TowerModalPanelContainer::LAYOUT_NAME}) {
            EXPECT_EQ(TowerUiLayoutLoader::Load(ShippedLayout(layout), canvas), "");
        }
        sound.InitializeIfNeeded(t.game->PrefsManager());
        const TowerTranslationManager& texts = t.game->TranslationManager();
        // Keeps a reference into the game. That holds because StartIn has already put the final
        // game in place, and t outlives the canvas.
        canvas.SetTextResolver([&texts](std::string_view key) { return texts.Get(key); });
        panels = std::make_unique<TowerModalPanelContainer>(canvas);
        shop = std::make_unique<TowerPanelShopGemsUIScript>(
            canvas, *panels, TowerScreenServices{*t.game, t.fileSaves, sound, toasts, video}, true,
            [this] { ++gemsChanged; });
        canvas.Layout();
    }
    void Open() {
        shop->ShowPanelShopPremiumCurrency();
        canvas.Layout();
    }
    // What a tap on a shown, enabled button does.
    void Press(const std::string& path) {
        // Calls the handler directly instead of sending a tap through the pointer, so it does not
        // notice an element lying over the button. A failed ASSERT leaves Press alone; the calling
        // test carries on.
        TowerUiElement* button = canvas.Find(path);
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->IsVisibleInHierarchy() && button->IsEnabled() && button->button) << path;
        // A copy, because the click may close the shop or remake its offers, and the handler has
        // to outlive its button while it runs.
        const auto onClick = button->button->onClick;
        ASSERT_TRUE(onClick) << path;
        onClick();
        canvas.Layout();
    }
    // The path must exist: the result of Find is dereferenced unchecked.
    std::string Text(const std::string& path) { return canvas.ShownText(*canvas.Find(path)); }
    int Gems() { return t.game->PrefsManager().GetPremiumCurrency(); }
    std::vector<std::string> ErrorToasts() const {
        std::vector<std::string> texts;
        // Reads what the test bed recorded and keeps the error toasts in the order they were
        // raised, so a test can compare the whole list and catch an extra one.
        for (const TowerRecordedToast& toast : t.recording.toasts.toasts) {
            if (toast.kind == "error") {
                texts.push_back(toast.text);
            }
        }
        return texts;
    }
};

}  // namespace

TEST(TowerPanelShopGems, OffersTheVideoPackThenTheHundredGems) {
    ShopOnMatch s;
    s.Open();
    EXPECT_TRUE(s.panels->IsPanelShowing(TowerPanelShopGemsUIScript::PANEL_NAME));
    const auto& offers = s.canvas.Find("ModalPanels/PanelShopGems/Offers")->Children();
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0]->name, "ShopPack_PACK_SMALL_VIDEO");
    EXPECT_EQ(offers[1]->name, "ShopPack_PACK_100");
    EXPECT_EQ(s.Text(std::string(PACK_VIDEO) + "/Title"), "x 3");
    EXPECT_EQ(s.Text(std::string(PACK_100) + "/Title"), "x 100");
    EXPECT_EQ(s.Text(std::string(PACK_100) + "/ButtonBuy/Text"), "$7.5M");
    // A pack carries both a buy and a watch button and hides the one it does not use. These two
    // checks read the button's own flag, while the one for MissingGems also takes hidden parents
    // into account.
    EXPECT_FALSE(s.canvas.Find(std::string(PACK_100) + "/ButtonWatch")->isVisible);
    EXPECT_FALSE(s.canvas.Find(std::string(PACK_VIDEO) + "/ButtonBuy")->isVisible);
    EXPECT_FALSE(s.canvas.Find("ModalPanels/PanelShopGems/MissingGems")->IsVisibleInHierarchy());
    // Counted before the shop is opened a second time, so one opening must give exactly one event.
    const auto events = s.t.analytics.AppEventNames();
    EXPECT_EQ(std::count(events.begin(), events.end(), "SHOW_PREMIUM_CURRENCY_SHOP"), 1);
    // Opened again, the offers are made anew, not added to.
    s.Open();
    EXPECT_EQ(s.canvas.Find("ModalPanels/PanelShopGems/Offers")->Children().size(), 2u);
}

TEST(TowerPanelShopGems, BuyingTheHundredGemsTwiceChargesSevenAndAHalfMillionThenFiftySevenMillion) {
    ShopOnMatch s;
    s.match.currentMoney = 100'000'000.0;
    s.Open();
    // Read after the shop has opened, so that a flush made by opening it cannot pass for the one
    // made by the purchase.
    const int flushesBefore = s.t.keyValueStore.flushCount;
    s.Press(std::string(PACK_100) + "/ButtonBuy");
    EXPECT_DOUBLE_EQ(s.match.currentMoney, 92'500'000.0);
    EXPECT_EQ(s.Gems(), 100);
    EXPECT_GT(s.t.keyValueStore.flushCount, flushesBefore) << "the gems are on disk at once";
    EXPECT_TRUE(s.match.isPendingSaveNow) << "and the tower that paid is saved";
    EXPECT_FALSE(s.panels->IsShowing());
    EXPECT_EQ(s.gemsChanged, 1);

    s.Open();
    EXPECT_EQ(s.Text(std::string(PACK_100) + "/ButtonBuy/Text"), "$57.8M");
    s.Press(std::string(PACK_100) + "/ButtonBuy");
    // Each price is 7.7 times the one before: 7,500,000, then 57,750,000, then 444,675,000. The
    // second purchase leaves 34,750,000. The labels keep three significant digits, hence $57.8M
    // and $445M.
    EXPECT_DOUBLE_EQ(s.match.currentMoney, 92'500'000.0 - 57'750'000.0);
    EXPECT_EQ(s.Gems(), 200);
    // The next price is shown in full even though the money left is far below it.
    s.Open();
    EXPECT_EQ(s.Text(std::string(PACK_100) + "/ButtonBuy/Text"), "$445M") << "444,675,000 next";
}

// The price is the one of the press: a purchase counted after the shop opened raises what is charged.
TEST(TowerPanelShopGems, ThePriceIsTakenAtThePressNotWhenTheShopOpened) {
    ShopOnMatch s;
    s.match.currentMoney = 100'000'000.0;
    s.Open();
    ASSERT_EQ(s.Text(std::string(PACK_100) + "/ButtonBuy/Text"), "$7.5M");
    // Gems from this source count as a purchase, so the price moves one step up while the shop
    // stays open. No Update runs before the press, which must charge 57,750,000 and leave
    // 42,250,000.
    s.t.game->PrefsManager().IncreasePremiumCurrency(
        100, TowerPremiumCurrencySourceType::PURCHASE_FOR_SOFT_CURRENCY);
    s.Press(std::string(PACK_100) + "/ButtonBuy");
    EXPECT_DOUBLE_EQ(s.match.currentMoney, 100'000'000.0 - 57'750'000.0);
}

TEST(TowerPanelShopGems, TooLittleMoneyBuysNothingKeepsTheShopOpenAndSaysWhy) {
    ShopOnMatch s;
    s.match.currentMoney = 1'000'000.0;
    s.Open();
    s.Press(std::string(PACK_100) + "/ButtonBuy");
    EXPECT_DOUBLE_EQ(s.match.currentMoney, 1'000'000.0);
    EXPECT_EQ(s.Gems(), 0);
    EXPECT_TRUE(s.panels->IsPanelShowing(TowerPanelShopGemsUIScript::PANEL_NAME));
    // The message names both the price and the money at hand, in the same short form as the
    // button. Comparing the whole list also shows that a single error was raised.
    EXPECT_EQ(s.ErrorToasts(), std::vector<std::string>{"Not enough money! You need $7.5M and have $1M."});
    EXPECT_EQ(s.gemsChanged, 0);
    // Stops the test when no sound was played, since back() on an empty list is undefined.
    ASSERT_FALSE(s.audio.effects.empty());
    EXPECT_EQ(s.audio.effects.back(), TowerSoundManager::SOUND_CLICK_ERROR);
}

TEST(TowerPanelShopGems, TheVideoPackFollowsTheVideoOfferAtEveryFrameAndAtThePress) {
    struct Case {
        const char* name;
        bool isReadyWhenOpened;
        bool isReadyAtThePress;
        const char* labelAtThePress;
        // The gem amounts handed to the video offer, one entry per video started; 3 matches the
        // pack's "x 3" title.
        std::vector<int> videosStarted;
        std::vector<std::string> errorToasts;
    };
    const std::vector<Case> cases = {
        {"ready", true, true, "Watch", {3}, {}},
        {"not ready", false, false, "N/A", {}, {"Video not available right now"}},
        {"loaded while the shop is open", false, true, "Watch", {3}, {}},
        {"gone before the press", true, false, "N/A", {}, {"Video not available right now"}},
    };
    for (const Case& c : cases) {
        // A new game for each case, so toasts and started videos from one cannot leak into the
        // next.
        ShopOnMatch s;
        s.video.isReady = c.isReadyWhenOpened;
        s.Open();
        // Changed between opening and Update: the two mixed cases pass only if the label and
        // sprite are refreshed by Update instead of staying as they were at opening.
        s.video.isReady = c.isReadyAtThePress;
        s.shop->Update();
        EXPECT_EQ(s.Text(std::string(PACK_VIDEO) + "/ButtonWatch/Text"), c.labelAtThePress) << c.name;
        EXPECT_EQ(s.canvas.Find(std::string(PACK_VIDEO) + "/ButtonWatch")->image->spriteName,
                  c.isReadyAtThePress ? "ui_button_primary" : "ui_button_neutral")
            << c.name << ": greyed without a video";
        s.Press(std::string(PACK_VIDEO) + "/ButtonWatch");
        // The shop closes on the press whether a video started or an error was shown, unlike a
        // purchase refused for lack of money, which keeps it open.
        EXPECT_FALSE(s.panels->IsShowing()) << c.name;
        EXPECT_EQ(s.video.startedForGems, c.videosStarted) << c.name;
        EXPECT_EQ(s.ErrorToasts(), c.errorToasts) << c.name;
        EXPECT_EQ(s.Gems(), 0) << c.name << ": the gems come when the video has been watched";
    }
}

// The offers' texts are words that fit their elements in every language, measured with the game's
// own fonts at phone size.
TEST(TowerPanelShopGems, TheOffersSpeakEveryLanguageAndFitAPhone) {
    // The dummy drivers let SDL start without a display or sound device, and must be set before
    // the context is created. The lambda returns a value, so it can use EXPECT but not ASSERT; the
    // check after it stops the test.
    auto sdl = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        auto context = TowerSdlContext::Create(error);
        EXPECT_NE(context, nullptr) << error;
        return context;
    }();
    ASSERT_NE(sdl, nullptr);
    TowerFolderResourceStore fontFiles({TOWER_BUILD_ASSETS_DIR});
    TowerMemoryLog log;
    TowerSdlFonts fonts(fontFiles, log);
    ASSERT_TRUE(fonts.IsLoaded());
    for (const TowerLanguageType language : TowerLanguageTypeMethods::enumTypesArray()) {
        // Both states are measured because the watch button carries a different text in each,
        // "Watch" or "N/A" in English.
        for (const bool isVideoReady : {false, true}) {
            ShopOnMatch s(language);
            s.video.isReady = isVideoReady;
            s.Open();
            const std::string dump = TowerUiDumpWriter::Write("SceneMatch", s.canvas, fonts);
            // Makes sure the dump really contains the offers; without them an empty list of
            // problems would prove nothing.
            ASSERT_NE(dump.find("ShopPack_PACK_SMALL_VIDEO/ButtonWatch/Text"), std::string::npos) << dump;
            const std::vector<std::string> problems = TowerUiDumpTextProblems(dump);
            EXPECT_TRUE(problems.empty()) << TowerLanguageTypeMethods::GetStringOfType(language) << ":\n"
                                          << TowerJoinLines(problems);
        }
    }
}
