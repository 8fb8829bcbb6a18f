/*
 * Starts a new match and moves its tutorial forward as a player who obeys it would. WalkTo repeats
 * one cycle: read the current step, let DoWhatTheStepAsks send the matching screen event or run
 * the matching action, then let a second pass so that the tutorial can move on. WaitForStep lets
 * time pass without acting. They all work on the one game and match held here, so a test can mix
 * them with its own reports and actions.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/TowerActionResult.h"
#include "core/TowerBuildFloorAction.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerExtendElevatorAction.h"
#include "core/TowerPlaceBuildingAction.h"
#include "core/TowerUpgradeModuleAction.h"
#include "model/TowerBuildingBaseRaw.h"
#include "support/TowerAdsTestGame.h"

// A new player's first tower of the shipped game with the tutorial running and the headless screen
// playing the match screen's part. The ground floor is 2; floors 1 to 4 stand.
class TowerTutorialTestTower {
  public:
    using S = TowerTutorialStepType;
    using E = TowerTutorialScreenEvent;

    // `t` is declared before `match`, so the game is already built when StartNewMatch runs; with
    // the two members swapped, the call would reach a game not yet constructed.
    TowerTutorialTestTower() : match(&t.StartNewMatch()) {}

    TowerTutorialManager& Tutorial() { return t.tutorial; }
    TowerCurrentMatch& Match() { return *match; }
    void Seconds(int seconds) { t.AdvanceFrames(seconds, 1.0); }
    // Seconds until the step comes; false when it does not within the time.
    bool WaitForStep(S step, int maxSeconds = 10) {
        // The step is checked before each wait, so one that is already current costs no time. The
        // check after the loop catches a step that comes in the last second.
        for (int i = 0; i < maxSeconds && t.tutorial.CurrentStep() != step; ++i) {
            Seconds(1);
        }
        return t.tutorial.CurrentStep() == step;
    }
    std::optional<std::string> Report(E event) { return t.tutorialScreen.Report(event, *match); }
    // Places what the step asks for (an elevator floor by extending the elevator down).
    TowerActionOutcome BuildRequested() {
        const std::optional<TowerTutorialBuildRequest> request = t.tutorial.GetCurrentBuildRequest();
        EXPECT_TRUE(request);
        if (request->buildingCode == "BUILD_ELEVATOR_SHAFT_SMALL") {
            // The block standing one floor up on the same tile names the elevator to extend: for a
            // request at floor 1, tile 5, it is looked up at floor 2, tile 5.
            const TowerBuildingBaseRaw* above =
                match->GetBuildingByCoords({request->position.floorIndex + 1, request->position.tileIndex},
                                           false, TowerBuildingLayerType::LAYER_0_BUILDINGS, false);
            return TowerRunAction(TowerExtendElevatorAction{above->ElevatorBlockId(), false}, *match);
        }
        return TowerRunAction(TowerPlaceBuildingAction{request->buildingCode, request->position}, *match);
    }

    // Plays the tutorial as a player who does what it asks, up to the step; false when it does not come.
    bool WalkTo(S target, int maxSeconds = 300) {
        for (int second = 0; second < maxSeconds; ++second) {
            if (t.tutorial.CurrentStep() == target || !t.tutorial.IsTutorialEnabled()) {
                break;
            }
            DoWhatTheStepAsks();
            // When the action itself brings the target, no further second passes, so the caller
            // gets the tower as the step begins.
            if (t.tutorial.CurrentStep() != target) {
                Seconds(1);
            }
        }
        return t.tutorial.CurrentStep() == target;
    }
    void DoWhatTheStepAsks() {
        using K = TowerTutorialStepKind;
        const TowerTutorialStep& step = TowerTutorialStep::Of(t.tutorial.CurrentStep());
        const TowerTutorialScreenState& screen = t.tutorial.ScreenState();
        switch (step.kind) {
            case K::PANEL:
                Report(step.button == TowerTutorialPanelButton::NEXT ? E::NEXT : E::OK);
                return;
            case K::BUILD: {
                const auto request = t.tutorial.GetCurrentBuildRequest();
                const TowerBuildingBaseRaw* there =
                    request ? match->GetBuildingByCoords(request->position, false,
                                                         TowerBuildingLayerType::LAYER_0_BUILDINGS, false)
                            : nullptr;
                // WalkTo comes back here each second while the step lasts. Once the requested
                // building stands, the types match and nothing is placed again.
                if (there != nullptr && there->TypeCode() != request->buildingCode) {
                    BuildRequested();
                }
                return;
            }
            case K::EXPAND_TOP_FLOOR:
                TowerRunAction(TowerBuildFloorAction{true}, *match);
                return;
            case K::TAP_OFFICE:
                Report(E::SELECT_OFFICE);
                return;
            case K::OPEN_BUILDING_PANEL:
                Report(E::OPEN_BUILDING_PANEL);
                return;
            case K::UPGRADE_MODULE:
                // The upgrade goes to the building whose panel is open; until that panel is shown,
                // a pass does nothing.
                if (screen.shownPanel == TowerTutorialShownPanel::BUILDING_PANEL) {
                    TowerRunAction(TowerUpgradeModuleAction{screen.buildingPanelBuildingId, 0}, *match);
                    Report(E::UNDER_CONSTRUCTION_TAB);
                }
                return;
            case K::CLOSE_UPGRADE_PROGRESS:
                Report(E::CLOSE_PANELS);
                return;
            case K::START:
            case K::OPENING_PANEL:
            case K::FINISH:
                return;
        }
    }

    // The shipped configuration keeps the initialization scripts, which is why floors stand before
    // the player has built any.
    TowerAdsTestGame t{{TowerTestGame::ShippedConfigFolder()}, true};
    // Not owned, and set once: if a test opens another match through `t`, this still points to the
    // first.
    TowerCurrentMatch* match;
};
