/*
 * Builds a notice content from the match's quest state and hands it to the notice panel it was
 * given. The quest icon leads to the progress while a quest is unfinished and to the wait
 * otherwise; a rejection goes from the progress to the same progress armed, and from there to the
 * wait. The match is asked of the game manager at each step and no pointer to it is kept in
 * between. Only the finished prize can be shown without a match.
 */
#include "screens/TowerQuestNoticePanels.h"

#include "core/TowerActionResult.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerQuestManager.h"
#include "core/TowerQuestPrize.h"
#include "core/TowerRejectQuestAction.h"
#include "core/TowerTranslationManager.h"
#include "screens/TowerGemCountText.h"
#include "screens/TowerToastNoticePanel.h"
#include "services/TowerSoundManager.h"
#include "text/TowerTextTemplate.h"
#include "text/TowerUtils.h"

namespace {
constexpr const char* QUEST_BACKGROUND = "toasticon_bg_orange";
constexpr const char* QUEST_PICTURE = "icon_quest";
}  // namespace

TowerQuestNoticePanels::TowerQuestNoticePanels(TowerToastNoticePanel& noticePanel,
                                               TowerGameManager& towerGame, TowerSoundManager& soundManager)
    : panel(noticePanel), game(towerGame), sound(soundManager) {}

void TowerQuestNoticePanels::ShowQuestPanelForIcon() {
    const TowerCurrentMatch* match = game.CurrentMatch();
    if (match == nullptr) {
        return;
    }
    if (match->Quests().HasUnfinishedQuest()) {
        ShowProgress(false);
    } else {
        ShowWaiting();
    }
}

// The armed state is no field of the class: it travels in the callback of the content shown, so
// opening the progress with false starts the rejection over. With no unfinished quest left it
// shows the wait, so currentActiveQuest is dereferenced only behind HasUnfinishedQuest.
void TowerQuestNoticePanels::ShowProgress(bool isRejectArmed) {
    const TowerCurrentMatch* match = game.CurrentMatch();
    if (match == nullptr || !match->Quests().HasUnfinishedQuest()) {
        ShowWaiting();
        return;
    }
    const TowerTranslationManager& texts = game.TranslationManager();
    const TowerMatchQuestData& quest = *match->Quests().currentActiveQuest;
    TowerToastNoticeContent content;
    content.title = texts.Get("ELEM_TextQuestProgressTitle");
    content.pictureBackground = QUEST_BACKGROUND;
    content.picture = QUEST_PICTURE;
    content.body =
        texts.GetQuestGoalPhrase(quest.questTotalBuildings, texts.GetBuildingName(quest.refBuildingCode)) +
        ". " + texts.GetQuestCompletedPhrase(quest.GetQuestProgressCount(), quest.questTotalBuildings);
    content.prizeTitle = texts.GetPrizeTitle();
    // An amount of zero or less gives an empty text instead of a formatted zero.
    content.moneyText = quest.totalMoneyPrize > 0.0
                            ? TowerUtils::GetItemPriceFormattedWithDollarSign(quest.totalMoneyPrize)
                            : "";
    content.gemsText = quest.totalGemsPrize > 0 ? TowerGemCountText::Of(quest.totalGemsPrize) : "";
    content.primaryText = texts.Get("ELEM_TextButtonClose");
    content.secondaryText = isRejectArmed ? texts.GetConfirmReject() : texts.GetRejectQuest();
    // The flag is captured by value: the first press sees false and shows the panel again with
    // true, the second sees true and goes on to reject. The captured this means the object must
    // outlive the content it has shown.
    content.onSecondary = [this, isRejectArmed] {
        sound.PlaySoundButton();
        if (!isRejectArmed) {
            ShowProgress(true);
            return;
        }
        // Fetched again at the press, since the match may have closed after the panel was drawn;
        // the match pointer and quest reference above are deliberately not captured.
        TowerCurrentMatch* current = game.CurrentMatch();
        if (current == nullptr) {
            return;
        }
        const TowerActionOutcome outcome = TowerRunAction(TowerRejectQuestAction{}, *current);
        // A refusal becomes an error toast and returns before the wait is shown, as the quest
        // still runs.
        if (!outcome.IsDone()) {
            game.Ports().toasts.ShowErrorToast(game.TranslationManager().GetRefusalText(*outcome.refusal));
            return;
        }
        ShowWaiting();
    };
    panel.Show(std::move(content));
}

void TowerQuestNoticePanels::ShowWaiting() {
    const TowerCurrentMatch* match = game.CurrentMatch();
    if (match == nullptr) {
        return;
    }
    const TowerTranslationManager& texts = game.TranslationManager();
    TowerToastNoticeContent content;
    content.title = texts.Get("ELEM_TextQuestWaitTitle");
    content.pictureBackground = QUEST_BACKGROUND;
    content.picture = QUEST_PICTURE;
    // The minutes are read once per call, so the text does not count down by itself.
    content.body =
        texts.Get("ELEM_TextQuestWaitNewQuestIn") + " " +
        TowerTextTemplate::Fill(texts.Get("ELEM_TextToastIconMinutes"),
                                {std::to_string(match->QuestManager().GetTimeLeftMinutesForNextQuest())});
    // No secondary text or action is set, as there is no quest to reject here.
    content.primaryText = texts.Get("ELEM_TextButtonClose");
    panel.Show(std::move(content));
}

// The amounts come from the argument and not from the match.
void TowerQuestNoticePanels::ShowQuestFinishedPanel(const TowerQuestPrize& prize) {
    const TowerTranslationManager& texts = game.TranslationManager();
    TowerToastNoticeContent content;
    content.title = texts.Get("ELEM_TextQuestFinishedTitle");
    content.pictureBackground = QUEST_BACKGROUND;
    content.picture = QUEST_PICTURE;
    content.prizeTitle = texts.Get("ELEM_TextQuestFinishedPrizeReceivedTitle");
    content.moneyText = prize.money > 0.0 ? TowerUtils::GetItemPriceFormattedWithDollarSign(prize.money) : "";
    content.gemsText = prize.gems > 0 ? TowerGemCountText::Of(prize.gems) : "";
    content.primaryText = texts.Get("ELEM_TextButtonOK");
    panel.Show(std::move(content));
}
