#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "core/TowerPorts.h"
#include "core/TowerToast.h"

class ITowerRealTimeClock;
class TowerBuildingBaseRaw;
class TowerCurrentMatch;

// The toasts of the match and city screens: one shows at a time for 3.5 s of real time, the others
// wait their turn in the order they were raised. The screens read the toast on show, draw it, and
// carry out its action when the player taps its button.
class TowerToastStateManager final : public ITowerToastPort {
  public:
    static constexpr float TOAST_SHOW_TIME_SECONDS = 3.5f;
    // Beyond this many waiting, the oldest waiting toast is dropped: news that late is no news.
    static constexpr std::size_t MAX_WAITING_TOASTS = 8;

    explicit TowerToastStateManager(ITowerRealTimeClock& realTime) : realTime(realTime) {}

    void ShowBasicToast(const std::string& text) override;
    void ShowErrorToast(const std::string& text) override;
    void ShowActionToast(const std::string& kind, const std::string& subject) override;
    void ShowToast(const TowerToast& toast) override;

    // The toast on show now (the next one once the current has had its time); nullptr for none.
    const TowerToast* GetShownToast();
    bool ShouldToastBeVisible() { return GetShownToast() != nullptr; }
    std::size_t CountWaitingToasts() const { return queue.empty() ? 0 : queue.size() - 1; }
    // The player tapped the button of the toast on show: it goes, and what it asks is returned for the
    // screen to carry out (nothing without a toast or a button).
    std::optional<TowerToast> TakeShownToastForAction();
    void ResetHideCurrentToastNow();
    // The player acted again: a toast on show that closes itself early goes.
    void HideAutoClosableToast();

    // The building an action toast names, looked up now: nullptr when it was sold or demolished since.
    static TowerBuildingBaseRaw* FindMentionedBuilding(TowerCurrentMatch& match, const TowerToast& toast);

  private:
    void DropShown();

    ITowerRealTimeClock& realTime;
    // The front one is on show since shownSince.
    std::deque<TowerToast> queue;
    float shownSince = -999.0f;
};
