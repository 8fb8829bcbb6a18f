/*
 * Keeps the drawn world in step with the match: one view per placed building, person in the tower
 * and elevator car, held in maps by id, plus the scenery, cranes, ghost and overlays. UpdateFrame
 * runs the match's ticks, then drops views whose models went, creates those for new ones and
 * updates them all, in that order. LateUpdateFrame follows the camera and the screen's mode. The
 * match asks for new views through flags in its presentation state, which are cleared here when
 * handled. Views and helpers share one context, whose times and catching-up flag are refreshed at
 * the start of both frame methods.
 */
#include "view/TowerMatchControllerWorld.h"

#include <algorithm>

#include "core/TowerCanBuildBuildingData.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerPlaceBuildingAction.h"
#include "core/TowerTranslationManager.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerPrefsManager.h"
#include "data/TowerTowerDefsRaw.h"
#include "engine/TowerEngine.h"
#include "engine/TowerFrameClock.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerCharacterRaw.h"
#include "model/TowerElevatorCarRaw.h"
#include "view/ITowerWorldCameraPort.h"
#include "view/ITowerWorldScreenPort.h"
#include "view/TowerWorldBuilding.h"
#include "view/TowerWorldBuildingInfoOverlay.h"
#include "view/TowerWorldCharacter.h"
#include "view/TowerWorldConstructionCranes.h"
#include "view/TowerWorldCoords.h"
#include "view/TowerWorldDayLight.h"
#include "view/TowerWorldElevatorCar.h"
#include "view/TowerWorldFloorDecorations.h"
#include "view/TowerWorldFloorGoals.h"
#include "view/TowerWorldGhostBuilding.h"
#include "view/TowerWorldNewFloorButtons.h"
#include "view/TowerWorldScenery.h"

TowerMatchControllerWorld::TowerMatchControllerWorld(TowerEngine& towerEngine, TowerGameManager& towerGame,
                                                     TowerCurrentMatch& currentMatch,
                                                     ITowerWorldScreenPort& screenPort,
                                                     ITowerWorldCameraPort& cameraPort)
    : engine(towerEngine),
      game(towerGame),
      match(currentMatch),
      screen(screenPort),
      camera(cameraPort),
      sprites(towerEngine.Sprites(), towerGame.Platform().log),
      context{towerEngine.Scene(),
              sprites,
              towerGame.Platform().cosmeticRandom,
              currentMatch,
              towerGame.ConfigTextFiles(),
              towerGame.TranslationManager(),
              towerGame.Platform().log,
              {}} {
    // Created before the helpers, which are given the context; the destructor removes the whole
    // tree through this one object.
    context.root = engine.Scene().Create("World");
    // The context's times and catching-up flag must be set before anything below is built or
    // updated with it.
    BeginViewFrame();
    const TowerTowerDefsRaw& def = match.GetTowerDef();
    scenery = std::make_unique<TowerWorldScenery>(context, def);
    floorDecorations = std::make_unique<TowerWorldFloorDecorations>(def.totalFloors);
    newFloorButtons = std::make_unique<TowerWorldNewFloorButtons>(context);
    cranes = std::make_unique<TowerWorldConstructionCranes>(context);
    floorGoals = std::make_unique<TowerWorldFloorGoals>(context);
    ghost = std::make_unique<TowerWorldGhostBuilding>(context);
    selectionOverlay = std::make_unique<TowerWorldBuildingInfoOverlay>(context);
    // A screen that starts draws everything there is, whatever the match asked for before.
    TowerMatchPresentationState& presentation = match.Presentation();
    presentation.isPendingCreateWorldBuildings = true;
    presentation.isPendingCreateWorldChars = true;
    presentation.isPendingCreateWorldElevatorCars = true;
    presentation.isPendingShowHideFloorConstructionCranes = true;
    // These calls use up the flags just set: the cranes' here, the other three in
    // CreateViewsOfNewModels. The world is therefore complete when the constructor returns, even
    // if the match is not live and UpdateFrame does nothing yet.
    UpdateFloorExtras();
    UpdateDayLight();
    CreateViewsOfNewModels();
    UpdateViews();
}

