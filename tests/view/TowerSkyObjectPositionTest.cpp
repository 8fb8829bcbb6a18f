#include "view/TowerSkyObjectPosition.h"

#include <gtest/gtest.h>

TEST(TowerSkyObjectPosition, CloudsDriftAndWrapFasterWhileCatchingUp) {
    TowerSkyObjectPosition cloud;
    cloud.objType = TowerSkyObjectType::CLOUD;
    cloud.worldMinX = 0.5f;
    cloud.worldMaxX = 35.5f;
    cloud.objPosX = 10.0f;
    cloud.objSpeedHoriz = 10.0f;
    cloud.Move(1.0f, false);
    EXPECT_FLOAT_EQ(cloud.objPosX, 10.3f);
    cloud.Move(1.0f, true);
    EXPECT_FLOAT_EQ(cloud.objPosX, 19.3f);
    // Past the right end it comes back at the left, and the other way round.
    cloud.objPosX = 35.4f;
    cloud.Move(1.0f, false);
    EXPECT_FLOAT_EQ(cloud.objPosX, 0.5f);
    cloud.objSpeedHoriz = -10.0f;
    cloud.objPosX = 0.6f;
    cloud.Move(1.0f, false);
    EXPECT_FLOAT_EQ(cloud.objPosX, 35.5f);
}

TEST(TowerSkyObjectPosition, TheMoonRisesTowardsItsTargetEveryTenSeconds) {
    TowerSkyObjectPosition moon;
    moon.objType = TowerSkyObjectType::MOON;
    moon.objPosY = 14.0f;
    moon.targetAnimPosY = 14.0f;
    moon.Retarget(0.0f, 20.0f);
    EXPECT_FLOAT_EQ(moon.targetAnimPosY, 20.0f);
    // Within ten seconds the target stays.
    moon.Retarget(5.0f, 30.0f);
    EXPECT_FLOAT_EQ(moon.targetAnimPosY, 20.0f);
    moon.Animate(10.0f);
    EXPECT_FLOAT_EQ(moon.objPosY, 14.3f);
    moon.Retarget(10.0f, 14.5f);
    moon.Animate(100.0f);
    EXPECT_FLOAT_EQ(moon.objPosY, 14.5f) << "it stops on its target, not beyond";
    // A cloud never moves up or down by itself, and the moon never drifts sideways.
    moon.objSpeedHoriz = 5.0f;
    moon.Move(1.0f, false);
    EXPECT_FLOAT_EQ(moon.objPosX, 0.0f);
}

TEST(TowerSkyObjectPosition, SkyObjectsSlideAcrossTheScreenSlowerThanTheTowerInFront) {
    TowerSkyObjectPosition near;
    near.objPosX = 10.0f;
    near.objPosY = 20.0f;
    near.objDistanceFactor = 10.0f;
    TowerSkyObjectPosition far = near;
    far.objDistanceFactor = 50.0f;
    const TowerVec2 anchor{18.0f, 12.5f};
    // With the camera on the tower's middle, everything is where it floats.
    EXPECT_FLOAT_EQ(near.DrawnPosition(anchor, anchor).x, 10.0f);
    EXPECT_FLOAT_EQ(near.DrawnPosition(anchor, anchor).y, 20.0f);
    // The camera moves 10 tiles right and 20 floors up: the tower slides 10 and 20 across the screen,
    // a sky object a tenth (or a fiftieth) less, trailing the camera by that much.
    const TowerVec2 camera{28.0f, 32.5f};
    EXPECT_FLOAT_EQ(near.DrawnPosition(camera, anchor).x, 11.0f);
    EXPECT_FLOAT_EQ(near.DrawnPosition(camera, anchor).y, 22.0f);
    EXPECT_FLOAT_EQ(far.DrawnPosition(camera, anchor).x, 10.2f);
}
