/*
 * Keeps the state shared by the buildings of the tower: construction and module upgrades, the
 * people queued and inside, and values cached from the template and module levels. Construction
 * and upgrade events pass through here to the floors, the elevator block, the match and the inner
 * mechanics, and end in RecalculateAllCachedVars. The tick brings stale caches up to date, handles
 * the queue, then runs the inner mechanics. Changes to the people or the deleted state drop the
 * cached answer on whether a character may join the queue, so new code that alters what that
 * answer rests on must drop it too.
 */
#include "model/TowerBuildingBaseRaw.h"

#include <algorithm>

#include "base/TowerError.h"
#include "base/TowerSharedEnumMethods.h"
#include "data/TowerBuildingTemplate.h"
#include "model/TowerBuildingCacheManager.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerBuildingMechanicsFactory.h"
#include "model/TowerCharacterRaw.h"
#include "model/TowerFloorRaw.h"
#include "model/TowerModelContext.h"
#include "platform/TowerDevelopmentChecks.h"

namespace {
constexpr float RATING_WITHOUT_COMPLETED_REPORT_HOUR = 0.7f;
// The queue-front anomaly is logged on its 4th, 34th, 64th... occurrence per building.
constexpr int RARE_CASE_LOG_PERIOD = 30;
// Must stay below the period, or the remainder never equals it and nothing is logged.
constexpr int RARE_CASE_LOG_AT = 3;
}  // namespace

// Keeps a reference to the match and a pointer to the template, so both must outlive the building.
TowerBuildingBaseRaw::TowerBuildingBaseRaw(TowerModelContext& refMatch, int newBuildingId,
                                           const TowerBuildingTemplate& refTemplate,
                                           TowerCoordsFloorTile coordinates, float constructionTimeSeconds,
                                           int creationHourIndex)
    : buildingId(newBuildingId),
      buildingCreationHourIndex(creationHourIndex),
      positionCoords(coordinates),
      baseConstructionTimeLeftSecs(constructionTimeSeconds),
      match(refMatch),
      buildingTemplate(&refTemplate) {
    // A shorter construction leaves the total at its default; only the time left is set.
    if (constructionTimeSeconds >= MIN_CONSTRUCTION_TIME_FOR_PROGRESS) {
        totalConstructionTimeSecs = constructionTimeSeconds;
    }
    innerMechanics = TowerBuildingMechanicsFactory::Build(match, *this);
    RecalculateAllCachedVars();
}

const std::string& TowerBuildingBaseRaw::TypeCode() const {
    return buildingTemplate->buildingType;
}

TowerBuildingInnerMechanicsType TowerBuildingBaseRaw::InnerType() const {
    return buildingTemplate->innerMechanicsType;
}

void TowerBuildingBaseRaw::SetDeleted(bool value) {
    isDeleted = value;
    // A deleted building refuses the queue, so an answer cached before the change no longer holds.
    cachedCanCharacterJoinQueue.reset();
    MarkElevatorBlockForResynch();
}

void TowerBuildingBaseRaw::SetElevatorBlockId(int blockId) {
    elevatorBlockId = blockId;
    MarkElevatorBlockForResynch();
}

void TowerBuildingBaseRaw::MarkElevatorBlockForResynch() {
    // A building outside an elevator block finds none here, so callers need not check first.
    if (TowerBuildingElevatorBlockRaw* block = match.GetElevatorBlockById(elevatorBlockId)) {
        block->MarkPendingResynch();
    }
}

void TowerBuildingBaseRaw::TellElevatorBlockFloorsChanged() {
    if (TowerBuildingElevatorBlockRaw* block = match.GetElevatorBlockById(elevatorBlockId)) {
        block->OnFloorsStructureChanged();
    }
}

