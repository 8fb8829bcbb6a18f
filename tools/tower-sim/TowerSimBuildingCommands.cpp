// The simulator's building commands: each goes through the game's own check, then its action, and
// prints the game's reason when refused.

#include <string>

#include "TowerSimNearestCodes.h"
#include "TowerSimSession.h"
#include "TowerSimText.h"
#include "core/TowerBuyGemPackAction.h"
#include "core/TowerCancelConstructionAction.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerFinishWithGemsAction.h"
#include "core/TowerGhostBuildInvalidReason.h"
#include "core/TowerPlaceBuildingAction.h"
#include "core/TowerSellBuildingAction.h"
#include "core/TowerUnlockBuildingTypeAction.h"
#include "core/TowerUpgradeFloorModulesAction.h"
#include "core/TowerUpgradeModuleAction.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerPrefsManager.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerFloorRaw.h"

namespace {

using R = TowerGhostBuildInvalidReason;

// Carries out the player's building commands on the current match. Most commands first find the
// match, building or floor they need, then set up an action and ask its Check. A refusal is worded
// by the command itself where the reason is particular to it, and by RefuseCommon or
// ExplainPlacement where it is shared. Only an action that passed is executed, and its result
// becomes text lines and JSON keys. Gems differs: it changes the gem balance in the preferences
// directly and needs no match. The commands read their arguments by position and rely on them
// being present.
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
    // Each case above returns, so this is reached only by a value that none of them names.
    return "refused";
}

}  // namespace

// Joins the name of the reason with its sentence from Explain. Explain sees the reason alone, so
// the price and the tower's money are added here, where the refusal and the match are at hand.
std::string TowerSimSession::ExplainPlacement(TowerCurrentMatch& match, const TowerActionRefusal& refusal) {
    const R reason = refusal.placementReason;
    std::string text = TowerGhostBuildInvalidReasonMethods::GetStringOfType(reason) + ": " + Explain(reason);
    if (reason == R::NOT_ENOUGH_MONEY) {
        text += " (it costs " + TowerSimNumberText(refusal.price) + ", the tower has " +
                TowerSimNumberText(match.currentMoney) + ")";
    }
    return text;
}

// Words the refusals that several commands can meet. Commands switch over their own reasons first
// and send the rest here from their default case. The code is used only in the message for an
// unknown building type; other messages come from the refusal or are fixed.
TowerSimResult TowerSimSession::RefuseCommon(TowerCurrentMatch& match, const TowerActionRefusal& refusal,
                                             const std::string& code) {
    using Reason = TowerActionRefusalReason;
    switch (refusal.reason) {
        case Reason::UNKNOWN_BUILDING_TYPE: {
            std::vector<std::string> known;
            for (const TowerBuildingTemplate& t :
                 match.GetGame().ConfigTextFiles().GetBuildingTemplatesList()) {
                // Tile pieces are not something the player builds, so they must not turn up as
                // suggestions for a mistyped code.
                if (!t.IsTilePiece()) {
                    known.push_back(t.buildingType);
                }
            }
            const std::vector<std::string> nearest = TowerSimNearestCodes(code, known, 3);
            std::string names;
            for (const std::string& near : nearest) {
                names += (names.empty() ? "" : ", ") + near;
            }
            // When no code is near, the "nearest" part falls away and the hint at 'types' remains.
            return Refuse("unknown building type " + code + (names.empty() ? "" : "; nearest: " + names) +
                          " ('types' lists every type of this tower)");
        }
        case Reason::CATCHING_UP:
            return Refuse("the tower is catching up on missed time; building waits until it has");
        case Reason::PLACEMENT_REFUSED:
            return Refuse(ExplainPlacement(match, refusal));
        case Reason::BUILDING_GONE:
            return Refuse("the building is gone");
        case Reason::ELEVATOR_GONE:
            return Refuse("the elevator is gone");
        case Reason::FOLLOW_TUTORIAL:
            return Refuse("the tutorial asks for something else now (see 'tutorial')");
        default:
            // A reason without its own sentence shows the text key that the refusal carries,
            // unchanged.
            return Refuse(refusal.textKey);
    }
}

namespace {

// Sets the keys that Build and Upgrade have in common, so that a reader of the JSON finds the
// building under the same names after either command.
void DescribeBuilding(const TowerBuildingBaseRaw& b, TowerSimResult& result) {
    result.json["buildingId"] = b.buildingId;
    result.json["buildingType"] = b.TypeCode();
    result.json["positionCoords"] = b.positionCoords.GetSaveString();
}

}  // namespace

