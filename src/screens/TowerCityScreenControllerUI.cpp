/*
 * Runs the city screen: Load builds the panels and binds the buttons, then opens the view that a
 * waiting request or the saved city number asks for. After that, clicks switch the city or open a
 * panel, while Update redraws, fits the pictures, moves the shake and handles the back key. Panel
 * buttons carry no slot; they act on the game's selectedTowerSlot for an unlocked tower and on
 * showingLockedTower for a locked one, so whatever opens a panel sets these. Unlocking and
 * restarting are checked when their panel is filled and decided anew by the action when pressed.
 */
#include "screens/TowerCityScreenControllerUI.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/TowerSharedEnumMethods.h"
#include "core/TowerActionResult.h"
#include "core/TowerGameManager.h"
#include "core/TowerRestartTowerAction.h"
#include "core/TowerTranslationManager.h"
#include "core/TowerUnlockTowerSlotAction.h"
#include "data/TowerCityTowerInfoData.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerPrefsManager.h"
#include "data/TowerTowerSlotInfoRaw.h"
#include "engine/TowerEngine.h"
#include "platform/TowerDevelopmentChecks.h"
#include "saves/TowerMatchSaves.h"
#include "saves/TowerSaveLoadManager.h"
#include "screens/TowerCityTowerInfoPanel.h"
#include "screens/TowerCityTowerLockedPanel.h"
#include "screens/TowerCityTowerTemplatePanel.h"
#include "screens/TowerGemCountText.h"
#include "screens/TowerModalPanelContainer.h"
#include "screens/TowerPanelElements.h"
#include "screens/TowerPanelShopGemsUIScript.h"
#include "screens/TowerToastStrip.h"
#include "services/TowerSoundManager.h"
#include "text/TowerUtf8Text.h"

namespace {

constexpr std::array<std::string_view, 3> PANEL_LAYOUTS = {"panel_tower_info", "panel_tower_locked",
                                                           "panel_tower_template"};

// Slots count from 0 in the layout, so a city uses Slots/Slot0 to Slots/Slot3.
std::string SlotElementPath(int slotIndex) {
    return "Slots/Slot" + std::to_string(slotIndex);
}

// Pads numbers below ten: 7 gives "07" and 12 gives "12".
std::string TwoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Picture numbers count from 1 while slot values count from 0: slot value 4, unlocked, gives
// "city_tower_slot_05_unlocked".
std::string TowerPictureName(TowerTowerSlot slot, bool isUnlocked) {
    return "city_tower_slot_" + TwoDigits(static_cast<int>(slot) + 1) +
           (isUnlocked ? "_unlocked" : "_locked");
}

// Cities count from 1 and slotIndex from 0, while slot values run on from city to city: city 2,
// index 1 gives (2 - 1) * 4 + 1 = 5. The order of the enum therefore decides which city a tower
// stands in.
TowerTowerSlot SlotOfCity(int city, int slotIndex) {
    return static_cast<TowerTowerSlot>((city - 1) * TowerCityScreenControllerUI::SLOTS_PER_CITY + slotIndex);
}

}  // namespace

TowerCityScreenControllerUI::TowerCityScreenControllerUI(TowerScreenServices screenServices)
    : services(screenServices) {}

// Defined here because the header only forward-declares the panel types, and unique_ptr needs the
// complete types to delete them.
TowerCityScreenControllerUI::~TowerCityScreenControllerUI() = default;

