// The simulator's building commands: each goes through the game's own check, then its action, and
// prints the game's reason when refused.

#include <string>

#include "TowerSimSession.h"
#include "TowerSimText.h"
#include "core/TowerCanBuildBuildingData.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGhostBuildInvalidReason.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerPrefsManager.h"
#include "model/TowerBuildingBaseRaw.h"

namespace {

using R = TowerGhostBuildInvalidReason;

std::string Explain(R reason) {
    switch (reason) {
        case R::OK_VALID:
            return "it may be built";
        case R::BUILDING_STILL_LOCKED:
            return "this building type is still locked in this tower";
        case R::MAX_COUNT_OF_BUILDINGS:
            return "the tower holds as many of this type as it may";
        case R::NOT_ENOUGH_MONEY:
            return "not enough money";
        case R::LOCATION_INVALID_OUTSIDE_TOWER:
            return "the building would stand outside the built floors";
        case R::LOCATION_INVALID_OVERLAPPING_BUILDING:
            return "the building would overlap another building";
        case R::LOCATION_INVALID_FOLLOW_TUTORIAL:
            return "the tutorial asks for something else here";
        case R::LOCATION_INVALID_FLOOR_UNDER_CONSTRUCTION:
            return "a floor it covers is still being built";
        case R::LOCATION_INVALID_LOBBY:
            return "only stairs and elevators may stand on the lobby floor";
        case R::LOCATION_INVALID_FOR_SPECIFIC_BUILDING_TYPE:
            return "this type may not stand on this floor";
        case R::LOCATION_INVALID_TOO_CLOSE_TO_ANOTHER_BILLBOARD:
            return "another billboard is less than 10 floors away";
        case R::ELEVATOR_INVALID_MAXIMUM_FLOORS:
            return "the elevator spans its maximum floors";
        case R::ELEVATOR_INVALID_MAX_ELEVATORS_ON_TOWER:
            return "the tower takes no more elevators";
        case R::ELEVATOR_INVALID_NEAR_ANOTHER_ELEVATOR_VERTICAL:
            return "another elevator is directly above or below";
        case R::ELEVATOR_INVALID_NEAR_ANOTHER_ELEVATOR_HORIZONTAL:
            return "another elevator is too close on this floor";
        case R::ELEVATOR_INVALID_ADJACENT_ISNT_SAME_TYPE:
            return "the adjacent elevator is of another type";
        case R::ELEVATOR_INVALID_CANT_EXPAND_NO_ADJACENT:
            return "there is no elevator next to this floor to extend";
        case R::LOCATION_INVALID_RAMP_NOT_CONNECTED:
            return "a car ramp needs a car ramp on the floor above";
    }
    return "refused";
}

}  // namespace

TowerSimResult TowerSimSession::RefusePlacement(TowerCurrentMatch& match,
                                                const TowerCanBuildBuildingData& check,
                                                const std::string& code, TowerCoordsFloorTile at) {
    const R reason = check.GetGhostBuildInvalidReason();
    std::string text = TowerGhostBuildInvalidReasonMethods::GetStringOfType(reason) + ": " + Explain(reason);
    if (reason == R::NOT_ENOUGH_MONEY) {
        text += " (it costs " +
                TowerSimNumberText(match.GetConstructionPriceNewBuildingAtLocation(code, at)) +
                ", the tower has " + TowerSimNumberText(match.currentMoney) + ")";
    }
    return Refuse(text);
}

namespace {

bool IsTilePiece(const TowerBuildingBaseRaw& b) {
    return b.IsOfCode(TowerConstants::BUILD_PLACEHOLDER_TILE) ||
           b.IsOfCode(TowerConstants::BUILD_GROUND_LOBBY) ||
           b.IsOfCode(TowerConstants::BUILD_FLOOR_UNDER_CONSTRUCTION);
}

bool IsElevatorPart(const TowerBuildingBaseRaw& b) {
    return b.Template().IsElevatorShaft() ||
           b.InnerType() == TowerBuildingInnerMechanicsType::INNER_ELEVATOR || b.ElevatorBlockId() > 0;
}

void DescribeBuilding(const TowerBuildingBaseRaw& b, TowerSimResult& result) {
    result.json["buildingId"] = b.buildingId;
    result.json["buildingType"] = b.TypeCode();
    result.json["positionCoords"] = b.positionCoords.GetSaveString();
}

}  // namespace

TowerBuildingBaseRaw* TowerSimSession::RequireCommandBuilding(const TowerSimCommand& command,
                                                              TowerSimResult& result) {
    TowerCurrentMatch* match = RequireMatch(result);
    return match != nullptr ? RequireBuilding(*match, command.IntArg(0), result) : nullptr;
}

TowerBuildingBaseRaw* TowerSimSession::RequireBuilding(TowerCurrentMatch& match, long long id,
                                                       TowerSimResult& result) {
    TowerBuildingBaseRaw* b =
        id > 0 && id <= INT32_MAX ? match.GetBuildingById(static_cast<int>(id)) : nullptr;
    if (b == nullptr || b->Deleted()) {
        result = Refuse("there is no building " + std::to_string(id));
        return nullptr;
    }
    return b;
}

