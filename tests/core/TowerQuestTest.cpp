/*
 * Plays the quest cycle of a match through: a quest falls due, buildings finished after it count
 * against a baseline, the prize is paid and the wait for the next begins. Time moves in two ways,
 * and the choice matters: AdvanceSeconds also lets the match screen pay a finished quest, while
 * ClockFrames leaves the prize due. Progress is the number of matching buildings standing minus
 * the baseline taken at creation, so a test must create its quest before placing the offices meant
 * to count. Saving is part of the cycle too, because building the save data pays a prize that is
 * still due.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "base/TowerConstants.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerRejectQuestAction.h"
#include "data/TowerPrefsManager.h"
#include "data/TowerSaveDataMainHeaderRaw.h"
#include "data/TowerSaveDataQuestRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "support/TowerTestGame.h"

namespace {

using C = TowerConstants;

// One frame without the match screen's prize check: the clock alone.
void ClockFrames(TowerTestGame& t, TowerCurrentMatch& m, int seconds) {
    // Time goes in steps of one second, not in one jump, so that work the match does second by
    // second gets its turn. The clock has to move before the frame is updated, or the match would
    // tick on the old time.
    for (int i = 0; i < seconds; ++i) {
        t.clock.Advance(1.0);
        t.game->UpdateFrame();
        m.RunFrameStartHousekeeping();
        m.UpdateTickTime();
    }
}

// An office placed and finished at once; the building.
TowerBuildingBaseRaw& FinishedOffice(TowerTestGame& t, TowerCurrentMatch& m, int floor, int tile) {
    // GoogleTest's ASSERT macros need a function that returns void, so a refused placement throws
    // here and ends the test before a wrong building is used.
    if (!m.TryPlaceBuilding(C::BUILD_OFFICE_SMALL, {floor, tile})) {
        throw TowerError("office refused");
    }
    // The id is read straight after the placement, while it still names this office. The reference
    // points into the match and must not be used once the office is sold.
    TowerBuildingBaseRaw& office = *m.GetBuildingById(m.lastUsedBuildingId);
    // The minimum only ever shortens the time left: 1 second at most remains, which the single
    // frame below uses up.
    office.baseConstructionTimeLeftSecs = std::min(office.baseConstructionTimeLeftSecs, 1.0f);
    ClockFrames(t, m, 1);
    return office;
}

// A quest for offices, in place of the scripted first one.
TowerMatchQuestData& OfficeQuest(TowerCurrentMatch& m, int count) {
    // Takes the place of the current quest and skips the wait. The offices already standing become
    // the baseline, and the returned reference should be used only while this quest is the current
    // one.
    m.QuestManager().CreateNewQuestWithParams(C::BUILD_OFFICE_SMALL, count);
    return *m.Quests().currentActiveQuest;
}

// Saves and reloads in one step without touching the game's open match: the caller gets a second,
// separate match. Building the records is not a pure read, since it pays a due prize into m first.
std::unique_ptr<TowerCurrentMatch> SavedAndLoaded(TowerTestGame& t, TowerCurrentMatch& m,
                                                  TowerCurrentMatch::TowerLoadProblems& problems) {
    const TowerSaveDataMainHeaderRaw records = m.BuildSaveDataMatch();
    return TowerCurrentMatch::BuildCurrentMatchFromSaveData(*t.game, records, problems);
}

}  // namespace

// The due second is the later of the last creation and the last finish plus a delay of 60 for a
// tower without quests: -1 + 60 = 59.
TEST(TowerQuest, ANewTowerGetsSixParkingSpotsAtSecond59WithTheQuestToast) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    // Stops at 58, one second short, so that the single step further down lands exactly on the due
    // second.
    while (m.TotalPlayedRealSeconds() < 58) {
        t.AdvanceSeconds(1);
    }
    EXPECT_FALSE(m.Quests().currentActiveQuest) << "both times start at -1: the first waits until 59";
    EXPECT_EQ(m.QuestManager().GetNextQuestCanBeCreatedAtRealTimeSeconds(), 59);
    t.AdvanceSeconds(1);
    ASSERT_EQ(m.TotalPlayedRealSeconds(), 59);
    ASSERT_TRUE(m.Quests().currentActiveQuest);
    const TowerMatchQuestData& quest = *m.Quests().currentActiveQuest;
    EXPECT_EQ(quest.refBuildingCode, C::BUILD_PARKING_SPOT_REGULAR);
    EXPECT_EQ(quest.questTotalBuildings, 6);
    EXPECT_EQ(quest.questStartTimeRealSeconds, 59);
    EXPECT_TRUE(quest.isInitialized) << "the baseline is taken at creation";
    // The product is 33,600, so the floor of 70,000 applies instead.
    EXPECT_DOUBLE_EQ(quest.totalMoneyPrize, 70'000.0) << "6 x 8,000 x 0.7 is below the least prize";
    // Both amounts are accepted, so the test does not depend on which of them the quest was given.
    EXPECT_TRUE(quest.totalGemsPrize == 2 || quest.totalGemsPrize == 3);
    EXPECT_EQ(m.Quests().totalQuestsCreated, 1);
    EXPECT_EQ(m.Quests().lastQuestCreatedAtRealSecond, 59);
    // Calling back() on an empty container is undefined, hence the ASSERT before the two reads.
    ASSERT_FALSE(t.recording.toasts.toasts.empty());
    EXPECT_EQ(t.recording.toasts.toasts.back().kind, "NEW_QUEST_AVAILABLE");
    EXPECT_EQ(t.recording.toasts.toasts.back().text, "New Quest Available!");
}

TEST(TowerQuest, TheDelayGrowsWithTheQuestsCreated) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    struct Case {
        int created;
        int delay;
    };
    // The rows sit on both sides of each step: 60 s up to 3 quests, 125 s from 4 to 12. From 13 on
    // they fit a minute for each quest created, 13 x 60 = 780 and 20 x 60 = 1,200, until 1,800 is
    // reached; 40 quests wait no longer than 30.
    const Case cases[] = {{0, 60},   {3, 60},     {4, 125},    {12, 125},
                          {13, 780}, {20, 1'200}, {30, 1'800}, {40, 1'800}};
    // The two times differ so that the wrong choice would show: with no quest created the answer
    // must be 400 + 60 = 460, not 100 + 60 = 160.
    m.Quests().lastQuestCreatedAtRealSecond = 100;
    m.Quests().lastQuestFinishedAtRealSecond = 400;
    for (const Case& c : cases) {
        m.Quests().totalQuestsCreated = c.created;
        EXPECT_EQ(m.QuestManager().GetNextQuestCanBeCreatedAtRealTimeSeconds(), 400 + c.delay)
            << c.created << " created; the later of creation and finish counts";
    }
    // Minutes left: at least one, the part of a minute dropped.
    m.Quests().totalQuestsCreated = 0;
    // Undoes the 100 set above, which could otherwise be later than the finish times below and
    // decide the result.
    m.Quests().lastQuestCreatedAtRealSecond = -1;
    const int now = m.TotalPlayedRealSeconds();
    // The 60 taken off is the delay for zero quests, which the manager adds back.
    m.Quests().lastQuestFinishedAtRealSecond = now + 30 - 60;
    EXPECT_EQ(m.QuestManager().GetTimeLeftMinutesForNextQuest(), 1) << "30 s left";
    // The finish lies 90 s ahead and the delay adds 60, so 150 s remain: two whole minutes, with
    // the last 30 s dropped.
    m.Quests().lastQuestFinishedAtRealSecond = now + 150 - 60;
    EXPECT_EQ(m.QuestManager().GetTimeLeftMinutesForNextQuest(), 2) << "150 s left";
}

TEST(TowerQuest, TheScriptThenRandomDrawsOfUnlockedTypes) {
    TowerTestGame shipped(TowerTestGame::DefaultStart(), TowerTestGame::ShippedConfigFolder());
    TowerCurrentMatch& first = shipped.StartNewMatch();
    const std::string script[] = {"BUILD_PARKING_SPOT_REGULAR",
                                  "BUILD_OFFICE_SMALL",
                                  "BUILD_HOTEL_SMALL",
                                  "BUILD_CAFE_SMALL",
                                  "BUILD_PARKING_SPOT_REGULAR",
                                  "BUILD_OFFICE_SMALL",
                                  "BUILD_HOTEL_SMALL",
                                  "BUILD_CAFE_SMALL",
                                  "BUILD_SHOP_TINY",
                                  "BUILD_BAR_SMALL",
                                  "BUILD_OFFICE_SMALL",
                                  "BUILD_PARKING_SPOT_REGULAR",
                                  "BUILD_BILLBOARD"};
    // Runs in step with the script array: entry c is the number of buildings for the type at the
    // same index.
    const int counts[] = {6, 6, 4, 1, 6, 6, 4, 1, 1, 1, 6, 6, 1};
    for (int c = 0; c < 13; ++c) {
        // The counter picks the place in the script, so setting it before each creation ties quest
        // c to entry c. Creating at once also replaces the unfinished quest of the previous pass,
        // with no wait between them.
        first.Quests().totalQuestsCreated = c;
        first.QuestManager().CreateNewQuestNow();
        EXPECT_EQ(first.Quests().currentActiveQuest->refBuildingCode, script[c]) << "quest " << c;
        EXPECT_EQ(first.Quests().currentActiveQuest->questTotalBuildings, counts[c]) << "quest " << c;
    }
    // With a billboard standing, the 13th is drawn; every draw is of a type the tower has unlocked.
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(2);
    // The billboard has to be unlocked before it can be placed, and an entry in the purchased list
    // does that.
    m.purchasedUnlockedBuildings.emplace_back(C::BUILD_BILLBOARD);
    ASSERT_TRUE(m.TryPlaceBuilding(C::BUILD_BILLBOARD, {m.unlockedFloorIndexMax, 10}));
    for (int i = 0; i < 30; ++i) {
        // Alternates between 12, the script's last entry, and 13, the first count beyond it. Each
        // gets 15 draws, so both ways into the random choice are tried.
        m.Quests().totalQuestsCreated = 12 + (i % 2);
        m.QuestManager().CreateNewQuestNow();
        const TowerMatchQuestData& quest = *m.Quests().currentActiveQuest;
        EXPECT_NE(quest.refBuildingCode, C::BUILD_BILLBOARD);
        EXPECT_TRUE(m.IsBuildingTypeUnlocked(quest.refBuildingCode)) << quest.refBuildingCode;
        EXPECT_GE(quest.questTotalBuildings, 1);
        EXPECT_LE(quest.questTotalBuildings, 5);
    }
}

// The numbers to compare are read after the quest exists and before the office is paid for, so
// price and prize can be told apart.
TEST(TowerQuest, CompletingPaysThePrizeOnceAndTheNextWaitsItsDelay) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(2);
    const int g = m.GroundFloorIndex();
    TowerMatchQuestData& quest = OfficeQuest(m, 1);
    const int gems = t.game->PrefsManager().GetPremiumCurrency();
    const double money = m.currentMoney;
    // Still under construction: it does not count.
    ASSERT_TRUE(m.TryPlaceBuilding(C::BUILD_OFFICE_SMALL, {g + 1, 3}));
    // No frame runs between the two readings, so the difference is the price alone, without income
    // mixed in.
    const double price = money - m.currentMoney;
    t.AdvanceSeconds(5);
    EXPECT_FALSE(m.Quests().currentActiveQuest->isFinished);
    // Finished: the first second after checks at once, and the screen's next check pays.
    m.GetBuildingById(m.lastUsedBuildingId)->baseConstructionTimeLeftSecs = 0.5f;
    t.AdvanceSeconds(1);
    ASSERT_TRUE(m.Quests().currentActiveQuest->isFinished);
    EXPECT_FALSE(m.Quests().currentActiveQuest->isPendingGivePrize) << "paid in the same frame";
    EXPECT_EQ(t.game->PrefsManager().GetPremiumCurrency(), gems + quest.totalGemsPrize);
    // The bracket is the balance right after the purchase. What exceeds it came in during the six
    // seconds since: the prize plus ordinary income, which is why a range is checked and not one
    // amount.
    const double paid = m.currentMoney - (money - price);
    EXPECT_GE(paid, 70'000.0);
    EXPECT_LT(paid, 70'000.0 + 20'000.0) << "the prize and at most the early free money";
    EXPECT_EQ(m.Quests().totalQuestsComplete, 1);
    const int finishedAt = m.Quests().lastQuestFinishedAtRealSecond;
    EXPECT_EQ(finishedAt, m.TotalPlayedRealSeconds());

    const double afterPrize = m.currentMoney;
    EXPECT_FALSE(m.QuestManager().GivePendingPrizeIfAny()) << "nothing is paid twice";
    EXPECT_EQ(m.currentMoney, afterPrize);
    // Ends one second before the next quest is due. With one quest created the delay is still 60
    // s, counted from the finish because that is later than the creation.
    while (m.TotalPlayedRealSeconds() < finishedAt + 59) {
        t.AdvanceSeconds(1);
    }
    EXPECT_TRUE(m.Quests().currentActiveQuest->isFinished) << "the next waits 60 s from the finish";
    t.AdvanceSeconds(1);
    // A finished quest does not become unfinished again, so this shows that a new one has taken
    // its place.
    EXPECT_FALSE(m.Quests().currentActiveQuest->isFinished);
    EXPECT_EQ(m.Quests().currentActiveQuest->questStartTimeRealSeconds, finishedAt + 60);
}

// Two offices stand, so the baseline is 2. After one is sold it must drop to 1: the next office
// then makes 2 standing - 1 = 1 done, where the old baseline would give 2 - 2 = 0 and cost the
// player a building.
TEST(TowerQuest, SellingOneOfItsBuildingsLowersTheBaseline) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(2);
    const int g = m.GroundFloorIndex();
    TowerBuildingBaseRaw& first = FinishedOffice(t, m, g + 1, 3);
    FinishedOffice(t, m, g + 1, 7);
    OfficeQuest(m, 2);
    EXPECT_EQ(m.Quests().currentActiveQuest->questStartTotalCountOfElements, 2);
    ASSERT_TRUE(m.SellBuilding(first));
    // The match gets a few seconds to take in the sale before the baseline is read; the reference
    // first is not used from here on.
    ClockFrames(t, m, 4);
    EXPECT_EQ(m.Quests().currentActiveQuest->questStartTotalCountOfElements, 1);
    FinishedOffice(t, m, g + 2, 3);
    ClockFrames(t, m, 3);
    EXPECT_EQ(m.Quests().currentActiveQuest->GetQuestProgressCount(), 1) << "one of two, not zero";
    FinishedOffice(t, m, g + 2, 7);
    // Three offices stand against a baseline of 1, which makes the two asked for.
    EXPECT_TRUE(m.Quests().currentActiveQuest->isFinished);
}

TEST(TowerQuest, TheQuestComesBackFromItsSaveWithItsBaselineAndProgress) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(2);
    const int g = m.GroundFloorIndex();
    // Built before the quest: they never count, even though the quest is saved before its first check.
    FinishedOffice(t, m, g + 1, 3);
    FinishedOffice(t, m, g + 1, 7);
    OfficeQuest(m, 4);
    TowerCurrentMatch::TowerLoadProblems problems;
    auto loaded = SavedAndLoaded(t, m, problems);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(problems.Any());
    ASSERT_TRUE(loaded->Quests().HasUnfinishedQuest());
    // Two standing minus two in the baseline leaves no progress, so the reloaded quest still asks
    // for four new offices.
    EXPECT_EQ(loaded->Quests().currentActiveQuest->questStartTotalCountOfElements, 2);
    EXPECT_EQ(loaded->Quests().currentActiveQuest->questTotalBuildings, 4);

    // Two of four built, saved and loaded: two more to go.
    FinishedOffice(t, m, g + 2, 3);
    FinishedOffice(t, m, g + 2, 7);
    ClockFrames(t, m, 3);
    // Four offices stand now, less the baseline of 2.
    ASSERT_EQ(m.Quests().currentActiveQuest->GetQuestProgressCount(), 2);
    const TowerSaveDataMainHeaderRaw records = m.BuildSaveDataMatch();
    ASSERT_TRUE(records.currentQuestSaveDataRaw);
    const TowerSaveDataQuestRaw& line = *records.currentQuestSaveDataRaw;
    EXPECT_TRUE(line.hasActiveQuest);
    EXPECT_EQ(line.refBuildingCode, C::BUILD_OFFICE_SMALL);
    // The line carries the baseline and the goal; progress follows from the buildings that are
    // loaded. A lost baseline would therefore change the progress.
    EXPECT_EQ(line.questStartTotalCountOfElements, 2);
    // The text line carries it too.
    const auto reread = TowerSaveDataQuestRaw::BuildQuestFromSaveString(line.GetSaveString());
    ASSERT_TRUE(reread);
    EXPECT_EQ(*reread, line);
    // The loaded match becomes the game's open one, so that AdvanceSeconds drives it. The test
    // goes on with again and leaves m alone.
    t.game->AdoptLoadedMatch(TowerCurrentMatch::BuildCurrentMatchFromSaveData(*t.game, records, problems));
    TowerCurrentMatch& again = *t.game->CurrentMatch();
    // Gives the loaded quest time for its checks. With a baseline of 0 the four offices would
    // count as four of four and the quest would finish here.
    t.AdvanceSeconds(4);
    ASSERT_TRUE(again.Quests().HasUnfinishedQuest()) << "not complete at once on reload";
    EXPECT_EQ(again.Quests().currentActiveQuest->GetQuestProgressCount(), 2);
}

TEST(TowerQuest, APrizeDueIsPaidBeforeSavingAndNoQuestReplacesIt) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(2);
    const int g = m.GroundFloorIndex();
    OfficeQuest(m, 1);
    // The helper runs the clock without the screen's prize check, so the quest finishes but its
    // prize stays due.
    FinishedOffice(t, m, g + 1, 3);
    ASSERT_TRUE(m.Quests().HasUnpaidPrize());
    // Long past the delay, without the screen paying: the finished quest stays, no new one comes.
    ClockFrames(t, m, 400);
    ASSERT_TRUE(m.Quests().HasUnpaidPrize());
    EXPECT_EQ(m.Quests().totalQuestsCreated, 1);

    const double before = m.currentMoney;
    const int gems = t.game->PrefsManager().GetPremiumCurrency();
    // This call pays the due prize into the open match before it writes the records. No frame runs
    // around it, so the money grows by exactly the prize and can be compared without a range.
    const TowerSaveDataMainHeaderRaw records = m.BuildSaveDataMatch();
    EXPECT_FALSE(m.Quests().HasUnpaidPrize());
    EXPECT_DOUBLE_EQ(m.currentMoney, before + 70'000.0);
    EXPECT_DOUBLE_EQ(records.currentMoney, m.currentMoney) << "the prize is in the save";
    EXPECT_EQ(t.game->PrefsManager().GetPremiumCurrency(),
              gems + m.Quests().currentActiveQuest->totalGemsPrize);
    EXPECT_FALSE(records.currentQuestSaveDataRaw->hasActiveQuest) << "a finished quest saves as none";
    EXPECT_EQ(records.currentQuestSaveDataRaw->totalQuestsComplete, 1);
    EXPECT_FALSE(m.QuestManager().GivePendingPrizeIfAny()) << "and it is not paid again";
    // One second is enough, because the delay ran out long ago during the 400 seconds above; only
    // the unpaid prize held the next quest back.
    ClockFrames(t, m, 1);
    EXPECT_EQ(m.Quests().totalQuestsCreated, 2) << "once paid, the next comes";
}

// Each row spoils one field of an otherwise loadable quest. The load must still return a match,
// with the quest dropped and flagged, so a bad quest does not cost the player the tower.
TEST(TowerQuest, ASavedQuestThatCannotRunIsReportedAndLeftOut) {
    struct Case {
        const char* name;
        std::optional<TowerMatchQuestGoalType> type;
        std::string code;
        int goal;
    };
    const Case cases[] = {
        {"goal of 0 (its progress divides by it)", TowerMatchQuestGoalType::CREATE_NEW_BUILDINGS,
         "BUILD_OFFICE_SMALL", 0},
        {"negative goal", TowerMatchQuestGoalType::CREATE_NEW_BUILDINGS, "BUILD_OFFICE_SMALL", -3},
        {"unimplemented type", TowerMatchQuestGoalType::UPGRADE_EXISTING_BUILDINGS, "BUILD_OFFICE_SMALL", 2},
        {"no type", std::nullopt, "BUILD_OFFICE_SMALL", 2},
        {"unknown building", TowerMatchQuestGoalType::CREATE_NEW_BUILDINGS, "BUILD_NOTHING", 2},
    };
    for (const Case& c : cases) {
        // A fresh game for each row keeps the log its own, so an error reported for an earlier row
        // cannot satisfy the check below.
        TowerTestGame t;
        TowerCurrentMatch& m = t.StartMatchWithFreeFloors(1);
        TowerSaveDataMainHeaderRaw records = m.BuildSaveDataMatch();
        TowerSaveDataQuestRaw& quest = *records.currentQuestSaveDataRaw;
        // A number a new tower would not have, so that finding 5 after the load proves the counter
        // came from the save.
        quest.totalQuestsCreated = 5;
        // Without this flag the record stands for no active quest, and the spoiled fields would
        // not be put to the test.
        quest.hasActiveQuest = true;
        quest.questType = c.type;
        quest.refBuildingCode = c.code;
        quest.questTotalBuildings = c.goal;
        TowerCurrentMatch::TowerLoadProblems problems;
        auto loaded = TowerCurrentMatch::BuildCurrentMatchFromSaveData(*t.game, records, problems);
        ASSERT_TRUE(loaded) << c.name;
        EXPECT_TRUE(problems.quest) << c.name;
        EXPECT_FALSE(loaded->Quests().currentActiveQuest) << c.name;
        EXPECT_EQ(loaded->Quests().totalQuestsCreated, 5) << c.name << ": the counters stay";
        EXPECT_TRUE(t.log.Contains("ReportError: LOAD_ERROR_CURR_QUEST")) << c.name;
    }
}

TEST(TowerQuest, RejectingFinishesWithoutPrizeAndTheNextComesAfterTheDelay) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    // A check yields a refusal or nothing, so true means the action may not run.
    EXPECT_TRUE(TowerRejectQuestAction{}.Check(m)) << "no quest yet";
    t.AdvanceSeconds(59);
    ASSERT_TRUE(m.Quests().HasUnfinishedQuest());
    const double money = m.currentMoney;
    const int gems = t.game->PrefsManager().GetPremiumCurrency();
    const TowerActionOutcome done = TowerRunAction(TowerRejectQuestAction{}, m);
    ASSERT_TRUE(done.IsDone());
    const int rejectedAt = m.TotalPlayedRealSeconds();
    EXPECT_TRUE(m.Quests().currentActiveQuest->isFinished);
    EXPECT_EQ(m.Quests().totalQuestsComplete, 1) << "a rejected quest counts as finished";
    EXPECT_TRUE(TowerRejectQuestAction{}.Check(m)) << "nothing left to reject";
    // Stops one second short of the 60 s that run from the rejection. Other income arrives
    // meanwhile, so money is only required to stay below the least prize.
    t.AdvanceSeconds(59);
    EXPECT_EQ(t.game->PrefsManager().GetPremiumCurrency(), gems) << "no prize";
    EXPECT_LT(m.currentMoney - money, 70'000.0);
    EXPECT_EQ(m.Quests().totalQuestsCreated, 1);
    t.AdvanceSeconds(1);
    ASSERT_EQ(m.Quests().totalQuestsCreated, 2);
    EXPECT_EQ(m.Quests().lastQuestCreatedAtRealSecond, rejectedAt + 60);
    EXPECT_EQ(m.Quests().currentActiveQuest->refBuildingCode, C::BUILD_OFFICE_SMALL) << "the script's second";
}
