/*
 * Runs the build menu as two bars that take turns: one to pick a building group, one to place a
 * ghost of a type from that group. SelectGroup stores the group's list, builds its icons and asks
 * for the create mode; BeginPlacement then opens the placement bar and needs that list to be
 * filled already. Icons, the previous and next buttons and a finished build all go through
 * SelectType, which sets the ghost, records whether it may stand there and redraws the bar. The
 * ghost itself lives in the world, while this class keeps the list, the group and the last known
 * reason against building. EndPlacement clears the list and the group.
 */
#include "screens/TowerMatchBuildMenu.h"
#include "engine/TowerUiElement.h"

#include <algorithm>

#include "core/TowerActionResult.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerTranslationManager.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerTowerDefsRaw.h"
#include "engine/TowerEngine.h"
#include "screens/TowerBuildMenuGroupList.h"
#include "screens/TowerBuildingRoundIcon.h"
#include "screens/TowerButtonSprite.h"
#include "screens/TowerMatchScreenHooks.h"
#include "screens/TowerPanelElements.h"
#include "services/TowerSoundManager.h"
#include "text/TowerTextTemplate.h"
#include "text/TowerUtils.h"
#include "view/TowerMatchControllerWorld.h"

namespace {

// Both paths start at the placement bar, and the content lies inside the scroll element, so
// renaming a part of the scroll path means changing both.
constexpr std::string_view LIST_CONTENT =
    "ContainerBottomBuildingsList/RectScrollBuildingList/Viewport/Content";
constexpr std::string_view LIST_SCROLL = "ContainerBottomBuildingsList/RectScrollBuildingList";
constexpr std::string_view ICON_TEMPLATE = "BuildingsListIcon";
// Tints for RefreshIconLooks, where the own icon is that of the current ghost's type. An own type
// that is unlocked stays plain white and needs no constant here.
constexpr TowerColor OWN_LOCKED{255, 130, 130, 255};
constexpr TowerColor OTHER_UNLOCKED{155, 155, 155, 255};
constexpr TowerColor OTHER_LOCKED{255, 0, 0, 50};

// Pairs a button of the group bar with the group it opens; the constructor wires one handler per
// row.
struct GroupButton {
    const char* path;
    TowerBuildingGroupType group;
};
constexpr GroupButton GROUP_BUTTONS[] = {
    {"ButtonHotelOffice", TowerBuildingGroupType::BGROUP_HOTELOFFICE},
    {"ButtonRestaurantShop", TowerBuildingGroupType::BGROUP_RESTAURANTSHOP},
    {"ButtonElevator", TowerBuildingGroupType::BGROUP_ELEVATOR},
    {"ButtonOther", TowerBuildingGroupType::BGROUP_OTHER},
};

// RebuildIcons names the icons with this and RefreshIconLooks finds them by it, so the two must
// keep using the same form.
std::string IconName(const std::string& buildingType) {
    return "Icon_" + buildingType;
}

}  // namespace

