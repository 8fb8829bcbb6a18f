// The quest panels of the match screen: the running quest's goal, prize and progress, its reject
// button with its confirmation, the wait for the next quest, and a completed quest's prize paid once.

#include <gtest/gtest.h>

#include "TowerMatchPanelsTestBed.h"
#include "base/TowerConstants.h"
#include "core/TowerQuestManager.h"
#include "screens/TowerPanelQuestFinished.h"
#include "screens/TowerPanelQuestProgress.h"
#include "screens/TowerPanelQuestWait.h"

namespace {

constexpr const char* PROGRESS = "PanelQuestProgress/";

// A running quest of the tower: count buildings of the code, `built` of them finished since it began.
TowerMatchQuestData& RunQuest(TowerMatchPanelsTestBed& s, std::string_view code, int count, int built = 0) {
    s.match->QuestManager().CreateNewQuestWithParams(code, count);
    TowerMatchQuestData& quest = *s.match->Quests().currentActiveQuest;
    quest.questStartTotalCountOfElements -= built;
    return quest;
}

int ShownMarks(TowerMatchPanelsTestBed& s, bool isComplete) {
    int count = 0;
    for (int i = 0; i < TowerPanelQuestProgress::MAX_MARKS; ++i) {
        TowerUiElement& mark = s.Find(std::string(PROGRESS) + "Progress/Marks/Mark" + std::to_string(i));
        const bool isMarkComplete = mark.image->spriteName == "ui_quest_mark_complete";
        count += mark.IsVisibleInHierarchy() && isMarkComplete == isComplete ? 1 : 0;
    }
    return count;
}

}  // namespace

TEST(TowerMatchQuestPanels, TheQuestIconOpensTheRunningQuestOrTheWaitForTheNext) {
    TowerMatchPanelsTestBed s;
    s.panels->ShowQuestPanel();
    EXPECT_TRUE(s.modal->IsPanelShowing(TowerPanelQuestWait::PANEL_NAME)) << "no quest yet";
    EXPECT_EQ(s.Text("PanelQuestWait/Minutes"),
              std::to_string(s.match->QuestManager().GetTimeLeftMinutesForNextQuest()) + "min");

    TowerMatchQuestData& quest = RunQuest(s, TowerConstants::BUILD_PARKING_SPOT_REGULAR, 6);
    s.panels->ShowQuestPanel();
    EXPECT_TRUE(s.modal->IsPanelShowing(TowerPanelQuestProgress::PANEL_NAME));
    EXPECT_EQ(quest.toastClickedCount, 1) << "each opening is counted";

    s.match->QuestManager().SetFinishedWithPendingPrizeParam(false);
    s.panels->ShowQuestPanel();
    EXPECT_TRUE(s.modal->IsPanelShowing(TowerPanelQuestWait::PANEL_NAME)) << "a finished quest is not shown";
}

// The pie and the marks: a mark per building asked for, the built ones ticked, and the share done
// never divided by a goal of 0 nor past the whole.
TEST(TowerMatchQuestPanels, TheProgressShowsWhatIsBuiltOfWhatIsAsked) {
    struct Case {
        int total;
        int built;
        float share;
        const char* percent;
        const char* completed;
        int ticked;
        int open;
    };
    const Case cases[] = {
        {6, 0, 0.0f, "0%", "Completed: 0 of 6", 0, 6},
        {6, 3, 0.5f, "50%", "Completed: 3 of 6", 3, 3},
        {4, 4, 1.0f, "100%", "Completed: 4 of 4", 4, 0},
        {1, 3, 1.0f, "100%", "Completed: 1 of 1", 1, 0},
        {9, 2, 2.0f / 9.0f, "22%", "Completed: 2 of 9", 0, 0},
        {0, 0, 0.0f, "0%", "Completed: 0 of 0", 0, 0},
        {0, 2, 0.0f, "0%", "Completed: 0 of 0", 0, 0},
    };
    for (const Case& c : cases) {
        TowerMatchPanelsTestBed s;
        TowerMatchQuestData& quest =
            RunQuest(s, TowerConstants::BUILD_OFFICE_SMALL, std::max(c.total, 1), c.built);
        // A goal of 0 is refused at load; the panel still must not divide by it.
        quest.questTotalBuildings = c.total;
        s.panels->ShowPanelQuestProgress(true);
        const std::string at = "goal " + std::to_string(c.total) + ", built " + std::to_string(c.built);
        EXPECT_FLOAT_EQ(s.Find(std::string(PROGRESS) + "Progress/Pie/Fill").image->fillAmount, c.share) << at;
        EXPECT_EQ(s.Text(std::string(PROGRESS) + "Progress/Pie/Percent"), c.percent) << at;
        EXPECT_EQ(s.Text(std::string(PROGRESS) + "Progress/Completed"), c.completed) << at;
        EXPECT_EQ(ShownMarks(s, true), c.ticked) << at;
        EXPECT_EQ(ShownMarks(s, false), c.open) << at;
    }
    EXPECT_FLOAT_EQ(TowerPanelQuestProgress::ProgressShare(3, 0), 0.0f);
    EXPECT_FLOAT_EQ(TowerPanelQuestProgress::ProgressShare(-1, 4), 0.0f);
}

