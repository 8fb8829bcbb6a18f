/*
 * Reads a folder of JSON descriptions into jobs that are ready to render. Instruments must be
 * loaded first, because effects are checked against them and music is composed with them. Effects
 * then come before music in the resulting list. Any failure throws and ends the whole load, so no
 * partly filled library is returned.
 */
#include "TowerSoundLibrary.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "TowerEffectReader.h"
#include "TowerInstrumentReader.h"
#include "TowerMusicComposer.h"
#include "TowerMusicReader.h"

namespace {

// A missing subfolder counts as an empty one, so a folder without music still loads. Sorting is
// needed because directory_iterator gives no fixed order.
std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::is_directory(folder)) {
        return files;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Parse errors are thrown again with the path in front, since the parser sees only a stream and
// cannot name the file.
nlohmann::json ParseFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error(path.string() + ": cannot be read");
    }
    try {
        return nlohmann::json::parse(file);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(path.string() + ": not valid JSON: " + e.what());
    }
}

}  // namespace

TowerSoundLibrary TowerSoundLibrary::LoadFolder(const std::filesystem::path& folder) {
    if (!std::filesystem::is_directory(folder)) {
        throw std::runtime_error(folder.string() + ": no such folder of sound descriptions");
    }
    TowerSoundLibrary library;
    for (const auto& path : JsonFilesIn(folder / "instruments")) {
        const std::string name = path.stem().string();
        library.instruments.emplace(name, TowerInstrumentReader::Read(ParseFile(path), name, path.string()));
    }
    for (const auto& path : JsonFilesIn(folder / "effects")) {
        TowerSoundDescription sound =
            TowerEffectReader::Read(ParseFile(path), path.stem().string(), path.string());
        // Checked here so that a misspelled instrument is reported with its file at load time,
        // before any sound is rendered.
        for (const auto& note : sound.job.notes) {
            if (library.instruments.find(note.instrument) == library.instruments.end()) {
                throw std::runtime_error(path.string() + ": no instrument named \"" + note.instrument + "\"");
            }
        }
        // The job gets its own copy of all instruments, so rendering it does not need the library.
        sound.job.instruments = library.instruments;
        library.sounds.push_back(std::move(sound));
    }
    for (const auto& path : JsonFilesIn(folder / "music")) {
        TowerSoundDescription sound;
        sound.name = path.stem().string();
        sound.kind = TowerSoundKind::MUSIC;
        // The reader also fills `sound.expect`, passed as its last argument; the job itself comes
        // from the composer.
        const TowerMusicDescription music =
            TowerMusicReader::Read(ParseFile(path), sound.name, path.string(), sound.expect);
        sound.job = TowerMusicComposer::Compose(music, library.instruments);
        library.sounds.push_back(std::move(sound));
    }
    return library;
}
