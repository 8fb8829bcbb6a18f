/*
 * Runs a match's quests as a cycle: wait out a delay, create a quest, count finished buildings
 * until the goal is met, mark it finished, pay its prize. The tick drives the steps up to the
 * finish on the match's played seconds; payment comes separately, from a check on real time. The
 * steps share the match's quest state, where a finished quest stays in place until the next one
 * overwrites it, and the tick creates none while a prize is unpaid. Saving copies the counters and
 * a quest still running; restoring validates that quest before putting it back.
 */
#include "core/TowerQuestManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/TowerError.h"
#include "core/TowerAnalyticsEventManager.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerQuestTables.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerPrefsManager.h"
#include "data/TowerSaveDataQuestRaw.h"

namespace {

constexpr int FIRST_QUESTS_COUNT = 4;
constexpr int FIRST_QUESTS_DELAY_SECONDS = 60;
// Must stay the index of the last entry of TowerQuestTables::SCRIPT: CreateNewQuestNow indexes the
// table with any count up to this one.
constexpr int LAST_SCRIPTED_QUEST_INDEX = 12;
constexpr int SCRIPTED_QUESTS_DELAY_SECONDS = 125;
constexpr int QUEST_DELAY_TIME_SECONDS_ADDED_PER_QUEST = 60;
constexpr int QUEST_MAX_DELAY_TIME_SECONDS = 1800;
constexpr int SECONDS_PER_MINUTE = 60;
constexpr int GEMS_PRIZE_PER_QUEST_BASE = 2;
constexpr int GEMS_PRIZE_DRAW_RANGE = 1000;
constexpr int GEMS_PRIZE_EXTRA_GEM_AT_MOST = 500;
constexpr int CANDIDATE_DRAW_RANGE = 1000;
// The prize factor as the single-precision constant it is.
constexpr float QUEST_MIN_MONEY_PRIZE_FACTOR_OF_BUILD_COST = 0.7f;
constexpr double QUEST_MIN_MONEY_PRIZE_ABSOLUTE_VALUE = 70'000.0;
// Far enough below zero that the interval test in TickQuestState passes at once: -99 + 3 - 1 is
// -97, less than any played time counted from 0.
constexpr int CHECK_AT_NEXT_TICK = -99;

struct TowerRandomQuestHelper {
    std::string_view buildingType;
    int buildingCount = 0;
};

}  // namespace

TowerQuestManager::TowerQuestManager(TowerCurrentMatch& m) : match(m) {}

// Does one or the other per tick, so a quest created in this tick gets its first progress check in
// a later one.
void TowerQuestManager::TickUpdateQuest() {
    auto& quest = match.Quests().currentActiveQuest;
    if (!quest || quest->isFinished) {
        TickCreateQuestIfNeeded();
    } else {
        TickQuestState(*quest);
    }
}

void TowerQuestManager::TickCreateQuestIfNeeded() {
    if (match.GetGame().Ports().tutorial.IsTutorialEnabled()) {
        return;
    }
    // A quest whose prize is still due stays until the prize is paid, even through a catch-up.
    if (match.Quests().HasUnpaidPrize()) {
        return;
    }
    if (match.TotalPlayedRealSeconds() >= GetNextQuestCanBeCreatedAtRealTimeSeconds()) {
        CreateNewQuestNow();
    }
}

// The wait runs from the later of the last creation and the last finish. With 2 quests created it
// is 60 seconds, with 4 to 12 it is 125, with 13 it is 13 * 60 = 780, and from 30 on it stays at
// 1800.
int TowerQuestManager::GetNextQuestCanBeCreatedAtRealTimeSeconds() const {
    const TowerMatchQuestState& q = match.Quests();
    const int created = q.totalQuestsCreated;
    int delay = SCRIPTED_QUESTS_DELAY_SECONDS;
    if (created < FIRST_QUESTS_COUNT) {
        delay = FIRST_QUESTS_DELAY_SECONDS;
    } else if (created > LAST_SCRIPTED_QUEST_INDEX) {
        delay = std::min(created * QUEST_DELAY_TIME_SECONDS_ADDED_PER_QUEST, QUEST_MAX_DELAY_TIME_SECONDS);
    }
    return std::max(q.lastQuestCreatedAtRealSecond, q.lastQuestFinishedAtRealSecond) + delay;
}

