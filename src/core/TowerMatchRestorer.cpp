/*
 * Rebuilds a match from a saved header, in a fixed order where later steps use what earlier ones
 * left behind. An unknown tower or a header out of range ends the load with null, while a bad
 * person, building or link is dropped, noted in the problems and the load goes on. Accepted people
 * are indexed in peopleById and accepted buildings in loadedRecords, and the reports, elevators,
 * parking spots and people inside are joined through these two. The records in loadedRecords point
 * into the header, which must therefore stay unchanged and alive during the restore.
 */
#include "core/TowerMatchRestorer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "core/TowerGameManager.h"
#include "core/TowerMatchReportingManager.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerSaveDataMainHeaderRaw.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingCacheManager.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerCharacterRaw.h"
#include "platform/TowerDebugLog.h"

namespace {

constexpr float FIRST_AUTOMATIC_SAVE_AFTER_LOAD_SECONDS = 10.0f;
// Far beyond any real tower, far below where the counters and clocks would overflow.
constexpr int MAX_LOADED_ID = 100'000'000;
// Two such values still add up within a 32-bit int: 2,000,000,000 against a limit of
// 2,147,483,647.
constexpr int MAX_LOADED_SECONDS = 1'000'000'000;

// Why the record cannot become a building of this match; nothing when it can.
std::optional<std::string> CheckBuildingRecord(TowerCurrentMatch& match, const TowerSaveDataBuildingRaw& r,
                                               const TowerBuildingTemplate& t) {
    // A building needs an id above 0, but an elevator block id of 0 is valid and means that the
    // building is no part of an elevator.
    if (r.buildingId <= 0 || r.buildingId > MAX_LOADED_ID || r.elevatorBlockId < 0 ||
        r.elevatorBlockId > MAX_LOADED_ID) {
        return "invalid id";
    }
    const bool isElevatorBase = r.elevatorBlockId > 0 && !t.IsElevatorShaft();
    // Only an elevator base may come without a place, so it alone skips the tile and floor checks.
    // Shafts carry a block id too, but stand on floors and are checked like other buildings.
    if (!(isElevatorBase && r.positionCoords == TowerCoordsFloorTile::NULL_COORDS)) {
        const TowerTowerDefsRaw& def = match.GetTowerDef();
        const TowerCoordsFloorTile& p = r.positionCoords;
        // The right edge may touch the tower's edge but not pass it: with 20 tiles per floor, a
        // building 4 wide may start at tile 16 (16 + 4 = 20) but not at 17.
        if (p.tileIndex < 0 || p.tileIndex + t.tilesWidth > def.numTilesPerFloor) {
            return "tiles outside the tower";
        }
        // Each floor the building spans must exist: one that is 2 high on floor 5 needs floors 5
        // and 6. This is why Restore loads the floors before the buildings.
        for (int f = p.floorIndex; f < p.floorIndex + t.tilesHeight; ++f) {
            if (match.GetFloor(f) == nullptr) {
                return "floor " + std::to_string(f) + " not built";
            }
        }
    }
    // Level indices run from -1 to one below the number of levels, so a module with 3 levels takes
    // -1 to 2. A saved entry beyond the template's modules has 0 levels, and only -1 passes.
    for (std::size_t m = 0; m < r.moduleLevelIndexArray.size(); ++m) {
        const int level = r.moduleLevelIndexArray[m];
        const int levels =
            m < t.moduleTemplates.size() ? static_cast<int>(t.moduleTemplates[m]->moduleLevels.size()) : 0;
        if (level < -1 || level >= levels) {
            return "module level out of range";
        }
    }
    // An upgrade leads to the next level, which must exist: of 3 levels, a module at index 1 can
    // go to 2, but one at 2 cannot go to 3. A module without a saved level counts as -1, so its
    // upgrade leads to level 0.
    if (r.moduleBeingUpgradedIndex >= 0) {
        const auto m = static_cast<std::size_t>(r.moduleBeingUpgradedIndex);
        const int level = m < r.moduleLevelIndexArray.size() ? r.moduleLevelIndexArray[m] : -1;
        if (m >= t.moduleTemplates.size() ||
            level + 1 >= static_cast<int>(t.moduleTemplates[m]->moduleLevels.size())) {
            return "module upgrade out of range";
        }
    } else if (r.moduleBeingUpgradedIndex != -1) {
        // Below zero only -1 is accepted, which stands for no upgrade running.
        return "module upgrade out of range";
    }
    if (r.baseConstructionTimeLeftSecs < 0 || r.moduleBeingUpgradedTimeLeftSecs < 0 ||
        r.baseConstructionTimeLeftSecs > MAX_LOADED_SECONDS ||
        r.moduleBeingUpgradedTimeLeftSecs > MAX_LOADED_SECONDS) {
        return "time left out of range";
    }
    return std::nullopt;
}

}  // namespace