// Derives head count and stars from the template and module levels, so it has to run after either
// changes. It also drops the cached queue answer, because the maximum it was compared with may be
// different now.
void TowerBuildingBaseRaw::RecalculateAllCachedVars() {
    isPendingRecalculateCachedVars = false;
    cachedCanCharacterJoinQueue.reset();
    currentModuleLevelsSum = 0;
    for (std::size_t m = 0; m < buildingTemplate->moduleTemplates.size() && m < moduleLevelIndexArray.size();
         ++m) {
        // Levels are indexes from 0, so index 0 counts as one level and -1 adds nothing: indexes
        // 2, 0 and -1 sum to 3 + 1 + 0 = 4.
        currentModuleLevelsSum += moduleLevelIndexArray[m] + 1;
    }
    // The bonus is added as a number of people, not applied as a percentage: a base of 10 with a
    // bonus of 5 gives 15.
    currentMaxPeopleInsideBuilding =
        buildingTemplate->maxPeopleInsideBuildingBase +
        GetCurrentAccumulatedBonusPercentForBonusType(TowerModuleBonusType::MODBONUS_EXTRASPACE);
    const int maxLevels = buildingTemplate->maxModuleLevelSum;
    if (maxLevels < 1) {
        currentBuildingStarLevel = 0;
    } else if (currentModuleLevelsSum >= maxLevels) {
        currentBuildingStarLevel = 3;
    } else {
        // The divisor is a third of the maximum, rounded up. With a maximum of 10 it is 4, so sums
        // 0 to 3 give no star, 4 to 7 one, 8 and 9 two; the third needs the full 10, handled
        // above.
        currentBuildingStarLevel = currentModuleLevelsSum / ((maxLevels + 2) / 3);
    }
    MarkElevatorBlockForResynch();
}

void TowerBuildingBaseRaw::TellMechanicsModulesChanged() {
    if (innerMechanics) {
        innerMechanics->OnModulesChanged();
        // Revenue may depend on the modules, so the cached figure is dropped once the mechanics
        // know of the change.
        innerMechanics->ClearRevenuePerPersonCache();
    }
}

void TowerBuildingBaseRaw::OnConstructionFinished() {
    TellElevatorBlockFloorsChanged();
    match.BuildingsCache().RemoveFromUnderConstruction(*this);
    match.OnConstructionFinished(*buildingTemplate);
    TellMechanicsModulesChanged();
    // Comes last, so that a refusal to queue cached during construction is gone when people look
    // for the building again.
    RecalculateAllCachedVars();
}

void TowerBuildingBaseRaw::OnModuleUpgradeStarted() {
    if (HasPosition()) {
        // A building can span several floors: from floor 4 with a height of 3 it tells floors 4, 5
        // and 6. Floors that do not exist are skipped.
        for (int f = 0; f < buildingTemplate->tilesHeight; ++f) {
            if (TowerFloorRaw* floor = match.GetFloor(positionCoords.floorIndex + f)) {
                floor->OnBuildingStartedModuleUpgrade(*this);
            }
        }
    }
    // A part of an elevator block leaves its people to the block, which is told that its floors
    // changed; any other building is emptied for the duration of the work.
    if (elevatorBlockId > 0) {
        TellElevatorBlockFloorsChanged();
    } else {
        match.ExecuteRemoveAllCharsFromBuilding(*this);
    }
    TellMechanicsModulesChanged();
    RecalculateAllCachedVars();
}

void TowerBuildingBaseRaw::OnModuleUpgradeFinished(int moduleIndex) {
    match.BuildingsCache().RemoveFromUnderConstruction(*this);
    match.OnModuleUpgradeFinished(*this, moduleIndex);
    if (HasPosition()) {
        for (int f = 0; f < buildingTemplate->tilesHeight; ++f) {
            if (TowerFloorRaw* floor = match.GetFloor(positionCoords.floorIndex + f)) {
                floor->OnBuildingFinishedModuleUpgrade(*this);
            }
        }
    }
    // Needs no check of the block id, unlike the start of an upgrade, since there is nobody to
    // send out and the call does nothing without a block.
    TellElevatorBlockFloorsChanged();
    TellMechanicsModulesChanged();
    RecalculateAllCachedVars();
}

