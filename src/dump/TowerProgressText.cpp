/*
 * Puts the quest, the notification icons and the ad income into words while filling the JSON
 * object the caller passes in. TowerQuestLine settles on one of three quest states and returns a
 * single line, leaving it to the caller to store it. TowerAddNotificationLines appends its own
 * lines: one from IconLine for each shown icon, then one from AdIncomeLine, then the notice
 * counters. The match is only read for its state; the output goes to the result and the JSON.
 */
#include "dump/TowerProgressText.h"

#include <string>

#include "core/TowerCurrentMatch.h"
#include "core/TowerToastIconType.h"
#include "dump/TowerDumpNumberText.h"

// Both parts are printed even at zero, so a prize of money alone still ends in "and 0 gems".
std::string TowerPrizeText(double money, int gems) {
    return TowerDumpNumberText(money) + " and " + std::to_string(gems) + " gems";
}

std::string TowerQuestGoalText(const TowerMatchQuestData& quest) {
    return "build " + std::to_string(quest.questTotalBuildings) + " x " + quest.refBuildingCode;
}

// One line of the running quest, or of the wait for the next.
std::string TowerQuestLine(TowerCurrentMatch& m, nlohmann::ordered_json& json) {
    const TowerMatchQuestState& q = m.Quests();
    const TowerQuestManager& manager = m.QuestManager();
    // These three keys are set before the state is known, so they are present in every case. The
    // keys further down appear only in the state that sets them.
    json["totalQuestsCreated"] = q.totalQuestsCreated;
    json["totalQuestsComplete"] = q.totalQuestsComplete;
    json["nextQuestAtSecond"] = manager.GetNextQuestCanBeCreatedAtRealTimeSeconds();
    const std::string counts = " (" + std::to_string(q.totalQuestsCreated) + " created, " +
                               std::to_string(q.totalQuestsComplete) + " finished)";
    // The running quest is tested first, then the unpaid one, and what is left is the wait.
    // Reading currentActiveQuest relies on these two checks being true only while a quest is held.
    if (q.HasUnfinishedQuest()) {
        const TowerMatchQuestData& quest = *q.currentActiveQuest;
        json["buildingType"] = quest.refBuildingCode;
        json["questTotalBuildings"] = quest.questTotalBuildings;
        json["progress"] = quest.GetQuestProgressCount();
        json["baseline"] = quest.questStartTotalCountOfElements;
        json["totalMoneyPrize"] = quest.totalMoneyPrize;
        json["totalGemsPrize"] = quest.totalGemsPrize;
        return "quest: " + TowerQuestGoalText(quest) + ", " + std::to_string(quest.GetQuestProgressCount()) +
               " of " + std::to_string(quest.questTotalBuildings) + " built (" +
               std::to_string(quest.GetQuestProgressPercent()) + " %, counted from " +
               std::to_string(quest.questStartTotalCountOfElements) + "), prize " +
               TowerPrizeText(quest.totalMoneyPrize, quest.totalGemsPrize) + ", since second " +
               std::to_string(quest.questStartTimeRealSeconds) + counts;
    }
    if (q.HasUnpaidPrize()) {
        const TowerMatchQuestData& quest = *q.currentActiveQuest;
        // Set only in this state and never written as false, so a reader of the JSON must take a
        // missing key as no prize due.
        json["prizeDue"] = true;
        return "quest: " + TowerQuestGoalText(quest) + " complete, prize " +
               TowerPrizeText(quest.totalMoneyPrize, quest.totalGemsPrize) + " due" + counts;
    }
    return "quest: none, the next at second " +
           std::to_string(manager.GetNextQuestCanBeCreatedAtRealTimeSeconds()) + " (in " +
           std::to_string(manager.GetTimeLeftMinutesForNextQuest()) + " min)" + counts;
}

