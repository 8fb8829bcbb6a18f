/*
 * Checks that what the world draws keeps up with the match: buildings, people and elevator cars,
 * the floors' numbers and goal signs, the ghost used for placement, the cranes and the sky. Each
 * test prepares a match, attaches it to a rig and compares the world's views, or the objects in
 * its scene, with the match. The match holds the state and the views follow it, so a test that
 * changes the match usually runs a frame before it looks again. The rig's ports record what the
 * world tells the screen and set where the camera stands.
 */
#include "view/TowerMatchControllerWorld.h"
#include "view/TowerWorldFloorGoals.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "TowerWorldRig.h"
#include "base/TowerConstants.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerSellBuildingAction.h"
#include "core/TowerSellElevatorAction.h"
#include "core/TowerTranslationManager.h"
#include "data/TowerPrefsManager.h"
#include "engine/TowerScene.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerCharacterRaw.h"
#include "model/TowerElevatorCarRaw.h"
#include "support/TowerTallTower.h"
#include "support/TowerTestGame.h"
#include "text/TowerUtils.h"
#include "view/TowerWorldBuilding.h"
#include "view/TowerWorldBuildingDrawParking.h"
#include "view/TowerWorldCharacter.h"
#include "view/TowerWorldConstructionCranes.h"
#include "view/TowerWorldCoords.h"
#include "view/TowerWorldElevatorCar.h"
#include "view/TowerWorldFloorDecorations.h"
#include "view/TowerWorldGhostBuilding.h"
#include "view/TowerWorldScenery.h"

namespace {

// What the world must draw: every placed building, every person and every car, each exactly once.
void ExpectOneViewPerModel(TowerCurrentMatch& match, const TowerMatchControllerWorld& world) {
    // Each model is looked up and the totals are compared as well. The lookups find a missing
    // view, and the totals find one left over from something that has gone. Deleted buildings and
    // those without a position are not counted.
    int buildings = 0;
    for (const TowerBuildingBaseRaw* b : match.BuildingsCache().AllBuildings()) {
        if (!b->Deleted() && b->HasPosition()) {
            ++buildings;
            EXPECT_NE(world.FindBuildingView(b->buildingId), nullptr) << b->ToString();
        }
    }
    EXPECT_EQ(world.BuildingViewCount(), buildings);
    int people = 0;
    for (const auto& person : match.allCharsInsideTowerList) {
        if (!person->isCharDeleted) {
            ++people;
            EXPECT_NE(world.FindCharacterView(person->characterId), nullptr);
        }
    }
    EXPECT_EQ(world.PersonViewCount(), people);
    int cars = 0;
    for (const TowerBuildingElevatorBlockRaw* block : match.BuildingsCache().AllElevatorBlocks()) {
        // A car is known by its block's id together with its own index. It counts only while both
        // the block and the car exist, so a car not marked deleted itself drops out when its
        // elevator is deleted.
        for (const auto& car : block->Cars()) {
            if (!block->isDeleted && !car->isDeleted) {
                ++cars;
                EXPECT_NE(world.FindElevatorCarView(block->elevatorBlockId, car->carIndex), nullptr);
            }
        }
    }
    EXPECT_EQ(world.ElevatorCarViewCount(), cars);
}

// A shipped tower (its starting pieces built) with `above` more finished floors over its top and
// `below` more basements, its opening over, and money to spare.
struct ShippedTower {
    // Declared before the match, which is a reference obtained from it; members are built in this
    // order.
    TowerTestGame game{TowerTestGame::DefaultStart(), TowerTestGame::ShippedConfigFolder()};
    TowerCurrentMatch& match;

    // The match is started while the members are being built, so a test can add buildings as soon
    // as it has the tower.
    ShippedTower(int above, int below, TowerTowerSlot slot = TowerTowerSlot::TOWER_01)
        : match(game.StartMatchWithFreeFloors(above, below, slot)) {
        game.AdvanceSeconds(TowerConstants::MATCH_START_ANIM_TICKS + 1);
        match.currentMoney = 1e9;
    }
    int Ground() const { return match.GroundFloorIndex(); }
    // Adds a finished building at no cost and finds it again through the id the match has just
    // recorded. The reference is to the match's own building, so a test that changes it changes
    // what the world draws.
    TowerBuildingBaseRaw& Build(std::string_view code, int floor, int tile) {
        match.AddInitialFreeBuilding(code, floor, tile);
        return *match.GetBuildingById(match.lastUsedBuildingId);
    }
};

}  // namespace