TowerMatchRestorer::TowerMatchRestorer(TowerGameManager& game, const TowerSaveDataMainHeaderRaw& header,
                                       TowerCurrentMatch::TowerLoadProblems& problems)
    : game(game), h(header), problems(problems) {}

std::unique_ptr<TowerCurrentMatch> TowerMatchRestorer::Restore() {
    const TowerTowerDefsRaw* def = FindTowerOfHeader();
    if (def == nullptr) {
        return nullptr;
    }
    // Built only after the header has passed, so a refused header leaves no half-filled match
    // behind.
    auto match = std::make_unique<TowerCurrentMatch>(game, *def, h.matchId);
    TowerCurrentMatch& m = *match;
    m.isMatchLive = true;
    m.Presentation().cacheIsMatchStartAnim = false;
    // The counters first: the floors' pieces below take new ids.
    RestoreMoneyAndIdCounters(m);
    RestoreClockAndProgress(m);
    // IsHeaderInRange does not look at these two times, so they are brought into range here
    // instead of refusing the match: -5 becomes 0.
    m.LoadInitialFloors(h.unlockedFloorIndexMin, h.unlockedFloorIndexMax,
                        std::clamp(h.minFloorUnderConstructionSecondsTimeLeft, 0, MAX_LOADED_SECONDS),
                        std::clamp(h.maxFloorUnderConstructionSecondsTimeLeft, 0, MAX_LOADED_SECONDS));
    // People first, indexed by id, as the buildings' records name them.
    RestorePeople(m);
    RestoreBuildings(m);
    // Needs loadedRecords, to leave out the lines of buildings that were refused.
    RestoreReports(m);
    // Must run before people go inside: shafts get their block id here, and
    // RestorePeopleInsideBuildings knows elevator parts by that id and passes over them.
    JoinShaftsToElevators(m);
    RestoreParkingSpotsOfPeople(m);
    RestorePeopleInsideBuildings(m);
    // The steps above have added and removed buildings and filled them with people, so counts
    // taken earlier no longer hold.
    m.buildingsCache->MarkCountsStale();
    RestoreConstructionDurations(m);
    // The restored quest shows the progress its buildings make, as it did before the save.
    m.QuestManager().RefreshProgressCount();
    m.isPendingInitializeLoadedMatch = true;
    m.simulationInfo.isCurrentTickMatchLoad = true;
    return match;
}

// Gives null and marks the header as a problem when the tower is unknown or the header does not
// fit it. The pointer returned leads to the configuration's own definition, not to a copy.
const TowerTowerDefsRaw* TowerMatchRestorer::FindTowerOfHeader() {
    ITowerDebugLog& log = game.Platform().log;
    const auto& defs = game.ConfigTextFiles().GetTowerDefs();
    const auto defIt = defs.find(h.towerId);
    if (defIt == defs.end()) {
        log.Log("ERROR - loading match of unknown tower: " + std::to_string(h.towerId));
        problems.header = true;
        return nullptr;
    }
    if (!IsHeaderInRange(defIt->second)) {
        log.Log("ERROR - loading match whose header is out of range: floors " +
                std::to_string(h.unlockedFloorIndexMin) + " to " + std::to_string(h.unlockedFloorIndexMax));
        problems.header = true;
        return nullptr;
    }
    return &defIt->second;
}

