#pragma once

#include <functional>
#include <string_view>

class TowerUiElement;

// The menu the top bar's menu button opens: build, add floors, quests, VIPs, settings and the gem shop.
// Each element closes the menu before it acts. An element without an action (a panel not yet part
// of the screen) does not show.
class TowerMatchHudMenu {
  public:
    static constexpr float GAP_BELOW_TOP = 8.0f;

    struct Actions {
        std::function<void()> onBuild;
        std::function<void()> onExpand;
        std::function<void()> onQuests;
        std::function<void()> onVip;
        std::function<void()> onSettings;
        std::function<void()> onShop;
    };

    // beforeEach: what every element does first (close the menu and the panels, clear the selection).
    TowerMatchHudMenu(TowerUiElement& root, std::function<void()> beforeEach);

    void SetActions(Actions actions);
    // The quests and settings panels plug in here.
    void SetOnQuests(std::function<void()> action);
    void SetOnSettings(std::function<void()> action);
    void SetOnVip(std::function<void()> action);
    bool HasSettings() const { return static_cast<bool>(actions.onSettings); }
    void OpenSettings() const;

    bool IsOpen() const;
    void SetOpen(bool isOpen);
    void Toggle() { SetOpen(!IsOpen()); }
    // Every second: just under what shows at the top of the screen.
    void PlaceBelow(float topHeight);

  private:
    void Bind(std::string_view path, const std::function<void()>& action);
    void Rebind();

    TowerUiElement& menu;
    std::function<void()> beforeEach;
    Actions actions;
};
