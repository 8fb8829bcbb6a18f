#pragma once

#include <string>

#include "base/TowerEnum.h"

// What a save point or a file operation of the saves did.
TOWER_ENUM(TowerSaveOutcome,
           // Nothing was due: no live match, the match catching up, or too soon after the last save.
           SAVE_NOT_DUE,
           // The tutorial runs; nothing is saved while it does.
           SAVE_SKIPPED_TUTORIAL, SAVE_DONE,
           // The files could not be written or moved in; the save stays pending and failureMessage
           // says which step failed.
           SAVE_FAILED);

struct TowerSaveResult {
    TowerSaveOutcome outcome = TowerSaveOutcome::SAVE_NOT_DUE;
    std::string failureMessage;
    // What a done save wrote.
    int buildingCount = 0;
    int characterCount = 0;
    int reportLineCount = 0;

    bool IsDone() const { return outcome == TowerSaveOutcome::SAVE_DONE; }
    bool IsFailed() const { return outcome == TowerSaveOutcome::SAVE_FAILED; }

    static TowerSaveResult Of(TowerSaveOutcome outcome) { return {outcome, {}}; }
    static TowerSaveResult Failed(std::string message) {
        return {TowerSaveOutcome::SAVE_FAILED, std::move(message)};
    }
};
