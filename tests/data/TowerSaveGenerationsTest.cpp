// The last three saves of a match are kept, each checked by its commit marker: a read takes the newest
// one whose files all match and read, and says when that is not the newest.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TowerSaveTestSupport.h"
#include "data/TowerSaveSetFiles.h"

namespace {

// Saves variants of one sample match, alters what lies in the data folder, and checks which save a
// read then gives back. Variants count from 0 and generations from 1, so Texts(2) is save 3. The
// newest set has the plain file names, the one before it ".old" and the third ".old2". A set's
// commit marker moves along with it and also holds copies of its files, so a test that wants the
// fallback to an older save has to damage the marker's copy as well as the file.
constexpr int MATCH_ID = 12;

TowerSaveFileTexts Texts(int variant) {
    return TowerSaveLoadManager::BuildSaveTexts(TowerSampleSavedMatch(MATCH_ID, variant));
}

std::string PathOf(TowerSaveFileType type, std::string_view suffix = "") {
    return TowerSaveLoadManager::FinalPath(TowerSaveFileTypeMethods::GetNameMask(type), MATCH_ID) +
           std::string(suffix);
}

class TowerSaveGenerationsTest : public ::testing::Test {
  protected:
    // Variant n becomes save n + 1, so SaveVariants(3) leaves saves 1 to 3 with variant 2 the
    // newest.
    void SaveVariants(int count) {
        for (int variant = 0; variant < count; ++variant) {
            ASSERT_TRUE(s.saves.SaveMatchFiles(TowerSampleSavedMatch(MATCH_ID, variant)).IsDone());
        }
    }
    TowerSaveReadResult Read() { return s.saves.ReadSavedMatch(MATCH_ID); }
    // Dereferences the match, so the read must have succeeded.
    static TowerSaveFileTexts TextsOf(const TowerSaveReadResult& read) {
        return TowerSaveLoadManager::BuildSaveTexts(*read.match);
    }

    TowerSaveGame s;
};

}  // namespace

TEST_F(TowerSaveGenerationsTest, TheLastThreeSavesAreKeptAndAFourthReplacesTheOldest) {
    // Save 1 (variant 0) is pushed out by save 4: the plain names hold variant 3, ".old" variant 2
    // and ".old2" variant 1.
    SaveVariants(4);
    EXPECT_EQ(s.FinalTexts(MATCH_ID), Texts(3));
    EXPECT_EQ(s.OldCopyTexts(MATCH_ID), Texts(2));
    for (const TowerSaveFileType type : TowerSaveFileTypeMethods::enumTypesArray()) {
        // The enumeration value is the index of the file's text, so the order of the two must
        // agree.
        EXPECT_EQ(s.File(PathOf(type, ".old2")), Texts(1)[static_cast<std::size_t>(type)]);
    }
    std::vector<long long> numbers;
    for (const TowerSaveGeneration& g : TowerSaveSetFiles(s.base.dataFolder, MATCH_ID).FindGenerations()) {
        numbers.push_back(g.marker.generation);
    }
    EXPECT_EQ(numbers, (std::vector<long long>{4, 3, 2}));
}

TEST_F(TowerSaveGenerationsTest, ADamagedFileIsReadFromTheCopyItsCommitMarkerKeeps) {
    SaveVariants(3);
    s.base.dataFolder.WriteAllText(PathOf(TowerSaveFileType::FILE_BUILDINGS), "\x13\x37 not a save");
    s.base.dataFolder.Delete(PathOf(TowerSaveFileType::FILE_REPORT));
    const TowerSaveReadResult read = Read();
    ASSERT_TRUE(read.IsOk()) << read.failureMessage;
    EXPECT_EQ(TextsOf(read), Texts(2)) << "the newest save, whole";
    EXPECT_TRUE(read.olderSaveNotice.empty()) << read.olderSaveNotice;
    // Recovery from the copy loses nothing, so it goes to the log; olderSaveNotice stays empty
    // because the save read is still the newest.
    EXPECT_TRUE(
        s.base.log.Contains("ReadSavedMatch - save 3 of match 12: save_buildings_12.txt damaged or missing, "
                            "read from the copy its commit marker keeps"));
    // The next save writes every file whole again.
    ASSERT_TRUE(s.saves.SaveMatchFiles(TowerSampleSavedMatch(MATCH_ID, 3)).IsDone());
    EXPECT_EQ(s.FinalTexts(MATCH_ID), Texts(3));
}

