/*
 * Stands between the running game and the save manager: it passes save points on, reports what
 * failed and opens saved matches. Attach must come first, as the other calls reach the manager
 * through Manager, which throws until then. Save results go through Record, which tells the game
 * and adds to failures. LoadMatch reads, rebuilds and, if parts were lost, sets their files aside
 * before the game adopts the match.
 */
#include "saves/TowerMatchSaves.h"

#include <vector>

#include "base/TowerError.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerTranslationManager.h"
#include "saves/TowerSaveLoadManager.h"

TowerMatchSaves::TowerMatchSaves() = default;
// Defined where TowerSaveLoadManager is a complete type, which destroying the manager requires.
TowerMatchSaves::~TowerMatchSaves() = default;

void TowerMatchSaves::Attach(TowerGameManager& attachedGame) {
    // Only the address is kept, so the game must outlive this object's use of it.
    game = &attachedGame;
    manager = std::make_unique<TowerSaveLoadManager>(
        attachedGame, [](TowerCurrentMatch& match) { return match.BuildSaveDataMatch(); });
}

TowerSaveLoadManager& TowerMatchSaves::Manager() {
    if (!manager) {
        throw TowerError("TowerMatchSaves used before it was attached to the game");
    }
    return *manager;
}

void TowerMatchSaves::Record(const TowerCurrentMatch& match, const TowerSaveResult& result) {
    // Only failures leave a trace; any other result passes silently.
    if (result.IsFailed()) {
        game->ReportError("FATERR_FAILED_SAVING_MATCH", nullptr, result.failureMessage);
        failures.push_back("match " + std::to_string(match.matchId) + ": " + result.failureMessage);
    }
}

void TowerMatchSaves::OfferSavePoint(TowerCurrentMatch& match) {
    Record(match, Manager().OnTickStartPossibleSavePoint(&match));
}

TowerSaveResult TowerMatchSaves::OfferForcedSavePoint(TowerCurrentMatch& match, TowerSavePointReason reason) {
    const TowerSaveResult result = Manager().OnForceSavePoint(&match, reason);
    Record(match, result);
    return result;
}

// Saves at once, without asking the manager whether this is a suitable save point.
bool TowerMatchSaves::SaveMatchFilesNow(TowerCurrentMatch& match) {
    const TowerSaveResult result = Manager().SaveMatchFiles(match.BuildSaveDataMatch());
    // Stricter than Record's own test: whatever is not done returns false, but only a failed
    // result is also reported.
    if (!result.IsDone()) {
        Record(match, result);
        return false;
    }
    // Cleared only after a successful write, so a failed one leaves the request for a save
    // standing.
    match.isPendingSaveNow = false;
    return true;
}

std::optional<TowerShortTowerInfo> TowerMatchSaves::ReadShortTowerInfo(int matchId) {
    return Manager().ReadShortTowerInfo(matchId);
}

bool TowerMatchSaves::LoadMatch(int matchId) {
    TowerSaveLoadManager& saves = Manager();
    const TowerSaveReadResult read = saves.ReadSavedMatch(matchId);
    // A failed read is logged and returned as false; no error is reported to the game from here.
    if (!read.IsOk()) {
        game->Platform().log.Log("ERROR - loading match " + std::to_string(matchId) + ": " +
                                 read.failureMessage);
        return false;
    }
    if (!read.olderSaveNotice.empty()) {
        // Playable, but not where the player left it: say so rather than pass it off as the last save.
        game->ReportError("LOAD_ERROR_EARLIER_SAVE_READ", nullptr, read.olderSaveNotice);
        game->Ports().toasts.ShowErrorToast(game->TranslationManager().GetEarlierSaveLoaded());
    }
    TowerCurrentMatch::TowerLoadProblems problems;
    std::unique_ptr<TowerCurrentMatch> match =
        TowerCurrentMatch::BuildCurrentMatchFromSaveData(*game, *read.match, problems);
    // Without a match there is nothing to play; a match with some parts missing goes on to the
    // check below.
    if (!match) {
        return false;
    }
    if (problems.Any()) {
        // What did not load stays on the disk, under a name no read opens, before a save replaces it.
        std::vector<TowerSaveFileType> failed;
        // Each flag names the one file its part came from, so files that loaded well are left
        // where they are.
        if (problems.header) {
            failed.push_back(TowerSaveFileType::FILE_HEADER);
        }
        if (problems.buildings) {
            failed.push_back(TowerSaveFileType::FILE_BUILDINGS);
        }
        if (problems.quest) {
            failed.push_back(TowerSaveFileType::FILE_CURRQUEST);
        }
        if (problems.report) {
            failed.push_back(TowerSaveFileType::FILE_REPORT);
        }
        if (problems.chars) {
            failed.push_back(TowerSaveFileType::FILE_CHARS);
        }
        // Without that copy the next save would replace what failed to load: the tower is not opened.
        if (!saves.SetAsideFailedSaveFiles(matchId, failed).IsDone()) {
            game->Platform().log.Log("ERROR - could not keep aside what failed to load of match " +
                                     std::to_string(matchId));
            return false;
        }
    }
    // The last step on purpose: on every path that returns false the game has not been handed the
    // new match.
    game->AdoptLoadedMatch(std::move(match));
    return true;
}