bool TowerMatchRestorer::IsHeaderInRange(const TowerTowerDefsRaw& def) const {
    const bool hasFloors = h.unlockedFloorIndexMin <= h.unlockedFloorIndexMax;
    // Played seconds and the hour index start at 0. The start of the day and the double-income
    // values may also be negative, so for them the size is what is compared.
    const bool isClockSane = h.totalPlayedRealSeconds >= 0 &&
                             h.totalPlayedRealSeconds <= MAX_LOADED_SECONDS && h.currentRealHourIndex >= 0 &&
                             h.currentRealHourIndex <= MAX_LOADED_SECONDS &&
                             std::abs(h.currentSimDayStartedAtRealSeconds) <= MAX_LOADED_SECONDS &&
                             std::abs(h.prizeDoubleIncomeSeconds) <= MAX_LOADED_SECONDS &&
                             std::abs(h.prizeDoubleIncomeStartTick) <= MAX_LOADED_SECONDS;
    // A counter of 0 is valid and means that no id has been given out yet.
    const bool areCountersSane = h.lastUsedBuildingId >= 0 && h.lastUsedBuildingId <= MAX_LOADED_ID &&
                                 h.lastUsedCharacterId >= 0 && h.lastUsedCharacterId <= MAX_LOADED_ID &&
                                 h.lastUsedElevatorBlockId >= 0 && h.lastUsedElevatorBlockId <= MAX_LOADED_ID;
    // Floor indices start at 0, so a tower of 30 floors allows 29 as the highest. The money must
    // be finite, because a NaN or infinity would spread into every later sum.
    return hasFloors && h.unlockedFloorIndexMin >= 0 && h.unlockedFloorIndexMax < def.totalFloors &&
           std::isfinite(h.currentMoney) && isClockSane && areCountersSane;
}

void TowerMatchRestorer::RestoreMoneyAndIdCounters(TowerCurrentMatch& m) {
    m.currentMoney = h.currentMoney;
    m.lastUsedBuildingId = h.lastUsedBuildingId;
    m.lastUsedCharacterId = h.lastUsedCharacterId;
    m.lastUsedElevatorBlockId = h.lastUsedElevatorBlockId;
    // The counters are raised to the highest id found in the records, so that new ids cannot meet
    // saved ones: with 50 in the header and a building 57, the counter becomes 57. Otherwise a
    // floor piece made next could take the id of a saved building, which would then be refused.
    for (const TowerSaveDataBuildingRaw& r : h.allBuildingsSaveRaw) {
        // Ids out of range do not count, as their records are refused later; a huge one would
        // otherwise push the counter past its limit.
        if (r.buildingId > 0 && r.buildingId <= MAX_LOADED_ID) {
            m.lastUsedBuildingId = std::max(m.lastUsedBuildingId, r.buildingId);
        }
        if (r.elevatorBlockId > 0 && r.elevatorBlockId <= MAX_LOADED_ID) {
            m.lastUsedElevatorBlockId = std::max(m.lastUsedElevatorBlockId, r.elevatorBlockId);
        }
    }
    for (const TowerSaveDataCharacterRaw& r : h.allCharsSaveRaw) {
        if (r.characterId > 0 && r.characterId <= MAX_LOADED_ID) {
            m.lastUsedCharacterId = std::max(m.lastUsedCharacterId, r.characterId);
        }
    }
}

