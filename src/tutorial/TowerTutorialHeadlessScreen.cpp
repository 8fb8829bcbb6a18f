/*
 * Plays the part of the match screen without drawing anything. FollowGuide carries out the
 * requests in the tutorial's guide, and Report applies a player's action or returns the reason it
 * is refused, with nullopt meaning it was accepted. Both change the one TowerTutorialScreenState
 * that the tutorial hands out by reference, so the effects of one are visible to the other.
 */
#include "tutorial/TowerTutorialHeadlessScreen.h"

#include "core/TowerCurrentMatch.h"
#include "model/TowerBuildingBaseRaw.h"
#include "tutorial/TowerTutorialManager.h"

namespace {

using E = TowerTutorialScreenEvent;
using Mode = TowerUIMatchScreenMode;
using Panel = TowerTutorialShownPanel;
using Tab = TowerBuildingPanelTab;

// Group and ghost survive only a switch to CREATE_BUILDING; any other mode clears them. Callers
// must therefore set them after this call, not before. The shown panel is left alone.
void EnterMode(TowerTutorialScreenState& screen, Mode mode) {
    screen.screenMode = mode;
    screen.isHudMenuOpen = false;
    screen.isBuildingGroupBarShowing = false;
    if (mode != Mode::CREATE_BUILDING) {
        screen.selectedBuildGroup = TowerBuildingGroupType::BGROUP_NONE;
        screen.ghostBuildingType.clear();
        screen.isGhostVisible = false;
        screen.ghostBottomLeft = TowerCoordsFloorTile::NULL_COORDS;
    }
}

// The panel fields are written after CloseAllPanels so that closing cannot undo them.
void OpenBuildingPanel(TowerTutorialScreenState& screen, int buildingId) {
    screen.CloseAllPanels();
    screen.shownPanel = Panel::BUILDING_PANEL;
    screen.buildingPanelBuildingId = buildingId;
    screen.buildingPanelTab = Tab::DEFAULT_TAB;
}

}  // namespace

void TowerTutorialHeadlessScreen::FollowGuide() {
    const TowerTutorialGuide& guide = tutorial.Guide();
    // Requests are one-off actions. Repeating them for the same revision would undo what the
    // player did since, such as closing the requested panel.
    if (guide.revision == followedRevision) {
        return;
    }
    followedRevision = guide.revision;
    TowerTutorialScreenState& screen = tutorial.ScreenState();
    // The order of these requests matters. Entering a mode can clear the group and ghost, so the
    // mode comes first, then the group, which itself forces CREATE_BUILDING, and the ghost last.
    if (guide.requestedScreenMode) {
        EnterMode(screen, *guide.requestedScreenMode);
    }
    if (guide.requestedBuildGroup != TowerBuildingGroupType::BGROUP_NONE) {
        EnterMode(screen, Mode::CREATE_BUILDING);
        screen.selectedBuildGroup = guide.requestedBuildGroup;
    }
    if (!guide.requestedGhostType.empty()) {
        screen.ghostBuildingType = guide.requestedGhostType;
        // Only the type and visibility are set here; the ghost's tile is left as it was until a
        // PLACEMENT event supplies one.
        screen.isGhostVisible = true;
    }
    if (guide.requestedOpenBuildingPanelId != 0) {
        OpenBuildingPanel(screen, guide.requestedOpenBuildingPanelId);
    }
}