int TowerQuestManager::GetTimeLeftMinutesForNextQuest() const {
    const int secondsLeft = GetNextQuestCanBeCreatedAtRealTimeSeconds() - match.TotalPlayedRealSeconds();
    // Rounds down after raising the seconds to at least 60: 119 seconds left gives 1, 120 gives 2,
    // and an overdue quest still gives 1.
    return std::max(secondsLeft, SECONDS_PER_MINUTE) / SECONDS_PER_MINUTE;
}

// Does not look at the delay, the tutorial or an unpaid prize; TickCreateQuestIfNeeded tests those
// first.
void TowerQuestManager::CreateNewQuestNow() {
    const int created = match.Quests().totalQuestsCreated;
    const TowerConfigTextFiles& config = match.GetGame().ConfigTextFiles();
    if (created <= LAST_SCRIPTED_QUEST_INDEX) {
        const TowerQuestScriptStep& step = TowerQuestTables::SCRIPT[created];
        // A configuration without the type draws instead (there is nothing to price or build).
        const bool isOffered =
            !step.isOnlyWithoutBuilding || match.GetBuildingCount(step.buildingCode, false) == 0;
        if (isOffered && config.HasBuildingTemplate(step.buildingCode)) {
            CreateNewQuestWithParams(step.buildingCode, step.count);
            return;
        }
    }
    // Reached after the script has run out, or when its step is not offered. A quest drawn in
    // place of a step still raises the created count, so that step is passed over for good.
    std::vector<TowerRandomQuestHelper> candidates;
    for (const TowerQuestCandidateRange& range : TowerQuestTables::CANDIDATES) {
        // Counts are drawn before the locked types are removed, so the number of random draws here
        // does not depend on what the tower has unlocked.
        const int count = range.maxCount > range.minCount
                              ? match.random.Range(range.minCount, range.maxCount + 1)
                              : range.minCount;
        candidates.push_back({range.buildingCode, count});
    }
    std::erase_if(candidates, [this, &config](const TowerRandomQuestHelper& c) {
        return !config.HasBuildingTemplate(c.buildingType) || !match.IsBuildingTypeUnlocked(c.buildingType);
    });
    // Drawn even when no candidate is left, which again keeps the number of draws the same.
    const int r = match.random.Range(0, CANDIDATE_DRAW_RANGE);
    if (candidates.empty()) {
        // Nothing has been counted or stamped yet, so the next tick tries again.
        return;
    }
    // The remainder maps the draw onto what is left: 57 with 10 candidates picks index 7. A type
    // listed twice holds two indexes and so keeps its double chance.
    const TowerRandomQuestHelper& chosen = candidates[static_cast<std::size_t>(r) % candidates.size()];
    CreateNewQuestWithParams(chosen.buildingType, chosen.buildingCount);
}

void TowerQuestManager::CreateNewQuestWithParams(std::string_view code, int count) {
    TowerGameManager& game = match.GetGame();
    game.AnalyticsEventManager().SendEvent(TowerAnalyticsEventType::QUEST_CREATED);
    TowerMatchQuestData quest;
    // The quest outlives this call, so it keeps its own copy of the code instead of the view.
    quest.refBuildingCode = std::string(code);
    quest.questTotalBuildings = count;
    const int gemsDraw = match.random.Range(0, GEMS_PRIZE_DRAW_RANGE);
    // A draw of 0 to 500 pays 3 gems, a higher one 2.
    quest.totalGemsPrize = GEMS_PRIZE_PER_QUEST_BASE + (gemsDraw <= GEMS_PRIZE_EXTRA_GEM_AT_MOST ? 1 : 0);
    const double price = match.GetConstructionPriceNewBuildingOfTemplate(code);
    // Six buildings at 20,000 pay about 84,000 (70% of 120,000); six at 10,000 would give 42,000
    // and are raised to 70,000.
    quest.totalMoneyPrize =
        std::max(price * count * static_cast<double>(QUEST_MIN_MONEY_PRIZE_FACTOR_OF_BUILD_COST),
                 QUEST_MIN_MONEY_PRIZE_ABSOLUTE_VALUE);
    const int now = match.TotalPlayedRealSeconds();
    quest.questStartTimeRealSeconds = now;
    // The baseline is taken now, not at the first check: a quest saved before its first check would
    // otherwise count every building built before it.
    quest.isInitialized = true;
    quest.questStartTotalCountOfElements = CountFinishedBuildings(code);
    quest.lastCachedProgressCurrentCountOfElements = quest.questStartTotalCountOfElements;
    quest.lastTickCheckQuest = CHECK_AT_NEXT_TICK;
    TowerMatchQuestState& q = match.Quests();
    // Overwrites whatever quest the state holds, including a finished one whose prize is still
    // due, so callers must rule that out first.
    q.currentActiveQuest = quest;
    q.lastQuestCreatedAtRealSecond = now;
    ++q.totalQuestsCreated;
    TowerPorts& ports = game.Ports();
    ports.toasts.ShowToast(TowerToast::QuestAvailable(game.Texts().GetToastFirstQuestAvailable()));
}

