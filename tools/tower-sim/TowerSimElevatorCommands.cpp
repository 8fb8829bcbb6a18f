// The simulator's elevator commands and the elevator part of the dump.

#include <string>

#include "TowerSimSession.h"
#include "TowerSimText.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerExtendElevatorAction.h"
#include "core/TowerSellElevatorAction.h"
#include "core/TowerSellElevatorFloorAction.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"

namespace {

// Finds a live elevator block or writes the refusal into result and returns null. The refusal
// builder comes in as a function pointer, which lets this free function answer in the session's
// own form.
TowerBuildingElevatorBlockRaw* RequireBlock(TowerCurrentMatch& match, long long id, TowerSimResult& result,
                                            TowerSimResult (*refuse)(const std::string&)) {
    // The range is tested before the cast, so an oversized id cannot narrow to the id of some
    // other elevator; zero and negative ids are refused without a lookup.
    TowerBuildingElevatorBlockRaw* block =
        id > 0 && id <= INT32_MAX ? match.GetElevatorBlockById(static_cast<int>(id)) : nullptr;
    // The lookup can still hand back a block marked deleted, and for the player a sold elevator is
    // as good as none.
    if (block == nullptr || block->isDeleted) {
        result = refuse("there is no elevator " + std::to_string(id));
        return nullptr;
    }
    return block;
}

}  // namespace

// Shared first step of the three elevator commands, each of which has the block id as its first
// argument. Null means that result is already the answer, so callers return it unchanged.
TowerBuildingElevatorBlockRaw* TowerSimSession::RequireCommandBlock(const TowerSimCommand& command,
                                                                    TowerSimResult& result) {
    TowerCurrentMatch* match = RequireMatch(result);
    return match != nullptr ? RequireBlock(*match, command.IntArg(0), result, &TowerSimSession::Refuse)
                            : nullptr;
}

// Follows the pattern the two selling commands share: find the block, let the action check itself,
// and only without a refusal execute it. The figures reported come from what Execute returns, not
// from a separate estimate.
TowerSimResult TowerSimSession::Extend(const TowerSimCommand& command) {
    TowerSimResult result;
    TowerBuildingElevatorBlockRaw* block = RequireCommandBlock(command, result);
    if (block == nullptr) {
        return result;
    }
    // Needs no null test, because a block was found only after RequireMatch had returned a match.
    TowerCurrentMatch* match = game->CurrentMatch();
    // Comparing with "up" alone is enough: the parser lets only up or down through, so anything
    // else here means down.
    const TowerExtendElevatorAction extend{block->elevatorBlockId, command.args[1] == "up"};
    if (const TowerActionCheck refusal = extend.Check(*match)) {
        if (refusal->reason == TowerActionRefusalReason::ELEVATOR_HAS_NO_FLOORS) {
            return Refuse("elevator " + command.args[0] + " has no floors");
        }
        // Reasons that are not particular to elevators get the shared wording, which is given the
        // shaft's building code to work with.
        return RefuseCommon(*match, *refusal, std::string(block->GetShaftBuildingCode()));
    }
    const TowerActionResult done = extend.Execute(*match);
    result.lines.push_back("elevator " + command.args[0] + " extended " + command.args[1] + " to floor " +
                           std::to_string(done.floorIndex) + ": price " + TowerSimNumberText(done.money) +
                           ", " + TowerSimNumberText(done.seconds) + " s");
    // The same figures as in the text line, but as plain values without the number formatting.
    result.json["floorIndex"] = done.floorIndex;
    result.json["price"] = done.money;
    result.json["seconds"] = done.seconds;
    return result;
}

TowerSimResult TowerSimSession::SellFloor(const TowerSimCommand& command) {
    TowerSimResult result;
    TowerBuildingElevatorBlockRaw* block = RequireCommandBlock(command, result);
    if (block == nullptr) {
        return result;
    }
    TowerCurrentMatch* match = game->CurrentMatch();
    const TowerSellElevatorFloorAction sell{block->elevatorBlockId, command.args[1] == "top"};
    if (const TowerActionCheck refusal = sell.Check(*match)) {
        using Reason = TowerActionRefusalReason;
        // Spells out the reasons that concern an elevator's floors, two of them with a hint at
        // what works instead: cancelling a floor still under construction, or selling the whole
        // elevator when one floor is left. Other reasons fall to the shared wording.
        switch (refusal->reason) {
            case Reason::ELEVATOR_HAS_NO_FLOORS:
                return Refuse("elevator " + command.args[0] + " has no floors");
            case Reason::NOT_AN_ELEVATOR_FLOOR:
                return Refuse("that is not a floor of an elevator");
            case Reason::ELEVATOR_FLOOR_UNDER_CONSTRUCTION:
                return Refuse("the floor is under construction; cancel it instead");
            case Reason::NOT_AN_END_FLOOR:
                return Refuse("only the top or the bottom floor of an elevator can be sold");
            case Reason::LAST_ELEVATOR_FLOOR:
                return Refuse("the elevator's last floor goes with the whole elevator");
            default:
                return RefuseCommon(*match, *refusal, std::string(block->GetShaftBuildingCode()));
        }
    }
    const TowerActionResult done = sell.Execute(*match);
    result.lines.push_back("elevator " + command.args[0] + " floor " + std::to_string(done.floorIndex) +
                           " sold for " + TowerSimNumberText(done.money));
    result.json["floorIndex"] = done.floorIndex;
    result.json["price"] = done.money;
    return result;
}

TowerSimResult TowerSimSession::SellElevator(const TowerSimCommand& command) {
    TowerSimResult result;
    TowerBuildingElevatorBlockRaw* block = RequireCommandBlock(command, result);
    if (block == nullptr) {
        return result;
    }
    TowerCurrentMatch* match = game->CurrentMatch();
    const TowerSellElevatorAction sell{block->elevatorBlockId};
    if (const TowerActionCheck refusal = sell.Check(*match)) {
        if (refusal->reason == TowerActionRefusalReason::ELEVATOR_BUSY) {
            return Refuse("the elevator is being built or upgraded");
        }
        return RefuseCommon(*match, *refusal, std::string(block->GetShaftBuildingCode()));
    }
    // Read before Execute, while the elevator still stands. The text line prints this price beside
    // the money actually paid so the two can be compared; the JSON carries only the amount paid.
    const double shown = match->GetWholeElevatorSellPrice(*block);
    const TowerActionResult done = sell.Execute(*match);
    result.lines.push_back("elevator " + command.args[0] + " sold for " + TowerSimNumberText(done.money) +
                           " (shown " + TowerSimNumberText(shown) + ")");
    result.json["price"] = done.money;
    return result;
}