void TowerMatchRestorer::RestoreClockAndProgress(TowerCurrentMatch& m) {
    TowerConfigTextFiles& config = game.ConfigTextFiles();
    ITowerDebugLog& log = game.Platform().log;
    m.Clock().matchStartDateTime = h.matchStartDateTime;
    m.Clock().lastProcessedDateTime = h.lastProcessedDateTime;
    // The present starts at the last processed moment, so the restored match begins with no time
    // between the two.
    m.Clock().currentNowDateTime = h.lastProcessedDateTime;
    m.Clock().totalPlayedRealSeconds = h.totalPlayedRealSeconds;
    m.Clock().currentRealHourIndex = h.currentRealHourIndex;
    m.Clock().currentRealDayIndex = h.currentRealDayIndex;
    m.Clock().currentSimDayStartedAtRealSeconds = h.currentSimDayStartedAtRealSeconds;
    m.Notifications().bannerAccumulatedMoneyIncome = h.bannerAccumulatedMoneyIncome;
    m.Notifications().bannerAccumulatedGemIncome = h.bannerAccumulatedGemIncome;
    m.Notifications().nativeAccumulatedMoneyIncome = h.nativeAccumulatedMoneyIncome;
    m.Notifications().nativeAccumulatedGemIncome = h.nativeAccumulatedGemIncome;
    m.VisitorFlow().totalReleasedPeopleCount = h.totalReleasedPeopleCount;
    m.Notifications().hasGivenBonusTodayForNotMissingBuildings = h.hasGivenBonusTodayForNotMissingBuildings;
    // A code the configuration does not know is dropped and the others are kept. The problem is
    // noted under the header although the match still loads, so that mark alone does not mean a
    // failed load.
    for (const std::string& code : h.purchasedUnlockedBuildings) {
        if (config.HasBuildingTemplate(code)) {
            m.purchasedUnlockedBuildings.push_back(code);
        } else {
            log.Log("(NonExcep) skipped saved unlock of unknown building " + code);
            problems.header = true;
        }
    }
    // Having no saved quest is no problem; only one that cannot be restored is noted, and the
    // match goes on without stopping the load.
    if (h.currentQuestSaveDataRaw && !m.QuestManager().RestoreFromSaveData(*h.currentQuestSaveDataRaw)) {
        problems.quest = true;
    }
    m.Notifications().prizeDoubleIncomeSeconds = h.prizeDoubleIncomeSeconds;
    m.Notifications().prizeDoubleIncomeStartTick = h.prizeDoubleIncomeStartTick;
    m.Notifications().currentCountOfGreatWorkToasts = h.currentCountOfGreatWorkToasts;
    m.Notifications().currentCountOfMissingBuildingToasts = h.currentCountOfMissingBuildingToasts;
    const float now = game.Platform().realTime.GetRealtimeSinceStartup();
    // The last save is set ahead of the present: loading at 40 s gives 50 s, so the wait for the
    // next automatic save counts from there.
    m.lastSaveTime = now + FIRST_AUTOMATIC_SAVE_AFTER_LOAD_SECONDS;
    m.lastMatchLoadedTimePlayedSeconds = m.Clock().totalPlayedRealSeconds;
    m.lastMatchLoadedAtTime = now;
    // The praise and the missing-building count wait from the load, as after a start.
    m.Notifications().lastCheckShowPraiseGreatWorkTime = m.Clock().totalPlayedRealSeconds;
    m.Notifications().lastIncrementMissingBuildingToastTime = m.Clock().totalPlayedRealSeconds;
    // Reads the clock, so it has to follow the lines that restore it.
    m.simulationInfo.UpdateData(m.Clock().totalPlayedRealSeconds, m.Clock().currentSimDayStartedAtRealSeconds,
                                false);
}