void TowerQuestManager::TickQuestState(TowerMatchQuestData& quest) {
    if (quest.questType != TowerMatchQuestGoalType::CREATE_NEW_BUILDINGS) {
        throw TowerError("Unimplemented quest type: " +
                         std::string(TowerMatchQuestGoalTypeMethods::GetStringOfType(quest.questType)));
    }
    if (!quest.isInitialized) {
        quest.questStartTotalCountOfElements = CountFinishedBuildings(quest.refBuildingCode);
        quest.isInitialized = true;
    }
    const int now = match.TotalPlayedRealSeconds();
    // With the last check at second 10, seconds 11 and 12 return here and second 13 checks again.
    if (now <= quest.lastTickCheckQuest + QUEST_CHECK_EVERY_SECONDS - 1) {
        return;
    }
    quest.lastTickCheckQuest = now;
    const int count = CountFinishedBuildings(quest.refBuildingCode);
    quest.lastCachedProgressCurrentCountOfElements = count;
    // Selling one of them does not make the quest harder.
    quest.questStartTotalCountOfElements = std::min(quest.questStartTotalCountOfElements, count);
    // A baseline of 5 and a goal of 4 finish at 9 buildings. If two are sold first, the baseline
    // falls to 3 and the quest finishes at 7.
    if (count >= quest.questStartTotalCountOfElements + quest.questTotalBuildings) {
        SetFinishedWithPendingPrizeParam(true);
    }
}

// Serves both a reached goal and a rejection, so a rejected quest also raises the completed count
// and sends the finished event. The quest stays in the state for its prize to be read from.
void TowerQuestManager::SetFinishedWithPendingPrizeParam(bool givePrize) {
    TowerMatchQuestState& q = match.Quests();
    if (!q.HasUnfinishedQuest()) {
        throw TowerError("SetFinishedWithPendingPrizeParam - no running quest");
    }
    q.currentActiveQuest->isFinished = true;
    q.currentActiveQuest->isPendingGivePrize = givePrize;
    // Restarts the wait for the next quest, which counts from here when the finish is later than
    // the creation.
    q.lastQuestFinishedAtRealSecond = match.TotalPlayedRealSeconds();
    ++q.totalQuestsComplete;
    match.GetGame().AnalyticsEventManager().SendEvent(TowerAnalyticsEventType::QUEST_FINISHED);
}

void TowerQuestManager::RequestCheckAtNextTick() {
    if (match.Quests().HasUnfinishedQuest()) {
        match.Quests().currentActiveQuest->lastTickCheckQuest = CHECK_AT_NEXT_TICK;
    }
}

void TowerQuestManager::RefreshProgressCount() {
    if (match.Quests().HasUnfinishedQuest()) {
        TowerMatchQuestData& quest = *match.Quests().currentActiveQuest;
        // Leaves the baseline and the time of the last check alone, so the next regular check
        // still decides whether the quest is finished.
        quest.lastCachedProgressCurrentCountOfElements = CountFinishedBuildings(quest.refBuildingCode);
    }
}

std::optional<TowerQuestPrize> TowerQuestManager::GivePendingPrizeIfAny() {
    TowerMatchQuestState& q = match.Quests();
    if (!q.HasUnpaidPrize()) {
        return std::nullopt;
    }
    TowerMatchQuestData& quest = *q.currentActiveQuest;
    // Cleared before anything is paid, so the prize is no longer marked as due while the gems and
    // the cash are added.
    quest.isPendingGivePrize = false;
    if (quest.totalGemsPrize > 0) {
        match.GetGame().PrefsManager().IncreasePremiumCurrency(
            quest.totalGemsPrize, TowerPremiumCurrencySourceType::OBTAINED_FROM_QUEST);
    }
    if (quest.totalMoneyPrize > 0.0) {
        match.IncreaseCashFromRevenue(quest.totalMoneyPrize,
                                      TowerMoneyTransactionType::INCOME_QUEST_COMPLETE);
    }
    return TowerQuestPrize{quest.totalGemsPrize, quest.totalMoneyPrize};
}