std::optional<std::string> TowerTutorialHeadlessScreen::Report(TowerTutorialScreenEvent event,
                                                               const TowerCurrentMatch& match) {
    if (!tutorial.IsTutorialEnabled()) {
        return "the tutorial is not running";
    }
    TowerTutorialScreenState& screen = tutorial.ScreenState();
    const bool isTutorialPanelShowing =
        screen.shownPanel == Panel::TUTORIAL_PANEL || screen.shownPanel == Panel::TUTORIAL_OPENING_PANEL;
    // These events are handled ahead of the panel check below, because they are the ones that must
    // work while a tutorial panel covers the screen.
    switch (event) {
        case E::OK:
        case E::NEXT:
            if (!tutorial.ClickedToClosePanel(event == E::NEXT)) {
                // The split text completes the article as well, giving "a Next button" or "an OK
                // button".
                return std::string("no tutorial panel with a") + (event == E::NEXT ? " Next" : "n OK") +
                       " button shows";
            }
            return std::nullopt;
        case E::CLOSE_PANELS:
            screen.CloseAllPanels();
            return std::nullopt;
        default:
            break;
    }
    // Everything from here on stands for a tap on the screen behind the panel, so it is refused
    // until the panel is gone.
    if (isTutorialPanelShowing) {
        return "the tutorial's panel covers the screen";
    }
    switch (event) {
        case E::SELECT_OFFICE: {
            const TowerBuildingBaseRaw* office = TowerTutorialManager::FindOfficeForTutorial(match);
            if (office == nullptr) {
                return "there is no finished office to tap";
            }
            screen.selectedBuildingId = office->buildingId;
            return std::nullopt;
        }
        case E::DESELECT:
            screen.selectedBuildingId = 0;
            return std::nullopt;
        case E::OPEN_BUILDING_PANEL: {
            // The selected building takes precedence, and the tutorial's office is the fallback
            // when nothing is selected. An id of 0 means no building in both places.
            int id = screen.selectedBuildingId;
            if (id == 0) {
                const TowerBuildingBaseRaw* office = TowerTutorialManager::FindOfficeForTutorial(match);
                id = office != nullptr ? office->buildingId : 0;
            }
            if (id == 0) {
                return "no building is selected and no office stands to open";
            }
            OpenBuildingPanel(screen, id);
            return std::nullopt;
        }
        case E::MODULES_TAB:
        case E::UNDER_CONSTRUCTION_TAB: {
            if (screen.shownPanel != Panel::BUILDING_PANEL) {
                return "no building panel shows";
            }
            const TowerBuildingBaseRaw* b = match.GetBuildingById(screen.buildingPanelBuildingId);
            // The building may no longer be found, so the null test has to precede the call.
            // MODULES_TAB needs only an open building panel.
            if (event == E::UNDER_CONSTRUCTION_TAB && (b == nullptr || !b->IsBuildingOrUpgradingModule())) {
                return "the panel shows that tab only while the building is built or upgraded";
            }
            screen.buildingPanelTab =
                event == E::MODULES_TAB ? Tab::MODULES_TAB : Tab::UNDER_CONSTRUCTION_TAB;
            return std::nullopt;
        }
        case E::MENU_OPEN:
            screen.isHudMenuOpen = true;
            return std::nullopt;
        case E::MENU_CLOSE:
            screen.isHudMenuOpen = false;
            return std::nullopt;
        case E::GROUP_BAR:
            screen.isHudMenuOpen = false;
            screen.isBuildingGroupBarShowing = true;
            return std::nullopt;
        // Does the whole placement in one step: it enters the mode, picks the step's group and
        // puts the ghost on the requested tile. The fields follow EnterMode so that all of them
        // describe this request and not an earlier ghost.
        case E::PLACEMENT: {
            const std::optional<TowerTutorialBuildRequest> request = tutorial.GetCurrentBuildRequest();
            if (!request) {
                return "the step asks for no building";
            }
            EnterMode(screen, Mode::CREATE_BUILDING);
            screen.selectedBuildGroup = tutorial.GetStepBuildGroup();
            screen.ghostBuildingType = request->buildingCode;
            screen.isGhostVisible = true;
            screen.ghostBottomLeft = request->position;
            return std::nullopt;
        }
        case E::EXPAND_MODE:
            EnterMode(screen, Mode::EXPAND_FLOORS);
            return std::nullopt;
        case E::REGULAR_MODE:
            EnterMode(screen, Mode::REGULAR_MATCH);
            return std::nullopt;
        // The first switch has already returned for these. Listing them instead of using a default
        // lets a compiler warn when a new event is not handled here.
        case E::OK:
        case E::NEXT:
        case E::CLOSE_PANELS:
            break;
    }
    return std::nullopt;
}
