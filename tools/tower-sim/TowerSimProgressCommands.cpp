// The simulator's view of the match's progression: the quest, the notification icons with their
// prizes, the ad income, collecting, and the toasts. Every change goes through the game's actions.

#include <string>

#include "TowerSimSession.h"
#include "TowerSimText.h"
#include "core/TowerCollectBannerIncomeAction.h"
#include "core/TowerCollectFreeGiftAction.h"
#include "core/TowerCollectGreatWorkPrizeAction.h"
#include "core/TowerCollectNativeIncomeAction.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerRejectQuestAction.h"
#include "core/TowerToastIconType.h"

namespace {

std::string PrizeText(double money, int gems) {
    return TowerSimNumberText(money) + " and " + std::to_string(gems) + " gems";
}

std::string QuestGoalText(const TowerMatchQuestData& quest) {
    return "build " + std::to_string(quest.questTotalBuildings) + " x " + quest.refBuildingCode;
}

// One line of the running quest, or of the wait for the next.
std::string QuestLine(TowerCurrentMatch& m, nlohmann::ordered_json& json) {
    const TowerMatchQuestState& q = m.Quests();
    const TowerQuestManager& manager = m.QuestManager();
    json["totalQuestsCreated"] = q.totalQuestsCreated;
    json["totalQuestsComplete"] = q.totalQuestsComplete;
    json["nextQuestAtSecond"] = manager.GetNextQuestCanBeCreatedAtRealTimeSeconds();
    const std::string counts = " (" + std::to_string(q.totalQuestsCreated) + " created, " +
                               std::to_string(q.totalQuestsComplete) + " finished)";
    if (q.HasUnfinishedQuest()) {
        const TowerMatchQuestData& quest = *q.currentActiveQuest;
        json["buildingType"] = quest.refBuildingCode;
        json["questTotalBuildings"] = quest.questTotalBuildings;
        json["progress"] = quest.GetQuestProgressCount();
        json["baseline"] = quest.questStartTotalCountOfElements;
        json["totalMoneyPrize"] = quest.totalMoneyPrize;
        json["totalGemsPrize"] = quest.totalGemsPrize;
        return "quest: " + QuestGoalText(quest) + ", " + std::to_string(quest.GetQuestProgressCount()) +
               " of " + std::to_string(quest.questTotalBuildings) + " built (" +
               std::to_string(quest.GetQuestProgressPercent()) + " %, counted from " +
               std::to_string(quest.questStartTotalCountOfElements) + "), prize " +
               PrizeText(quest.totalMoneyPrize, quest.totalGemsPrize) + ", since second " +
               std::to_string(quest.questStartTimeRealSeconds) + counts;
    }
    if (q.HasUnpaidPrize()) {
        const TowerMatchQuestData& quest = *q.currentActiveQuest;
        json["prizeDue"] = true;
        return "quest: " + QuestGoalText(quest) + " complete, prize " +
               PrizeText(quest.totalMoneyPrize, quest.totalGemsPrize) + " due" + counts;
    }
    return "quest: none, the next at second " +
           std::to_string(manager.GetNextQuestCanBeCreatedAtRealTimeSeconds()) + " (in " +
           std::to_string(manager.GetTimeLeftMinutesForNextQuest()) + " min)" + counts;
}

std::string IconLine(const TowerNotificationIcon& icon) {
    using T = TowerToastIconType;
    switch (icon.iconType) {
        case T::TOASTICON_QUEST:
            return icon.questTimeLeftMinutes > 0
                       ? "quest icon: next quest in " + std::to_string(icon.questTimeLeftMinutes) + " min"
                       : "quest icon: " + std::to_string(icon.questProgressPercent) + " %";
        case T::TOASTICON_WATCH_VIDEO: {
            std::string prize =
                icon.prizePeople > 0 ? "+" + std::to_string(icon.prizePeople) + " visitors"
                : icon.prizeDoubleIncomeMinutes > 0
                    ? "double income for " + std::to_string(icon.prizeDoubleIncomeMinutes) + " min"
                    : PrizeText(icon.prizeMoney, icon.prizeGems);
            return "watch video: " + prize + ", " + TowerSimNumberText(icon.progressFactor) +
                   " of its time gone";
        }
        case T::TOASTICON_FREE_GIFT:
            return "free gift: " + PrizeText(icon.prizeMoney, icon.prizeGems);
        case T::TOASTICON_UNLOCKED_BUILDING:
            return "unlocked building: " + icon.buildingCode;
        case T::TOASTICON_GREAT_WORK:
            return "great work: " + PrizeText(icon.prizeMoney, icon.prizeGems);
        case T::TOASTICON_NEW_MISSING_BUILDING:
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

std::string AdIncomeLine(TowerCurrentMatch& m, nlohmann::ordered_json& json) {
    const TowerMatchAdIncome& ads = m.AdIncome();
    json["bannerMoney"] = ads.GetCurrentBannerAccumIncome();
    json["bannerGems"] = ads.GetCurrentBannerAccumGemsInt();
    json["bannerLimit"] = ads.GetBannerIncomeLimit();
    json["nativeMoney"] = ads.GetCurrentNativeAccumIncome();
    json["nativeGems"] = ads.GetCurrentNativeAccumGemsInt();
    json["nativeLimit"] = ads.GetNativeIncomeLimit();
    json["isBannerToggleEnabled"] = m.Notifications().isBannerToggleEnabled;
    return "ad income: banner " + TowerSimNumberText(ads.GetCurrentBannerAccumIncome()) + " of " +
           TowerSimNumberText(ads.GetBannerIncomeLimit()) + " and " +
           std::to_string(ads.GetCurrentBannerAccumGemsInt()) + " gems" +
           (m.Notifications().isBannerToggleEnabled ? "" : " (full)") + ", billboards " +
           TowerSimNumberText(ads.GetCurrentNativeAccumIncome()) + " of " +
           TowerSimNumberText(ads.GetNativeIncomeLimit()) + " and " +
           std::to_string(ads.GetCurrentNativeAccumGemsInt()) + " gems";
}

void AddNotificationLines(TowerCurrentMatch& m, TowerSimResult& result, nlohmann::ordered_json& json) {
    auto& icons = json["icons"];
    icons = nlohmann::ordered_json::array();
    for (const TowerNotificationIcon& icon : m.NotificationChecks().GetShownIcons()) {
        result.lines.push_back("  " + IconLine(icon));
        icons.push_back(TowerToastIconTypeMethods::GetStringOfType(icon.iconType));
    }
    result.lines.push_back("  " + AdIncomeLine(m, json["adIncome"]));
    const TowerMatchNotificationState& s = m.Notifications();
    json["currentCountOfGreatWorkToasts"] = s.currentCountOfGreatWorkToasts;
    json["currentCountOfMissingBuildingToasts"] = s.currentCountOfMissingBuildingToasts;
    result.lines.push_back("  notices counted: " + std::to_string(s.currentCountOfGreatWorkToasts) +
                           " great work, " + std::to_string(s.currentCountOfMissingBuildingToasts) +
                           " missing building");
}

}  // namespace

void TowerSimSession::DumpProgress(TowerCurrentMatch& m, TowerSimResult& result) {
    auto& progress = result.json["match"]["progress"];
    result.lines.push_back("progress:");
    result.lines.push_back("  " + QuestLine(m, progress["quest"]));
    AddNotificationLines(m, result, progress);
}

TowerSimResult TowerSimSession::Quest(const TowerSimCommand& command) {
    TowerSimResult result;
    TowerCurrentMatch* m = RequireMatch(result);
    if (m == nullptr) {
        return result;
    }
    if (command.args.empty()) {
        result.lines.push_back(QuestLine(*m, result.json["quest"]));
        return result;
    }
    const TowerRejectQuestAction reject;
    if (reject.Check(*m)) {
        return Refuse("no quest is running to reject");
    }
    const std::string goal = QuestGoalText(*m->Quests().currentActiveQuest);
    reject.Execute(*m);
    result.lines.push_back("quest rejected: " + goal + "; the next at second " +
                           std::to_string(m->QuestManager().GetNextQuestCanBeCreatedAtRealTimeSeconds()));
    result.json["nextQuestAtSecond"] = m->QuestManager().GetNextQuestCanBeCreatedAtRealTimeSeconds();
    return result;
}

TowerSimResult TowerSimSession::Collect(const TowerSimCommand& command) {
    TowerSimResult result;
    TowerCurrentMatch* m = RequireMatch(result);
    if (m == nullptr) {
        return result;
    }
    const std::string& kind = command.args[0];
    TowerActionOutcome outcome;
    std::string what;
    if (kind == "gift") {
        outcome = TowerRunAction(TowerCollectFreeGiftAction{}, *m);
        what = "the free gift";
    } else if (kind == "praise") {
        outcome = TowerRunAction(TowerCollectGreatWorkPrizeAction{}, *m);
        what = "the great-work prize";
    } else if (kind == "banner") {
        outcome = TowerRunAction(TowerCollectBannerIncomeAction{}, *m);
        what = "the banner income";
    } else {
        outcome = TowerRunAction(TowerCollectNativeIncomeAction{}, *m);
        what = "the billboards' income";
    }
    if (!outcome.IsDone()) {
        const TowerActionRefusal& refusal = *outcome.refusal;
        if (refusal.reason == TowerActionRefusalReason::INCOME_BELOW_COLLECT_SHARE) {
            return Refuse(what + " is " + TowerSimNumberText(refusal.available) + ", below the " +
                          TowerSimNumberText(refusal.price) + " (a fifth of its limit) it takes to collect");
        }
        return Refuse("nothing to collect: " + what + " is not there");
    }
    if (kind == "billboards") {
        // As the billboard panel does: every billboard draws its advert again.
        ads.OnNativeIncomeCollected();
    }
    result.lines.push_back("collected " + what + ": " + PrizeText(outcome.result.money, outcome.result.gems) +
                           ", money now " + TowerSimNumberText(m->currentMoney));
    result.json["money"] = outcome.result.money;
    result.json["gems"] = outcome.result.gems;
    return result;
}

TowerSimResult TowerSimSession::Notifications(const TowerSimCommand&) {
    TowerSimResult result;
    TowerCurrentMatch* m = RequireMatch(result);
    if (m == nullptr) {
        return result;
    }
    result.lines.push_back("notifications at second " + std::to_string(m->TotalPlayedRealSeconds()) + ":");
    AddNotificationLines(*m, result, result.json);
    return result;
}

TowerSimResult TowerSimSession::Toasts(const TowerSimCommand&) {
    TowerSimResult result;
    const auto& toasts = recording.toasts.toasts;
    auto& list = result.json["toasts"];
    list = nlohmann::ordered_json::array();
    for (; listedToasts < toasts.size(); ++listedToasts) {
        const TowerRecordedToast& toast = toasts[listedToasts];
        std::string line = "toast " + toast.kind + ": " + toast.text;
        if (toast.buildingId > 0) {
            line += " (building " + std::to_string(toast.buildingId) + ")";
        }
        if (toast.floorIndex >= 0) {
            line += " (floor " + std::to_string(toast.floorIndex) + ")";
        }
        result.lines.push_back(line);
        list.push_back({{"kind", toast.kind}, {"text", toast.text}});
    }
    if (list.empty()) {
        result.lines.push_back("toasts: none since the last call");
    }
    return result;
}
