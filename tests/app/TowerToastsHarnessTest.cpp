// The match screen's toasts and notification icons through the game program on SDL's dummy drivers:
// a toast on show, queued behind another and gone; an action toast that goes to its building, and
// does nothing once that building was sold; the icons on their triggers (a catch-up of three hours
// brings the first quest, a praise, a building visitors miss and an unreachable floor), each prize
// paid once; and every text of the panels in the three languages.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "TowerHarnessRun.h"
#include "core/TowerActionResult.h"
#include "core/TowerCancelConstructionAction.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerPlaceBuildingAction.h"
#include "core/TowerSellBuildingAction.h"
#include "core/TowerToast.h"
#include "data/TowerPrefsManager.h"
#include "engine/TowerEngine.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerCharacterRaw.h"
#include "screens/TowerMatchControllerCamera.h"
#include "screens/TowerMatchScreen.h"
#include "screens/TowerMatchScreenHooks.h"
#include "support/TowerUiDumpTextCheck.h"
#include "view/TowerMatchControllerWorld.h"
#include "view/TowerWorldBuilding.h"

namespace {

constexpr const char* OPEN_FIRST_TOWER = "5 tap Slots/Slot0\n";
// Three hours after the default start: the catch-up of a tower left then.
constexpr const char* THREE_HOURS_LATER = "2026-04-11T13:00:00";

TowerMatchScreen* MatchScreenOf(TowerGameApp& app) {
    return dynamic_cast<TowerMatchScreen*>(app.Engine().ActiveScreen());
}

// The UI dump's element at the path, or null.
nlohmann::json Element(const std::string& dump, const std::string& path) {
    for (const nlohmann::json& e : nlohmann::json::parse(dump)) {
        if (e["path"] == path) {
            return e;
        }
    }
    return nullptr;
}

std::string TextOf(const std::string& dump, const std::string& path) {
    const nlohmann::json e = Element(dump, path);
    return e.is_null() || !e.contains("text") ? "<" + path + " not shown>" : e["text"].get<std::string>();
}

std::vector<std::string> IconsOf(const std::string& dump) {
    std::vector<std::string> icons;
    const std::string prefix = "ToastIcons/ToastIcon_";
    for (const nlohmann::json& e : nlohmann::json::parse(dump)) {
        const std::string path = e["path"];
        if (path.starts_with(prefix) && path.find('/', prefix.size()) == std::string::npos) {
            icons.push_back(path.substr(std::string("ToastIcons/").size()));
        }
    }
    return icons;
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The mean colour of a window rectangle of the frame.
TowerColor MeanColor(const TowerImage& image, int x0, int y0, int x1, int y1) {
    long long sum[3] = {0, 0, 0};
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const TowerColor c = image.At(x, y);
            sum[0] += c.r;
            sum[1] += c.g;
            sum[2] += c.b;
            ++count;
        }
    }
    return {static_cast<std::uint8_t>(sum[0] / count), static_cast<std::uint8_t>(sum[1] / count),
            static_cast<std::uint8_t>(sum[2] / count), 255};
}

// The first tower played a moment with an office on the basement floor, which no stairs reach, then
// left: the next run of this name opens it again after the time given.
void PlayFirstTowerWithAnUnreachableOffice(const std::string& name, const std::string& language) {
    TowerHarnessRun run(name, OPEN_FIRST_TOWER, {"--frames", "40", "--lang", language});
    bool isPlaced = false;
    run.app->SetFrameObserver([&](TowerGameApp& app, long long frame) {
        if (frame == 20) {
            TowerCurrentMatch& match = *app.Game().CurrentMatch();
            isPlaced = TowerRunAction(TowerPlaceBuildingAction{"BUILD_OFFICE_SMALL", {1, 2}}, match).IsDone();
        }
    });
    run.Run();
    ASSERT_TRUE(isPlaced);
}

}  // namespace

