/*
 * Drives a new tower's guided start as a step machine that moves at most one delay or one action
 * per simulated second. TickTutorial starts a fresh guide revision, counts down a pending delay,
 * then lets ActForCurrentStep hand the current step to the handler for its kind. Handlers read
 * what the screen reports in the screen state and answer through the guide: where the hand points,
 * which panel shows and what the screen is asked to do. When a goal is met, a handler either calls
 * MoveToNextStep or sets a delay that the tick later turns into that call. EnableForMatch must
 * come first, and ticks for a match with another id do nothing.
 */
#include "tutorial/TowerTutorialManager.h"

#include "core/TowerAnalyticsEventManager.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerTranslationManager.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerPrefsManager.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "text/TowerUtils.h"
#include "tutorial/TowerTutorialPointTargets.h"

namespace {

using S = TowerTutorialStepType;
using K = TowerTutorialStepKind;
using Panel = TowerTutorialShownPanel;
using Mode = TowerUIMatchScreenMode;
using Targets = TowerTutorialPointTargets;

// Delays are counted in ticks: a delay of n set in one tick moves the tutorial on in the nth tick
// after it.
constexpr int START_DELAY_SECONDS = 2;
constexpr int OPENING_PANEL_SECONDS = 4;
constexpr int AFTER_PANEL_DELAY_SECONDS = 1;
constexpr int AFTER_OFFICE_TAPPED_SECONDS = 2;
constexpr int AFTER_UPGRADE_STARTED_SECONDS = 3;
constexpr int NO_DELAY = -1;

std::string PositionText(TowerCoordsFloorTile position) {
    return "floor " + std::to_string(position.floorIndex) + " tile " + std::to_string(position.tileIndex);
}

// What a step waits for as soon as it begins, before its first second tells more (empty: nothing yet).
std::string FirstWaitOf(const TowerTutorialStep& step, int groundFloorIndex) {
    // Only panel and build steps are known well enough from their table entry; the other kinds get
    // their text when their handler first runs.
    switch (step.kind) {
        case K::PANEL:
            return step.button == TowerTutorialPanelButton::NEXT ? "the panel's Next button"
                                                                 : "the panel's OK button";
        case K::BUILD:
            // Table floors are relative to the ground floor: with the ground floor at index 10 and
            // floorAboveGround 1, the text names floor 11.
            return std::string(step.buildingCode) + " at " +
                   PositionText({groundFloorIndex + step.floorAboveGround, step.tileIndex});
        default:
            return {};
    }
}

}  // namespace

// Assigning a fresh object puts every field back to its initial value, including the guide's
// revision, the analytics flags and a pending detour. The object stays in place, so references
// handed out by Guide and ScreenState remain valid.
void TowerTutorialManager::Reset() {
    *this = TowerTutorialManager{};
}

// The reset must come before the two assignments, since it would wipe them. The ground floor is
// not read here but in the first tick.
void TowerTutorialManager::EnableForMatch(TowerCurrentMatch& match) {
    Reset();
    isTutorialEnabled = true;
    tutorialMatchId = match.matchId;
}

void TowerTutorialManager::OnMatchDropped(const TowerCurrentMatch& match) {
    if (!isTutorialEnabled || match.matchId != tutorialMatchId) {
        return;
    }
    // The tower was never saved while the tutorial ran; the tutorial starts again with the slot's
    // next new tower, and saving goes on for every other tower.
    match.log.Log("(NonExcep) tutorial ended unfinished with its tower left, at " +
                  TowerTutorialStepTypeMethods::GetStringOfType(currentStep));
    Reset();
}

// The building type is filled by ActBuildStep and cleared by MoveToNextStep, so there is a request
// only while a build step is active and has had its first tick.
std::optional<TowerTutorialBuildRequest> TowerTutorialManager::GetCurrentBuildRequest() const {
    if (!isTutorialEnabled || stepStateBuildingType.empty()) {
        return std::nullopt;
    }
    return TowerTutorialBuildRequest{stepStateBuildingType, stepStateBuildPos};
}

