/*
 * Checks a floor and tile pair through its text forms, its bounds test and its neighbours. The
 * floor comes first in the constructor and in both texts. Only the save form is read back; the
 * display form is just compared. The null value is the plain pair -999, -999, so it has to survive
 * the same round trip as real coordinates.
 */
#include "base/TowerCoordsFloorTile.h"

#include <gtest/gtest.h>

#include "base/TowerError.h"

TEST(TowerCoordsFloorTile, TextFormsRoundTrip) {
    struct Case {
        TowerCoordsFloorTile coords;
        const char* save;
        const char* display;
    };
    const Case cases[] = {
        {{12, 3}, "12,3", "[12/3]"},
        {{-1, 0}, "-1,0", "[-1/0]"},
        {{0, 0}, "0,0", "[0/0]"},
        {TowerCoordsFloorTile::NULL_COORDS, "-999,-999", "[-999/-999]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.coords.GetSaveString(), c.save);
        EXPECT_EQ(c.coords.ToString(), c.display);
        EXPECT_EQ(TowerCoordsFloorTile::BuildFromString(c.save), c.coords) << c.save;
    }
    EXPECT_EQ(TowerCoordsFloorTile::BuildFromString("4,7"), TowerCoordsFloorTile(4, 7));
}

TEST(TowerCoordsFloorTile, BuildFromStringRejectsBadText) {
    // Other than two parts: the position error, with the text.
    for (const char* text : {"3", "1,2,3", ""}) {
        try {
            TowerCoordsFloorTile::BuildFromString(text);
            // FAIL() returns from the test rather than throwing a TowerError, so the handler below
            // cannot swallow it.
            FAIL() << "accepted " << text;
        } catch (const TowerError& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("TowerCoordsFloorTile - BuildFromString unknown pos: ") + text);
        }
    }
    // Two parts that are not both integers: the integer-parse error.
    for (const char* text : {",", "a,1", "1,b", "1.5,2", "99999999999,1", "1,"}) {
        try {
            TowerCoordsFloorTile::BuildFromString(text);
            FAIL() << "accepted " << text;
        } catch (const TowerError& e) {
            // The number of parts is checked before their content: "," and "1," count as two parts
            // with an empty one, so they fail here and not with the position error. 99999999999 is
            // all digits but too large for a 32-bit integer.
            EXPECT_NE(std::string(e.what()).find("Input string was not in a correct format"),
                      std::string::npos);
        }
    }
}

TEST(TowerCoordsFloorTile, InsideTowerAndNeighbours) {
    const int maxFloor = 9, maxTile = 19;  // 10 floors of 20 tiles
    EXPECT_TRUE(TowerCoordsFloorTile(0, 0).IsInsideTowerTemplate(maxFloor, maxTile));
    // Both limits are inclusive: floor 9 and tile 19 are still inside, 10 and 20 are not.
    EXPECT_TRUE(TowerCoordsFloorTile(9, 19).IsInsideTowerTemplate(maxFloor, maxTile));
    EXPECT_FALSE(TowerCoordsFloorTile(0, 20).IsInsideTowerTemplate(maxFloor, maxTile));
    EXPECT_FALSE(TowerCoordsFloorTile(10, 0).IsInsideTowerTemplate(maxFloor, maxTile));
    EXPECT_FALSE(TowerCoordsFloorTile(-1, 0).IsInsideTowerTemplate(maxFloor, maxTile));
    EXPECT_FALSE(TowerCoordsFloorTile(3, -1).IsInsideTowerTemplate(maxFloor, maxTile));

    const TowerCoordsFloorTile c(5, 2);
    // Up and down change the floor by one and keep the tile.
    EXPECT_EQ(c.UpperTile(), TowerCoordsFloorTile(6, 2));
    EXPECT_EQ(c.BottomTile(), TowerCoordsFloorTile(4, 2));
    EXPECT_NE(c, c.UpperTile());

    TowerCoordsFloorTile d(1, 1);
    d.SetInvalidValue();
    EXPECT_TRUE(d.IsNull());
    EXPECT_EQ(d, TowerCoordsFloorTile(-999, -999));
}