TEST(TowerToastsHarness, AToastShowsQueuesBehindAnotherAndGoes) {
    // Raised at frame 20: a toast shows 3.5 s (105 frames), the next one after it.
    TowerHarnessRun run("toast_queue", OPEN_FIRST_TOWER,
                        {"--frames", "250", "--dump-ui-at", "30", "@first.json", "--dump-ui-at", "120",
                         "@still_first.json", "--dump-ui-at", "135", "@second.json", "--dump-ui-at", "245",
                         "@none.json", "--screenshot-at", "30", "@first.png"});
    TowerColor first{};
    TowerColor second{};
    run.app->SetFrameObserver([&](TowerGameApp& app, long long frame) {
        if (frame == 20) {
            app.Game().Ports().toasts.ShowBasicToast("The first news");
            app.Game().Ports().toasts.ShowErrorToast("Then an error");
        } else if (frame == 30 || frame == 135) {
            // The strip's middle, clear of its text: blue for news, red for an error.
            (frame == 30 ? first : second) = MeanColor(app.ReadFramePixels(), 60, 92, 100, 98);
        }
    });
    run.Run();
    EXPECT_EQ(TextOf(run.Dump("first.json"), "ToastStrip/Text"), "The first news");
    EXPECT_EQ(TextOf(run.Dump("still_first.json"), "ToastStrip/Text"), "The first news");
    EXPECT_EQ(TextOf(run.Dump("second.json"), "ToastStrip/Text"), "Then an error");
    EXPECT_TRUE(Element(run.Dump("none.json"), "ToastStrip").is_null()) << "both gone after their time";
    EXPECT_TRUE(Element(run.Dump("first.json"), "ToastStrip/Button").is_null()) << "news has nothing to do";
    EXPECT_GT(first.b, first.r + 60) << "news is blue";
    EXPECT_GT(second.r, second.b + 60) << "an error is red";
}

TEST(TowerToastsHarness, AnActionToastGoesToItsBuildingAndDoesNothingOnceTheBuildingWasSold) {
    struct Case {
        const char* name;
        bool isSoldBeforeTheTap;
    };
    for (const Case c : {Case{"toast_building_kept", false}, Case{"toast_building_sold", true}}) {
        SCOPED_TRACE(c.name);
        // The office's upgrade finishes at frame 15 (the match's notice), its toast shows from the next
        // frame; the player taps its button at frame 60.
        TowerHarnessRun run(
            c.name, std::string(OPEN_FIRST_TOWER) + "60 tap ToastStrip/Button\n",
            {"--frames", "150", "--dump-ui-at", "55", "@before.json", "--dump-ui-at", "149", "@after.json"});
        int office = 0;
        TowerVec2 targetBeforeTap;
        TowerVec2 target;
        TowerVec2 officeAt;
        int panelAsked = -1;
        bool isGone = false;
        run.app->SetFrameObserver([&](TowerGameApp& app, long long frame) {
            TowerMatchScreen* screen = MatchScreenOf(app);
            if (screen == nullptr || screen->World() == nullptr) {
                return;
            }
            TowerCurrentMatch& match = *app.Game().CurrentMatch();
            if (frame == 15) {
                const TowerActionOutcome placed =
                    TowerRunAction(TowerPlaceBuildingAction{"BUILD_OFFICE_SMALL", {3, 2}}, match);
                ASSERT_TRUE(placed.IsDone());
                office = placed.result.buildingId;
                match.Presentation().pendingNotifyModuleUpgradeFinished =
                    TowerMatchPresentationState::TowerModuleUpgradeFinishedNotification{office, 0};
            } else if (frame == 40 && c.isSoldBeforeTheTap) {
                // Sold, or its construction cancelled: either way it is gone while its toast shows.
                if (!TowerRunAction(TowerSellBuildingAction{office}, match).IsDone()) {
                    ASSERT_TRUE(TowerRunAction(TowerCancelConstructionAction{office}, match).IsDone());
                }
            } else if (frame == 45) {
                if (const TowerWorldBuilding* view = screen->World()->FindBuildingView(office)) {
                    officeAt = {view->WorldX(), view->WorldY()};
                }
            } else if (frame == 58) {
                targetBeforeTap = screen->Camera()->TargetPosition();
            } else if (frame == 149) {
                target = screen->Camera()->TargetPosition();
                panelAsked = screen->Hooks()->LastBuildingPanelRequested();
                const TowerBuildingBaseRaw* b = match.GetBuildingById(office);
                isGone = b == nullptr || b->Deleted();
            }
        });
        run.Run();
        EXPECT_EQ(run.exitCode, 0) << "the scripted tap found the toast's button";
        const std::string before = run.Dump("before.json");
        EXPECT_EQ(TextOf(before, "ToastStrip/Text"), "Upgrade finished on Small Office");
        EXPECT_FALSE(Element(before, "ToastStrip/Button").is_null());
        EXPECT_TRUE(Element(run.Dump("after.json"), "ToastStrip").is_null()) << "the tap took the toast away";
        if (c.isSoldBeforeTheTap) {
            EXPECT_TRUE(isGone);
            EXPECT_EQ(panelAsked, 0) << "no panel for a building that is gone";
            EXPECT_EQ(target, targetBeforeTap) << "the camera stays";
        } else {
            EXPECT_EQ(panelAsked, office) << "its panel opens once the camera is there";
            EXPECT_NEAR(target.x, officeAt.x, 0.01f);
            EXPECT_NEAR(target.y, officeAt.y, 0.01f);
        }
    }
}

