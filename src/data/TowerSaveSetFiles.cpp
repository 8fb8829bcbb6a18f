/*
 * Writes a match's files as one set that counts whole or not at all, and finds such sets again
 * after an interruption. Save puts a marker holding every text into the staging folder, then the
 * files, then moves them all into place through MoveStagedFilesIn; CompleteInterruptedSave refills
 * gaps from the marker and runs the same moves. FindGenerations lists the sets and ReadGeneration
 * gathers the texts of one. The object keeps no record of progress: the state is read from which
 * names exist on the disk, so the order of writes and moves carries the meaning.
 */
#include "data/TowerSaveSetFiles.h"

#include <algorithm>
#include <charconv>

#include "platform/TowerDataFolder.h"

namespace {

// ".old2" as the list stands. MoveIn picks entries 1 and 2 by index, so lengthening the list means
// changing MoveIn as well, or this suffix would name a file that no shift fills.
constexpr std::string_view OLDEST_SUFFIX = TowerSaveSetFiles::GENERATION_SUFFIXES.back();

// An empty suffix gives the path back unchanged, which lets entry 0 of GENERATION_SUFFIXES stand
// for the final names in the loops below.
std::string WithSuffix(std::string path, std::string_view suffix) {
    path += suffix;
    return path;
}

}  // namespace

// The folder is held by reference and has to outlive this object.
TowerSaveSetFiles::TowerSaveSetFiles(ITowerDataFolder& folder, int id) : dataFolder(folder), matchId(id) {}

// Match 12 with SAVE_COMMIT_MARKER gives "saves_temp/save_commit_12.txt". FinalPath differs in the
// folder alone, so moving in keeps the file name.
std::string TowerSaveSetFiles::TempPath(std::string_view nameMask, int matchId) {
    return std::string(SAVES_TEMP_FOLDER) + TowerSaveFileTypeMethods::GetFileName(nameMask, matchId);
}

std::string TowerSaveSetFiles::FinalPath(std::string_view nameMask, int matchId) {
    return std::string(SAVES_FOLDER) + TowerSaveFileTypeMethods::GetFileName(nameMask, matchId);
}

std::string TowerSaveSetFiles::CommitMarkerPath(int matchId) {
    return TempPath(SAVE_COMMIT_MARKER, matchId);
}

std::string TowerSaveSetFiles::FinalCommitMarkerPath(int matchId) {
    return FinalPath(SAVE_COMMIT_MARKER, matchId);
}