std::optional<TowerQuestPrize> TowerQuestManager::CheckPendingPrizeOncePerSecond() {
    const float now = match.GetGame().Platform().realTime.GetRealtimeSinceStartup();
    // The first call gets through because the stored time starts at -99. The time is renewed below
    // even when no prize is due.
    if (now - lastPrizeCheckRealTime < PRIZE_CHECK_REAL_SECONDS) {
        return std::nullopt;
    }
    lastPrizeCheckRealTime = now;
    return GivePendingPrizeIfAny();
}

TowerSaveDataQuestRaw TowerQuestManager::BuildSaveDataQuest() const {
    const TowerMatchQuestState& q = match.Quests();
    TowerSaveDataQuestRaw record;
    record.matchId = match.matchId;
    record.lastQuestCreatedAtRealSecond = q.lastQuestCreatedAtRealSecond;
    record.lastQuestFinishedAtRealSecond = q.lastQuestFinishedAtRealSecond;
    record.totalQuestsCreated = q.totalQuestsCreated;
    record.totalQuestsComplete = q.totalQuestsComplete;
    // The cached progress is not written; restoring sets it back to the baseline.
    if (q.HasUnfinishedQuest()) {
        const TowerMatchQuestData& quest = *q.currentActiveQuest;
        record.hasActiveQuest = true;
        record.questType = quest.questType;
        record.refBuildingCode = quest.refBuildingCode;
        record.questTotalBuildings = quest.questTotalBuildings;
        record.totalGemsPrize = quest.totalGemsPrize;
        record.totalMoneyPrize = quest.totalMoneyPrize;
        record.questStartTimeRealSeconds = quest.questStartTimeRealSeconds;
        record.questStartTotalCountOfElements = quest.questStartTotalCountOfElements;
    }
    return record;
}

bool TowerQuestManager::RestoreFromSaveData(const TowerSaveDataQuestRaw& record) {
    TowerMatchQuestState& q = match.Quests();
    // The counters come back before the quest is examined, so pacing and script position survive
    // even when the quest itself is refused.
    q.lastQuestCreatedAtRealSecond = record.lastQuestCreatedAtRealSecond;
    q.lastQuestFinishedAtRealSecond = record.lastQuestFinishedAtRealSecond;
    q.totalQuestsCreated = record.totalQuestsCreated;
    q.totalQuestsComplete = record.totalQuestsComplete;
    q.currentActiveQuest.reset();
    if (!record.hasActiveQuest) {
        return true;
    }
    std::string problem;
    // The saved type is optional, and an empty one also compares unequal, so past these tests it
    // holds a value and can be dereferenced below.
    if (record.questType != TowerMatchQuestGoalType::CREATE_NEW_BUILDINGS) {
        problem =
            "type " + (record.questType
                           ? std::string(TowerMatchQuestGoalTypeMethods::GetStringOfType(*record.questType))
                           : std::string("none"));
    } else if (!match.GetGame().ConfigTextFiles().HasBuildingTemplate(record.refBuildingCode)) {
        problem = "building " + record.refBuildingCode;
    } else if (record.questTotalBuildings < 1) {
        // Its progress would divide by its goal.
        problem = "goal " + std::to_string(record.questTotalBuildings);
    }
    if (!problem.empty()) {
        match.GetGame().Platform().log.Log("(NonExcep) quest not restored: " + problem);
        match.ReportError("LOAD_ERROR_CURR_QUEST");
        return false;
    }
    TowerMatchQuestData quest;
    quest.questType = *record.questType;
    quest.refBuildingCode = record.refBuildingCode;
    quest.questTotalBuildings = record.questTotalBuildings;
    quest.totalGemsPrize = record.totalGemsPrize;
    quest.totalMoneyPrize = record.totalMoneyPrize;
    quest.questStartTimeRealSeconds = record.questStartTimeRealSeconds;
    quest.isInitialized = true;
    quest.questStartTotalCountOfElements = record.questStartTotalCountOfElements;
    // Progress reads as none until the next check, which the following line makes due at once.
    quest.lastCachedProgressCurrentCountOfElements = record.questStartTotalCountOfElements;
    quest.lastTickCheckQuest = CHECK_AT_NEXT_TICK;
    q.currentActiveQuest = quest;
    return true;
}

int TowerQuestManager::CountFinishedBuildings(std::string_view code) const {
    // Passes true where the script's test for an existing building passes false: progress takes in
    // finished buildings only.
    return match.GetBuildingCount(code, true);
}