// True means the position is refused. Only the tile column counts: if the step wants tile 12, tile
// 12 passes on any floor and tile 13 is refused.
bool TowerTutorialManager::IsCurrentStepBuildElevatorAndPositionInvalid(
    TowerCoordsFloorTile refBuildPos) const {
    return isTutorialEnabled && stepStateBuildGroup == TowerBuildingGroupType::BGROUP_ELEVATOR &&
           refBuildPos.tileIndex != stepStateBuildPos.tileIndex;
}

// Starts from the defaults, which allow everything, and narrows them only while the tutorial runs.
TowerTutorialPermissions TowerTutorialManager::GetPermissions() const {
    TowerTutorialPermissions p;
    if (!isTutorialEnabled) {
        return p;
    }
    p.isTutorialRunning = true;
    // Outside build steps this is BGROUP_NONE, which leaves every group open.
    p.onlyBuildGroup = stepStateBuildGroup;
    p.placementBuildingType = stepStateBuildingType;
    p.isGhostTypeLocked = true;
    p.isBuildingListCollapsed = true;
    if (stepStateBuildGroup == TowerBuildingGroupType::BGROUP_ELEVATOR) {
        p.elevatorTileIndex = stepStateBuildPos.tileIndex;
    }
    // True only in the add-floor step, because MoveToNextStep clears the flag and ActExpandStep
    // sets it.
    p.isTopFloorButtonAllowed = stepStateExpandTopFloor;
    p.isBottomFloorButtonAllowed = false;
    p.isBackKeyClosingTutorialPanels = false;
    p.areDoubleTapsCounted = false;
    p.isBannerAllowed = false;
    p.isQuestIconShown = false;
    return p;
}

void TowerTutorialManager::TickTutorial(TowerCurrentMatch& match) {
    // A tutorial belongs to its match: another tower opened later is never touched.
    if (!isTutorialEnabled || match.matchId != tutorialMatchId) {
        return;
    }
    // The ground floor has to be known before any step runs, as build positions are computed from
    // it.
    if (!isInitialized) {
        groundFloorIndex = match.GroundFloorIndex();
        isInitialized = true;
    }
    // Requests live for one revision. They are dropped even in seconds that only count down a
    // delay, and a handler that still needs one sets it again. The hand is left alone here, so it
    // keeps its place until a handler moves or hides it.
    ++guide.revision;
    guide.requestedScreenMode.reset();
    guide.requestedBuildGroup = TowerBuildingGroupType::BGROUP_NONE;
    guide.requestedGhostType.clear();
    guide.requestedOpenBuildingPanelId = 0;
    if (stepStateDelaySecondsForNextStep > 0) {
        // Takes the old value and then decrements. A delay of 2 becomes 1 and this tick ends; the
        // next tick reads 1, moves on and acts for the new step at once.
        const int delay = stepStateDelaySecondsForNextStep--;
        if (delay >= 2) {
            return;
        }
        stepStateDelaySecondsForNextStep = NO_DELAY;
        MoveToNextStep();
    }
    ActForCurrentStep(match);
}

// Every change of step goes through here, so that nothing from the old step leaks into
// permissions, build requests or the guide.
void TowerTutorialManager::MoveToNextStep() {
    if (detourReturnStep) {
        // The office asked for again stands: back to the step that needed it.
        currentStep = *detourReturnStep;
        detourReturnStep.reset();
    } else if (currentStep != S::STEP_99_TUTORIAL_FINISHED) {
        // The next step is the next enum value, so the enum's order is the tutorial's order and
        // its values must have no gaps. The finished step stays where it is.
        currentStep = static_cast<S>(static_cast<int>(currentStep) + 1);
    }
    stepStateBuildGroup = TowerBuildingGroupType::BGROUP_NONE;
    stepStateBuildingType.clear();
    stepStateBuildPos = TowerCoordsFloorTile::NULL_COORDS;
    stepStateExpandTopFloor = false;
    stepStateShowBottomInfoBar = false;
    stepStateDelaySecondsForNextStep = NO_DELAY;
    // Forgets the remembered top floor, so an add-floor step takes a new baseline when it begins.
    expandStepTopFloorIndex.reset();
    guide.HideHand();
    guide.step = currentStep;
    // A click on a panel can move the step between two ticks; this text covers the time until the
    // new step's handler runs.
    guide.waitsFor = FirstWaitOf(TowerTutorialStep::Of(currentStep), groundFloorIndex);
}