namespace {

constexpr const char* NOTICE = "ModalPanels/PanelToastNotice";
const std::vector<std::string> CHECKED_PARTS = {"ModalPanels/", "ToastStrip", "ToastIcons"};

// One tap of the tour through the icons: at its frame, on its element; the UI is dumped 20 frames
// later into the file of its name, and the panel (if one opened) is closed with its main button.
struct IconStop {
    long long frame;
    const char* tap;
    const char* dump;
    bool isPanelClosedAfter;
    // The button that closes the panel (the notice panel's main one when empty).
    const char* closeButton = "";
};

const std::vector<IconStop> ICON_TOUR = {
    {185, "ToastIcons/ToastIcon_TOASTICON_GREAT_WORK", "great_work", true},
    {225, "ToastIcons/ToastIcon_TOASTICON_FREE_GIFT", "free_gift", true},
    {265, "ToastIcons/ToastIcon_TOASTICON_NEW_MISSING_BUILDING", "missing", true},
    // The local client has a video loaded from 7 s after the start (frame 210).
    {305, "ToastIcons/ToastIcon_TOASTICON_WATCH_VIDEO", "video", true},
    {345, "ToastIcons/ToastIcon_TOASTICON_DOUBLE_INCOME_ACTIVE", "double_income", true},
    {385, "ToastIcons/ToastIcon_BANNER_INCOME", "banner", true},
    {425, "ModalPanels/PanelToastNotice/ButtonPrimary", "banner_paid", false},
    {450, "ToastIcons/ToastIcon_TOASTICON_FLOOR_UNREACHABLE", "unreachable", false},
    {475, "ToastStrip/Button", "unreachable_tapped", false},
    // The quest's panels are the screen's own.
    {505, "ToastIcons/ToastIcon_TOASTICON_QUEST", "quest", true,
     "ModalPanels/PanelQuestProgress/ButtonClose"},
};
constexpr long long TOUR_END = 545;
// The catch-up of the three hours is over at frame 57 (the column hides under its card until then);
// the tour then gives the matters a catch-up cannot bring, and visitors who find no office. Their
// request comes at the match's next check, within three seconds.
constexpr long long CAUGHT_UP_ICONS_FRAME = 58;
constexpr long long GIVEN_MATTERS_FRAME = 75;
constexpr long long GIVEN_ICONS_FRAME = 180;
constexpr int VISITORS_FINDING_NO_OFFICE = 6;

// A tower played before opens from its summary.
std::string TourScript() {
    std::string script = std::string(OPEN_FIRST_TOWER) + "12 tap ModalPanels/PanelTowerInfo/ButtonPlay\n";
    for (const IconStop& stop : ICON_TOUR) {
        script += std::to_string(stop.frame) + " tap " + stop.tap + "\n";
        if (stop.isPanelClosedAfter) {
            const std::string close =
                *stop.closeButton != '\0' ? stop.closeButton : std::string(NOTICE) + "/ButtonPrimary";
            script += std::to_string(stop.frame + 25) + " tap " + close + "\n";
        }
    }
    return script;
}

std::vector<std::string> TourOptions(const std::string& language) {
    std::vector<std::string> options = {"--frames", std::to_string(TOUR_END), "--lang", language};
    const auto dumpAt = [&options](const char* kind, long long frame, const std::string& file) {
        options.insert(options.end(), {kind, std::to_string(frame), "@" + file});
    };
    dumpAt("--dump-ui-at", CAUGHT_UP_ICONS_FRAME, "caught_up.json");
    dumpAt("--dump-ui-at", GIVEN_ICONS_FRAME, "given.json");
    dumpAt("--dump-match-at", GIVEN_ICONS_FRAME, "match_before.json");
    dumpAt("--dump-match-at", TOUR_END - 1, "match_after.json");
    for (const IconStop& stop : ICON_TOUR) {
        options.insert(options.end(), {"--dump-ui-at", std::to_string(stop.frame + 20),
                                       "@" + std::string(stop.dump) + ".json"});
    }
    return options;
}

// The matters a catch-up cannot bring (a gift and a video offer come only in open play, ad income
// grows only while the screen shows), given as the match gives them, and visitors who found no office
// as they tell the match.
void GiveTheMattersOfOpenPlay(TowerCurrentMatch& match) {
    TowerMatchNotificationState& s = match.Notifications();
    s.currentShouldShowToastIconFreeGift = true;
    s.currentShowToastIconFreeGiftValueMoney = 100'000.0;
    s.currentShowToastIconFreeGiftValueGem = 1;
    s.currentShouldShowToastIconWatchVideo = true;
    s.currentShowToastIconWatchVideoLastShownTime = match.TotalPlayedRealSeconds();
    s.currentShowToastIconWatchVideoMoneyValue = 150'000.0;
    s.currentShowToastIconWatchVideoGemValue = 3;
    s.prizeDoubleIncomeSeconds = 600;
    s.prizeDoubleIncomeStartTick = match.TotalPlayedRealSeconds();
    s.bannerAccumulatedMoneyIncome = 12'000.0;
    s.bannerAccumulatedGemIncome = 2.5f;
    TowerCharacterRaw& visitor = *match.allCharsInsideTowerList.front();
    for (int i = 0; i < VISITORS_FINDING_NO_OFFICE; ++i) {
        match.AddTowerRatingCantFindBuilding(visitor, TowerCharacterObjectiveType::WORK_TWO_HOURS, true);
    }
}

}  // namespace

