#pragma once

#include <optional>
#include <string_view>

enum class TowerWaveform { SINE, TRIANGLE, SAW, SQUARE };

// The waveform named in a description ("sine", "triangle", "saw", "square").
std::optional<TowerWaveform> TowerWaveformFromName(std::string_view name);
