// The match's economy of buildings: what placing, upgrading, cancelling and selling cost and pay,
// and finishing sooner with gems.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "core/TowerAnalyticsEventManager.h"
#include "core/TowerCanBuildBuildingData.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerPlaceBuildingAction.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerPrefsManager.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "text/TowerUtils.h"

namespace {

// Above zero on purpose: TickBuildingConstructionTime skips buildings with no time left, so a
// duration of 0 would never reach OnConstructionFinished. With 0.001 the next tick brings it to
// -0.999 and finishes it.
constexpr float FREE_INITIAL_BUILDING_SECONDS = 0.001f;
// Equals the threshold the countdown ticks use. A countdown set to this value drops to -0.5 on the
// next tick and ends there by the normal route.
constexpr float FINISHED_AT_SECONDS_LEFT = 0.5f;
constexpr float TUTORIAL_MAX_CONSTRUCTION_SECONDS = 5.0f;

// Floors of a car ramp below the two that reach the street by themselves; 64 bits, since a ghost
// may be asked about any floor index.
std::int64_t RampFloorsDeeper(int groundFloor, int rampFloor) {
    // With the ground floor at 5, ramps on floors 4 and 3 give 0, floor 2 gives 1 and floor 1
    // gives 2. Floors above ground would come out negative and are raised to 0.
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(groundFloor) - rampFloor - 2);
}

// The price and time of these depend on where they stand, so the functions that know only a type
// code refuse them.
bool IsShaftOrRamp(std::string_view code) {
    return code == TowerConstants::BUILD_ELEVATOR_SHAFT_SMALL ||
           code == TowerConstants::BUILD_ELEVATOR_SHAFT_LARGE || code == TowerConstants::BUILD_CAR_RAMP;
}

}  // namespace

// Takes a price as a positive amount and books it as a negative one. Returns false when the money
// isn't there.
bool TowerCurrentMatch::SpendPriceIfAvailable(TowerMoneyTransactionType refTransactionType, double price) {
    // NaN needs a test of its own, because NaN < 0.0 is false.
    if (price < 0.0 || std::isnan(price)) {
        throw TowerError("ERRO chamando SpendMoney com valor positivo!! corrigir!!");
    }
    return SpendMoneyIfAvailable(refTransactionType, -price);
}

// existingCount is the number standing before the building being priced. With a step of 0.1 per
// building, three standing and a tower surcharge of 20 percent, a base price of 1000 becomes 1000
// * 1.3 * 1.2 = 1560.
double TowerCurrentMatch::GetConstructionPriceOfTemplateWithCount(std::string_view code,
                                                                  int existingCount) const {
    const TowerBuildingTemplate& t = towerGame.ConfigTextFiles().GetBuildingTemplate(code);
    const double countFactor =
        1.0 + TowerConstants::PRICE_INCREASE_PER_EXISTING_BUILDING * std::max(existingCount, 0);
    return t.constructionPrice * countFactor * (1.0 + GetTowerDef().buildingsAddPricePercent / 100.0);
}

float TowerCurrentMatch::GetConstructionTimeOfTemplateWithCount(std::string_view code,
                                                                int existingCount) const {
    // New buildings are timed by the current hour. GetStartedConstructionDurationSecs passes the
    // creation hour instead, so that a building begun in the fast first days keeps its short
    // duration.
    return GetConstructionTimeOfTemplateWithCount(code, existingCount, clock.currentRealHourIndex);
}

float TowerCurrentMatch::GetConstructionTimeOfTemplateWithCount(std::string_view code, int existingCount,
                                                                int realHourIndex) const {
    const TowerBuildingTemplate& t = towerGame.ConfigTextFiles().GetBuildingTemplate(code);
    const int n = std::max(existingCount, 0);
    // Time grows with the count by the same step as the price, but takes the tower's time
    // percentage instead of its price percentage.
    float d = t.constructionTimeSeconds *
              (1.0f + static_cast<float>(TowerConstants::PRICE_INCREASE_PER_EXISTING_BUILDING) *
                          static_cast<float>(n));
    d *= 1.0f + static_cast<float>(GetTowerDef().buildingsAddTimePercent) / 100.0f;
    // The first ten small offices and hotels go up fast in a tower's first two days.
    const bool isFastType =
        code == TowerConstants::BUILD_HOTEL_SMALL || code == TowerConstants::BUILD_OFFICE_SMALL;
    // n counts the buildings already there, so the test against a limit of ten holds for n from 0
    // to 9, the first ten.
    if (realHourIndex <= TowerConstants::FIRST_DAYS_FAST_CONSTRUCTION_LAST_HOUR_INDEX && isFastType &&
        n < TowerConstants::FIRST_DAYS_FAST_CONSTRUCTION_BUILDING_COUNT) {
        d *= TowerConstants::FIRST_DAYS_FAST_CONSTRUCTION_FACTOR;
    }
    return d;
}