// Empty for a building that is no vertical transport. An enum value outside the listed cases ends
// in the throw, so a new type has to be added to the switch.
std::optional<TowerVerticalTransportationType> TowerBuildingBaseRaw::GetVerticalTransportationType() const {
    using V = TowerVerticalTransportationType;
    if (!buildingTemplate->verticalType) {
        return std::nullopt;
    }
    const V type = *buildingTemplate->verticalType;
    switch (type) {
        case V::VERT_STAIRS:
        case V::VERT_ESCALATOR:
        case V::VERT_SERVICE_ELEVATOR:
        case V::VERT_REGULAR_ELEVATOR:
        case V::VERT_EXPRESS_ELEVATOR:
            return type;
        case V::VERT_ELEV_SHAFT:
            // A shaft carries the type of its elevator, known once elevator blocks exist.
            return match.GetElevatorTypeOfBlock(elevatorBlockId);
    }
    throw TowerError("GetVerticalTransportationType unknown vert type: " +
                     std::to_string(static_cast<int>(type)));
}

// The result points into the template's own level list, so it must not be freed or kept beyond the
// template. Null means no such bonus, or a level index outside the list, such as -1.
const TowerModuleLevelTemplate* TowerBuildingBaseRaw::CurrentLevelOfBonus(
    TowerModuleBonusType bonusType) const {
    // The first module with that bonus decides, bought or not.
    const auto& modules = buildingTemplate->moduleTemplates;
    for (std::size_t m = 0; m < modules.size() && m < moduleLevelIndexArray.size(); ++m) {
        if (modules[m]->moduleBonusType != bonusType) {
            continue;
        }
        const int level = moduleLevelIndexArray[m];
        if (level >= 0 && static_cast<std::size_t>(level) < modules[m]->moduleLevels.size()) {
            return &modules[m]->moduleLevels[static_cast<std::size_t>(level)];
        }
        // Stops at the first match even without a valid level; a later module with the same bonus
        // is not tried.
        return nullptr;
    }
    return nullptr;
}

float TowerBuildingBaseRaw::GetCurrentAccumulatedBonusFactorForBonusType(
    TowerModuleBonusType bonusType) const {
    const TowerModuleLevelTemplate* level = CurrentLevelOfBonus(bonusType);
    // Without a level the factor is 1, which leaves a product unchanged. Only the current level's
    // entry is read; lower levels are not added up here.
    return level ? level->totalAccumulatedBonusFactor : 1.0f;
}

int TowerBuildingBaseRaw::GetCurrentAccumulatedBonusPercentForBonusType(
    TowerModuleBonusType bonusType) const {
    const TowerModuleLevelTemplate* level = CurrentLevelOfBonus(bonusType);
    // The counterpart for sums: 0 adds nothing.
    return level ? level->totalAccumulatedBonusPercent : 0;
}

double TowerBuildingBaseRaw::GetCurrentRevenuePerPersonPerSimHour() const {
    return innerMechanics ? innerMechanics->GetCurrentRevenuePerPersonPerSimHour() : 0.0;
}

void TowerBuildingBaseRaw::RefreshObservedRating() {
    if (innerMechanics) {
        innerMechanics->RefreshObservedRating();
    }
}

double TowerBuildingBaseRaw::GetCurrentRevenuePerPersonPerRealMinute() const {
    return GetCurrentRevenuePerPersonPerSimHour() * TowerConstants::RATIO_REAL_MINUTE_FRACTION_OF_SIM_HOUR;
}

float TowerBuildingBaseRaw::GetCachedLastDayRating() {
    // A negative value marks the cache as empty, so a real rating of 0 is kept. Once filled, the
    // value stays until something makes it negative again.
    if (cachedLastDayRating < 0.0f) {
        // The reporting's last complete day (0.7 before the first). A building without reporting never
        // completes one, and the reporting refuses to be asked about it.
        cachedLastDayRating = buildingTemplate->hasReporting ? match.GetRatingForLastCompleteGameDay(*this)
                                                             : RATING_WITHOUT_COMPLETED_REPORT_HOUR;
    }
    return cachedLastDayRating;
}