bool TowerTutorialManager::ClickedToClosePanel(bool isButtonNext) {
    if (!isTutorialEnabled || screen.shownPanel != Panel::TUTORIAL_PANEL) {
        return false;
    }
    const TowerTutorialStep& step = TowerTutorialStep::Of(currentStep);
    const bool isNextPanel = step.button == TowerTutorialPanelButton::NEXT;
    // The click has to match the button of the current panel step, so an OK never closes a Next
    // panel or the other way round.
    if (step.kind != K::PANEL || isNextPanel != isButtonNext) {
        return false;
    }
    screen.CloseAllPanels();
    guide.panel = Panel::NONE;
    // Next buttons and task panels move on at once, and the new step acts in the next tick. Other
    // OK panels set a delay of 1, so the move itself happens in that tick.
    if (isButtonNext || step.IsTaskPanel()) {
        MoveToNextStep();
    } else {
        stepStateDelaySecondsForNextStep = AFTER_PANEL_DELAY_SECONDS;
    }
    return true;
}

void TowerTutorialManager::ActForCurrentStep(TowerCurrentMatch& match) {
    const TowerTutorialStep& step = TowerTutorialStep::Of(currentStep);
    guide.step = currentStep;
    const bool isDelayRunning = stepStateDelaySecondsForNextStep > 0;
    switch (step.kind) {
        case K::START:
            // The delay set here also makes the event go out once: the following ticks count down
            // and leave before reaching this case, and the last one moves on first.
            if (!isDelayRunning) {
                stepStateDelaySecondsForNextStep = START_DELAY_SECONDS;
                match.GetGame().AnalyticsEventManager().SendEvent(TowerAnalyticsEventType::TUTORIAL_STARTED);
            }
            guide.waitsFor = "the tutorial to begin";
            return;
        case K::OPENING_PANEL:
            if (screen.shownPanel != Panel::TUTORIAL_OPENING_PANEL && !isDelayRunning) {
                ShowPanel(match, step);
                stepStateDelaySecondsForNextStep = OPENING_PANEL_SECONDS;
            }
            guide.waitsFor = "the opening panel's seconds";
            return;
        case K::PANEL:
            // The elevator task may find the player still in another mode, so the regular one is
            // requested each second while this panel step lasts.
            if (currentStep == S::STEP_12_SHOWPANEL_TASK_BUILD_ELEVATOR) {
                AskForRegularMode();
            }
            // If the screen reports the panel gone without its button having been used, it is
            // shown again in the next second.
            if (screen.shownPanel != Panel::TUTORIAL_PANEL && !isDelayRunning) {
                ShowPanel(match, step);
            }
            guide.waitsFor = FirstWaitOf(step, groundFloorIndex);
            return;
        case K::BUILD:
            ActBuildStep(match, step);
            return;
        case K::EXPAND_TOP_FLOOR:
            ActExpandStep(match);
            return;
        case K::TAP_OFFICE:
            ActTapOfficeStep(match);
            return;
        case K::OPEN_BUILDING_PANEL:
            ActOpenBuildingPanelStep(match);
            return;
        case K::UPGRADE_MODULE:
            ActUpgradeModuleStep(match);
            return;
        case K::CLOSE_UPGRADE_PROGRESS:
            ActCloseUpgradeProgressStep();
            return;
        case K::FINISH:
            Finish(match);
            return;
    }
}

void TowerTutorialManager::ShowPanel(TowerCurrentMatch& match, const TowerTutorialStep& step) {
    // Panels wait while the tower catches up on missed time.
    if (match.Clock().isGamePausedDueToSimulation) {
        return;
    }
    const bool isOpening = step.kind == K::OPENING_PANEL;
    screen.CloseAllPanels();
    // Written into the screen state right away, after the other panels are closed, so the next
    // tick sees the panel as showing and does not open it anew.
    screen.shownPanel = isOpening ? Panel::TUTORIAL_OPENING_PANEL : Panel::TUTORIAL_PANEL;
    guide.panel = screen.shownPanel;
    const TowerTranslationManager& texts = match.GetGame().TranslationManager();
    if (isOpening) {
        guide.panelTitle = texts.GetElementText(TowerTutorialStep::OPENING_BUBBLE_ELEMENT).value_or("");
        guide.panelBody.clear();
    } else {
        // The step holds pointers to member functions of the translation manager; calling them
        // here yields the texts. Only the title is put in capitals.
        guide.panelTitle = TowerUtils::ToUpperInvariant((texts.*step.title)());
        guide.panelBody = (texts.*step.body)();
    }
    guide.panelButton = step.button;
}