TEST(TowerMatchControllerWorld, DrawsEveryBuildingPersonAndCarOfTheFullTower) {
    TallTower tower;
    // The lower limits at the end keep this test from passing on an almost empty tower, where
    // matching totals would prove little.
    tower.TopUpPeople(400);
    TowerWorldRig rig(tower.game);
    TowerMatchControllerWorld& world = rig.AttachToCurrentMatch();
    rig.AdvanceSeconds(30);
    ExpectOneViewPerModel(tower.match, world);
    EXPECT_GT(world.ElevatorCarViewCount(), 0);
    EXPECT_GT(world.PersonViewCount(), 300);
}

TEST(TowerMatchControllerWorld, AViewGoesTheFrameItsBuildingOrElevatorGoesCarsIncluded) {
    ShippedTower t(5, 0);
    const int g = t.Ground();
    // Only the ids are kept, since the building and the elevator are about to be sold.
    const int office = t.Build(TowerConstants::BUILD_OFFICE_SMALL, g + 1, 2).buildingId;
    t.match.AddInitialFreeElevatorShaft(TowerConstants::BUILD_ELEVATOR_REGULAR, g, 5);
    const int block = t.match.GetExistingElevatorBlockOnTile({g, 5})->elevatorBlockId;
    TowerWorldRig rig(t.game);
    TowerMatchControllerWorld& world = rig.AttachToCurrentMatch();
    rig.AdvanceSeconds(3);
    ExpectOneViewPerModel(t.match, world);
    ASSERT_NE(world.FindBuildingView(office), nullptr);
    ASSERT_NE(world.FindElevatorCarView(block, 0), nullptr) << "the elevator's car is drawn";
    // Counted with both still standing, as the upper limit for the scene once they are sold.
    const std::size_t objectsBefore = rig.Engine().Scene().Count();

    ASSERT_TRUE(TowerRunAction(TowerSellBuildingAction{office}, t.match).IsDone());
    // One single frame, because the view must go in the very next one and not some time later.
    rig.Frame();
    EXPECT_EQ(world.FindBuildingView(office), nullptr);
    ASSERT_TRUE(TowerRunAction(TowerSellElevatorAction{block}, t.match).IsDone());
    rig.Frame();
    EXPECT_EQ(world.FindElevatorCarView(block, 0), nullptr) << "a car's view goes with its elevator";
    ExpectOneViewPerModel(t.match, world);
    // Two more seconds show that no sold view comes back and that the pieces now on the freed
    // tiles have views of their own.
    rig.AdvanceSeconds(2);
    ExpectOneViewPerModel(t.match, world);
    // Placeholders took the freed tiles; nothing of the sold buildings is left in the scene.
    EXPECT_LE(rig.Engine().Scene().Count(), objectsBefore);
}

