/*
 * Turns each screen call into one fixed analytics event, passed to a manager held by reference,
 * which must outlive this object. It keeps no state of its own: a panel shown twice passes on two
 * events, and a button needs no panel event before it.
 */
#include "core/TowerScreenAnalytics.h"

#include "core/TowerAnalyticsEventManager.h"

using E = TowerAnalyticsEventType;

void TowerScreenAnalytics::GemShopShown() {
    events.SendEvent(E::SHOW_PREMIUM_CURRENCY_SHOP);
}

void TowerScreenAnalytics::RateGamePanelShown() {
    events.SendEvent(E::SHOW_PANEL_RATE_GAME);
}

void TowerScreenAnalytics::RateGameAccepted() {
    events.SendEvent(E::RATE_GAME_ACCEPT);
}

void TowerScreenAnalytics::RateGameRejected() {
    events.SendEvent(E::RATE_GAME_REJECT);
}

void TowerScreenAnalytics::WatchVideoOfferPanelShown() {
    events.SendEvent(E::TOAST_WATCH_VIDEO_SHOW_PANEL);
}

void TowerScreenAnalytics::WatchVideoOfferClickedToWatch() {
    events.SendEvent(E::TOAST_WATCH_VIDEO_CLICKED_TO_WATCH);
}

void TowerScreenAnalytics::WatchVideoOfferClickedToReject() {
    events.SendEvent(E::TOAST_WATCH_VIDEO_CLICKED_REJECT_WATCH);
}