// Runs before the members are freed, so the views need no Destroy call of their own here.
TowerMatchControllerWorld::~TowerMatchControllerWorld() {
    // The views' objects all hang under the root.
    engine.Scene().Destroy(context.root);
}

void TowerMatchControllerWorld::BeginViewFrame() {
    context.realNow = static_cast<float>(engine.FrameClock().TimeSeconds());
    context.deltaSeconds = engine.FrameClock().DeltaSeconds();
    context.isCatchingUp = match.IsPendingSimulationBlockingCommands();
}

// Does nothing until the match is live, whereas LateUpdateFrame keeps running, which is how the
// start screen gets its crane.
void TowerMatchControllerWorld::UpdateFrame() {
    if (!match.isMatchLive) {
        return;
    }
    BeginViewFrame();
    match.RunFrameStartHousekeeping();
    UpdateFloorExtras();
    floorGoals->Update(context);
    scenery->UpdateSkyObjects(context, match.unlockedFloorIndexMax);
    UpdateDayLight();
    match.UpdateTickTime();
    // The ticks may have freed or added buildings, people and cars: the views follow at once.
    context.isCatchingUp = match.IsPendingSimulationBlockingCommands();
    // True only on the frame where catching up ends: it was on at the last frame and is off after
    // this frame's ticks. Views of buildings those ticks removed are still in the map at this
    // point.
    if (wasCatchingUp && !context.isCatchingUp) {
        // No figures were drawn while catching up.
        for (auto& [id, view] : buildingViews) {
            view->RebuildAllSilhouettesNow();
        }
    }
    wasCatchingUp = context.isCatchingUp;
    // Has to come before the other two: UpdateViews looks up the model of each view without a null
    // test, and the count of people in CreateViewsOfNewModels is only meaningful once stale views
    // are out.
    RemoveViewsOfGoneModels();
    CreateViewsOfNewModels();
    UpdateViews();
}

// Ghost, sky objects and floor buttons are placed from the camera's position, which is read once
// here and again in GetScreenCenterCoords for the ghost.
void TowerMatchControllerWorld::LateUpdateFrame() {
    BeginViewFrame();
    cranes->ShowStartScreenCrane(context, !match.isMatchLive);
    const TowerVec2 cameraPosition = engine.Camera().Position();
    scenery->PlaceSkyObjects(context, cameraPosition);
    const TowerUIMatchScreenMode mode = screen.CurrentScreenMode();
    newFloorButtons->Update(context, mode == TowerUIMatchScreenMode::EXPAND_FLOORS, cameraPosition.x);
    const bool isPlacing = mode == TowerUIMatchScreenMode::CREATE_BUILDING;
    // Updated outside placement too, with isPlacing false, so that the ghost learns that placement
    // has ended.
    ghost->Update(context, GetScreenCenterCoords(), isPlacing);
    // The reason is read after the ghost's update, so the build bar is told about the tile the
    // ghost stands on in this frame.
    if (isPlacing && ghost->IsVisible()) {
        screen.ShowGhostPlacementState(ghost->InvalidReason(), selectedGhostBuildingType);
    }
    // An id without a view, such as when nothing is selected, hands the overlay a null view.
    selectionOverlay->Update(context, FindBuildingView(match.Presentation().selectedBuildingShowInfoId));
}