void TowerTutorialManager::AskForRegularMode() {
    // The request lasts one revision, so callers repeat it every second until the screen reports
    // the regular mode.
    if (screen.screenMode != Mode::REGULAR_MATCH) {
        guide.requestedScreenMode = Mode::REGULAR_MATCH;
    }
}

// --- Build steps ---

void TowerTutorialManager::ActBuildStep(TowerCurrentMatch& match, const TowerTutorialStep& step) {
    // Set on every tick and before any return, because GetPermissions and GetCurrentBuildRequest
    // read these fields to decide what the player may build.
    stepStateBuildingType = std::string(step.buildingCode);
    stepStateBuildGroup = step.buildGroup;
    stepStateBuildPos = {groundFloorIndex + step.floorAboveGround, step.tileIndex};
    TowerAnalyticsEventManager& analytics = match.GetGame().AnalyticsEventManager();
    // This handler runs every second while the step waits, so the flag keeps the event to one per
    // tutorial.
    if (currentStep == S::STEP_4_HUD_POINT_WORLD_OFFICE_SLOT_B && !hasSentAnalyticsEventSecondOffice) {
        hasSentAnalyticsEventSecondOffice = true;
        analytics.SendEvent(TowerAnalyticsEventType::TUTORIAL_STEP_SECOND_OFFICE);
    }
    if (currentStep == S::STEP_13_HUD_POINT_WORLD_ELEVATOR_SLOT_A && !hasSentAnalyticsEventElevator) {
        hasSentAnalyticsEventElevator = true;
        analytics.SendEvent(TowerAnalyticsEventType::TUTORIAL_STEP_ELEVATOR);
    }
    if (stepStateDelaySecondsForNextStep > 0) {
        return;
    }
    guide.waitsFor = stepStateBuildingType + " at " + PositionText(stepStateBuildPos);
    // This check must come before ClearTarget, which would otherwise remove the very building the
    // player has just placed.
    if (IsBuildDone(match, step)) {
        MoveToNextStep();
        return;
    }
    ClearTarget(match);
    GuideToBuild(match, step);
}

// A building counts as soon as it stands at the target, even while it is under construction, since
// only its type is compared.
bool TowerTutorialManager::IsBuildDone(const TowerCurrentMatch& match, const TowerTutorialStep& step) const {
    const TowerBuildingBaseRaw* b =
        match.GetBuildingByCoords(stepStateBuildPos, false, TowerBuildingLayerType::LAYER_0_BUILDINGS, false);
    if (b == nullptr || b->Deleted()) {
        return false;
    }
    // The elevator's own step takes any elevator standing there.
    if (currentStep == S::STEP_13_HUD_POINT_WORLD_ELEVATOR_SLOT_A) {
        return b->ElevatorBlockId() != 0;
    }
    // Elsewhere the exact type is required; another building on the spot is not accepted and goes
    // to ClearTarget.
    return b->TypeCode() == step.buildingCode;
}

void TowerTutorialManager::ClearTarget(TowerCurrentMatch& match) {
    TowerBuildingBaseRaw* b =
        match.GetBuildingByCoords(stepStateBuildPos, false, TowerBuildingLayerType::LAYER_0_BUILDINGS, false);
    // Empty tiles, the lobby and floors being built are the tower's own pieces and stay.
    if (b == nullptr || b->Deleted() || b->Template().IsTilePiece()) {
        return;
    }
    match.GetGame().Platform().log.Log("(NonExcep) tutorial clears its target: " + b->ToString());
    // A nonzero block id marks a piece of an elevator. The elevator is sold as a whole, and the
    // return below holds even if its block is not found, so a single piece is never deleted alone.
    if (b->ElevatorBlockId() != 0) {
        if (TowerBuildingElevatorBlockRaw* block = match.GetElevatorBlockById(b->ElevatorBlockId())) {
            match.SellWholeElevator(*block);
        }
        return;
    }
    match.DeleteConstructionDelayed(*b);
}

