/*
 * Draws what visitors went through as coloured sprites over the match, with a legend and a card of
 * details for one building. SetOn switches it all; while it is on, Update follows the world's
 * selection to open or close the card, and at intervals runs Refresh, which queries the match and
 * brings the sprites in line with the result. Sprites are kept in two maps by floor index and
 * building id, so a refresh reuses them. Building id 0 stands for no building, both for the card
 * and for the selection.
 */
#include "screens/TowerInsightView.h"

#include <cmath>
#include <set>
#include <string>

#include "core/TowerCurrentMatch.h"
#include "core/TowerMatchReportingManager.h"
#include "core/TowerTranslationManager.h"
#include "core/TowerVisitorInsightQuery.h"
#include "core/TowerVisitorInsightTexts.h"
#include "data/TowerTowerDefsRaw.h"
#include "engine/TowerEngine.h"
#include "engine/TowerScene.h"
#include "screens/TowerInsightColours.h"
#include "screens/TowerPanelElements.h"
#include "text/TowerNumberText.h"
#include "text/TowerTextTemplate.h"
#include "view/TowerMatchControllerWorld.h"
#include "view/TowerWorldBuilding.h"
#include "view/TowerWorldBuildingInfoOverlay.h"
#include "view/TowerWorldCoords.h"
#include "view/TowerWorldDepth.h"
#include "view/TowerWorldSceneObjects.h"

namespace {

using E = TowerPanelElements;
using Colour = TowerInsightColourClass;

constexpr std::string_view FOLDER = "world";
// Taken off on each side, so the frame lies just inside the building's edges.
constexpr float FRAME_MARGIN = 0.04f;

std::string Count(long long value) {
    return TowerNumberText::IntegerText(value);
}

}  // namespace

TowerInsightView::TowerInsightView(TowerEngine& towerEngine, TowerCurrentMatch& currentMatch,
                                   TowerMatchControllerWorld& matchWorld,
                                   TowerTranslationManager& translation)
    : engine(towerEngine),
      match(currentMatch),
      world(matchWorld),
      texts(translation),
      toggle(E::Find(towerEngine.Canvas().Root(), TOGGLE_PATH)),
      legend(E::Find(towerEngine.Canvas().Root(), LEGEND_PATH)),
      card(E::Find(towerEngine.Canvas().Root(), CARD_PATH)) {
    root = engine.Scene().Create("InsightOverlay");
    // The handlers capture this, which is one reason the class can't be copied.
    toggle.button->onClick = [this] { Toggle(); };
    E::Find(card, "ButtonClose").button->onClick = [this] { HideCard(); };
    E::Find(card, "ButtonReport").button->onClick = [this] {
        // The hook is optional and is set after construction, so it is checked at the click. The
        // id is also read then, so the report is for the building the card shows at that moment.
        if (onShowReport && cardBuildingId != 0) {
            onShowReport(cardBuildingId);
        }
    };
    FillLegend();
    // Brings the legend, the toggle's look and the card to the off state, whatever the layout had.
    // It needs root and the elements, so it comes last.
    SetOn(false);
}

TowerInsightView::~TowerInsightView() {
    engine.Scene().Destroy(root);
}

void TowerInsightView::FillLegend() {
    const std::pair<const char*, Colour> entries[] = {{"Good", Colour::INSIGHT_GOOD},
                                                      {"Busy", Colour::INSIGHT_BUSY},
                                                      {"Poor", Colour::INSIGHT_POOR},
                                                      {"Unreachable", Colour::INSIGHT_UNREACHABLE}};
    for (const auto& [name, colour] : entries) {
        E::SetText(legend, std::string(name) + "/Text", TowerVisitorInsightTexts::Describe(colour, texts));
        E::Find(legend, std::string(name) + "/Swatch").rect->color = TowerInsightColours::FrameOf(colour);
    }
}

void TowerInsightView::SetOn(bool on) {
    isOn = on;
    legend.isVisible = on;
    // The released look is the one the button comes back to after a press.
    const std::string look = on ? "ui_button_round_primary" : "ui_button_round";
    toggle.image->SetSprite("ui", look);
    toggle.button->normal.folder = "ui";
    toggle.button->normal.spriteName = look;
    if (on) {
        // Far enough in the past that the next Update refreshes too and starts the interval from
        // its own clock, which isn't known here.
        lastRefresh = -99.0f;
        // Takes the present selection as already seen: a building selected before the switch
        // doesn't open its card, only a later change of selection does.
        lastSelectedBuildingId =
            world.SelectionOverlay().IsShown() ? world.SelectionOverlay().HighlightedBuildingId() : 0;
        Refresh();
    } else {
        HideCard();
        HideOverlay();
    }
}