// Resolves the building whose id is the command's first argument. Null stands for a missing match
// as well as for a missing building; the refusal is then already in result, and the caller returns
// it as it is. A building returned from here also means that there is a current match, which is
// why callers fetch that again without testing it.
TowerBuildingBaseRaw* TowerSimSession::RequireCommandBuilding(const TowerSimCommand& command,
                                                              TowerSimResult& result) {
    TowerCurrentMatch* match = RequireMatch(result);
    return match != nullptr ? RequireBuilding(*match, command.IntArg(0), result) : nullptr;
}

TowerBuildingBaseRaw* TowerSimSession::RequireBuilding(TowerCurrentMatch& match, long long id,
                                                       TowerSimResult& result) {
    // The range is tested before the id is narrowed to int. Without that, 4294967301 would
    // typically wrap to 5 and the command would act on building 5.
    TowerBuildingBaseRaw* b =
        id > 0 && id <= INT32_MAX ? match.GetBuildingById(static_cast<int>(id)) : nullptr;
    // A building can still be found by its id after it was marked deleted, so it is refused just
    // like an id that does not exist.
    if (b == nullptr || b->Deleted()) {
        result = Refuse("there is no building " + std::to_string(id));
        return nullptr;
    }
    return b;
}

// Takes a type code and two whole numbers, which give the bottom left position of the new
// building. An elevator is reported by its block id in the text, while the JSON describes the
// placed building in either case.
TowerSimResult TowerSimSession::Build(const TowerSimCommand& command) {
    TowerSimResult result;
    TowerCurrentMatch* match = RequireMatch(result);
    if (match == nullptr) {
        return result;
    }
    const std::string& code = command.args[0];
    const TowerPlaceBuildingAction place{
        code, {static_cast<int>(command.IntArg(1)), static_cast<int>(command.IntArg(2))}};
    // The check converts to true when it holds a refusal; an empty one lets the action go ahead.
    // The other commands read their checks the same way.
    if (const TowerActionCheck refusal = place.Check(*match)) {
        return RefuseCommon(*match, *refusal, code);
    }
    const TowerActionResult done = place.Execute(*match);
    // Looked up by the id that Execute reports, because the building did not exist before that
    // call.
    const TowerBuildingBaseRaw& b = *match->GetBuildingById(done.buildingId);
    // An elevator is handled as a whole by the block id that extend, sell-floor and sell-elevator take.
    const std::string placed = done.elevatorBlockId > 0
                                   ? "elevator " + std::to_string(done.elevatorBlockId) + " " + code
                                   : "building " + std::to_string(b.buildingId) + " " + code;
    result.lines.push_back(placed + " placed at " + place.bottomLeft.GetSaveString() + ": price " +
                           TowerSimNumberText(done.money) + ", " + TowerSimNumberText(done.seconds) + " s");
    DescribeBuilding(b, result);
    // An id of zero or less means that no elevator was placed, and the key is then left out
    // instead of being set to a meaningless number.
    if (done.elevatorBlockId > 0) {
        result.json["elevatorBlockId"] = done.elevatorBlockId;
    }
    result.json["price"] = done.money;
    result.json["seconds"] = done.seconds;
    return result;
}

// Takes a building id and a module number and starts the upgrade of that one module. The reasons
// an upgrade alone can meet, such as a module at its highest level, are worded here; the rest go
// to RefuseCommon.
TowerSimResult TowerSimSession::Upgrade(const TowerSimCommand& command) {
    TowerSimResult result;
    TowerBuildingBaseRaw* b = RequireCommandBuilding(command, result);
    if (b == nullptr) {
        return result;
    }
    TowerCurrentMatch* match = game->CurrentMatch();
    // The command counts modules from 1 and the game from 0, so module 2 becomes index 1.
    const TowerUpgradeModuleAction upgrade{b->buildingId, static_cast<int>(command.IntArg(1)) - 1};
    if (const TowerActionCheck refusal = upgrade.Check(*match)) {
        using Reason = TowerActionRefusalReason;
        switch (refusal->reason) {
            case Reason::UNDER_CONSTRUCTION:
                return Refuse("the building is still under construction");
            case Reason::UPGRADE_RUNNING:
                return Refuse("another upgrade of this building is running");
            case Reason::NO_SUCH_MODULE:
                return Refuse("the building has no module " + std::to_string(refusal->number));
            case Reason::MODULE_AT_TOP_LEVEL:
                return Refuse("the module is at its highest level");
            case Reason::NOT_ENOUGH_MONEY:
                return Refuse("not enough money (the upgrade costs " + TowerSimNumberText(refusal->price) +
                              ", the tower has " + TowerSimNumberText(refusal->available) + ")");
            default:
                return RefuseCommon(*match, *refusal, b->TypeCode());
        }
    }
    // Read only after Check, which refuses a module the building does not have, and before
    // Execute, so that the message starts from the old level: a module at index 0 is reported as
    // upgrading to level index 1.
    const int level = b->moduleLevelIndexArray[static_cast<std::size_t>(upgrade.moduleIndex)];
    const TowerActionResult done = upgrade.Execute(*match);
    result.lines.push_back("building " + std::to_string(b->buildingId) + " module " + command.args[1] +
                           " upgrading to level index " + std::to_string(level + 1) + ": price " +
                           TowerSimNumberText(done.money) + ", " + TowerSimNumberText(done.seconds) + " s");
    DescribeBuilding(*b, result);
    result.json["price"] = done.money;
    result.json["seconds"] = done.seconds;
    return result;
}