// Takes over the saved people, but not yet their building or parking spot, as the buildings do not
// exist at this point. Of two records with the same id the first is kept.
void TowerMatchRestorer::RestorePeople(TowerCurrentMatch& m) {
    ITowerDebugLog& log = game.Platform().log;
    for (const TowerSaveDataCharacterRaw& r : h.allCharsSaveRaw) {
        // On a built floor, on its tiles or at the street beside them.
        const TowerCoordsFloorTile& p = r.currentPos;
        // Having no place is valid. Otherwise the floor must be unlocked and the tile between the
        // spawn tile and the last one, both included.
        const bool isPlaced =
            p == TowerCoordsFloorTile::NULL_COORDS ||
            (p.floorIndex >= m.unlockedFloorIndexMin && p.floorIndex <= m.unlockedFloorIndexMax &&
             p.tileIndex >= TowerCharacterRaw::CHAR_SPAWN_TILE_POS &&
             p.tileIndex <= m.simulationInfo.maxTileIndex);
        // All three must hold: a regular visitor, not come by metro, and in the state of being
        // inside the tower. Other records are skipped.
        const bool isKnownKind = r.charType == TowerCharacterType::REGULAR_VISITOR &&
                                 r.sourceType != TowerPeopleSourceType::METRO &&
                                 r.currentMajorState == TowerCharacterStateType::INSIDE_TOWER;
        // Nobody can have entered later than the time played so far, which is why the clock is
        // restored before the people. NOT_SET_TIME itself is accepted.
        const bool isTimeSane = r.enteredTowerAtTime >= TowerCharacterRaw::NOT_SET_TIME &&
                                r.enteredTowerAtTime <= m.Clock().totalPlayedRealSeconds &&
                                r.timeSpentOnCurrentBuilding >= 0 &&
                                r.timeSpentOnCurrentBuilding <= MAX_LOADED_SECONDS;
        if (r.characterId <= 0 || r.characterId > MAX_LOADED_ID || peopleById.count(r.characterId) != 0 ||
            !isPlaced || !isKnownKind || !isTimeSane) {
            log.Log("(NonExcep) skipped saved person " + std::to_string(r.characterId));
            problems.chars = true;
            continue;
        }
        // The index keeps the address of the match's own person, and the later steps change the
        // person through it.
        peopleById[r.characterId] =
            &m.AddCharacterToInsideList(TowerCharacterRaw::BuildCharFromSaveData(m, r));
        // Set aside until RestorePeopleInsideBuildings has put the person in a building; a person
        // who ends up in none never gets it.
        timeOnBuildingById[r.characterId] = r.timeSpentOnCurrentBuilding;
    }
    // One report covers all the skipped people; the log names each of them.
    if (problems.chars) {
        game.ReportError("LOAD_ERROR_CHARS_A");
    }
}

