#pragma once

#include <string>
#include <vector>

#include "screens/TowerAwaySummaryLine.h"

class TowerTranslationManager;
struct TowerAwaySummary;

// The panel's lines of a summary, in the player's language: money earned (with its largest
// sources) and spent, ad income waiting, visitors, the most missed buildings, floors lost, what
// finished, and the quest. Lines with nothing to tell are left out.
class TowerAwaySummaryLines {
  public:
    static constexpr std::size_t MAX_EARNING_SOURCES = 3;
    static constexpr std::size_t MAX_LINES_PER_LIST = 4;

    // `groundFloorIndex` labels floors as the tower shows them ("G", "3", "-1").
    static std::vector<TowerAwaySummaryLine> Build(const TowerAwaySummary& summary,
                                                   const TowerTranslationManager& texts,
                                                   int groundFloorIndex);
    // "8h 20min away", with what was simulated when part of the absence was beyond the limit.
    static std::string TimeAwayText(const TowerAwaySummary& summary, const TowerTranslationManager& texts);
};
