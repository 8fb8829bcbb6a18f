/*
 * Turns the summary of an absence into finished lines for the away panel, and its durations into
 * one sentence. Build passes a single vector through four helpers, each appending to it, so the
 * order of the calls is the order on the panel. Words come from the translation manager and
 * amounts from the formatters, so the lines hold ready text rather than numbers. A line that can
 * be tapped also carries a building id or a floor index; the others keep the defaults that mean no
 * target.
 */
#include "screens/TowerAwaySummaryLines.h"

#include <algorithm>

#include "core/TowerAwaySummary.h"
#include "core/TowerTranslationManager.h"
#include "text/TowerNumberText.h"
#include "text/TowerTextTemplate.h"
#include "text/TowerUtils.h"

namespace {

using Line = TowerAwaySummaryLine;

std::string Money(double value) {
    return TowerUtils::GetItemPriceFormattedWithDollarSign(value);
}

std::string Count(int value) {
    return TowerNumberText::IntegerText(value);
}

// The values are views, often of temporaries such as the strings Count returns, which live only
// until the calling expression ends. That is enough here because the filled text comes back as a
// string of its own.
std::string Phrase(const TowerTranslationManager& texts, std::string_view key,
                   std::initializer_list<std::string_view> values) {
    return TowerTextTemplate::Fill(texts.Get(key), values);
}

std::string SourceName(const TowerAwaySummary::Earning& earning, const TowerTranslationManager& texts) {
    switch (earning.source) {
        case TowerAwayIncomeSource::BUILDING_TYPE:
            return texts.GetBuildingName(earning.code);
        case TowerAwayIncomeSource::BANNER:
            return texts.GetRevenueSourceBannerName();
        case TowerAwayIncomeSource::BILLBOARDS:
            return texts.GetRevenueSourceBillboardName();
        case TowerAwayIncomeSource::OTHER_INCOME:
            break;
    }
    return texts.Get("ELEM_TextAwayOtherIncome");
}

// The earned total is added even when it is zero, while spending and ad income need an amount
// above zero. A detail line belongs to the line before it, so nothing may be pushed between the
// total and its sources.
void AddMoney(const TowerAwaySummary& s, const TowerTranslationManager& texts, std::vector<Line>& lines) {
    lines.push_back({"icons/icon_money", texts.Get("ELEM_TextAwayEarned"), Money(s.earnedTotal)});
    // Takes the sources in the order the summary lists them: of five the first three get a line,
    // of two both do.
    const std::size_t sources = std::min(s.earnedBySource.size(), TowerAwaySummaryLines::MAX_EARNING_SOURCES);
    for (std::size_t i = 0; i < sources; ++i) {
        const auto& earning = s.earnedBySource[i];
        Line line{"icons/icon_income", SourceName(earning, texts), Money(earning.amount)};
        line.buildingId = earning.buildingId;
        line.isDetail = true;
        lines.push_back(line);
    }
    if (s.spentTotal > 0.0) {
        lines.push_back({"icons/icon_money_stack", texts.Get("ELEM_TextAwaySpent"), Money(s.spentTotal)});
    }
    const double adIncome = s.bannerIncomeWaiting + s.billboardIncomeWaiting;
    if (adIncome > 0.0) {
        lines.push_back(
            {"icons/icon_mark_money", texts.Get("ELEM_TextAwayAdIncomeWaiting"), Money(adIncome)});
    }
}

void AddVisitors(const TowerAwaySummary& s, const TowerTranslationManager& texts, std::vector<Line>& lines) {
    lines.push_back(
        {"icons/icon_visitors",
         Phrase(texts, "ELEM_TextAwayVisitors", {Count(s.visitorsArrived), Count(s.visitorsLeft)}), ""});
    lines.push_back(
        {"icons/icon_mark_check",
         Phrase(texts, "ELEM_TextAwayVisits", {Count(s.visitsCompleted), Count(s.objectivesAbandoned)}), ""});
    // Unlike the lists of floors and buildings, this one has no cap here: each entry becomes a
    // line that leads to its floor.
    for (const auto& missing : s.topMissingBuildings) {
        Line line{"icons/icon_mark_exclamation",
                  Phrase(texts, "ELEM_TextAwayMissing", {texts.GetBuildingName(missing.buildingCode)}),
                  Count(missing.count)};
        line.floorIndex = missing.floorIndex;
        lines.push_back(line);
    }
}

void AddFloorsAndBuildings(const TowerAwaySummary& s, const TowerTranslationManager& texts, int ground,
                           std::vector<Line>& lines) {
    const std::size_t lost =
        std::min(s.floorsBecameUnreachable.size(), TowerAwaySummaryLines::MAX_LINES_PER_LIST);
    for (std::size_t i = 0; i < lost; ++i) {
        const int floor = s.floorsBecameUnreachable[i];
        Line line{"icons/icon_floor_unreachable",
                  Phrase(texts, "ELEM_TextAwayUnreachable", {TowerUtils::GetFloorNumberText(floor, ground)}),
                  ""};
        // The label counts from the ground floor, but the target keeps the tower's own floor
        // index.
        line.floorIndex = floor;
        lines.push_back(line);
    }
    if (s.floorsFinished > 0) {
        Line line{"icons/icon_floors", texts.Get("ELEM_TextAwayFloorsFinished"), Count(s.floorsFinished)};
        line.floorIndex = s.lastFinishedFloorIndex;
        lines.push_back(line);
    }
    // Shared by the built and the upgraded types. Six types give four lines, and the two cut off
    // are not added to the counts of the others.
    const auto addCounts = [&](const std::vector<TowerAwaySummary::CodeCount>& counts, const char* icon,
                               std::string_view key) {
        const std::size_t shown = std::min(counts.size(), TowerAwaySummaryLines::MAX_LINES_PER_LIST);
        for (std::size_t i = 0; i < shown; ++i) {
            Line line{icon, Phrase(texts, key, {texts.GetBuildingName(counts[i].code)}),
                      Count(counts[i].count)};
            line.buildingId = counts[i].buildingId;
            lines.push_back(line);
        }
    };
    addCounts(s.constructionsFinished, "icons/icon_hammer", "ELEM_TextAwayBuilt");
    addCounts(s.upgradesFinished, "icons/icon_upgrade", "ELEM_TextAwayUpgraded");
}

void AddQuests(const TowerAwaySummary& s, const TowerTranslationManager& texts, std::vector<Line>& lines) {
    if (!s.quests) {
        return;
    }
    const TowerAwaySummary::QuestProgress& quests = *s.quests;
    if (quests.questsCompleted > 0) {
        lines.push_back(
            {"icons/icon_quest", texts.Get("ELEM_TextAwayQuestsCompleted"), Count(quests.questsCompleted)});
    }
    const TowerAwaySummary::Quest& quest = quests.quest;
    if (!quest.hasQuest) {
        return;
    }
    // A due prize replaces the goal and the progress, so the function stops here.
    if (quest.isPrizeDue) {
        lines.push_back({"icons/icon_gift", texts.Get("ELEM_TextAwayQuestPrizeDue"), ""});
        return;
    }
    const std::string goal =
        texts.GetQuestGoalPhrase(quest.buildingsAsked, texts.GetBuildingName(quest.buildingCode));
    // A quest that ran all along tells where it started.
    std::string progress = Count(quest.buildingsBuilt) + "/" + Count(quest.buildingsAsked);
    // With 2 built at the start and 5 of 8 now, this gives "2 → 5/8". Without a change, or when
    // another quest ran at the start, it stays "5/8".
    if (quests.isSameQuest && quests.questAtStart.buildingsBuilt != quest.buildingsBuilt) {
        progress = Count(quests.questAtStart.buildingsBuilt) + " → " + progress;
    }
    lines.push_back({"icons/icon_quest", Phrase(texts, "ELEM_TextAwayQuest", {goal}), progress});
}

}  // namespace

