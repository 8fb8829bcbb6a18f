/*
 * Exercises how a tower match is written to five text files and read back, including saves that
 * fail or stop halfway. A save stages its files beside a commit marker, moves them into the saves
 * folder and keeps the replaced set as older copies; a read first finishes a committed save, then
 * parses the files, and can fall back to an earlier save. The tests drive this through a fixture
 * whose data folder, clock, log and preferences are test objects, so they can delete files, inject
 * a failure at a chosen operation or move time forward by hand. Order matters in many of them: a
 * fault or a cleared operation log applies to what runs after it, and the number of saves made so
 * far decides which generations exist. The last test repeats the main path on a real disk folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "TowerSaveTestSupport.h"
#include "core/TowerCurrentMatch.h"
#include "data/TowerPrefsManager.h"
#include "platform/TowerDataFolder.h"

namespace {

using Op = TowerDataFolderOperationType;

// The expected file names and messages below spell out this id, as in save_header_12.txt, so
// changing it means changing those literals too.
constexpr int MATCH_ID = 12;
// What versions before save generations wrote to commit a save: its file names.
constexpr std::string_view OLDER_VERSION_MARKER =
    "save_header_12.txt\nsave_currquest_12.txt\nsave_buildings_12.txt\nsave_report_12.txt\nsave_chars_12."
    "txt\n";

// Fills the match id into the name mask of the file type, which gives the place a finished save is
// read from, for example saves/save_header_12.txt.
std::string FinalPath(TowerSaveFileType type, int matchId = MATCH_ID) {
    return TowerSaveLoadManager::FinalPath(TowerSaveFileTypeMethods::GetNameMask(type), matchId);
}

// The same file name in the staging folder, where a file waits until it is moved to its final
// path.
std::string TempPath(TowerSaveFileType type, int matchId = MATCH_ID) {
    return TowerSaveLoadManager::TempPath(TowerSaveFileTypeMethods::GetNameMask(type), matchId);
}

// The enum value of each type also serves as its index into TowerSaveFileTexts, so loops over this
// list can fetch the matching text with a cast.
const std::vector<TowerSaveFileType> ALL_FILES = {
    TowerSaveFileType::FILE_HEADER, TowerSaveFileType::FILE_CURRQUEST, TowerSaveFileType::FILE_BUILDINGS,
    TowerSaveFileType::FILE_REPORT, TowerSaveFileType::FILE_CHARS};

// GoogleTest builds a new fixture object for each test, so no files, clock time or injected faults
// carry over through it and save generations start again at 1.
class TowerSaveFilesTest : public ::testing::Test {
  protected:
    // Returns the texts built from the same records that were saved, not texts read from the
    // folder, so callers have an independent expectation to compare with. The check is an EXPECT
    // because ASSERT macros can't be used in a function that returns a value.
    TowerSaveFileTexts Save(int variant, int matchId = MATCH_ID) {
        const TowerSaveDataMainHeaderRaw records = TowerSampleSavedMatch(matchId, variant);
        EXPECT_TRUE(s.saves.SaveMatchFiles(records).IsDone());
        return TowerSaveLoadManager::BuildSaveTexts(records);
    }
    // A save as versions of the game before save generations left it: the five files, no commit
    // marker, no earlier copies.
    TowerSaveFileTexts SaveAsAnOlderVersion(int variant) {
        // Saves with the current code first and then strips what an older version would not have
        // written. Without a marker or older copies a read has nothing to check the files against
        // and nothing to fall back to, so damage done afterwards shows up directly.
        const TowerSaveFileTexts texts = Save(variant);
        for (const std::string_view suffix : TowerSaveSetFiles::GENERATION_SUFFIXES) {
            // The marker goes for every suffix, the empty one included, because even the current
            // marker did not exist in the older layout.
            s.base.dataFolder.Delete(TowerSaveSetFiles::FinalCommitMarkerPath(MATCH_ID) +
                                     std::string(suffix));
            for (const TowerSaveFileType type : ALL_FILES) {
                // The empty suffix names the current files, which must stay; just the copies with
                // a real suffix, such as ".old", are deleted.
                if (!suffix.empty()) {
                    s.base.dataFolder.Delete(FinalPath(type) + std::string(suffix));
                }
            }
        }
        return texts;
    }
    // Reads the match and turns the records back into texts, so comparing the result with saved
    // texts checks parsing and writing in one go. A failed read is reported here and gives empty
    // texts, which avoids dereferencing a match that isn't there. The call can change the folder,
    // since reading also finishes an interrupted save.
    TowerSaveFileTexts ReadTexts(int matchId = MATCH_ID) {
        const TowerSaveReadResult read = s.saves.ReadSavedMatch(matchId);
        EXPECT_TRUE(read.IsOk()) << read.failureMessage;
        return read.IsOk() ? TowerSaveLoadManager::BuildSaveTexts(*read.match) : TowerSaveFileTexts{};
    }

    // The folder member records operations and injects faults, while base.dataFolder is used to
    // change files behind the back of the save code.
    TowerSaveGame s;
};

}  // namespace

// --- Layout, copies and reading back ---

TEST_F(TowerSaveFilesTest, ASaveWritesTheFiveFilesAndItsCommitMarkerAndLeavesNothingStaged) {
    // This is the first save of the match, so the listing must hold no older copies: five files
    // and one marker. The comparison includes the order of the names.
    const TowerSaveFileTexts texts = Save(0);
    EXPECT_EQ(
        s.base.dataFolder.ListFiles("saves"),
        (std::vector<std::string>{"save_buildings_12.txt", "save_chars_12.txt", "save_commit_12.txt",
                                  "save_currquest_12.txt", "save_header_12.txt", "save_report_12.txt"}));
    EXPECT_EQ(s.FinalTexts(MATCH_ID), texts);
    // The marker numbers the save and holds each file's size and checksum.
    const TowerSaveCommitMarker marker =
        TowerSaveCommitMarker::Parse(s.File(TowerSaveSetFiles::FinalCommitMarkerPath(MATCH_ID)).value_or(""));
    EXPECT_EQ(marker.generation, 1);
    ASSERT_EQ(marker.entries.size(), ALL_FILES.size());
    for (const TowerSaveFileType type : ALL_FILES) {
        // Marker entries are keyed by the bare file name, so the folder prefix is cut off first:
        // saves/save_header_12.txt is looked up as save_header_12.txt.
        const std::string name = FinalPath(type).substr(TowerSaveSetFiles::SAVES_FOLDER.size());
        EXPECT_TRUE(marker.Matches(name, texts[static_cast<std::size_t>(type)])) << name;
    }
    // A second save of the same match must continue the numbering, from 1 to 2, as the number is
    // what tells newer and older sets apart.
    Save(1);
    EXPECT_EQ(
        TowerSaveCommitMarker::Parse(s.File(TowerSaveSetFiles::FinalCommitMarkerPath(MATCH_ID)).value_or(""))
            .generation,
        2);
    EXPECT_TRUE(s.base.dataFolder.ListFiles("saves_temp").empty());
    // Lines joined by a single "\n", no trailing newline.
    const std::string& buildings = texts[static_cast<std::size_t>(TowerSaveFileType::FILE_BUILDINGS)];
    // Three separators mean four records: the two buildings that the summary test counts, plus the
    // lobby and the placeholder.
    EXPECT_EQ(std::count(buildings.begin(), buildings.end(), '\n'), 3);
    EXPECT_NE(buildings.back(), '\n');
}

TEST_F(TowerSaveFilesTest, AMatchSavedTwiceKeepsTheFirstSaveAsOldCopies) {
    // Each save shifts the sets by one step. After variants 0 and 1 the old copies hold 0; after
    // variant 2 they hold 1 and the final files hold 2.
    const TowerSaveFileTexts first = Save(0);
    const TowerSaveFileTexts second = Save(1);
    EXPECT_EQ(s.FinalTexts(MATCH_ID), second);
    EXPECT_EQ(s.OldCopyTexts(MATCH_ID), first);
    const TowerSaveFileTexts third = Save(2);
    EXPECT_EQ(s.OldCopyTexts(MATCH_ID), second);
    EXPECT_EQ(ReadTexts(), third);
}

TEST_F(TowerSaveFilesTest, ASavedMatchReadsBackIntoTheSameRecords) {
    const TowerSaveFileTexts texts = Save(4);
    const TowerSaveReadResult read = s.saves.ReadSavedMatch(MATCH_ID);
    ASSERT_TRUE(read.IsOk()) << read.failureMessage;
    const TowerSaveDataMainHeaderRaw expected = TowerSampleSavedMatch(MATCH_ID, 4);
    // The records are compared field by field first, so that a difference points at the kind of
    // record that was read wrongly.
    EXPECT_EQ(read.match->currentQuestSaveDataRaw, expected.currentQuestSaveDataRaw);
    EXPECT_EQ(read.match->allBuildingsSaveRaw, expected.allBuildingsSaveRaw);
    EXPECT_EQ(read.match->allCharsSaveRaw, expected.allCharsSaveRaw);
    ASSERT_EQ(read.match->allReportDataSaveRaw.size(), 2u);
    EXPECT_EQ(read.match->allReportDataSaveRaw[0].values, expected.allReportDataSaveRaw[0].values);
    // Rebuilding the texts covers what the comparisons above leave out, such as the header fields
    // and the second report line.
    EXPECT_EQ(TowerSaveLoadManager::BuildSaveTexts(*read.match), texts);
    // The line is expected in development builds alone, so other builds skip the check.
    if (TOWER_IS_DEVELOPMENT_BUILD) {
        EXPECT_NE(std::find(s.base.log.developmentLines.begin(), s.base.log.developmentLines.end(),
                            "LOADED saveReportRawsList: 2"),
                  s.base.log.developmentLines.end());
    }
}

TEST_F(TowerSaveFilesTest, AMatchWithoutBuildingsPeopleOrQuestWritesEmptyFilesThatReadBackEmpty) {
    TowerSaveDataMainHeaderRaw records = TowerSampleSavedMatch(MATCH_ID, 0);
    // The quest is optional and the three lists may be empty; a match in that state must still
    // save and load.
    records.currentQuestSaveDataRaw.reset();
    records.allBuildingsSaveRaw.clear();
    records.allReportDataSaveRaw.clear();
    records.allCharsSaveRaw.clear();
    ASSERT_TRUE(s.saves.SaveMatchFiles(records).IsDone());
    for (const TowerSaveFileType type : {TowerSaveFileType::FILE_CURRQUEST, TowerSaveFileType::FILE_BUILDINGS,
                                         TowerSaveFileType::FILE_REPORT, TowerSaveFileType::FILE_CHARS}) {
        // Comparing the optional with "" also proves that the file exists, since a missing file
        // would not be equal. The difference matters because an empty file reads as no records,
        // while a missing one makes the read fail.
        EXPECT_EQ(s.File(FinalPath(type)), "") << TowerSaveFileTypeMethods::GetStringOfType(type);
    }
    const TowerSaveReadResult read = s.saves.ReadSavedMatch(MATCH_ID);
    ASSERT_TRUE(read.IsOk()) << read.failureMessage;
    EXPECT_FALSE(read.match->currentQuestSaveDataRaw);
    EXPECT_TRUE(read.match->allBuildingsSaveRaw.empty());
    EXPECT_TRUE(read.match->allReportDataSaveRaw.empty());
    EXPECT_TRUE(read.match->allCharsSaveRaw.empty());
}

// Sets without a marker, as older versions saved them, cannot be checked: their lines must read.
TEST_F(TowerSaveFilesTest, ReadingAnOlderVersionsSaveTellsAMissingMatchFromABrokenOneAndWhy) {
    // One row damages a single file of an otherwise good save and names the status and the exact
    // message the read must give.
    struct Case {
        std::string description;
        TowerSaveFileType file;
        std::optional<std::string> text;  // nothing = the file is deleted
        TowerSaveReadStatus status;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"no header", TowerSaveFileType::FILE_HEADER, std::nullopt, TowerSaveReadStatus::READ_MISSING,
         "no saved match: save_header_12.txt is missing"},
        {"header too short", TowerSaveFileType::FILE_HEADER, "1;12", TowerSaveReadStatus::READ_MISSING,
         "no saved match: save_header_12.txt holds no header"},
        {"header of another match", TowerSaveFileType::FILE_HEADER,
         TowerSaveDataMainHeaderRaw(TowerSampleSavedMatch(-7, 0)).GetSaveString(),
         TowerSaveReadStatus::READ_FAILED,
         "HEADER match id -7 is not the id of its file, save_header_12.txt"},
        {"header of 29 fields", TowerSaveFileType::FILE_HEADER, std::string(28, ';'),
         TowerSaveReadStatus::READ_FAILED, "HEADER Unknown format, fields: 29"},
        {"no quest file", TowerSaveFileType::FILE_CURRQUEST, std::nullopt, TowerSaveReadStatus::READ_FAILED,
         "Save file missing: save_currquest_12.txt"},
        {"no characters file", TowerSaveFileType::FILE_CHARS, std::nullopt, TowerSaveReadStatus::READ_FAILED,
         "Save file missing: save_chars_12.txt"},
        {"quest of 13 fields", TowerSaveFileType::FILE_CURRQUEST, std::string(12, ';'),
         TowerSaveReadStatus::READ_FAILED, "save_currquest_12.txt line 1: QUEST Unknown format, fields: 13"},
        {"quest line of garbage", TowerSaveFileType::FILE_CURRQUEST, "garbage",
         TowerSaveReadStatus::READ_FAILED, "save_currquest_12.txt line 1: not a record"},
        {"second building line broken", TowerSaveFileType::FILE_BUILDINGS,
         "12;15;BUILD_OFFICE_SMALL;1;6,3;;-1;0;0;0;;NA;;;\n12;16;BUILD_SHOP_SMALL;1;7;;-1;0;0;0;;NA;;;",
         TowerSaveReadStatus::READ_FAILED,
         "save_buildings_12.txt line 2: TowerCoordsFloorTile - BuildFromString unknown pos: 7"},
        {"buildings file of garbage", TowerSaveFileType::FILE_BUILDINGS, "\x01\x02 garbage\nmore garbage",
         TowerSaveReadStatus::READ_FAILED, "save_buildings_12.txt line 1: not a record"},
        {"a bad number in a building", TowerSaveFileType::FILE_BUILDINGS,
         "12;15;BUILD_OFFICE_SMALL;1;6,3;;-1;4x5;0;0;;NA;;;", TowerSaveReadStatus::READ_FAILED,
         "save_buildings_12.txt line 1: BUILDINGS field 7 (moduleBeingUpgradedTimeLeftSecs): '4x5' is not a "
         "whole number"},
        {"report line of 19 fields", TowerSaveFileType::FILE_REPORT, std::string(18, ';'),
         TowerSaveReadStatus::READ_FAILED,
         "save_report_12.txt line 1: REPORT LINE Unknown format, fields: 19"},
        {"character of an unknown kind", TowerSaveFileType::FILE_CHARS,
         "12;31;ROBOT;FOOT;INSIDE_TOWER;6,4;;;0;0;0;0;;;", TowerSaveReadStatus::READ_FAILED,
         "save_chars_12.txt line 1: Unknown elem string: ROBOT"},
    };
    for (const Case& c : cases) {
        // Writing the complete set again in each round repairs the damage of the previous case, so
        // a case is never affected by the one before it.
        SaveAsAnOlderVersion(0);
        if (c.text) {
            s.base.dataFolder.WriteAllText(FinalPath(c.file), *c.text);
        } else {
            s.base.dataFolder.Delete(FinalPath(c.file));
        }
        const TowerSaveReadResult read = s.saves.ReadSavedMatch(MATCH_ID);
        EXPECT_EQ(read.status, c.status) << c.description;
        EXPECT_EQ(read.failureMessage, c.message) << c.description;
        // A failed read must hand out no match at all, not even the part that parsed before the
        // broken line.
        EXPECT_FALSE(read.match) << c.description;
    }
}

TEST_F(TowerSaveFilesTest, AHeaderNamingATowerWithoutDefinitionFailsTheRead) {
    TowerSaveDataMainHeaderRaw records = TowerSampleSavedMatch(MATCH_ID, 0);
    // Saving does not check the tower id, so the file is written and well formed; the id is
    // rejected when the header is read, because no tower definition belongs to it.
    records.towerId = 77;
    ASSERT_TRUE(s.saves.SaveMatchFiles(records).IsDone());
    const TowerSaveReadResult read = s.saves.ReadSavedMatch(MATCH_ID);
    EXPECT_EQ(read.status, TowerSaveReadStatus::READ_FAILED);
    EXPECT_EQ(read.failureMessage, "HEADER unknown tower id: 77");
    // The city-level rules read every slot's summary: such a tower is reported, never fatal.
    EXPECT_FALSE(s.saves.ReadShortTowerInfo(MATCH_ID));
}

TEST_F(TowerSaveFilesTest, ReadingMakesTheSavesFolderAndAFolderThatCannotBeMadeIsLogged) {
    // No save was made, so the saves folder does not exist yet. The read must report a missing
    // match, not a failure, and leave the folder behind for later use.
    EXPECT_EQ(s.saves.ReadSavedMatch(MATCH_ID).status, TowerSaveReadStatus::READ_MISSING);
    EXPECT_TRUE(s.base.dataFolder.Exists("saves"));
    // The path leads out of the data folder, which the folder refuses, so this reaches the failure
    // branch without needing a disk error.
    EXPECT_FALSE(s.saves.CreateFolderIfNeeded("../outside/"));
    EXPECT_TRUE(s.base.log.Contains("Error creating folder: ../outside/"));
}

// --- The commit marker ---

TEST_F(TowerSaveFilesTest, StagedFilesWithoutACommitMarkerAreIgnored) {
    const TowerSaveFileTexts saved = Save(0);
    // What an interrupted save leaves: some staged files and an unfinished write.
    s.base.dataFolder.WriteAllText(TempPath(TowerSaveFileType::FILE_HEADER), "garbage;;;");
    s.base.dataFolder.WriteAllText(TempPath(TowerSaveFileType::FILE_BUILDINGS), "");
    s.base.dataFolder.WriteAllText(TempPath(TowerSaveFileType::FILE_CHARS) + ".writing", "12;3");
    // The staged header is garbage, so reading anything from the staging folder would fail or
    // differ here. Without a marker the staged files don't count as a save, and the final files
    // must win.
    EXPECT_EQ(ReadTexts(), saved);
    EXPECT_EQ(s.saves.CompleteInterruptedSaves(), 0);
    EXPECT_EQ(s.FinalTexts(MATCH_ID), saved);
    // The next save replaces them all.
    const TowerSaveFileTexts next = Save(1);
    EXPECT_EQ(ReadTexts(), next);
}

TEST_F(TowerSaveFilesTest, ACommittedSaveIsMovedInByTheNextRead) {
    const TowerSaveFileTexts previous = Save(0);
    // Only the texts are built, nothing is saved, so the test can place the staged files by hand
    // and stop at the exact point it needs.
    const TowerSaveFileTexts committed =
        TowerSaveLoadManager::BuildSaveTexts(TowerSampleSavedMatch(MATCH_ID, 1));
    // Staged and committed; the header and quest already moved in before the game stopped.
    for (const TowerSaveFileType type : ALL_FILES) {
        s.base.dataFolder.WriteAllText(TempPath(type), committed[static_cast<std::size_t>(type)]);
    }
    // The marker is what turns the staged files into a committed save. This older form lists just
    // file names, without sizes or checksums, and must still be accepted.
    s.base.dataFolder.WriteAllText(TowerSaveLoadManager::CommitMarkerPath(MATCH_ID), OLDER_VERSION_MARKER);
    // Moves two of the five files, which leaves the saves folder mixed: header and quest of
    // variant 1, the other three files of variant 0. Finishing the save must cope with files that
    // are no longer staged.
    for (const TowerSaveFileType type : {TowerSaveFileType::FILE_HEADER, TowerSaveFileType::FILE_CURRQUEST}) {
        ASSERT_TRUE(s.saves.RenameTempSaveToFinalSave(TowerSaveFileTypeMethods::GetNameMask(type), MATCH_ID));
    }
    EXPECT_TRUE(s.saves.HasInterruptedSave(MATCH_ID));
    EXPECT_EQ(ReadTexts(), committed);
    EXPECT_FALSE(s.saves.HasInterruptedSave(MATCH_ID));
    EXPECT_EQ(s.FinalTexts(MATCH_ID), committed);
    // The old copies must all come from variant 0. Header and quest were rotated by the two moves
    // above and the rest by the read, so a file that has already moved must not be rotated a
    // second time.
    EXPECT_EQ(s.OldCopyTexts(MATCH_ID), previous);
    EXPECT_TRUE(s.base.log.Contains("Interrupted save finished: MatchId[12]"));
}

TEST_F(TowerSaveFilesTest, ACommittedSaveThatCannotBeMovedInIsReadFromTheStagingFolder) {
    Save(0);
    const TowerSaveFileTexts committed =
        TowerSaveLoadManager::BuildSaveTexts(TowerSampleSavedMatch(MATCH_ID, 1));
    for (const TowerSaveFileType type : ALL_FILES) {
        s.base.dataFolder.WriteAllText(TempPath(type), committed[static_cast<std::size_t>(type)]);
    }
    s.base.dataFolder.WriteAllText(TowerSaveLoadManager::CommitMarkerPath(MATCH_ID), OLDER_VERSION_MARKER);
    // With the header already moved, the committed set is spread over two folders: the header in
    // saves, the other four files in staging.
    ASSERT_TRUE(s.saves.RenameTempSaveToFinalSave(
        TowerSaveFileTypeMethods::GetNameMask(TowerSaveFileType::FILE_HEADER), MATCH_ID));
    s.base.dataFolder.failWrites = true;  // moves fail too
    // The read cannot finish the moves, so it must take the header from its final place and the
    // rest from staging. Reading the final files alone would mix two different saves.
    EXPECT_EQ(ReadTexts(), committed);
    EXPECT_TRUE(s.saves.HasInterruptedSave(MATCH_ID));
    // A new save must not overwrite the committed staged files while they are not moved in.
    s.base.dataFolder.failWrites = false;
    s.folder.InjectFault(1, TowerDataFolderFaultMode::FAULT_FAIL);  // the first move of the completion
    // Saving has to finish the earlier save first. When that fails it must refuse the new one,
    // because staging variant 2 would overwrite the sole complete copy of variant 1.
    const TowerSaveResult result = s.saves.SaveMatchFiles(TowerSampleSavedMatch(MATCH_ID, 2));
    EXPECT_TRUE(result.IsFailed());
    EXPECT_EQ(result.failureMessage, "an earlier save of this match could not be finished");
    // Both of these files were still staged, and the refused save must have left their bytes
    // unchanged. The header isn't in this list because it was moved in earlier.
    for (const TowerSaveFileType type : {TowerSaveFileType::FILE_CURRQUEST, TowerSaveFileType::FILE_CHARS}) {
        EXPECT_EQ(s.File(TempPath(type)), committed[static_cast<std::size_t>(type)]);
    }
    EXPECT_EQ(ReadTexts(), committed);
}

// --- Failures ---

TEST_F(TowerSaveFilesTest, TheMarkerWithItsCopyIsTheOnlyWaitAndComesBeforeTheFilesAndAnyMove) {
    // Three saves fill the generations, so the fourth one finds an oldest marker to take over.
    // With fewer saves there would be no ".old2" marker and the operations would differ from the
    // expected list. Clearing the log afterwards leaves the fourth save as its sole content.
    Save(0);
    Save(1);
    Save(2);
    s.folder.ClearOperations();
    Save(3);
    const auto& ops = s.folder.Operations();
    // Finds the first folder sync; the count below then proves that it is also the last one.
    const auto sync = std::find_if(ops.begin(), ops.end(),
                                   [](const auto& op) { return op.type == Op::OPERATION_SYNC_FOLDER; });
    ASSERT_NE(sync, ops.end());
    EXPECT_EQ(sync->path, "saves_temp/");
    EXPECT_EQ(std::count_if(ops.begin(), ops.end(),
                            [](const auto& op) { return op.type == Op::OPERATION_SYNC_FOLDER; }),
              1)
        << "one folder sync per save";
    // Before it: the oldest save's marker taken over and written with the new one and its copy; nothing else.
    std::vector<std::pair<Op, std::string>> beforeSync;
    // Takes the operations up to the sync in order. The expected list has one write and one flush,
    // both of the marker, so a write of a save file before the sync would break the test. Only
    // type and path are compared, which for a rename is the source.
    for (auto op = ops.begin(); op != sync; ++op) {
        beforeSync.emplace_back(op->type, op->path);
    }
    const std::string marker = TowerSaveLoadManager::CommitMarkerPath(MATCH_ID);
    EXPECT_EQ(beforeSync, (std::vector<std::pair<Op, std::string>>{
                              {Op::OPERATION_RENAME, "saves/save_commit_12.txt.old2"},
                              {Op::OPERATION_WRITE, marker},
                              {Op::OPERATION_FLUSH, marker}}));
    EXPECT_EQ(
        std::count_if(ops.begin(), ops.end(), [](const auto& op) { return op.type == Op::OPERATION_DELETE; }),
        0)
        << "a save deletes nothing";
    // The marker goes in last, once every file is in place.
    EXPECT_EQ(ops.back().type, Op::OPERATION_RENAME);
    EXPECT_EQ(ops.back().path, TowerSaveLoadManager::CommitMarkerPath(MATCH_ID));
    EXPECT_EQ(ops.back().toPath, TowerSaveSetFiles::FinalCommitMarkerPath(MATCH_ID));
}

TEST_F(TowerSaveFilesTest, AFailedSaveIsReportedKeepsThePendingFlagAndIsRetried) {
    TowerCurrentMatch& match = s.NewLiveMatch();
    // Makes the save due, so that the call below really tries to write instead of answering that
    // it is too early.
    s.base.clock.Advance(100);
    s.folder.InjectFault(1, TowerDataFolderFaultMode::FAULT_FAIL);  // the write of the commit marker
    const TowerSaveResult failed = s.saves.OnTickStartPossibleSavePoint(&match);
    ASSERT_TRUE(failed.IsFailed());
    EXPECT_EQ(failed.failureMessage,
              "could not write saves_temp/save_commit_" + std::to_string(match.matchId) + ".txt");
    EXPECT_TRUE(s.base.dataFolder.ListFiles("saves_temp").empty())
        << "a failed staging leaves nothing behind";
    // The request must survive the failure, otherwise the unsaved state would wait for the longer
    // regular interval.
    EXPECT_TRUE(match.isPendingSaveNow);
    EXPECT_TRUE(s.base.log.Contains("SaveMatchNow - failed! MatchId[" + std::to_string(match.matchId) + "]"));
    EXPECT_EQ(s.saves.ReadSavedMatch(match.matchId).status, TowerSaveReadStatus::READ_MISSING);
    // The slot names a match only once its files exist.
    EXPECT_EQ(s.game.PrefsManager().GetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_01), -1);

    // Retried at the next due save point, 10.1 s later, not at every frame.
    s.base.clock.Advance(5);
    // The failed attempt restarts the wait: 5 s after it nothing is tried, although the match has
    // gone over 100 s without a save. At 5 + 5.5 = 10.5 s the 10.1 s are over, and the fault,
    // which hits a single operation, no longer applies.
    EXPECT_EQ(s.saves.OnTickStartPossibleSavePoint(&match).outcome, TowerSaveOutcome::SAVE_NOT_DUE);
    s.base.clock.Advance(5.5);
    EXPECT_TRUE(s.saves.OnTickStartPossibleSavePoint(&match).IsDone());
    EXPECT_FALSE(match.isPendingSaveNow);
    EXPECT_TRUE(s.saves.ReadSavedMatch(match.matchId).IsOk());
    EXPECT_EQ(s.game.PrefsManager().GetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_01), match.matchId);
}

TEST_F(TowerSaveFilesTest, RecordsThatCannotBeWrittenFailTheSaveAndLeaveTheFilesAlone) {
    TowerCurrentMatch& match = s.NewLiveMatch();
    ASSERT_TRUE(s.saves.SaveCurrentMatchNow(match).IsDone());
    const TowerSaveFileTexts saved = s.FinalTexts(match.matchId);
    // The next save of the live match takes its records from nextRecords, so this plants a value
    // that has no valid text form.
    s.nextRecords.currentMoney = std::numeric_limits<double>::quiet_NaN();
    const TowerSaveResult result = s.saves.SaveCurrentMatchNow(match);
    EXPECT_TRUE(result.IsFailed());
    EXPECT_EQ(result.failureMessage, "SAVE cannot write a number that is not finite: currentMoney");
    EXPECT_TRUE(match.isPendingSaveNow);
    // The first save's files must be unchanged, which requires the records to be turned into text
    // before anything in the saves folder is replaced.
    EXPECT_EQ(s.FinalTexts(match.matchId), saved);
}

TEST_F(TowerSaveFilesTest, ASaveRecordsTheMatchInThePreferences) {
    TowerCurrentMatch& match = s.NewLiveMatch();
    // The slot is taken from the saved records, so a value other than the first slot shows that
    // the preference follows them.
    s.nextRecords.towerSlot = TowerTowerSlot::TOWER_03;
    ASSERT_TRUE(s.saves.SaveCurrentMatchNow(match).IsDone());
    EXPECT_EQ(s.game.PrefsManager().GetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_03), match.matchId);
    EXPECT_GE(s.game.PrefsManager().GetGreatestMatchId(), match.matchId);
    if (TOWER_IS_DEVELOPMENT_BUILD) {
        // The line ends in a measured time, so just its beginning can be compared.
        EXPECT_TRUE(std::any_of(
            s.base.log.developmentLines.begin(), s.base.log.developmentLines.end(),
            [](const std::string& line) { return line.starts_with("SaveMatchNow - saved! total time: "); }));
    }
}

TEST_F(TowerSaveFilesTest, NothingIsSavedWhileTheTutorialRuns) {
    TowerCurrentMatch& match = s.NewLiveMatch();
    s.tutorial.isEnabled = true;
    // Both values are noted beforehand because a skipped save must not look like a save that was
    // made: the timer must not restart and a pending request must not be cleared.
    const float lastSaveTime = match.lastSaveTime;
    const bool wasPending = match.isPendingSaveNow;
    // Covers the reasons that otherwise save at once, such as leaving the match, since the
    // tutorial blocks those as well.
    for (const TowerSavePointReason reason : TowerSavePointReasonMethods::enumTypesArray()) {
        EXPECT_EQ(s.saves.OnForceSavePoint(&match, reason).outcome, TowerSaveOutcome::SAVE_SKIPPED_TUTORIAL)
            << TowerSavePointReasonMethods::GetStringOfType(reason);
    }
    EXPECT_EQ(match.isPendingSaveNow, wasPending);
    EXPECT_EQ(match.lastSaveTime, lastSaveTime);
    EXPECT_EQ(s.folder.OperationCount(), 0);
    EXPECT_EQ(s.game.PrefsManager().GetCurrentMatchIdForSlot(TowerTowerSlot::TOWER_01), -1);
}

// --- Files that failed to load ---

TEST_F(TowerSaveFilesTest, FilesThatFailedToLoadAreKeptAsideUnderANameNoReadOpens) {
    const TowerSaveFileTexts partlyLoaded = Save(0);
    // The files are copied as they are on disk, so what could not be loaded stays available after
    // the match is saved again.
    ASSERT_TRUE(s.saves.SetAsideFailedSaveFiles(MATCH_ID, ALL_FILES).IsDone());
    const std::string keptBuildings = FinalPath(TowerSaveFileType::FILE_BUILDINGS) + ".failed-1";
    EXPECT_EQ(s.File(keptBuildings),
              partlyLoaded[static_cast<std::size_t>(TowerSaveFileType::FILE_BUILDINGS)]);
    EXPECT_EQ(s.File(FinalPath(TowerSaveFileType::FILE_HEADER) + ".failed-1"),
              partlyLoaded[static_cast<std::size_t>(TowerSaveFileType::FILE_HEADER)]);
    // Setting the same files aside again keeps no second copy.
    ASSERT_TRUE(s.saves.SetAsideFailedSaveFiles(MATCH_ID, ALL_FILES).IsDone());
    // Swaps the last digit, which turns the name ending in ".failed-1" into the one ending in
    // ".failed-2".
    EXPECT_FALSE(s.File(keptBuildings.substr(0, keptBuildings.size() - 1) + "2"));

    // The match as it loaded is saved over the files, twice: the ".old" rotation drops the first save,
    // the kept copy stays.
    Save(1);
    const TowerSaveFileTexts latest = Save(2);
    EXPECT_EQ(s.File(keptBuildings),
              partlyLoaded[static_cast<std::size_t>(TowerSaveFileType::FILE_BUILDINGS)]);
    EXPECT_EQ(ReadTexts(), latest);
    // A later failure keeps its files under the next number, as one set.
    ASSERT_TRUE(s.saves.SetAsideFailedSaveFiles(MATCH_ID, {TowerSaveFileType::FILE_CHARS}).IsDone());
    EXPECT_EQ(s.File(FinalPath(TowerSaveFileType::FILE_CHARS) + ".failed-2"),
              latest[static_cast<std::size_t>(TowerSaveFileType::FILE_CHARS)]);
    // The new number is used just for the files passed in, so there is no second copy of the
    // buildings.
    EXPECT_FALSE(s.File(FinalPath(TowerSaveFileType::FILE_BUILDINGS) + ".failed-2"));

    // Without its final file or its marker's copy the match reads the save before, never a kept copy.
    s.base.dataFolder.Delete(FinalPath(TowerSaveFileType::FILE_BUILDINGS));
    ASSERT_TRUE(TowerDamageCopyInMarker(s.base.dataFolder, TowerSaveSetFiles::FinalCommitMarkerPath(MATCH_ID),
                                        "save_buildings_12.txt"));
    const TowerSaveReadResult read = s.saves.ReadSavedMatch(MATCH_ID);
    ASSERT_TRUE(read.IsOk()) << read.failureMessage;
    // The saves of variants 0, 1 and 2 have the numbers 1, 2 and 3. With save 3 unreadable the
    // read falls back to save 2, which holds variant 1. It counts as a success, and the notice
    // says which save was skipped and why.
    EXPECT_EQ(TowerSaveLoadManager::BuildSaveTexts(*read.match),
              TowerSaveLoadManager::BuildSaveTexts(TowerSampleSavedMatch(MATCH_ID, 1)));
    EXPECT_EQ(
        read.olderSaveNotice,
        "save 3 of match 12 could not be read (save_buildings_12.txt is missing); save 2 was read instead");
}

TEST_F(TowerSaveFilesTest, SettingAsideReportsACopyThatCannotBeWritten) {
    Save(0);
    // The count starts at this call, not at the beginning of the test, so the operations of the
    // save above don't use up the fault.
    s.folder.InjectFault(1, TowerDataFolderFaultMode::FAULT_FAIL);
    const TowerSaveResult result =
        s.saves.SetAsideFailedSaveFiles(MATCH_ID, {TowerSaveFileType::FILE_REPORT});
    EXPECT_TRUE(result.IsFailed());
    EXPECT_EQ(result.failureMessage, "could not write saves/save_report_12.txt.failed-1");
}

// --- Save points and their timing ---

TEST_F(TowerSaveFilesTest, APendingSaveWaitsTenPointOneSecondsAfterTheLastSave) {
    TowerCurrentMatch& match = s.NewLiveMatch();
    s.base.clock.Advance(50);
    ASSERT_TRUE(s.saves.OnTickStartPossibleSavePoint(&match).IsDone());
    // Requests a save right after one was made. At 5 s and 10 s the request has to wait, and at
    // 10.2 s it is past the limit of 10.1 s and is carried out.
    match.isPendingSaveNow = true;
    s.base.clock.Advance(5);
    EXPECT_EQ(s.saves.OnTickStartPossibleSavePoint(&match).outcome, TowerSaveOutcome::SAVE_NOT_DUE);
    s.base.clock.Advance(5);
    EXPECT_EQ(s.saves.OnTickStartPossibleSavePoint(&match).outcome, TowerSaveOutcome::SAVE_NOT_DUE);
    EXPECT_TRUE(match.isPendingSaveNow);
    s.base.clock.Advance(0.2);
    EXPECT_TRUE(s.saves.OnTickStartPossibleSavePoint(&match).IsDone());
    EXPECT_FALSE(match.isPendingSaveNow);
}

TEST_F(TowerSaveFilesTest, WithoutARequestTheTickSavesEveryThirtyFivePointOneSeconds) {
    TowerCurrentMatch& match = s.NewLiveMatch();
    // Clearing the request leaves the regular interval as the sole reason to save. After the save
    // below, 35.0 s are too few and 35.2 s are enough.
    match.isPendingSaveNow = false;
    s.base.clock.Advance(50);
    ASSERT_TRUE(s.saves.OnForceSavePoint(&match, TowerSavePointReason::SAVE_POINT_TICK).IsDone());
    s.base.clock.Advance(35.0);
    EXPECT_EQ(s.saves.OnTickStartPossibleSavePoint(&match).outcome, TowerSaveOutcome::SAVE_NOT_DUE);
    s.base.clock.Advance(0.2);
    EXPECT_TRUE(s.saves.OnTickStartPossibleSavePoint(&match).IsDone());
}

TEST_F(TowerSaveFilesTest, TheTickSavesNothingWithoutALiveMatchOrWhileCatchingUp) {
    TowerCurrentMatch& match = s.NewLiveMatch();
    // Enough time passes for a save to be due, so each refusal below comes from the condition
    // under test and not from the timer.
    s.base.clock.Advance(100);
    EXPECT_EQ(s.saves.OnTickStartPossibleSavePoint(nullptr).outcome, TowerSaveOutcome::SAVE_NOT_DUE);
    match.Clock().isGamePausedDueToSimulation = true;
    EXPECT_EQ(s.saves.OnTickStartPossibleSavePoint(&match).outcome, TowerSaveOutcome::SAVE_NOT_DUE);
    // Reset before the next condition, so that the match no longer being live is what blocks the
    // save.
    match.Clock().isGamePausedDueToSimulation = false;
    match.isMatchLive = false;
    EXPECT_EQ(s.saves.OnTickStartPossibleSavePoint(&match).outcome, TowerSaveOutcome::SAVE_NOT_DUE);
    // Even the reasons that skip the waiting time must not save a match that is not live.
    for (const TowerSavePointReason reason : TowerSavePointReasonMethods::enumTypesArray()) {
        EXPECT_EQ(s.saves.OnForceSavePoint(&match, reason).outcome, TowerSaveOutcome::SAVE_NOT_DUE);
    }
    EXPECT_EQ(s.saves.OnForceSavePoint(nullptr, TowerSavePointReason::SAVE_POINT_EXIT_MATCH).outcome,
              TowerSaveOutcome::SAVE_NOT_DUE);
    EXPECT_EQ(s.folder.OperationCount(), 0);
}

TEST_F(TowerSaveFilesTest, LeavingTheMatchOrHandingOverTheTowerSavesAtOnce) {
    // The flag tells whether a reason ignores the waiting time after the last save.
    struct Case {
        TowerSavePointReason reason;
        bool isSavedOneSecondAfterASave;
    };
    const std::vector<Case> cases = {
        {TowerSavePointReason::SAVE_POINT_TICK, false},
        {TowerSavePointReason::SAVE_POINT_NOTIFICATION_ACTION, false},
        {TowerSavePointReason::SAVE_POINT_EXIT_MATCH, true},
        {TowerSavePointReason::SAVE_POINT_APPLICATION_PAUSED, true},
        {TowerSavePointReason::SAVE_POINT_RESTART_TOWER, true},
        {TowerSavePointReason::SAVE_POINT_UNLOCK_NEXT_TOWER, true},
    };
    TowerCurrentMatch& match = s.NewLiveMatch();
    for (const Case& c : cases) {
        // 60 s is longer than the regular interval, so the tick save below succeeds whatever the
        // previous case did. It gives every case the same start: a save made just now.
        s.base.clock.Advance(60);
        ASSERT_TRUE(s.saves.OnForceSavePoint(&match, TowerSavePointReason::SAVE_POINT_TICK).IsDone());
        s.base.clock.Advance(1);
        // Changes the records so that the files show whether a second save was written. For the
        // two reasons that wait, the file still holds an amount that is 1000 lower.
        s.nextRecords.currentMoney += 1000;  // what the player did in that second
        const TowerSaveResult result = s.saves.OnForceSavePoint(&match, c.reason);
        EXPECT_EQ(result.IsDone(), c.isSavedOneSecondAfterASave)
            << TowerSavePointReasonMethods::GetStringOfType(c.reason);
        const TowerSaveReadResult read = s.saves.ReadSavedMatch(match.matchId);
        ASSERT_TRUE(read.IsOk());
        EXPECT_EQ(read.match->currentMoney == s.nextRecords.currentMoney, c.isSavedOneSecondAfterASave)
            << TowerSavePointReasonMethods::GetStringOfType(c.reason);
    }
}

TEST_F(TowerSaveFilesTest, ALoadedMatchWaitsForItsFirstSaveUnlessTheSaveIsForced) {
    TowerCurrentMatch& match = s.NewLiveMatch();
    s.base.clock.Advance(100);
    // A match built from its files sets its last save 10 s into the future.
    match.lastSaveTime = s.base.clock.GetRealtimeSinceStartup() + 10.0f;
    match.isPendingSaveNow = true;
    s.base.clock.Advance(20);
    EXPECT_EQ(s.saves.OnTickStartPossibleSavePoint(&match).outcome, TowerSaveOutcome::SAVE_NOT_DUE);
    EXPECT_TRUE(
        s.saves.OnForceSavePoint(&match, TowerSavePointReason::SAVE_POINT_APPLICATION_PAUSED).IsDone());
}

// --- Summary ---

TEST_F(TowerSaveFilesTest, TheSummaryOfASavedTower) {
    Save(0);
    s.base.clock.SetLocalNow(TowerDateTime::FromCivil(2026, 3, 14, 16, 0, 0));  // 4.5 h after processing
    const auto info = s.saves.GetTowerInfoForMatchId(MATCH_ID);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->matchId, MATCH_ID);
    EXPECT_EQ(info->towerId, 1);
    EXPECT_EQ(info->towerSlot, TowerTowerSlot::TOWER_01);
    EXPECT_EQ(info->numChars, 2);
    // The lobby and the placeholder are not counted.
    EXPECT_EQ(info->numBuildings, 2);
    EXPECT_EQ(info->unlockedFloorIndexMin, 3);
    EXPECT_EQ(info->unlockedFloorIndexMax, 9);
    // Both ends count: floors 3 to 9 are 9 - 3 + 1 = 7 floors.
    EXPECT_EQ(info->totalUnlockedFloors, 7);
    EXPECT_EQ(info->maxFloors, 40);
    EXPECT_EQ(info->daysPlayed, 2);
    // Despite its name the field holds whole hours to catch up: the 4.5 h since processing are cut
    // to 4.
    EXPECT_EQ(info->daysToProcess, 4);
    // The average is taken over three revenue values: 18500.5 / 3, about 6166.83.
    EXPECT_DOUBLE_EQ(info->averageRevenue, (1500.5 + 9000 + 8000) / 3);
    EXPECT_DOUBLE_EQ(info->currentMoney, 2'500'000.5);
    EXPECT_FALSE(info->averageRating) << "the sample's building has no rating line";

    // The short form must agree with the full summary on the floor values they share.
    const auto shortInfo = s.saves.ReadShortTowerInfo(MATCH_ID);
    ASSERT_TRUE(shortInfo);
    EXPECT_EQ(shortInfo->unlockedFloorIndexMax, 9);
    EXPECT_EQ(shortInfo->totalUnlockedFloors, 7);
    EXPECT_EQ(shortInfo->maxFloors, 40);
}

TEST_F(TowerSaveFilesTest, TheHoursToCatchUpAreClampedToTheIdleLimit) {
    Save(0);
    const TowerDateTime processed = TowerSampleSavedMatch(MATCH_ID, 0).lastProcessedDateTime;
    // Hours are cut to whole ones and kept between 0 and 16: 15.5 gives 15 and 400 gives 16. A
    // clock set 3 h before the last processing gives 0, not a negative number.
    for (const auto& [hoursLater, expected] :
         std::vector<std::pair<double, int>>{{-3, 0}, {0.99, 0}, {15.5, 15}, {16, 16}, {400, 16}}) {
        s.base.clock.SetLocalNow(processed.AddSeconds(hoursLater * 3600));
        EXPECT_EQ(s.saves.GetTowerInfoForMatchId(MATCH_ID)->daysToProcess, expected) << hoursLater;
    }
}

TEST_F(TowerSaveFilesTest, ASummaryThatCannotBeReadIsReportedAndShown) {
    // The older layout is needed here: with a marker and earlier copies the read might recover
    // from the broken file and no error would be shown.
    SaveAsAnOlderVersion(0);
    s.base.dataFolder.WriteAllText(FinalPath(TowerSaveFileType::FILE_CHARS), "broken;line;here");
    EXPECT_FALSE(s.saves.GetTowerInfoForMatchId(MATCH_ID));
    EXPECT_TRUE(s.base.log.Contains("ReportError: FATERR_FAILED_READING_MATCH_FOR_SHORT_DATA"));
    // Checked with ASSERT because calling back() on an empty list below would be undefined
    // behaviour.
    ASSERT_FALSE(s.base.analytics.records.empty());
    ASSERT_FALSE(s.base.recording.toasts.toasts.empty());
    EXPECT_EQ(s.base.recording.toasts.toasts.back().kind, "error");
    EXPECT_EQ(s.base.recording.toasts.toasts.back().text, "Error reading match!");
}

// --- On a real disk ---

TEST_F(TowerSaveFilesTest, OnADiskFolderSavesRotateAndAnInterruptedSaveIsFinished) {
    // The process id in the name keeps test runs at the same time apart, and the removal below
    // clears what an earlier run with the same id left behind.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tower-save-files-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    {
        // The block ends the lifetime of the folder and the save manager before the directory is
        // removed from the disk.
        TowerDiskDataFolder disk(root);
        // The last argument makes records from a live match. This test passes records straight to
        // SaveMatchFiles, so an empty result is enough.
        TowerSaveLoadManager saves(s.game, disk,
                                   [](TowerCurrentMatch&) { return TowerSaveDataMainHeaderRaw(); });
        ASSERT_TRUE(saves.SaveMatchFiles(TowerSampleSavedMatch(MATCH_ID, 0)).IsDone());
        ASSERT_TRUE(saves.SaveMatchFiles(TowerSampleSavedMatch(MATCH_ID, 1)).IsDone());
        EXPECT_TRUE(std::filesystem::exists(root / "saves" / "save_chars_12.txt.old"));
        EXPECT_TRUE(disk.ListFiles("saves_temp").empty());

        // A save committed in the staging folder, then stopped.
        const TowerSaveFileTexts committed =
            TowerSaveLoadManager::BuildSaveTexts(TowerSampleSavedMatch(MATCH_ID, 2));
        // All five files stay in staging and none is moved, unlike the earlier test that stops
        // between two moves. The marker is written after them, since it declares the set complete.
        for (const TowerSaveFileType type : ALL_FILES) {
            ASSERT_TRUE(disk.WriteAllText(TempPath(type), committed[static_cast<std::size_t>(type)]));
        }
        ASSERT_TRUE(
            disk.WriteAllText(TowerSaveLoadManager::CommitMarkerPath(MATCH_ID), OLDER_VERSION_MARKER));
        // The result is 0 even though a committed save was waiting, so it must not be taken for
        // the number of waiting saves. The read that follows has to return the committed variant
        // 2, and the staging folder must end up empty.
        EXPECT_EQ(saves.CompleteInterruptedSaves(), 0);
        const TowerSaveReadResult read = saves.ReadSavedMatch(MATCH_ID);
        ASSERT_TRUE(read.IsOk()) << read.failureMessage;
        EXPECT_EQ(TowerSaveLoadManager::BuildSaveTexts(*read.match), committed);
        EXPECT_TRUE(disk.ListFiles("saves_temp").empty());
    }
    std::filesystem::remove_all(root);
}