// For types priced by count alone. Shafts and ramps throw here, so a caller that may hold any code
// has to use GetConstructionPriceNewBuildingAtLocation.
double TowerCurrentMatch::GetConstructionPriceNewBuildingOfTemplate(std::string_view code) const {
    if (IsShaftOrRamp(code)) {
        throw TowerError(
            "GetConstructionPriceNewBuilding called with SHAFT or CAR RAMP, but price/time requires location "
            "or elevBlock");
    }
    return GetConstructionPriceOfTemplateWithCount(code, buildingsCache->GetBuildingCount(code, false));
}

float TowerCurrentMatch::GetConstructionTimeNewBuildingOfTemplate(std::string_view code) const {
    if (IsShaftOrRamp(code)) {
        throw TowerError(
            "GetConstructionTimeNewBuilding called with SHAFT/RAMP, but shaft price/time requires location "
            "or elevBlock");
    }
    const float seconds =
        GetConstructionTimeOfTemplateWithCount(code, buildingsCache->GetBuildingCount(code, false));
    // The tutorial's buildings go up fast, so that the player is not kept waiting.
    const ITowerTutorialPort& tutorial = towerGame.Ports().tutorial;
    // A building that is already quick enough keeps its own time. The cap applies just to the type
    // the tutorial is asking for at this moment, so other buildings placed meanwhile take their
    // full time.
    if (seconds > TUTORIAL_MAX_CONSTRUCTION_SECONDS && tutorial.IsTutorialEnabled()) {
        const std::optional<TowerTutorialBuildRequest> request = tutorial.GetCurrentBuildRequest();
        if (request && request->buildingCode == code) {
            return TUTORIAL_MAX_CONSTRUCTION_SECONDS;
        }
    }
    return seconds;
}

// Depends on depth and not on how many ramps exist. With a base of 1000 and 500 per deeper floor,
// a ramp three floors below ground has one deeper floor and costs 1500 before the tower's
// surcharge.
double TowerCurrentMatch::GetConstructionPriceNewBuildingAtLocation_CarRamp(
    TowerCoordsFloorTile refLocation) const {
    const auto deeper = static_cast<double>(RampFloorsDeeper(GroundFloorIndex(), refLocation.floorIndex));
    const double price =
        TowerConstants::CAR_RAMP_BASE_PRICE + TowerConstants::CAR_RAMP_PRICE_PER_DEEPER_FLOOR * deeper;
    return price * (1.0 + GetTowerDef().buildingsAddPricePercent / 100.0);
}

float TowerCurrentMatch::GetConstructionTimeNewBuildingAtLocation_CarRamp(
    TowerCoordsFloorTile refLocation) const {
    const auto deeper = static_cast<double>(RampFloorsDeeper(GroundFloorIndex(), refLocation.floorIndex));
    const float seconds = TowerConstants::CAR_RAMP_BASE_SECONDS +
                          TowerConstants::CAR_RAMP_SECONDS_PER_DEEPER_FLOOR * static_cast<float>(deeper);
    return seconds * (1.0f + static_cast<float>(GetTowerDef().buildingsAddTimePercent) / 100.0f);
}

// The entry point that accepts every code. It sends ramps and shafts to their own rules first,
// because the general function throws for them.
double TowerCurrentMatch::GetConstructionPriceNewBuildingAtLocation(std::string_view code,
                                                                    TowerCoordsFloorTile refLocation) const {
    if (code == TowerConstants::BUILD_CAR_RAMP) {
        return GetConstructionPriceNewBuildingAtLocation_CarRamp(refLocation);
    }
    if (code == TowerConstants::BUILD_ELEVATOR_SHAFT_SMALL ||
        code == TowerConstants::BUILD_ELEVATOR_SHAFT_LARGE) {
        return GetConstructionPriceNewBuildingAtLocation_Elevator(code, refLocation);
    }
    return GetConstructionPriceNewBuildingOfTemplate(code);
}

// Must choose its branches as the price function above does, or a building would be priced by one
// rule and timed by another.
float TowerCurrentMatch::GetConstructionTimeNewBuildingAtLocation(std::string_view code,
                                                                  TowerCoordsFloorTile refLocation) const {
    if (code == TowerConstants::BUILD_CAR_RAMP) {
        return GetConstructionTimeNewBuildingAtLocation_CarRamp(refLocation);
    }
    if (code == TowerConstants::BUILD_ELEVATOR_SHAFT_SMALL ||
        code == TowerConstants::BUILD_ELEVATOR_SHAFT_LARGE) {
        return GetConstructionTimeNewBuildingAtLocation_Elevator(code, refLocation);
    }
    return GetConstructionTimeNewBuildingOfTemplate(code);
}