// Wires the buttons of both bars once. The handlers capture this, so the menu must stay at its
// address while the buttons exist.
TowerMatchBuildMenu::TowerMatchBuildMenu(const TowerMatchUiContext& uiContext, Actions menuActions)
    : context(uiContext),
      actions(std::move(menuActions)),
      groups(TowerPanelElements::Find(uiContext.Root(), "BottomBar/BuildGroups")),
      placement(TowerPanelElements::Find(uiContext.Root(), "BottomBar/BuildMode")) {
    for (const GroupButton& button : GROUP_BUTTONS) {
        // Held by value in the handler, which runs long after this loop has ended.
        const TowerBuildingGroupType group = button.group;
        TowerPanelElements::Find(groups, button.path).button->onClick = [this, group] {
            context.services.sound.PlaySoundButton();
            SelectGroup(group);
        };
    }
    TowerPanelElements::Find(groups, "ButtonClose").button->onClick = [this] {
        context.services.sound.PlaySoundButton();
        HideAll();
    };
    TowerUiElement& main = TowerPanelElements::Find(placement, "ContainerMainPanel");
    TowerPanelElements::Find(main, "ButtonBuild").button->onClick = [this] {
        HandleClickedConfirmBuildGhost();
    };
    TowerPanelElements::Find(main, "ButtonNext").button->onClick = [this] {
        HandleClickedGhostBuildingNext();
    };
    TowerPanelElements::Find(main, "ButtonPrev").button->onClick = [this] {
        HandleClickedGhostBuildingPrev();
    };
    TowerPanelElements::Find(main, "ButtonClose").button->onClick = [this] {
        context.services.sound.PlaySoundButton();
        actions.setMode(TowerUIMatchScreenMode::REGULAR_MATCH);
        // Comes after the mode change, so the group bar ends up visible whatever the mode change
        // did to the bars.
        ShowGroupBar();
    };
    TowerPanelElements::Find(main, "ButtonHelp").button->onClick = [this] {
        context.services.sound.PlaySoundButton();
        if (actions.onShowBuildingInformation) {
            // A copy: showing the information ends placement, and the ghost's type with it.
            const std::string type = context.world.SelectedGhostBuildingType();
            actions.onShowBuildingInformation(type);
        }
    };
    // The help button would do nothing without its callback, so it is hidden until there is one;
    // SetOnShowBuildingInformation repeats this test when the callback changes.
    TowerPanelElements::SetVisible(main, "ButtonHelp", static_cast<bool>(actions.onShowBuildingInformation));
    TowerPanelElements::Find(main, "ButtonExpandBuildingList").button->onClick = [this] {
        context.services.sound.PlaySoundButton();
        // The choice is kept when the type changes, so an opened list stays open while the player
        // steps through it.
        bottomBarBuildIsShowingBuildingList = true;
        RefreshPlacementBar();
    };
    TowerPanelElements::Find(main, "ButtonContractBuildingList").button->onClick = [this] {
        context.services.sound.PlaySoundButton();
        bottomBarBuildIsShowingBuildingList = false;
        RefreshPlacementBar();
    };
    HideAll();
}

// Lets the callback be supplied or taken away after construction and keeps the help button in step
// with it. ShowLockedRefusal changes its behaviour with it too.
void TowerMatchBuildMenu::SetOnShowBuildingInformation(std::function<void(const std::string&)> action) {
    actions.onShowBuildingInformation = std::move(action);
    TowerPanelElements::SetVisible(placement, "ContainerMainPanel/ButtonHelp",
                                   static_cast<bool>(actions.onShowBuildingInformation));
}

// Also puts the normal title back, which undoes the empty notice of an earlier group. A caller
// that wants the notice has to set it after this call.
void TowerMatchBuildMenu::ShowGroupBar() {
    placement.isVisible = false;
    groups.isVisible = true;
    TowerPanelElements::SetVisible(groups, "Title", true);
    TowerPanelElements::SetVisible(groups, "Empty", false);
}

// Changes visibility only; the chosen group, the list and the ghost remain.
void TowerMatchBuildMenu::HideAll() {
    groups.isVisible = false;
    placement.isVisible = false;
}

bool TowerMatchBuildMenu::IsGroupBarShown() const {
    return groups.isVisible;
}

bool TowerMatchBuildMenu::IsPlacementBarShown() const {
    return placement.isVisible;
}

// Works on a local list first, so picking a group with nothing in it leaves the stored group, list
// and icons as they were and does not ask for a new mode.
void TowerMatchBuildMenu::SelectGroup(TowerBuildingGroupType group) {
    std::vector<std::string> list = TowerBuildMenuGroupList::Of(context.match, group);
    if (list.empty()) {
        // Nothing to place: the group bar stays and says so.
        ShowGroupBar();
        TowerPanelElements::SetVisible(groups, "Title", false);
        TowerPanelElements::SetVisible(groups, "Empty", true);
        return;
    }
    // Group, list and icons must be ready before the mode changes, because BeginPlacement goes
    // back to the regular mode when it finds the list empty.
    buildModeLastSelectedBuildingGroup = group;
    buildModeCurrentBuildingsList = std::move(list);
    RebuildIcons();
    actions.setMode(TowerUIMatchScreenMode::CREATE_BUILDING);
}