// The order counts: layouts come before the panels, the panels before BindButtons, which looks
// inside them, and all of it before the first ShowCity or panel is shown.
void TowerCityScreenControllerUI::Load(TowerEngine& e) {
    // Click handlers get no engine passed in, so they reach the canvas, the sprites and the screen
    // change through this pointer.
    engine = &e;
    TowerGameManager& game = services.game;
    e.LoadLayout("city");
    for (const std::string_view layout : PANEL_LAYOUTS) {
        e.LoadLayout(layout);
    }
    e.LoadLayout(TowerPanelShopGemsUIScript::LAYOUT_NAME);
    e.LoadLayout(TowerModalPanelContainer::LAYOUT_NAME);
    e.LoadLayout(TowerToastStrip::LAYOUT_NAME);
    TowerUiCanvas& canvas = e.Canvas();
    const TowerTranslationManager& texts = game.TranslationManager();
    // The resolver holds the translations by reference, so they have to live as long as the canvas
    // may call it.
    canvas.SetTextResolver([&texts](std::string_view key) { return texts.Get(key); });

    // Comes first: the city's panels are added to this container, and the gem shop is given it
    // too.
    panels = std::make_unique<TowerModalPanelContainer>(canvas);
    infoPanel = std::make_unique<TowerCityTowerInfoPanel>(
        panels->AddPanel(TowerCityTowerInfoPanel::PANEL_NAME), texts);
    lockedPanel = std::make_unique<TowerCityTowerLockedPanel>(
        panels->AddPanel(TowerCityTowerLockedPanel::PANEL_NAME), texts, game.ConfigTextFiles());
    TowerModalPanelOptions templateOptions;
    // The back key gets the same handler as the template's close and OK buttons, so it leads back
    // to the panel the template was opened from.
    templateOptions.onBack = [this] { HandleClickCloseTowerTemplatePanel(); };
    templatePanel = std::make_unique<TowerCityTowerTemplatePanel>(
        panels->AddPanel(TowerCityTowerTemplatePanel::PANEL_NAME, std::move(templateOptions)), texts);
    shopPanel = std::make_unique<TowerPanelShopGemsUIScript>(canvas, *panels, services, false,
                                                             [this] { RefreshGems(); });
    toastStrip = std::make_unique<TowerToastStrip>(canvas, services.toasts, texts);
    BindButtons();

    // The city is the screen now: a tower unlocked by the check below is news for the city.
    game.InitializeOnScreenStart(TowerGameManager::SCENE_CITY);
    game.CheckTowersUnlocked();
    game.DropCurrentMatch();
    panels->CloseAll();
    // A slot without configured info counts as belonging to city 1.
    const auto cityOf = [&game](TowerTowerSlot slot) {
        const auto& info = game.ConfigTextFiles().GetTowerSlotInfo(slot);
        return info ? info->cityId : 1;
    };
    // The request is copied before it is reset, so the slot stays usable below and the same
    // request is not answered again on the next load. An unlock request goes before a restart
    // request.
    if (const std::optional<TowerTowerSlot> slot = game.isPendingShowCityUnlockNextTowerPanel) {
        game.isPendingShowCityUnlockNextTowerPanel.reset();
        ShowCity(cityOf(*slot));
        ShowPanelShowLockedTower(*slot);
    } else if (const std::optional<TowerTowerSlot> restartSlot = game.isPendingShowCityRestartTowerPanel) {
        game.isPendingShowCityRestartTowerPanel.reset();
        ShowCity(cityOf(*restartSlot));
        // The summary panel takes its tower from selectedTowerSlot, so the slot has to be set
        // before the panel is shown.
        game.selectedTowerSlot = *restartSlot;
        game.PrefsManager().SetLastSelectedTowerSlot(*restartSlot);
        ShowPanelShowSelectedTowerInfo(true);
    } else {
        ShowCity(game.PrefsManager().GetSelectedCityNum());
    }
}

