// The simulator's people: visitors brought in by hand, people in the dump, and the hour-by-hour
// report of who came, who left, what the buildings earned and what visitors found or missed.

#include <array>
#include <string>

#include "TowerSimSession.h"
#include "TowerSimText.h"
#include "base/TowerSharedEnumMethods.h"
#include "core/TowerCurrentMatch.h"
#include "dump/TowerPeopleText.h"

namespace {

// Objective types are cast to an index into arrays of this size, so it must stay above the highest
// TowerCharacterObjectiveType value that is counted.
constexpr std::size_t OBJECTIVE_COUNT = 9;

std::string HourText(int day, int hour) {
    std::string text =
        "day " + std::to_string(day) + " " + (hour < 10 ? "0" : "") + std::to_string(hour) + ":00";
    return text;
}

// "COFFEE_BREAK 3, SHOPPING 1", or "-" when every count is 0.
std::string CountsText(const std::array<int, OBJECTIVE_COUNT>& counts) {
    std::string text;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] == 0) {
            continue;
        }
        text +=
            (text.empty() ? "" : ", ") +
            TowerCharacterObjectiveTypeMethods::GetStringOfType(static_cast<TowerCharacterObjectiveType>(i)) +
            " " + std::to_string(counts[i]);
    }
    return text.empty() ? "-" : text;
}

}  // namespace

// Brings in the given number of visitors at once and reports the ids they got. The number inside
// is counted after the release, so it reflects the match as the release left it.
TowerSimResult TowerSimSession::Visitors(const TowerSimCommand& command) {
    TowerSimResult result;
    TowerCurrentMatch* match = RequireMatch(result);
    if (match == nullptr) {
        return result;
    }
    const long long requested = command.IntArg(0);
    constexpr long long MAX_AT_ONCE = 100'000;
    // Checked while the number is still a long long; after the cast to int below, a very large one
    // could have turned into a small count and passed.
    if (requested > MAX_AT_ONCE) {
        return Refuse("at most " + std::to_string(MAX_AT_ONCE) + " visitors arrive at once");
    }
    const int count = static_cast<int>(requested);
    // Has to be read before the release, which moves lastUsedCharacterId on. With 41 as the last
    // used id and 3 visitors, the text says ids 42 to 44.
    const int firstId = match->lastUsedCharacterId + 1;
    match->VisitorFlow().ReleaseNewVisitorsNow(count);
    result.lines.push_back(std::to_string(count) + " visitor" + (count == 1 ? "" : "s") + " arrive on foot" +
                           (count > 0 ? " (ids " + std::to_string(firstId) + " to " +
                                            std::to_string(match->lastUsedCharacterId) + ")"
                                      : "") +
                           ", " + std::to_string(TowerCountPeopleInside(*match)) + " people in the tower");
    result.json["arrived"] = count;
    result.json["peopleInside"] = TowerCountPeopleInside(*match);
    return result;
}

// Builds one row for each closed hour and one for the open hour if there is one. The tally gives
// people and revenue; visits and misses come from the match's outcome map, joined to the hour by
// simulated day and hour.
TowerSimResult TowerSimSession::Report(const TowerSimCommand&) {
    TowerSimResult result;
    TowerCurrentMatch* match = RequireMatch(result);
    if (match == nullptr) {
        return result;
    }
    const TowerMatchHourlyTally& tally = match->HourlyTally();
    // Copied into a list of its own so the open hour can be added at the end without touching the
    // tally.
    std::vector<TowerMatchHourRecord> hours(tally.ClosedHours().begin(), tally.ClosedHours().end());
    if (tally.HasOpenHour()) {
        // The open hour has no finished record yet, so the tally works one out from the match's
        // running totals at this moment.
        hours.push_back(tally.OpenHourSoFar(match->GetRunningTotals()));
    }
    result.lines.push_back("report of the last " + std::to_string(hours.size()) + " simulated hour" +
                           (hours.size() == 1 ? "" : "s") + " (the last one still running):");
    auto& rows = result.json["hours"];
    rows = nlohmann::ordered_json::array();
    double totalRevenue = 0.0;
    for (const TowerMatchHourRecord& h : hours) {
        // Declared inside the loop so that both counts start from zero for each hour.
        std::array<int, OBJECTIVE_COUNT> visits{};
        std::array<int, OBJECTIVE_COUNT> missing{};
        // The whole map is searched again for every hour, so the work grows with hours times
        // outcomes: 24 hours and 500 outcomes make 12,000 comparisons.
        for (const auto& [key, outcome] : match->mapOutcomesByKey) {
            if (outcome.simDay == h.simDay && outcome.simHour == h.simHour) {
                auto& counts = outcome.wasBuildingFound ? visits : missing;
                // Added up rather than assigned, because several keys can carry the same hour and
                // objective.
                counts[static_cast<std::size_t>(outcome.refObjectiveType)] += outcome.countOfElements;
            }
        }
        totalRevenue += h.revenue;
        auto& row = rows.emplace_back();
        row["simDay"] = h.simDay;
        row["simHour"] = h.simHour;
        row["peopleInside"] = h.peopleInside;
        row["arrivals"] = h.arrivals;
        row["departures"] = h.departures;
        row["revenue"] = h.revenue;
        // The JSON carries the same readable text as the line below, such as "SHOPPING 1", not an
        // object of numbers.
        row["visits"] = CountsText(visits);
        row["missing"] = CountsText(missing);
        result.lines.push_back("  " + HourText(h.simDay, h.simHour) + "  inside " +
                               std::to_string(h.peopleInside) + ", arrivals " + std::to_string(h.arrivals) +
                               ", departures " + std::to_string(h.departures) + ", revenue " +
                               TowerSimNumberText(h.revenue) + ", visits " + CountsText(visits) +
                               ", missing " + CountsText(missing));
    }
    result.lines.push_back("  revenue over these hours: " + TowerSimNumberText(totalRevenue));
    // Added only after the loop: a new key can move the members of an ordered_json object, and
    // rows refers to one of them.
    result.json["totalRevenue"] = totalRevenue;
    return result;
}