std::string TowerBuildingBaseRaw::ToString() const {
    return "TYPE[" + TypeCode() + "]_ID[" + std::to_string(buildingId) + "]_POS[" +
           positionCoords.ToString() + "]";
}

// Works out the answer afresh without storing it. The order of the tests matters: hotels and
// offices are settled before the elevator rule, and the general limits come last.
bool TowerBuildingBaseRaw::RebuildCanCharacterJoinQueue() const {
    using I = TowerBuildingInnerMechanicsType;
    if (isDeleted || IsBuildingOrUpgradingModule()) {
        return false;
    }
    const auto queued = static_cast<int>(charsOnQueue.size());
    const auto inside = static_cast<int>(charsInsideNow.size());
    const I inner = InnerType();
    if (inner == I::INNER_HOTEL || inner == I::INNER_OFFICE) {
        // Everyone queued must be sure of a place: with room for 10 and 7 inside, a second person
        // may queue (7 + 1 < 10) and a third too (7 + 2 < 10), but a fourth may not.
        return queued + inside < currentMaxPeopleInsideBuilding;
    }
    if (elevatorBlockId > 0) {
        // Only the queue counts for an elevator, against the limit per floor; how many are inside
        // plays no part.
        return queued < match.GetElevatorMaxQueuePerFloor(elevatorBlockId);
    }
    if (queued + inside >= currentMaxPeopleInsideBuilding) {
        return false;
    }
    // Both limits apply: with room for 10, a queue limit of 3, 4 inside and 3 queued, there is
    // space left, but the queue is full and the answer is no.
    return queued < buildingTemplate->baseMaxCharsOnQueue;
}

void TowerBuildingBaseRaw::RemovePeopleFromBuildingInside(TowerCharacterRaw& refChar) {
    cachedCanCharacterJoinQueue.reset();
    // A character may be in one of the two lists, not both, so finding it in the other one is an
    // error. A character in neither list passes without effect.
    if (std::find(charsOnQueue.begin(), charsOnQueue.end(), &refChar) != charsOnQueue.end()) {
        throw TowerError("ERROR removing char[" + std::to_string(refChar.characterId) +
                         "] from INSIDE but char was on QUEUE (?"
                         "?)");
    }
    charsInsideNow.erase(std::remove(charsInsideNow.begin(), charsInsideNow.end(), &refChar),
                         charsInsideNow.end());
    isPendingUpdateSillhouettes = true;
}

void TowerBuildingBaseRaw::RemovePeopleFromBuildingQueue(TowerCharacterRaw& refChar) {
    cachedCanCharacterJoinQueue.reset();
    if (std::find(charsInsideNow.begin(), charsInsideNow.end(), &refChar) != charsInsideNow.end()) {
        throw TowerError("ERROR removing char[" + std::to_string(refChar.characterId) +
                         "] from QUEUE but char was INSIDE (?"
                         "?)");
    }
    // The others keep their order, so whoever stood behind the front moves up and is next to be
    // let in.
    charsOnQueue.erase(std::remove(charsOnQueue.begin(), charsOnQueue.end(), &refChar), charsOnQueue.end());
}

// Does not add the character to a list itself; it only marks what depends on the people inside as
// out of date.
void TowerBuildingBaseRaw::OnCharEntered(TowerCharacterRaw&) {
    cachedCanCharacterJoinQueue.reset();
    isPendingUpdateSillhouettes = true;
}

void TowerBuildingBaseRaw::ClearAllocatedParkingIfApplicable() {
    // An id of 0 means no spot is allocated and saves asking the match. The id is kept for as long
    // as the match still holds the spot.
    if (lastCachedAllocatedCharId != 0 && !match.IsParkingSpotHeld(*this)) {
        lastCachedAllocatedCharId = 0;
    }
}