// Paths are looked up under each panel's own element, since names such as ButtonClose occur in
// several panels. The handlers capture this, so the controller must outlive any click on them.
void TowerCityScreenControllerUI::BindButtons() {
    TowerUiElement& root = engine->Canvas().Root();
    SetButton(root, "TopBar/PreviousCity", [this] { HandleClickPrevCity(); });
    SetButton(root, "TopBar/NextCity", [this] { HandleClickNextCity(); });
    for (int i = 0; i < SLOTS_PER_CITY; ++i) {
        // The index is captured by value, because the loop variable is gone by the time of the
        // click.
        SetButton(root, SlotElementPath(i), [this, i] { HandleClickPlayTower(i); });
    }
    TowerUiElement& info = infoPanel->Element();
    SetButton(info, "ButtonClose", [this] { HandleClickedClosePanel(); });
    SetButton(info, "ButtonPlay", [this] { HandleClickedPlayButton(); });
    SetButton(info, "ButtonTemplate", [this] { HandleClickShowUnlockedTowerTemplate(); });
    SetButton(info, TowerCityTowerInfoPanel::RESTART_BUTTON_PATH,
              [this] { HandleClickRestartTowerButton(); });
    TowerUiElement& locked = lockedPanel->Element();
    SetButton(locked, "ButtonClose", [this] { HandleClickedClosePanel(); });
    SetButton(locked, TowerCityTowerLockedPanel::UNLOCK_BUTTON_PATH,
              [this] { HandleClickedUnlockShowingTower(); });
    SetButton(locked, "ButtonTemplate", [this] { HandleClickShowLockedTowerTemplate(); });
    TowerUiElement& towerTemplate = templatePanel->Element();
    SetButton(towerTemplate, "ButtonClose", [this] { HandleClickCloseTowerTemplatePanel(); });
    SetButton(towerTemplate, "ButtonOk", [this] { HandleClickCloseTowerTemplatePanel(); });
}

void TowerCityScreenControllerUI::SetButton(TowerUiElement& root, std::string_view path,
                                            std::function<void()> onClick) {
    TowerUiElement& element = TowerPanelElements::Find(root, path);
    // A layout that names a plain element here fails during loading, with the element's path,
    // instead of showing a button that does nothing.
    if (!element.button) {
        throw TowerError("layout element is not a button: " + element.Path());
    }
    element.button->onClick = std::move(onClick);
}

void TowerCityScreenControllerUI::Update(TowerEngine& e, float) {
    TowerGameManager& game = services.game;
    // A tower unlocked while the city shows: redraw it, and nothing else this frame.
    if (game.isPendingRefreshCityTowerSlots) {
        // ShowCity clears the flag, so this early return costs a single frame.
        ShowCity(shownCity);
        return;
    }
    // Repeated each frame because the fit in ShowCity gives up while the sprites are not loaded,
    // and because slot widths can change with the layout.
    FitTowerPictures();
    UpdateBlink();
    // The hint is for the city; under a panel it would only show through it.
    TowerPanelElements::SetVisible(e.Canvas().Root(), "Hint", !panels->IsShowing());
    toastStrip->Update();
    shopPanel->Update();
    if (e.Input().IsBackPressed()) {
        HandleBackKey();
    }
}

