/*
 * Drives the toast queue with a hand-moved clock to pin how long a toast shows, when the next
 * takes its turn and how many may wait. A second test follows a toast about a building through
 * that building's sale. Time passes only when a test advances the clock, so the order of the
 * advances matters.
 */
#include <gtest/gtest.h>

#include "base/TowerConstants.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerToastStateManager.h"
#include "model/TowerBuildingBaseRaw.h"
#include "support/TowerTestGame.h"

TEST(TowerToastStateManager, AToastShowsForItsTimeWhileTheNextWaitsBehindIt) {
    TowerManualClock clock(TowerDateTime::FromCivil(2026, 3, 14, 10, 0, 0));
    TowerToastStateManager toasts(clock);
    EXPECT_EQ(toasts.GetShownToast(), nullptr);
    toasts.ShowBasicToast("first");
    clock.Advance(1.0);
    toasts.ShowToast(TowerToast::FloorMentioned("second", 7));
    ASSERT_NE(toasts.GetShownToast(), nullptr);
    EXPECT_EQ(toasts.GetShownToast()->text, "first");
    EXPECT_FALSE(toasts.GetShownToast()->HasActionButton());
    EXPECT_EQ(toasts.CountWaitingToasts(), 1u);
    EXPECT_FALSE(toasts.TakeShownToastForAction()) << "a basic toast has no button";
    // The clock now stands at 1.0 + 2.6 = 3.6 s, just past the first toast's end at 3.5 s.
    clock.Advance(2.6);
    ASSERT_NE(toasts.GetShownToast(), nullptr);
    EXPECT_EQ(toasts.GetShownToast()->text, "second") << "the first had its 3.5 s";
    // This makes 6.9 s, just short of 3.5 + 3.5 = 7.0 s. Had the second toast's time run from its
    // queueing at 1.0 s, it would have gone at 4.5 s.
    clock.Advance(3.3);
    ASSERT_NE(toasts.GetShownToast(), nullptr) << "the second shows a full 3.5 s from its turn (at 3.5 s)";
    EXPECT_EQ(toasts.GetShownToast()->text, "second");
    const auto tapped = toasts.TakeShownToastForAction();
    ASSERT_TRUE(tapped);
    EXPECT_EQ(tapped->actionType, TowerToastActionType::GO_TO_FLOOR_MENTIONED);
    EXPECT_EQ(tapped->refFloorIndex, 7);
    EXPECT_EQ(toasts.GetShownToast(), nullptr) << "tapping hides it";

    toasts.ShowErrorToast("error");
    ASSERT_NE(toasts.GetShownToast(), nullptr);
    EXPECT_TRUE(toasts.GetShownToast()->isError);
    toasts.ResetHideCurrentToastNow();
    EXPECT_EQ(toasts.GetShownToast(), nullptr);
    // One toast shows and 19 would wait without a limit; the overflow must not displace the one
    // being shown.
    for (int i = 0; i < 20; ++i) {
        toasts.ShowBasicToast("toast " + std::to_string(i));
    }
    EXPECT_EQ(toasts.CountWaitingToasts(), TowerToastStateManager::MAX_WAITING_TOASTS);
    EXPECT_EQ(toasts.GetShownToast()->text, "toast 0");
}

TEST(TowerToastStateManager, ABuildingToastFindsNothingOnceItsBuildingWasSold) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(2);
    ASSERT_TRUE(m.TryPlaceBuilding(TowerConstants::BUILD_OFFICE_SMALL, {m.GroundFloorIndex() + 1, 3}));
    TowerBuildingBaseRaw& office = *m.GetBuildingById(m.lastUsedBuildingId);
    // Cuts the construction short so that the next second finishes it.
    office.baseConstructionTimeLeftSecs = 0.5f;
    t.AdvanceSeconds(1);
    TowerToastStateManager toasts(t.clock);
    // The toast is given the building's id, not its address, so a later lookup can come back
    // empty.
    toasts.ShowToast(TowerToast::BuildingMentioned("upgrade finished", office.buildingId));
    EXPECT_EQ(TowerToastStateManager::FindMentionedBuilding(m, *toasts.GetShownToast()), &office);
    ASSERT_TRUE(m.SellBuilding(office));
    t.AdvanceSeconds(1);  // the frame-start purge frees it
    const auto tapped = toasts.TakeShownToastForAction();
    ASSERT_TRUE(tapped);
    EXPECT_EQ(TowerToastStateManager::FindMentionedBuilding(m, *tapped), nullptr)
        << "nothing to act on, no crash";
}
