#include "core/TowerVisitorInsightTexts.h"

#include <array>
#include <string>
#include <utility>

#include "base/TowerError.h"
#include "core/TowerPorts.h"
#include "text/TowerKeyedText.h"
#include "text/TowerNumberText.h"

namespace {

using Kind = TowerVisitOutcomeKind;
using Colour = TowerInsightColourClass;

// In the order of the kinds; {0} is the seconds the outcome tells.
constexpr std::array<std::pair<Kind, TowerTextKey>, 7> OUTCOME_KEYS = {{
    {Kind::VISITED, {"INSIGHT_OUTCOME_VISITED", "visited: stayed {0} s"}},
    {Kind::PARKED, {"INSIGHT_OUTCOME_PARKED", "parked"}},
    {Kind::RODE_AFTER_WAIT, {"INSIGHT_OUTCOME_RODE_AFTER_WAIT", "rode after waiting {0} s"}},
    {Kind::LEFT_QUEUE_FULL, {"INSIGHT_OUTCOME_LEFT_QUEUE_FULL", "left: the queue was full"}},
    {Kind::LEFT_BUILDING_FULL,
     {"INSIGHT_OUTCOME_LEFT_BUILDING_FULL", "left: no room inside after {0} s in the queue"}},
    {Kind::GAVE_UP_ON_THE_WAY, {"INSIGHT_OUTCOME_GAVE_UP_ON_THE_WAY", "gave up on the way: took {0} s"}},
    {Kind::NO_WAY_THERE, {"INSIGHT_OUTCOME_NO_WAY_THERE", "gave up: no way there"}},
}};

constexpr std::array<std::pair<Colour, TowerTextKey>, 5> LEGEND_KEYS = {{
    {Colour::INSIGHT_NO_DATA, {"INSIGHT_LEGEND_NO_DATA", "no visitors yet"}},
    {Colour::INSIGHT_GOOD, {"INSIGHT_LEGEND_GOOD", "flowing well"}},
    {Colour::INSIGHT_BUSY, {"INSIGHT_LEGEND_BUSY", "busy: some waiting or giving up"}},
    {Colour::INSIGHT_POOR, {"INSIGHT_LEGEND_POOR", "overloaded: long waits or many giving up"}},
    {Colour::INSIGHT_UNREACHABLE, {"INSIGHT_LEGEND_UNREACHABLE", "unreachable"}},
}};

template <typename Table, typename Key>
const TowerTextKey& Find(const Table& table, Key wanted) {
    for (const auto& [key, text] : table) {
        if (key == wanted) {
            return text;
        }
    }
    throw TowerError("no insight text for member " + std::to_string(static_cast<int>(wanted)));
}

std::string Translate(const TowerTextKey& key, ITowerTextPort& texts,
                      std::initializer_list<std::string_view> args) {
    return TowerKeyedText::Resolve(key, texts.GetText(std::string(key.key)), args);
}

}  // namespace

const TowerTextKey& TowerVisitorInsightTexts::KeyOf(TowerVisitOutcomeKind kind) {
    return Find(OUTCOME_KEYS, kind);
}

const TowerTextKey& TowerVisitorInsightTexts::KeyOf(TowerInsightColourClass colourClass) {
    return Find(LEGEND_KEYS, colourClass);
}

std::vector<TowerTextKey> TowerVisitorInsightTexts::AllKeys() {
    std::vector<TowerTextKey> keys;
    for (const auto& [kind, key] : OUTCOME_KEYS) {
        keys.push_back(key);
    }
    for (const auto& [colour, key] : LEGEND_KEYS) {
        keys.push_back(key);
    }
    return keys;
}

std::string TowerVisitorInsightTexts::Describe(const TowerVisitorInsight::OutcomeRecord& outcome,
                                               ITowerTextPort& texts) {
    const std::string seconds = TowerNumberText::IntegerText(outcome.seconds);
    return Translate(KeyOf(outcome.kind), texts, {seconds});
}

std::string TowerVisitorInsightTexts::Describe(TowerInsightColourClass colourClass, ITowerTextPort& texts) {
    return Translate(KeyOf(colourClass), texts, {});
}