// Redraws everything that depends on the city, and is also the way to refresh the current one
// after a tower changes state.
void TowerCityScreenControllerUI::ShowCity(int cityNumber) {
    TowerGameManager& game = services.game;
    TowerPrefsManager& prefs = game.PrefsManager();
    const TowerTranslationManager& texts = game.TranslationManager();
    // Any redraw answers a waiting refresh, whoever asked for it.
    game.isPendingRefreshCityTowerSlots = false;
    // A number outside 1 to 3, such as 0 or 4, becomes city 1. The corrected number is what gets
    // saved and what the slot arithmetic uses.
    shownCity = cityNumber >= 1 && cityNumber <= MAX_CITY_NUM ? cityNumber : 1;
    prefs.SetSelectedCity(shownCity);
    RefreshGems();
    TowerUiElement& root = engine->Canvas().Root();
    const std::string city = std::to_string(shownCity);
    // The layout has to give Background, Skyline and each slot's Picture an image part.
    TowerPanelElements::Find(root, "Background").image->SetSprite("city", "city_sky_" + city);
    TowerPanelElements::Find(root, "Skyline").image->SetSprite("city", "city_map_" + city);
    TowerPanelElements::SetText(root, "TopBar/CityName",
                                TowerUtf8Text::ToUpper(texts.GetCityName(shownCity)));
    for (int i = 0; i < SLOTS_PER_CITY; ++i) {
        const TowerTowerSlot slot = SlotOfCity(shownCity, i);
        const bool isUnlocked = prefs.IsTowerUnlocked(slot);
        TowerUiElement& element = TowerPanelElements::Find(root, SlotElementPath(i));
        TowerPanelElements::Find(element, "Picture")
            .image->SetSprite("city", TowerPictureName(slot, isUnlocked));
        TowerPanelElements::SetText(element, "Label/Name",
                                    texts.GetTowerName(slot, prefs.GetTowerSlotRestarts(slot), false));
        // State and Price exclude each other: an unlocked tower shows its state, a locked one its
        // price.
        TowerPanelElements::SetVisible(element, "Label/State", isUnlocked);
        TowerPanelElements::SetVisible(element, "Label/Price", !isUnlocked);
        // The price text is also filled for unlocked towers, where it stays hidden; a slot without
        // info gets 0.
        const auto& slotInfo = game.ConfigTextFiles().GetTowerSlotInfo(slot);
        TowerPanelElements::SetText(element, "Label/Price/Count",
                                    TowerGemCountText::Of(slotInfo ? slotInfo->unlockPriceGems : 0));
    }
    // Update returns straight after a redraw, so without this call the new pictures would be drawn
    // for a frame at the sizes of the old ones.
    FitTowerPictures();
}

void TowerCityScreenControllerUI::RefreshGems() {
    TowerPanelElements::SetText(engine->Canvas().Root(), "TopBar/Gems/Count",
                                TowerGemCountText::Of(services.game.PrefsManager().GetPremiumCurrency()));
}

// Works in two passes: the first measures the pictures and finds the common scale, the second
// applies it. Nothing is written before all four are measured, so giving up early leaves the old
// sizes whole.
void TowerCityScreenControllerUI::FitTowerPictures() {
    TowerSpriteLibrary& sprites = engine->Sprites();
    // LoadedScale is a divisor below, so it has to be above zero.
    if (!sprites.IsLoaded() || sprites.LoadedScale() <= 0) {
        return;
    }
    // One scale for the whole city, so that taller towers stay taller: as large as the narrowest fit.
    std::array<TowerUiElement*, SLOTS_PER_CITY> pictures{};
    std::array<TowerVec2, SLOTS_PER_CITY> sizes{};
    // Starts at the upper limit and only shrinks. With pictures 200 wide, slots of 300, 220, 300
    // and 240 give ratios 1.5, 1.1, 1.5 and 1.2, so all four towers are drawn at 1.1.
    float scale = PICTURE_MAX_SCALE;
    const float atlasScale = static_cast<float>(sprites.LoadedScale());
    for (int i = 0; i < SLOTS_PER_CITY; ++i) {
        TowerUiElement& slot = TowerPanelElements::Find(engine->Canvas().Root(), SlotElementPath(i));
        pictures[i] = &TowerPanelElements::Find(slot, "Picture");
        const TowerUiImageLook& look = *pictures[i]->image;
        // One missing picture stops the whole fit, as a scale found without it might be too large
        // for its slot.
        if (!sprites.Has(look.folder, look.spriteName)) {
            return;
        }
        const TowerSpriteInfo* info = sprites.Resolve(look.folder, look.spriteName).info;
        // Atlas pixels become layout units: 400 pixels in an atlas loaded at scale 2 are 200
        // units.
        sizes[i] = {static_cast<float>(info->w) / atlasScale, static_cast<float>(info->h) / atlasScale};
        // Until the layout has given the slot a width, the picture's own width stands in; the
        // ratio is then 1, which holds the city at natural size or below.
        const float slotWidth = slot.layoutRect.w > 0.0f ? slot.layoutRect.w : sizes[i].x;
        scale = std::min(scale, slotWidth / sizes[i].x);
    }
    for (int i = 0; i < SLOTS_PER_CITY; ++i) {
        TowerUiElement& picture = *pictures[i];
        picture.size = sizes[i] * scale;
        // The slot is as tall as its tower and label: the sky above a low tower opens nothing.
        TowerUiElement& slot = *picture.Parent();
        // The offset is subtracted, so a negative one adds height: a picture 200 high with offset
        // -30 makes the slot 230 high.
        slot.size.y = picture.size.y - picture.offset.y;
    }
}