void TowerBuildingBaseRaw::TickBuildingBaseSimulation() {
    if (!innerMechanics) {
        return;
    }
    // Has to come before the queue steps, which compare against the maximum number of people
    // computed here.
    if (isPendingRecalculateCachedVars) {
        RecalculateAllCachedVars();
    }
    const auto inside = static_cast<int>(charsInsideNow.size());
    // Only a full hotel turns its queue away; in other buildings people wait for a place. The two
    // queue steps exclude each other, since one needs a full building and the other free room.
    if (InnerType() == TowerBuildingInnerMechanicsType::INNER_HOTEL &&
        inside >= currentMaxPeopleInsideBuilding && !charsOnQueue.empty()) {
        SendWholeQueueAway();
    }
    // Elevator passengers wait on the shafts' queues for the cars, never to be let in here.
    if (InnerType() != TowerBuildingInnerMechanicsType::INNER_ELEVATOR && !charsOnQueue.empty() &&
        inside < currentMaxPeopleInsideBuilding) {
        // Handles one person per tick, so a long queue empties over several ticks.
        AdmitOrDropQueueFront();
    }
    innerMechanics->TickMechanicsSimulationOuter();
}

// Must match what the tick does: any work added there that cannot wait has to make this false. A
// pending recalculation counts as work, and so does a waiting queue, except an elevator's while
// the shortcut is enabled.
bool TowerBuildingBaseRaw::IsInnerTickIdleUntilNextQuarterHour() const {
    // Elevator passengers wait on the shafts' queues for the cars: those queues give the building's
    // own step nothing to do.
    const bool isQueueIdle =
        charsOnQueue.empty() || (InnerType() == TowerBuildingInnerMechanicsType::INNER_ELEVATOR &&
                                 match.shortcuts.isElevatorQueueIdleForBuildingTickEnabled);
    return !innerMechanics ||
           (!isPendingRecalculateCachedVars && isQueueIdle && innerMechanics->IsIdleUntilNextQuarterHour());
}

void TowerBuildingBaseRaw::SendWholeQueueAway() {
    // Leaving the queue changes it: walk a copy.
    const std::vector<TowerCharacterRaw*> queued = charsOnQueue;
    for (TowerCharacterRaw* person : queued) {
        // One person's exit may take others out of the queue as well; those are passed over. The
        // test compares pointers without touching the character.
        if (std::find(charsOnQueue.begin(), charsOnQueue.end(), person) == charsOnQueue.end()) {
            continue;
        }
        match.ExecuteCharExitQueue(*this, *person);
        // A full hotel: look for another room.
        person->ResetCurrentGoalTarget();
    }
}

// Needs a queue that is not empty, which the tick checks. A front person who is no longer at the
// entrance is dropped, as they would otherwise block everyone behind them.
void TowerBuildingBaseRaw::AdmitOrDropQueueFront() {
    TowerCharacterRaw& front = *charsOnQueue.front();
    if (front.IsCharStillOnQueueAndOnBuildingEntrance(*this)) {
        match.ExecuteCharEnterBuildingFromQueue(*this, front);
        return;
    }
    // Logged before the exit below, so the message shows the position and state in which the
    // person was found.
    if (numRareCaseLogMessages % RARE_CASE_LOG_PERIOD == RARE_CASE_LOG_AT) {
        TowerLogDevelopment(match.log, "RARE case: char ENTER QUEUE but not in front - building[" +
                                           ToString() + "] charPos[" + front.currentPos.ToString() +
                                           "] buildPos[" + positionCoords.ToString() + "] state[" +
                                           TowerCharacterMoveStateMethods::GetStringOfType(front.moveState) +
                                           "]");
    }
    // Counts every occurrence, logged or not, as the spacing of the messages depends on it.
    ++numRareCaseLogMessages;
    match.ExecuteCharExitQueue(*this, front);
}
