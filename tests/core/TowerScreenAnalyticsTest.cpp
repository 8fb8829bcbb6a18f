/*
 * Calls each panel and button method of TowerScreenAnalytics against a recording sink and checks
 * that one press leaves exactly two records with the same name, "app" first and "engine" second.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/TowerAnalyticsEventManager.h"
#include "core/TowerScreenAnalytics.h"
#include "platform/TowerAnalyticsSink.h"

TEST(TowerScreenAnalytics, EachPanelAndButtonSendsItsEventToBothServicesLongNamesCut) {
    struct Case {
        std::function<void(TowerScreenAnalytics&)> press;
        const char* sent;
    };
    // The last two names are cut at 30 characters, while "TOAST_WATCH_VIDEO_SHOW_PANEL" has 28 and
    // stays whole.
    const Case cases[] = {
        {[](TowerScreenAnalytics& a) { a.GemShopShown(); }, "SHOW_PREMIUM_CURRENCY_SHOP"},
        {[](TowerScreenAnalytics& a) { a.RateGamePanelShown(); }, "SHOW_PANEL_RATE_GAME"},
        {[](TowerScreenAnalytics& a) { a.RateGameAccepted(); }, "RATE_GAME_ACCEPT"},
        {[](TowerScreenAnalytics& a) { a.RateGameRejected(); }, "RATE_GAME_REJECT"},
        {[](TowerScreenAnalytics& a) { a.WatchVideoOfferPanelShown(); }, "TOAST_WATCH_VIDEO_SHOW_PANEL"},
        {[](TowerScreenAnalytics& a) { a.WatchVideoOfferClickedToWatch(); },
         "TOAST_WATCH_VIDEO_CLICKED_TO_W"},
        {[](TowerScreenAnalytics& a) { a.WatchVideoOfferClickedToReject(); },
         "TOAST_WATCH_VIDEO_CLICKED_REJE"},
    };
    for (const Case& c : cases) {
        // A new sink for each case, so the exact comparison sees the records of this press alone.
        TowerRecordingAnalyticsSink sink;
        TowerAnalyticsEventManager events(sink);
        TowerScreenAnalytics screens(events);
        c.press(screens);
        EXPECT_EQ(sink.records,
                  (std::vector<TowerAnalyticsRecord>{{"app", c.sent, "", ""}, {"engine", c.sent, "", ""}}))
            << c.sent;
    }
}
