#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/TowerSaveCommitMarker.h"
#include "data/TowerSaveFileType.h"

class ITowerDataFolder;

// A save set found on the disk: a committed generation of a match's five files.
struct TowerSaveGeneration {
    // Where its commit marker is; empty for a set an older version of the game saved without one.
    std::string markerPath;
    TowerSaveCommitMarker marker;
    // The marker's whole text, with the copy of the files it holds.
    std::string markerText;
    // Where its files are kept: STAGED_SLOT (committed, not yet moved in), or an index into
    // TowerSaveSetFiles::GENERATION_SUFFIXES.
    int slot = 0;
};

// The files of one match's saves in the data folder. A save first writes its commit marker into
// "saves_temp/": its generation, each file's size and checksum and a copy of the five texts, flushed
// to the disk with one sync of that folder; from then on the save is durable. It then writes the five
// files there without waiting for the disk and moves them and the marker into "saves/". Moving in
// shifts the older sets along: the newest set keeps the final names, the one before it "{0}.old", the
// one before that "{0}.old2". The set before those gives its files to the new one, written over in
// place, so a save deletes nothing. Each step of a move can be done again, so an interrupted save is
// finished by writing from the marker's copy what is missing and moving in again what is staged.
//
// A set is complete when every file matches its marker, wherever an interrupted move left the file;
// reading takes the newest complete set. Staged files without a marker belong to no save and are
// removed.
class TowerSaveSetFiles {
  public:
    static constexpr std::string_view SAVES_TEMP_FOLDER = "saves_temp/";
    static constexpr std::string_view SAVES_FOLDER = "saves/";
    static constexpr std::string_view SAVE_COMMIT_MARKER = "save_commit_{0}.txt";
    static constexpr std::array<std::string_view, 3> GENERATION_SUFFIXES = {"", ".old", ".old2"};
    static constexpr int STAGED_SLOT = -1;
    // An unfinished whole-file write leaves this beside the file.
    static constexpr std::string_view UNFINISHED_WRITE_SUFFIX = ".writing";

    TowerSaveSetFiles(ITowerDataFolder& dataFolder, int matchId);

    static std::string TempPath(std::string_view nameMask, int matchId);
    static std::string FinalPath(std::string_view nameMask, int matchId);
    // The marker of a committed save still in "saves_temp/".
    static std::string CommitMarkerPath(int matchId);
    // The marker of the newest set moved in.
    static std::string FinalCommitMarkerPath(int matchId);
    // The match id in the name of one of a match's save files, its markers or their copies
    // ("save_header_12.txt", "save_report_12.txt.old2", "save_commit_12.txt.writing", ...).
    static std::optional<int> MatchIdOfFileName(std::string_view fileName);

    // Stages the texts, commits them as the next generation and moves them in. Empty when done;
    // otherwise the step that failed. A failure before the commit leaves nothing staged; after it, the
    // set is complete and the next read or save finishes moving it in.
    std::string Save(const TowerSaveFileTexts& texts);

    bool HasInterruptedSave();
    // Moves in what a committed save left staged; empty when done or nothing was left.
    std::string CompleteInterruptedSave();
    // Removes staged files and unfinished writes of the match that no marker commits; how many.
    int RemoveUncommittedStaging();

    // The sets on the disk, newest first: a committed staged set, then the final names, ".old" and
    // ".old2" (moving in shifts them all, and the marker last, so their order is their age).
    std::vector<TowerSaveGeneration> FindGenerations();
    // The five texts of a set, by type; nothing for a file that is missing. For a checkable set each file
    // is the one matching its checksum wherever it is, else the marker's copy (named in `fromCopy`), and
    // `problem` names the first that neither has.
    std::array<std::optional<std::string>, TOWER_SAVE_FILE_COUNT> ReadGeneration(
        const TowerSaveGeneration& generation, std::string& problem,
        std::vector<std::string>* fromCopy = nullptr);
    // One file as the newest save left it: staged while a committed save is not moved in, else final.
    std::optional<std::string> ReadNewestFile(std::string_view nameMask);
    // Moves a staged file over the final name, shifting the older copies along; nothing to do when it is
    // no longer staged.
    bool MoveIn(const std::string& staged, const std::string& final);

  private:
    long long NextGenerationNumber();
    std::string MoveStagedFilesIn();

    ITowerDataFolder& dataFolder;
    int matchId;
};