// Leads the player one tap at a time: menu button, build entry, group button, then the target tile
// and finally the build button. The stage is worked out afresh each second from the screen state,
// so the hand follows a player who goes back or skips ahead.
void TowerTutorialManager::GuideToBuild(const TowerCurrentMatch& match, const TowerTutorialStep& step) {
    switch (screen.screenMode) {
        case Mode::REGULAR_MATCH:
            if (screen.isBuildingGroupBarShowing) {
                guide.PointAtElement(Targets::GroupButton(step.buildGroup));
            } else if (screen.isHudMenuOpen) {
                guide.PointAtElement(Targets::HUD_MENU_BUILDING);
            } else {
                guide.PointAtElement(Targets::TOP_BAR_MENU_BUTTON);
            }
            return;
        case Mode::EXPAND_FLOORS:
            guide.PointAtElement(Targets::TOP_BAR_MENU_BUTTON);
            return;
        case Mode::CREATE_BUILDING:
            break;
    }
    // A ghost is right only if its group, visibility and type all match; a leftover ghost from
    // another group does not count.
    const bool isGroupRight = screen.selectedBuildGroup == step.buildGroup;
    const bool isGhostRight =
        isGroupRight && screen.isGhostVisible && screen.ghostBuildingType == stepStateBuildingType;
    if (!isGhostRight) {
        // The screen is asked for the right group and ghost; the hand points again once they show.
        guide.HideHand();
    } else {
        // An elevator is judged by its column alone, as in
        // IsCurrentStepBuildElevatorAndPositionInvalid; other buildings need the exact floor and
        // tile.
        const bool isAtTarget = step.IsElevatorStep()
                                    ? screen.ghostBottomLeft.tileIndex == stepStateBuildPos.tileIndex
                                    : screen.ghostBottomLeft == stepStateBuildPos;
        if (isAtTarget) {
            guide.PointAtElement(Targets::BUILD_MODE_BAR_BUILD_BUTTON);
        } else {
            // A wide building is pointed at its middle.
            const int width = match.GetBuildingSizeWidth(stepStateBuildingType);
            // For a target at tile 20 and width 4 the hand points at tile 22, while the blinking
            // stays on the bottom left tile 20.
            guide.PointAtTile({stepStateBuildPos.floorIndex, stepStateBuildPos.tileIndex + width / 2});
            guide.blinkTile = stepStateBuildPos;
        }
    }
    if (!isGroupRight) {
        guide.requestedBuildGroup = step.buildGroup;
    }
    // A wrong group also makes the ghost wrong, so both requests go out in the same second; with
    // the right group only the ghost is asked for.
    if (!isGhostRight) {
        guide.requestedGhostType = stepStateBuildingType;
    }
}

// --- The new floor ---

void TowerTutorialManager::ActExpandStep(TowerCurrentMatch& match) {
    // Set before the delay check because it is what unlocks the add-floor button in
    // GetPermissions.
    stepStateExpandTopFloor = true;
    if (stepStateDelaySecondsForNextStep > 0) {
        return;
    }
    // The baseline is taken once per step. Reading it again each second would hide a floor that
    // was finished in between.
    if (!expandStepTopFloorIndex) {
        expandStepTopFloorIndex = match.unlockedFloorIndexMax;
    }
    // Either sign is enough. With a baseline of 15, a floor under construction counts, and so does
    // a highest floor of 16 if the construction ended before this tick looked.
    const bool isStarted = match.IsTopOrBottomFloorUnderConstruction(true) ||
                           match.unlockedFloorIndexMax > *expandStepTopFloorIndex;
    if (isStarted) {
        guide.HideHand();
        stepStateDelaySecondsForNextStep = AFTER_PANEL_DELAY_SECONDS;
        return;
    }
    guide.waitsFor = "a new floor on top of floor " + std::to_string(*expandStepTopFloorIndex);
    if (screen.screenMode == Mode::EXPAND_FLOORS) {
        guide.PointAtElement(Targets::WORLD_ADD_FLOOR_ON_TOP_BUTTON);
    } else if (screen.isHudMenuOpen) {
        guide.PointAtElement(Targets::HUD_MENU_EXPAND);
    } else {
        guide.PointAtElement(Targets::TOP_BAR_MENU_BUTTON);
    }
}