namespace {

// The level a module reaches when upgraded from `currentModuleLevelIndex` (-1 = none bought yet).
const TowerModuleLevelTemplate& NextModuleLevel(const TowerBuildingTemplate& t, std::string_view buildingType,
                                                int refModuleIndex, int currentModuleLevelIndex) {
    // These casts may wrap for negative input, but the checks below test the signed values first
    // and stop before a wrapped index is used.
    const auto module = static_cast<std::size_t>(refModuleIndex);
    // From -1 this gives level 0, the first one to buy, and from 1 it gives level 2. A module with
    // three levels therefore throws when asked from level 2.
    const auto level = static_cast<std::size_t>(currentModuleLevelIndex + 1);
    if (refModuleIndex < 0 || module >= t.moduleTemplates.size() || currentModuleLevelIndex < -1 ||
        level >= t.moduleTemplates[module]->moduleLevels.size()) {
        throw TowerError("GetConstructionPriceUpgrade: no level after " +
                         std::to_string(currentModuleLevelIndex) + " for module " +
                         std::to_string(refModuleIndex) + " of " + std::string(buildingType));
    }
    return t.moduleTemplates[module]->moduleLevels[level];
}

}  // namespace

// currentModuleLevelIndex is the level the module has now, and the price is that of the next one.
// Neither the number of buildings nor the tower's surcharge enters into it.
double TowerCurrentMatch::GetConstructionPriceUpgrade(std::string_view buildingType, int refModuleIndex,
                                                      int currentModuleLevelIndex) const {
    const TowerBuildingTemplate& t = towerGame.ConfigTextFiles().GetBuildingTemplate(buildingType);
    return NextModuleLevel(t, buildingType, refModuleIndex, currentModuleLevelIndex).constructionPrice;
}

float TowerCurrentMatch::GetConstructionTimeUpgrade(std::string_view buildingType, int refModuleIndex,
                                                    int currentModuleLevelIndex) const {
    const TowerBuildingTemplate& t = towerGame.ConfigTextFiles().GetBuildingTemplate(buildingType);
    return NextModuleLevel(t, buildingType, refModuleIndex, currentModuleLevelIndex).constructionTimeSeconds;
}

// The way in for placing by request: a refusal comes back as false, whereas CreateBuildingOnTile
// throws.
bool TowerCurrentMatch::TryPlaceBuilding(std::string_view code, TowerCoordsFloorTile coords) {
    return TowerRunAction(TowerPlaceBuildingAction{std::string(code), coords}, *this).IsDone();
}

// Puts the building up without taking any money, so payment is the caller's affair. A place that
// doesn't fit throws, hence it has to be checked beforehand if a refusal is expected.
void TowerCurrentMatch::CreateBuildingOnTile(std::string_view code, TowerCoordsFloorTile coords,
                                             bool isFree) {
    towerGame.Ports().sound.PlaySoundConstructionRandom();
    const TowerBuildingTemplate& t = towerGame.ConfigTextFiles().GetBuildingTemplate(code);
    const bool isElevator = t.innerMechanicsType == TowerBuildingInnerMechanicsType::INNER_ELEVATOR;
    if (isElevator) {
        // An elevator may start anew or extend an existing one. Both answers are accepted, and
        // CreateElevatorOnTile does the rest.
        const auto answer = CanConstructElevatorOnTile(code, coords);
        if (answer != TowerCanConstructElevatorOnTile::CAN_BUILD_NEW &&
            answer != TowerCanConstructElevatorOnTile::CAN_BUILD_EXISTING) {
            throw TowerError("ERROR cant build elevator on tile");
        }
    }
    if (!IsBuildingFootprintInsideTowerTemplate(code, coords)) {
        throw TowerError("ERROR trying to build on locked floor: " + std::to_string(coords.floorIndex));
    }
    // Check every tile before changing any, so a refused building leaves the tower as it was.
    std::vector<TowerBuildingBaseRaw*> piecesToReplace;
    // Walks the whole footprint upwards and to higher tile indices. A building 3 tiles wide and 2
    // floors high at floor 4, tile 10 covers tiles 10 to 12 on floors 4 and 5.
    for (int f = coords.floorIndex; f < coords.floorIndex + t.tilesHeight; ++f) {
        TowerFloorRaw* floor = GetFloor(f);
        if (f < unlockedFloorIndexMin || f > unlockedFloorIndexMax || floor == nullptr) {
            throw TowerError("ERROR trying to build on locked floor: " + std::to_string(f));
        }
        for (int tile = coords.tileIndex; tile < coords.tileIndex + t.tilesWidth; ++tile) {
            TowerBuildingBaseRaw* existing = floor->GetBuildingOnTile(t.buildingLayer, tile);
            // Layer 0 must have a replaceable piece on every tile, since an empty tile there is an
            // error. On other layers it is the reverse, and the tile has to be empty.
            if (t.buildingLayer == TowerBuildingLayerType::LAYER_0_BUILDINGS) {
                if (existing == nullptr) {
                    throw TowerError("ERROR invalid build location on layer 0 - null");
                }
                if (!existing->Template().IsFreeTilePiece()) {
                    throw TowerError("ERROR invalid build location on layer 0 - not placeholder/lobby: " +
                                     existing->TypeCode());
                }
                piecesToReplace.push_back(existing);
            } else if (existing != nullptr) {
                throw TowerError("ERROR building overlapping on layer 1!");
            }
        }
    }
    // From here on the tower changes. The pieces are freed, so piecesToReplace holds dangling
    // pointers after this loop and must not be read again.
    for (TowerBuildingBaseRaw* piece : piecesToReplace) {
        DeleteConstructionImmediatelly(*piece);
    }
    if (isElevator) {
        CreateElevatorOnTile(code, coords, isFree);
        return;
    }
    // Asked before the building exists, so it isn't counted among those that raise its own
    // duration.
    const float duration =
        isFree ? FREE_INITIAL_BUILDING_SECONDS : GetConstructionTimeNewBuildingAtLocation(code, coords);
    buildingFactory->CreateBaseBuilding(code, coords, duration);
}

