#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TowerSaveTestSupport.h"

// A save is interrupted at every operation that changes the folder in turn, by a failure or by a crash
// followed by a restart of the game over the same folder. Whatever the moment, the next read sees the
// whole previous save or the whole new one, never a mix; the ".old" and ".old2" copies hold the saves
// before it, and nothing is left staged.

namespace {

constexpr int MATCH_ID = 12;
// Y and Z were saved before A; B is the save that gets interrupted; C is saved after.
constexpr int SAVE_Y = 4;
constexpr int SAVE_Z = 0;
constexpr int SAVE_A = 1;
constexpr int SAVE_B = 2;
constexpr int SAVE_C = 3;

TowerSaveFileTexts Texts(int variant) {
    return TowerSaveLoadManager::BuildSaveTexts(TowerSampleSavedMatch(MATCH_ID, variant));
}

class TowerSaveCrashTest : public ::testing::Test {
  protected:
    TowerSaveLoadManager ManagerOver(ITowerDataFolder& folder) {
        return TowerSaveLoadManager(s.game, folder,
                                    [](TowerCurrentMatch&) { return TowerSaveDataMainHeaderRaw(); });
    }

    // A folder holding saves Y, Z then A: three sets, so B takes over Y's files.
    void SaveZThenA(ITowerDataFolder& disk) {
        TowerSaveLoadManager saves = ManagerOver(disk);
        ASSERT_TRUE(saves.SaveMatchFiles(TowerSampleSavedMatch(MATCH_ID, SAVE_Y)).IsDone());
        ASSERT_TRUE(saves.SaveMatchFiles(TowerSampleSavedMatch(MATCH_ID, SAVE_Z)).IsDone());
        ASSERT_TRUE(saves.SaveMatchFiles(TowerSampleSavedMatch(MATCH_ID, SAVE_A)).IsDone());
    }

    std::optional<TowerSaveFileTexts> ReadTexts(ITowerDataFolder& disk) {
        const TowerSaveReadResult read = ManagerOver(disk).ReadSavedMatch(MATCH_ID);
        if (!read.IsOk()) {
            return std::nullopt;
        }
        return TowerSaveLoadManager::BuildSaveTexts(*read.match);
    }

    static TowerSaveFileTexts FilesWithSuffix(ITowerDataFolder& disk, const std::string& suffix) {
        TowerSaveFileTexts texts;
        for (const TowerSaveFileType type : TowerSaveFileTypeMethods::enumTypesArray()) {
            const std::string path =
                TowerSaveLoadManager::FinalPath(TowerSaveFileTypeMethods::GetNameMask(type), MATCH_ID) +
                suffix;
            texts[static_cast<std::size_t>(type)] = disk.ReadAllText(path).value_or("(missing)");
        }
        return texts;
    }

    // The operations of an uninterrupted save B over A, the number of the one that commits it (the flush
    // of the commit marker) and of the folder sync that makes the commit durable.
    void CountOperationsOfASave() {
        TowerMemoryDataFolder disk;
        SaveZThenA(disk);
        TowerFaultInjectingDataFolder faults(disk);
        ASSERT_TRUE(ManagerOver(faults).SaveMatchFiles(TowerSampleSavedMatch(MATCH_ID, SAVE_B)).IsDone());
        const auto& ops = faults.Operations();
        operationCount = static_cast<int>(ops.size());
        const auto commit = std::find_if(ops.begin(), ops.end(), [](const auto& op) {
            return op.type == TowerDataFolderOperationType::OPERATION_FLUSH &&
                   op.path == TowerSaveLoadManager::CommitMarkerPath(MATCH_ID);
        });
        ASSERT_NE(commit, ops.end());
        commitOperation = static_cast<int>(commit - ops.begin()) + 1;
        const auto sync = std::find_if(ops.begin(), ops.end(), [](const auto& op) {
            return op.type == TowerDataFolderOperationType::OPERATION_SYNC_FOLDER;
        });
        ASSERT_NE(sync, ops.end());
        syncOperation = static_cast<int>(sync - ops.begin()) + 1;
        const auto countOf = [&ops](TowerDataFolderOperationType type) {
            return std::count_if(ops.begin(), ops.end(), [type](const auto& op) { return op.type == type; });
        };
        // Y's five files and marker moved to the staging folder and written over with B's, one folder
        // sync, then each shifting ".old" to ".old2", the final name to ".old" and moving in; nothing
        // deleted.
        EXPECT_EQ(countOf(TowerDataFolderOperationType::OPERATION_WRITE), 6);
        EXPECT_EQ(countOf(TowerDataFolderOperationType::OPERATION_FLUSH), 6);
        EXPECT_EQ(countOf(TowerDataFolderOperationType::OPERATION_SYNC_FOLDER), 1);
        EXPECT_EQ(countOf(TowerDataFolderOperationType::OPERATION_RENAME), 24);
        EXPECT_EQ(countOf(TowerDataFolderOperationType::OPERATION_DELETE), 0);
    }

