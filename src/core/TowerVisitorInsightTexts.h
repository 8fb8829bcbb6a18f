#pragma once

#include <string>

#include "core/TowerInsightColourClass.h"
#include "core/TowerVisitorInsight.h"
#include "text/TowerTextKey.h"

class ITowerTextPort;

// The words of the visitor insight: each outcome of a visit and each colour class of the legend has a
// key in the language files, with its English text shown until a language file has it.
class TowerVisitorInsightTexts {
  public:
    static const TowerTextKey& KeyOf(TowerVisitOutcomeKind kind);
    static const TowerTextKey& KeyOf(TowerInsightColourClass colourClass);
    // Every key the insight uses, outcomes first, then the legend.
    static std::vector<TowerTextKey> AllKeys();

    // "gave up on the way: took 52 s", in the player's language when the texts have it.
    static std::string Describe(const TowerVisitorInsight::OutcomeRecord& outcome, ITowerTextPort& texts);
    static std::string Describe(TowerInsightColourClass colourClass, ITowerTextPort& texts);
};