// Opens the placement bar on the stored list. A ghost type that belongs to the list is kept;
// otherwise the first entry is taken.
void TowerMatchBuildMenu::BeginPlacement() {
    if (buildModeCurrentBuildingsList.empty()) {
        actions.setMode(TowerUIMatchScreenMode::REGULAR_MATCH);
        return;
    }
    groups.isVisible = false;
    // Must come before SelectType, whose redraw does nothing while the bar is hidden.
    placement.isVisible = true;
    CentreOnTheTowerIfOutside();
    const std::string& ghost = context.world.SelectedGhostBuildingType();
    const bool isInList =
        std::find(buildModeCurrentBuildingsList.begin(), buildModeCurrentBuildingsList.end(), ghost) !=
        buildModeCurrentBuildingsList.end();
    SelectType(isInList ? ghost : buildModeCurrentBuildingsList.front());
}

// Does nothing when the centre already lies on an unlocked floor and within the tiles of a floor.
// Otherwise it moves the view to a floor that is unlocked and to the nearest valid tile.
void TowerMatchBuildMenu::CentreOnTheTowerIfOutside() {
    // The ghost stands under the screen's centre: over the sky it could stand nowhere.
    const TowerCoordsFloorTile centre = context.world.GetScreenCenterCoords();
    const TowerCurrentMatch& match = context.match;
    // Aims one floor index past the ground floor, but not past the last unlocked one. With ground
    // floor 10 and floors 8 to 14 unlocked this gives 11; with 10 as the last unlocked floor it
    // gives 10.
    const int lowest = std::min(match.GetTowerDef().indexOfGroundFloor + 1, match.unlockedFloorIndexMax);
    const int tiles = match.GetTowerDef().numTilesPerFloor;
    if (centre.floorIndex >= match.unlockedFloorIndexMin &&
        centre.floorIndex <= match.unlockedFloorIndexMax && centre.tileIndex >= 0 &&
        centre.tileIndex < tiles) {
        return;
    }
    const int floor = std::max(lowest, match.unlockedFloorIndexMin);
    // With 20 tiles a centre at tile -4 moves to 0 and one at 25 moves to 19. The inner max keeps
    // the upper bound from dropping below the lower one when a floor has no tiles, as clamp
    // requires.
    context.world.AnimateCenterOnLocation({floor, std::clamp(centre.tileIndex, 0, std::max(tiles - 1, 0))});
}

// With the list empty, BeginPlacement refuses to open until SelectGroup has filled it again. The
// ghost in the world is not touched here.
void TowerMatchBuildMenu::EndPlacement() {
    placement.isVisible = false;
    buildModeLastSelectedBuildingGroup.reset();
    buildModeCurrentBuildingsList.clear();
}

// The common way to change the type, also used to judge the same type again after a build. The
// order matters: the reason is asked for once the new type is set, and it is stored before the
// redraw that shows it.
void TowerMatchBuildMenu::SelectType(const std::string& buildingType) {
    // A ghost that already has this type is not set again.
    if (context.world.SelectedGhostBuildingType() != buildingType) {
        context.world.SetGhostBuildingType(buildingType);
    }
    context.world.ShowHideButtonMoveGhost(true);
    lastGhostBuildInvalidReason = context.world.GetGhostInvalidReason();
    lastGhostBuildAttemptBuildingType = buildingType;
    ScrollToType(buildingType);
    RefreshPlacementBar();
}

// Takes a new verdict on the ghost and redraws only when the reason or the type differs, so
// repeated calls with the same result cost little. While the bar is hidden the values are still
// stored.
void TowerMatchBuildMenu::SetLastGhostInfo(TowerGhostBuildInvalidReason reason,
                                           const std::string& buildingType) {
    const bool isChanged =
        reason != lastGhostBuildInvalidReason || buildingType != lastGhostBuildAttemptBuildingType;
    lastGhostBuildInvalidReason = reason;
    lastGhostBuildAttemptBuildingType = buildingType;
    if (isChanged && placement.isVisible) {
        RefreshPlacementBar();
    }
}