TEST(TowerMatchQuestPanels, TheGoalAndThePrizeAreTheQuestsAndAPrizeOfNoGemsStillShowsTimesZero) {
    TowerMatchPanelsTestBed s;
    TowerMatchQuestData& quest = RunQuest(s, TowerConstants::BUILD_PARKING_SPOT_REGULAR, 6);
    quest.totalGemsPrize = 0;
    quest.totalMoneyPrize = 25'000.0;
    s.panels->ShowPanelQuestProgress(true);
    EXPECT_EQ(s.Text(std::string(PROGRESS) + "Goal"), "Build 6 x Parking Spot and get:");
    EXPECT_EQ(s.Text(std::string(PROGRESS) + "Prize/Gems/Count"), "x 0");
    EXPECT_EQ(s.Text(std::string(PROGRESS) + "Prize/Money/Value"), "$25K");
}

// The button shows once the tower has created more than ten quests; a first press asks to confirm,
// the second ends the quest without its prize and shows the wait for the next.
TEST(TowerMatchQuestPanels, RejectingAQuestTakesTwoPressesAndOnlyAfterTheTenthQuest) {
    for (const int created : {1, 10, 11}) {
        TowerMatchPanelsTestBed s;
        RunQuest(s, TowerConstants::BUILD_OFFICE_SMALL, 2);
        s.match->Quests().totalQuestsCreated = created;
        s.panels->ShowPanelQuestProgress(true);
        EXPECT_EQ(s.IsShown(std::string(PROGRESS) + TowerPanelQuestProgress::REJECT_BUTTON_PATH.data()),
                  created > 10)
            << created << " quests created";
    }
    TowerMatchPanelsTestBed s;
    TowerMatchQuestData& quest = RunQuest(s, TowerConstants::BUILD_OFFICE_SMALL, 2);
    quest.totalGemsPrize = 4;
    s.match->Quests().totalQuestsCreated = 11;
    const std::string reject = std::string(PROGRESS) + "ButtonRejectCurrentQuest";
    s.panels->ShowPanelQuestProgress(true);
    EXPECT_EQ(s.Text(reject + "/Text"), "Reject Quest");
    s.Press(reject);
    EXPECT_EQ(s.Text(reject + "/Text"), "Confirm Reject");
    EXPECT_TRUE(s.match->Quests().HasUnfinishedQuest()) << "one press only asks";
    // Closed and opened again from the icon, the confirmation is forgotten.
    s.modal->CloseAll();
    s.panels->ShowQuestPanel();
    EXPECT_EQ(s.Text(reject + "/Text"), "Reject Quest");
    s.Press(reject);
    s.Press(reject);
    EXPECT_FALSE(s.match->Quests().HasUnfinishedQuest());
    EXPECT_TRUE(s.modal->IsPanelShowing(TowerPanelQuestWait::PANEL_NAME));
    s.Seconds(3.0f);
    EXPECT_EQ(s.Gems(), 0) << "a rejected quest pays nothing";
    EXPECT_FALSE(s.modal->IsPanelShowing(TowerPanelQuestFinished::PANEL_NAME));
}

