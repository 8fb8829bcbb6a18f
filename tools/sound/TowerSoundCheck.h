#pragma once

#include <optional>
#include <string>
#include <vector>

#include "TowerAudioBuffer.h"
#include "TowerSoundDescription.h"

// The numbers the report prints for one sound.
struct TowerSoundMeasurement {
    std::string name;
    TowerSoundKind kind = TowerSoundKind::EFFECT;
    double durationSeconds = 0.0;
    double peakDb = 0.0;
    std::optional<double> loudnessLufs;
    double maxStep = 0.0;
    double edgeStep = 0.0;
    double seamStep = 0.0;
    double stepNearSeam = 0.0;
    std::optional<double> bandShare;
};

// Measures rendered sounds and holds them to the game's rules and to their own expectations.
class TowerSoundCheck {
  public:
    static constexpr double MAX_PEAK_DB = -1.0;
    static constexpr double MAX_MUSIC_LOUDNESS_LUFS = -16.0;
    // An effect starts from and returns to silence: its first and last samples stay below -40 dBFS.
    static constexpr double MAX_EDGE_STEP = 0.01;
    // How far on either side of a loop point its join is compared with.
    static constexpr double SEAM_WINDOW_SECONDS = 0.05;
    // A seam below this is inaudible, however still the music around it.
    static constexpr double INAUDIBLE_STEP = 0.003;
    // The steepest step soft music may take: a 1.5 kHz tone at -3 dBFS at 22.05 kHz steps 0.3, so
    // only a click or a harsh transient goes further.
    static constexpr double MAX_MUSIC_STEP = 0.3;

    static TowerSoundMeasurement Measure(const TowerSoundDescription& sound, const TowerAudioBuffer& buffer);
    // One line per broken rule; empty when the sound passes.
    static std::vector<std::string> Problems(const TowerSoundDescription& sound,
                                             const TowerSoundMeasurement& m);
    static std::string ReportHeader();
    static std::string ReportLine(const TowerSoundMeasurement& m);
};