void TowerMatchRestorer::RestoreBuildings(TowerCurrentMatch& m) {
    TowerConfigTextFiles& config = game.ConfigTextFiles();
    ITowerDebugLog& log = game.Platform().log;
    for (const TowerSaveDataBuildingRaw& r : h.allBuildingsSaveRaw) {
        // Passed over without marking a problem: Restore has already handed the header's
        // construction times to LoadInitialFloors.
        if (r.buildingTypeCode == TowerConstants::BUILD_FLOOR_UNDER_CONSTRUCTION) {
            log.Log("ERROR - saving FLOOR UNDER CONSTR? WTF");
            continue;
        }
        // Holds the first reason against the record. Each later check runs only while it is empty,
        // so a reason once found is not replaced by another.
        std::optional<std::string> refusal;
        if (!config.HasBuildingTemplate(r.buildingTypeCode) ||
            config.GetBuildingTemplate(r.buildingTypeCode).IsTilePiece()) {
            refusal = "unknown building code " + r.buildingTypeCode;
        }
        // Null for a refused code, so the template is used below only where the refusal is empty
        // or the pointer has been checked.
        const TowerBuildingTemplate* t = refusal ? nullptr : &config.GetBuildingTemplate(r.buildingTypeCode);
        if (!refusal) {
            refusal = CheckBuildingRecord(m, r, *t);
        }
        const bool isElevator =
            t != nullptr && t->innerMechanicsType == TowerBuildingInnerMechanicsType::INNER_ELEVATOR;
        const bool isElevatorBase = isElevator && !t->IsElevatorShaft();
        // A block id and elevator mechanics must come together: a shop with block 5 is refused,
        // and so is an elevator with block 0.
        if (!refusal && (r.elevatorBlockId != 0) != isElevator) {
            refusal = "elevator block of a building that is no elevator, or an elevator without one";
        } else if (!refusal && isElevatorBase && r.positionCoords != TowerCoordsFloorTile::NULL_COORDS) {
            refusal = "elevator base with a place";
        } else if (!refusal && isElevatorBase && m.GetElevatorBlockById(r.elevatorBlockId) != nullptr) {
            // Each accepted base creates its block below, so a second base with the same block id
            // finds it already there.
            refusal = "elevator block used twice";
        }
        if (!refusal) {
            try {
                auto owned = std::make_unique<TowerBuildingBaseRaw>(
                    m, r.buildingId, *t, r.positionCoords, static_cast<float>(r.baseConstructionTimeLeftSecs),
                    r.buildingCreationHourIndex);
                for (std::size_t k = 0; k < r.moduleLevelIndexArray.size(); ++k) {
                    owned->moduleLevelIndexArray[k] = r.moduleLevelIndexArray[k];
                }
                owned->moduleBeingUpgradedIndex = r.moduleBeingUpgradedIndex;
                owned->moduleBeingUpgradedTimeLeftSecs =
                    r.moduleBeingUpgradedIndex >= 0 ? static_cast<float>(r.moduleBeingUpgradedTimeLeftSecs)
                                                    : -1.0f;
                if (owned->moduleBeingUpgradedTimeLeftSecs > 0.0f) {
                    // A first value only: after a load the full duration is not known here, and
                    // RestoreConstructionDurations sets it once all buildings stand.
                    owned->totalConstructionTimeSecs = owned->moduleBeingUpgradedTimeLeftSecs;
                }
                owned->isPendingRecalculateCachedVars = true;
                if (owned->moduleBeingUpgradedIndex >= 0) {
                    m.mayHaveModuleUpgradeRunning = true;
                }
                // The move leaves the local pointer empty, so from here on the building is reached
                // through the returned reference.
                TowerBuildingBaseRaw& b = m.buildingsCache->AddBuildingToContainers(std::move(owned));
                // Only the base creates the block and gets its id now. A shaft may come before its
                // base in the saved list, so shafts wait for JoinShaftsToElevators.
                if (isElevatorBase) {
                    auto block = std::make_unique<TowerBuildingElevatorBlockRaw>(m, r.elevatorBlockId, b);
                    m.buildingsCache->AddElevatorBlock(std::move(block));
                    b.SetElevatorBlockId(r.elevatorBlockId);
                }
            } catch (const TowerError& e) {
                // Another building on its tiles, or its id already taken.
                refusal = e.what();
            }
        }
        if (refusal) {
            log.Log("(NonExcep) skipped saved building " + std::to_string(r.buildingId) + ": " + *refusal);
            problems.buildings = true;
            continue;
        }
        // Reached by accepted records only, so the later steps never meet a refused one. The
        // pointer leads into the header's list.
        loadedRecords[r.buildingId] = &r;
    }
}

void TowerMatchRestorer::RestoreReports(TowerCurrentMatch& m) {
    std::vector<TowerSaveDataReportLineRaw> reportLines;
    for (const TowerSaveDataReportLineRaw& line : h.allReportDataSaveRaw) {
        // The loader stops at the first line that fails, so a single line of a refused building
        // would cost all the lines after it. Such lines are taken out first; tower lines have no
        // building id and stay.
        if (line.buildingId > 0 && loadedRecords.count(line.buildingId) == 0) {
            problems.report = true;
            continue;
        }
        reportLines.push_back(line);
    }
    if (!m.matchReporting->LoadFromSaveDataReportLines(reportLines)) {
        problems.report = true;
    }
}