// An empty result means the upgrade may start. Money is left out, so callers deal with the price
// themselves. The order matters too: the module index is checked before it is used to read the
// level.
TowerActionCheck TowerCurrentMatch::GetModuleUpgradeRefusal(const TowerBuildingBaseRaw& refBuilding,
                                                            int moduleIndex) const {
    using Reason = TowerActionRefusalReason;
    if (refBuilding.Deleted()) {
        return TowerActionRefusal::Of(Reason::BUILDING_GONE);
    }
    if (refBuilding.IsUnderBaseConstruction()) {
        return TowerActionRefusal::Of(Reason::UNDER_CONSTRUCTION);
    }
    if (refBuilding.moduleBeingUpgradedIndex >= 0) {
        return TowerActionRefusal::Of(Reason::UPGRADE_RUNNING);
    }
    const auto& modules = refBuilding.Template().moduleTemplates;
    if (moduleIndex < 0 || moduleIndex >= static_cast<int>(modules.size())) {
        // Players count modules from 1, so index 0 is reported as 1.
        return TowerActionRefusal::Of(Reason::NO_SUCH_MODULE, moduleIndex + 1);
    }
    // With levels 0 to 2, a module at 1 passes because 2 >= 3 is false, while one at 2 is refused.
    // A module with nothing bought stands at -1 and can go to 0.
    const int level = refBuilding.moduleLevelIndexArray[static_cast<std::size_t>(moduleIndex)];
    if (level >= TowerConstants::MAX_MODULE_LEVEL_INDEX ||
        level + 1 >= static_cast<int>(modules[static_cast<std::size_t>(moduleIndex)]->moduleLevels.size())) {
        return TowerActionRefusal::Of(Reason::MODULE_AT_TOP_LEVEL, moduleIndex + 1);
    }
    return std::nullopt;
}

bool TowerCurrentMatch::StartModuleUpgrade(TowerBuildingBaseRaw& refBuilding, int moduleIndex) {
    // A value here is a refusal, so a true condition means the upgrade can't start.
    if (GetModuleUpgradeRefusal(refBuilding, moduleIndex)) {
        return false;
    }
    const int level = refBuilding.moduleLevelIndexArray[static_cast<std::size_t>(moduleIndex)];
    // The last step that can fail. Nothing on the building has changed yet, so a lack of money
    // leaves nothing to undo.
    if (!SpendPriceIfAvailable(TowerMoneyTransactionType::SPEND_UPGRADE_MODULE,
                               GetConstructionPriceUpgrade(refBuilding.TypeCode(), moduleIndex, level))) {
        TowerPorts& ports = towerGame.Ports();
        ports.toasts.ShowBasicToast(towerGame.Texts().GetNotEnoughMoney());
        return false;
    }
    const float duration = GetConstructionTimeUpgrade(refBuilding.TypeCode(), moduleIndex, level);
    refBuilding.moduleBeingUpgradedIndex = moduleIndex;
    // Without this flag TickBuildingModuleUpgradeTime returns early and the countdown would never
    // run.
    mayHaveModuleUpgradeRunning = true;
    refBuilding.moduleBeingUpgradedTimeLeftSecs = duration;
    // Kept as the full duration, against which a cancelled upgrade's refund measures the time run.
    refBuilding.totalConstructionTimeSecs = duration;
    isPendingSaveNow = true;
    refBuilding.OnModuleUpgradeStarted();
    return true;
}