TowerSimResult TowerSimSession::Build(const TowerSimCommand& command) {
    TowerSimResult result;
    TowerCurrentMatch* match = RequireMatch(result);
    if (match == nullptr) {
        return result;
    }
    const std::string& code = command.args[0];
    const TowerCoordsFloorTile at{static_cast<int>(command.IntArg(1)), static_cast<int>(command.IntArg(2))};
    if (!game->ConfigTextFiles().HasBuildingTemplate(code)) {
        return Refuse("unknown building type " + code);
    }
    if (match->IsPendingSimulationBlockingCommands()) {
        return Refuse("the tower is catching up on missed time; building waits until it has");
    }
    const TowerCanBuildBuildingData check = match->CheckIfCanBuildBuilding(code, at);
    if (!check.IsBuildable()) {
        return RefusePlacement(*match, check, code, at);
    }
    const double price = match->GetConstructionPriceNewBuildingAtLocation(code, at);
    const float seconds = match->GetConstructionTimeNewBuildingAtLocation(code, at);
    if (!match->TryPlaceBuilding(code, at)) {
        return Refuse("the game refused the placement");
    }
    const TowerBuildingBaseRaw& b = *match->GetBuildingById(match->lastUsedBuildingId);
    result.lines.push_back("building " + std::to_string(b.buildingId) + " " + code + " placed at " +
                           at.GetSaveString() + ": price " + TowerSimNumberText(price) + ", " +
                           TowerSimNumberText(seconds) + " s");
    DescribeBuilding(b, result);
    result.json["price"] = price;
    result.json["seconds"] = seconds;
    return result;
}

TowerSimResult TowerSimSession::Upgrade(const TowerSimCommand& command) {
    TowerSimResult result;
    TowerBuildingBaseRaw* b = RequireCommandBuilding(command, result);
    if (b == nullptr) {
        return result;
    }
    TowerCurrentMatch* match = game->CurrentMatch();
    const int module = static_cast<int>(command.IntArg(1)) - 1;
    if (const auto refusal = match->GetModuleUpgradeRefusal(*b, module)) {
        return Refuse(*refusal);
    }
    const int level = b->moduleLevelIndexArray[static_cast<std::size_t>(module)];
    const double price = match->GetConstructionPriceUpgrade(b->TypeCode(), module, level);
    if (match->currentMoney < price) {
        return Refuse("not enough money (the upgrade costs " + TowerSimNumberText(price) +
                      ", the tower has " + TowerSimNumberText(match->currentMoney) + ")");
    }
    match->StartModuleUpgrade(*b, module);
    result.lines.push_back("building " + std::to_string(b->buildingId) + " module " + command.args[1] +
                           " upgrading to level index " + std::to_string(level + 1) + ": price " +
                           TowerSimNumberText(price) + ", " +
                           TowerSimNumberText(b->moduleBeingUpgradedTimeLeftSecs) + " s");
    DescribeBuilding(*b, result);
    result.json["price"] = price;
    result.json["seconds"] = b->moduleBeingUpgradedTimeLeftSecs;
    return result;
}

TowerSimResult TowerSimSession::UpgradeFloor(const TowerSimCommand& command) {
    TowerSimResult result;
    TowerCurrentMatch* match = RequireMatch(result);
    if (match == nullptr) {
        return result;
    }
    const int floorIndex = static_cast<int>(command.IntArg(0));
    const int module = static_cast<int>(command.IntArg(1)) - 1;
    const TowerFloorRaw* floor = match->GetFloor(floorIndex);
    if (floor == nullptr) {
        return Refuse("floor " + command.args[0] + " is not built");
    }
    const TowerBuildingBaseRaw* first = nullptr;
    for (const TowerBuildingBaseRaw* b :
         floor->GetBuildingsArrayForLayer(TowerBuildingLayerType::LAYER_0_BUILDINGS)) {
        if (b != nullptr && !IsTilePiece(*b) && module >= 0 &&
            module < static_cast<int>(b->Template().moduleTemplates.size())) {
            first = b;
            break;
        }
    }
    if (first == nullptr) {
        return Refuse("no building on floor " + command.args[0] + " has a module " + command.args[1]);
    }
    const std::string type = first->TypeCode();
    const int level = first->moduleLevelIndexArray[static_cast<std::size_t>(module)];
    const int started = match->StartModuleUpgradeOnFloor(floorIndex, type, module, level);
    if (started == 0) {
        return Refuse("no " + type + " on floor " + command.args[0] +
                      " could start that upgrade (busy, at the top "
                      "level, or not enough money)");
    }
    result.lines.push_back(
        std::to_string(started) + " of " +
        std::to_string(match->GetCountOfPossibleUpgradesOnFloor(floorIndex, type, module, level)) + " " +
        type + " started upgrading module " + command.args[1]);
    result.json["started"] = started;
    result.json["buildingType"] = type;
    return result;
}

