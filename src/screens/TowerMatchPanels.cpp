/*
 * Builds the match screen's panels, wires the buttons of the two quest panels and routes each Show
 * call to the panel concerned. Update runs the double-tap panel on every call and a slower pass
 * about once a second, which may open the rating or prize panel and then redraws the panel that is
 * open. The quest panels share one flag, questProgressPanelConfirmClickedOnce: it is true between
 * the first and second press of the reject button, and both the handlers and the redraw read it.
 * The match is looked up in each method that needs it, as it can be null.
 */
#include "screens/TowerMatchPanels.h"

#include "core/TowerActionResult.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerQuestManager.h"
#include "core/TowerRejectQuestAction.h"
#include "core/TowerTranslationManager.h"
#include "screens/TowerModalPanelContainer.h"
#include "screens/TowerPanelAboutBuilding.h"
#include "screens/TowerPanelBuildingUnlocked.h"
#include "screens/TowerPanelExplainDoubleClick.h"
#include "screens/TowerPanelQuestFinished.h"
#include "screens/TowerPanelQuestProgress.h"
#include "screens/TowerPanelQuestWait.h"
#include "screens/TowerPanelRateTheGame.h"
#include "screens/TowerPanelSettings.h"
#include "screens/TowerPanelVip.h"
#include "services/TowerSoundManager.h"

std::span<const std::string_view> TowerMatchPanels::LayoutNames() {
    // Static storage keeps the array alive after the return, as the span only points at it. A
    // panel added to this class needs its layout here and its name in IsShowingAnyPanel.
    static constexpr std::string_view NAMES[] = {TowerPanelQuestFinished::LAYOUT_NAME,
                                                 TowerPanelQuestProgress::LAYOUT_NAME,
                                                 TowerPanelQuestWait::LAYOUT_NAME,
                                                 TowerPanelSettings::LAYOUT_NAME,
                                                 TowerPanelRateTheGame::LAYOUT_NAME,
                                                 TowerPanelAboutBuilding::LAYOUT_NAME,
                                                 TowerPanelBuildingUnlocked::LAYOUT_NAME,
                                                 TowerPanelExplainDoubleClick::LAYOUT_NAME,
                                                 TowerPanelVip::LAYOUT_NAME};
    return NAMES;
}

// The context and hooks are set before the body runs, since the panels are made from them. Several
// callbacks capture this, so they rely on the object staying at one address; the deleted copy
// operations keep it there.
TowerMatchPanels::TowerMatchPanels(TowerMatchPanelContext panelContext, Hooks panelHooks)
    : context(panelContext), hooks(std::move(panelHooks)) {
    questFinished = std::make_unique<TowerPanelQuestFinished>(context);
    questProgress = std::make_unique<TowerPanelQuestProgress>(context);
    questWait = std::make_unique<TowerPanelQuestWait>(context);
    settings = std::make_unique<TowerPanelSettings>(context, hooks.exitMatch);
    rateTheGame = std::make_unique<TowerPanelRateTheGame>(context);
    aboutBuilding = std::make_unique<TowerPanelAboutBuilding>(context, hooks.openGemShop, hooks.unlockVideo);
    // The unlocked panel leads on to the building's information panel, opened with isUnlockEvent
    // true. The call goes through this object, so the two panels need not know each other.
    buildingUnlocked = std::make_unique<TowerPanelBuildingUnlocked>(
        context, [this](const std::string& type) { ShowPanelAboutBuildingTemplate(type, true); });
    explainDoubleClick = std::make_unique<TowerPanelExplainDoubleClick>(context);
    vip = std::make_unique<TowerPanelVip>(context);

    // These buttons are bound here and not in the panels because their handlers need the modal
    // container or the confirm flag. OnClick raises TowerError for a missing button, so a layout
    // that doesn't fit stops the construction.
    const TowerUiElement& progress = questProgress->Element();
    TowerMatchPanelContext::OnClick(progress, "ButtonClose", [this] { context.modal.CloseAll(); });
    TowerMatchPanelContext::OnClick(progress, TowerPanelQuestProgress::REJECT_BUTTON_PATH,
                                    [this] { HandleClickedRejectCurrentQuest(); });
    TowerMatchPanelContext::OnClick(questWait->Element(), "ButtonClose",
                                    [this] { context.modal.CloseAll(); });
}

