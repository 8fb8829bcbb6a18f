// The "while you were away" panel, the visitor insight and the report charts as a player meets them:
// a tower left and opened again hours later, on SDL's dummy drivers with the game's own pictures.
// How many frames a catch-up takes depends on how fast the machine runs them, so the visit waits
// for what it needs to see instead of counting frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TowerHarnessRun.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerVisitorInsightQuery.h"
#include "data/TowerTowerDefsRaw.h"
#include "engine/TowerCamera.h"
#include "engine/TowerEngine.h"
#include "engine/TowerEngineServices.h"
#include "engine/TowerInput.h"
#include "engine/TowerUiDumpWriter.h"
#include "model/TowerBuildingBaseRaw.h"
#include "screens/TowerBuildingInfoTab.h"
#include "screens/TowerBuildingPanel.h"
#include "screens/TowerInsightView.h"
#include "screens/TowerMatchControllerCamera.h"
#include "screens/TowerMatchControllerUI.h"
#include "screens/TowerMatchReportsUI.h"
#include "screens/TowerMatchScreen.h"
#include "screens/TowerModalPanelContainer.h"
#include "screens/TowerPanelAwaySummary.h"
#include "screens/TowerPanelReportCharts.h"
#include "screens/TowerReportChartDays.h"
#include "screens/TowerReportChartScale.h"
#include "support/TowerUiDumpTextCheck.h"
#include "view/TowerMatchControllerWorld.h"
#include "view/TowerWorldBuilding.h"
#include "view/TowerWorldCoords.h"

namespace {

constexpr const char* LEFT_AT = "2026-04-11T10:00:00";
// Opens the first tower, plays two seconds and goes back to the city, which saves it.
constexpr const char* LEAVE_SCRIPT = "5 tap Slots/Slot0\n60 key esc\n";
constexpr const char* OPEN_SCRIPT = "5 tap Slots/Slot0\n10 tap ModalPanels/PanelTowerInfo/ButtonPlay\n";
constexpr const char* PANEL = "ModalPanels/PanelAwaySummary/";
// Enough for a slow machine to catch up six hours; a visit quits once it has seen everything.
constexpr const char* MAX_FRAMES = "1500";

// `observer` may change the tower before it is left.
void LeaveTheTower(const std::string& name, std::function<void(TowerGameApp&, long long)> observer = {}) {
    TowerHarnessRun run(name, LEAVE_SCRIPT, {"--frames", "70"}, LEFT_AT);
    if (observer) {
        run.app->SetFrameObserver(std::move(observer));
    }
    run.Run();
    ASSERT_EQ(run.exitCode, 0);
}

// A player's steps, each taken at the first frame its condition holds: taps on named elements
// through the real input, then the next step. The run quits after the last one.
class TowerVisit {
  public:
    struct Step {
        std::function<bool(TowerGameApp&)> isReady;
        std::function<void(TowerGameApp&)> action;
        // The element tapped once the action ran (it may choose it); none when it gives nothing.
        std::function<std::string(TowerGameApp&)> tapPath;
        // Or a window point tapped, on the world.
        std::function<std::optional<TowerVec2>(TowerGameApp&)> tapPoint = {};
    };

    void Add(Step step) { steps.push_back(std::move(step)); }
    void Observe(TowerGameApp& app) {
        TowerInput& input = app.Engine().Input();
        if (pendingRelease) {
            input.QueueEvent(TowerInputEvent::Mouse(TowerInputEvent::Type::MOUSE_UP, *pendingRelease));
            pendingRelease.reset();
            return;
        }
        if (next >= steps.size()) {
            app.Engine().Quit();
            return;
        }
        Step& step = steps[next];
        if (!step.isReady(app)) {
            return;
        }
        ++next;
        if (step.action) {
            step.action(app);
        }
        const std::string path = step.tapPath ? step.tapPath(app) : std::string();
        if (!path.empty() || step.tapPoint) {
            const auto centre = step.tapPoint ? step.tapPoint(app) : app.Engine().Canvas().ShownCentre(path);
            if (!centre) {
                ADD_FAILURE() << "not shown: " << path;
                app.Engine().Quit();
                return;
            }
            input.QueueEvent(TowerInputEvent::Mouse(TowerInputEvent::Type::MOUSE_MOVE, *centre));
            input.QueueEvent(TowerInputEvent::Mouse(TowerInputEvent::Type::MOUSE_DOWN, *centre));
            pendingRelease = *centre;
        }
    }
    bool IsDone() const { return next >= steps.size(); }
    std::size_t StepsTaken() const { return next; }