void TowerMatchRestorer::JoinShaftsToElevators(TowerCurrentMatch& m) {
    ITowerDebugLog& log = game.Platform().log;
    // From block id to the tile of the first shaft accepted for it. A block missing here at the
    // end has no shaft at all.
    std::map<int, int> columnOfBlock;
    for (const auto& [id, r] : loadedRecords) {
        TowerBuildingBaseRaw* b = m.GetBuildingById(id);
        if (b == nullptr || !b->Template().IsElevatorShaft()) {
            continue;
        }
        TowerBuildingElevatorBlockRaw* block = m.GetElevatorBlockById(r->elevatorBlockId);
        const int tile = b->positionCoords.tileIndex;
        const auto column = columnOfBlock.find(r->elevatorBlockId);
        // The block must exist, use this shaft's building code and stand in one column: once a
        // shaft of block 3 is accepted at tile 12, another at tile 13 is removed.
        const bool fits = block != nullptr && block->GetShaftBuildingCode() == b->TypeCode() &&
                          (column == columnOfBlock.end() || column->second == tile);
        if (!fits) {
            log.Log("(NonExcep) removed saved elevator floor " + std::to_string(id) +
                    " that fits no elevator");
            problems.buildings = true;
            // The building goes but its record stays in loadedRecords, so the later steps must
            // check that GetBuildingById still finds it.
            m.DeleteConstructionImmediatelly(*b);
            continue;
        }
        // Does nothing when the block already has a column, so the first tile stays the measure.
        columnOfBlock.emplace(r->elevatorBlockId, tile);
        b->SetElevatorBlockId(r->elevatorBlockId);
    }
    // Walks a copy of the list, because deleting a block inside the loop changes the original.
    for (TowerBuildingElevatorBlockRaw* block :
         std::vector<TowerBuildingElevatorBlockRaw*>(m.buildingsCache->AllElevatorBlocks())) {
        if (columnOfBlock.count(block->elevatorBlockId) == 0) {
            log.Log("(NonExcep) removed saved elevator " + std::to_string(block->elevatorBlockId) +
                    " without floors");
            problems.buildings = true;
            // The base goes before its block, and only if the block still has one.
            if (TowerBuildingBaseRaw* base = block->BaseBuilding()) {
                m.DeleteConstructionImmediatelly(*base);
            }
            m.DeleteElevatorBlock(*block);
            continue;
        }
        // Told once per elevator, after all its shafts have been joined, rather than for each
        // shaft.
        block->OnFloorsStructureChanged();
    }
    // Reported here and not in RestoreBuildings, so that one report covers both the refused
    // buildings and the elevator parts removed above.
    if (problems.buildings) {
        game.ReportError("LOAD_ERROR_BUILDINGS_A");
    }
}

void TowerMatchRestorer::RestoreParkingSpotsOfPeople(TowerCurrentMatch& m) {
    // Kept apart from the problem mark, which RestorePeople may already have set; otherwise its
    // skipped people would be reported here as failed links.
    bool linksFailed = false;
    for (const TowerSaveDataCharacterRaw& r : h.allCharsSaveRaw) {
        const auto person = peopleById.find(r.characterId);
        if (r.allocatedParkingSpotId == 0 || person == peopleById.end()) {
            continue;
        }
        TowerBuildingBaseRaw* spot = m.GetBuildingById(r.allocatedParkingSpotId);
        // The id must lead to a parking spot that nobody holds. When two people claim the same
        // spot, the first keeps it and the second stays in the match without one.
        if (spot == nullptr || spot->InnerType() != TowerBuildingInnerMechanicsType::INNER_PARKING ||
            m.IsParkingSpotHeld(*spot)) {
            linksFailed = true;
            continue;
        }
        // The link is kept on both sides, so the person and the spot must be set together.
        person->second->allocatedParkingSpotId = spot->buildingId;
        spot->lastCachedAllocatedCharId = r.characterId;
    }
    if (linksFailed) {
        problems.chars = true;
        game.ReportError("LOAD_ERROR_CHARS_LINKS_B");
    }
}