// Collects the buildings of one type on a floor that stand at the same module level and have
// nothing against an upgrade. Money isn't considered. An unknown floor or module index gives an
// empty list.
std::vector<TowerBuildingBaseRaw*> TowerCurrentMatch::GetStartableUpgradesOnFloor(
    int floorIndex, std::string_view type, int moduleIndex, int currentModuleLevelIndex) const {
    std::vector<TowerBuildingBaseRaw*> startable;
    const TowerFloorRaw* floor = GetFloor(floorIndex);
    // The index is used on moduleLevelIndexArray before GetModuleUpgradeRefusal can check it, so
    // it has to be within bounds here.
    if (floor == nullptr || moduleIndex < 0 || moduleIndex >= TowerConstants::MAX_MODULES_PER_BUILDING) {
        return startable;
    }
    for (TowerBuildingBaseRaw* b :
         floor->GetBuildingsListForLayer(TowerBuildingLayerType::LAYER_0_BUILDINGS)) {
        if (b->IsOfCode(type) && !b->IsBuildingOrUpgradingModule() && !b->Deleted() &&
            b->moduleLevelIndexArray[static_cast<std::size_t>(moduleIndex)] == currentModuleLevelIndex &&
            !GetModuleUpgradeRefusal(*b, moduleIndex)) {
            startable.push_back(b);
        }
    }
    return startable;
}

// Upgrades as many matching buildings as the money allows and returns how many were started.
int TowerCurrentMatch::StartModuleUpgradeOnFloor(int floorIndex, std::string_view type, int moduleIndex,
                                                 int currentModuleLevelIndex) {
    const TowerFloorRaw* floor = GetFloor(floorIndex);
    if (floor == nullptr) {
        return 0;
    }
    int started = 0;
    // Taken first: starting an upgrade changes no floor list, but the walk must not depend on it.
    for (TowerBuildingBaseRaw* b :
         GetStartableUpgradesOnFloor(floorIndex, type, moduleIndex, currentModuleLevelIndex)) {
        const double price = GetConstructionPriceUpgrade(type, moduleIndex, currentModuleLevelIndex);
        // All of them cost the same, so once one is too dear the rest are as well. With 250 in
        // cash and a price of 100, two start and the loop ends at 50. Stopping here also spares
        // the player the toast StartModuleUpgrade shows when money is short.
        if (currentMoney < price) {
            break;
        }
        started += StartModuleUpgrade(*b, moduleIndex) ? 1 : 0;
    }
    return started;
}

// Matches on type and level alone, while GetStartableUpgradesOnFloor also leaves out buildings
// that are busy or refused. The two numbers can therefore differ for the same floor.
int TowerCurrentMatch::GetCountOfPossibleUpgradesOnFloor(int floorIndex, std::string_view type,
                                                         int moduleTypeIndex,
                                                         int currentModuleLevelIndex) const {
    const TowerFloorRaw* floor = GetFloor(floorIndex);
    if (floor == nullptr || moduleTypeIndex < 0 ||
        moduleTypeIndex >= TowerConstants::MAX_MODULES_PER_BUILDING) {
        return 0;
    }
    int count = 0;
    for (const TowerBuildingBaseRaw* b :
         floor->GetBuildingsListForLayer(TowerBuildingLayerType::LAYER_0_BUILDINGS)) {
        if (b->IsOfCode(type) &&
            b->moduleLevelIndexArray[static_cast<std::size_t>(moduleTypeIndex)] == currentModuleLevelIndex) {
            ++count;
        }
    }
    return count;
}

int TowerCurrentMatch::CountOlderBuildingsOfCode(const TowerBuildingBaseRaw& refBuilding) const {
    // Prices grow with the count of a type. Priced with the older ones still standing, a building is
    // never refunded or sold above what it cost, however many of its type came after it; with every
    // other one counted, the first of many sold for more than it cost.
    int older = 0;
    // Building ids serve as the order of age. Among ids 3, 7 and 9 of one type, building 7 has one
    // older and is priced with a count of 1. If 3 is removed, its count falls to 0.
    for (const TowerBuildingBaseRaw* other : buildingsCache->GetAllBuildingsOfCode(refBuilding.TypeCode())) {
        older += !other->Deleted() && other->buildingId < refBuilding.buildingId ? 1 : 0;
    }
    return older;
}

