/*
 * Decides when a match is saved, turns its records into five texts for TowerSaveSetFiles to store
 * as one set, and reads the newest set that holds together back into records. A save goes from a
 * save point through SaveCurrentMatchNow to SaveMatchFiles, which finishes a committed earlier set
 * before it stages the new one. A read goes from ReadSavedMatch over the generations found on disk
 * to ParseSavedMatchTexts, and both tower summaries are built on that read. The save points share
 * lastSaveTime and isPendingSaveNow, kept in the match itself. File failures come back as results,
 * while an error raised by the match's mapping passes through to the caller.
 */
#include "saves/TowerSaveLoadManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <set>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerTranslationManager.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerPrefsManager.h"
#include "data/TowerSaveDataFields.h"
#include "data/TowerSaveSetFiles.h"
#include "platform/TowerDataFolder.h"
#include "platform/TowerDevelopmentChecks.h"

namespace {

// The folder constants end in "/" so that file names can be appended to them, but the data folder
// is asked about folders by bare name: "saves/" becomes "saves". The result is a view into the
// caller's characters and must not outlive them.
std::string_view WithoutTrailingSlash(std::string_view path) {
    while (!path.empty() && path.back() == '/') {
        path.remove_suffix(1);
    }
    return path;
}

// Callers compute in 64 bits and narrow here, so INT_MAX + 1 stays at INT_MAX instead of
// overflowing.
int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// The number n of a kept copy "{name}.failed-{n}", or nothing.
std::optional<int> FailedCopyNumber(std::string_view fileName, std::string_view finalName) {
    // The whole final name is part of the prefix, so a copy of one match's file is not taken for a
    // copy of another's.
    const std::string prefix = std::string(finalName) + std::string(TowerSaveLoadManager::FAILED_COPY_SUFFIX);
    if (!fileName.starts_with(prefix)) {
        return std::nullopt;
    }
    const std::string_view digits = fileName.substr(prefix.size());
    int number = 0;
    // from_chars stops at the first character that is no digit, so the end is compared too: "12"
    // gives 12, while "12a", an empty rest or a number too large for an int gives nothing.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return number;
}

// Line breaks go between records, not after the last: three records give two breaks and no records
// give an empty text, which ParseLines reads back as no records. The capacity only sizes the first
// allocation; longer lines still fit.
template <typename Record>
void AppendLines(std::string& text, const std::vector<Record>& records, int capacityPerLine) {
    text.reserve(records.size() * static_cast<std::size_t>(capacityPerLine));
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        records[i].AppendSaveString(text);
    }
}