// Defaulted here because the header only declares the panel types, and unique_ptr needs the
// complete types to delete them.
TowerMatchPanels::~TowerMatchPanels() = default;

// The double-tap panel runs before the time check, so it gets every frame. The rest waits for a
// full second: after a pass at 10.0 a call at 10.9 returns early, one at 11.2 runs, and the next
// pass comes at 12.2 or later. The start value of -99 lets the first call through at once.
void TowerMatchPanels::Update() {
    explainDoubleClick->Update();
    const float now = context.Now();
    if (now - lastUpdated1000msTime < PERIODIC_CHECK_SECONDS) {
        return;
    }
    lastUpdated1000msTime = now;
    CheckRateTheGame();
    CheckQuestPrize();
    RefreshShownPanel();
}

// Redraws only what can change while a panel stays open, and one panel at most per pass. The
// progress count is refreshed before Fill so that the panel draws current numbers, and the confirm
// flag is passed along so that a redraw doesn't undo the question after a first reject press.
void TowerMatchPanels::RefreshShownPanel() {
    TowerCurrentMatch* match = context.Match();
    if (match == nullptr) {
        return;
    }
    if (context.modal.IsPanelShowing(TowerPanelQuestProgress::PANEL_NAME)) {
        match->QuestManager().RefreshProgressCount();
        questProgress->Fill(match->Quests(), questProgressPanelConfirmClickedOnce);
    } else if (context.modal.IsPanelShowing(TowerPanelQuestWait::PANEL_NAME)) {
        questWait->Fill();
    } else if (context.modal.IsPanelShowing(TowerPanelAboutBuilding::PANEL_NAME)) {
        aboutBuilding->RefreshUnlockButtons();
    }
}

void TowerMatchPanels::CheckQuestPrize() {
    TowerCurrentMatch* match = context.Match();
    if (match == nullptr) {
        return;
    }
    // The prize check comes first in the condition, so it runs even when no quest is active; the
    // second test guards the dereference below.
    if (match->QuestManager().CheckPendingPrizeOncePerSecond() && match->Quests().currentActiveQuest) {
        // A reject press made before the quest finished must not count as the first press against
        // the next quest.
        questProgressPanelConfirmClickedOnce = false;
        questFinished->Show(*match->Quests().currentActiveQuest);
    }
}

// Called from the one-second pass but limited further by its own clock: after a check at 100 the
// next is at 147 or later. The time is stored before the conditions are tested, so a check that
// finds a panel open or the match not live also waits the full 47 seconds before trying again.
void TowerMatchPanels::CheckRateTheGame() {
    const float now = context.Now();
    if (now - lastCheckedRateTheGameTime < RATE_THE_GAME_CHECK_SECONDS) {
        return;
    }
    lastCheckedRateTheGameTime = now;
    const TowerCurrentMatch* match = context.Match();
    if (match == nullptr || !match->isMatchLive || match->IsPendingSimulationBlockingCommands() ||
        context.modal.IsShowing() || !context.services.game.IsPendingRateTheGame()) {
        return;
    }
    ShowPanelRateTheGame();
}

void TowerMatchPanels::ShowQuestPanel() {
    const TowerCurrentMatch* match = context.Match();
    if (match == nullptr) {
        return;
    }
    if (match->Quests().HasUnfinishedQuest()) {
        ShowPanelQuestProgress(true);
    } else {
        ShowPanelQuestWaitForNextQuest();
    }
}

