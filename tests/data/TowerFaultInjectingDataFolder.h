#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/TowerEnum.h"
#include "platform/TowerDataFolder.h"

// The operations that change a data folder, as the disk folder performs them: a whole-file write is a
// write of the text beside the file and a flush that puts it in place; a folder sync makes the names
// in a folder durable.
TOWER_ENUM(TowerDataFolderOperationType, OPERATION_WRITE, OPERATION_FLUSH, OPERATION_RENAME, OPERATION_DELETE,
           OPERATION_SYNC_FOLDER);

// What happens at the chosen operation.
TOWER_ENUM(TowerDataFolderFaultMode,
           // The operation fails, as on a full or broken disk, and changes nothing.
           FAULT_FAIL,
           // The program stops there: nothing of the operation is in place (a write or flush leaves its
           // unfinished ".writing" file behind, as the disk folder does), and TowerSimulatedCrash is thrown.
           FAULT_CRASH);

// Thrown at a simulated crash. Deliberately not a std::exception, so no handler of the game catches it.
struct TowerSimulatedCrash {
    int operationNumber = 0;
};

// Wraps a data folder, counts and records every operation that changes it, and fails or crashes at the
// chosen one. Reads, existence checks, listings and folder creation pass through uncounted.
class TowerFaultInjectingDataFolder final : public ITowerDataFolder {
  public:
    struct Operation {
        TowerDataFolderOperationType type;
        std::string path;
        std::string toPath;  // renames only
    };

    explicit TowerFaultInjectingDataFolder(ITowerDataFolder& inner) : inner(inner) {}

    // The k-th operation from now (1 = the next one) fails or crashes.
    void InjectFault(int k, TowerDataFolderFaultMode mode);
    void ClearFault() { faultAtOperation = 0; }
    // Operations performed since the folder was made.
    int OperationCount() const { return operationCount; }
    // The operations since the last ClearOperations.
    const std::vector<Operation>& Operations() const { return operations; }
    void ClearOperations() { operations.clear(); }

    bool WriteAllText(std::string_view path, std::string_view text) override;
    // Each file counted as a write and a flush, like WriteAllText, then one folder sync when waiting for
    // the disk. A file reused is moved first, counted as a rename.
    bool WriteAllTextsTogether(std::string_view folder, const std::vector<TowerFolderFile>& files,
                               bool isWaitingForDisk, std::string& failedPath) override;
    std::optional<std::string> ReadAllText(std::string_view path) override { return inner.ReadAllText(path); }
    bool Exists(std::string_view path) override { return inner.Exists(path); }
    bool Move(std::string_view from, std::string_view to) override;
    bool Delete(std::string_view path) override;
    bool CreateFolder(std::string_view path) override { return inner.CreateFolder(path); }
    std::vector<std::string> ListFiles(std::string_view folder) override { return inner.ListFiles(folder); }
    std::string Describe() const override { return "(faults over " + inner.Describe() + ")"; }

  private:
    // Records the operation; false when it is to fail. Throws at a crash, after leaving `leftover` (the
    // unfinished file of a write) when there is one.
    bool Perform(TowerDataFolderOperationType type, std::string_view path, std::string_view toPath,
                 std::string_view leftoverText);

    ITowerDataFolder& inner;
    std::vector<Operation> operations;
    int operationCount = 0;
    int faultAtOperation = 0;
    TowerDataFolderFaultMode faultMode = TowerDataFolderFaultMode::FAULT_FAIL;
};