// Wraps around: before city 1 comes city 3.
void TowerCityScreenControllerUI::HandleClickPrevCity() {
    services.sound.PlaySoundButton();
    ShowCity(shownCity <= 1 ? MAX_CITY_NUM : shownCity - 1);
}

// Wraps the other way, from city 3 to city 1.
void TowerCityScreenControllerUI::HandleClickNextCity() {
    services.sound.PlaySoundButton();
    ShowCity(shownCity >= MAX_CITY_NUM ? 1 : shownCity + 1);
}

void TowerCityScreenControllerUI::HandleClickPlayTower(int slotIndex) {
    TowerGameManager& game = services.game;
    services.sound.PlaySoundButton();
    const TowerTowerSlot slot = SlotOfCity(shownCity, slotIndex);
    // A locked tower leaves before the selection changes, so the selected and last played slots
    // keep naming an unlocked tower.
    if (!game.PrefsManager().IsTowerUnlocked(slot)) {
        ShowPanelShowLockedTower(slot);
        return;
    }
    game.selectedTowerSlot = slot;
    game.PrefsManager().SetLastSelectedTowerSlot(slot);
    game.PrefsManager().SetLastPlayedTowerSlot(slot);
    ShowPanelShowSelectedTowerInfo(false);
}

void TowerCityScreenControllerUI::HandleClickedPlayButton() {
    services.sound.PlaySoundButton();
    OpenSelectedTowerOnMatchScreen();
}

// Takes no slot: the choice stays in selectedTowerSlot, which has to be set before this is called.
// The start flag is raised before the screen change is asked for.
void TowerCityScreenControllerUI::OpenSelectedTowerOnMatchScreen() {
    services.game.isPendingStartMatch = true;
    engine->LoadScreen(TowerGameManager::SCENE_MATCH);
}

void TowerCityScreenControllerUI::HandleClickedClosePanel() {
    services.sound.PlaySoundButton();
    panels->CloseAll();
}

// The panels get the key first; the game quits only when they report that they had no use for it.
void TowerCityScreenControllerUI::HandleBackKey() {
    if (!panels->HandleBackKey()) {
        engine->Quit();
    }
}

// Ends in one of three ways: a tower without a saved match opens directly, a save that can't be
// read closes the panels with an error sound, and otherwise the summary is filled and shown.
void TowerCityScreenControllerUI::ShowPanelShowSelectedTowerInfo(bool isBlinkingRestart) {
    TowerGameManager& game = services.game;
    const TowerTowerSlot slot = game.selectedTowerSlot;
    const int matchId = game.PrefsManager().GetCurrentMatchIdForSlot(slot);
    // A tower never played starts at once.
    if (matchId <= 0) {
        OpenSelectedTowerOnMatchScreen();
        return;
    }
    const std::optional<TowerCityTowerInfoData> info =
        services.saves.Manager().GetTowerInfoForMatchId(matchId);
    if (!info) {
        // Reading it raised the error toast; the match screen could not open it either, so the player
        // stays here rather than being sent there and back.
        services.sound.PlaySoundError();
        panels->CloseAll();
        return;
    }
    // Check gives back a refusal, so an empty result means the restart is allowed.
    const bool isRestartAvailable = !TowerRestartTowerAction{slot}.Check(game);
    infoPanel->Fill(slot, *info, game.PrefsManager().GetTowerSlotRestarts(slot), isRestartAvailable);
    // Each opening asks for both taps again, in step with Fill, which puts the button's first
    // label back.
    restartTowerIsFirstClick = true;
    panels->Show(TowerCityTowerInfoPanel::PANEL_NAME);
    if (isBlinkingRestart) {
        AnimBlinkBlockWithRestartExplanation();
    }
}