// Takes "save_commit_12.txt.writing" apart as prefix "save_commit_", number 12 and rest
// ".txt.writing"; the rest starts with ".txt" and goes on with a dot, so the answer is 12.
// "save_commit_12.txtx" and "save_commit_x.txt" give nothing.
std::optional<int> TowerSaveSetFiles::MatchIdOfFileName(std::string_view name) {
    std::array<std::string_view, TOWER_SAVE_FILE_COUNT + 1> masks{};
    std::copy(TowerSaveFileTypeMethods::NAME_MASKS.begin(), TowerSaveFileTypeMethods::NAME_MASKS.end(),
              masks.begin());
    masks.back() = SAVE_COMMIT_MARKER;
    // The first mask whose prefix fits decides, and the later ones are not tried, so no mask's
    // prefix may be the beginning of another's.
    for (const std::string_view mask : masks) {
        const std::size_t at = mask.find("{0}");
        const std::string_view prefix = mask.substr(0, at);
        const std::string_view extension = mask.substr(at + 3);
        if (!name.starts_with(prefix)) {
            continue;
        }
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        int id = 0;
        const auto [end, ec] = std::from_chars(first, last, id);
        // A number too large for int sets ec and is refused. from_chars accepts a minus sign,
        // hence the last test; it reads *first after the others have shown that there is at least
        // one character.
        if (ec != std::errc{} || end == first || *first == '-') {
            return std::nullopt;
        }
        const std::string_view rest(end, static_cast<std::size_t>(last - end));
        // The name itself, or a copy of it: ".old", ".old2", ".writing", ".failed-1", ...
        if (rest.starts_with(extension) &&
            (rest.size() == extension.size() || rest[extension.size()] == '.')) {
            return id;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// Writing

long long TowerSaveSetFiles::NextGenerationNumber() {
    // The newest set is the staged one or the one under the final names; only when neither has a
    // marker that reads are the older ones looked at.
    long long newest = 0;
    for (const std::string& path : {CommitMarkerPath(matchId), FinalCommitMarkerPath(matchId)}) {
        if (const std::optional<std::string> text = dataFolder.ReadAllText(path)) {
            newest = std::max(newest, TowerSaveCommitMarker::Parse(*text).generation);
        }
    }
    // Zero means no number was found yet. With no set at all the result is 1; with 8 staged and 7
    // under the final names it is 9.
    if (newest == 0) {
        for (const TowerSaveGeneration& generation : FindGenerations()) {
            newest = std::max(newest, generation.marker.generation);
        }
    }
    return newest + 1;
}

// Does not call CompleteInterruptedSave itself. The new marker goes to the same path as one still
// staged, so an earlier set that should survive as its own generation has to be moved in
// beforehand.
std::string TowerSaveSetFiles::Save(const TowerSaveFileTexts& texts) {
    TowerSaveCommitMarker marker;
    marker.generation = NextGenerationNumber();
    std::vector<std::string_view> copied;
    std::vector<TowerFolderFile> staged;
    for (const TowerSaveFileType type : TowerSaveFileTypeMethods::enumTypesArray()) {
        const std::string_view mask = TowerSaveFileTypeMethods::GetNameMask(type);
        const std::string& text = texts[static_cast<std::size_t>(type)];
        // The marker entries and the copied texts are filled in the same type order, because
        // ToTextWithCopy receives the texts without their names.
        marker.Add(TowerSaveFileTypeMethods::GetFileName(mask, matchId), text);
        copied.push_back(text);
        // The oldest set's file takes the new text: moving in would replace it anyway.
        staged.push_back(
            {TempPath(mask, matchId), text, WithSuffix(FinalPath(mask, matchId), OLDEST_SUFFIX)});
    }
    // The commit point, and the only wait for the disk: the marker with its copy of every text.
    const std::string markerText = marker.ToTextWithCopy(copied);
    std::string failedPath;
    if (!dataFolder.WriteAllTextsTogether(SAVES_TEMP_FOLDER,
                                          {{CommitMarkerPath(matchId), markerText,
                                            WithSuffix(FinalCommitMarkerPath(matchId), OLDEST_SUFFIX)}},
                                          true, failedPath)) {
        // Not known to be durable: withdrawn, so the failure reported is the whole truth.
        dataFolder.Delete(CommitMarkerPath(matchId));
        RemoveUncommittedStaging();
        return failedPath == SAVES_TEMP_FOLDER ? "could not sync " + failedPath
                                               : "could not write " + failedPath;
    }
    // Returns without moving anything in. MoveIn takes a missing staged file as already moved, so
    // going on would put the marker in place over a set with a gap.
    if (!dataFolder.WriteAllTextsTogether(SAVES_TEMP_FOLDER, staged, false, failedPath)) {
        return "could not write " + failedPath +
               " (the save is whole in its marker; finished at the next read or save)";
    }
    const std::string failure = MoveStagedFilesIn();
    return failure.empty() ? failure : failure + " (finished at the next read or save)";
}

// With sets 7, 6 and 5 under the final name, ".old" and ".old2" and 8 staged, 6 replaces 5, 7
// becomes ".old" and 8 takes the final name. On a first save there is no final file and the last
// move alone runs.
bool TowerSaveSetFiles::MoveIn(const std::string& staged, const std::string& final) {
    if (!dataFolder.Exists(staged)) {
        return true;  // moved in before an interruption
    }
    // Each step leaves a state the next attempt recognises: ".old" still there means the shift has not
    // started, the final name gone means only the staged file is left to move.
    if (dataFolder.Exists(final)) {
        const std::string old = WithSuffix(final, GENERATION_SUFFIXES[1]);
        // Older copy first: moving the final file to ".old" before this would replace the copy
        // that still has to be passed on. A retry after this move finds no ".old" and continues
        // with the next one.
        if (dataFolder.Exists(old) && !dataFolder.Move(old, WithSuffix(final, GENERATION_SUFFIXES[2]))) {
            return false;
        }
        if (!dataFolder.Move(final, old)) {
            return false;
        }
    }
    return dataFolder.Move(staged, final);
}

// Stops at the first failure and undoes nothing. Running it again is enough, since files already
// moved have no staged name left and are passed over. Callers make sure beforehand that each file
// is either staged or moved.
std::string TowerSaveSetFiles::MoveStagedFilesIn() {
    for (const std::string_view mask : TowerSaveFileTypeMethods::NAME_MASKS) {
        if (!MoveIn(TempPath(mask, matchId), FinalPath(mask, matchId))) {
            return "could not move in " + FinalPath(mask, matchId);
        }
    }
    // The marker last: until it is in place the set counts as interrupted and is moved in again.
    if (!MoveIn(CommitMarkerPath(matchId), FinalCommitMarkerPath(matchId))) {
        return "could not move in " + FinalCommitMarkerPath(matchId);
    }
    return {};
}

// Reads and parses the marker afresh on each call, as saving and moving in change the answer. A
// marker that is absent or does not parse as a commit gives false.
bool TowerSaveSetFiles::HasInterruptedSave() {
    const std::optional<std::string> marker = dataFolder.ReadAllText(CommitMarkerPath(matchId));
    return marker && TowerSaveCommitMarker::Parse(*marker).IsCommit();
}

std::string TowerSaveSetFiles::CompleteInterruptedSave() {
    const std::optional<std::string> markerText = dataFolder.ReadAllText(CommitMarkerPath(matchId));
    if (!markerText) {
        return {};
    }
    const TowerSaveCommitMarker marker = TowerSaveCommitMarker::Parse(*markerText);
    if (!marker.IsCommit()) {
        return {};
    }
    // A file the interruption left unwritten, or cut short, comes again from the marker's copy; one
    // already moved in is left where it is.
    std::vector<TowerFolderFile> rewritten;
    std::vector<std::string> copies;
    // Room for one copy per file up front, so no push_back moves a string that an earlier entry of
    // rewritten was built from.
    copies.reserve(TOWER_SAVE_FILE_COUNT);
    for (const std::string_view mask : TowerSaveFileTypeMethods::NAME_MASKS) {
        const std::string name = TowerSaveFileTypeMethods::GetFileName(mask, matchId);
        const auto matches = [&](const std::string& path) {
            const std::optional<std::string> text = dataFolder.ReadAllText(path);
            return text && marker.Matches(name, *text);
        };
        // A marker that cannot be checked gives no ground for rewriting, so its staged files are
        // moved in as they are. A missing file counts as not matching.
        if (!marker.IsVerifiable() || matches(TempPath(mask, matchId)) || matches(FinalPath(mask, matchId))) {
            continue;
        }
        if (std::optional<std::string> copy = marker.CopyOf(name, *markerText)) {
            copies.push_back(std::move(*copy));
            // No old file is offered for reuse here, unlike in Save: a half-done shift may already
            // have put the previous set's file under ".old2", where it is still needed.
            rewritten.push_back({TempPath(mask, matchId), copies.back(), {}});
        }
    }
    std::string failedPath;
    if (!rewritten.empty() &&
        !dataFolder.WriteAllTextsTogether(SAVES_TEMP_FOLDER, rewritten, false, failedPath)) {
        return "could not write " + failedPath;
    }
    const std::string failure = MoveStagedFilesIn();
    if (failure.empty()) {
        // The writes the interruption cut off belong to no file now.
        for (const std::string_view mask : TowerSaveFileTypeMethods::NAME_MASKS) {
            const std::string unfinished = WithSuffix(TempPath(mask, matchId), UNFINISHED_WRITE_SUFFIX);
            if (dataFolder.Exists(unfinished)) {
                dataFolder.Delete(unfinished);
            }
        }
    }
    return failure;
}

int TowerSaveSetFiles::RemoveUncommittedStaging() {
    // A committed save's staged files may be the newest set, so nothing is touched until
    // CompleteInterruptedSave has moved them in.
    if (HasInterruptedSave()) {
        return 0;
    }
    int removed = 0;
    // Counts a file when it existed and its deletion succeeded, so one that could not be deleted
    // is missing from the total.
    const auto remove = [&](const std::string& path) {
        if (dataFolder.Exists(path) && dataFolder.Delete(path)) {
            ++removed;
        }
    };
    for (const std::string_view mask : TowerSaveFileTypeMethods::NAME_MASKS) {
        remove(TempPath(mask, matchId));
        remove(WithSuffix(TempPath(mask, matchId), UNFINISHED_WRITE_SUFFIX));
    }
    remove(WithSuffix(CommitMarkerPath(matchId), UNFINISHED_WRITE_SUFFIX));
    // A marker cut short by a crash commits nothing; it goes with the files it did not commit.
    remove(CommitMarkerPath(matchId));
    return removed;
}

// Reading

std::vector<TowerSaveGeneration> TowerSaveSetFiles::FindGenerations() {
    std::vector<TowerSaveGeneration> found;
    // Returns whether a marker file could be read, not whether a set was added: a damaged staged
    // marker gives true and no entry. The loop below uses the result to tell a set without a
    // marker.
    const auto addMarker = [&](const std::string& path, int slot) {
        const std::optional<std::string> text = dataFolder.ReadAllText(path);
        if (!text) {
            return false;
        }
        TowerSaveCommitMarker marker = TowerSaveCommitMarker::Parse(*text);
        // A damaged marker in "saves/" leaves its files readable unchecked, as an older version's are.
        if (marker.IsCommit() || slot != STAGED_SLOT) {
            found.push_back({path, std::move(marker), *text, slot});
        }
        return true;
    };
    addMarker(CommitMarkerPath(matchId), STAGED_SLOT);
    const std::string header = FinalPath(TowerSaveFileTypeMethods::SAVE_FILE_HEADER, matchId);
    for (std::size_t k = 0; k < GENERATION_SUFFIXES.size(); ++k) {
        const int slot = static_cast<int>(k);
        // Without a marker the header file alone shows that a set is there. A slot with neither is
        // left out, so a position in the result is not the slot number.
        if (!addMarker(WithSuffix(FinalCommitMarkerPath(matchId), GENERATION_SUFFIXES[k]), slot) &&
            dataFolder.Exists(WithSuffix(header, GENERATION_SUFFIXES[k]))) {
            TowerSaveCommitMarker unmarked;
            unmarked.form = TowerSaveCommitMarker::Form::OLDER;
            found.push_back({"", std::move(unmarked), "", slot});
        }
    }
    return found;
}

// For a set that cannot be checked, problem stays empty even when files are missing, so callers
// have to look at the returned texts too. fromCopy is added to, not cleared.
std::array<std::optional<std::string>, TOWER_SAVE_FILE_COUNT> TowerSaveSetFiles::ReadGeneration(
    const TowerSaveGeneration& generation, std::string& problem, std::vector<std::string>* fromCopy) {
    std::array<std::optional<std::string>, TOWER_SAVE_FILE_COUNT> texts;
    problem.clear();
    for (const TowerSaveFileType type : TowerSaveFileTypeMethods::enumTypesArray()) {
        const std::string_view mask = TowerSaveFileTypeMethods::GetNameMask(type);
        std::optional<std::string>& text = texts[static_cast<std::size_t>(type)];
        if (!generation.marker.IsVerifiable()) {
            // STAGED_SLOT is -1 and cannot index the suffixes, so it needs its own branch. A
            // staged file may have been moved in already, which ReadNewestFile allows for.
            if (generation.slot == STAGED_SLOT) {
                text = ReadNewestFile(mask);
            } else {
                text = dataFolder.ReadAllText(
                    WithSuffix(FinalPath(mask, matchId),
                               GENERATION_SUFFIXES[static_cast<std::size_t>(generation.slot)]));
            }
            continue;
        }
        const std::string name = TowerSaveFileTypeMethods::GetFileName(mask, matchId);
        // Its own place first; an interrupted move may have left it one place along.
        std::vector<std::string> places;
        if (generation.slot == STAGED_SLOT) {
            places.push_back(TempPath(mask, matchId));
        } else {
            places.push_back(WithSuffix(FinalPath(mask, matchId),
                                        GENERATION_SUFFIXES[static_cast<std::size_t>(generation.slot)]));
        }
        // For slot 1 the order becomes ".old", the final name, ".old2". Looking in other sets'
        // places cannot mix sets up, since a text is taken there only if it matches this marker.
        for (const std::string_view suffix : GENERATION_SUFFIXES) {
            const std::string place = WithSuffix(FinalPath(mask, matchId), suffix);
            if (place != places.front()) {
                places.push_back(place);
            }
        }
        bool isInItsPlace = false;
        for (const std::string& place : places) {
            std::optional<std::string> candidate = dataFolder.ReadAllText(place);
            // Remembers that the set's own place held some text, even if it did not match. That
            // separates "is damaged" from "is missing" in the message below.
            isInItsPlace = isInItsPlace || (candidate.has_value() && place == places.front());
            if (candidate && generation.marker.Matches(name, *candidate)) {
                text = std::move(candidate);
                break;
            }
        }
        // Cut short or never written by a power cut: the marker holds a copy.
        if (!text) {
            text = generation.marker.CopyOf(name, generation.markerText);
            if (text && fromCopy != nullptr) {
                fromCopy->push_back(name);
            }
        }
        // The first problem is kept and the loop goes on, so the texts of the remaining files are
        // still returned.
        if (!text && problem.empty()) {
            problem = generation.marker.Find(name) == nullptr ? "its commit marker lists no " + name
                      : isInItsPlace ? name + " is damaged (its checksum does not match)"
                                     : name + " is missing";
        }
    }
    return texts;
}

// No checksum is tested here. A committed save with no staged copy of this file has already moved
// it in, so the final name holds the newest text.
std::optional<std::string> TowerSaveSetFiles::ReadNewestFile(std::string_view nameMask) {
    if (HasInterruptedSave()) {
        if (std::optional<std::string> staged = dataFolder.ReadAllText(TempPath(nameMask, matchId))) {
            return staged;
        }
    }
    return dataFolder.ReadAllText(FinalPath(nameMask, matchId));
}
