#pragma once

#include <optional>
#include <string>

#include "base/TowerEnum.h"
#include "data/TowerSaveDataMainHeaderRaw.h"

TOWER_ENUM(TowerSaveReadStatus, READ_OK,
           // No header file, or one too short to be a header: there is no saved match to read.
           READ_MISSING,
           // The files are there but a line or a file could not be read; failureMessage tells which.
           READ_FAILED);

// The records of a saved match, or why there are none.
struct TowerSaveReadResult {
    TowerSaveReadStatus status = TowerSaveReadStatus::READ_MISSING;
    // Set only when status is READ_OK.
    std::optional<TowerSaveDataMainHeaderRaw> match;
    // Why there is no match: which file is missing or damaged, which line and field did not read.
    std::string failureMessage;
    // Set when the newest save could not be read and an earlier one was: which, and why.
    std::string olderSaveNotice;

    bool IsOk() const { return status == TowerSaveReadStatus::READ_OK; }
};
