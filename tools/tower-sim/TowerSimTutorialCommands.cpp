// The simulator's view of the tutorial: its step and what it waits for, its panel, its hand, what it
// asks of the screen and allows the player; and the screen's reports, sent by name.

#include <string>

#include "TowerSimSession.h"
#include "TowerSimText.h"
#include "base/TowerSharedEnumMethods.h"
#include "core/TowerCurrentMatch.h"
#include "data/TowerPrefsManager.h"
#include "tutorial/TowerTutorialScreenEvent.h"

namespace {

// The two kinds that need no coordinates return from inside the switch; WORLD_TILE breaks out to
// the tile text below it. A new pointer kind therefore needs its own return, or it would be
// described as a tile.
std::string HandText(const TowerTutorialGuide& guide) {
    switch (guide.pointer) {
        case TowerTutorialPointerKind::NONE:
            return "hidden";
        case TowerTutorialPointerKind::UI_ELEMENT:
            return "points at " + guide.pointedElement;
        case TowerTutorialPointerKind::WORLD_TILE:
            break;
    }
    std::string text = "points at tile " + guide.pointedTile.GetSaveString() + " (world " +
                       TowerSimNumberText(guide.pointedWorldX) + ", " +
                       TowerSimNumberText(guide.pointedWorldY) + ")";
    // NULL_COORDS means no tile blinks, so the blinking part is left out instead of printing a
    // placeholder position.
    if (guide.blinkTile != TowerCoordsFloorTile::NULL_COORDS) {
        text += ", blinking " + guide.blinkTile.GetSaveString();
    }
    return text;
}

// Tests the four requests independently, so several can appear together, as in "placement in G,
// ghost T". With none set the text stays empty and the caller gets "nothing".
std::string RequestsText(const TowerTutorialGuide& guide) {
    std::string text;
    // The separator goes in front of a part, and only when some text is already there, so it makes
    // no difference which request comes first.
    const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    // The screen mode is tested for presence, while the requests below mark "not asked" with a
    // value of their own: BGROUP_NONE, an empty ghost type or building id 0.
    if (guide.requestedScreenMode) {
        add("mode " + TowerUIMatchScreenModeMethods::GetStringOfType(*guide.requestedScreenMode));
    }
    if (guide.requestedBuildGroup != TowerBuildingGroupType::BGROUP_NONE) {
        add("placement in " + TowerBuildingGroupTypeMethods::GetStringOfType(guide.requestedBuildGroup));
    }
    if (!guide.requestedGhostType.empty()) {
        add("ghost " + guide.requestedGhostType);
    }
    if (guide.requestedOpenBuildingPanelId != 0) {
        add("the building panel of " + std::to_string(guide.requestedOpenBuildingPanelId));
    }
    return text.empty() ? "nothing" : text;
}

std::string AllowedText(const TowerTutorialPermissions& p) {
    std::string text =
        p.onlyBuildGroup == TowerBuildingGroupType::BGROUP_NONE
            ? "no building group"
            : "group " + TowerBuildingGroupTypeMethods::GetStringOfType(p.onlyBuildGroup) + " only";
    if (!p.placementBuildingType.empty()) {
        text += ", placing " + p.placementBuildingType;
    }
    // Tests whether a column is set, not its value, so a restriction to column 0 is still printed.
    if (p.elevatorTileIndex) {
        text += " in tile column " + std::to_string(*p.elevatorTileIndex);
    }
    text += p.isTopFloorButtonAllowed ? ", the top add-floor button" : ", no add-floor button";
    // This tail is fixed text and does not read the permissions passed in. If one of these rules
    // becomes variable, the sentence has to be changed along with it.
    text +=
        "; ghost type locked, no banner, no quest icon, the back key keeps the tutorial's panels, double "
        "taps not counted";
    return text;
}

// Shared by Tutorial and TutorialEvent, so the state shown after a reported event reads the same
// as in the full listing.
std::string ScreenText(const TowerTutorialScreenState& s) {
    std::string text = "mode " + TowerUIMatchScreenModeMethods::GetStringOfType(s.screenMode) + ", panel " +
                       TowerTutorialShownPanelMethods::GetStringOfType(s.shownPanel);
    // The building id and tab are printed only while the building panel is the one shown; for
    // other panels only the panel name appears.
    if (s.shownPanel == TowerTutorialShownPanel::BUILDING_PANEL) {
        text += " of " + std::to_string(s.buildingPanelBuildingId) + " on " +
                TowerBuildingPanelTabMethods::GetStringOfType(s.buildingPanelTab);
    }
    if (s.selectedBuildingId != 0) {
        text += ", building " + std::to_string(s.selectedBuildingId) + " selected";
    }
    // A ghost can be visible before it has a position; then its type is printed without the "at"
    // part.
    if (s.isGhostVisible) {
        text += ", ghost " + s.ghostBuildingType +
                (s.ghostBottomLeft == TowerCoordsFloorTile::NULL_COORDS
                     ? ""
                     : " at " + s.ghostBottomLeft.GetSaveString());
    }
    if (s.isHudMenuOpen) {
        text += ", menu open";
    }
    if (s.isBuildingGroupBarShowing) {
        text += ", group bar";
    }
    return text;
}

}  // namespace