TEST(TowerMatchControllerWorld, AnUnreachableParkingSpotBlinksRedInItsSecondEvenWhenRedrawnThen) {
    // The first tower starts with one basement; this adds the second.
    ShippedTower t(1, 1);
    // Two floors down with no ramp: no car gets there.
    TowerBuildingBaseRaw& spot = t.Build(TowerConstants::BUILD_PARKING_SPOT_REGULAR, t.Ground() - 2, 8);
    TowerWorldRig rig(t.game);
    rig.AttachToCurrentMatch();
    rig.AdvanceSeconds(2);
    // The blinking depends on this flag, so the test first makes sure that the match has worked it
    // out as expected.
    ASSERT_FALSE(spot.isParkingReachable) << "no ramp leads to it";
    // A second view of the same spot, made by hand beside the world's own. The test can then draw
    // it at chosen seconds without letting the match run.
    TowerWorldViewContext context = rig.ViewContext(t.match);
    TowerWorldBuilding view(context, spot);
    int blinks = 0;
    for (int second = 0; second < 14; ++second) {
        // The clock is set, not advanced, so nothing else in the match moves between two draws.
        t.match.Clock().totalPlayedRealSeconds = 1000 + second;
        // A redraw in the blinking second (the spot's picture changed) must not whiten it.
        view.RequestSpriteRefresh();
        view.UpdateDrawModule(context, spot);
        const TowerColor shown = rig.Engine().Scene().Find(view.Handle())->sprite->color;
        // One second in each seven blinks. 1000 leaves a remainder of 6, so the remainder 3 comes
        // up at 1004 and 1011, which makes two blinks in the 14 seconds from 1000 to 1013.
        const bool isBlinkSecond = (1000 + second) % 7 == 3;
        EXPECT_EQ(shown, isBlinkSecond ? TowerWorldBuildingDrawParking::BLINK_COLOR : TOWER_COLOR_WHITE)
            << second;
        blinks += isBlinkSecond ? 1 : 0;
    }
    EXPECT_EQ(blinks, 2);
    EXPECT_EQ(view.BackgroundSprite(), "worldbuilding_parking_regular_unreach_bkg_L0");
    // A reachable spot never blinks.
    spot.isParkingReachable = true;
    t.match.Clock().totalPlayedRealSeconds = 1003;
    view.UpdateDrawModule(context, spot);
    EXPECT_EQ(rig.Engine().Scene().Find(view.Handle())->sprite->color, TOWER_COLOR_WHITE);
    EXPECT_EQ(view.BackgroundSprite(), "worldbuilding_parking_regular_empty_bkg_L0");
    // A driver holding the spot shows its car, one of ten by the driver's id.
    TowerCharacterRaw& driver = t.match.AddNewCharacterInsideTower(TowerPeopleSourceType::CAR);
    // The link has two sides, the driver's spot and the spot's driver, and both are set by hand
    // here. Further down only the driver's side is cleared, and that alone makes the spot empty.
    driver.allocatedParkingSpotId = spot.buildingId;
    spot.lastCachedAllocatedCharId = driver.characterId;
    view.UpdateDrawModule(context, spot);
    // The last digit of the driver's id picks the picture: a driver with id 37 would show the one
    // ending in V7.
    EXPECT_EQ(view.BackgroundSprite(),
              "worldbuilding_parking_regular_full_bkg_L0_V" + std::to_string(driver.characterId % 10));
    // Once it leaves the spot (its id still remembered there), the spot is empty again.
    driver.allocatedParkingSpotId = 0;
    view.UpdateDrawModule(context, spot);
    EXPECT_EQ(view.BackgroundSprite(), "worldbuilding_parking_regular_empty_bkg_L0");
    // The test made this view itself, so it also takes the view's objects out of the scene.
    view.Destroy(context);
}