// --- The office and its building panel ---

const TowerBuildingBaseRaw* TowerTutorialManager::FindOfficeForTutorial(const TowerCurrentMatch& match) {
    for (const TowerBuildingBaseRaw* b :
         match.BuildingsCache().GetAllBuildingsOfInner(TowerBuildingInnerMechanicsType::INNER_OFFICE)) {
        // Offices still under construction are passed over here; PointAtOffice waits for those
        // separately.
        if (!b->Deleted() && !b->IsUnderBaseConstruction()) {
            return b;
        }
    }
    return nullptr;
}

// Accepts any standing office, finished or not, rather than just the one the hand points at, so
// the player may pick another. Ids of zero or below mean no building.
bool TowerTutorialManager::IsOffice(const TowerCurrentMatch& match, int buildingId) const {
    const TowerBuildingBaseRaw* b = buildingId > 0 ? match.GetBuildingById(buildingId) : nullptr;
    return b != nullptr && !b->Deleted() && b->InnerType() == TowerBuildingInnerMechanicsType::INNER_OFFICE;
}

bool TowerTutorialManager::PointAtOffice(TowerCurrentMatch& match) {
    if (const TowerBuildingBaseRaw* office = FindOfficeForTutorial(match)) {
        const TowerCoordsFloorTile at = office->positionCoords;
        // Aims at the middle of the office: at tile 30 with a width of 3 the hand goes to tile 31.
        guide.PointAtTile({at.floorIndex, at.tileIndex + office->Template().tilesWidth / 2});
        guide.blinkTile = at;
        return true;
    }
    guide.HideHand();
    // Every office may have been sold: one still being built is waited for, and with none at all the
    // first office step comes back, and then this step again.
    for (const TowerBuildingBaseRaw* b :
         match.BuildingsCache().GetAllBuildingsOfInner(TowerBuildingInnerMechanicsType::INNER_OFFICE)) {
        if (!b->Deleted()) {
            // This replaces the text the caller has just set, which is why callers set theirs
            // before calling.
            guide.waitsFor = "an office to finish its construction";
            return false;
        }
    }
    match.GetGame().Platform().log.Log("(NonExcep) tutorial has no office left: it asks for one again");
    // Kept in a local because MoveToNextStep changes currentStep. It is called only to clear the
    // old step's state, and the step it picks is overwritten.
    const S returnTo = currentStep;
    MoveToNextStep();
    currentStep = S::STEP_3_HUD_POINT_WORLD_OFFICE_SLOT_A;
    // Must be set after MoveToNextStep, which would otherwise use it up at once. Once the new
    // office is placed, MoveToNextStep returns to this step, which then waits for the construction
    // to end.
    detourReturnStep = returnTo;
    guide.step = currentStep;
    // Acts for the office step in the same second, so the guide does not spend a tick showing the
    // wrong wait.
    ActForCurrentStep(match);
    return false;
}

void TowerTutorialManager::ActTapOfficeStep(TowerCurrentMatch& match) {
    stepStateShowBottomInfoBar = true;
    if (stepStateDelaySecondsForNextStep > 0) {
        return;
    }
    AskForRegularMode();
    // The selection is checked before pointing, so an office that was already selected completes
    // the step without another tap.
    if (IsOffice(match, screen.selectedBuildingId)) {
        guide.HideHand();
        stepStateDelaySecondsForNextStep = AFTER_OFFICE_TAPPED_SECONDS;
        return;
    }
    guide.waitsFor = "a tap on an office";
    PointAtOffice(match);
}