// Does not call RequireMatch, so it also answers when no match is open. The two flags are written
// to the JSON first; the keys after them appear only while the tutorial is enabled, and some only
// when there is something to tell.
TowerSimResult TowerSimSession::Tutorial(const TowerSimCommand&) {
    TowerSimResult result;
    auto& j = result.json;
    j["isTutorialEnabled"] = tutorial.IsTutorialEnabled();
    j["hasFinishedTutorial"] = game->PrefsManager().HasFinishedTutorial();
    if (!tutorial.IsTutorialEnabled()) {
        result.lines.push_back(
            game->PrefsManager().HasFinishedTutorial()
                ? "tutorial: finished; towers save as usual"
                : "tutorial: not running; the player has not finished it, so it starts in a new "
                  "first tower");
        return result;
    }
    const TowerTutorialStepType step = tutorial.CurrentStep();
    const TowerTutorialGuide& guide = tutorial.Guide();
    const TowerTutorialStep& data = TowerTutorialStep::Of(step);
    j["step"] = static_cast<int>(step);
    j["stepName"] = TowerTutorialStepTypeMethods::GetStringOfType(step);
    j["waitsFor"] = guide.waitsFor;
    result.lines.push_back(
        "tutorial: step " + std::to_string(static_cast<int>(step)) + " " +
        TowerTutorialStepTypeMethods::GetStringOfType(step) + " (" +
        TowerTutorialStepKindMethods::GetStringOfType(data.kind) + ")" +
        (guide.waitsFor.empty() ? "" : ", waits for " + guide.waitsFor) +
        (tutorial.DelaySecondsForNextStep() > 0
             ? ", next step in " + std::to_string(tutorial.DelaySecondsForNextStep()) + " s"
             : ""));
    if (const auto returnTo = tutorial.DetourReturnStep()) {
        result.lines.push_back("  asks for an office again, then back to " +
                               TowerTutorialStepTypeMethods::GetStringOfType(*returnTo));
    }
    // The part in brackets spells the request as a build command, floor before tile: type T at
    // floor 3, tile 5 gives "(build T 3 5)". The JSON has buildingCode and position only while
    // there is a request, so their absence means none is pending.
    if (const auto request = tutorial.GetCurrentBuildRequest()) {
        result.lines.push_back("  build request: " + request->buildingCode + " at " +
                               request->position.GetSaveString() + " (build " + request->buildingCode + " " +
                               std::to_string(request->position.floorIndex) + " " +
                               std::to_string(request->position.tileIndex) + ")");
        j["buildingCode"] = request->buildingCode;
        j["position"] = request->position.GetSaveString();
    }
    // The opening panel gets its title in the printed line only; panelTitle and panelBody are
    // added to the JSON just for the other panels.
    if (guide.panel == TowerTutorialShownPanel::TUTORIAL_OPENING_PANEL) {
        result.lines.push_back("  panel: the opening panel, \"" + guide.panelTitle + "\"");
    } else if (guide.panel != TowerTutorialShownPanel::NONE) {
        // The body is long: its first line shows what it is about.
        const std::string body = guide.panelBody.substr(0, guide.panelBody.find('\n'));
        // The dots appear only when something was cut off. For the body "Tap here\nThen wait" the
        // first line has 8 characters out of 18, so " ..." follows; with no line break, find gives
        // npos, substr keeps the whole body and no dots are added.
        result.lines.push_back("  panel: \"" + guide.panelTitle + "\", \"" + body + "\"" +
                               (body.size() < guide.panelBody.size() ? " ..." : "") + " with its " +
                               TowerTutorialPanelButtonMethods::GetStringOfType(guide.panelButton) +
                               " button");
        j["panelTitle"] = guide.panelTitle;
        j["panelBody"] = guide.panelBody;
    }
    // The hand, requests, permissions and screen state go into the printed lines only, not into
    // the JSON.
    result.lines.push_back("  hand: " + HandText(guide));
    result.lines.push_back("  asks the screen for: " + RequestsText(guide));
    result.lines.push_back("  allows: " + AllowedText(tutorial.GetPermissions()));
    result.lines.push_back("  screen: " + ScreenText(tutorial.ScreenState()));
    return result;
}

// Needs an open match, because the headless screen handles the report against it. The event is
// named by the command's first argument.
TowerSimResult TowerSimSession::TutorialEvent(const TowerSimCommand& command) {
    TowerSimResult result;
    TowerCurrentMatch* m = RequireMatch(result);
    if (m == nullptr) {
        return result;
    }
    const TowerTutorialScreenEvent event = *TowerTutorialScreenEventMethods::FromScriptName(command.args[0]);
    // Report gives back a text only when it turns the event down. That reason becomes the whole
    // answer, replacing the result begun above.
    if (const std::optional<std::string> refusal = tutorialScreen.Report(event, *m)) {
        return Refuse(*refusal);
    }
    // The screen state is read after Report has run, so the line shows what the event led to, not
    // what was there before.
    result.lines.push_back("screen reports " + command.args[0] + ": " + ScreenText(tutorial.ScreenState()));
    return result;
}
