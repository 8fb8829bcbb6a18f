// The simulator's insight command: the visitor insight of the last simulated day, floor by floor
// and building by building, as the insight screens read it.

#include <cmath>
#include <string>
#include <vector>

#include "TowerSimSession.h"
#include "TowerSimText.h"
#include "base/TowerSharedEnumMethods.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerVisitorInsightQuery.h"
#include "core/TowerVisitorInsightTexts.h"

namespace {

// Averages to a tenth of a second: enough to read, and the same text every run.
double Tenths(double seconds) {
    // Halves round away from zero: 12.34 becomes 123.4, then 123, then 12.3. Only the text lines
    // go through this; the JSON keeps the unrounded averages.
    return std::round(seconds * 10.0) / 10.0;
}

// Pads the hour to two digits, so day 3, hour 7 reads "day 3 07:00" and hour 15 reads "day 3
// 15:00".
std::string HourText(const TowerVisitorInsight::HourTag& tag) {
    return "day " + std::to_string(tag.simDay) + " " + (tag.simHour < 10 ? "0" : "") +
           std::to_string(tag.simHour) + ":00";
}

std::string ClassText(TowerInsightColourClass colourClass) {
    return TowerInsightColourClassMethods::GetStringOfType(colourClass);
}

}  // namespace

// Reads the match through one query object and feeds each row to both outputs in the same pass, as
// a line of text and as a JSON entry, so the two list the same rows in the same order. The
// sections follow one another: hours, floors, objectives that found nothing, unreachable floors,
// buildings, legend.
TowerSimResult TowerSimSession::Insight(const TowerSimCommand&) {
    TowerSimResult result;
    TowerCurrentMatch* match = RequireMatch(result);
    if (match == nullptr) {
        return result;
    }
    ITowerTextPort& texts = game->Texts();
    const TowerVisitorInsightQuery query(*match);
    const auto hours = match->VisitorInsight().Hours();
    // front() and back() need at least one hour, so the range in brackets is built only when the
    // list is not empty. With no hours the heading reads "over the last 0 simulated hours:"; with
    // one hour the range names that hour twice.
    result.lines.push_back(
        "visitor insight over the last " + std::to_string(hours.size()) + " simulated hour" +
        (hours.size() == 1 ? "" : "s") +
        (hours.empty() ? "" : " (" + HourText(hours.front()) + " to " + HourText(hours.back()) + ")") + ":");
    // An ordered_json object keeps its members in a vector, so adding a key can move the values
    // already there and leave references to them dangling. Finish with hoursJson before the next
    // key is added to result.json; the same goes for the floors, objectives, buildings and legend
    // below.
    auto& hoursJson = result.json["hours"] = nlohmann::ordered_json::array();
    for (const auto& tag : hours) {
        hoursJson.push_back({{"simDay", tag.simDay}, {"simHour", tag.simHour}});
    }

    auto& floorsJson = result.json["floors"] = nlohmann::ordered_json::array();
    for (const auto& row : query.Floors()) {
        const auto& c = row.counts;
        floorsJson.push_back({{"floorIndex", row.floorIndex},
                              {"isReachable", row.isReachable},
                              {"colourClass", ClassText(row.colourClass)},
                              {"queueWaits", c.queueWaits},
                              {"averageQueueWaitSeconds", row.averageQueueWaitSeconds},
                              {"shaftWaits", c.shaftWaits},
                              {"averageShaftWaitSeconds", row.averageShaftWaitSeconds},
                              {"visits", c.visits},
                              {"gaveUpOnTheWay", c.gaveUpOnTheWay},
                              {"nothingFound", c.nothingFound},
                              {"turnedAway", c.turnedAway}});
        // The averages pass through Tenths here, so an average of 7.46 s is 7.5 in this line while
        // the JSON entry above still holds 7.46.
        result.lines.push_back("  floor " + std::to_string(row.floorIndex) + ": " +
                               ClassText(row.colourClass) + "; queues " + std::to_string(c.queueWaits) +
                               " waits, avg " + TowerSimNumberText(Tenths(row.averageQueueWaitSeconds)) +
                               " s; elevators " + std::to_string(c.shaftWaits) + " waits, avg " +
                               TowerSimNumberText(Tenths(row.averageShaftWaitSeconds)) + " s; visits " +
                               std::to_string(c.visits) + ", gave up on the way " +
                               std::to_string(c.gaveUpOnTheWay) + ", nothing found " +
                               std::to_string(c.nothingFound) + ", turned away " +
                               std::to_string(c.turnedAway));
    }

    const auto nothingFound = query.NothingFoundByObjective();
    std::string nothingFoundText;
    auto& nothingFoundJson = result.json["nothingFoundByObjective"] = nlohmann::ordered_json::object();
    // The position in the list is the numeric value of the objective type, which is why the index
    // can be cast to the enum to get its name.
    for (std::size_t i = 0; i < nothingFound.size(); ++i) {
        // Objectives with a count of 0 are left out of both outputs. When nothing is left, the
        // JSON holds an empty object and the text shows "-".
        if (nothingFound[i] == 0) {
            continue;
        }
        const std::string& name =
            TowerCharacterObjectiveTypeMethods::GetStringOfType(static_cast<TowerCharacterObjectiveType>(i));
        nothingFoundJson[name] = nothingFound[i];
        nothingFoundText +=
            (nothingFoundText.empty() ? "" : ", ") + name + " " + std::to_string(nothingFound[i]);
    }
    result.lines.push_back("  nothing found by objective: " +
                           (nothingFoundText.empty() ? "-" : nothingFoundText));
    const auto unreachable = query.UnreachableFloors();
    std::string unreachableText;
    for (const int f : unreachable) {
        // The separator goes in front of every floor but the first, so floors 4 and 7 give "4, 7"
        // with no comma left over at the end.
        unreachableText += (unreachableText.empty() ? "" : ", ") + std::to_string(f);
    }
    result.json["unreachableFloors"] = unreachable;
    result.lines.push_back("  unreachable floors: " + (unreachableText.empty() ? "none" : unreachableText));

    auto& buildingsJson = result.json["buildings"] = nlohmann::ordered_json::array();
    for (const auto& row : query.Buildings()) {
        const auto& c = row.counts;
        // The new element starts as null and becomes an object with its first key. The reference
        // holds for this pass only, since the next emplace_back may move the elements of the
        // array.
        auto& entry = buildingsJson.emplace_back();
        entry["buildingId"] = row.buildingId;
        entry["buildingType"] = row.buildingCode;
        entry["position"] = row.position.GetSaveString();
        entry["colourClass"] = ClassText(row.colourClass);
        entry["queueWaits"] = c.queueWaits;
        entry["averageQueueWaitSeconds"] = row.averageQueueWaitSeconds;
        entry["visits"] = c.visits;
        entry["rides"] = c.rides;
        entry["gaveUpOnTheWay"] = c.gaveUpOnTheWay;
        entry["turnedAway"] = c.turnedAway;
        entry["leftFull"] = c.leftFull;
        entry["noWayThere"] = c.noWayThere;
        // This must stay the last key added to entry while outcomes is in use: another key could
        // move the array that outcomes refers to.
        auto& outcomes = entry["lastOutcomes"] = nlohmann::ordered_json::array();
        std::string words;
        for (const auto& outcome : row.lastOutcomes) {
            // Described once and used twice, so the JSON text and the "last visitors" line cannot
            // differ in wording.
            const std::string text = TowerVisitorInsightTexts::Describe(outcome, texts);
            outcomes.push_back({{"kind", TowerVisitOutcomeKindMethods::GetStringOfType(outcome.kind)},
                                {"seconds", outcome.seconds},
                                {"tick", outcome.tick},
                                {"text", text}});
            words += (words.empty() ? "" : "; ") + text;
        }
        result.lines.push_back("  building " + std::to_string(row.buildingId) + " " + row.buildingCode +
                               " at " + row.position.GetSaveString() + ": " + ClassText(row.colourClass) +
                               "; queue " + std::to_string(c.queueWaits) + " waits, avg " +
                               TowerSimNumberText(Tenths(row.averageQueueWaitSeconds)) + " s; visits " +
                               std::to_string(c.visits) + ", rides " + std::to_string(c.rides) +
                               ", gave up on the way " + std::to_string(c.gaveUpOnTheWay) + ", turned away " +
                               std::to_string(c.turnedAway) + ", left full " + std::to_string(c.leftFull) +
                               ", no way there " + std::to_string(c.noWayThere));
        // A building with no recorded outcomes still gets this line, with "-" in place of the
        // visitors, so each building takes exactly two lines.
        result.lines.push_back("    last visitors: " + (words.empty() ? "-" : words));
    }

    auto& legendJson = result.json["legend"] = nlohmann::ordered_json::array();
    std::string legend;
    // The categories and their order come from the query class, so the legend does not depend on
    // which colour classes the floors and buildings above happen to have.
    for (const TowerInsightColourClass colourClass : TowerVisitorInsightQuery::LegendCategories()) {
        const std::string text = TowerVisitorInsightTexts::Describe(colourClass, texts);
        legendJson.push_back({{"colourClass", ClassText(colourClass)}, {"text", text}});
        legend += (legend.empty() ? "" : "; ") + ClassText(colourClass) + " " + text;
    }
    result.lines.push_back("  legend: " + legend);
    return result;
}
