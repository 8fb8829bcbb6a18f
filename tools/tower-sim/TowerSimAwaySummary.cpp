// The simulator's "while you were away": the summary the match made of a long absence once it
// caught up, printed after the command whose frames caught it up (and taken, as the panel would).

#include <string>
#include <vector>

#include "TowerSimSession.h"
#include "TowerSimText.h"
#include "base/TowerSharedEnumMethods.h"
#include "core/TowerCurrentMatch.h"

namespace {

// Renders the summary of an absence twice, as indented text lines and as a JSON object, and adds
// both to the result of the command that is running. TakePendingAwaySummary is the way in: it
// leaves the result alone unless the match's tally has a summary pending, and marks the summary
// shown once both renderings are made. The helpers only read the summary. The text drops some
// lines that have nothing to tell, while the JSON keeps its top-level keys and uses null or an
// empty array instead.
std::string EarningName(const TowerAwaySummary::Earning& e) {
    switch (e.source) {
        case TowerAwayIncomeSource::BANNER:
            return "banner";
        case TowerAwayIncomeSource::BILLBOARDS:
            return "billboards";
        // These two have no fixed name and leave the switch to be called by the code the earning
        // carries.
        case TowerAwayIncomeSource::BUILDING_TYPE:
        case TowerAwayIncomeSource::OTHER_INCOME:
            break;
    }
    return e.code;
}

// Puts ", " between the parts, so "A 1" and "B 2" become "A 1, B 2". An empty list gives "none",
// so that a label in the text is not left without a value.
std::string JoinOrNone(const std::vector<std::string>& parts) {
    if (parts.empty()) {
        return "none";
    }
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : ", ") + part;
    }
    return text;
}

// Writes each entry as its code and count, so code A with count 3 reads "A 3"; without entries the
// text is "none".
std::string CountsText(const std::vector<TowerAwaySummary::CodeCount>& counts) {
    std::vector<std::string> parts;
    for (const auto& c : counts) {
        parts.push_back(c.code + " " + std::to_string(c.count));
    }
    return JoinOrNone(parts);
}

nlohmann::ordered_json CountsJson(const std::vector<TowerAwaySummary::CodeCount>& counts) {
    // Made an array at once, because a default JSON value is null and an empty list would
    // otherwise come out as null instead of [].
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& c : counts) {
        // Each inner pair starts with a string, which makes nlohmann build an object from the
        // braces rather than a nested array.
        list.push_back({{"buildingType", c.code}, {"count", c.count}});
    }
    return list;
}

// Appends below the lines the command has already written. Spending, waiting ad income and quests
// get a line only when there is something to report; the other lines are written each time, with
// "none" or zero where nothing happened.
void AddLines(const TowerAwaySummary& s, std::vector<std::string>& lines) {
    lines.push_back("while you were away: " + std::to_string(s.secondsAway) + " s away, " +
                    std::to_string(s.secondsSimulated) + " s simulated, " + std::to_string(s.secondsDropped) +
                    " s beyond the limit dropped");
    lines.push_back("  money " + TowerSimNumberText(s.moneyAtStart) + " -> " +
                    TowerSimNumberText(s.moneyAtEnd) + ": earned " + TowerSimNumberText(s.earnedTotal) +
                    ", spent " + TowerSimNumberText(s.spentTotal));
    std::vector<std::string> earned;
    for (const auto& e : s.earnedBySource) {
        earned.push_back(EarningName(e) + " " + TowerSimNumberText(e.amount));
    }
    lines.push_back("  earned by source: " + JoinOrNone(earned));
    if (!s.spentByType.empty()) {
        std::vector<std::string> spent;
        for (const auto& e : s.spentByType) {
            spent.push_back(TowerMoneyTransactionTypeMethods::GetStringOfType(e.transactionType) + " " +
                            TowerSimNumberText(e.amount));
        }
        lines.push_back("  spent by type: " + JoinOrNone(spent));
    }
    // One amount above zero is enough for the line, and it then names both, so a zero may stand
    // beside the other.
    if (s.bannerIncomeWaiting > 0.0 || s.billboardIncomeWaiting > 0.0) {
        lines.push_back("  ad income waiting to be collected: banner " +
                        TowerSimNumberText(s.bannerIncomeWaiting) + ", billboards " +
                        TowerSimNumberText(s.billboardIncomeWaiting));
    }
    lines.push_back("  visitors: " + std::to_string(s.visitorsArrived) + " arrived, " +
                    std::to_string(s.visitorsLeft) + " left, " + std::to_string(s.visitsCompleted) +
                    " visits completed, " + std::to_string(s.objectivesAbandoned) + " objectives abandoned");
    std::vector<std::string> missing;
    for (const auto& m : s.topMissingBuildings) {
        missing.push_back(m.buildingCode + " (" +
                          TowerCharacterObjectiveTypeMethods::GetStringOfType(m.objective) + ") " +
                          std::to_string(m.count));
    }
    lines.push_back("  most missed buildings: " + JoinOrNone(missing));
    std::vector<std::string> floors;
    for (const int f : s.floorsBecameUnreachable) {
        floors.push_back(std::to_string(f));
    }
    lines.push_back("  floors that became unreachable: " + JoinOrNone(floors));
    // Only a count of 1 takes the singular; 0 reads "0 floors".
    lines.push_back("  finished: " + std::to_string(s.floorsFinished) +
                    (s.floorsFinished == 1 ? " floor" : " floors") + "; constructions " +
                    CountsText(s.constructionsFinished) + "; upgrades " + CountsText(s.upgradesFinished));
    if (s.quests) {
        const TowerAwaySummary::Quest& q = s.quests->quest;
        std::string line = "  quests: " + std::to_string(s.quests->questsCompleted) + " completed, " +
                           std::to_string(s.quests->questsCreated) + " new";
        // Without a quest the line ends after the two counts.
        if (q.hasQuest) {
            // The quest that ran all along tells how far it came.
            const std::string before =
                s.quests->isSameQuest ? std::to_string(s.quests->questAtStart.buildingsBuilt) + " -> " : "";
            // The same quest going from 2 to 5 of 5 reads "finished: build 5 x A, 2 -> 5 built".
            // For a different quest the "2 -> " is left out, since the earlier count belongs to
            // another quest. One operand has to be a std::string, as two string literals can't be
            // joined with +.
            line += "; " + std::string(q.isFinished ? "finished" : "running") + ": build " +
                    std::to_string(q.buildingsAsked) + " x " + q.buildingCode + ", " + before +
                    std::to_string(q.buildingsBuilt) + " built" + (q.isPrizeDue ? ", prize due" : "");
        }
        lines.push_back(line);
    }
}

