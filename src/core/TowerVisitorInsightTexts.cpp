/*
 * Maps each visit outcome and colour class to its language key and turns them into player-facing
 * text. Two constant tables hold the pairs; both KeyOf overloads search them through one template,
 * and both Describe overloads pass the key found to the text port. Only the outcome version also
 * fills in a number.
 */
#include "core/TowerVisitorInsightTexts.h"

#include <array>
#include <string>
#include <utility>

#include "base/TowerError.h"
#include "core/TowerPorts.h"
#include "text/TowerNumberText.h"
#include "text/TowerTextTemplate.h"

namespace {

using Kind = TowerVisitOutcomeKind;
using Colour = TowerInsightColourClass;

// The array size is written out, so a new row needs a larger size to compile. A new outcome
// without a row still compiles and fails only when its key is looked up.
constexpr std::array<std::pair<Kind, std::string_view>, 7> OUTCOME_KEYS = {{
    {Kind::VISITED, "INSIGHT_OUTCOME_VISITED"},
    {Kind::PARKED, "INSIGHT_OUTCOME_PARKED"},
    {Kind::RODE_AFTER_WAIT, "INSIGHT_OUTCOME_RODE_AFTER_WAIT"},
    {Kind::LEFT_QUEUE_FULL, "INSIGHT_OUTCOME_LEFT_QUEUE_FULL"},
    {Kind::LEFT_BUILDING_FULL, "INSIGHT_OUTCOME_LEFT_BUILDING_FULL"},
    {Kind::GAVE_UP_ON_THE_WAY, "INSIGHT_OUTCOME_GAVE_UP_ON_THE_WAY"},
    {Kind::NO_WAY_THERE, "INSIGHT_OUTCOME_NO_WAY_THERE"},
}};

constexpr std::array<std::pair<Colour, std::string_view>, 5> LEGEND_KEYS = {{
    {Colour::INSIGHT_NO_DATA, "INSIGHT_LEGEND_NO_DATA"},
    {Colour::INSIGHT_GOOD, "INSIGHT_LEGEND_GOOD"},
    {Colour::INSIGHT_BUSY, "INSIGHT_LEGEND_BUSY"},
    {Colour::INSIGHT_POOR, "INSIGHT_LEGEND_POOR"},
    {Colour::INSIGHT_UNREACHABLE, "INSIGHT_LEGEND_UNREACHABLE"},
}};

// The returned view points into a string literal, so it outlives the call. A member without a row
// throws, with its numeric value in the message, rather than giving an empty key.
template <typename Table, typename Key>
std::string_view Find(const Table& table, Key wanted) {
    for (const auto& [key, text] : table) {
        if (key == wanted) {
            return text;
        }
    }
    throw TowerError("no insight text for member " + std::to_string(static_cast<int>(wanted)));
}

}  // namespace

std::string_view TowerVisitorInsightTexts::KeyOf(TowerVisitOutcomeKind kind) {
    return Find(OUTCOME_KEYS, kind);
}

std::string_view TowerVisitorInsightTexts::KeyOf(TowerInsightColourClass colourClass) {
    return Find(LEGEND_KEYS, colourClass);
}

std::vector<std::string_view> TowerVisitorInsightTexts::AllKeys() {
    std::vector<std::string_view> keys;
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
    // The seconds are the only argument, so they take the place of {0}; with 52 seconds that spot
    // reads as IntegerText writes 52.
    return TowerTextTemplate::Fill(texts.GetText(std::string(KeyOf(outcome.kind))), {seconds});
}

std::string TowerVisitorInsightTexts::Describe(TowerInsightColourClass colourClass, ITowerTextPort& texts) {
    return texts.GetText(std::string(KeyOf(colourClass)));
}
