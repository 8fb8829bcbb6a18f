/*
 * Keeps raised toasts in a queue whose front is the one on show. No timer runs: GetShownToast
 * works out expiry from the real-time clock, and the methods that take or hide a toast call it
 * first, so they do not act on one whose time is up. shownSince belongs to the front and must move
 * whenever the front changes.
 */
#include "core/TowerToastStateManager.h"

#include "base/TowerSharedEnumMethods.h"
#include "core/TowerCurrentMatch.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingCacheManager.h"
#include "platform/TowerClocks.h"

void TowerToastStateManager::ShowBasicToast(const std::string& text) {
    ShowToast(TowerToast::Basic(text, false));
}

void TowerToastStateManager::ShowErrorToast(const std::string& text) {
    ShowToast(TowerToast::Basic(text, true));
}

void TowerToastStateManager::ShowActionToast(const std::string& kind, const std::string& subject) {
    const auto action = TowerToastActionTypeMethods::TryGetTypeFromCode(kind);
    // One subject serves as both text and slot name; other kinds become plain toasts without a
    // button.
    if (action == TowerToastActionType::TOWER_UNLOCKED) {
        ShowToast(TowerToast::TowerUnlocked(subject, subject));
    } else {
        ShowToast(TowerToast::Basic(subject, false));
    }
}

void TowerToastStateManager::ShowToast(const TowerToast& toast) {
    if (queue.empty()) {
        shownSince = realTime.GetRealtimeSinceStartup();
    }
    queue.push_back(toast);
    // The extra one is the toast on show: with 8 allowed to wait, a tenth entry removes index 1,
    // the oldest waiting.
    if (queue.size() > MAX_WAITING_TOASTS + 1) {
        queue.erase(queue.begin() + 1);
    }
}

// Needs a non-empty queue. The next toast gets its full time from now.
void TowerToastStateManager::DropShown() {
    queue.pop_front();
    shownSince = realTime.GetRealtimeSinceStartup();
}

const TowerToast* TowerToastStateManager::GetShownToast() {
    const float now = realTime.GetRealtimeSinceStartup();
    // Each next one shows from when the one before ran out.
    while (!queue.empty() && now - shownSince >= TOAST_SHOW_TIME_SECONDS) {
        queue.pop_front();
        // Adding the show time keeps the schedule after a late call: shown since 10, asked at 18,
        // two toasts expire and the third counts from 17.
        shownSince += TOAST_SHOW_TIME_SECONDS;
    }
    return queue.empty() ? nullptr : &queue.front();
}

std::optional<TowerToast> TowerToastStateManager::TakeShownToastForAction() {
    const TowerToast* shown = GetShownToast();
    if (shown == nullptr || !shown->HasActionButton()) {
        return std::nullopt;
    }
    // Copied before the drop, which destroys the entry the pointer refers to.
    TowerToast taken = *shown;
    DropShown();
    return taken;
}

void TowerToastStateManager::ResetHideCurrentToastNow() {
    if (GetShownToast() != nullptr) {
        DropShown();
    }
}

void TowerToastStateManager::HideAutoClosableToast() {
    const TowerToast* shown = GetShownToast();
    if (shown != nullptr && shown->isAutoClosable) {
        DropShown();
    }
}

TowerBuildingBaseRaw* TowerToastStateManager::FindMentionedBuilding(TowerCurrentMatch& match,
                                                                    const TowerToast& toast) {
    if (toast.actionType != TowerToastActionType::GO_TO_BUILDING_MENTIONED || toast.refBuildingId <= 0) {
        return nullptr;
    }
    TowerBuildingBaseRaw* building = match.BuildingsCache().GetBuildingById(toast.refBuildingId);
    return building != nullptr && !building->Deleted() ? building : nullptr;
}