    // What a read must see after save B stopped, committed or not, and the earlier copies beside it.
    void ExpectOneWholeSave(ITowerDataFolder& disk, bool isCommitted, const std::string& context) {
        const std::optional<TowerSaveFileTexts> visible = ReadTexts(disk);
        ASSERT_TRUE(visible) << context;
        EXPECT_EQ(*visible, Texts(isCommitted ? SAVE_B : SAVE_A)) << context;
        EXPECT_EQ(FilesWithSuffix(disk, ""), *visible) << context;
        EXPECT_EQ(FilesWithSuffix(disk, ".old"), Texts(isCommitted ? SAVE_A : SAVE_Z)) << context;
        if (isCommitted) {
            EXPECT_EQ(FilesWithSuffix(disk, ".old2"), Texts(SAVE_Z)) << context;
        }
        EXPECT_FALSE(disk.Exists(TowerSaveLoadManager::CommitMarkerPath(MATCH_ID))) << context;
    }

    TowerSaveGame s;
    int operationCount = 0;
    int commitOperation = 0;
    int syncOperation = 0;
};

}  // namespace

TEST_F(TowerSaveCrashTest, ACrashAtAnyOperationOfASaveLeavesOneWholeSave) {
    CountOperationsOfASave();
    for (int k = 1; k <= operationCount; ++k) {
        const std::string context = "crash at operation " + std::to_string(k);
        TowerMemoryDataFolder disk;
        SaveZThenA(disk);
        TowerFaultInjectingDataFolder faults(disk);
        faults.InjectFault(k, TowerDataFolderFaultMode::FAULT_CRASH);
        EXPECT_THROW(ManagerOver(faults).SaveMatchFiles(TowerSampleSavedMatch(MATCH_ID, SAVE_B)),
                     TowerSimulatedCrash)
            << context;

        // The game starts again over the same folder.
        EXPECT_EQ(ManagerOver(disk).CompleteInterruptedSaves(), 0) << context;
        EXPECT_TRUE(disk.ListFiles("saves_temp").empty()) << context << ": nothing is left staged";
        ExpectOneWholeSave(disk, k > commitOperation, context);
        // And goes on saving normally.
        ASSERT_TRUE(ManagerOver(disk).SaveMatchFiles(TowerSampleSavedMatch(MATCH_ID, SAVE_C)).IsDone())
            << context;
        EXPECT_EQ(ReadTexts(disk), Texts(SAVE_C)) << context;
        EXPECT_EQ(FilesWithSuffix(disk, ".old"), Texts(k > commitOperation ? SAVE_B : SAVE_A)) << context;
    }
}

TEST_F(TowerSaveCrashTest, ACrashWhileFinishingAnInterruptedSaveStillLeavesOneWholeSave) {
    CountOperationsOfASave();
    // Every crash after the commit leaves moves to finish; the restart that finishes them crashes too.
    for (int k = commitOperation + 1; k <= operationCount; ++k) {
        TowerMemoryDataFolder crashed;
        SaveZThenA(crashed);
        {
            TowerFaultInjectingDataFolder faults(crashed);
            faults.InjectFault(k, TowerDataFolderFaultMode::FAULT_CRASH);
            EXPECT_THROW(ManagerOver(faults).SaveMatchFiles(TowerSampleSavedMatch(MATCH_ID, SAVE_B)),
                         TowerSimulatedCrash);
        }
        for (int j = 1;; ++j) {
            const std::string context = "crash at operation " + std::to_string(k) + ", then at operation " +
                                        std::to_string(j) + " of the restart";
            TowerMemoryDataFolder disk = crashed;
            TowerFaultInjectingDataFolder faults(disk);
            faults.InjectFault(j, TowerDataFolderFaultMode::FAULT_CRASH);
            bool hasCrashedAgain = false;
            try {
                ManagerOver(faults).ReadSavedMatch(MATCH_ID);
            } catch (const TowerSimulatedCrash&) {
                hasCrashedAgain = true;
            }
            ExpectOneWholeSave(disk, true, context);
            if (!hasCrashedAgain) {
                break;
            }
        }
    }
}

TEST_F(TowerSaveCrashTest, AFailureAtAnyOperationOfASaveIsReportedAndLeavesOneWholeSave) {
    CountOperationsOfASave();
    for (int k = 1; k <= operationCount; ++k) {
        const std::string context = "failure at operation " + std::to_string(k);
        TowerMemoryDataFolder disk;
        SaveZThenA(disk);
        TowerFaultInjectingDataFolder faults(disk);
        faults.InjectFault(k, TowerDataFolderFaultMode::FAULT_FAIL);
        TowerSaveLoadManager saves = ManagerOver(faults);
        const TowerSaveResult result = saves.SaveMatchFiles(TowerSampleSavedMatch(MATCH_ID, SAVE_B));
        EXPECT_TRUE(result.IsFailed()) << context;
        EXPECT_FALSE(result.failureMessage.empty()) << context;
        // A failure up to the folder sync withdraws the save and leaves nothing staged; after it the
        // save is committed and moved in by the next read.
        if (k <= syncOperation) {
            EXPECT_TRUE(disk.ListFiles("saves_temp").empty()) << context;
        }
        // The same game reads on; the failure was one operation only.
        ExpectOneWholeSave(faults, k > syncOperation, context);
        ASSERT_TRUE(saves.SaveMatchFiles(TowerSampleSavedMatch(MATCH_ID, SAVE_C)).IsDone()) << context;
        EXPECT_EQ(ReadTexts(disk), Texts(SAVE_C)) << context;
    }
}
