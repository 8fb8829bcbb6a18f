#include "TowerFaultInjectingDataFolder.h"

void TowerFaultInjectingDataFolder::InjectFault(int k, TowerDataFolderFaultMode mode) {
    faultAtOperation = OperationCount() + k;
    faultMode = mode;
}

bool TowerFaultInjectingDataFolder::Perform(TowerDataFolderOperationType type, std::string_view path,
                                            std::string_view toPath, std::string_view leftoverText) {
    operations.push_back({type, std::string(path), std::string(toPath)});
    ++operationCount;
    if (operationCount != faultAtOperation) {
        return true;
    }
    if (faultMode == TowerDataFolderFaultMode::FAULT_CRASH) {
        if (type == TowerDataFolderOperationType::OPERATION_WRITE ||
            type == TowerDataFolderOperationType::OPERATION_FLUSH) {
            inner.WriteAllText(std::string(path) + ".writing", leftoverText);
        }
        throw TowerSimulatedCrash{operationCount};
    }
    return false;
}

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

bool TowerFaultInjectingDataFolder::WriteAllTextWithoutFolderSync(std::string_view path,
                                                                  std::string_view text) {
    if (!Perform(TowerDataFolderOperationType::OPERATION_WRITE, path, {}, text.substr(0, text.size() / 2)) ||
        !Perform(TowerDataFolderOperationType::OPERATION_FLUSH, path, {}, text)) {
        return false;
    }
    return inner.WriteAllTextWithoutFolderSync(path, text);
}

bool TowerFaultInjectingDataFolder::SyncFolder(std::string_view folder) {
    return Perform(TowerDataFolderOperationType::OPERATION_SYNC_FOLDER, folder, {}, {}) &&
           inner.SyncFolder(folder);
}
