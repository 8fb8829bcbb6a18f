/*
 * Shows the player's switches and flips them on a tap. The state of a switch lives in the
 * preferences alone: a handler inverts the stored value, Commit writes it out and the panel is
 * redrawn from what the preferences then hold. Leaving the match is handed in as a callback, so
 * this code only closes the panels and calls it.
 */
#include "screens/TowerPanelSettings.h"

#include <string>

#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerTranslationManager.h"
#include "data/TowerPrefsManager.h"
#include "engine/TowerUiElement.h"
#include "screens/TowerMatchPanelContext.h"
#include "screens/TowerModalPanelContainer.h"
#include "screens/TowerPanelElements.h"
#include "services/TowerSoundManager.h"

TowerPanelSettings::TowerPanelSettings(TowerMatchPanelContext& panelContext, std::function<void()> exit)
    : context(panelContext), panel(panelContext.modal.AddPanel(PANEL_NAME)), exitMatch(std::move(exit)) {
    using C = TowerMatchPanelContext;
    // The lines are silent: the switch moving is the answer.
    C::OnClick(panel, SOUND_LINE, [this] { HandleClickSettingsLineSound(); });
    C::OnClick(panel, MUSIC_LINE, [this] { HandleClickSettingsLineMusic(); });
    C::OnClick(panel, FLOOR_NUMBERS_LINE, [this] { HandleClickSettingsLineShowFloorNumbers(); });
    C::OnClick(panel, "ButtonClose", [this] { context.modal.CloseAll(); });
    C::OnClick(panel, "ButtonExit", [this] {
        // The sound and the closing come before the exit, while the match's panels are still there
        // to be closed.
        context.services.sound.PlaySoundButton();
        context.modal.CloseAll();
        // Calling an empty std::function throws, so a panel built without an exit just closes.
        if (exitMatch) {
            exitMatch();
        }
    });
    // Set once here and left out of the refresh, as the version cannot change while the game runs.
    TowerPanelElements::SetText(panel, "TextBuildVersion",
                                "v" + context.services.game.Platform().appServices.GetApplicationVersion());
}

void TowerPanelSettings::Show() {
    // This only raises the flag; no save happens in this call. Without an open match there is
    // nothing to save and the panel opens all the same.
    if (TowerCurrentMatch* match = context.Match()) {
        match->isPendingSaveNow = true;
    }
    context.modal.Show(PANEL_NAME);
    // Redrawn on each opening, so a preference changed elsewhere since the last time shows
    // correctly.
    RefreshPanelSettingsContents();
}

void TowerPanelSettings::RefreshPanelSettingsContents() {
    TowerPrefsManager& prefs = context.services.game.PrefsManager();
    ShowSwitch(SOUND_LINE, prefs.IsSoundEnabled());
    ShowSwitch(MUSIC_LINE, prefs.IsMusicEnabled());
    ShowSwitch(FLOOR_NUMBERS_LINE, prefs.IsEnabledShowFloorNumbers());
    // The sound and music pictures are struck through while off.
    TowerPanelElements::Find(panel, std::string(SOUND_LINE) + "/Icon")
        .image->SetSprite("icons", prefs.IsSoundEnabled() ? "icon_sound_on" : "icon_sound_off");
    TowerPanelElements::Find(panel, std::string(MUSIC_LINE) + "/Icon")
        .image->SetSprite("icons", prefs.IsMusicEnabled() ? "icon_music_on" : "icon_music_off");
}

// The on and off pictures are separate elements in the line, and exactly one of them must be
// visible; the state's word is set along with them.
void TowerPanelSettings::ShowSwitch(std::string_view line, bool isOn) {
    const TowerUiElement& element = TowerPanelElements::Find(panel, line);
    TowerPanelElements::SetVisible(element, "ButtonToggleOn", isOn);
    TowerPanelElements::SetVisible(element, "ButtonToggleOff", !isOn);
    TowerPanelElements::SetText(element, "State", context.Texts().GetOnOffString(isOn));
}

// Flips the stored value and nothing else; unlike music, there is no playing track to start or
// stop here.
void TowerPanelSettings::HandleClickSettingsLineSound() {
    TowerPrefsManager& prefs = context.services.game.PrefsManager();
    prefs.SetSoundEnabled(!prefs.IsSoundEnabled());
    Commit();
}

void TowerPanelSettings::HandleClickSettingsLineMusic() {
    TowerPrefsManager& prefs = context.services.game.PrefsManager();
    prefs.SetMusicEnabled(!prefs.IsMusicEnabled());
    // Read after the flip, so the branch follows the new value: music that was on is now off and
    // gets stopped.
    if (prefs.IsMusicEnabled()) {
        context.services.sound.StartMusic();
    } else {
        context.services.sound.StopMusic();
    }
    Commit();
}

void TowerPanelSettings::HandleClickSettingsLineShowFloorNumbers() {
    TowerPrefsManager& prefs = context.services.game.PrefsManager();
    prefs.SetEnabledShowFloorNumbers(!prefs.IsEnabledShowFloorNumbers());
    Commit();
}

// The common end of the three line handlers. It has to come after the preference is set, because
// both the write and the redraw take their values from there.
void TowerPanelSettings::Commit() {
    // Written now, not at the next save point: a switch the player moved survives the game being
    // closed or killed right after.
    context.services.game.PrefsManager().Commit("settings");
    RefreshPanelSettingsContents();
}