// Tells the player what is missing for a locked type. Without an unlock rule the phrase is empty;
// a rule of any type other than the floor count is read as a number of buildings of another type.
std::string TowerMatchBuildMenu::UnlockPhrase(const std::string& buildingType) const {
    const TowerTranslationManager& texts = context.Texts();
    const TowerBuildingUnlockControlRaw* rule =
        context.match.GetTowerDef().GetBuildingUnlockControl(buildingType);
    if (rule == nullptr) {
        return {};
    }
    if (rule->unlockType == TowerBuildingUnlockType::NUM_OVERGROUND_FLOORS) {
        return TowerTextTemplate::Fill(texts.Get("ELEM_TextBuildUnlockByFloors"),
                                       {std::to_string(rule->unlockParamInt)});
    }
    // Counts what is still needed: 5 required and 3 present gives 2. The lower limit of 1 keeps
    // the phrase from asking for zero or fewer when the count has already been reached.
    const int more =
        std::max(1, rule->unlockParamInt - context.match.GetBuildingCount(rule->unlockParamString, true));
    return TowerTextTemplate::Fill(texts.Get("ELEM_TextBuildUnlockByBuildings"),
                                   {std::to_string(more), texts.GetBuildingName(rule->unlockParamString)});
}

// Redraws the whole placement bar from the ghost's type, its position and the last stored reason.
// It does not judge the position itself, so callers store a fresh reason first. With the bar
// hidden or no ghost type set it does nothing.
void TowerMatchBuildMenu::RefreshPlacementBar() {
    const std::string& code = context.world.SelectedGhostBuildingType();
    if (!placement.isVisible || code.empty()) {
        return;
    }
    const TowerBuildingTemplate& type = context.match.config.GetBuildingTemplate(code);
    const TowerTranslationManager& texts = context.Texts();
    const bool isTutorial = context.hooks.IsTutorialRunning();
    TowerUiElement& main = TowerPanelElements::Find(placement, "ContainerMainPanel");
    TowerPanelElements::SetText(main, "Name", type.buildingName);
    TowerBuildingRoundIcon::Set(TowerPanelElements::Find(main, "Icon"), context.engine.Sprites(), type,
                                nullptr, 0);
    // During the tutorial the player may not leave the given type, so the step buttons go, and so
    // do the list and its two buttons further down. StepType refuses as well.
    TowerPanelElements::SetVisible(main, "ButtonPrev", !isTutorial);
    TowerPanelElements::SetVisible(main, "ButtonNext", !isTutorial);

    TowerUiElement& details = TowerPanelElements::Find(main, "Details");
    // Types that earn show capacity and revenue; for the others the description may take that
    // place.
    const double revenue = type.GetTemplateBaseRevenuePerPersonPerMinute();
    TowerPanelElements::SetVisible(details, "Capacity", revenue > 0.0);
    TowerPanelElements::SetVisible(details, "Revenue", revenue > 0.0);
    TowerPanelElements::SetText(details, "Capacity/Text",
                                "x " + std::to_string(type.maxPeopleInsideBuildingBase));
    TowerPanelElements::SetText(details, "Revenue/Text",
                                TowerUtils::GetItemPriceFormattedWithDollarSign(revenue) + "/min");
    const bool isLocked = !context.match.IsBuildingTypeUnlocked(code);
    TowerPanelElements::SetVisible(details, "Locked", isLocked);
    TowerPanelElements::SetText(details, "Locked/Text", isLocked ? UnlockPhrase(code) : std::string());

    // The stored reason counts only for the type it was judged for. After a change of type it
    // would describe the wrong building, so the new one passes as valid until it is judged.
    const TowerGhostBuildInvalidReason reason = lastGhostBuildAttemptBuildingType == code
                                                    ? lastGhostBuildInvalidReason
                                                    : TowerGhostBuildInvalidReason::OK_VALID;
    // A locked type is already explained by the Locked text above, so the reason stays empty
    // instead of saying it twice.
    const std::string reasonText = reason == TowerGhostBuildInvalidReason::BUILDING_STILL_LOCKED
                                       ? std::string()
                                       : texts.GetGhostBuildErrorStringForToast(code, reason);
    TowerPanelElements::SetVisible(details, "Reason", !reasonText.empty());
    TowerPanelElements::SetText(details, "Reason", reasonText);
    // Why it cannot stand here takes the place of what it is (the help button still tells that): the
    // bar has room for one of the two at a readable size.
    TowerPanelElements::SetVisible(details, "Description", revenue <= 0.0 && reasonText.empty());
    TowerPanelElements::SetText(details, "Description", type.buildingDescription);

    const TowerCoordsFloorTile at = context.world.GetGhostBottomLeftLocation();
    const double price = context.match.GetConstructionPriceNewBuildingAtLocation(code, at);
    const float seconds = context.match.GetConstructionTimeNewBuildingAtLocation(code, at);
    // Both values must be above zero, otherwise both fields show a dash; a price without a time,
    // or a time without a price, is never displayed.
    const bool hasPrice = price > 0.0 && seconds > 0.0f;
    TowerPanelElements::SetText(main, "PriceTime/Price",
                                hasPrice ? TowerUtils::GetItemPriceFormattedWithDollarSign(price) : "-");
    TowerPanelElements::SetText(main, "PriceTime/Time",
                                hasPrice ? TowerUtils::GetTimeFormatted(seconds) : "-");

    TowerUiElement& build = TowerPanelElements::Find(main, "ButtonBuild");
    // Background and mark answer different questions: the background follows the lock alone, while
    // the mark appears for any reason against building. An unlocked type on a bad spot has the
    // valid background with an exclamation mark, and a press there brings the refusal text.
    const bool isValid = reason == TowerGhostBuildInvalidReason::OK_VALID;
    TowerButtonSprite::Set(build, "ui", isLocked ? "ui_build_button_invalid" : "ui_build_button_valid");
    TowerUiElement& mark = TowerPanelElements::Find(build, "Mark");
    mark.isVisible = !isValid;
    mark.image->SetSprite("icons", isLocked ? "icon_lock" : "icon_mark_exclamation");

    // The tutorial only overrides the player's choice and does not change it, so an opened list
    // can come back afterwards.
    const bool isListShown = bottomBarBuildIsShowingBuildingList && !isTutorial;
    TowerPanelElements::SetVisible(placement, "ContainerBottomBuildingsList", isListShown);
    TowerPanelElements::SetVisible(main, "ButtonContractBuildingList", isListShown);
    TowerPanelElements::SetVisible(main, "ButtonExpandBuildingList", !isListShown && !isTutorial);
    // A closed list is not kept up to date. Opening it passes through here, so its icons are right
    // by the time they are seen.
    if (isListShown) {
        RefreshIconLooks();
    }
}

