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
#include "dump/TowerProgressText.h"

// Without an argument it shows the quest; with any argument it rejects the running one.
TowerSimResult TowerSimSession::Quest(const TowerSimCommand& command) {
    TowerSimResult result;
    TowerCurrentMatch* m = RequireMatch(result);
    if (m == nullptr) {
        return result;
    }
    if (command.args.empty()) {
        result.lines.push_back(TowerQuestLine(*m, result.json["quest"]));
        return result;
    }
    const TowerRejectQuestAction reject;
    // Check gives back a value that tests true when the action is not allowed, so a true result
    // here means refusal. It also has to come before the quest is dereferenced below.
    if (reject.Check(*m)) {
        return Refuse("no quest is running to reject");
    }
    // The goal is put into words before Execute, because the rejected quest may no longer be the
    // active one afterwards.
    const std::string goal = TowerQuestGoalText(*m->Quests().currentActiveQuest);
    reject.Execute(*m);
    result.lines.push_back("quest rejected: " + goal + "; the next at second " +
                           std::to_string(m->QuestManager().GetNextQuestCanBeCreatedAtRealTimeSeconds()));
    result.json["nextQuestAtSecond"] = m->QuestManager().GetNextQuestCanBeCreatedAtRealTimeSeconds();
    return result;
}

// Maps the word to one of the game's collect actions, runs it, and reports either the refusal or
// the prize. The first argument must be present, since it is read without a check here.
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
        // Every word other than the three above ends up here, not only "billboards".
        outcome = TowerRunAction(TowerCollectNativeIncomeAction{}, *m);
        what = "the billboards' income";
    }
    if (!outcome.IsDone()) {
        const TowerActionRefusal& refusal = *outcome.refusal;
        // This refusal gets its own text because it carries two amounts worth showing: what is
        // there and what is needed. With 150 available and 200 needed, it says the income is 150,
        // below the 200. Any other reason is reported as nothing to collect.
        if (refusal.reason == TowerActionRefusalReason::INCOME_BELOW_COLLECT_SHARE) {
            return Refuse(what + " is " + TowerSimNumberText(refusal.available) + ", below the " +
                          TowerSimNumberText(refusal.price) + " (a fifth of its limit) it takes to collect");
        }
        return Refuse("nothing to collect: " + what + " is not there");
    }
    // Reached only after the action succeeded, so a refused collection leaves the adverts as they
    // were.
    if (kind == "billboards") {
        // As the billboard panel does: every billboard draws its advert again.
        ads.OnNativeIncomeCollected();
    }
    result.lines.push_back("collected " + what + ": " +
                           TowerPrizeText(outcome.result.money, outcome.result.gems) + ", money now " +
                           TowerSimNumberText(m->currentMoney));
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
    // The helper is given both the result and its JSON, so it adds the text lines and the JSON
    // values together.
    TowerAddNotificationLines(*m, result, result.json);
    return result;
}

// Lists only the toasts recorded since the previous call. It reads the session's recording and not
// the match, so it does not call RequireMatch.
TowerSimResult TowerSimSession::Toasts(const TowerSimCommand&) {
    TowerSimResult result;
    const auto& toasts = recording.toasts.toasts;
    auto& list = result.json["toasts"];
    list = nlohmann::ordered_json::array();
    // listedToasts belongs to the session and is not reset here: if the first call lists toasts 0
    // to 4 it stands at 5, and the next call starts there.
    for (; listedToasts < toasts.size(); ++listedToasts) {
        const TowerRecordedToast& toast = toasts[listedToasts];
        std::string line = "toast " + toast.kind + ": " + toast.text;
        if (toast.buildingId > 0) {
            line += " (building " + std::to_string(toast.buildingId) + ")";
        }
        // Floor 0 is a real floor and is shown, so the test is >= 0, while a building id has to be
        // above 0 to be shown.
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