TEST(TowerMatchControllerWorld, FloorNumbersShowOnlyWhileTheSettingAsksForThem) {
    ShippedTower t(3, 1);
    TowerWorldRig rig(t.game);
    TowerMatchControllerWorld& world = rig.AttachToCurrentMatch();
    rig.Frame();
    const TowerScene& scene = rig.Engine().Scene();
    // Counts the floors whose number plate can be seen, from the lowest unlocked floor to the
    // highest, both included. Visibility is asked through the hierarchy, so a plate under a hidden
    // parent does not count.
    const auto numbersShown = [&] {
        int shown = 0;
        for (int f = t.match.unlockedFloorIndexMin; f <= t.match.unlockedFloorIndexMax; ++f) {
            const TowerWorldFloorExtras* extras = world.FloorDecorations().ExtrasOfFloor(f);
            EXPECT_NE(extras, nullptr);
            EXPECT_TRUE(scene.IsValid(extras->rightEmergencyStairs)) << "every floor has its stairs";
            shown += scene.IsVisibleInHierarchy(extras->floorNumberPlate) ? 1 : 0;
        }
        return shown;
    };
    EXPECT_EQ(numbersShown(), 0) << "off until the player asks";
    t.game.game->PrefsManager().SetEnabledShowFloorNumbers(true);
    // The plates are given 16 frames to follow the setting, here and when it is switched off
    // again.
    for (int frame = 0; frame < 16; ++frame) {
        rig.Frame();
    }
    // Both ends count, hence the one added: floors 1 to 6 would be six plates.
    EXPECT_EQ(numbersShown(), t.match.unlockedFloorIndexMax - t.match.unlockedFloorIndexMin + 1);
    const TowerWorldFloorExtras* ground = world.FloorDecorations().ExtrasOfFloor(t.Ground());
    // The ground floor carries a letter where a number would stand, and the tower's entrance takes
    // the place of its left stairs.
    EXPECT_EQ(scene.Find(ground->floorNumber)->text->text, "G");
    EXPECT_EQ(scene.Find(ground->leftEmergencyStairs)->sprite->name, "floor_tower_entrance");
    t.game.game->PrefsManager().SetEnabledShowFloorNumbers(false);
    for (int frame = 0; frame < 16; ++frame) {
        rig.Frame();
    }
    EXPECT_EQ(numbersShown(), 0);
}

// The goal signs over the tower are drawn by the world itself, so they must follow the game's language.
TEST(TowerMatchControllerWorld, TheGoalSignsSpeakTheGamesLanguage) {
    // The words expected on the restart sign and on the next tower's sign, in one language.
    struct Case {
        TowerLanguageType language;
        const char* restartWords;
        const char* unlockWords;
    };
    const Case cases[] = {{TowerLanguageType::EN, "Restart Tower (", "Unlock Tower #2"},
                          {TowerLanguageType::PT, "Reiniciar a Torre (", "Desbloquear Torre #2"},
                          {TowerLanguageType::ES, "Reiniciar la Torre (", "Desbloquear Torre #2"}};
    for (const Case& c : cases) {
        ShippedTower t(3, 0);
        // The language is loaded before the world is attached, so the signs are written in it from
        // their first frame. Each language gets a fresh tower and world.
        t.game.game->TranslationManager().LoadLanguageTXT(c.language);
        TowerWorldRig rig(t.game);
        TowerMatchControllerWorld& world = rig.AttachToCurrentMatch();
        rig.Frame();
        const TowerScene& scene = rig.Engine().Scene();
        // A sign keeps its words in a child object called Text. If that child is missing, the
        // fallback words make the comparison fail with something readable instead of reading
        // through a bad handle.
        const auto textOf = [&scene](TowerSceneHandle block) {
            const TowerSceneHandle text = scene.FindChild(block, "Text");
            return scene.IsValid(text) ? scene.Find(text)->text->text : std::string("<no text>");
        };
        const std::string restart = textOf(world.FloorGoals().RestartBlock());
        // Only the beginning is compared, up to the opening bracket; what follows it is left open.
        // The other sign has to match in full.
        EXPECT_EQ(restart.rfind(c.restartWords, 0), 0u) << restart;
        EXPECT_EQ(textOf(world.FloorGoals().NextTowerBlock()), c.unlockWords);
    }
}

