// The simulator's saves: the open tower written to its five files now, and a slot's tower read back.

#include <string>

#include "TowerSimSession.h"
#include "TowerSimText.h"
#include "base/TowerSharedEnumMethods.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerUnlockTowerSlotAction.h"
#include "data/TowerPrefsManager.h"
#include "data/TowerSaveDataMainHeaderRaw.h"
#include "data/TowerTowerDefsRaw.h"
#include "saves/TowerSaveLoadManager.h"

namespace {

// The counts come from the caller, so a save can report what it has just written without building
// its records again. Money and the floor span are read from the live match.
std::string Summary(TowerCurrentMatch& match, std::size_t buildings, std::size_t people,
                    std::size_t reportLines) {
    return std::to_string(buildings) + " buildings, " + std::to_string(people) + " people, " +
           std::to_string(reportLines) + " report lines, money " + TowerSimNumberText(match.currentMoney) +
           ", floors " + std::to_string(match.unlockedFloorIndexMin) + " to " +
           std::to_string(match.unlockedFloorIndexMax);
}

// Builds a complete set of save records only to count them. Load uses this form because opening a
// tower hands back no counts.
std::string Summary(TowerCurrentMatch& match) {
    const TowerSaveDataMainHeaderRaw records = match.BuildSaveDataMatch();
    return Summary(match, records.allBuildingsSaveRaw.size(), records.allCharsSaveRaw.size(),
                   records.allReportDataSaveRaw.size());
}

}  // namespace

// Writes the open tower at once through a forced save point and turns the outcome into a result. A
// skipped or failed save becomes a refusal, so under --strict it ends the run.
TowerSimResult TowerSimSession::Save(const TowerSimCommand&) {
    TowerSimResult result;
    TowerCurrentMatch* match = RequireMatch(result);
    if (match == nullptr) {
        return result;
    }
    const TowerSaveResult saved =
        saves.OfferForcedSavePoint(*match, TowerSavePointReason::SAVE_POINT_EXIT_MATCH);
    // Tested ahead of the general failure check so that a skip during the tutorial gets its own
    // wording instead of being reported as a failed write.
    if (saved.outcome == TowerSaveOutcome::SAVE_SKIPPED_TUTORIAL) {
        return Refuse("nothing is saved while the tutorial runs");
    }
    if (!saved.IsDone()) {
        return Refuse("the save failed: " + saved.failureMessage + " (it stays pending)");
    }
    // What the save itself wrote: the records are not built a second time to count them.
    result.lines.push_back("saved match " + std::to_string(match->matchId) + ": " +
                           Summary(*match, static_cast<std::size_t>(saved.buildingCount),
                                   static_cast<std::size_t>(saved.characterCount),
                                   static_cast<std::size_t>(saved.reportLineCount)));
    result.json["matchId"] = match->matchId;
    return result;
}

// Opens the tower that the preferences link to the slot. Both the slot lookup and its refusal come
// before the current match is dropped, so asking for a slot without a saved tower leaves the open
// one in place.
TowerSimResult TowerSimSession::Load(const TowerSimCommand& command) {
    const TowerTowerSlot slot = TowerTowerSlotMethods::GetTypeFromCode(command.args[0]);
    const int matchId = game->PrefsManager().GetCurrentMatchIdForSlot(slot);
    // Match ids in use are positive; zero or less means that no match is linked to the slot.
    if (matchId <= 0) {
        return Refuse(command.args[0] + " has no saved tower");
    }
    game->DropCurrentMatch();
    // The slot and the pending flag must be set before the open call, which takes no arguments and
    // works from the game's own state. New follows the same sequence.
    game->selectedTowerSlot = slot;
    game->isPendingStartMatch = true;
    TowerCurrentMatch* opened = game->OpenSelectedTowerOnMatchScreen();
    if (opened == nullptr) {
        return Refuse(command.args[0] + "'s saved tower could not be read");
    }
    TowerSimResult result;
    result.lines.push_back("loaded match " + std::to_string(opened->matchId) + " in " + command.args[0] +
                           ": " + Summary(*opened));
    result.json["matchId"] = opened->matchId;
    return result;
}

TowerSimResult TowerSimSession::UnlockTower(const TowerSimCommand& command) {
    const TowerUnlockTowerSlotAction unlock{TowerTowerSlotMethods::GetTypeFromCode(command.args[0])};
    // Check returns a value only when the unlock is refused, and that value holds the reason and
    // the amounts for the message. Execute runs only after an empty answer.
    if (const TowerActionCheck refusal = unlock.Check(*game)) {
        using Reason = TowerActionRefusalReason;
        const std::string why = refusal->reason == Reason::ALREADY_UNLOCKED ? std::string("already unlocked")
                                : refusal->reason == Reason::NO_TOWER_IN_SLOT
                                    ? std::string("no tower stands in this slot")
                                    : "it costs " + TowerSimNumberText(refusal->price) + " gems, " +
                                          TowerSimNumberText(refusal->available) + " held";
        return Refuse(command.args[0] + " cannot be unlocked: " + why);
    }
    unlock.Execute(*game);
    // The save point needs an open match. Without one the unlock still goes through and is
    // reported.
    if (TowerCurrentMatch* match = game->CurrentMatch()) {
        saves.OfferForcedSavePoint(*match, TowerSavePointReason::SAVE_POINT_UNLOCK_NEXT_TOWER);
    }
    TowerSimResult result;
    // Read after Execute, so the figure is the balance that remains once the price is paid.
    result.lines.push_back("unlocked " + command.args[0] + ", " +
                           std::to_string(game->PrefsManager().GetPremiumCurrency()) + " gems left");
    result.json["premiumCurrency"] = game->PrefsManager().GetPremiumCurrency();
    return result;
}