// Sets the full duration of each construction or upgrade that was running. With 30 s left of 120
// s, the total becomes 120, so 90 s count as run. Should the duration be only 20 s, the 30 s left
// win, so that the time run never falls below zero.
void TowerMatchRestorer::RestoreConstructionDurations(TowerCurrentMatch& m) {
    for (const auto& [id, r] : loadedRecords) {
        TowerBuildingBaseRaw* b = m.GetBuildingById(id);
        if (b == nullptr || b->Deleted() || !b->IsBuildingOrUpgradingModule()) {
            continue;
        }
        // Base construction goes first; without it, the check above leaves a module upgrade as the
        // running work.
        const float left = b->IsUnderBaseConstruction() ? b->baseConstructionTimeLeftSecs
                                                        : b->moduleBeingUpgradedTimeLeftSecs;
        // A cancel refunds by the time run, which must not start again at every load.
        b->totalConstructionTimeSecs = std::max(left, m.GetStartedConstructionDurationSecs(*b));
    }
}

void TowerMatchRestorer::RestorePeopleInsideBuildings(TowerCurrentMatch& m) {
    bool insideFailed = false;
    for (const auto& [id, r] : loadedRecords) {
        TowerBuildingBaseRaw* b = m.GetBuildingById(id);
        // Elevator parts take nobody here. A missing building is one that JoinShaftsToElevators
        // removed.
        if (b == nullptr || b->ElevatorBlockId() != 0) {
            continue;
        }
        // Done before the loop, which reads the limit on people inside.
        b->RecalculateAllCachedVars();
        // Stairs and buildings being built or upgraded hold nobody.
        const bool takesPeople = b->InnerType() != TowerBuildingInnerMechanicsType::INNER_STAIRS &&
                                 !b->IsBuildingOrUpgradingModule();
        for (int personId : r->charsInsideNowIds) {
            const auto person = peopleById.find(personId);
            // No failure here: the id belongs to nobody that was restored, and a person who was
            // skipped has been noted already.
            if (person == peopleById.end()) {
                continue;
            }
            TowerCharacterRaw& c = *person->second;
            // With a limit of 4, the fifth person listed finds 4 inside and is left out.
            const bool isFull =
                static_cast<int>(b->charsInsideNow.size()) >= b->currentMaxPeopleInsideBuilding;
            // Someone already inside was placed by an earlier entry, so a person named twice stays
            // where they were first put. Whoever is refused remains in the match, just in no
            // building.
            if (c.moveState == TowerCharacterMoveState::INSIDE_BUILDING || isFull || !takesPeople) {
                insideFailed = true;
                continue;
            }
            // The person's state and ids and the building's list describe the same stay and have
            // to change together.
            c.moveState = TowerCharacterMoveState::INSIDE_BUILDING;
            c.cacheCurrentBuildingInsideId = b->buildingId;
            c.cacheLastBuildingInsideId = b->buildingId;
            c.timeOnCurrentBuilding = static_cast<float>(timeOnBuildingById[personId]);
            b->charsInsideNow.push_back(&c);
            m.buildingsCache->MarkInnerTickBusy(b->buildingId);
            // One more person inside may change who can join the queue, so the remembered answer
            // is dropped.
            b->InvalidateCanCharacterJoinQueue();
        }
    }
    if (insideFailed) {
        // Who is inside is kept in the buildings file, the people in theirs.
        problems.buildings = true;
        problems.chars = true;
        game.ReportError("LOAD_ERROR_CHARS_INSIDE_C");
    }
}