// Destroy comes before erase in each loop, since erasing frees the view that has to take its
// objects out of the scene. Erase returns the next entry, so the iterator advances only when
// nothing was removed.
void TowerMatchControllerWorld::RemoveViewsOfGoneModels() {
    for (auto it = buildingViews.begin(); it != buildingViews.end();) {
        const TowerBuildingBaseRaw* building = match.GetBuildingById(it->first);
        // A building that merely lost its position loses its view as well. It gets a new one only
        // when the match raises isPendingCreateWorldBuildings again.
        if (building == nullptr || building->Deleted() || !building->HasPosition()) {
            it->second->Destroy(context);
            it = buildingViews.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = personViews.begin(); it != personViews.end();) {
        const TowerCharacterRaw* person = match.FindCharacterById(it->first);
        if (person == nullptr || person->isCharDeleted) {
            it->second->Destroy(context);
            it = personViews.erase(it);
        } else {
            ++it;
        }
    }
    // A car goes with its block, and a block that loses cars loses their views.
    for (auto it = carViews.begin(); it != carViews.end();) {
        const TowerBuildingElevatorBlockRaw* block = match.GetElevatorBlockById(it->first.first);
        const auto index = static_cast<std::size_t>(it->first.second);
        // The order of the tests matters: the block is known to exist before its cars are read,
        // and the index is checked before it is used. With two cars left, the view with index 2
        // goes because 2 >= 2.
        const bool isGone = block == nullptr || block->isDeleted || index >= block->Cars().size() ||
                            block->Cars()[index]->isDeleted;
        if (isGone) {
            it->second->Destroy(context);
            it = carViews.erase(it);
        } else {
            ++it;
        }
    }
}

// Models that already have a view are skipped, so a flag raised twice or without need costs a walk
// through the list but creates no duplicates.
void TowerMatchControllerWorld::CreateViewsOfNewModels() {
    TowerMatchPresentationState& presentation = match.Presentation();
    if (presentation.isPendingCreateWorldBuildings) {
        presentation.isPendingCreateWorldBuildings = false;
        for (const TowerBuildingBaseRaw* building : match.BuildingsCache().AllBuildings()) {
            if (!building->Deleted() && building->HasPosition() &&
                !buildingViews.contains(building->buildingId)) {
                buildingViews.emplace(building->buildingId,
                                      std::make_unique<TowerWorldBuilding>(context, *building));
            }
        }
    }
    // People released from a car come without the match asking for their views: a count that does not
    // match asks as well.
    const bool isMissingPeople = static_cast<int>(personViews.size()) != match.CountPeopleInsideTower();
    // With 12 views and 13 people the list is walked even though no flag was raised. A stale view
    // would hide a newcomer, as 12 would still equal 12, which is why gone people are removed
    // first.
    if (presentation.isPendingCreateWorldChars || isMissingPeople) {
        presentation.isPendingCreateWorldChars = false;
        for (const auto& person : match.allCharsInsideTowerList) {
            if (!person->isCharDeleted && !personViews.contains(person->characterId)) {
                personViews.emplace(person->characterId,
                                    std::make_unique<TowerWorldCharacter>(context, *person));
            }
        }
    }
    if (presentation.isPendingCreateWorldElevatorCars) {
        presentation.isPendingCreateWorldElevatorCars = false;
        for (const TowerBuildingElevatorBlockRaw* block : match.BuildingsCache().AllElevatorBlocks()) {
            // Logged and passed over, so one stale entry does not keep the other blocks from
            // getting their cars.
            if (block->isDeleted) {
                context.log.Log("ERROR - Elevator block deleted but in list");
                continue;
            }
            for (const auto& car : block->Cars()) {
                // The key takes the car's own carIndex, but removal and updating use that number
                // as a position in Cars(), so the two must agree.
                const std::pair<int, int> key{block->elevatorBlockId, car->carIndex};
                if (!car->isDeleted && !carViews.contains(key)) {
                    carViews.emplace(key, std::make_unique<TowerWorldElevatorCar>(context, *block, *car));
                }
            }
        }
    }
}

// Relies on each view having a living model, and dereferences the lookups on that basis. Call it
// only after RemoveViewsOfGoneModels, with no ticks in between; in the constructor the maps start
// empty, so creating the views is enough.
void TowerMatchControllerWorld::UpdateViews() {
    for (auto& [id, view] : buildingViews) {
        view->UpdateDrawModule(context, *match.GetBuildingById(id));
    }
    for (auto& [id, view] : personViews) {
        const TowerCharacterRaw& person = *match.FindCharacterById(id);
        const TowerBuildingBaseRaw* inside = person.GetInsideOfBuilding();
        // Null when the person is in no building, or in one that has no view. The building views
        // were updated just above, so the person is drawn against their current state.
        view->Update(context, person, inside != nullptr ? FindBuildingView(inside->buildingId) : nullptr);
    }
    for (auto& [key, view] : carViews) {
        const TowerBuildingElevatorBlockRaw& block = *match.GetElevatorBlockById(key.first);
        view->Update(context, block, *block.Cars()[static_cast<std::size_t>(key.second)]);
    }
}

void TowerMatchControllerWorld::UpdateFloorExtras() {
    floorDecorations->Update(context);
    // The setting is read at intervals instead of each frame. A negative time means it was never
    // read, and a clock that runs behind the last check also counts as due; otherwise the setting
    // would be ignored until the clock caught up.
    if (lastFloorNumbersCheckTime < 0.0f ||
        context.realNow >= lastFloorNumbersCheckTime + FLOOR_NUMBERS_SETTING_CHECK_SECONDS ||
        context.realNow < lastFloorNumbersCheckTime) {
        lastFloorNumbersCheckTime = context.realNow;
        floorDecorations->SetFloorNumbersShown(context, game.PrefsManager().IsEnabledShowFloorNumbers());
    }
    TowerMatchPresentationState& presentation = match.Presentation();
    // Cranes are redone only on request, and clearing the flag first means a request made during
    // the update is kept for the next frame.
    if (presentation.isPendingShowHideFloorConstructionCranes) {
        presentation.isPendingShowHideFloorConstructionCranes = false;
        cranes->Update(context);
    }
}

void TowerMatchControllerWorld::UpdateDayLight() {
    const TowerMatchSimulationInfo& info = match.SimulationInfo();
    const int now = match.Clock().totalPlayedRealSeconds;
    // Measured on the match's played seconds, not the frame clock, so the light follows the
    // simulation. It is due the first time, when that clock went back, or when the interval has
    // passed. During hour 6 the interval is ignored and each call applies the light.
    const bool isDue = lastUpdateSkyTimeSimSecs < 0 || now < lastUpdateSkyTimeSimSecs ||
                       now >= lastUpdateSkyTimeSimSecs + DAY_LIGHT_EVERY_SIM_SECONDS ||
                       info.currentHourOfDay == 6;
    if (!isDue) {
        return;
    }
    lastUpdateSkyTimeSimSecs = now;
    scenery->ApplyDayLight(TowerWorldDayLight::AtTime(info.currentHourOfDay, info.currentMinuteOfHour),
                           TowerWorldDayLight::IsMorning(info.currentHourOfDay));
}

TowerCoordsFloorTile TowerMatchControllerWorld::GetScreenCenterCoords() const {
    return TowerWorldCoords::GetCoordsFromWorldPosition(engine.Camera().Position());
}

// The map keeps ownership. The pointer dies with the view, which can happen in the next
// UpdateFrame, so look it up again instead of storing it. The two lookups below work the same way.
const TowerWorldBuilding* TowerMatchControllerWorld::FindBuildingView(int buildingId) const {
    const auto it = buildingViews.find(buildingId);
    return it == buildingViews.end() ? nullptr : it->second.get();
}

const TowerWorldCharacter* TowerMatchControllerWorld::FindCharacterView(int characterId) const {
    const auto it = personViews.find(characterId);
    return it == personViews.end() ? nullptr : it->second.get();
}

const TowerWorldElevatorCar* TowerMatchControllerWorld::FindElevatorCarView(int elevatorBlockId,
                                                                            int carIndex) const {
    const auto it = carViews.find({elevatorBlockId, carIndex});
    return it == carViews.end() ? nullptr : it->second.get();
}

// --- The placement ghost ---

void TowerMatchControllerWorld::SetGhostBuildingType(const std::string& buildingType) {
    const TowerConfigTextFiles& config = game.ConfigTextFiles();
    // An unknown type is turned away before anything changes, so the previous ghost, its type and
    // its template stay in agreement. An empty type is accepted and ends placement.
    if (!buildingType.empty() && !config.HasBuildingTemplate(buildingType)) {
        context.log.Log("SetGhostBuildingType - unknown building type: " + buildingType);
        return;
    }
    selectedGhostBuildingType = buildingType;
    // Points at the configuration's own template without owning it; null stands for no ghost, and
    // the build methods below test for that.
    selectedGhostBuildingTemplate =
        buildingType.empty() ? nullptr : &config.GetBuildingTemplate(buildingType);
    if (!buildingType.empty()) {
        // Left alone when placement ends, so the last type placed can still be told after the
        // current one is emptied.
        lastValidSelectedGhostType = buildingType;
    }
    // The screen is told last, so if it asks back during the call, the fields and the ghost
    // already have the new type.
    ghost->SetType(context, selectedGhostBuildingTemplate);
    screen.OnGhostBuildingTypeChanged(buildingType);
}

bool TowerMatchControllerWorld::IsGhostVisible() const {
    return ghost->IsVisible();
}

TowerCoordsFloorTile TowerMatchControllerWorld::GetGhostBottomLeftLocation() const {
    return ghost->GetGhostBottomLeftLocation();
}

TowerGhostBuildInvalidReason TowerMatchControllerWorld::GetGhostInvalidReason() const {
    return ghost->InvalidReason();
}

// Asks the match afresh for the ghost's tile instead of using the ghost's stored reason, which
// dates from its last update. Without a selected type the match is not asked at all.
bool TowerMatchControllerWorld::IsCurrentGhostPositionBuildable() const {
    return selectedGhostBuildingTemplate != nullptr &&
           match.CheckIfCanBuildBuilding(selectedGhostBuildingType, ghost->GetGhostBottomLeftLocation())
               .IsBuildable();
}

TowerActionOutcome TowerMatchControllerWorld::BuildGhostOnCurrentPositionIfPossible() {
    // With no type selected there is nothing to place, so the caller gets a refusal and no action
    // is run.
    if (selectedGhostBuildingTemplate == nullptr) {
        return {TowerActionRefusal::Of(TowerActionRefusalReason::UNKNOWN_BUILDING_TYPE), {}};
    }
    if (match.IsPendingSimulationBlockingCommands()) {
        context.log.Log("Pending simulation, cant build");
    }
    const TowerPlaceBuildingAction action{selectedGhostBuildingType, ghost->GetGhostBottomLeftLocation()};
    TowerActionOutcome outcome = TowerRunAction(action, match);
    // The refusal is read only for an action that was not done. The outcome goes back to the
    // caller either way, and the view of a new building is left to CreateViewsOfNewModels.
    if (!outcome.IsDone()) {
        context.log.Log("BuildGhostOnCurrentPositionIfPossible - refused: " + outcome.refusal->textKey);
    }
    return outcome;
}

void TowerMatchControllerWorld::ShowHideButtonMoveGhost(bool isShown) {
    ghost->SetMoveButtonsShown(isShown);
}

// An empty tile is quietly ignored.
void TowerMatchControllerWorld::TintBuildingOnTile(TowerCoordsFloorTile tile, TowerColor color) {
    const TowerBuildingBaseRaw* building =
        match.GetBuildingByCoords(tile, false, TowerBuildingLayerType::LAYER_0_BUILDINGS, false);
    if (building == nullptr) {
        return;
    }
    const auto view = buildingViews.find(building->buildingId);
    // The match can hold a building before its view is created, so a missing view is passed over;
    // the colour is not remembered for later.
    if (view != buildingViews.end()) {
        view->second->SetBackgroundColor(context, color);
    }
}
