// Feeds arbitrary text to the save-file readers. Every reader must either read the text or refuse it
// with a TowerError; a saved match that reads must write texts that read again and write the same.
//
// Input: up to five file texts (header, quest, buildings, report, characters) separated by '\x1e';
// a file left out is a missing file. Every line is also given to each line reader on its own.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/TowerError.h"
#include "data/TowerSaveDataFields.h"
#include "saves/TowerSaveLoadManager.h"

namespace {

constexpr char FILE_SEPARATOR = '\x1e';

template <typename Parse>
void ReadIgnoringRefusal(Parse parse, std::string_view line) {
    try {
        parse(line);
    } catch (const TowerError&) {
        // A refused line is an expected outcome.
    }
}

void ReadEachLine(std::string_view input) {
    for (const std::string_view line : TowerSaveDataFields::Split(input, '\n')) {
        ReadIgnoringRefusal(TowerSaveDataMainHeaderRaw::BuildHeaderFromSaveString, line);
        ReadIgnoringRefusal(TowerSaveDataQuestRaw::BuildQuestFromSaveString, line);
        ReadIgnoringRefusal(TowerSaveDataBuildingRaw::BuildBuildingFromSaveString, line);
        ReadIgnoringRefusal(TowerSaveDataCharacterRaw::BuildCharacterFromSaveString, line);
        ReadIgnoringRefusal(TowerSaveDataReportLineRaw::BuildReportLineFromSaveString, line);
    }
}

std::array<std::optional<std::string>, TOWER_SAVE_FILE_COUNT> AsFiles(const TowerSaveFileTexts& texts) {
    std::array<std::optional<std::string>, TOWER_SAVE_FILE_COUNT> files;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        files[i] = texts[i];
    }
    return files;
}

void ReadAsSavedMatch(std::string_view input) {
    std::array<std::optional<std::string>, TOWER_SAVE_FILE_COUNT> files;
    const auto parts = TowerSaveDataFields::Split(input, FILE_SEPARATOR);
    for (std::size_t i = 0; i < files.size() && i < parts.size(); ++i) {
        files[i] = std::string(parts[i]);
    }
    const TowerSaveReadResult read = TowerSaveLoadManager::ParseSavedMatchTexts(files, 1);
    if (!read.IsOk()) {
        return;
    }
    // What was read must be writable, read back, and written the same way again.
    const TowerSaveFileTexts written = TowerSaveLoadManager::BuildSaveTexts(*read.match);
    const TowerSaveReadResult reread = TowerSaveLoadManager::ParseSavedMatchTexts(AsFiles(written), 1);
    if (!reread.IsOk() || TowerSaveLoadManager::BuildSaveTexts(*reread.match) != written) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ReadEachLine(input);
    ReadAsSavedMatch(input);
    return 0;
}