// Upgrades one module in buildings of one type on a floor. The command names no type: the first
// building found with that module decides it, and its type and level are also what the count in
// the message is asked for.
TowerSimResult TowerSimSession::UpgradeFloor(const TowerSimCommand& command) {
    TowerSimResult result;
    TowerCurrentMatch* match = RequireMatch(result);
    if (match == nullptr) {
        return result;
    }
    const int floorIndex = static_cast<int>(command.IntArg(0));
    const int module = static_cast<int>(command.IntArg(1)) - 1;
    const TowerFloorRaw* floor = match->GetFloor(floorIndex);
    // No floor object at this index means that the floor has not been built.
    if (floor == nullptr) {
        return Refuse("floor " + command.args[0] + " is not built");
    }
    // The player starts a floor's upgrade from one of its buildings: here the first with the module.
    const TowerBuildingBaseRaw* first = nullptr;
    for (const TowerBuildingBaseRaw* b :
         floor->GetBuildingsArrayForLayer(TowerBuildingLayerType::LAYER_0_BUILDINGS)) {
        // Entries of the layer may be null, hence the first test. The range test turns away module
        // 0, which became -1 above, and numbers beyond the modules of this building's template, so
        // the index is valid when the level is read below.
        if (b != nullptr && !b->Template().IsTilePiece() && module >= 0 &&
            module < static_cast<int>(b->Template().moduleTemplates.size())) {
            first = b;
            break;
        }
    }
    if (first == nullptr) {
        return Refuse("no building on floor " + command.args[0] + " has a module " + command.args[1]);
    }
    const std::string type = first->TypeCode();
    // Kept from before Execute, because the count in the message is asked for the level that the
    // building had when the command came in.
    const int level = first->moduleLevelIndexArray[static_cast<std::size_t>(module)];
    const TowerUpgradeFloorModulesAction upgrade{first->buildingId, module};
    // The reason is not told apart here; the message names the causes that can keep a whole floor
    // from starting.
    if (upgrade.Check(*match)) {
        return Refuse("no " + type + " on floor " + command.args[0] +
                      " could start that upgrade (busy, at the top "
                      "level, or not enough money)");
    }
    const TowerActionResult done = upgrade.Execute(*match);
    // With 3 started and a count of 4, this reads "3 of 4", followed by the type and the module
    // number as typed.
    result.lines.push_back(
        std::to_string(done.count) + " of " +
        std::to_string(match->GetCountOfPossibleUpgradesOnFloor(floorIndex, type, module, level)) + " " +
        type + " started upgrading module " + command.args[1]);
    result.json["started"] = done.count;
    result.json["buildingType"] = type;
    return result;
}