TEST(TowerMatchControllerWorld, TheGhostStandsUnderTheScreenCentreRedWhereThePlacementCheckRefuses) {
    ShippedTower t(3, 0);
    const int g = t.Ground();
    TowerWorldRig rig(t.game);
    TowerMatchControllerWorld& world = rig.AttachToCurrentMatch();
    // The medium office is bought and the unlocks are recalculated before it becomes the ghost, so
    // the check below turns on the place and not on a building still locked.
    t.match.AddPurchasedUnlockedBuilding(TowerConstants::BUILD_OFFICE_MEDIUM);
    t.match.RecalculateBuildingUnlocks();
    world.SetGhostBuildingType(std::string(TowerConstants::BUILD_OFFICE_MEDIUM));
    EXPECT_TRUE(world.IsGhostVisible());
    ASSERT_EQ(rig.screenPort.ghostTypes.size(), 1u);
    // The ghost is judged only in this mode. Without it the reasons below would never reach the
    // build bar.
    rig.screenPort.mode = TowerUIMatchScreenMode::CREATE_BUILDING;
    struct Case {
        TowerCoordsFloorTile centre;
        TowerGhostBuildInvalidReason reason;
    };
    // The ghost is two tiles wide, so half its width is one tile. Centred on tile 3 it covers
    // tiles 2 and 3; centred on tile 16 it covers 15 and 16, and the tower ends at tile 15. The
    // last row must be a refused place, because the attempt to build after the loop is made from
    // there.
    const Case cases[] = {
        // A two-tile office stands with its left tile half its width left of the centre.
        {{g + 1, 3}, TowerGhostBuildInvalidReason::OK_VALID},
        {{g, 3}, TowerGhostBuildInvalidReason::LOCATION_INVALID_LOBBY},
        {{g + 2, 16}, TowerGhostBuildInvalidReason::LOCATION_INVALID_OUTSIDE_TOWER},
        {{g + 30, 3}, TowerGhostBuildInvalidReason::LOCATION_INVALID_OUTSIDE_TOWER},
    };
    for (const Case& c : cases) {
        // The ghost has no position of its own to set: the camera is moved, and the frame after it
        // places and judges the ghost again.
        rig.CentreCameraOn(TowerWorldCoords::GetCenterOfCoords(c.centre));
        rig.Frame();
        EXPECT_EQ(world.GetGhostBottomLeftLocation(),
                  TowerCoordsFloorTile(c.centre.floorIndex, c.centre.tileIndex - 1));
        EXPECT_EQ(world.GetGhostInvalidReason(), c.reason) << c.centre.ToString();
        EXPECT_EQ(rig.screenPort.lastPlacementReason, c.reason) << "the build bar is told";
        EXPECT_EQ(world.IsCurrentGhostPositionBuildable(),
                  c.reason == TowerGhostBuildInvalidReason::OK_VALID);
        // White and red both have full red, so green is what tells them apart: 255 where the
        // office may stand and 0 where it may not.
        const TowerColor color = rig.Engine().Scene().Find(world.Ghost().Handle())->sprite->color;
        if (c.reason == TowerGhostBuildInvalidReason::OK_VALID) {
            EXPECT_EQ(color.g, 255) << "white where it may stand";
        } else {
            EXPECT_EQ(color.r, 255);
            EXPECT_EQ(color.g, 0) << "red where it may not";
        }
        // The ghost is partly see-through and its alpha is not fixed, so a range is checked.
        EXPECT_GE(color.a, 127);
        EXPECT_LE(color.a, 217);
    }
    // Placing goes through the placement action: refused here, done where the ghost is white.
    EXPECT_FALSE(world.BuildGhostOnCurrentPositionIfPossible().IsDone());
    rig.CentreCameraOn(TowerWorldCoords::GetCenterOfCoords({g + 1, 3}));
    rig.Frame();
    const double money = t.match.currentMoney;
    const TowerActionOutcome placed = world.BuildGhostOnCurrentPositionIfPossible();
    ASSERT_TRUE(placed.IsDone());
    // The price is taken from the action's own result, so the test holds whatever the office
    // costs.
    EXPECT_DOUBLE_EQ(t.match.currentMoney, money - placed.result.money);
    const TowerBuildingBaseRaw* office = t.match.GetBuildingById(placed.result.buildingId);
    ASSERT_NE(office, nullptr);
    // The camera was centred on tile 3, so the office stands with its left tile on 2, exactly
    // where the ghost was.
    EXPECT_EQ(office->positionCoords, TowerCoordsFloorTile(g + 1, 2));
    rig.Frame();
    ASSERT_NE(world.FindBuildingView(office->buildingId), nullptr);
    // A building placed this way has to be built first, so its view starts out as a site.
    EXPECT_EQ(world.FindBuildingView(office->buildingId)->DrawModule().GetKind(),
              TowerWorldBuildingDrawBase::Kind::UNDER_CONSTRUCTION);
    world.SetGhostBuildingType("");
    EXPECT_FALSE(world.IsGhostVisible());
    // Taking the ghost away does not forget its type.
    EXPECT_EQ(world.LastValidSelectedGhostType(), TowerConstants::BUILD_OFFICE_MEDIUM);
}

