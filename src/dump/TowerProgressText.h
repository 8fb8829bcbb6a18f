#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "dump/TowerDumpText.h"

class TowerCurrentMatch;
struct TowerMatchQuestData;

// The match's progression in words, with the same facts added to the JSON given.
std::string TowerPrizeText(double money, int gems);
// "build 6 x BUILD_OFFICE_SMALL"
std::string TowerQuestGoalText(const TowerMatchQuestData& quest);
// One line of the running quest, or of the wait for the next.
std::string TowerQuestLine(TowerCurrentMatch& m, nlohmann::ordered_json& json);
// A line per notification icon on show, then the ad income.
void TowerAddNotificationLines(TowerCurrentMatch& m, TowerDumpText& result, nlohmann::ordered_json& json);