// A quest that finished between the two presses is not rejected: the press says why instead.
TEST(TowerMatchQuestPanels, TheRejectIsAskedAgainAtTheConfirmingPress) {
    TowerMatchPanelsTestBed s;
    RunQuest(s, TowerConstants::BUILD_OFFICE_SMALL, 2);
    s.match->Quests().totalQuestsCreated = 12;
    s.panels->ShowPanelQuestProgress(true);
    s.Press(std::string(PROGRESS) + "ButtonRejectCurrentQuest");
    s.match->QuestManager().SetFinishedWithPendingPrizeParam(true);
    s.Press(std::string(PROGRESS) + "ButtonRejectCurrentQuest");
    EXPECT_EQ(s.ErrorToasts(), std::vector<std::string>{"There is no quest to turn down."});
    EXPECT_TRUE(s.match->Quests().HasUnpaidPrize()) << "the completed quest keeps its prize";
}

TEST(TowerMatchQuestPanels, ACompletedQuestsPrizeIsPaidOnceAndShown) {
    TowerMatchPanelsTestBed s;
    TowerMatchQuestData& quest = RunQuest(s, TowerConstants::BUILD_OFFICE_SMALL, 3);
    quest.totalGemsPrize = 7;
    quest.totalMoneyPrize = 12'000.0;
    const double moneyBefore = s.match->currentMoney;
    s.panels->ShowPanelSettings();
    s.match->QuestManager().SetFinishedWithPendingPrizeParam(true);
    s.Seconds(1.5f);
    EXPECT_EQ(s.Gems(), 7);
    EXPECT_DOUBLE_EQ(s.match->currentMoney, moneyBefore + 12'000.0);
    EXPECT_TRUE(s.modal->IsPanelShowing(TowerPanelQuestFinished::PANEL_NAME)) << "in place of the settings";
    EXPECT_EQ(s.Text("PanelQuestFinished/Goal"), "Build 3 x Small Office");
    EXPECT_EQ(s.Text("PanelQuestFinished/Prize/Gems/Count"), "x 7");
    EXPECT_EQ(s.Text("PanelQuestFinished/Prize/Money/Value"), "$12K");
    EXPECT_EQ(s.audio.effects.back(), TowerSoundManager::SOUND_MONEY_COINS);

    // Only its button closes it, and nothing is paid again.
    s.modal->HandleBackgroundTap();
    EXPECT_TRUE(s.modal->IsPanelShowing(TowerPanelQuestFinished::PANEL_NAME));
    s.Press("PanelQuestFinished/ButtonOk");
    EXPECT_FALSE(s.modal->IsShowing());
    s.Seconds(5.0f);
    EXPECT_EQ(s.Gems(), 7);
    EXPECT_DOUBLE_EQ(s.match->currentMoney, moneyBefore + 12'000.0);
    EXPECT_FALSE(s.modal->IsShowing()) << "shown once";
}

// The progress panel follows the tower while it is open.
TEST(TowerMatchQuestPanels, AnOpenProgressPanelCountsBuildingsFinishedMeanwhile) {
    TowerMatchPanelsTestBed s(2);
    RunQuest(s, TowerConstants::BUILD_OFFICE_SMALL, 4);
    s.panels->ShowPanelQuestProgress(true);
    EXPECT_EQ(s.Text(std::string(PROGRESS) + "Progress/Completed"), "Completed: 0 of 4");
    const int floor = s.match->GroundFloorIndex() + 1;
    s.match->CreateBuildingOnTile(TowerConstants::BUILD_OFFICE_SMALL, {floor, 0}, true);
    s.match->CreateBuildingOnTile(TowerConstants::BUILD_OFFICE_SMALL, {floor, 2}, true);
    // Free buildings finish within the next ticks.
    s.t.AdvanceSeconds(4);
    s.Seconds(1.1f);
    EXPECT_EQ(s.Text(std::string(PROGRESS) + "Progress/Completed"), "Completed: 2 of 4");
    EXPECT_EQ(ShownMarks(s, true), 2);
}