// Hands on the plain numbers, where the text passes amounts through TowerSimNumberText. The
// ordered JSON type keeps the keys in the order they are added here.
nlohmann::ordered_json Json(const TowerAwaySummary& s) {
    nlohmann::ordered_json j;
    j["secondsAway"] = s.secondsAway;
    j["secondsSimulated"] = s.secondsSimulated;
    j["secondsDropped"] = s.secondsDropped;
    j["moneyAtStart"] = s.moneyAtStart;
    j["moneyAtEnd"] = s.moneyAtEnd;
    j["earnedTotal"] = s.earnedTotal;
    // This reference points into j, whose ordered object stores its entries in a vector. Adding
    // another key may move them, so each list is filled completely before the next key is set.
    auto& earned = j["earnedBySource"] = nlohmann::ordered_json::array();
    for (const auto& e : s.earnedBySource) {
        // Source and code are both given, unlike in the text, where EarningName picks one of them.
        earned.push_back({{"source", TowerAwayIncomeSourceMethods::GetStringOfType(e.source)},
                          {"code", e.code},
                          {"amount", e.amount}});
    }
    j["spentTotal"] = s.spentTotal;
    auto& spent = j["spentByType"] = nlohmann::ordered_json::array();
    for (const auto& e : s.spentByType) {
        spent.push_back(
            {{"transactionType", TowerMoneyTransactionTypeMethods::GetStringOfType(e.transactionType)},
             {"amount", e.amount}});
    }
    j["bannerIncomeWaiting"] = s.bannerIncomeWaiting;
    j["billboardIncomeWaiting"] = s.billboardIncomeWaiting;
    j["visitorsArrived"] = s.visitorsArrived;
    j["visitorsLeft"] = s.visitorsLeft;
    j["visitsCompleted"] = s.visitsCompleted;
    j["objectivesAbandoned"] = s.objectivesAbandoned;
    auto& missing = j["topMissingBuildings"] = nlohmann::ordered_json::array();
    for (const auto& m : s.topMissingBuildings) {
        missing.push_back({{"objective", TowerCharacterObjectiveTypeMethods::GetStringOfType(m.objective)},
                           {"buildingType", m.buildingCode},
                           {"count", m.count}});
    }
    j["floorsBecameUnreachable"] = s.floorsBecameUnreachable;
    j["floorsFinished"] = s.floorsFinished;
    j["constructionsFinished"] = CountsJson(s.constructionsFinished);
    j["upgradesFinished"] = CountsJson(s.upgradesFinished);
    if (s.quests) {
        const TowerAwaySummary::Quest& q = s.quests->quest;
        // The new entry starts as null and becomes an object with the first key set on it.
        auto& quests = j["quests"];
        quests["questsCompleted"] = s.quests->questsCompleted;
        quests["questsCreated"] = s.quests->questsCreated;
        if (q.hasQuest) {
            // The count at the start is null when the quest has changed meanwhile. Both branches
            // of that choice are wrapped as JSON values because the conditional operator needs a
            // common type for a number and null.
            quests["quest"] = {
                {"buildingType", q.buildingCode},
                {"buildingsBuiltAtStart", s.quests->isSameQuest
                                              ? nlohmann::ordered_json(s.quests->questAtStart.buildingsBuilt)
                                              : nlohmann::ordered_json()},
                {"buildingsBuilt", q.buildingsBuilt},
                {"buildingsAsked", q.buildingsAsked},
                {"isFinished", q.isFinished},
                {"isPrizeDue", q.isPrizeDue}};
        } else {
            // Null here means that there are quest counts but no quest; null for the whole
            // "quests" entry means that the summary has no quest part.
            quests["quest"] = nullptr;
        }
    } else {
        j["quests"] = nullptr;
    }
    return j;
}

}  // namespace

void TowerSimSession::TakePendingAwaySummary(TowerCurrentMatch& match, TowerSimResult& result) {
    TowerMatchAwayTally& tally = match.AwayTally();
    // The summary is dereferenced below, so it has to exist as well as be pending. Otherwise the
    // result gets no extra lines and no "awaySummary" key.
    if (!tally.HasPendingSummary() || !tally.LastSummary()) {
        return;
    }
    AddLines(*tally.LastSummary(), result.lines);
    result.json["awaySummary"] = Json(*tally.LastSummary());
    // Comes last, after both renderings have read the summary.
    tally.MarkSummaryShown();
}
