#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/TowerPorts.h"
#include "data/TowerCityTowerInfoData.h"
#include "data/TowerSaveDataMainHeaderRaw.h"
#include "data/TowerSaveFileType.h"
#include "data/TowerSavePointReason.h"
#include "data/TowerSaveReadResult.h"
#include "data/TowerSaveResult.h"
#include "data/TowerSaveSetFiles.h"

class ITowerDataFolder;
class TowerCurrentMatch;
class TowerGameManager;

// The save files of the matches: when to save, the five files of a match written to "saves_temp/" and
// moved into "saves/" (the two saves before kept as "{0}.old" and "{0}.old2"), reading them back into
// records, and the short summary of a saved tower.
//
// The five files change as one (TowerSaveSetFiles): staged, committed by a marker holding each file's
// checksum, then moved in. After a crash at any moment a read sees either the whole previous save or the
// whole new one. A read takes the newest save whose files all match their checksums and read as
// records; when that is not the newest save, it says so (TowerSaveReadResult::olderSaveNotice).
class TowerSaveLoadManager {
  public:
    // The match's records (its save mapping); the owner supplies it.
    using BuildSaveDataFunction = std::function<TowerSaveDataMainHeaderRaw(TowerCurrentMatch&)>;

    static constexpr std::string_view SAVES_TEMP_FOLDER = TowerSaveSetFiles::SAVES_TEMP_FOLDER;
    static constexpr std::string_view SAVES_FOLDER = TowerSaveSetFiles::SAVES_FOLDER;
    static constexpr std::string_view SAVE_COMMIT_MARKER = TowerSaveSetFiles::SAVE_COMMIT_MARKER;
    static constexpr std::string_view OLD_COPY_SUFFIX = ".old";
    // Files that failed to load are kept as "{0}.failed-{1}", a name no read opens.
    static constexpr std::string_view FAILED_COPY_SUFFIX = ".failed-";

    TowerSaveLoadManager(TowerGameManager& towerGame, BuildSaveDataFunction buildSaveDataMatch);
    // The same over another data folder than the platform's (tests inject faults with it).
    TowerSaveLoadManager(TowerGameManager& towerGame, ITowerDataFolder& dataFolder,
                         BuildSaveDataFunction buildSaveDataMatch);

    // Save points. Nothing is due without a live match. The tick's save point also waits while the
    // match catches up, and saves when a save is pending or 35.1 s after the last one; a save that is
    // not forced never comes within 10.1 s of the last one (see TowerSavePointReason).
    TowerSaveResult OnTickStartPossibleSavePoint(TowerCurrentMatch* match);
    TowerSaveResult OnForceSavePoint(TowerCurrentMatch* match, TowerSavePointReason reason);
    // Saves the match at once, unless the tutorial runs. A failure is logged, keeps the save pending
    // (retried at the next due save point) and is returned for the caller to report.
    TowerSaveResult SaveCurrentMatchNow(TowerCurrentMatch& match);

    // The file steps of a save: the records' five files staged, committed and moved into "saves/".
    // The preferences are not touched.
    TowerSaveResult SaveMatchFiles(const TowerSaveDataMainHeaderRaw& records);
    // The five texts: header line, quest line (empty without a quest record), and the building, report
    // and character lines joined by "\n". Raises TowerError for a value that could not be read back.
    static TowerSaveFileTexts BuildSaveTexts(const TowerSaveDataMainHeaderRaw& records);

    // The records of the newest save of a match that reads whole: READ_MISSING without any save (no
    // header, or one of fewer than 3 fields, and no marker); READ_FAILED when no save reads, with the
    // newest one's problem: a file missing or not matching its checksum, a line that does not read, a
    // header whose match id is not its file's, a tower that has no definition.
    TowerSaveReadResult ReadSavedMatch(int matchId);
    // The same on the five texts of one save (nothing for a missing file), without the tower check.
    static TowerSaveReadResult ParseSavedMatchTexts(
        const std::array<std::optional<std::string>, TOWER_SAVE_FILE_COUNT>& texts, int matchId);

    // One file of the saved match, or nothing when it does not exist. Makes sure "saves/" exists first.
    std::optional<std::string> ReadSaveFile(std::string_view nameMask, int matchId);
    // Writes (replacing) a staged file, flushed to the disk.
    bool WriteSaveFileToTempFolder(std::string_view nameMask, int matchId, std::string_view text);
    // Moves a staged file in: the final file, if any, becomes "{0}.old" and that one "{0}.old2".
    bool RenameTempSaveToFinalSave(std::string_view nameMask, int matchId);
    // Creates a missing folder; a failure is logged ("Error creating folder: {0}"), not raised.
    bool CreateFolderIfNeeded(std::string_view path);

    // Whether a save of the match was committed but not all its files were moved in.
    bool HasInterruptedSave(int matchId);
    // Finishes the moves of a committed save of the match; true when none is left (or there was none).
    bool CompleteInterruptedSave(int matchId);
    // The same for every match with a commit marker, as at start, and removes staged files no marker
    // commits; the number of saves that could not be finished.
    int CompleteInterruptedSaves();

    // Keeps a copy of the chosen files of a saved match as "{0}.failed-{1}" (one number for the set, the
    // lowest unused), so that a match that loaded only in part can be played and saved without losing
    // what it failed to load. Call it before the next save. A file already kept with the same text is
    // not copied again. Passing all five keeps a set that reads as one save.
    TowerSaveResult SetAsideFailedSaveFiles(int matchId, const std::vector<TowerSaveFileType>& files);

    // The summary of a saved match for the city screen. When the match cannot be read, reports
    // "FATERR_FAILED_READING_MATCH_FOR_SHORT_DATA", shows "Error reading match!" and gives nothing.
    std::optional<TowerCityTowerInfoData> GetTowerInfoForMatchId(int matchId);
    // The part of the summary the tower unlock and restart rules read.
    std::optional<TowerShortTowerInfo> ReadShortTowerInfo(int matchId);

    static std::string TempPath(std::string_view nameMask, int matchId);
    static std::string FinalPath(std::string_view nameMask, int matchId);
    static std::string CommitMarkerPath(int matchId);

  private:
    TowerSaveResult FailSave(int matchId, std::string message);

    TowerGameManager& towerGame;
    ITowerDataFolder& dataFolder;
    BuildSaveDataFunction buildSaveDataMatch;
};