// Stops whichever work is running on the building, its construction or an upgrade, and reports the
// refund. Which of the two it was matters only for the wording.
TowerSimResult TowerSimSession::Cancel(const TowerSimCommand& command) {
    TowerSimResult result;
    TowerBuildingBaseRaw* b = RequireCommandBuilding(command, result);
    if (b == nullptr) {
        return result;
    }
    TowerCurrentMatch* match = game->CurrentMatch();
    const TowerCancelConstructionAction cancel{b->buildingId};
    if (const TowerActionCheck refusal = cancel.Check(*match)) {
        using Reason = TowerActionRefusalReason;
        switch (refusal->reason) {
            case Reason::NOT_PLAYER_BUILT:
                return Refuse("building " + command.args[0] +
                              " is a tile piece, not something the player builds");
            case Reason::NOTHING_TO_CANCEL:
                return Refuse("building " + command.args[0] + " has no construction or upgrade running");
            // The number of floors in this message comes with the refusal, so the limit is not
            // repeated here.
            case Reason::ELEVATOR_FLOOR_NOT_CANCELLABLE:
                return Refuse("only the top or the bottom floor of an elevator of more than " +
                              std::to_string(refusal->number) + " floors can be cancelled");
            default:
                return RefuseCommon(*match, *refusal, b->TypeCode());
        }
    }
    // Has to be asked before Execute, which ends the work and with it the difference between the
    // two cases.
    const std::string what = b->IsUnderBaseConstruction() ? "construction" : "upgrade";
    const TowerActionResult done = cancel.Execute(*match);
    // The message takes the id from the argument and leaves the building's pointer alone, so it
    // does not depend on the building still being there after the cancellation.
    result.lines.push_back("building " + command.args[0] + " " + what + " cancelled: refund " +
                           TowerSimNumberText(done.money));
    result.json["refund"] = done.money;
    return result;
}

// Spends gems to shorten the running construction or upgrade. The work need not be complete
// afterwards, so the seconds still left are reported along with the gems spent.
TowerSimResult TowerSimSession::Finish(const TowerSimCommand& command) {
    TowerSimResult result;
    TowerBuildingBaseRaw* b = RequireCommandBuilding(command, result);
    if (b == nullptr) {
        return result;
    }
    TowerCurrentMatch* match = game->CurrentMatch();
    const TowerFinishWithGemsAction finish{b->buildingId};
    if (const TowerActionCheck refusal = finish.Check(*match)) {
        using Reason = TowerActionRefusalReason;
        switch (refusal->reason) {
            // Work that is nearly done counts as nothing to finish; the refusal brings the number
            // of seconds that must be exceeded.
            case Reason::NOTHING_TO_FINISH:
                return Refuse("building " + command.args[0] +
                              " has no construction or upgrade with more than " +
                              std::to_string(refusal->number) + " s left");
            case Reason::NOT_ENOUGH_GEMS:
                return Refuse("finishing sooner costs " + TowerSimNumberText(refusal->price) +
                              " gems and the player has none");
            default:
                return RefuseCommon(*match, *refusal, b->TypeCode());
        }
    }
    const TowerActionResult done = finish.Execute(*match);
    result.lines.push_back("building " + command.args[0] + " sped up with " + std::to_string(done.gems) +
                           " gems: " + TowerSimNumberText(done.seconds) + " s left");
    result.json["gems"] = done.gems;
    result.json["secondsLeft"] = done.seconds;
    return result;
}

// Sells a single finished building that the player placed. Elevator parts are directed to the
// elevator commands, and a building with work in progress to cancel, so neither is sold from here.
TowerSimResult TowerSimSession::Sell(const TowerSimCommand& command) {
    TowerSimResult result;
    TowerBuildingBaseRaw* b = RequireCommandBuilding(command, result);
    if (b == nullptr) {
        return result;
    }
    TowerCurrentMatch* match = game->CurrentMatch();
    const TowerSellBuildingAction sell{b->buildingId};
    if (const TowerActionCheck refusal = sell.Check(*match)) {
        using Reason = TowerActionRefusalReason;
        switch (refusal->reason) {
            case Reason::NOT_PLAYER_BUILT:
                return Refuse("building " + command.args[0] +
                              " is a tile piece, not something the player can sell");
            case Reason::ELEVATOR_PART:
                return Refuse(
                    "elevators are sold floor by floor or whole, with sell-floor and sell-elevator");
            // Both reasons get one message because cancel deals with a construction as well as
            // with an upgrade.
            case Reason::UNDER_CONSTRUCTION:
            case Reason::UPGRADE_RUNNING:
                return Refuse("building " + command.args[0] +
                              " is under construction or upgrading; cancel it instead");
            default:
                return RefuseCommon(*match, *refusal, b->TypeCode());
        }
    }
    const TowerActionResult done = sell.Execute(*match);
    // As in Cancel, the building is named by the argument and its pointer is not used once the
    // action has run.
    result.lines.push_back("building " + command.args[0] + " sold for " + TowerSimNumberText(done.money));
    // Here the price is money the tower received, while Build and Upgrade use the same key for
    // money it paid.
    result.json["price"] = done.money;
    return result;
}