// Gives either the money due for stopping the work now or, with isFactor, just the share of the
// price that would come back. Zero when the building is deleted or has no work running.
double TowerCurrentMatch::GetCurrentConstructionRefundValue(const TowerBuildingBaseRaw& refBuilding,
                                                            bool isFactor) const {
    if (refBuilding.Deleted() || !refBuilding.IsBuildingOrUpgradingModule()) {
        return 0.0;
    }
    double price = 0.0;
    double left = 0.0;
    if (refBuilding.IsUnderBaseConstruction()) {
        // Priced as when it was placed: the building itself is left out of the count.
        TowerBuildingElevatorBlockRaw* block = GetElevatorBlockById(refBuilding.ElevatorBlockId());
        // Buildings outside an elevator have no block, so both block and base may be null. The
        // shaft branch needs the base, because its type sets the floor's price.
        const TowerBuildingBaseRaw* base = block ? block->BaseBuilding() : nullptr;
        if (refBuilding.Template().IsElevatorShaft() && base != nullptr) {
            // The floor as it was priced when added: one floor fewer than the elevator has now.
            const int floorsBefore = std::max(block->GetCountOfFloors() - 1, 0);
            price = GetElevatorFloorBuildPrice(base->TypeCode(), floorsBefore, block->isLargeElevator);
        } else if (refBuilding.IsOfCode(TowerConstants::BUILD_CAR_RAMP)) {
            price = GetConstructionPriceNewBuildingAtLocation_CarRamp(refBuilding.positionCoords);
        } else {
            price = GetConstructionPriceOfTemplateWithCount(refBuilding.TypeCode(),
                                                            CountOlderBuildingsOfCode(refBuilding));
        }
        left = refBuilding.baseConstructionTimeLeftSecs;
    } else {
        const int module = refBuilding.moduleBeingUpgradedIndex;
        // The level rises only when an upgrade ends, so this is still the level it was started
        // from, and the price is the one that was paid.
        const int level = refBuilding.moduleLevelIndexArray[static_cast<std::size_t>(module)];
        price = GetConstructionPriceUpgrade(refBuilding.TypeCode(), module, level);
        left = refBuilding.moduleBeingUpgradedTimeLeftSecs;
    }
    // Time run is measured on the building's own clock: the duration it was given when it started.
    // The rules asked again now may give another (the first days' fast building has ended, the
    // elevator's base is the template's and not the instant it took).
    const double total = refBuilding.totalConstructionTimeSecs;
    // With a total of 100 and 40 left, 60 seconds have run, a share of 0.6. Time removed with gems
    // lowers what is left and so counts as run. More time left than the total gives 0 instead of a
    // negative span.
    const double elapsed = std::max(0.0, total - left);
    // A total of 0 would divide by zero, so the share is then taken as 0.
    const double factor =
        TowerUtils::GetCancelBuildingRefundModifier(elapsed, total > 0.0 ? elapsed / total : 0.0);
    return isFactor ? factor : price * factor;
}

// Works the duration out again from the rules, for a building whose construction or upgrade is
// running. With neither running it is 0.
float TowerCurrentMatch::GetStartedConstructionDurationSecs(const TowerBuildingBaseRaw& refBuilding) const {
    if (!refBuilding.IsUnderBaseConstruction()) {
        if (refBuilding.moduleBeingUpgradedIndex < 0) {
            return 0.0f;
        }
        const int module = refBuilding.moduleBeingUpgradedIndex;
        return GetConstructionTimeUpgrade(
            refBuilding.TypeCode(), module,
            refBuilding.moduleLevelIndexArray[static_cast<std::size_t>(module)]);
    }
    TowerBuildingElevatorBlockRaw* block = GetElevatorBlockById(refBuilding.ElevatorBlockId());
    const TowerBuildingBaseRaw* base = block ? block->BaseBuilding() : nullptr;
    // The block's count already includes the floor under construction, so one is taken off: the
    // fifth floor is timed as added to an elevator of four. Without a base the type is unknown and
    // the answer is 0.
    if (refBuilding.Template().IsElevatorShaft()) {
        return base == nullptr ? 0.0f
                               : GetElevatorFloorBuildTimeSeconds(base->TypeCode(),
                                                                  std::max(block->GetCountOfFloors() - 1, 0),
                                                                  block->isLargeElevator);
    }
    if (refBuilding.Template().IsElevatorPart()) {
        return 0.0f;  // an elevator's base stands at once
    }
    if (refBuilding.IsOfCode(TowerConstants::BUILD_CAR_RAMP)) {
        return GetConstructionTimeNewBuildingAtLocation_CarRamp(refBuilding.positionCoords);
    }
    // Count and hour are both those of the building's start: later buildings of the type don't
    // lengthen it, and the fast first days still apply if it began in them.
    return GetConstructionTimeOfTemplateWithCount(refBuilding.TypeCode(),
                                                  CountOlderBuildingsOfCode(refBuilding),
                                                  refBuilding.buildingCreationHourIndex);
}

// The worth of the building plus every module level bought, times the selling ratio. Unfinished
// work gives 0 here, as it is paid back through the cancel methods.
double TowerCurrentMatch::GetBuildingSellPrice(const TowerBuildingBaseRaw& refBuilding) const {
    if (refBuilding.Deleted() || refBuilding.IsBuildingOrUpgradingModule()) {
        return 0.0;
    }
    double value = 0.0;
    if (refBuilding.IsOfCode(TowerConstants::BUILD_CAR_RAMP)) {
        value = GetConstructionPriceNewBuildingAtLocation_CarRamp(refBuilding.positionCoords);
    } else {
        value = GetConstructionPriceOfTemplateWithCount(refBuilding.TypeCode(),
                                                        CountOlderBuildingsOfCode(refBuilding));
    }
    const auto& modules = refBuilding.Template().moduleTemplates;
    // Stops at the shorter of the two lists, so a module known to only one of them is not read
    // past the other's end.
    for (std::size_t m = 0; m < modules.size() && m < refBuilding.moduleLevelIndexArray.size(); ++m) {
        // Each level is priced from the one before it. A module at level 1 adds the steps from -1
        // to 0 and from 0 to 1, and one at -1 adds nothing.
        for (int level = 0; level <= refBuilding.moduleLevelIndexArray[m]; ++level) {
            value += GetConstructionPriceUpgrade(refBuilding.TypeCode(), static_cast<int>(m), level - 1);
        }
    }
    return value * TowerConstants::SELL_BUILDING_PRICE_RATIO;
}