TEST_F(TowerSaveGenerationsTest, ADamagedFileAndCopyMakeTheReadTakeTheNewestCompleteSaveAndSayWhich) {
    struct Damage {
        std::string description;
        std::optional<std::string> text;  // nothing: the file is deleted
        std::string problem;
    };
    // "Cut short" is still a building line of 15 well-formed fields, which the record reader would
    // accept, so it takes the checksum to show the loss. An emptied file counts as damaged, not
    // missing: it is there, but its text does not match.
    const std::vector<Damage> damages = {
        {"garbage", std::string("\x13\x37 not a save"),
         "save_buildings_12.txt is damaged (its checksum does not match)"},
        {"cut short", std::string("12;15;BUILD_OFFICE_SMALL;1;6,3;2,-1,2;1;45;0;0;31,32;NA;;;"),
         "save_buildings_12.txt is damaged (its checksum does not match)"},
        {"emptied", std::string(), "save_buildings_12.txt is damaged (its checksum does not match)"},
        {"deleted", std::nullopt, "save_buildings_12.txt is missing"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.description);
        // A game of its own for each case, so damage from one case cannot reach the next.
        TowerSaveGame fresh;
        for (int variant = 0; variant < 3; ++variant) {
            ASSERT_TRUE(fresh.saves.SaveMatchFiles(TowerSampleSavedMatch(MATCH_ID, variant)).IsDone());
        }
        if (d.text) {
            fresh.base.dataFolder.WriteAllText(PathOf(TowerSaveFileType::FILE_BUILDINGS), *d.text);
        } else {
            fresh.base.dataFolder.Delete(PathOf(TowerSaveFileType::FILE_BUILDINGS));
        }
        // Without this step the read would take the buildings from the marker and give save 3
        // again, as in the test above.
        ASSERT_TRUE(TowerDamageCopyInMarker(fresh.base.dataFolder,
                                            TowerSaveSetFiles::FinalCommitMarkerPath(MATCH_ID),
                                            "save_buildings_12.txt"));
        const TowerSaveReadResult read = fresh.saves.ReadSavedMatch(MATCH_ID);
        ASSERT_TRUE(read.IsOk()) << read.failureMessage;
        EXPECT_EQ(TextsOf(read), Texts(1)) << "the save before, whole: not the newest with no buildings";
        EXPECT_EQ(read.olderSaveNotice,
                  "save 3 of match 12 could not be read (" + d.problem + "); save 2 was read instead");
        EXPECT_TRUE(fresh.base.log.Contains("ReadSavedMatch - " + read.olderSaveNotice));
    }
}

TEST_F(TowerSaveGenerationsTest, WhenEverySaveIsDamagedTheReadFailsWithTheNewestsProblem) {
    // The damage adds up from newest to oldest: after the chars file of save 3 the read gives save
    // 2, after the header of save 2 it gives save 1, and after the report of save 1 nothing is
    // left.
    SaveVariants(3);
    const std::string marker = TowerSaveSetFiles::FinalCommitMarkerPath(MATCH_ID);
    s.base.dataFolder.WriteAllText(PathOf(TowerSaveFileType::FILE_CHARS), "x");
    ASSERT_TRUE(TowerDamageCopyInMarker(s.base.dataFolder, marker, "save_chars_12.txt"));
    EXPECT_EQ(TextsOf(Read()), Texts(1));
    s.base.dataFolder.WriteAllText(PathOf(TowerSaveFileType::FILE_HEADER, ".old"), "x");
    // A marker moved to ".old" still lists its files by their plain names, so the entry to damage
    // is save_header_12.txt although the file itself now ends in ".old".
    ASSERT_TRUE(TowerDamageCopyInMarker(s.base.dataFolder, marker + ".old", "save_header_12.txt"));
    const TowerSaveReadResult third = Read();
    ASSERT_TRUE(third.IsOk());
    EXPECT_EQ(TextsOf(third), Texts(0));
    EXPECT_NE(third.olderSaveNotice.find("save 1 was read instead"), std::string::npos)
        << third.olderSaveNotice;
    s.base.dataFolder.Delete(PathOf(TowerSaveFileType::FILE_REPORT, ".old2"));
    ASSERT_TRUE(TowerDamageCopyInMarker(s.base.dataFolder, marker + ".old2", "save_report_12.txt"));
    const TowerSaveReadResult none = Read();
    EXPECT_EQ(none.status, TowerSaveReadStatus::READ_FAILED);
    EXPECT_EQ(none.failureMessage, "save_chars_12.txt is damaged (its checksum does not match)");
}