TEST(TowerMatchControllerWorld, OutsidePlacementTheGhostIsNotJudged) {
    ShippedTower t(1, 0);
    TowerWorldRig rig(t.game);
    TowerMatchControllerWorld& world = rig.AttachToCurrentMatch();
    world.SetGhostBuildingType(std::string(TowerConstants::BUILD_OFFICE_SMALL));
    // The lobby is where the ghost of the test above was refused. Here the screen has not been put
    // into placement, so no check runs and no state is sent to the build bar.
    rig.CentreCameraOn(TowerWorldCoords::GetCenterOfCoords({t.Ground(), 3}));
    rig.Frame();
    EXPECT_EQ(rig.screenPort.placementStatesShown, 0);
    // This is also the value held when nothing was checked, so on its own it does not prove that a
    // place was approved.
    EXPECT_EQ(world.GetGhostInvalidReason(), TowerGhostBuildInvalidReason::OK_VALID);
}

TEST(TowerMatchControllerWorld, ABuildingIsDrawnAtItsStarLevelWithTheLowerLevelStandingInForMissingOnes) {
    ShippedTower t(2, 0);
    const int g = t.Ground();
    TowerBuildingBaseRaw& office = t.Build(TowerConstants::BUILD_OFFICE_SMALL, g + 1, 1);
    TowerWorldRig rig(t.game);
    TowerMatchControllerWorld& world = rig.AttachToCurrentMatch();
    struct Case {
        std::array<int, 3> modules;
        int star;
        const char* background;
        const char* foreground;
    };
    // Each row gives the levels of the three modules, the stars they add up to and the two
    // pictures for that number of stars. Levels 6 and 6 with the third module at -1 make two
    // stars, so both names end in L2.
    const Case cases[] = {
        {{-1, -1, -1}, 0, "worldbuilding_office_small_bkg_L0", "worldbuilding_office_small_fg_L0"},
        {{6, 6, -1}, 2, "worldbuilding_office_small_bkg_L2", "worldbuilding_office_small_fg_L2"},
        {{10, 10, 10}, 3, "worldbuilding_office_small_bkg_L3", "worldbuilding_office_small_fg_L3"},
    };
    for (const Case& c : cases) {
        office.moduleLevelIndexArray = c.modules;
        // The stars are a cached value. Writing the module levels does not change it, so it is
        // recalculated by hand before the frame that draws it.
        office.RecalculateAllCachedVars();
        ASSERT_EQ(office.currentBuildingStarLevel, c.star);
        rig.Frame();
        const TowerWorldBuilding* view = world.FindBuildingView(office.buildingId);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->BackgroundSprite(), c.background);
        // The foreground is an object of its own with its own sprite, so it could lag behind the
        // background and is checked separately.
        EXPECT_EQ(rig.Engine().Scene().Find(view->ForegroundHandle())->sprite->name, c.foreground);
    }
    // Stairs are drawn at one level only: a higher one shows that.
    TowerBuildingBaseRaw* stairs =
        t.match.GetBuildingByCoords({g, 10}, true, TowerBuildingLayerType::LAYER_1_STAIRS, false);
    ASSERT_NE(stairs, nullptr);
    // Set directly and not recalculated, which gives the stairs a star level that their modules do
    // not account for.
    stairs->currentBuildingStarLevel = 2;
    rig.Frame();
    EXPECT_EQ(world.FindBuildingView(stairs->buildingId)->BackgroundSprite(), "worldbuilding_stairs_bkg_L0");
    // Lobby pieces alternate along the floor.
    const TowerBuildingBaseRaw* lobby0 =
        t.match.GetBuildingByCoords({g, 0}, false, TowerBuildingLayerType::LAYER_0_BUILDINGS, false);
    const TowerBuildingBaseRaw* lobby1 =
        t.match.GetBuildingByCoords({g, 1}, false, TowerBuildingLayerType::LAYER_0_BUILDINGS, false);
    // The variant goes with the tile: tile 0 shows V0 and its neighbour, tile 1, shows V1.
    EXPECT_EQ(world.FindBuildingView(lobby0->buildingId)->BackgroundSprite(),
              "worldbuilding_lobby_bkg_L0_V0");
    EXPECT_EQ(world.FindBuildingView(lobby1->buildingId)->BackgroundSprite(),
              "worldbuilding_lobby_bkg_L0_V1");
    // The log line shows that the picture of the stairs was reached by searching downwards from
    // the missing level.
    EXPECT_TRUE(
        t.game.log.Contains("TryToLoadLowerLevelSprite - found lower level: worldbuilding_stairs_bkg_L0"));
}