// Stops a base construction, removes the building and pays the refund. False means nothing was
// changed. After true the building has been freed, and the caller must drop its reference.
bool TowerCurrentMatch::CancelBuildingConstructionAndRevertMoney(TowerBuildingBaseRaw& refBuilding) {
    if (refBuilding.Deleted() || !refBuilding.IsUnderBaseConstruction() ||
        refBuilding.Template().IsTilePiece()) {
        return false;
    }
    if (refBuilding.Template().IsElevatorShaft()) {
        // An elevator floor cancels only at an end, and never below the elevator's first three floors.
        TowerBuildingElevatorBlockRaw* block = GetElevatorBlockById(refBuilding.ElevatorBlockId());
        // Removing a floor from the middle would split the elevator, so the shaft has to be the
        // very object at the top or bottom.
        if (block == nullptr ||
            (&refBuilding != block->GetTopFloorShaft(false) &&
             &refBuilding != block->GetBottomFloorShaft(false)) ||
            block->GetCountOfFloors() <= TowerConstants::ELEVATOR_FLOORS_OF_A_NEW_ELEVATOR) {
            return false;
        }
    }
    // Worked out before anything is cleared, as it reads the time left, the elevator's floor count
    // and the older buildings.
    const double refund = GetCurrentConstructionRefundValue(refBuilding, false);
    refBuilding.moduleBeingUpgradedIndex = -1;
    refBuilding.moduleBeingUpgradedTimeLeftSecs = -1.0f;
    // A part that belongs to a block but has no position of its own is the elevator's base.
    if (TowerBuildingElevatorBlockRaw* block = GetElevatorBlockById(refBuilding.ElevatorBlockId());
        block != nullptr && !refBuilding.HasPosition()) {
        // Cancelling an elevator's base takes the whole elevator with it.
        for (TowerBuildingBaseRaw* shaft :
             std::vector<TowerBuildingBaseRaw*>(block->GetBuildingShafts(true))) {
            // The loop walks a copy of the shaft list, so it doesn't depend on what selling a
            // floor does to the block's own list.
            SellElevatorFloor(*shaft, true);
        }
        DeleteElevatorBlock(*block);
    }
    // Frees the building, so only the locally held refund is used after this.
    DeleteConstructionImmediatelly(refBuilding);
    isPendingBuildPlaceholdersOnEmptyTiles = true;
    IncreaseCashFromRevenue(refund, TowerMoneyTransactionType::INCOME_DESTROY_BUILDING_REFUND);
    return true;
}

// Stops only the upgrade. The building stays, and the module keeps the level it had.
bool TowerCurrentMatch::CancelModuleUpgradeAndRevertMoney(TowerBuildingBaseRaw& refBuilding) {
    if (refBuilding.Deleted() || refBuilding.moduleBeingUpgradedIndex < 0) {
        return false;
    }
    // Has to come before the fields are cleared, since the refund is derived from the module index
    // and the time left.
    const double refund = GetCurrentConstructionRefundValue(refBuilding, false);
    const int module = refBuilding.moduleBeingUpgradedIndex;
    // mayHaveModuleUpgradeRunning isn't lowered here, because another building may be upgrading.
    // The next tick finds out and sets it accordingly.
    refBuilding.moduleBeingUpgradedIndex = -1;
    refBuilding.moduleBeingUpgradedTimeLeftSecs = -1.0f;
    // The end-of-upgrade bookkeeping without the level: the building takes visitors again.
    refBuilding.OnModuleUpgradeFinished(module);
    IncreaseCashFromRevenue(refund, TowerMoneyTransactionType::INCOME_DESTROY_BUILDING_REFUND);
    return true;
}

// Refuses without any change if the building is busy, a tile piece or part of an elevator. On true
// the building has been freed.
bool TowerCurrentMatch::SellBuilding(TowerBuildingBaseRaw& refBuilding) {
    // Elevator parts go by the elevator's own selling rules.
    if (refBuilding.Deleted() || refBuilding.IsBuildingOrUpgradingModule() ||
        refBuilding.Template().IsTilePiece() || refBuilding.ElevatorBlockId() > 0 ||
        refBuilding.Template().IsElevatorPart()) {
        return false;
    }
    SellBuildingUnchecked(refBuilding);
    return true;
}