void TowerCityScreenControllerUI::ShowPanelShowLockedTower(TowerTowerSlot slot) {
    TowerGameManager& game = services.game;
    panels->Show(TowerCityTowerLockedPanel::PANEL_NAME);
    // Kept for the panel's unlock and template buttons, and for the way back from the template.
    showingLockedTower = slot;
    const auto& slotInfo = game.ConfigTextFiles().GetTowerSlotInfo(slot);
    // A slot without a price is never sold for gems (the first one is always open).
    if (!slotInfo || slotInfo->unlockPriceGems <= 0) {
        panels->CloseAll();
        return;
    }
    // Any refusal counts as not affordable here, whatever its reason; the exact reason is only
    // told when unlock is pressed.
    const bool canAfford = !TowerUnlockTowerSlotAction{slot}.Check(game);
    lockedPanel->Fill(slot, game.PrefsManager().GetTowerSlotRestarts(slot), canAfford);
}

void TowerCityScreenControllerUI::HandleClickedUnlockShowingTower() {
    TowerGameManager& game = services.game;
    services.sound.PlaySoundButton();
    if (!showingLockedTower) {
        TowerDevelopmentCheckFailed(game.Platform().log, "ERROR null selected tower");
        return;
    }
    const TowerTowerSlot slot = *showingLockedTower;
    const auto& slotInfo = game.ConfigTextFiles().GetTowerSlotInfo(slot);
    // The same price rule as on opening the panel. It is needed here too, because
    // showingLockedTower stays set even when that rule closed the panel.
    if (!slotInfo || slotInfo->unlockPriceGems <= 0) {
        return;
    }
    // Checked now, with the gems of this moment.
    const TowerActionOutcome outcome = TowerRunAction(TowerUnlockTowerSlotAction{slot}, game);
    if (!outcome.IsDone()) {
        services.sound.PlaySoundError();
        const TowerActionRefusal& refusal = *outcome.refusal;
        if (refusal.reason == TowerActionRefusalReason::NOT_ENOUGH_GEMS) {
            // The shop is told only the gap: a price of 50 with 30 gems in hand asks for 20.
            shopPanel->ShowPanelMissingGems(static_cast<int>(refusal.price - refusal.available));
        } else {
            game.Ports().toasts.ShowErrorToast(game.TranslationManager().GetRefusalText(refusal));
        }
        return;
    }
    services.sound.PlaySoundElevatorCall();
    panels->CloseAll();
    // Redrawing the same city swaps in the unlocked picture, hides the price and updates the gem
    // count.
    ShowCity(shownCity);
}

void TowerCityScreenControllerUI::HandleClickShowLockedTowerTemplate() {
    services.sound.PlaySoundButton();
    if (!showingLockedTower) {
        return;
    }
    showTowerTemplateForTower = *showingLockedTower;
    // Tells the close handler which panel to go back to; the unlocked variant below sets it to
    // false.
    showTowerTemplateReturnToLocked = true;
    ShowPanelTowerTemplate();
}

void TowerCityScreenControllerUI::HandleClickShowUnlockedTowerTemplate() {
    services.sound.PlaySoundButton();
    showTowerTemplateForTower = services.game.selectedTowerSlot;
    showTowerTemplateReturnToLocked = false;
    ShowPanelTowerTemplate();
}

void TowerCityScreenControllerUI::ShowPanelTowerTemplate() {
    TowerGameManager& game = services.game;
    const TowerTowerSlot slot = showTowerTemplateForTower;
    const auto& slotInfo = game.ConfigTextFiles().GetTowerSlotInfo(slot);
    // Without slot info there is no template id to look up, so the panels close instead.
    if (!slotInfo) {
        panels->CloseAll();
        return;
    }
    templatePanel->Fill(slot, game.ConfigTextFiles().GetTowerDef(slotInfo->towerTemplateId),
                        game.PrefsManager().GetTowerSlotRestarts(slot));
    panels->Show(TowerCityTowerTemplatePanel::PANEL_NAME);
}