std::vector<TowerAwaySummaryLine> TowerAwaySummaryLines::Build(const TowerAwaySummary& summary,
                                                               const TowerTranslationManager& texts,
                                                               int groundFloorIndex) {
    std::vector<Line> lines;
    AddMoney(summary, texts, lines);
    AddVisitors(summary, texts, lines);
    AddFloorsAndBuildings(summary, texts, groundFloorIndex, lines);
    AddQuests(summary, texts, lines);
    return lines;
}

std::string TowerAwaySummaryLines::TimeAwayText(const TowerAwaySummary& summary,
                                                const TowerTranslationManager& texts) {
    // To the nearest minute: the seconds the game took to start make no one read "5h" for six hours.
    const auto toMinute = [](int seconds) { return static_cast<float>((seconds + 30) / 60 * 60); };
    // An absence of 59 minutes 40 seconds is 3580 seconds: adding 30 gives 3610, the whole
    // division by 60 gives 60, and times 60 makes 3600, a full hour.
    const std::string away = TowerUtils::GetTimeFormatted(toMinute(summary.secondsAway));
    // Nothing was cut off, so the time away and the time simulated need not be told apart.
    if (summary.secondsDropped <= 0) {
        return Phrase(texts, "ELEM_TextAwayTime", {away});
    }
    const std::string simulated = TowerUtils::GetTimeFormatted(toMinute(summary.secondsSimulated));
    return Phrase(texts, "ELEM_TextAwayTimeLimited", {away, simulated});
}