// to_chars writes the shortest text that reads back as the same float and adds no terminating
// zero, so the string is cut at result.ptr.
std::string FloatText(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

// The platform's data folder is taken from the game here, so the game must already have its
// platform when the manager is constructed.
TowerSaveLoadManager::TowerSaveLoadManager(TowerGameManager& game, BuildSaveDataFunction build)
    : TowerSaveLoadManager(game, game.Platform().dataFolder, std::move(build)) {}

// The game and the folder are kept as references, so both must outlive the manager.
TowerSaveLoadManager::TowerSaveLoadManager(TowerGameManager& game, ITowerDataFolder& folder,
                                           BuildSaveDataFunction build)
    : towerGame(game), dataFolder(folder), buildSaveDataMatch(std::move(build)) {}

// The three path helpers pass on to TowerSaveSetFiles, so that a path asked for here is the one a
// save or a read uses.
std::string TowerSaveLoadManager::TempPath(std::string_view nameMask, int matchId) {
    return TowerSaveSetFiles::TempPath(nameMask, matchId);
}

std::string TowerSaveLoadManager::FinalPath(std::string_view nameMask, int matchId) {
    return TowerSaveSetFiles::FinalPath(nameMask, matchId);
}

std::string TowerSaveLoadManager::CommitMarkerPath(int matchId) {
    return TowerSaveSetFiles::CommitMarkerPath(matchId);
}

// Save points

TowerSaveResult TowerSaveLoadManager::OnTickStartPossibleSavePoint(TowerCurrentMatch* match) {
    // The order matters: the match is dereferenced only once it is known not to be null.
    if (match == nullptr || !match->isMatchLive || match->Clock().isGamePausedDueToSimulation) {
        return TowerSaveResult::Of(TowerSaveOutcome::SAVE_NOT_DUE);
    }
    const float now = towerGame.Platform().realTime.GetRealtimeSinceStartup();
    // A pending save skips only this longer wait; OnForceSavePoint still applies its shorter one.
    // With a last save at 100 s, a pending save offered at 105 s passes here and is held back
    // there until about 110.1 s, while one that is not pending waits until about 135.1 s.
    if (!match->isPendingSaveNow &&
        now - match->lastSaveTime < TowerConstants::SAVE_AUTOMATIC_INTERVAL_REAL_SECONDS) {
        return TowerSaveResult::Of(TowerSaveOutcome::SAVE_NOT_DUE);
    }
    return OnForceSavePoint(match, TowerSavePointReason::SAVE_POINT_TICK);
}

TowerSaveResult TowerSaveLoadManager::OnForceSavePoint(TowerCurrentMatch* match,
                                                       TowerSavePointReason reason) {
    // Checked again because this can be called without going through the tick. Unlike the tick, it
    // does not look at isGamePausedDueToSimulation, so a save point offered here can save while
    // the match catches up.
    if (match == nullptr || !match->isMatchLive) {
        return TowerSaveResult::Of(TowerSaveOutcome::SAVE_NOT_DUE);
    }
    // Leaving the match or the application must not lose what was just done, so those save at once.
    const float now = towerGame.Platform().realTime.GetRealtimeSinceStartup();
    // A save point turned away here changes nothing in the match: a pending save stays pending,
    // but the refused one is not remembered either.
    if (!TowerSavePointReasonMethods::IsForced(reason) &&
        now - match->lastSaveTime < TowerConstants::SAVE_MIN_INTERVAL_REAL_SECONDS) {
        return TowerSaveResult::Of(TowerSaveOutcome::SAVE_NOT_DUE);
    }
    return SaveCurrentMatchNow(*match);
}

TowerSaveResult TowerSaveLoadManager::SaveCurrentMatchNow(TowerCurrentMatch& match) {
    // Comes before the match is touched, so a save skipped for the tutorial leaves lastSaveTime
    // and the pending flag as they were.
    if (towerGame.Ports().tutorial.IsTutorialEnabled()) {
        return TowerSaveResult::Of(TowerSaveOutcome::SAVE_SKIPPED_TUTORIAL);
    }
    ITowerRealTimeClock& realTime = towerGame.Platform().realTime;
    const float startedAt = realTime.GetRealtimeSinceStartup();
    // Stamped before the work, so that a failed attempt also counts as the last one and the next
    // unforced try has to wait. The pending flag is cleared here and set again on both failure
    // paths below.
    match.lastSaveTime = startedAt;
    match.isPendingSaveNow = false;

    // An optional, because the records are filled inside the try and needed after it; past the
    // catch, which rethrows, it holds a value.
    std::optional<TowerSaveDataMainHeaderRaw> records;
    try {
        records = buildSaveDataMatch(match);
    } catch (...) {
        // A broken match is the mapping's error to raise; the save it prevented is still due.
        match.isPendingSaveNow = true;
        throw;
    }
    TowerLogDevelopment(towerGame.Platform().log,
                        "SaveMatchNow - saving! MatchId[" + std::to_string(records->matchId) + "]");
    TowerSaveResult result = SaveMatchFiles(*records);
    if (!result.IsDone()) {
        // Tried again at the next due save point; lastSaveTime keeps the retries 10.1 s apart.
        match.isPendingSaveNow = true;
        return result;
    }
    // One write for both facts, and the store's backup at this save point. A failure is reported by
    // the preferences and retried with their next write; the files are saved either way.
    towerGame.PrefsManager().CommitSavedMatch(records->towerSlot, records->matchId);
    // Stamped again at the end, so the gap to the next save leaves out the time this one took: a
    // save from 100 s to 102 s lets the next unforced one come at about 112.1 s, not 110.1 s.
    const float finishedAt = realTime.GetRealtimeSinceStartup();
    match.lastSaveTime = finishedAt;
    TowerLogDevelopment(towerGame.Platform().log,
                        "SaveMatchNow - saved! total time: " + FloatText(finishedAt - startedAt));
    return result;
}

// Each failure of SaveMatchFiles goes through here, so it is both logged and returned. The log
// line is built first because the message is then moved into the result.
TowerSaveResult TowerSaveLoadManager::FailSave(int matchId, std::string message) {
    towerGame.Platform().log.Log("SaveMatchNow - failed! MatchId[" + std::to_string(matchId) + "] " +
                                 message);
    return TowerSaveResult::Failed(std::move(message));
}

// Writing

TowerSaveFileTexts TowerSaveLoadManager::BuildSaveTexts(const TowerSaveDataMainHeaderRaw& records) {
    // The place of a text in the array is the value of its file type, the same index
    // ParseSavedMatchTexts uses to find it again.
    TowerSaveFileTexts texts;
    texts[static_cast<std::size_t>(TowerSaveFileType::FILE_HEADER)] = records.GetSaveString();
    // Without a quest record the text stays empty but is still part of the set, since a read
    // refuses a set that lacks one of its files.
    if (records.currentQuestSaveDataRaw) {
        texts[static_cast<std::size_t>(TowerSaveFileType::FILE_CURRQUEST)] =
            records.currentQuestSaveDataRaw->GetSaveString();
    }
    AppendLines(texts[static_cast<std::size_t>(TowerSaveFileType::FILE_BUILDINGS)],
                records.allBuildingsSaveRaw, TowerConstants::SAVE_RECORD_LINE_TEXT_CAPACITY);
    AppendLines(texts[static_cast<std::size_t>(TowerSaveFileType::FILE_REPORT)], records.allReportDataSaveRaw,
                TowerConstants::REPORT_LINE_TEXT_CAPACITY);
    AppendLines(texts[static_cast<std::size_t>(TowerSaveFileType::FILE_CHARS)], records.allCharsSaveRaw,
                TowerConstants::SAVE_RECORD_LINE_TEXT_CAPACITY);
    return texts;
}

TowerSaveResult TowerSaveLoadManager::SaveMatchFiles(const TowerSaveDataMainHeaderRaw& records) {
    const int matchId = records.matchId;
    TowerSaveFileTexts texts;
    // The texts are built before any folder or file is touched, so a value that cannot be saved
    // leaves the earlier save as it was.
    try {
        texts = BuildSaveTexts(records);
    } catch (const TowerError& error) {
        return FailSave(matchId, error.what());
    }
    CreateFolderIfNeeded(SAVES_TEMP_FOLDER);
    CreateFolderIfNeeded(SAVES_FOLDER);
    // Staged files are rewritten below; a committed set among them must be moved in before that.
    if (!CompleteInterruptedSave(matchId)) {
        return FailSave(matchId, "an earlier save of this match could not be finished");
    }
    // Save answers with the reason for a failure; an empty text means that the set was stored.
    const std::string failure = TowerSaveSetFiles(dataFolder, matchId).Save(texts);
    if (!failure.empty()) {
        return FailSave(matchId, failure);
    }
    TowerSaveResult done = TowerSaveResult::Of(TowerSaveOutcome::SAVE_DONE);
    // The counts come from the records handed in, not from reading the files back.
    done.buildingCount = static_cast<int>(records.allBuildingsSaveRaw.size());
    done.characterCount = static_cast<int>(records.allCharsSaveRaw.size());
    done.reportLineCount = static_cast<int>(records.allReportDataSaveRaw.size());
    return done;
}

// Writes one staged file and no commit marker. Until a marker commits it, it belongs to no save,
// and CompleteInterruptedSaves may remove it.
bool TowerSaveLoadManager::WriteSaveFileToTempFolder(std::string_view nameMask, int matchId,
                                                     std::string_view text) {
    // The data folder writes beside the file, flushes to the disk and renames, so a staged file is
    // whole and durable before any move.
    return dataFolder.WriteAllText(TempPath(nameMask, matchId), text);
}

bool TowerSaveLoadManager::RenameTempSaveToFinalSave(std::string_view nameMask, int matchId) {
    return TowerSaveSetFiles(dataFolder, matchId)
        .MoveIn(TempPath(nameMask, matchId), FinalPath(nameMask, matchId));
}

// True means the folder is there, whether it was found or just made. The path is logged as given,
// with its slash, while the data folder gets the bare name.
bool TowerSaveLoadManager::CreateFolderIfNeeded(std::string_view path) {
    const std::string_view folder = WithoutTrailingSlash(path);
    if (dataFolder.Exists(folder)) {
        return true;
    }
    if (!dataFolder.CreateFolder(folder)) {
        towerGame.Platform().log.Log("Error creating folder: " + std::string(path));
        return false;
    }
    return true;
}

// Interrupted saves

bool TowerSaveLoadManager::HasInterruptedSave(int matchId) {
    return TowerSaveSetFiles(dataFolder, matchId).HasInterruptedSave();
}

bool TowerSaveLoadManager::CompleteInterruptedSave(int matchId) {
    TowerSaveSetFiles files(dataFolder, matchId);
    // Nothing to finish counts as success, which lets SaveMatchFiles call this before each save
    // without asking first.
    if (!files.HasInterruptedSave()) {
        return true;
    }
    // The moves end in this folder, so it has to exist before they are resumed.
    CreateFolderIfNeeded(SAVES_FOLDER);
    const std::string failure = files.CompleteInterruptedSave();
    if (!failure.empty()) {
        towerGame.Platform().log.Log("Interrupted save not finished: MatchId[" + std::to_string(matchId) +
                                     "] " + failure);
        return false;
    }
    towerGame.Platform().log.Log("Interrupted save finished: MatchId[" + std::to_string(matchId) + "]");
    return true;
}

int TowerSaveLoadManager::CompleteInterruptedSaves() {
    int notFinished = 0;
    // Several staged files carry the same match id; the set reduces them to one entry, so each
    // match is handled once. The ids are gathered before anything is moved or removed, since both
    // change the folder being listed.
    std::set<int> staged;
    for (const std::string& name : dataFolder.ListFiles(WithoutTrailingSlash(SAVES_TEMP_FOLDER))) {
        if (const std::optional<int> matchId = TowerSaveSetFiles::MatchIdOfFileName(name)) {
            staged.insert(*matchId);
        }
    }
    for (const int matchId : staged) {
        TowerSaveSetFiles files(dataFolder, matchId);
        // The removal in the other branch is reached only when no committed save is waiting, so
        // staged files that a marker still vouches for are finished and not deleted.
        if (files.HasInterruptedSave()) {
            // The reason has already been logged by CompleteInterruptedSave, so only the count is
            // kept here.
            notFinished += CompleteInterruptedSave(matchId) ? 0 : 1;
        } else if (const int removed = files.RemoveUncommittedStaging(); removed > 0) {
            // A save stopped before its commit: those files belong to no save.
            towerGame.Platform().log.Log("Uncommitted staged files removed: MatchId[" +
                                         std::to_string(matchId) + "] " + std::to_string(removed));
        }
    }
    return notFinished;
}

// Reading

std::optional<std::string> TowerSaveLoadManager::ReadSaveFile(std::string_view nameMask, int matchId) {
    CreateFolderIfNeeded(SAVES_FOLDER);
    // A committed save whose moves could not be finished is read from its staged files.
    return TowerSaveSetFiles(dataFolder, matchId).ReadNewestFile(nameMask);
}

namespace {

// The records of one file's lines. An empty line (the only line of an empty file) holds none; any other
// line must be a whole record. A failure names the file and the line.
template <typename Record, typename Parse>
void ParseLines(const std::string& text, std::string_view fileName, Parse parse,
                std::vector<Record>& records) {
    int lineNumber = 0;
    for (const std::string_view line : TowerSaveDataFields::Split(text, '\n')) {
        ++lineNumber;
        if (line.empty()) {
            continue;
        }
        std::optional<Record> record;
        // A parser can refuse a line by raising TowerError or by returning nothing. Both end as a
        // TowerError with the file and line, which ParseSavedMatchTexts turns into READ_FAILED.
        try {
            record = parse(line);
        } catch (const TowerError& error) {
            throw TowerError(std::string(fileName) + " line " + std::to_string(lineNumber) + ": " +
                             error.what());
        }
        if (!record) {
            throw TowerError(std::string(fileName) + " line " + std::to_string(lineNumber) +
                             ": not a record");
        }
        // Records read before a bad line stay in the caller's vector; ParseSavedMatchTexts then
        // drops the header that holds them, so no half-read match gets out.
        records.push_back(std::move(*record));
    }
}

std::string FileNameOf(TowerSaveFileType type, int matchId) {
    return TowerSaveFileTypeMethods::GetFileName(TowerSaveFileTypeMethods::GetNameMask(type), matchId);
}

// Which save set a generation is, for messages.
std::string DescribeGeneration(const TowerSaveGeneration& generation) {
    // A marker that can be verified gives the save its number. Otherwise the slot describes it,
    // and STAGED_SLOT is tested first so that it is not used as an index into the suffixes.
    if (generation.marker.IsVerifiable()) {
        return "save " + std::to_string(generation.marker.generation);
    }
    return generation.slot == TowerSaveSetFiles::STAGED_SLOT
               ? std::string("the staged save")
               : "the save kept as \"" +
                     std::string(generation.slot == 0
                                     ? std::string_view("(final names)")
                                     : TowerSaveSetFiles::GENERATION_SUFFIXES[static_cast<std::size_t>(
                                           generation.slot)]) +
                     "\"";
}

}  // namespace

TowerSaveReadResult TowerSaveLoadManager::ParseSavedMatchTexts(
    const std::array<std::optional<std::string>, TOWER_SAVE_FILE_COUNT>& texts, int matchId) {
    TowerSaveReadResult result;
    // Returns a reference into the caller's array, so asking for a text several times copies
    // nothing.
    const auto text = [&texts](TowerSaveFileType type) -> const std::optional<std::string>& {
        return texts[static_cast<std::size_t>(type)];
    };
    // Changes the shared result and returns a copy of it. The match is assigned only at the very
    // end, so a failed result carries none.
    const auto fail = [&result](std::string message) {
        result.status = TowerSaveReadStatus::READ_FAILED;
        result.failureMessage = std::move(message);
        return result;
    };
    const std::string headerName = FileNameOf(TowerSaveFileType::FILE_HEADER, matchId);
    // This return and the one for a text without a header leave the status alone, which lets a
    // caller tell "no save" from a save that failed to read.
    if (!text(TowerSaveFileType::FILE_HEADER)) {
        result.failureMessage = "no saved match: " + headerName + " is missing";
        return result;
    }
    try {
        std::optional<TowerSaveDataMainHeaderRaw> header =
            TowerSaveDataMainHeaderRaw::BuildHeaderFromSaveString(*text(TowerSaveFileType::FILE_HEADER));
        if (!header) {
            result.failureMessage = "no saved match: " + headerName + " holds no header";
            return result;
        }
        // Saved under another id, the tower would be saved again under that one, out of its slot's reach.
        if (header->matchId != matchId) {
            return fail("HEADER match id " + std::to_string(header->matchId) +
                        " is not the id of its file, " + headerName);
        }
        // Every save writes all five files; one that is missing belongs to no save and reads as none.
        for (const TowerSaveFileType type : TowerSaveFileTypeMethods::enumTypesArray()) {
            // Has to come before the parsing below, which dereferences each text without a further
            // check.
            if (!text(type)) {
                return fail("Save file missing: " + FileNameOf(type, matchId));
            }
        }
        // One line; empty when no quest record was saved.
        std::vector<TowerSaveDataQuestRaw> quests;
        ParseLines(*text(TowerSaveFileType::FILE_CURRQUEST),
                   FileNameOf(TowerSaveFileType::FILE_CURRQUEST, matchId),
                   TowerSaveDataQuestRaw::BuildQuestFromSaveString, quests);
        // Counts records, not line breaks: an empty line beside the quest line is accepted, a
        // second quest record is not.
        if (quests.size() > 1) {
            return fail(FileNameOf(TowerSaveFileType::FILE_CURRQUEST, matchId) + " holds more than one line");
        }
        if (!quests.empty()) {
            header->currentQuestSaveDataRaw = std::move(quests.front());
        }
        ParseLines(*text(TowerSaveFileType::FILE_BUILDINGS),
                   FileNameOf(TowerSaveFileType::FILE_BUILDINGS, matchId),
                   TowerSaveDataBuildingRaw::BuildBuildingFromSaveString, header->allBuildingsSaveRaw);
        ParseLines(*text(TowerSaveFileType::FILE_REPORT), FileNameOf(TowerSaveFileType::FILE_REPORT, matchId),
                   TowerSaveDataReportLineRaw::BuildReportLineFromSaveString, header->allReportDataSaveRaw);
        ParseLines(*text(TowerSaveFileType::FILE_CHARS), FileNameOf(TowerSaveFileType::FILE_CHARS, matchId),
                   TowerSaveDataCharacterRaw::BuildCharacterFromSaveString, header->allCharsSaveRaw);
        // Set only after all five texts have been read, so READ_OK comes with a complete match.
        result.status = TowerSaveReadStatus::READ_OK;
        result.match = std::move(header);
        return result;
    } catch (const TowerError& error) {
        return fail(error.what());
    }
}

TowerSaveReadResult TowerSaveLoadManager::ReadSavedMatch(int matchId) {
    CreateFolderIfNeeded(SAVES_FOLDER);
    // Best effort: when the moves cannot be finished now, the staged set is read where it is.
    CompleteInterruptedSave(matchId);
    TowerSaveSetFiles files(dataFolder, matchId);
    // The list runs from the newest save to older ones; the loop relies on this when it takes the
    // first entry for the newest and stops at the first that reads.
    const std::vector<TowerSaveGeneration> generations = files.FindGenerations();
    // The answer when nothing can be read. It starts as "no saved match" for an empty list and is
    // replaced by the result of the first generation if that one fails.
    TowerSaveReadResult newest;
    newest.failureMessage =
        "no saved match: " + FileNameOf(TowerSaveFileType::FILE_HEADER, matchId) + " is missing";
    for (std::size_t i = 0; i < generations.size(); ++i) {
        std::string problem;
        std::vector<std::string> fromCopy;
        // Fills problem when the set cannot be used, and fromCopy with the files that were taken
        // from the marker's copy. The latter are logged, but the set still counts as whole.
        const auto texts = files.ReadGeneration(generations[i], problem, &fromCopy);
        for (const std::string& name : fromCopy) {
            towerGame.Platform().log.Log("ReadSavedMatch - " + DescribeGeneration(generations[i]) +
                                         " of match " + std::to_string(matchId) + ": " + name +
                                         " damaged or missing, read from the copy its commit marker keeps");
        }
        TowerSaveReadResult result;
        // A set with a problem is not parsed, so the message names the damaged or missing file and
        // not some line that failed because of it.
        if (problem.empty()) {
            result = ParseSavedMatchTexts(texts, matchId);
        } else {
            result.status = TowerSaveReadStatus::READ_FAILED;
            result.failureMessage = problem;
        }
        if (result.IsOk()) {
            // The match is built from its tower's definition; a save must not name one that does not exist.
            // That is no damage an earlier save would not share: the read fails here.
            const int towerId = result.match->towerId;
            // GetTowerInfoForMatchId looks up the same id with at() and depends on this check. The
            // match is reset on failure so that the result does not carry records with a failed
            // status.
            if (towerGame.ConfigTextFiles().GetTowerDefs().count(towerId) == 0) {
                result.status = TowerSaveReadStatus::READ_FAILED;
                result.match.reset();
                result.failureMessage = "HEADER unknown tower id: " + std::to_string(towerId);
                towerGame.Platform().log.Log("ReadSavedMatch - failed! MatchId[" + std::to_string(matchId) +
                                             "] " + result.failureMessage);
                return result;
            }
        }
        if (result.IsOk()) {
            TowerLogDevelopment(
                towerGame.Platform().log,
                "LOADED saveReportRawsList: " + std::to_string(result.match->allReportDataSaveRaw.size()));
            // Past the first entry, newest already holds why the first one failed. If save 7 does
            // not match its checksum and save 6 reads, the notice gives the reason for save 7 and
            // says that save 6 was read instead.
            if (i > 0) {
                result.olderSaveNotice = DescribeGeneration(generations[0]) + " of match " +
                                         std::to_string(matchId) + " could not be read (" +
                                         newest.failureMessage + "); " + DescribeGeneration(generations[i]) +
                                         " was read instead";
                towerGame.Platform().log.Log("ReadSavedMatch - " + result.olderSaveNotice);
            }
            return result;
        }
        towerGame.Platform().log.Log("ReadSavedMatch - failed! MatchId[" + std::to_string(matchId) + "] " +
                                     DescribeGeneration(generations[i]) + ": " + result.failureMessage);
        // Only the first failure is kept to be returned, because it concerns the save the player
        // expects; failures of older ones are just logged.
        if (i == 0) {
            newest = result;
        }
    }
    return newest;
}

// Files that failed to load

TowerSaveResult TowerSaveLoadManager::SetAsideFailedSaveFiles(int matchId,
                                                              const std::vector<TowerSaveFileType>& files) {
    // Listed once, before any copy is written, so both the numbering and the comparison of texts
    // look only at copies from earlier calls.
    const std::vector<std::string> existing = dataFolder.ListFiles(WithoutTrailingSlash(SAVES_FOLDER));
    // One number for the whole set, above every copy kept before of any of the five files.
    int highestNumber = 0;
    for (const std::string_view mask : TowerSaveFileTypeMethods::NAME_MASKS) {
        const std::string finalName = TowerSaveFileTypeMethods::GetFileName(mask, matchId);
        for (const std::string& name : existing) {
            // All five files are searched even when fewer are to be kept. Gaps are not filled:
            // with copies 1 and 3 of different files the next number is 4, so a number does not
            // mix files from two calls.
            highestNumber = std::max(highestNumber, FailedCopyNumber(name, finalName).value_or(0));
        }
    }
    const std::string number = std::to_string(highestNumber + 1);
    for (const TowerSaveFileType type : files) {
        const std::string_view mask = TowerSaveFileTypeMethods::GetNameMask(type);
        const std::string finalName = TowerSaveFileTypeMethods::GetFileName(mask, matchId);
        const std::optional<std::string> text = ReadSaveFile(mask, matchId);
        // A file that does not exist has nothing to keep and is no failure.
        if (!text) {
            continue;
        }
        const bool isAlreadyKept =
            std::any_of(existing.begin(), existing.end(), [&](const std::string& name) {
                // The name is tested first, so only earlier copies of this same file are read from
                // the disk.
                return FailedCopyNumber(name, finalName) &&
                       dataFolder.ReadAllText(std::string(SAVES_FOLDER) + name) == text;
            });
        if (isAlreadyKept) {
            continue;
        }
        const std::string copy = FinalPath(mask, matchId) + std::string(FAILED_COPY_SUFFIX) + number;
        if (!dataFolder.WriteAllText(copy, *text)) {
            towerGame.Platform().log.Log("Could not keep the save file that failed to load: " + copy);
            // Stops at the first copy that cannot be written; those already written stay. A later
            // call finds them by their text and skips them, and gives the remaining files a higher
            // number.
            return TowerSaveResult::Failed("could not write " + copy);
        }
        towerGame.Platform().log.Log("Kept the save file that failed to load: " + copy);
    }
    return TowerSaveResult::Of(TowerSaveOutcome::SAVE_DONE);
}

// Summary

std::optional<TowerCityTowerInfoData> TowerSaveLoadManager::GetTowerInfoForMatchId(int matchId) {
    const TowerSaveReadResult read = ReadSavedMatch(matchId);
    // The failure is reported to the game with its reason and also shown to the player as a toast,
    // so the caller only has to handle the empty answer.
    if (!read.IsOk()) {
        towerGame.ReportError(
            "FATERR_FAILED_READING_MATCH_FOR_SHORT_DATA", nullptr,
            read.failureMessage.empty() ? std::nullopt : std::optional(read.failureMessage));
        towerGame.Ports().toasts.ShowErrorToast(towerGame.TranslationManager().GetErrorReadingMatch());
        return std::nullopt;
    }
    const TowerSaveDataMainHeaderRaw& header = *read.match;
    // at() finds the tower because ReadSavedMatch turns down a match whose tower id has no
    // definition.
    const TowerTowerDefsRaw& towerDef = towerGame.ConfigTextFiles().GetTowerDefs().at(header.towerId);

    TowerCityTowerInfoData info;
    info.matchId = header.matchId;
    info.towerId = header.towerId;
    info.towerSlot = header.towerSlot;
    info.numChars = ClampToInt(static_cast<std::int64_t>(header.allCharsSaveRaw.size()));
    // Tile pieces are stored among the building records but are left out of the number shown.
    info.numBuildings =
        ClampToInt(std::count_if(header.allBuildingsSaveRaw.begin(), header.allBuildingsSaveRaw.end(),
                                 [](const TowerSaveDataBuildingRaw& b) {
                                     return !TowerBuildingTemplate::IsTilePieceCode(b.buildingTypeCode);
                                 }));
    info.averageRevenue = header.GetReportLastDayRevenue();
    info.currentMoney = header.currentMoney;
    info.averageRating = header.GetReportLastDayAverageRating();
    // The hour index starts at 0 and one real hour counts as one day, so index 0 is day 1. The sum
    // is made in 64 bits, so the highest index cannot overflow.
    info.daysPlayed = ClampToInt(static_cast<std::int64_t>(header.currentRealHourIndex) + 1);
    const double secondsSinceProcessed =
        towerGame.Platform().localClock.GetLocalNow().SecondsSince(header.lastProcessedDateTime);
    const double maxHoursToProcess = TowerConstants::SIMULATION_MAX_TIME_IDLE_PROCESSING_TIME_SECONDS /
                                     TowerConstants::SECONDS_IN_ONE_HOUR;
    // Counts whole hours only: 9000 s is 2.5 hours and gives 2. A clock behind the saved time
    // gives 0, and a long absence stops at the limit. Clamping comes before the cast, since a
    // double outside the range of int cannot be converted.
    info.daysToProcess = static_cast<int>(std::clamp(
        std::trunc(secondsSinceProcessed / TowerConstants::SECONDS_IN_ONE_HOUR), 0.0, maxHoursToProcess));
    info.maxFloors = towerDef.totalFloors;
    info.unlockedFloorIndexMin = header.unlockedFloorIndexMin;
    info.unlockedFloorIndexMax = header.unlockedFloorIndexMax;
    // Both ends are unlocked floors, hence the + 1: from -1 to 3 there are 5. The cast on the
    // first operand makes the whole calculation 64-bit.
    info.totalUnlockedFloors = ClampToInt(static_cast<std::int64_t>(header.unlockedFloorIndexMax) -
                                          header.unlockedFloorIndexMin + 1);
    return info;
}

// Goes through the full summary, so the whole match is read for these three values, and a match
// that cannot be read is reported and shown as an error here too.
std::optional<TowerShortTowerInfo> TowerSaveLoadManager::ReadShortTowerInfo(int matchId) {
    const std::optional<TowerCityTowerInfoData> info = GetTowerInfoForMatchId(matchId);
    if (!info) {
        return std::nullopt;
    }
    TowerShortTowerInfo shortInfo;
    shortInfo.unlockedFloorIndexMax = info->unlockedFloorIndexMax;
    shortInfo.totalUnlockedFloors = info->totalUnlockedFloors;
    shortInfo.maxFloors = info->maxFloors;
    return shortInfo;
}
