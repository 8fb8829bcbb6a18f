#include "view/TowerWorldElevatorCar.h"

#include <gtest/gtest.h>

#include "TowerWorldRig.h"
#include "base/TowerConstants.h"
#include "core/TowerCurrentMatch.h"
#include "engine/TowerScene.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerCharacterRaw.h"
#include "model/TowerElevatorCarRaw.h"
#include "support/TowerTestGame.h"
#include "view/TowerWorldCoords.h"

namespace {
// An elevator of the first tower, its car moved by hand and drawn by a view of its own.
struct CarBench {
    TowerTestGame game{TowerTestGame::DefaultStart(), TowerTestGame::ShippedConfigFolder()};
    TowerCurrentMatch& match;
    TowerWorldRig rig{game};
    TowerWorldViewContext context;
    TowerBuildingElevatorBlockRaw* block = nullptr;
    int g = 0;

    CarBench() : match(game.StartMatchWithFreeFloors(4, 0)), context(rig.ViewContext(match)) {
        g = match.GroundFloorIndex();
        match.AddInitialFreeElevatorShaft(TowerConstants::BUILD_ELEVATOR_REGULAR, g, 5);
        block = match.GetExistingElevatorBlockOnTile({g, 5});
        game.AdvanceSeconds(TowerConstants::MATCH_START_ANIM_TICKS + 1);
        context.deltaSeconds = 0.1f;
    }
    TowerElevatorCarRaw& Car() { return *block->Cars().front(); }
    float FloorY(int floor) const {
        return TowerWorldCoords::GetCenterYOfFloorIndex(static_cast<float>(floor));
    }
};
}  // namespace

TEST(TowerWorldElevatorCar, ACarGlidesBetweenFloorsTwiceAsFastWhileMoreThanAFloorAwayAndJumpsWhenFar) {
    CarBench b;
    ASSERT_EQ(b.block->Cars().size(), 1u);
    TowerElevatorCarRaw& car = b.Car();
    car.currentFloorIndex = b.g;
    b.block->lastCachedTilesPerTick = 2;
    TowerWorldElevatorCar view(b.context, *b.block, car);
    view.Update(b.context, *b.block, car);
    EXPECT_FLOAT_EQ(view.WorldY(), b.FloorY(b.g));
    EXPECT_FLOAT_EQ(view.WorldX(), TowerWorldCoords::GetCenterXOfTileIndex(5.0f));
    // One floor up at two floors a second: a fifth of a floor each tenth of a second.
    car.currentFloorIndex = b.g + 1;
    view.Update(b.context, *b.block, car);
    EXPECT_NEAR(view.WorldY(), b.FloorY(b.g) + 0.2f, 1e-4f);
    view.Update(b.context, *b.block, car);
    // The car goes on to the next floor meanwhile: 1.6 floors away, twice the pace.
    car.currentFloorIndex = b.g + 2;
    view.Update(b.context, *b.block, car);
    EXPECT_NEAR(view.WorldY(), b.FloorY(b.g) + 0.8f, 1e-4f);
    view.Update(b.context, *b.block, car);
    EXPECT_NEAR(view.WorldY(), b.FloorY(b.g) + 1.2f, 1e-4f);
    // Within a floor, the normal pace again, and it stops on its floor.
    view.Update(b.context, *b.block, car);
    EXPECT_NEAR(view.WorldY(), b.FloorY(b.g) + 1.4f, 1e-4f);
    for (int i = 0; i < 10; ++i) {
        view.Update(b.context, *b.block, car);
    }
    EXPECT_FLOAT_EQ(view.WorldY(), b.FloorY(b.g + 2));
    // Two floors or more away it is there at once, and so while catching up.
    car.currentFloorIndex = b.g;
    view.Update(b.context, *b.block, car);
    EXPECT_FLOAT_EQ(view.WorldY(), b.FloorY(b.g));
    car.currentFloorIndex = b.g + 1;
    b.context.isCatchingUp = true;
    view.Update(b.context, *b.block, car);
    EXPECT_FLOAT_EQ(view.WorldY(), b.FloorY(b.g + 1));
    view.Destroy(b.context);
}

TEST(TowerWorldElevatorCar, RidersShowAsFiguresInTheCar) {
    CarBench b;
    TowerElevatorCarRaw& car = b.Car();
    TowerWorldElevatorCar view(b.context, *b.block, car);
    view.Update(b.context, *b.block, car);
    EXPECT_EQ(view.FigureCount(), 0);
    EXPECT_EQ(b.rig.Engine().Scene().Find(view.Handle())->sprite->name,
              "worldbuilding_elevator_regular_bkg_L0");
    std::vector<TowerCharacterRaw*> riders;
    for (int i = 0; i < b.block->maxPeopleInsideCar; ++i) {
        riders.push_back(&b.match.AddNewCharacterInsideTower(TowerPeopleSourceType::FOOT));
        car.OnCharacterEnteredCar(*riders.back());
        view.Update(b.context, *b.block, car);
        EXPECT_EQ(view.ShownPassengers(), i + 1);
        EXPECT_GE(view.FigureCount(), 1) << "anybody riding shows";
        EXPECT_LE(view.FigureCount(), i + 1);
    }
    EXPECT_EQ(view.FigureCount(), 3) << "a full car shows every place";
    for (TowerCharacterRaw* rider : riders) {
        car.RemoveCharFromCar(*rider);
    }
    view.Update(b.context, *b.block, car);
    EXPECT_EQ(view.FigureCount(), 0);
    view.Destroy(b.context);
}