// Makes the icons anew for the stored list. Locks, tints and the selection mark are left to
// RefreshIconLooks, so a redraw of the placement bar has to follow before the list is seen.
void TowerMatchBuildMenu::RebuildIcons() {
    TowerUiElement& content = TowerPanelElements::Find(placement, LIST_CONTENT);
    // Old icons go first; otherwise two could share a name, and the later search by name could
    // find the outdated one.
    content.ClearChildren();
    for (const std::string& code : buildModeCurrentBuildingsList) {
        TowerUiElement* icon = context.engine.Canvas().Instantiate(ICON_TEMPLATE, content, IconName(code));
        if (icon == nullptr) {
            throw TowerError("layout template missing: " + std::string(ICON_TEMPLATE));
        }
        TowerBuildingRoundIcon::Set(TowerPanelElements::Find(*icon, "Clip"), context.engine.Sprites(),
                                    context.match.config.GetBuildingTemplate(code), nullptr, 0);
        // Keeps its own copy of the code, because the stored list can be replaced or cleared after
        // this loop.
        icon->button->onClick = [this, code] {
            context.services.sound.PlaySoundButton();
            SelectType(code);
        };
    }
    // A new list starts at its beginning; SelectType scrolls on from there if the chosen type is
    // further along.
    TowerPanelElements::Find(placement, LIST_SCROLL).scroll->offset = {};
}

