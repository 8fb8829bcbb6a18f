/*
 * Matches exact lower-case names; any other text gives nullopt, which callers can tell apart from
 * the valid choice NONE.
 */
#include "TowerFilterType.h"

std::optional<TowerFilterType> TowerFilterTypeFromName(std::string_view name) {
    if (name == "none") {
        return TowerFilterType::NONE;
    }
    if (name == "lowpass") {
        return TowerFilterType::LOWPASS;
    }
    if (name == "highpass") {
        return TowerFilterType::HIGHPASS;
    }
    if (name == "bandpass") {
        return TowerFilterType::BANDPASS;
    }
    return std::nullopt;
}