TEST(TowerMatchControllerWorld, AFloorBeingBuiltShowsItsSiteCranesAndACountdownInItsMiddle) {
    ShippedTower t(1, 0);
    TowerWorldRig rig(t.game);
    TowerMatchControllerWorld& world = rig.AttachToCurrentMatch();
    rig.Frame();
    EXPECT_FALSE(world.Cranes().IsShown());
    // The next floor above the present top. Its number is taken before construction starts, since
    // starting it may move the top.
    const int floor = t.match.unlockedFloorIndexMax + 1;
    // False stands for the top floor. The match is told directly, and the world must put up the
    // cranes by the next frame.
    t.match.StartFloorConstruction(floor, false);
    rig.Frame();
    EXPECT_TRUE(world.Cranes().IsShown());
    const TowerScene& scene = rig.Engine().Scene();
    for (const TowerSceneHandle crane : world.Cranes().Cranes()) {
        EXPECT_TRUE(scene.IsVisibleInHierarchy(crane));
        const TowerVec2 at = scene.WorldPosition(crane);
        // The limits are 16 units apart, the width of the tower, so they allow a crane anywhere
        // along the floor.
        EXPECT_GE(at.x, 10.5f);
        EXPECT_LE(at.x, 16.0f + 10.5f);
        // The cranes stand one unit above the centre of the floor over the one being built, clear
        // of the site itself.
        EXPECT_FLOAT_EQ(at.y, TowerWorldCoords::GetCenterYOfFloorIndex(static_cast<float>(floor + 1)) + 1.0f);
    }
    int signs = 0;
    int workers = 0;
    // A floor under construction is made of 16 separate pieces, one to a tile, and each has its
    // own view.
    for (int tile = 0; tile < 16; ++tile) {
        const TowerBuildingBaseRaw* piece = t.match.GetBuildingByCoords(
            {floor, tile}, false, TowerBuildingLayerType::LAYER_0_BUILDINGS, false);
        ASSERT_NE(piece, nullptr);
        const TowerWorldBuilding* view = world.FindBuildingView(piece->buildingId);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->DrawModule().GetKind(), TowerWorldBuildingDrawBase::Kind::UNDER_CONSTRUCTION);
        EXPECT_EQ(view->BackgroundSprite(), "worldbuilding_tile_empty_bkg_L0");
        // Counted over the whole floor, so a second sign on another tile would be caught. With 16
        // tiles the middle is tile 8.
        signs += view->HasCountdownSign() ? 1 : 0;
        workers += view->WorkerCount();
        if (view->HasCountdownSign()) {
            EXPECT_EQ(tile, 8) << "the sign stands in the floor's middle";
        }
    }
    EXPECT_EQ(signs, 1);
    EXPECT_GT(workers, 0);
    EXPECT_LT(workers, 16) << "a few workers along the floor, not a crowd";
    // The sign counts down what is left.
    const TowerBuildingBaseRaw* middle =
        t.match.GetBuildingByCoords({floor, 8}, false, TowerBuildingLayerType::LAYER_0_BUILDINGS, false);
    // The sign is found among the objects under the middle piece's view by the start of its name,
    // and its text is held by its first child. The fallback words make a missing sign show up as a
    // failed comparison.
    const auto signText = [&] {
        const TowerSceneObject* root = scene.Find(world.FindBuildingView(middle->buildingId)->Handle());
        for (const TowerSceneHandle child : root->children) {
            const TowerSceneObject* o = scene.Find(child);
            if (o->name.rfind("FloorCountdown_", 0) == 0) {
                return scene.Find(o->children.front())->text->text;
            }
        }
        return std::string("no sign");
    };
    // No time passes between the frame and this comparison, so the sign and the time left must
    // agree exactly.
    EXPECT_EQ(signText(), TowerUtils::GetTimeFormatted(middle->baseConstructionTimeLeftSecs));
    const float total = middle->baseConstructionTimeLeftSecs;
    // The cast drops any fraction of a second and the two added seconds more than make up for it:
    // 30.5 seconds left would become 30, then 32.
    rig.AdvanceSeconds(static_cast<int>(total) + 2);
    EXPECT_FALSE(world.Cranes().IsShown()) << "the cranes go when the floor stands";
    ExpectOneViewPerModel(t.match, world);
}