// Pays gems to open a building type in this tower. It needs a match and a type code but no
// building, so it calls RequireMatch directly and passes the typed code on to RefuseCommon.
TowerSimResult TowerSimSession::Unlock(const TowerSimCommand& command) {
    TowerSimResult result;
    TowerCurrentMatch* match = RequireMatch(result);
    if (match == nullptr) {
        return result;
    }
    const std::string& code = command.args[0];
    const TowerUnlockBuildingTypeAction unlock{code};
    if (const TowerActionCheck refusal = unlock.Check(*match)) {
        using Reason = TowerActionRefusalReason;
        switch (refusal->reason) {
            case Reason::ALREADY_UNLOCKED:
                return Refuse(code + " is already unlocked in this tower");
            case Reason::NOT_ENOUGH_GEMS:
                return Refuse("unlocking " + code + " costs " + TowerSimNumberText(refusal->price) +
                              " gems, the player has " + TowerSimNumberText(refusal->available));
            default:
                return RefuseCommon(*match, *refusal, code);
        }
    }
    const TowerActionResult done = unlock.Execute(*match);
    // The game recounts unlocks at the end of the frame; the simulator's command is that frame.
    match->RecalculateBuildingUnlocks();
    result.lines.push_back(code + " unlocked for " + std::to_string(done.gems) + " gems");
    result.json["gems"] = done.gems;
    return result;
}

// Trades money of the tower for gems of the player. A match is needed because that money belongs
// to it, whereas the gem balance is read from the preferences.
TowerSimResult TowerSimSession::BuyGems(const TowerSimCommand&) {
    TowerSimResult result;
    TowerCurrentMatch* match = RequireMatch(result);
    if (match == nullptr) {
        return result;
    }
    const TowerBuyGemPackAction buy;
    if (const TowerActionCheck refusal = buy.Check(*match)) {
        return Refuse("the gem pack costs " + TowerSimNumberText(refusal->price) + ", the tower has " +
                      TowerSimNumberText(refusal->available));
    }
    const TowerActionResult done = buy.Execute(*match);
    // Read after Execute so that the bought gems are included. The price of the next pack is
    // likewise asked for after the purchase.
    const int balance = game->PrefsManager().GetPremiumCurrency();
    result.lines.push_back("bought " + std::to_string(done.gems) + " gems for " +
                           TowerSimNumberText(done.money) + ", balance " + std::to_string(balance) +
                           "; the next pack costs " +
                           TowerSimNumberText(game->GetSmallGemPackSoftCurrencyPrice()));
    result.json["gems"] = done.gems;
    result.json["price"] = done.money;
    result.json["premiumCurrency"] = balance;
    return result;
}

// Adds gems without payment and without a match. The balance is read before and after the change,
// so the answer tells what was really added and not merely what was asked for.
TowerSimResult TowerSimSession::Gems(const TowerSimCommand& command) {
    TowerSimResult result;
    TowerPrefsManager& prefs = game->PrefsManager();
    const int amount = static_cast<int>(command.IntArg(0));
    const int before = prefs.GetPremiumCurrency();
    const bool isWritten =
        prefs.IncreasePremiumCurrency(amount, TowerPremiumCurrencySourceType::OBTAINED_TOAST_FREE_GIFT);
    const int balance = prefs.GetPremiumCurrency();
    // Widened before the subtraction, so that the difference between two int values can't
    // overflow.
    const long long added = static_cast<long long>(balance) - before;
    // Tested before the size of the change, so a failed write is answered as a refusal even if the
    // balance has moved. The message gives the balance as it now stands.
    if (!isWritten) {
        return Refuse("the gems could not be written to the preferences (" +
                      game->Platform().keyValueStore.LastFailure() + "); the balance of " +
                      std::to_string(balance) + " is kept to write again");
    }
    // Less arrived than was asked for, which is told as the balance having reached its largest
    // value. With room for 40, a request for 100 reads "+40 of 100"; with no room at all the
    // message says that nothing was added.
    if (added < amount) {
        result.lines.push_back(
            added == 0 ? "gems: nothing added, the balance is at its largest, " + std::to_string(balance)
                       : "gems: +" + std::to_string(added) + " of " + std::to_string(amount) +
                             ", the balance is at its largest, " + std::to_string(balance));
    } else {
        result.lines.push_back("gems: +" + std::to_string(amount) + ", balance " + std::to_string(balance));
    }
    // The real difference, which is smaller than the requested amount when the largest balance
    // cuts it short.
    result.json["added"] = added;
    result.json["premiumCurrency"] = balance;
    return result;
}