// Marks the current ghost's type and dims or tints the others by their lock. It changes the
// existing icons in place, so the scroll position and the handlers are kept.
void TowerMatchBuildMenu::RefreshIconLooks() {
    const std::string& ghost = context.world.SelectedGhostBuildingType();
    TowerUiElement& content = TowerPanelElements::Find(placement, LIST_CONTENT);
    for (const std::string& code : buildModeCurrentBuildingsList) {
        TowerUiElement* icon = content.FindChild(IconName(code));
        // A type in the list without an icon is skipped, not treated as an error.
        if (icon == nullptr) {
            continue;
        }
        const bool isUnlocked = context.match.IsBuildingTypeUnlocked(code);
        const bool isOwn = code == ghost;
        TowerColor tint = TOWER_COLOR_WHITE;
        if (isOwn) {
            tint = isUnlocked ? TOWER_COLOR_WHITE : OWN_LOCKED;
        } else {
            tint = isUnlocked ? OTHER_UNLOCKED : OTHER_LOCKED;
        }
        TowerPanelElements::Find(*icon, "Clip/Picture").image->tint = tint;
        TowerPanelElements::SetVisible(*icon, "Lock", !isUnlocked);
        TowerPanelElements::SetVisible(*icon, "Selected", isOwn);
    }
}

// Scrolls by the share of the type's place in the list. The first three entries, and a type not in
// the list with its index of -1, go to the start; the last three go to the end. In a list of 10,
// index 2 gives 0, index 5 gives 0.5 and index 7 gives 1.
void TowerMatchBuildMenu::ScrollToType(const std::string& buildingType) {
    const auto& list = buildModeCurrentBuildingsList;
    const auto found = std::find(list.begin(), list.end(), buildingType);
    const int count = static_cast<int>(list.size());
    const int index = found == list.end() ? -1 : static_cast<int>(found - list.begin());
    float share = 1.0f;
    if (index < 3) {
        share = 0.0f;
    } else if (index < count - 3) {
        share = static_cast<float>(index) / static_cast<float>(count);
    }
    TowerUiElement& scroll = TowerPanelElements::Find(placement, LIST_SCROLL);
    // The layout pass keeps the offset within the content; before the first pass the end is unknown.
    const float maxOffset =
        scroll.scroll->maxOffset.x > 0.0f ? scroll.scroll->maxOffset.x : static_cast<float>(count) * 100.0f;
    scroll.scroll->offset.x = share * maxOffset;
    // Stops a scroll still in motion, which would carry the list away from the chosen icon.
    scroll.scroll->velocity = {};
}

// Moves to the next type the player may build in the given direction and goes round at the ends.
// Locked types are not skipped; only those not buildable by the player are.
void TowerMatchBuildMenu::StepType(int direction) {
    if (context.hooks.IsTutorialRunning()) {
        context.services.sound.PlaySoundError();
        return;
    }
    context.services.sound.PlaySoundButton();
    const auto& list = buildModeCurrentBuildingsList;
    const int count = static_cast<int>(list.size());
    if (count == 0) {
        return;
    }
    const auto found = std::find(list.begin(), list.end(), context.world.SelectedGhostBuildingType());
    // A ghost type missing from the list counts as the first entry, so a step forward then lands
    // on the second.
    int index = found == list.end() ? 0 : static_cast<int>(found - list.begin());
    for (int tried = 0; tried < count; ++tried) {
        // The remainder of a negative number is negative in C++, hence the added count: from index
        // 0 with direction -1 and 5 entries, -1 becomes 4. With steps of one, the last try is the
        // starting entry itself, so a lone buildable type is selected again.
        index = ((index + direction) % count + count) % count;
        if (context.match.config.GetBuildingTemplate(list[static_cast<std::size_t>(index)])
                .isBuildableByPlayer) {
            SelectType(list[static_cast<std::size_t>(index)]);
            return;
        }
    }
    // Reached only when no entry of a filled list is buildable by the player; the ghost then stays
    // as it was.
    context.services.game.ReportError("ERROR_NEXT_PREV_GHOST_UNREACHABLE_CODE");
}

