/*
 * Runs the command: it prints help, measures existing WAV files, or loads the descriptions and
 * renders each chosen sound in turn. A rendered sound is written if its kind has an output folder,
 * then measured from memory if a report or check is wanted. Reports go to `out`, problems and
 * errors to `err`, and the result is the exit code, 0 or 1.
 */
#include "TowerSoundTool.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "TowerSoundCheck.h"
#include "TowerSoundLibrary.h"
#include "TowerSoundRenderer.h"
#include "TowerWavFile.h"

namespace {

// Effects this long or shorter are measured as effects when read back from files.
constexpr double LONGEST_EFFECT_SECONDS = 10.0;

// Replaces an existing list. A failed open or write leaves the stream in a failed state, so one
// test after the loop covers them all.
bool WriteTrackList(const std::filesystem::path& path,
                    const std::vector<std::pair<std::string, double>>& tracks) {
    std::ofstream file(path, std::ios::trunc);
    for (const auto& [name, seconds] : tracks) {
        char line[160];
        std::snprintf(line, sizeof line, "%s %.3f\n", name.c_str(), seconds);
        file << line;
    }
    return static_cast<bool>(file);
}

// A file that cannot be read always makes the result 1, but the others are still measured. Broken
// rules are always printed and count as failures only with --check. The sounds here have no
// expectations of their own, so only the general rules apply.
int MeasureFiles(const TowerSoundOptions& options, std::ostream& out, std::ostream& err) {
    int failures = 0;
    out << TowerSoundCheck::ReportHeader() << '\n';
    for (const auto& path : options.measureFiles) {
        std::string error;
        const auto buffer = TowerWavFile::Read(path, error);
        if (!buffer) {
            err << path << ": " << error << '\n';
            ++failures;
            continue;
        }
        TowerSoundDescription sound;
        sound.name = std::filesystem::path(path).stem().string();
        sound.kind = buffer->DurationSeconds() > LONGEST_EFFECT_SECONDS ? TowerSoundKind::MUSIC
                                                                        : TowerSoundKind::EFFECT;
        const TowerSoundMeasurement m = TowerSoundCheck::Measure(sound, *buffer);
        out << TowerSoundCheck::ReportLine(m) << '\n';
        for (const auto& problem : TowerSoundCheck::Problems(sound, m)) {
            err << problem << '\n';
            failures += options.check ? 1 : 0;
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

// Help comes first, then measuring, so neither needs a descriptions folder.
int TowerSoundTool::Run(const TowerSoundOptions& options, std::ostream& out, std::ostream& err) {
    if (options.help) {
        out << TowerSoundOptions::HelpText();
        return 0;
    }
    if (!options.measureFiles.empty()) {
        return MeasureFiles(options, out, err);
    }
    try {
        // The dereference relies on TowerSoundOptions::Parse, which refuses options that have
        // neither help, files to measure nor this folder.
        const TowerSoundLibrary library = TowerSoundLibrary::LoadFolder(*options.descriptionsDir);
        // All names are checked before any folder is made or sound rendered, so a mistyped one
        // ends the run with nothing written.
        for (const auto& name : options.onlyNames) {
            const auto& sounds = library.Sounds();
            if (std::none_of(sounds.begin(), sounds.end(), [&](const auto& s) { return s.name == name; })) {
                err << "no sound named \"" << name << "\"\n";
                return 1;
            }
        }
        // An unset folder is skipped. The first star follows the pointer, the second opens the
        // optional.
        for (const auto* dir : {&options.soundsDir, &options.musicDir}) {
            if (*dir) {
                std::filesystem::create_directories(**dir);
            }
        }
        if (options.report) {
            out << TowerSoundCheck::ReportHeader() << '\n';
        }
        std::vector<std::pair<std::string, double>> tracks;
        int problemCount = 0;
        for (const auto& sound : library.Sounds()) {
            const bool isMusic = sound.kind == TowerSoundKind::MUSIC;
            if (!options.onlyNames.empty() && std::find(options.onlyNames.begin(), options.onlyNames.end(),
                                                        sound.name) == options.onlyNames.end()) {
                continue;
            }
            // Rendered even without an output folder, so --check and --report work without writing
            // files.
            const TowerAudioBuffer buffer = TowerSoundRenderer::Render(sound.job);
            const auto& dir = isMusic ? options.musicDir : options.soundsDir;
            if (dir) {
                const auto path = std::filesystem::path(*dir) / (sound.name + ".wav");
                // A failed write ends the run at once; sounds written before it stay on disk.
                if (!TowerWavFile::Write(buffer, path)) {
                    err << path.string() << ": cannot be written\n";
                    return 1;
                }
            }
            if (isMusic) {
                // The length comes from the finished buffer, after looping, and not from the
                // description.
                tracks.emplace_back(sound.name, buffer.DurationSeconds());
            }
            if (options.report || options.check) {
                const TowerSoundMeasurement m = TowerSoundCheck::Measure(sound, buffer);
                if (options.report) {
                    out << TowerSoundCheck::ReportLine(m) << '\n';
                }
                // Problems are printed with --report alone too, but only --check lets them change
                // the exit code.
                for (const auto& problem : TowerSoundCheck::Problems(sound, m)) {
                    err << problem << '\n';
                    ++problemCount;
                }
            }
        }
        // With --only the list would lack the tracks that were passed over, so an existing one is
        // left as it is.
        if (options.musicDir && options.onlyNames.empty() &&
            !WriteTrackList(std::filesystem::path(*options.musicDir) / "music_tracks.txt", tracks)) {
            err << "the track list cannot be written\n";
            return 1;
        }
        return options.check && problemCount > 0 ? 1 : 0;
    } catch (const std::exception& e) {
        // Errors from loading and from rendering both end up here, and their messages already say
        // which file or job was at fault.
        err << e.what() << '\n';
        return 1;
    }
}
