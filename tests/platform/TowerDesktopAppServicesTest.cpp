#include "platform/TowerDesktopAppServices.h"

#include <gtest/gtest.h>

#include "platform/TowerDebugLog.h"

// The desktop has no store: rating the game there opens nothing and says what a phone would open.
TEST(TowerDesktopAppServices, AStorePageIsOnlyLoggedAsWhatAPhoneWouldOpen) {
    TowerMemoryLog log;
    TowerDesktopAppServices services(log);
    services.OpenStorePage("market://details?id=" + services.GetApplicationIdentifier());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0],
              "No store on the desktop: a phone would open market://details?id=com.towerstudio.towergame");
    EXPECT_FALSE(services.GetApplicationVersion().empty()) << "the settings show it";
}