TowerSimResult TowerSimSession::Cancel(const TowerSimCommand& command) {
    TowerSimResult result;
    TowerBuildingBaseRaw* b = RequireCommandBuilding(command, result);
    if (b == nullptr) {
        return result;
    }
    TowerCurrentMatch* match = game->CurrentMatch();
    if (IsTilePiece(*b)) {
        return Refuse("building " + command.args[0] + " is a tile piece, not something the player builds");
    }
    const double before = match->currentMoney;
    const bool wasConstruction = b->IsUnderBaseConstruction();
    const std::string what = wasConstruction ? "construction" : "upgrade";
    const bool done = wasConstruction ? match->CancelBuildingConstructionAndRevertMoney(*b)
                                      : match->CancelModuleUpgradeAndRevertMoney(*b);
    if (!done) {
        return Refuse("building " + command.args[0] + " has no construction or upgrade running");
    }
    const double refund = match->currentMoney - before;
    result.lines.push_back("building " + command.args[0] + " " + what + " cancelled: refund " +
                           TowerSimNumberText(refund));
    result.json["refund"] = refund;
    return result;
}

TowerSimResult TowerSimSession::Finish(const TowerSimCommand& command) {
    TowerSimResult result;
    TowerBuildingBaseRaw* b = RequireCommandBuilding(command, result);
    if (b == nullptr) {
        return result;
    }
    TowerCurrentMatch* match = game->CurrentMatch();
    const float left =
        b->IsUnderBaseConstruction() ? b->baseConstructionTimeLeftSecs : b->moduleBeingUpgradedTimeLeftSecs;
    const int price = TowerCurrentMatch::GetFinishNowGemsPrice(left);
    if (price == 0) {
        return Refuse("building " + command.args[0] +
                      " has no construction or upgrade with more than 180 s left");
    }
    const int gemsBefore = game->PrefsManager().GetPremiumCurrency();
    if (!match->AccelerateBuildingWithGems(*b)) {
        return Refuse("finishing sooner costs " + std::to_string(price) + " gems and the player has none");
    }
    const int spent = gemsBefore - game->PrefsManager().GetPremiumCurrency();
    const float after =
        b->IsUnderBaseConstruction() ? b->baseConstructionTimeLeftSecs : b->moduleBeingUpgradedTimeLeftSecs;
    result.lines.push_back("building " + command.args[0] + " sped up with " + std::to_string(spent) +
                           " gems: " + TowerSimNumberText(after) + " s left");
    result.json["gems"] = spent;
    result.json["secondsLeft"] = after;
    return result;
}

TowerSimResult TowerSimSession::Sell(const TowerSimCommand& command) {
    TowerSimResult result;
    TowerBuildingBaseRaw* b = RequireCommandBuilding(command, result);
    if (b == nullptr) {
        return result;
    }
    TowerCurrentMatch* match = game->CurrentMatch();
    if (IsTilePiece(*b)) {
        return Refuse("building " + command.args[0] + " is a tile piece, not something the player can sell");
    }
    if (IsElevatorPart(*b)) {
        return Refuse("elevators are sold floor by floor or whole, with sell-floor and sell-elevator");
    }
    if (b->IsBuildingOrUpgradingModule()) {
        return Refuse("building " + command.args[0] +
                      " is under construction or upgrading; cancel it instead");
    }
    const double price = match->GetBuildingSellPrice(*b);
    match->SellBuilding(*b);
    result.lines.push_back("building " + command.args[0] + " sold for " + TowerSimNumberText(price));
    result.json["price"] = price;
    return result;
}

TowerSimResult TowerSimSession::Unlock(const TowerSimCommand& command) {
    TowerSimResult result;
    TowerCurrentMatch* match = RequireMatch(result);
    if (match == nullptr) {
        return result;
    }
    const std::string& code = command.args[0];
    if (!game->ConfigTextFiles().HasBuildingTemplate(code)) {
        return Refuse("unknown building type " + code);
    }
    if (match->IsBuildingTypeUnlocked(code)) {
        return Refuse(code + " is already unlocked in this tower");
    }
    const int price = match->GetGemsPriceUnlockBuildingPrice(code);
    if (game->PrefsManager().GetPremiumCurrency() < price) {
        return Refuse("unlocking " + code + " costs " + std::to_string(price) + " gems, the player has " +
                      std::to_string(game->PrefsManager().GetPremiumCurrency()));
    }
    if (!match->UnlockBuildingWithGems(code)) {
        return Refuse("the game refused to unlock " + code);
    }
    match->RecalculateBuildingUnlocks();
    result.lines.push_back(code + " unlocked for " + std::to_string(price) + " gems");
    result.json["gems"] = price;
    return result;
}

TowerSimResult TowerSimSession::Gems(const TowerSimCommand& command) {
    TowerSimResult result;
    const int amount = static_cast<int>(command.IntArg(0));
    game->PrefsManager().IncreasePremiumCurrency(amount,
                                                 TowerPremiumCurrencySourceType::OBTAINED_TOAST_FREE_GIFT);
    const int balance = game->PrefsManager().GetPremiumCurrency();
    result.lines.push_back("gems: +" + std::to_string(amount) + ", balance " + std::to_string(balance));
    result.json["premiumCurrency"] = balance;
    return result;
}