void TowerTutorialManager::ActOpenBuildingPanelStep(TowerCurrentMatch& match) {
    if (stepStateDelaySecondsForNextStep > 0) {
        return;
    }
    // The open panel is checked first, so the step is also done when the player reached the panel
    // by another way.
    if (screen.shownPanel == Panel::BUILDING_PANEL && IsOffice(match, screen.buildingPanelBuildingId)) {
        guide.HideHand();
        stepStateDelaySecondsForNextStep = AFTER_PANEL_DELAY_SECONDS;
        return;
    }
    guide.waitsFor = "an office's building panel";
    // The order follows the player's path: regular mode, then a selected office, then the info
    // button. If the selection is lost, the hand goes back to the office.
    if (screen.screenMode != Mode::REGULAR_MATCH) {
        AskForRegularMode();
    } else if (IsOffice(match, screen.selectedBuildingId)) {
        guide.PointAtElement(Targets::BOTTOM_INFO_OPEN_INFO_BUTTON);
    } else {
        PointAtOffice(match);
    }
}

void TowerTutorialManager::ActUpgradeModuleStep(TowerCurrentMatch& match) {
    if (stepStateDelaySecondsForNextStep > 0) {
        return;
    }
    guide.waitsFor = "an upgrade of the office's first module";
    // Null unless the building panel is open on an office, so the branches below can treat a
    // closed panel and a panel of another building alike.
    const TowerBuildingBaseRaw* inPanel =
        screen.shownPanel == Panel::BUILDING_PANEL && IsOffice(match, screen.buildingPanelBuildingId)
            ? match.GetBuildingById(screen.buildingPanelBuildingId)
            : nullptr;
    if (screen.screenMode != Mode::REGULAR_MATCH) {
        AskForRegularMode();
    } else if (inPanel == nullptr || inPanel->IsUnderBaseConstruction()) {
        if (const TowerBuildingBaseRaw* office = FindOfficeForTutorial(match)) {
            guide.HideHand();
            guide.requestedOpenBuildingPanelId = office->buildingId;
        } else {
            PointAtOffice(match);
        }
    } else if (screen.buildingPanelTab == TowerBuildingPanelTab::UNDER_CONSTRUCTION_TAB) {
        guide.HideHand();
        stepStateDelaySecondsForNextStep = AFTER_UPGRADE_STARTED_SECONDS;
    } else if (screen.buildingPanelTab == TowerBuildingPanelTab::MODULES_TAB) {
        guide.PointAtElement(Targets::BUILDING_PANEL_FIRST_MODULE_BUILD_BUTTON);
    } else {
        guide.PointAtElement(Targets::BUILDING_PANEL_MODULES_TAB);
    }
}

void TowerTutorialManager::ActCloseUpgradeProgressStep() {
    if (stepStateDelaySecondsForNextStep > 0) {
        return;
    }
    // Any way of closing the panels completes the step, not only the close button the hand points
    // at.
    if (!screen.IsAnyPanelShowing()) {
        guide.HideHand();
        stepStateDelaySecondsForNextStep = AFTER_PANEL_DELAY_SECONDS;
        return;
    }
    guide.waitsFor = "the building panel closed";
    if (screen.shownPanel == Panel::BUILDING_PANEL &&
        screen.buildingPanelTab == TowerBuildingPanelTab::UNDER_CONSTRUCTION_TAB) {
        guide.PointAtElement(Targets::BUILDING_PANEL_CLOSE_BUTTON);
    } else {
        // Set directly rather than through AskForRegularMode, which asks for nothing when the mode
        // is already regular, as it may be with a panel open.
        guide.requestedScreenMode = Mode::REGULAR_MATCH;
    }
}

// Runs once, because clearing isTutorialEnabled makes later ticks return at the top. The step and
// match id stay as they are until the next EnableForMatch, and OnMatchDropped then has nothing to
// end.
void TowerTutorialManager::Finish(TowerCurrentMatch& match) {
    TowerGameManager& game = match.GetGame();
    match.QuestManager().CreateNewQuestNow();
    game.PrefsManager().SetHasFinishedTutorial();
    game.AnalyticsEventManager().SendEvent(TowerAnalyticsEventType::TUTORIAL_FINISHED);
    isTutorialEnabled = false;
    guide.HideHand();
    guide.panel = Panel::NONE;
    // No later tick clears this request; it stays in the guide under the last revision.
    guide.requestedScreenMode = Mode::REGULAR_MATCH;
    guide.waitsFor.clear();
}