// Sells without asking whether it is allowed, so the caller must have checked. The reference is
// dead on return, and only the price comes back.
double TowerCurrentMatch::SellBuildingUnchecked(TowerBuildingBaseRaw& refBuilding) {
    // Must precede SetDeleted, because a deleted building has a sell price of 0.
    const double price = GetBuildingSellPrice(refBuilding);
    refBuilding.SetDeleted(true);
    IncreaseCashFromRevenue(price, TowerMoneyTransactionType::INCOME_DESTROY_BUILDING_REFUND);
    DeleteConstructionImmediatelly(refBuilding);
    isPendingBuildPlaceholdersOnEmptyTiles = true;
    return price;
}

// One gem buys a fixed span, and a started span costs a whole gem. With 300 seconds per gem, 650
// seconds cost 2 + 1 = 3 gems, and exactly 600 also cost 3. Short remainders up to the limit cost
// 0, which callers read as no offer.
int TowerCurrentMatch::GetFinishNowGemsPrice(float constructionTimeLeftSeconds) {
    if (constructionTimeLeftSeconds <= TowerConstants::MAX_SECONDS_LEFT_WITHOUT_GEM_OFFER) {
        return 0;
    }
    return static_cast<int>(constructionTimeLeftSeconds /
                            static_cast<float>(TowerConstants::GEMS_SPEND_REDUCE_BUILDING_TIME_SECONDS)) +
           1;
}

// Spends gems to shorten the running construction or upgrade. True means gems were spent, not that
// the work is finished, since a player with too few gets only part of the time off.
bool TowerCurrentMatch::AccelerateBuildingWithGems(TowerBuildingBaseRaw& refBuildingRaw) {
    if (refBuildingRaw.Deleted()) {
        return false;
    }
    // Construction goes first. Without it the upgrade's time is used, which is -1 when none runs
    // and so leads to a price of 0 and a refusal below.
    const bool isConstruction = refBuildingRaw.baseConstructionTimeLeftSecs > 0.0f;
    const float t = isConstruction ? refBuildingRaw.baseConstructionTimeLeftSecs
                                   : refBuildingRaw.moduleBeingUpgradedTimeLeftSecs;
    const int needed = GetFinishNowGemsPrice(t);
    if (needed <= 0) {
        return false;
    }
    TowerPrefsManager& prefs = towerGame.PrefsManager();
    const int held = prefs.GetPremiumCurrency();
    // With no gems at all the shop is requested instead, and nothing is spent.
    if (held <= 0) {
        towerGame.isPendingShowShopPanel = true;
        return false;
    }
    // If 5 are needed and 2 are held, the 2 are spent and two gems' worth of time is removed.
    const int gems = std::min(needed, held);
    towerGame.AnalyticsEventManager().SendEvent(TowerAnalyticsEventType::ACCELERATE_BUILDING_USING_GEMS);
    prefs.SpendPremiumCurrency(gems, isConstruction
                                         ? TowerPurchasableItemWithGems::ACCELERATE_BASE_BUILDING
                                         : TowerPurchasableItemWithGems::ACCELERATE_MODULE_UPGRADE);
    // Gems live in the preferences: the tower that got them for its building is saved soon too.
    isPendingSaveNow = true;
    const float reduction =
        static_cast<float>(gems) * TowerConstants::GEMS_SPEND_REDUCE_BUILDING_TIME_SECONDS;
    // Never lowered to 0, because the construction tick skips a building without time left and it
    // would stay unfinished. At 0.5 the next tick completes it with all its follow-up work. Each
    // countdown is tested separately, so an idle one at -1 is left alone.
    if (refBuildingRaw.baseConstructionTimeLeftSecs >= 1.0f) {
        refBuildingRaw.baseConstructionTimeLeftSecs =
            std::max(FINISHED_AT_SECONDS_LEFT, refBuildingRaw.baseConstructionTimeLeftSecs - reduction);
    }
    if (refBuildingRaw.moduleBeingUpgradedTimeLeftSecs >= 1.0f) {
        refBuildingRaw.moduleBeingUpgradedTimeLeftSecs =
            std::max(FINISHED_AT_SECONDS_LEFT, refBuildingRaw.moduleBeingUpgradedTimeLeftSecs - reduction);
    }
    return true;
}

// Unfinished stairs are cancelled for a refund by time run, since SellBuilding refuses them, and
// finished ones are sold. Either way the stairs may be freed on return, so the caller must not use
// them again.
void TowerCurrentMatch::RemoveStairsUnderBillboard(TowerBuildingBaseRaw& refStairs) {
    if (refStairs.IsBuildingOrUpgradingModule()) {
        CancelBuildingConstructionAndRevertMoney(refStairs);
    } else {
        SellBuilding(refStairs);
    }
}