namespace {

// The switch has no default case: an icon type without a case of its own drops out of it and gets
// the "unknown icon" text at the end.
std::string IconLine(const TowerNotificationIcon& icon) {
    using T = TowerToastIconType;
    switch (icon.iconType) {
        case T::TOASTICON_QUEST:
            // Time left above zero means the wait for the next quest, and the percentage is then
            // ignored. 12 minutes gives "next quest in 12 min"; 0 minutes at 40 percent gives "40
            // %".
            return icon.questTimeLeftMinutes > 0
                       ? "quest icon: next quest in " + std::to_string(icon.questTimeLeftMinutes) + " min"
                       : "quest icon: " + std::to_string(icon.questProgressPercent) + " %";
        case T::TOASTICON_WATCH_VIDEO: {
            // The first prize above zero wins, in the order people, double income, money with
            // gems. An icon with 5 people and some money shows only "+5 visitors".
            std::string prize =
                icon.prizePeople > 0 ? "+" + std::to_string(icon.prizePeople) + " visitors"
                : icon.prizeDoubleIncomeMinutes > 0
                    ? "double income for " + std::to_string(icon.prizeDoubleIncomeMinutes) + " min"
                    : TowerPrizeText(icon.prizeMoney, icon.prizeGems);
            // The factor is printed as stored, not turned into a percentage.
            return "watch video: " + prize + ", " + TowerDumpNumberText(icon.progressFactor) +
                   " of its time gone";
        }
        case T::TOASTICON_FREE_GIFT:
            return "free gift: " + TowerPrizeText(icon.prizeMoney, icon.prizeGems);
        case T::TOASTICON_UNLOCKED_BUILDING:
            return "unlocked building: " + icon.buildingCode;
        case T::TOASTICON_GREAT_WORK:
            return "great work: " + TowerPrizeText(icon.prizeMoney, icon.prizeGems);
        case T::TOASTICON_NEW_MISSING_BUILDING:
            // An empty building code stands for visitors who found no way out, so it gets words of
            // its own instead of leaving a gap in the line.
            return "missing building: " + std::to_string(icon.missingCount) + " visitors found no " +
                   (icon.buildingCode.empty() ? std::string("way out") : icon.buildingCode) +
                   (icon.isRedFace ? " (red face)" : " (yellow face)");
        case T::TOASTICON_DOUBLE_INCOME_ACTIVE:
            return "double income: " + std::to_string(icon.secondsLeft) + " s left";
        case T::TOASTICON_FLOOR_UNREACHABLE:
            return "floor unreachable: floor " + std::to_string(icon.floorIndex);
    }
    return "unknown icon";
}

// The "native" amounts in the JSON are the "billboards" of the text. The "(full)" mark follows the
// banner toggle flag and not a comparison of the money with its limit.
std::string AdIncomeLine(TowerCurrentMatch& m, nlohmann::ordered_json& json) {
    const TowerMatchAdIncome& ads = m.AdIncome();
    json["bannerMoney"] = ads.GetCurrentBannerAccumIncome();
    json["bannerGems"] = ads.GetCurrentBannerAccumGemsInt();
    json["bannerLimit"] = ads.GetBannerIncomeLimit();
    json["nativeMoney"] = ads.GetCurrentNativeAccumIncome();
    json["nativeGems"] = ads.GetCurrentNativeAccumGemsInt();
    json["nativeLimit"] = ads.GetNativeIncomeLimit();
    json["isBannerToggleEnabled"] = m.Notifications().isBannerToggleEnabled;
    return "ad income: banner " + TowerDumpNumberText(ads.GetCurrentBannerAccumIncome()) + " of " +
           TowerDumpNumberText(ads.GetBannerIncomeLimit()) + " and " +
           std::to_string(ads.GetCurrentBannerAccumGemsInt()) + " gems" +
           (m.Notifications().isBannerToggleEnabled ? "" : " (full)") + ", billboards " +
           TowerDumpNumberText(ads.GetCurrentNativeAccumIncome()) + " of " +
           TowerDumpNumberText(ads.GetNativeIncomeLimit()) + " and " +
           std::to_string(ads.GetCurrentNativeAccumGemsInt()) + " gems";
}

}  // namespace

void TowerAddNotificationLines(TowerCurrentMatch& m, TowerDumpText& result, nlohmann::ordered_json& json) {
    auto& icons = json["icons"];
    // Set even when no icon is on show, so that the key holds an empty array and not null.
    icons = nlohmann::ordered_json::array();
    for (const TowerNotificationIcon& icon : m.NotificationChecks().GetShownIcons()) {
        result.lines.push_back("  " + IconLine(icon));
        // The JSON gets just the type's name; the icon's details are in the text line alone.
        icons.push_back(TowerToastIconTypeMethods::GetStringOfType(icon.iconType));
    }
    // ordered_json keeps its members in a vector, so adding "adIncome" may move them. The icons
    // reference must not be used from here on.
    result.lines.push_back("  " + AdIncomeLine(m, json["adIncome"]));
    const TowerMatchNotificationState& s = m.Notifications();
    json["currentCountOfGreatWorkToasts"] = s.currentCountOfGreatWorkToasts;
    json["currentCountOfMissingBuildingToasts"] = s.currentCountOfMissingBuildingToasts;
    result.lines.push_back("  notices counted: " + std::to_string(s.currentCountOfGreatWorkToasts) +
                           " great work, " + std::to_string(s.currentCountOfMissingBuildingToasts) +
                           " missing building");
}
