#pragma once

#include <optional>
#include <string>

#include "core/TowerPorts.h"
#include "tutorial/TowerTutorialGuide.h"
#include "tutorial/TowerTutorialPermissions.h"
#include "tutorial/TowerTutorialScreenState.h"
#include "tutorial/TowerTutorialStep.h"

class TowerBuildingBaseRaw;
class TowerCurrentMatch;

// The tutorial of a new player's first tower: a step machine advanced once per simulated second.
// Each step shows a panel, or asks for a building, a floor or a few taps in the building panel, and
// checks whether the player did it. What it wants the screen to show is its guide; what the screen
// shows is the screen state the screen reports. It belongs to one match: it ends, unfinished, when
// that match goes, and it never acts on another.
class TowerTutorialManager final : public ITowerTutorialPort {
  public:
    // --- ITowerTutorialPort ---
    bool IsTutorialEnabled() const override { return isTutorialEnabled; }
    std::optional<TowerTutorialBuildRequest> GetCurrentBuildRequest() const override;
    bool IsCurrentStepBuildElevatorAndPositionInvalid(TowerCoordsFloorTile refBuildPos) const override;
    bool IsCurrentStepExpandTopFloor() const override { return isTutorialEnabled && stepStateExpandTopFloor; }
    // Starts the tutorial from its first step in the match.
    void EnableForMatch(TowerCurrentMatch& match) override;
    void Tick(TowerCurrentMatch& match) override { TickTutorial(match); }
    void OnMatchDropped(const TowerCurrentMatch& match) override;

    void TickTutorial(TowerCurrentMatch& match);
    void MoveToNextStep();
    // The tutorial panel's Next or OK button; false, with nothing changed, when no tutorial panel with
    // that button shows.
    bool ClickedToClosePanel(bool isButtonNext);
    // The screen hides the hand on camera moves, drags and taps; the next second points again.
    void HideTutorialHand() { guide.HideHand(); }

    TowerBuildingGroupType GetStepBuildGroup() const { return stepStateBuildGroup; }
    const std::string& GetCurrentStepBuildingType() const { return stepStateBuildingType; }
    TowerCoordsFloorTile GetCurrentStepBuildPositionCoords() const { return stepStateBuildPos; }
    TowerTutorialStepType CurrentStep() const { return currentStep; }
    int TutorialMatchId() const { return tutorialMatchId; }
    int GroundFloorIndex() const { return groundFloorIndex; }
    // The step to go back to once the office asked for again stands (none: no detour).
    std::optional<TowerTutorialStepType> DetourReturnStep() const { return detourReturnStep; }
    int DelaySecondsForNextStep() const { return stepStateDelaySecondsForNextStep; }

    const TowerTutorialGuide& Guide() const { return guide; }
    // The screen keeps this current.
    TowerTutorialScreenState& ScreenState() { return screen; }
    const TowerTutorialScreenState& ScreenState() const { return screen; }
    TowerTutorialPermissions GetPermissions() const;

    // The office the steps about the building panel use: the first finished office still standing.
    static const TowerBuildingBaseRaw* FindOfficeForTutorial(const TowerCurrentMatch& match);

  private:
    void Reset();
    void ActForCurrentStep(TowerCurrentMatch& match);
    void ShowPanel(TowerCurrentMatch& match, const TowerTutorialStep& step);
    void ActBuildStep(TowerCurrentMatch& match, const TowerTutorialStep& step);
    bool IsBuildDone(const TowerCurrentMatch& match, const TowerTutorialStep& step) const;
    void ClearTarget(TowerCurrentMatch& match);
    void GuideToBuild(const TowerCurrentMatch& match, const TowerTutorialStep& step);
    void ActExpandStep(TowerCurrentMatch& match);
    void ActTapOfficeStep(TowerCurrentMatch& match);
    void ActOpenBuildingPanelStep(TowerCurrentMatch& match);
    void ActUpgradeModuleStep(TowerCurrentMatch& match);
    void ActCloseUpgradeProgressStep();
    void Finish(TowerCurrentMatch& match);
    // Points at the tutorial's office and blinks it; without one, waits for one under construction or
    // asks for a new one. False when there is none to point at.
    bool PointAtOffice(TowerCurrentMatch& match);
    bool IsOffice(const TowerCurrentMatch& match, int buildingId) const;
    void AskForRegularMode();

    bool isTutorialEnabled = false;
    bool isInitialized = false;
    int tutorialMatchId = 0;
    int groundFloorIndex = -99;
    TowerTutorialStepType currentStep = TowerTutorialStepType::STEP_0_NOT_INITIALIZED;
    int stepStateDelaySecondsForNextStep = -1;
    std::string stepStateBuildingType;
    TowerBuildingGroupType stepStateBuildGroup = TowerBuildingGroupType::BGROUP_NONE;
    TowerCoordsFloorTile stepStateBuildPos = TowerCoordsFloorTile::NULL_COORDS;
    bool stepStateExpandTopFloor = false;
    bool stepStateShowBottomInfoBar = false;
    // The top floor when the add-floor step began.
    std::optional<int> expandStepTopFloorIndex;
    bool hasSentAnalyticsEventElevator = false;
    bool hasSentAnalyticsEventSecondOffice = false;
    std::optional<TowerTutorialStepType> detourReturnStep;
    TowerTutorialGuide guide;
    TowerTutorialScreenState screen;
};