TEST_F(TowerSaveGenerationsTest, AWholeSaveWhoseHeaderNamesAnotherMatchIsRefusedAsDamaged) {
    SaveVariants(1);
    // Complete by its checksums, yet its header says match -7: saved again it would leave this tower.
    TowerSaveDataMainHeaderRaw stranger = TowerSampleSavedMatch(MATCH_ID, 1);
    // The texts go in through TowerSaveSetFiles, which takes its file names from match 12, so the
    // set is complete and checksummed while the header inside says -7. Checksums cannot catch
    // this; the read has to compare the id itself.
    stranger.matchId = -7;
    ASSERT_EQ(
        TowerSaveSetFiles(s.base.dataFolder, MATCH_ID).Save(TowerSaveLoadManager::BuildSaveTexts(stranger)),
        "");
    const TowerSaveReadResult read = Read();
    ASSERT_TRUE(read.IsOk()) << read.failureMessage;
    EXPECT_EQ(read.match->matchId, MATCH_ID);
    EXPECT_EQ(TextsOf(read), Texts(0));
    EXPECT_EQ(read.olderSaveNotice,
              "save 2 of match 12 could not be read (HEADER match id -7 is not the id of its file, "
              "save_header_12.txt); save 1 was read instead");
}

TEST_F(TowerSaveGenerationsTest, AFileAnInterruptedMoveLeftOnePlaceAlongIsFoundByItsChecksum) {
    SaveVariants(2);
    // The buildings file of the newest save shifted to ".old" while the others stay: as a crash in the
    // middle of moving a third save in leaves them, were the staged files lost too.
    const std::string buildings = PathOf(TowerSaveFileType::FILE_BUILDINGS);
    // ".old" is moved on first to free its name; the other order would put save 2's file where
    // save 1's still lies. Afterwards no buildings file has the plain name: save 2's is at ".old"
    // and save 1's at ".old2".
    ASSERT_TRUE(s.base.dataFolder.Move(buildings + ".old", buildings + ".old2"));
    ASSERT_TRUE(s.base.dataFolder.Move(buildings, buildings + ".old"));
    const TowerSaveReadResult read = Read();
    ASSERT_TRUE(read.IsOk()) << read.failureMessage;
    EXPECT_EQ(TextsOf(read), Texts(1));
    EXPECT_TRUE(read.olderSaveNotice.empty()) << read.olderSaveNotice;
}

TEST_F(TowerSaveGenerationsTest, ASaveOfAnOlderVersionWithoutMarkersStillReadsAndIsKeptAsTheSaveBefore) {
    SaveVariants(1);
    // Without its marker the set has no checksums and no generation number.
    s.base.dataFolder.Delete(TowerSaveSetFiles::FinalCommitMarkerPath(MATCH_ID));
    EXPECT_EQ(TextsOf(Read()), Texts(0));
    ASSERT_TRUE(s.saves.SaveMatchFiles(TowerSampleSavedMatch(MATCH_ID, 1)).IsDone());
    // Numbering starts at 1 here, not 2, because the unmarked set before it carries no number to
    // count on from.
    EXPECT_EQ(
        TowerSaveCommitMarker::Parse(*s.File(TowerSaveSetFiles::FinalCommitMarkerPath(MATCH_ID))).generation,
        1);
    // The new save damaged: the older version's files, unchecked, are the fallback.
    s.base.dataFolder.WriteAllText(PathOf(TowerSaveFileType::FILE_HEADER), "garbage");
    ASSERT_TRUE(TowerDamageCopyInMarker(s.base.dataFolder, TowerSaveSetFiles::FinalCommitMarkerPath(MATCH_ID),
                                        "save_header_12.txt"));
    const TowerSaveReadResult read = Read();
    ASSERT_TRUE(read.IsOk()) << read.failureMessage;
    EXPECT_EQ(TextsOf(read), Texts(0));
}