struct TowerToastsLanguageCase {
    const char* language;
    const char* greatWorkTitle;
};

class TowerToastsHarnessInLanguage : public testing::TestWithParam<TowerToastsLanguageCase> {};

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TowerToastsHarnessInLanguage,
                         testing::Values(TowerToastsLanguageCase{"EN", "GREAT WORK!"},
                                         TowerToastsLanguageCase{"PT", "ÓTIMO TRABALHO!"},
                                         TowerToastsLanguageCase{"ES", "¡BUEN TRABAJO!"}),
                         [](const testing::TestParamInfo<TowerToastsLanguageCase>& info) {
                             return std::string(info.param.language);
                         });

TEST_P(TowerToastsHarnessInLanguage, TheIconsComeOnTheirTriggersAndEachPrizePaysOnce) {
    const TowerToastsLanguageCase c = GetParam();
    const std::string name = std::string("toast_icons_") + c.language;
    PlayFirstTowerWithAnUnreachableOffice(name, c.language);
    TowerHarnessRun run(name, TourScript(), TourOptions(c.language), THREE_HOURS_LATER, true);
    double greatWorkMoney = 0.0;
    std::vector<int> gemsAfterStops;
    int gemsAtStart = 0;
    float cameraTargetY = 0.0f;
    run.app->SetFrameObserver([&](TowerGameApp& app, long long frame) {
        TowerCurrentMatch* match = app.Game().CurrentMatch();
        if (match == nullptr) {
            return;
        }
        if (frame == GIVEN_MATTERS_FRAME) {
            GiveTheMattersOfOpenPlay(*match);
            gemsAtStart = app.Game().PrefsManager().GetPremiumCurrency();
            greatWorkMoney = match->Notifications().currentShowToastIconGreatWorkPrizeMoneyValue;
        }
        for (const IconStop& stop : ICON_TOUR) {
            if (frame == stop.frame + 20) {
                gemsAfterStops.push_back(app.Game().PrefsManager().GetPremiumCurrency());
            }
        }
        if (frame == TOUR_END - 1) {
            cameraTargetY = MatchScreenOf(app)->Camera()->TargetPosition().y;
        }
    });
    run.Run();
    std::string log;
    for (const std::string& line : run.log.lines) {
        if (line.starts_with("input script")) {
            log += line + "\n";
        }
    }
    ASSERT_EQ(run.exitCode, 0) << "every scripted tap found its element\n" << log;

    // The catch-up brought the quest, the unreachable floor and a praise (its request for buildings
    // came and went with its outcomes).
    const std::vector<std::string> caughtUp = IconsOf(run.Dump("caught_up.json"));
    ASSERT_FALSE(caughtUp.empty());
    EXPECT_EQ(caughtUp.front(), "ToastIcon_TOASTICON_QUEST") << "the quest heads the column";
    for (const char* icon : {"ToastIcon_TOASTICON_FLOOR_UNREACHABLE", "ToastIcon_TOASTICON_GREAT_WORK"}) {
        EXPECT_TRUE(Contains(caughtUp, icon)) << icon;
    }
    // The matters given, and the request of the visitors who found no office, come below the others.
    const std::vector<std::string> given = IconsOf(run.Dump("given.json"));
    ASSERT_GE(given.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(given.begin(), given.begin() + 3),
              (std::vector<std::string>{"ToastIcon_TOASTICON_QUEST", "ToastIcon_TOASTICON_FLOOR_UNREACHABLE",
                                        "ToastIcon_TOASTICON_GREAT_WORK"}));
    for (const char* icon : {"ToastIcon_TOASTICON_WATCH_VIDEO", "ToastIcon_TOASTICON_FREE_GIFT",
                             "ToastIcon_TOASTICON_DOUBLE_INCOME_ACTIVE", "ToastIcon_BANNER_INCOME",
                             "ToastIcon_TOASTICON_NEW_MISSING_BUILDING"}) {
        EXPECT_TRUE(Contains(given, icon)) << icon;
    }
    EXPECT_GE(greatWorkMoney, 250'000.0);

    // Each prize paid once: the icon goes with its collect, and the gems grow by its prize only.
    const std::vector<int> expectedGems = {1, 2, 2, 2, 5, 5, 7, 7, 7, 7};
    ASSERT_EQ(gemsAfterStops.size(), expectedGems.size());
    for (std::size_t i = 0; i < expectedGems.size(); ++i) {
        EXPECT_EQ(gemsAfterStops[i] - gemsAtStart, expectedGems[i]) << ICON_TOUR[i].dump;
    }
    EXPECT_EQ(TextOf(run.Dump("great_work.json"), std::string(NOTICE) + "/Title"), c.greatWorkTitle);
    // An icon goes as its prize is paid (the offer's as soon as its panel opens).
    const std::vector<std::pair<const char*, const char*>> goneAfter = {
        {"great_work", "ToastIcon_TOASTICON_GREAT_WORK"},
        {"free_gift", "ToastIcon_TOASTICON_FREE_GIFT"},
        {"video", "ToastIcon_TOASTICON_WATCH_VIDEO"},
        {"banner_paid", "ToastIcon_BANNER_INCOME"}};
    for (const auto& [dump, icon] : goneAfter) {
        EXPECT_FALSE(Contains(IconsOf(run.Dump(std::string(dump) + ".json")), icon)) << dump;
    }
    // The request shows the building visitors miss, as the build menu pictures it.
    EXPECT_FALSE(Element(run.Dump("missing.json"), std::string(NOTICE) + "/BuildingIcon/Picture").is_null());
    EXPECT_TRUE(Element(run.Dump("missing.json"), std::string(NOTICE) + "/Picture").is_null());
    // A free gift of money and a gem shows both lines.
    EXPECT_FALSE(Element(run.Dump("free_gift.json"), std::string(NOTICE) + "/Prize/Gems").is_null());
    const nlohmann::json before = nlohmann::json::parse(run.Dump("match_before.json"));
    const nlohmann::json after = nlohmann::json::parse(run.Dump("match_after.json"));
    EXPECT_EQ(after["premiumCurrency"].get<int>() - before["premiumCurrency"].get<int>(), 7);
    EXPECT_GE(after["match"]["currentMoney"].get<double>() - before["match"]["currentMoney"].get<double>(),
              greatWorkMoney + 100'000.0 + 150'000.0 + 12'000.0);

    // The unreachable floor's toast goes to that floor.
    EXPECT_NE(TextOf(run.Dump("unreachable.json"), "ToastStrip/Text").find("1"), std::string::npos);
    EXPECT_NEAR(cameraTargetY, 1.0f + 10.5f, 0.01f);

    TowerUiDumpTextCheckOptions checked;
    checked.pathPrefixes = CHECKED_PARTS;
    for (const IconStop& stop : ICON_TOUR) {
        const auto problems = TowerUiDumpTextProblems(run.Dump(std::string(stop.dump) + ".json"), checked);
        EXPECT_TRUE(problems.empty()) << stop.dump << ":\n" << TowerJoinLines(problems);
    }
}
