#pragma once

#include <optional>
#include <string_view>

enum class TowerFilterType { NONE, LOWPASS, HIGHPASS, BANDPASS };

// The filter named in a description ("none", "lowpass", "highpass", "bandpass").
std::optional<TowerFilterType> TowerFilterTypeFromName(std::string_view name);