TEST(TowerSaveCommitMarker, OnlyAWholeMarkerCommitsAndOnlyThisVersionsIsChecked) {
    TowerSaveCommitMarker marker;
    marker.generation = 7;
    marker.Add("save_header_12.txt", "1;12;");
    // An empty file gets an entry too. A name that was not added matches nothing, not even an
    // empty text, as save_report_12.txt shows below.
    marker.Add("save_chars_12.txt", "");
    const std::string text = marker.ToText();
    const TowerSaveCommitMarker read = TowerSaveCommitMarker::Parse(text);
    EXPECT_EQ(read.form, TowerSaveCommitMarker::Form::CHECKED);
    EXPECT_EQ(read.generation, 7);
    EXPECT_EQ(read.entries, marker.entries);
    EXPECT_TRUE(read.Matches("save_header_12.txt", "1;12;"));
    EXPECT_FALSE(read.Matches("save_header_12.txt", "1;13;"));
    EXPECT_FALSE(read.Matches("save_report_12.txt", ""));
    struct Case {
        std::string description;
        std::string text;
        TowerSaveCommitMarker::Form form;
    };
    std::string flipped = text;
    // Turns the first "12.txt" into "13.txt". The marker keeps its shape, so it takes a check over
    // the marker's own text to reject it.
    flipped[text.find("12.txt") + 1] = '3';
    const std::vector<Case> cases = {
        {"empty", "", TowerSaveCommitMarker::Form::DAMAGED},
        {"one byte changed", flipped, TowerSaveCommitMarker::Form::DAMAGED},
        {"an older version's names", "save_header_12.txt\nsave_chars_12.txt\n",
         TowerSaveCommitMarker::Form::OLDER},
        {"garbage", "\x01\x02\x03", TowerSaveCommitMarker::Form::DAMAGED},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TowerSaveCommitMarker::Parse(c.text).form, c.form) << c.description;
    }
    // Stops one short of the full length, so each proper prefix is tried, from the empty text on.
    for (std::size_t length = 0; length < text.size(); ++length) {
        EXPECT_FALSE(TowerSaveCommitMarker::Parse(text.substr(0, length)).IsVerifiable()) << length;
    }
}

TEST_F(TowerSaveGenerationsTest, AMarkerCutShortByACrashCommitsNothingAndIsRemovedWithItsFiles) {
    SaveVariants(1);
    const TowerSaveFileTexts next = Texts(1);
    TowerSaveCommitMarker marker;
    marker.generation = 2;
    // The staged files are whole and the entries carry the final names, so the cut marker is the
    // one thing that keeps save 2 from being committed.
    for (const TowerSaveFileType type : TowerSaveFileTypeMethods::enumTypesArray()) {
        const std::string_view mask = TowerSaveFileTypeMethods::GetNameMask(type);
        s.base.dataFolder.WriteAllText(TowerSaveLoadManager::TempPath(mask, MATCH_ID),
                                       next[static_cast<std::size_t>(type)]);
        marker.Add(TowerSaveFileTypeMethods::GetFileName(mask, MATCH_ID),
                   next[static_cast<std::size_t>(type)]);
    }
    const std::string whole = marker.ToText();
    s.base.dataFolder.WriteAllText(TowerSaveLoadManager::CommitMarkerPath(MATCH_ID),
                                   whole.substr(0, whole.size() / 2));
    // Asked before CompleteInterruptedSaves, which clears the staging folder. Its 0 means that no
    // save was completed, yet the leftover files are gone and the read still gives save 1.
    EXPECT_FALSE(s.saves.HasInterruptedSave(MATCH_ID));
    EXPECT_EQ(s.saves.CompleteInterruptedSaves(), 0);
    EXPECT_TRUE(s.base.dataFolder.ListFiles("saves_temp").empty());
    EXPECT_EQ(TextsOf(Read()), Texts(0));
}