  private:
    std::vector<Step> steps;
    std::size_t next = 0;
    std::optional<TowerVec2> pendingRelease;
};

TowerMatchScreen* MatchScreenOf(TowerGameApp& app) {
    return dynamic_cast<TowerMatchScreen*>(app.Engine().ActiveScreen());
}

TowerMatchReportsUI* ReportsOf(TowerGameApp& app) {
    TowerMatchScreen* screen = MatchScreenOf(app);
    return screen != nullptr ? screen->Reports() : nullptr;
}

// The catch-up is over: the match plays at its pace again.
bool IsCaughtUp(TowerGameApp& app) {
    const TowerCurrentMatch* match = app.Game().CurrentMatch();
    return ReportsOf(app) != nullptr && match != nullptr && match->isMatchLive &&
           !match->Clock().IsPausedDueToSimulation();
}

std::string UiDump(TowerGameApp& app) {
    return TowerUiDumpWriter::Write(app.Engine().ActiveScreenName(), app.Engine().Canvas(),
                                    app.Engine().Services().fonts);
}

// How red a floor looks: the mean of red minus green over points along it, near its ceiling where
// nobody walks.
double RednessOfFloor(TowerGameApp& app, const TowerImage& image, int floorIndex) {
    const int tiles = app.Game().CurrentMatch()->GetTowerDef().numTilesPerFloor;
    double sum = 0.0;
    for (int tile = 1; tile < tiles - 1; ++tile) {
        const TowerVec2 world{TowerWorldCoords::GetCenterXOfTileIndex(static_cast<float>(tile)),
                              static_cast<float>(floorIndex) + TowerWorldCoords::WORLD_ORIGIN_OFFSET + 0.85f};
        const TowerVec2 screen = app.Engine().Camera().WorldToScreen(world);
        const TowerColor pixel =
            image.At(static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
        sum += static_cast<double>(pixel.r) - static_cast<double>(pixel.g);
    }
    return sum / (tiles - 2);
}

}  // namespace

TEST(TowerAwayHarness, ThePanelAppearsAfterALongAbsenceAndNotAfterAShortOneInEveryLanguage) {
    const struct {
        const char* name;
        const char* returnAt;
        const char* language;
        bool isShown;
        const char* timeAway;
    } cases[] = {
        {"away_short", "2026-04-11T10:05:00", "EN", false, ""},
        {"away_long_en", "2026-04-11T16:00:00", "EN", true, "6h away"},
        {"away_long_pt", "2026-04-11T16:00:00", "PT", true, "6h fora"},
        {"away_long_es", "2026-04-11T13:30:00", "ES", true, "3h 30min fuera"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LeaveTheTower(c.name);
        TowerHarnessRun run(c.name, OPEN_SCRIPT, {"--frames", MAX_FRAMES, "--lang", c.language}, c.returnAt,
                            true);
        TowerVisit visit;
        std::string dump;
        bool isShown = false;
        std::string timeAway;
        int framesCaughtUp = 0;
        // A few frames after the catch-up ended, whatever shows is what the player sees.
        visit.Add({[&](TowerGameApp& app) { return IsCaughtUp(app) && ++framesCaughtUp > 3; },
                   [&](TowerGameApp& app) {
                       TowerMatchReportsUI& reports = *ReportsOf(app);
                       isShown = reports.Panels().IsPanelShowing(TowerPanelAwaySummary::PANEL_NAME);
                       timeAway = app.Engine().Canvas().Find(std::string(PANEL) + "TimeAway")->text->text;
                       dump = UiDump(app);
                   },
                   {}});
        run.app->SetFrameObserver([&](TowerGameApp& app, long long) { visit.Observe(app); });
        run.Run();
        ASSERT_TRUE(visit.IsDone());
        EXPECT_EQ(isShown, c.isShown);
        if (c.isShown) {
            EXPECT_EQ(timeAway, c.timeAway);
            EXPECT_NE(dump.find(std::string(PANEL) + "Lines/Viewport/Content/Line0/Value"),
                      std::string::npos);
            const auto problems = TowerUiDumpTextProblems(dump);
            EXPECT_TRUE(problems.empty()) << TowerJoinLines(problems);
        }
    }
}

std::function<std::string(TowerGameApp&)> Tap(std::string path) {
    return [path](TowerGameApp&) { return path; };
}

// One visit: the panel, a tap on a line naming a floor, the insight toggle, the tower report.
TEST(TowerAwayHarness, ALineSendsTheCameraTheInsightColoursTheOverloadedFloorAndTheBarsFollowTheReport) {
    // An office on the floor above the lobby gives the tower days of revenue, and a building to chart.
    const auto officeOf = [](TowerCurrentMatch& m) {
        return m.GetBuildingByCoords({m.GroundFloorIndex() + 1, 0}, true,
                                     TowerBuildingLayerType::LAYER_0_BUILDINGS, false);
    };
    LeaveTheTower("away_play", [](TowerGameApp& app, long long frame) {
        if (TowerCurrentMatch* m = app.Game().CurrentMatch(); m != nullptr && frame == 40) {
            m->AddInitialFreeBuilding(TowerConstants::BUILD_OFFICE_SMALL, m->GroundFloorIndex() + 1, 0);
        }
    });
    TowerHarnessRun run("away_play", OPEN_SCRIPT, {"--frames", MAX_FRAMES}, "2026-04-11T16:00:00", true);
    TowerVisit visit;
    std::optional<TowerAwaySummaryLine> chosen;
    bool isPanelShownAfterTap = true;
    TowerVec2 cameraTarget;
    int poorFloor = -1;
    int quietFloor = -1;
    double rednessBefore = 0.0;
    double rednessAfter = 0.0;
    double quietBefore = 0.0;
    double quietAfter = 0.0;
    TowerVec2 originBefore;
    TowerVec2 originAfter;
    bool isInsightOn = false;
    struct Bar {
        double fraction = 0.0;
        int drawnPixels = 0;
        float plotPixels = 0.0f;
    };
    std::vector<Bar> bars;
    int waited = 0;
    const auto afterFrames = [&waited](int frames) {
        return [&waited, frames](TowerGameApp&) { return ++waited % frames == 0; };
    };
    TowerVec2 lastPosition{-1.0f, -1.0f};
    float lastZoom = -1.0f;
    int stillFrames = 0;
    // The camera has stood still for a few frames (the catch-up zoom and the move are over).
    const auto isCameraStill = [&](TowerGameApp& app) {
        const TowerMatchControllerCamera& camera = *MatchScreenOf(app)->Camera();
        const bool isStill =
            camera.CurrentCameraPosition() == lastPosition && camera.CurrentZoom() == lastZoom;
        lastPosition = camera.CurrentCameraPosition();
        lastZoom = camera.CurrentZoom();
        stillFrames = isStill ? stillFrames + 1 : 0;
        return stillFrames >= 5;
    };

    // The panel shows once caught up: a tap on the first line that names a floor.
    visit.Add({[](TowerGameApp& app) {
                   TowerMatchReportsUI* reports = ReportsOf(app);
                   return reports != nullptr &&
                          reports->Panels().IsPanelShowing(TowerPanelAwaySummary::PANEL_NAME);
               },
               {},
               [&](TowerGameApp& app) {
                   const auto& lines = ReportsOf(app)->AwaySummary().Lines();
                   for (std::size_t i = 0; i < lines.size(); ++i) {
                       if (lines[i].floorIndex >= 0 && lines[i].buildingId == 0) {
                           chosen = lines[i];
                           return std::string(PANEL) + TowerPanelAwaySummary::LinePath(i);
                       }
                   }
                   return std::string();
               }});
    // The panel has closed and the camera heads for the floor.
    visit.Add({afterFrames(3),
               [&](TowerGameApp& app) {
                   isPanelShownAfterTap = ReportsOf(app)->Panels().IsShowing();
                   cameraTarget = MatchScreenOf(app)->Camera()->TargetPosition();
               },
               {}});
    // Once the camera is there: the floors without the insight, then the toggle.
    visit.Add({isCameraStill,
               [&](TowerGameApp& app) {
                   for (const auto& row : TowerVisitorInsightQuery(*app.Game().CurrentMatch()).Floors()) {
                       if (row.colourClass == TowerInsightColourClass::INSIGHT_POOR && poorFloor < 0) {
                           poorFloor = row.floorIndex;
                       } else if (row.colourClass == TowerInsightColourClass::INSIGHT_NO_DATA &&
                                  quietFloor < 0) {
                           quietFloor = row.floorIndex;
                       }
                   }
                   const TowerImage image = app.ReadFramePixels();
                   rednessBefore = poorFloor >= 0 ? RednessOfFloor(app, image, poorFloor) : 0.0;
                   quietBefore = quietFloor >= 0 ? RednessOfFloor(app, image, quietFloor) : 0.0;
                   originBefore = app.Engine().Camera().WorldToScreen({});
               },
               Tap(std::string(TowerInsightView::TOGGLE_PATH))});
    // The same floors with the insight on, then the tower report.
    visit.Add({afterFrames(5),
               [&](TowerGameApp& app) {
                   isInsightOn = ReportsOf(app)->Insight().IsOn();
                   const TowerImage image = app.ReadFramePixels();
                   rednessAfter = poorFloor >= 0 ? RednessOfFloor(app, image, poorFloor) : 0.0;
                   quietAfter = quietFloor >= 0 ? RednessOfFloor(app, image, quietFloor) : 0.0;
                   originAfter = app.Engine().Camera().WorldToScreen({});
               },
               Tap("TopBar/ButtonMenu")});
    // The HUD menu's report element: the tower's days as charts.
    visit.Add({afterFrames(3), {}, Tap(std::string(TowerMatchReportsUI::REPORT_BUTTON_PATH))});
    // The bars: green pixels up from the plot's floor in the middle of each revenue bar.
    visit.Add(
        {afterFrames(5),
         [&](TowerGameApp& app) {
             const TowerImage image = app.ReadFramePixels();
             const auto days = TowerReportChartDays::OfTower(app.Game().CurrentMatch()->MatchReporting());
             double largest = 0.0;
             for (const auto& day : days) {
                 largest = std::max({largest, day.revenue, day.expenses.value_or(0.0)});
             }
             const TowerUiElement& panel = ReportsOf(app)->ReportCharts().Element();
             const TowerRect plot = panel.FindPath("MoneyChart/Plot")->windowRect;
             for (std::size_t i = 0; i < days.size(); ++i) {
                 const TowerRect bar =
                     panel.FindPath(TowerPanelReportCharts::MoneyColumnPath(i) + "/Revenue")->windowRect;
                 const int x = static_cast<int>(bar.x + bar.w / 2.0f);
                 int drawn = 0;
                 for (int y = static_cast<int>(std::lround(plot.Bottom())) - 3; y > static_cast<int>(plot.y);
                      --y) {
                     const TowerColor p = image.At(x, y);
                     if (p.g > 150 && p.r < 120 && p.b < 120) {
                         ++drawn;
                     } else if (drawn > 0) {
                         break;
                     }
                 }
                 bars.push_back({days[i].revenue / TowerReportChartScale::NiceTop(largest), drawn, plot.h});
             }
         },
         Tap("ModalPanels/PanelReportCharts/ButtonClose")});
    // A tap on the office with the insight on: its card, whose report button charts its days.
    int officeId = 0;
    visit.Add(
        {afterFrames(3), {}, {}, [&](TowerGameApp& app) -> std::optional<TowerVec2> {
             const TowerBuildingBaseRaw* office = officeOf(*app.Game().CurrentMatch());
             if (office == nullptr) {
                 return std::nullopt;
             }
             officeId = office->buildingId;
             const TowerWorldBuilding* view = MatchScreenOf(app)->World()->FindBuildingView(officeId);
             if (view == nullptr) {
                 return std::nullopt;
             }
             const TowerVec2 screen = app.Engine().Camera().WorldToScreen({view->WorldX(), view->WorldY()});
             return TowerVec2{screen.x, static_cast<float>(app.Engine().Canvas().WindowSize().h) - screen.y};
         }});
    int cardBuildingId = 0;
    bool isReportButtonShown = false;
    visit.Add({afterFrames(5),
               [&](TowerGameApp& app) {
                   cardBuildingId = ReportsOf(app)->Insight().CardBuildingId();
                   isReportButtonShown =
                       app.Engine().Canvas().Find("InsightCard/ButtonReport")->IsVisibleInHierarchy();
               },
               Tap("InsightCard/ButtonReport")});
    std::string buildingReportTitle;
    std::size_t buildingReportDays = 0;
    std::size_t officeDays = 0;
    visit.Add({afterFrames(5),
               [&](TowerGameApp& app) {
                   TowerMatchReportsUI& reports = *ReportsOf(app);
                   if (reports.Panels().IsPanelShowing(TowerPanelReportCharts::PANEL_NAME)) {
                       buildingReportTitle = reports.ReportCharts().Element().FindPath("Title")->text->text;
                       buildingReportDays = reports.ReportCharts().Days().size();
                   }
                   officeDays =
                       TowerReportChartDays::OfBuilding(app.Game().CurrentMatch()->MatchReporting(), officeId)
                           .size();
                   // The building panel's report tab, as its i button opens it.
                   reports.Panels().CloseAll();
                   MatchScreenOf(app)->Ui()->ShowBuildingPanelForBuilding(
                       officeId, static_cast<int>(TowerBuildingInfoTab::TAB_REPORT));
               },
               {}});
    // Its charts button opens the charts; closing them goes back to the tab.
    bool isChartFromTabShown = false;
    visit.Add({afterFrames(3), {}, Tap(std::string(TowerMatchReportsUI::BUILDING_CHARTS_BUTTON_PATH))});
    visit.Add({afterFrames(3),
               [&](TowerGameApp& app) {
                   isChartFromTabShown =
                       ReportsOf(app)->Panels().IsPanelShowing(TowerPanelReportCharts::PANEL_NAME) &&
                       ReportsOf(app)->ReportCharts().Days().size() == officeDays;
               },
               Tap("ModalPanels/PanelReportCharts/ButtonClose")});
    bool isBackOnTheReportTab = false;
    visit.Add({afterFrames(3),
               [&](TowerGameApp& app) {
                   TowerMatchControllerUI& ui = *MatchScreenOf(app)->Ui();
                   isBackOnTheReportTab = ui.Panels().IsPanelShowing("PanelBuilding") &&
                                          ui.BuildingPanel().ShowingBuildingId() == officeId &&
                                          ui.BuildingPanel().CurrentTab() == TowerBuildingInfoTab::TAB_REPORT;
               },
               {}});
    run.app->SetFrameObserver([&](TowerGameApp& app, long long) { visit.Observe(app); });
    run.Run();
    ASSERT_TRUE(visit.IsDone()) << "steps taken: " << visit.StepsTaken();

    ASSERT_TRUE(chosen.has_value()) << "a line names a floor";
    EXPECT_FALSE(isPanelShownAfterTap) << "a tap on a line closes the panel";
    EXPECT_FLOAT_EQ(cameraTarget.y,
                    TowerWorldCoords::GetCenterYOfFloorIndex(static_cast<float>(chosen->floorIndex)));

    ASSERT_GE(poorFloor, 0) << "the lonely tower has a floor its visitors found nothing on";
    EXPECT_TRUE(isInsightOn);
    ASSERT_EQ(originBefore, originAfter) << "the camera held still, so the same pixels are compared";
    // The red wash shows over the overloaded floor; a floor with nothing to tell keeps its look.
    EXPECT_GT(rednessAfter, rednessBefore + 30.0) << "floor " << poorFloor;
    if (quietFloor >= 0) {
        EXPECT_NEAR(quietAfter, quietBefore, 8.0) << "floor " << quietFloor;
    }

    ASSERT_FALSE(bars.empty()) << "the tower has complete days to chart";
    bool hasTallBar = false;
    for (const Bar& bar : bars) {
        // The bars stand on the plot's 2-pixel axis line, which the count starts above.
        EXPECT_NEAR(bar.drawnPixels, bar.fraction * bar.plotPixels - 2.0, 3.0) << bar.fraction;
        hasTallBar = hasTallBar || bar.fraction > 0.3;
    }
    EXPECT_TRUE(hasTallBar) << "at least one bar is high enough to tell a height from nothing";

    ASSERT_NE(officeId, 0);
    EXPECT_EQ(cardBuildingId, officeId);
    EXPECT_TRUE(isReportButtonShown);
    EXPECT_EQ(buildingReportTitle, "Small Office");
    EXPECT_GT(officeDays, 0u) << "the office worked through the days away";
    EXPECT_EQ(buildingReportDays, officeDays);
    EXPECT_TRUE(isChartFromTabShown) << "the report tab's button charts the same days";
    EXPECT_TRUE(isBackOnTheReportTab) << "closing the charts returns to the building panel's report tab";
}