// Falls back to the waiting panel when there is no match or no unfinished quest, so callers
// needn't test first. Pass false only to keep a pending reject confirmation on screen, as the
// first reject press does.
void TowerMatchPanels::ShowPanelQuestProgress(bool resetButtonConfirmation) {
    TowerCurrentMatch* match = context.Match();
    if (match == nullptr || !match->Quests().HasUnfinishedQuest()) {
        ShowPanelQuestWaitForNextQuest();
        return;
    }
    context.modal.Show(TowerPanelQuestProgress::PANEL_NAME);
    if (resetButtonConfirmation) {
        questProgressPanelConfirmClickedOnce = false;
    }
    // Counts every pass through here, including the redraw after a first reject press, not just
    // openings by the player.
    ++match->Quests().currentActiveQuest->toastClickedCount;
    match->QuestManager().RefreshProgressCount();
    questProgress->Fill(match->Quests(), questProgressPanelConfirmClickedOnce);
}

// Clears the confirm flag, as there is no quest left on screen for a second press to reject.
void TowerMatchPanels::ShowPanelQuestWaitForNextQuest() {
    questProgressPanelConfirmClickedOnce = false;
    context.modal.Show(TowerPanelQuestWait::PANEL_NAME);
    questWait->Fill();
}

void TowerMatchPanels::HandleClickedRejectCurrentQuest() {
    context.services.sound.PlaySoundButton();
    TowerCurrentMatch* match = context.Match();
    if (match == nullptr) {
        return;
    }
    // The first press only sets the flag and redraws with false, which keeps it set. If the quest
    // has ended meanwhile, that call shows the waiting panel and clears the flag again.
    if (!questProgressPanelConfirmClickedOnce) {
        questProgressPanelConfirmClickedOnce = true;
        ShowPanelQuestProgress(false);
        return;
    }
    // Cleared before the action runs, so that a refusal also leaves the next press as a first one.
    questProgressPanelConfirmClickedOnce = false;
    // Asked again now: the quest may have finished since the first press.
    const TowerActionOutcome outcome = TowerRunAction(TowerRejectQuestAction{}, *match);
    if (!outcome.IsDone()) {
        context.modal.CloseAll();
        // The refusal is read only on this path, where the outcome is not done.
        context.ShowErrorToast(context.Texts().GetRefusalText(*outcome.refusal));
        return;
    }
    ShowPanelQuestWaitForNextQuest();
}

void TowerMatchPanels::ShowPanelSettings() {
    settings->Show();
}

void TowerMatchPanels::ShowPanelSelectVIP() {
    vip->Show();
}

void TowerMatchPanels::ShowPanelRateTheGame() {
    rateTheGame->Show();
}

void TowerMatchPanels::ShowPanelAboutBuildingTemplate(const std::string& buildingType, bool isUnlockEvent) {
    aboutBuilding->Show(buildingType, isUnlockEvent);
}

void TowerMatchPanels::ShowUnlockedBuildingPrePanel(const std::string& buildingType) {
    buildingUnlocked->Show(buildingType);
}

void TowerMatchPanels::ShowPanelExplainDoubleClickOnBuilding() {
    explainDoubleClick->Show();
}

// Tests just the panels listed here, so another panel open in the same container gives false.
bool TowerMatchPanels::IsShowingAnyPanel() const {
    for (const std::string_view name :
         {TowerPanelQuestFinished::PANEL_NAME, TowerPanelQuestProgress::PANEL_NAME,
          TowerPanelQuestWait::PANEL_NAME, TowerPanelSettings::PANEL_NAME, TowerPanelRateTheGame::PANEL_NAME,
          TowerPanelAboutBuilding::PANEL_NAME, TowerPanelBuildingUnlocked::PANEL_NAME,
          TowerPanelExplainDoubleClick::PANEL_NAME, TowerPanelVip::PANEL_NAME}) {
        if (context.modal.IsPanelShowing(name)) {
            return true;
        }
    }
    return false;
}
