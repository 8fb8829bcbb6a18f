// The progress part of the dump: the quest, the notification icons and the ad income.

#include "core/TowerCurrentMatch.h"
#include "dump/TowerMatchDump.h"
#include "dump/TowerProgressText.h"

void TowerMatchDump::AddProgress(TowerCurrentMatch& m, TowerDumpText& result) {
    auto& progress = result.json["match"]["progress"];
    result.lines.push_back("progress:");
    result.lines.push_back("  " + TowerQuestLine(m, progress["quest"]));
    TowerAddNotificationLines(m, result, progress);
}