// Goes back by opening the earlier panel anew, not by uncovering it. Its figures and checks are
// therefore fresh, and a restart tap made before the template was opened no longer counts.
void TowerCityScreenControllerUI::HandleClickCloseTowerTemplatePanel() {
    services.sound.PlaySoundButton();
    if (showTowerTemplateReturnToLocked && showingLockedTower) {
        ShowPanelShowLockedTower(*showingLockedTower);
    } else {
        ShowPanelShowSelectedTowerInfo(false);
    }
}

void TowerCityScreenControllerUI::HandleClickRestartTowerButton() {
    TowerGameManager& game = services.game;
    const float now = Now();
    // An ignored tap does not move the stored time. After a tap at 10.0 s, one at 10.4 s is
    // dropped and one at 11.1 s confirms, however many came between.
    if (now - lastClickRestartTowerButtonTime < RESTART_CLICK_MIN_INTERVAL_SECONDS) {
        return;
    }
    lastClickRestartTowerButtonTime = now;
    services.sound.PlaySoundButton();
    // The first tap only changes the label to the confirmation; nothing is restarted yet.
    if (restartTowerIsFirstClick) {
        restartTowerIsFirstClick = false;
        infoPanel->SetRestartButtonState(false);
        return;
    }
    // Reset before the action runs, so a refused restart also begins again at the first tap.
    restartTowerIsFirstClick = true;
    infoPanel->SetRestartButtonState(true);
    panels->CloseAll();
    // Asked again now: the restart goes ahead only for a tower that is still complete.
    const TowerActionOutcome outcome = TowerRunAction(TowerRestartTowerAction{game.selectedTowerSlot}, game);
    if (!outcome.IsDone()) {
        services.sound.PlaySoundError();
        game.Ports().toasts.ShowErrorToast(game.TranslationManager().GetRefusalText(*outcome.refusal));
    }
    // Done, the game opens the new tower on the match screen (or says why it could not be saved).
}

void TowerCityScreenControllerUI::AnimBlinkBlockWithRestartExplanation() {
    // A shake still running has moved the block, so it is put back first; otherwise the displaced
    // position would become the new base and the block would stay off its place.
    if (isBlinking) {
        infoPanel->RestartBlock().offset = blinkBaseOffset;
    }
    blinkBaseOffset = infoPanel->RestartBlock().offset;
    blinkStartTime = Now();
    blinkFrame = 0;
    isBlinking = true;
    services.sound.PlaySoundError();
}

void TowerCityScreenControllerUI::UpdateBlink() {
    if (!isBlinking) {
        return;
    }
    TowerUiElement& block = infoPanel->RestartBlock();
    // Ends by real time, not by frame count, and restores the exact starting offset.
    if (Now() - blinkStartTime >= BLINK_SECONDS) {
        block.offset = blinkBaseOffset;
        isBlinking = false;
        return;
    }
    // A new place every second frame; where it jumps is only seen, so it draws from the cosmetic source.
    if (blinkFrame++ % 2 == 0) {
        TowerRandom& random = services.game.Platform().cosmeticRandom;
        // Each jump is measured from the base offset, not from the last place, so the block stays
        // within 12 units of it on either axis and can't wander off. Frames 0, 2 and 4 jump; 1 and
        // 3 hold still.
        block.offset = blinkBaseOffset + TowerVec2{random.Range(-BLINK_MAX_OFFSET, BLINK_MAX_OFFSET),
                                                   random.Range(-BLINK_MAX_OFFSET, BLINK_MAX_OFFSET)};
    }
}

// Callers only use differences between two readings, so where the clock starts does not matter.
float TowerCityScreenControllerUI::Now() const {
    return services.game.Platform().realTime.GetRealtimeSinceStartup();
}