void TowerInsightView::Update(float realNow) {
    if (!isOn) {
        return;
    }
    // A building tapped while the insight is on opens its card; a tap elsewhere closes it.
    const TowerWorldBuildingInfoOverlay& selection = world.SelectionOverlay();
    const int selected = selection.IsShown() ? selection.HighlightedBuildingId() : 0;
    // Reacts to a change and not to the selection itself. Otherwise a card closed with its button
    // would open again in the next frame, as the building is still selected.
    if (selected != lastSelectedBuildingId) {
        lastSelectedBuildingId = selected;
        if (selected != 0) {
            ShowCard(selected);
        } else {
            HideCard();
        }
    }
    // With a refresh at 10.0, the next comes in the first frame at 11.0 or later.
    if (realNow - lastRefresh >= REFRESH_SECONDS) {
        lastRefresh = realNow;
        Refresh();
        // Fills the open card with the new counts; ShowCard closes it if the building is gone.
        if (cardBuildingId != 0) {
            ShowCard(cardBuildingId);
        }
    }
}

// Brings the sprites in line with the match: makes the ones that are missing, recolours the rest,
// then deals with those whose floor or building no longer has a row to show. The two sets record
// what this pass has drawn.
void TowerInsightView::Refresh() {
    TowerScene& scene = engine.Scene();
    const TowerVisitorInsightQuery query(match);
    const int tiles = match.GetTowerDef().numTilesPerFloor;
    const float centreX = TowerWorldCoords::GetTowerCenterX(tiles);
    std::set<int> floorsShown;
    for (const TowerVisitorInsightQuery::FloorRow& row : query.Floors()) {
        // A floor seen for the first time gets a default handle here, which isn't valid, so its
        // sprite is made below.
        TowerSceneHandle& wash = floorWashes[row.floorIndex];
        if (!scene.IsValid(wash)) {
            wash = TowerWorldSceneObjects::CreateSprite(
                scene, "InsightFloor_" + std::to_string(row.floorIndex), FOLDER, "insight_tint",
                {centreX, TowerWorldCoords::GetCenterYOfFloorIndex(static_cast<float>(row.floorIndex))},
                FLOOR_WASH_Z, {static_cast<float>(tiles), 1.0f}, root);
        }
        TowerWorldSceneObjects::SetColorAndVisibility(scene, wash,
                                                      TowerInsightColours::WashOf(row.colourClass));
        floorsShown.insert(row.floorIndex);
    }
    // Washes of floors without a row are hidden but kept, ready for reuse if the floor comes back.
    for (auto& [floor, wash] : floorWashes) {
        if (!floorsShown.contains(floor)) {
            scene.Hide(wash);
        }
    }
    std::set<int> framesShown;
    for (const TowerVisitorInsightQuery::BuildingRow& row : query.Buildings()) {
        const TowerWorldBuilding* view = world.FindBuildingView(row.buildingId);
        const TowerColor colour = TowerInsightColours::FrameOf(row.colourClass);
        // Skipped before the map is touched, so no empty entry is added. The id also stays out of
        // framesShown, and a frame left from an earlier refresh is removed below.
        if (view == nullptr || colour.a == 0) {
            continue;
        }
        TowerSceneHandle& frame = buildingFrames[row.buildingId];
        if (!scene.IsValid(frame)) {
            frame = TowerWorldSceneObjects::CreateSprite(
                scene, "InsightBuilding_" + std::to_string(row.buildingId), FOLDER, "insight_frame", {},
                BUILDING_FRAME_Z, {1.0f, 1.0f}, root);
            scene.Find(frame)->sprite->isSliced = true;
        }
        // Position and size are set at each refresh, not just at creation, so the frame follows
        // its building's view.
        scene.SetLocalPosition(frame, {view->WorldX(), view->WorldY()});
        // A view of 3 by 1 gets a frame of 2.92 by 0.92.
        TowerWorldSceneObjects::SetSize(
            scene, frame, {view->Width() - 2.0f * FRAME_MARGIN, view->Height() - 2.0f * FRAME_MARGIN});
        TowerWorldSceneObjects::SetColorAndVisibility(scene, frame, colour);
        framesShown.insert(row.buildingId);
    }
    // Frames of buildings gone, or with nothing to tell any more.
    for (auto it = buildingFrames.begin(); it != buildingFrames.end();) {
        if (!framesShown.contains(it->first)) {
            scene.Destroy(it->second);
            // Erasing ends the iterator's life, so the loop goes on from the one that erase
            // returns.
            it = buildingFrames.erase(it);
        } else {
            ++it;
        }
    }
}

