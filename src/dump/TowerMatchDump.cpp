/*
 * Builds a snapshot of the game as JSON and as text lines. Dump writes the shared facts and the
 * match's own values into the JSON, derives the text for those from the JSON itself, then lets one
 * helper per section append to both forms. All helpers write into the same "match" object.
 */
#include "dump/TowerMatchDump.h"

#include <cmath>

#include "base/TowerSharedEnumMethods.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "data/TowerPrefsManager.h"
#include "data/TowerTowerDefsRaw.h"
#include "dump/TowerDumpNumberText.h"

// The clock and currency keys enter the JSON for any section, while their text lines appear for
// "match" and "all" alone. An unknown section therefore gives those keys and no lines.
TowerDumpText TowerMatchDump::Dump(const std::string& section) const {
    const bool isAll = section == "all";
    const bool isMatch = isAll || section == "match";
    TowerDumpText result;
    auto& j = result.json;
    TowerPrefsManager& prefs = game.PrefsManager();
    j["now"] = game.Platform().localClock.GetLocalNow().ToIsoString();
    // Rounded to milliseconds: 12.34567 becomes 12346 after scaling and rounding, then 12.346.
    j["realtimeSinceStartup"] =
        std::round(game.Platform().realTime.GetRealtimeSinceStartup() * 1000.0) / 1000.0;
    j["premiumCurrency"] = prefs.GetPremiumCurrency();
    j["selectedTowerSlot"] = TowerTowerSlotMethods::GetStringOfType(game.selectedTowerSlot);
    TowerCurrentMatch* m = game.CurrentMatch();
    if (m == nullptr) {
        // An explicit null tells scripts that no match is open, whichever section was asked for;
        // in the text it becomes "match: null".
        j["match"] = nullptr;
    } else if (isMatch) {
        const TowerMatchSimulationInfo& info = m->SimulationInfo();
        auto& match = j["match"];
        match["matchId"] = m->matchId;
        match["towerId"] = m->GetTowerDef().towerId;
        match["towerSlot"] = TowerTowerSlotMethods::GetStringOfType(m->GetTowerDef().towerSlot);
        match["numRestarts"] = m->numRestarts;
        match["currentMoney"] = m->currentMoney;
        match["matchStartDateTime"] = m->Clock().matchStartDateTime.ToIsoString();
        match["lastProcessedDateTime"] = m->Clock().lastProcessedDateTime.ToIsoString();
        match["currentNowDateTime"] = m->Clock().currentNowDateTime.ToIsoString();
        match["totalPlayedRealSeconds"] = m->Clock().totalPlayedRealSeconds;
        match["thisSessionNonBkgSeconds"] = m->Clock().thisSessionNonBkgSeconds;
        match["currentSimDayStartedAtRealSeconds"] = m->Clock().currentSimDayStartedAtRealSeconds;
        match["currentRealHourIndex"] = m->Clock().currentRealHourIndex;
        match["currentRealDayIndex"] = m->Clock().currentRealDayIndex;
        match["currentHourOfDay"] = info.currentHourOfDay;
        match["currentMinuteOfHour"] = info.currentMinuteOfHour;
        match["isGamePausedDueToSimulation"] = m->Clock().isGamePausedDueToSimulation;
        match["gamePausedSimulationSecondsLeft"] = m->Clock().gamePausedSimulationSecondsLeft;
        match["isPendingSaveNow"] = m->isPendingSaveNow;
        match["cacheIsMatchStartAnim"] = m->Presentation().cacheIsMatchStartAnim;
    }
    // The text form lists the same keys, one per line.
    const auto addLines = [&result](const nlohmann::ordered_json& object, const std::string& indent) {
        for (const auto& [key, value] : object.items()) {
            // Nested values are skipped, so an open match does not appear among the top-level
            // lines and gets its own indented block below.
            if (value.is_object() || value.is_array()) {
                continue;
            }
            // Strings are printed without JSON quotes and floats without an exponent; dump()
            // covers integers, booleans and null.
            std::string text = value.is_string()         ? value.get<std::string>()
                               : value.is_number_float() ? TowerDumpNumberText(value.get<double>())
                                                         : value.dump();
            result.lines.push_back(indent + key + ": " + text);
        }
    };
    if (isMatch) {
        addLines(j, "");
    }
    if (m != nullptr) {
        if (isMatch) {
            result.lines.push_back("match:");
            // Has to run before the section helpers: AddFloors adds plain values to the same
            // object, which would otherwise be listed here as well.
            addLines(j["match"], "  ");
        }
        if (isAll || section == "floors") {
            AddFloors(*m, result);
        }
        if (isAll || section == "buildings") {
            AddBuildings(*m, result);
        }
        if (isAll || section == "elevators") {
            AddElevatorBlocks(*m, result);
        }
        if (isAll || section == "people") {
            AddPeople(*m, result);
        }
        if (isAll || section == "progress") {
            AddProgress(*m, result);
        }
    }
    return result;
}
