#pragma once

#include <functional>
#include <string_view>

class TowerUiElement;
struct TowerMatchPanelContext;

// The player's settings: sound, music and the floor numbers of the world, each a line that flips
// with a tap and is kept in the preferences at once (the game reads them at once too: music stops
// or starts on the press); the game's version and the way back to the city.
class TowerPanelSettings {
  public:
    static constexpr std::string_view LAYOUT_NAME = "panel_settings";
    static constexpr std::string_view PANEL_NAME = "PanelSettings";
    static constexpr std::string_view SOUND_LINE = "ContainerForLines/NewLineSettingSound";
    static constexpr std::string_view MUSIC_LINE = "ContainerForLines/NewLineSettingMusic";
    static constexpr std::string_view FLOOR_NUMBERS_LINE = "ContainerForLines/NewLineSettingFloorNumbers";

    // exitMatch saves the tower and opens the city.
    TowerPanelSettings(TowerMatchPanelContext& context, std::function<void()> exitMatch);

    // Asks the tower to be saved (the player may be about to leave), then shows the panel.
    void Show();
    // The switches as the preferences hold them.
    void RefreshPanelSettingsContents();
    void HandleClickSettingsLineSound();
    void HandleClickSettingsLineMusic();
    void HandleClickSettingsLineShowFloorNumbers();

    TowerUiElement& Element() const { return panel; }

  private:
    void ShowSwitch(std::string_view line, bool isOn);
    void Commit();

    TowerMatchPanelContext& context;
    TowerUiElement& panel;
    std::function<void()> exitMatch;
};
