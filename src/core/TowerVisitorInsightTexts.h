#pragma once

#include <string>

#include <string_view>
#include <vector>
#include "core/TowerInsightColourClass.h"
#include "core/TowerVisitorInsight.h"

class ITowerTextPort;

// The words of the visitor insight: each outcome of a visit and each colour class of the legend has a
// key in the language files ("INSIGHT_..."), whose text may hold the seconds the outcome tells as {0}.
class TowerVisitorInsightTexts {
  public:
    static std::string_view KeyOf(TowerVisitOutcomeKind kind);
    static std::string_view KeyOf(TowerInsightColourClass colourClass);
    // Every key the insight uses, outcomes first, then the legend.
    static std::vector<std::string_view> AllKeys();

    // "gave up on the way: took 52 s", in the player's language.
    static std::string Describe(const TowerVisitorInsight::OutcomeRecord& outcome, ITowerTextPort& texts);
    static std::string Describe(TowerInsightColourClass colourClass, ITowerTextPort& texts);
};