TEST(TowerMatchControllerWorld, TheSkyGetsACloudPerTwoAndAHalfFloorsTheFirstTwoNearTheTowersFoot) {
    ShippedTower t(0, 0);
    TowerWorldRig rig(t.game);
    TowerMatchControllerWorld& world = rig.AttachToCurrentMatch();
    // No frame has been run yet, so the sky must be filled by attaching the world.
    const auto& sky = world.Scenery().SkyObjects();
    int clouds = 0;
    for (const TowerSkyObjectPosition& o : sky) {
        if (o.objType != TowerSkyObjectType::CLOUD) {
            continue;
        }
        EXPECT_GE(o.objDistanceFactor, 10.0f);
        EXPECT_LE(o.objDistanceFactor, 20.0f);
        // The clouds are taken in the order the scenery lists them. The first two must lie within
        // three units of the tower's centre line, between 12.5 and 15.5 above the ground floor's
        // index.
        if (clouds < 2) {
            EXPECT_NEAR(o.objPosX, TowerWorldCoords::GetTowerCenterX(16), 3.0f);
            EXPECT_GE(o.objPosY, static_cast<float>(t.Ground()) + 12.5f);
            EXPECT_LE(o.objPosY, static_cast<float>(t.Ground()) + 15.5f);
        }
        ++clouds;
    }
    // The first tower has 13 floors over its basements.
    EXPECT_EQ(clouds, 5);
    // 13 floors at two and a half to a cloud come to 5.2, which gives five whole clouds, and the
    // moon makes the sixth object.
    EXPECT_EQ(sky.size(), 6u) << "and the moon";
}

TEST(TowerMatchControllerWorld, BeforeTheMatchPlaysTheWorldWaitsWithACraneAtTheTowersFoot) {
    ShippedTower t(1, 0);
    TowerWorldRig rig(t.game);
    TowerMatchControllerWorld& world = rig.AttachToCurrentMatch();
    const TowerScene& scene = rig.Engine().Scene();
    rig.Frame();
    // While the match plays, the start crane stays hidden. Checking this first shows that the
    // change further down comes from the flag.
    EXPECT_FALSE(scene.IsVisibleInHierarchy(world.Cranes().StartScreenCrane()));
    // The flag is written straight into the match, which has already been running, so the clock
    // has a reading to hold.
    t.match.isMatchLive = false;
    const int ticks = t.match.Clock().totalPlayedRealSeconds;
    // The rig goes on for five seconds, but the match's clock must keep the reading taken above.
    rig.AdvanceSeconds(5);
    EXPECT_EQ(t.match.Clock().totalPlayedRealSeconds, ticks) << "the clock waits for the start";
    EXPECT_TRUE(scene.IsVisibleInHierarchy(world.Cranes().StartScreenCrane()));
    t.match.isMatchLive = true;
    rig.AdvanceSeconds(2);
    // Only that the clock moves again is checked, not by how many seconds.
    EXPECT_GT(t.match.Clock().totalPlayedRealSeconds, ticks);
    EXPECT_FALSE(scene.IsVisibleInHierarchy(world.Cranes().StartScreenCrane()));
}