// Hides the sprites without destroying them, so the next Refresh can colour and show the same ones
// again.
void TowerInsightView::HideOverlay() {
    TowerScene& scene = engine.Scene();
    for (auto& [floor, wash] : floorWashes) {
        scene.Hide(wash);
    }
    for (auto& [id, frame] : buildingFrames) {
        scene.Hide(frame);
    }
}

// Queries the match afresh and rewrites the whole card, so it serves both to open it and to update
// it. It doesn't look at the selection or at whether the insight is on.
void TowerInsightView::ShowCard(int buildingId) {
    const TowerVisitorInsightQuery query(match);
    const std::optional<TowerVisitorInsightQuery::BuildingRow> row = query.Building(buildingId);
    if (!row) {
        HideCard();
        return;
    }
    cardBuildingId = buildingId;
    card.isVisible = true;
    // Only buildings with a report of their own have days to chart (not stairs or lifts).
    E::SetVisible(card, "ButtonReport", match.MatchReporting().FindReportBuilding(buildingId) != nullptr);
    E::SetText(card, "Title", texts.GetBuildingName(row->buildingCode));
    const auto& c = row->counts;
    const auto phrase = [this](std::string_view key, long long value) {
        return TowerTextTemplate::Fill(texts.Get(key), {Count(value)});
    };
    std::string stats;
    // A part without a count is left out of the line. Waits are rounded to whole seconds: an
    // average of 12.5 reads as 13.
    if (c.queueWaits > 0) {
        stats = phrase("ELEM_TextInsightWait", std::lround(row->averageQueueWaitSeconds)) + "  ·  ";
    }
    // Stairs and lifts carry people rather than host them.
    stats +=
        c.rides > 0 ? phrase("ELEM_TextInsightRides", c.rides) : phrase("ELEM_TextInsightVisits", c.visits);
    if (c.gaveUpOnTheWay > 0) {
        stats += "  ·  " + phrase("ELEM_TextInsightGaveUp", c.gaveUpOnTheWay);
    }
    // Two reasons told as one number: 2 turned away and 3 leftFull read as 5.
    if (c.turnedAway + c.leftFull > 0) {
        stats += "  ·  " + phrase("ELEM_TextInsightTurnedAway", c.turnedAway + c.leftFull);
    }
    // noWayThere has no phrase in the line but still counts as a day with visitors. A building
    // with only such visitors shows its visits as 0 instead of the text for no visitors.
    const bool hasDay =
        c.queueWaits + c.visits + c.rides + c.gaveUpOnTheWay + c.turnedAway + c.leftFull + c.noWayThere > 0;
    E::SetText(card, "Stats", hasDay ? stats : texts.Get("ELEM_TextInsightNoVisitors"));
    std::string outcomes;
    // Newest first: the last visitor on top. They may be older than the day the counts tell.
    for (auto it = row->lastOutcomes.rbegin(); it != row->lastOutcomes.rend(); ++it) {
        // The line break goes before each entry but the first, so the list neither starts nor ends
        // with an empty line.
        outcomes += (outcomes.empty() ? "" : "\n") + std::string("• ") +
                    TowerVisitorInsightTexts::Describe(*it, texts);
    }
    // The heading goes with the list, so it doesn't stand alone over nothing.
    E::SetVisible(card, "LastTitle", !outcomes.empty());
    E::SetVisible(card, "Outcomes", !outcomes.empty());
    E::SetText(card, "Outcomes", outcomes);
}

// The id of 0 stops Update from filling the card again and the report button from acting.
// lastSelectedBuildingId is left alone, so closing the card doesn't count as a new selection.
void TowerInsightView::HideCard() {
    cardBuildingId = 0;
    card.isVisible = false;
}

// Uses find, as operator[] would add an entry and can't be used on a const map. A wash that is
// only hidden still has its handle returned.
TowerSceneHandle TowerInsightView::FloorWash(int floorIndex) const {
    const auto found = floorWashes.find(floorIndex);
    return found != floorWashes.end() ? found->second : TowerSceneHandle{};
}

TowerSceneHandle TowerInsightView::BuildingFrame(int buildingId) const {
    const auto found = buildingFrames.find(buildingId);
    return found != buildingFrames.end() ? found->second : TowerSceneHandle{};
}