// With the information callback set the player gets the whole description of the type, otherwise
// just the phrase that says how to unlock it.
void TowerMatchBuildMenu::ShowLockedRefusal(const std::string& buildingType) {
    if (actions.onShowBuildingInformation) {
        // Copied because the callback may end placement, and the argument could refer to the
        // ghost's own type.
        const std::string type = buildingType;
        actions.onShowBuildingInformation(type);
        return;
    }
    context.ShowRefusal(UnlockPhrase(buildingType));
}

// Builds the ghost where it stands, then gets the menu ready for the next one. A refusal keeps
// placement open and puts its reason in the bar.
void TowerMatchBuildMenu::HandleClickedConfirmBuildGhost() {
    const float now = context.Now();
    // Drops a second press that follows too quickly, which could otherwise build twice. The second
    // test covers a clock that started again: with the last press at 100 and now at 3, the
    // difference is negative, yet the press still counts.
    if (now - lastClickedBottomBarConfirmBuildGhostTime < BUILD_PRESS_MIN_INTERVAL_SECONDS &&
        now >= lastClickedBottomBarConfirmBuildGhostTime) {
        return;
    }
    // Set before the checks below, so a refused press holds back the next one too.
    lastClickedBottomBarConfirmBuildGhostTime = now;
    // A copy, as the type is compared and passed on after the build, when the ghost may have
    // changed.
    const std::string code = context.world.SelectedGhostBuildingType();
    if (code.empty()) {
        return;
    }
    // Judged now, where the ghost stands at this press, not where it stood at the last refresh.
    const TowerGhostBuildInvalidReason reason = context.world.GetGhostInvalidReason();
    // Handled before the build attempt, so a locked type leads to its information or unlock phrase
    // instead of the general refusal.
    if (reason == TowerGhostBuildInvalidReason::BUILDING_STILL_LOCKED) {
        ShowLockedRefusal(code);
        return;
    }
    const TowerActionOutcome outcome = context.world.BuildGhostOnCurrentPositionIfPossible();
    if (!outcome.IsDone()) {
        context.ShowRefusal(context.Texts().GetRefusalText(*outcome.refusal, code));
        // Stores the reason the attempt itself gave, so the bar agrees with the refusal just
        // shown. The outcome must carry a refusal whenever it is not done.
        SetLastGhostInfo(outcome.refusal->placementReason, code);
        return;
    }
    context.services.sound.PlaySoundButton();
    // The same type may be placed again; the list drops a one-of-a-kind type now built.
    if (buildModeLastSelectedBuildingGroup) {
        buildModeCurrentBuildingsList =
            TowerBuildMenuGroupList::Of(context.match, *buildModeLastSelectedBuildingGroup);
        RebuildIcons();
        // Happens when the last type left in the group has just been built: placement ends and the
        // player is back at the choice of groups.
        if (buildModeCurrentBuildingsList.empty()) {
            actions.setMode(TowerUIMatchScreenMode::REGULAR_MATCH);
            ShowGroupBar();
            return;
        }
        const bool isStillListed =
            std::find(buildModeCurrentBuildingsList.begin(), buildModeCurrentBuildingsList.end(), code) !=
            buildModeCurrentBuildingsList.end();
        // Needed even when the type stays the same: the new building now takes up the spot, so the
        // reason, price and time have to be worked out again.
        SelectType(isStillListed ? code : buildModeCurrentBuildingsList.front());
    }
}
