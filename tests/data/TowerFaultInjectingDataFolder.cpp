/*
 * Passes writes, moves and deletes through Perform, which records and counts each step and decides
 * whether it may go on; only then does the inner folder change. A whole-file write is two steps,
 * so a fault can strike at either. One fault is armed at a time, by its absolute operation number.
 */
#include "TowerFaultInjectingDataFolder.h"

void TowerFaultInjectingDataFolder::InjectFault(int k, TowerDataFolderFaultMode mode) {
    // After five operations, k = 1 arms number 6. A new call replaces a fault still pending.
    faultAtOperation = OperationCount() + k;
    faultMode = mode;
}

bool TowerFaultInjectingDataFolder::Perform(TowerDataFolderOperationType type, std::string_view path,
                                            std::string_view toPath, std::string_view leftoverText) {
    // Recorded before the outcome is known, so a failed or crashed operation is listed too.
    operations.push_back({type, std::string(path), std::string(toPath)});
    ++operationCount;
    // The count only rises, so a fault strikes once and later operations succeed. It is at least 1
    // here, so a cleared fault, 0, never matches.
    if (operationCount != faultAtOperation) {
        return true;
    }
    if (faultMode == TowerDataFolderFaultMode::FAULT_CRASH) {
        if (type == TowerDataFolderOperationType::OPERATION_WRITE ||
            type == TowerDataFolderOperationType::OPERATION_FLUSH) {
            // Goes straight to the inner folder, so the leftover is not counted.
            inner.WriteAllText(std::string(path) + ".writing", leftoverText);
        }
        throw TowerSimulatedCrash{operationCount};
    }
    return false;
}

// Both steps precede the inner write, so a fault leaves the target untouched. For five characters,
// a crash leaves two at the write and five at the flush.
bool TowerFaultInjectingDataFolder::WriteAllText(std::string_view path, std::string_view text) {
    // A crash while writing leaves part of the text; one while flushing leaves all of it, not in place.
    if (!Perform(TowerDataFolderOperationType::OPERATION_WRITE, path, {}, text.substr(0, text.size() / 2)) ||
        !Perform(TowerDataFolderOperationType::OPERATION_FLUSH, path, {}, text)) {
        return false;
    }
    return inner.WriteAllText(path, text);
}

bool TowerFaultInjectingDataFolder::Move(std::string_view from, std::string_view to) {
    return Perform(TowerDataFolderOperationType::OPERATION_RENAME, from, to, {}) && inner.Move(from, to);
}

bool TowerFaultInjectingDataFolder::Delete(std::string_view path) {
    return Perform(TowerDataFolderOperationType::OPERATION_DELETE, path, {}, {}) && inner.Delete(path);
}

// Stops at the first failure, leaving earlier files written; failedPath is set only then.
bool TowerFaultInjectingDataFolder::WriteAllTextsTogether(std::string_view folder,
                                                          const std::vector<TowerFolderFile>& files,
                                                          bool isWaitingForDisk, std::string& failedPath) {
    for (const TowerFolderFile& file : files) {
        // The reused file is moved to where the text is written beside its name, as on the disk.
        const std::string beside = file.path + ".writing";
        // One reused file with a sync makes four operations: rename, write, flush, sync.
        if (!file.reusedPath.empty() && inner.Exists(file.reusedPath) &&
            !(Perform(TowerDataFolderOperationType::OPERATION_RENAME, file.reusedPath, beside, {}) &&
              inner.Move(file.reusedPath, beside))) {
            failedPath = file.path;
            return false;
        }
        if (!WriteAllText(file.path, file.text)) {
            failedPath = file.path;
            return false;
        }
        // Removes the moved file, uncounted, because the inner write was given the final path.
        inner.Delete(beside);
    }
    // A failure here reports the folder, with all files already written.
    if (isWaitingForDisk && !Perform(TowerDataFolderOperationType::OPERATION_SYNC_FOLDER, folder, {}, {})) {
        failedPath = std::string(folder);
        return false;
    }
    return true;
}
