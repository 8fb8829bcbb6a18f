/*
 * Runs the player's tower actions against a small prepared tower and checks what each reports and
 * what it changes. An action is a value built from its arguments; TowerRunAction applies it to a
 * match, or to the whole game for tower slots and restarts, while Check only asks whether it would
 * be refused. The refusal cases share one body: prepare the tower, take a snapshot, run the
 * action, compare the reason and the snapshot. The remaining tests cover the numbers carried by
 * refusals, the results of executed actions, gem spending and the selection. Each test body builds
 * its own tower, so money, gems and clock changes are meant to stay within it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/TowerActionResult.h"
#include "core/TowerBuildFloorAction.h"
#include "core/TowerBuyGemPackAction.h"
#include "core/TowerCancelConstructionAction.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerExtendElevatorAction.h"
#include "core/TowerFinishWithGemsAction.h"
#include "core/TowerPlaceBuildingAction.h"
#include "core/TowerRestartTowerAction.h"
#include "core/TowerSellBuildingAction.h"
#include "core/TowerSellElevatorAction.h"
#include "core/TowerSellElevatorFloorAction.h"
#include "core/TowerUnlockBuildingTypeAction.h"
#include "core/TowerUnlockTowerSlotAction.h"
#include "core/TowerUpgradeFloorModulesAction.h"
#include "core/TowerUpgradeModuleAction.h"
#include "data/TowerPrefsManager.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingCacheManager.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "support/TowerRefusalNames.h"
#include "support/TowerTestGame.h"

namespace {

constexpr std::string_view SHOP = TowerConstants::BUILD_SHOP_SMALL;      // 25,000, 120 s, one module
constexpr std::string_view OFFICE = TowerConstants::BUILD_OFFICE_SMALL;  // 15,000, 60 s, two modules
constexpr std::string_view ELEVATOR = TowerConstants::BUILD_ELEVATOR_REGULAR;

// A fixture tower of the ground floor and three above it, with a finished office and elevator, a shop
// still being built and no gems.
struct ActionTower {
    // Declaration order matters here: members are initialised from top to bottom, so the game must
    // exist before the match reference is taken from it, and the match before its ground floor
    // index is read. Floors in the tests are written relative to g, so g + 3 is the top floor of
    // the fixture.
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(3);
    const int g = m.GroundFloorIndex();
    int officeId = 0;
    int shopId = 0;
    int elevatorBlockId = 0;

    // The order of the steps gives each building its state. The office needs 60 s, so advancing
    // 200 s completes it along with the elevator; the shop is placed only after that and therefore
    // still has its 120 s ahead. Moving the shop above the time step would finish it and break the
    // cases that expect UNDER_CONSTRUCTION.
    ActionTower() {
        officeId = Place(OFFICE, g + 1, 0);
        elevatorBlockId = m.GetBuildingById(Place(ELEVATOR, g, 10))->ElevatorBlockId();
        t.AdvanceSeconds(200);
        shopId = Place(SHOP, g + 2, 0);
    }

    int Place(std::string_view code, int floor, int tile) {
        const TowerActionOutcome placed =
            TowerRunAction(TowerPlaceBuildingAction{std::string(code), {floor, tile}}, m);
        // A refused placement is recorded as a failure with its position but does not stop the
        // test, since a function returning an int cannot use the ASSERT macros.
        EXPECT_TRUE(placed.IsDone()) << code << " at " << floor << "," << tile;
        return placed.result.buildingId;
    }

    // What a refused action must leave as it was.
    struct Snapshot {
        double money;
        int gems;
        std::size_t buildings;
        int floorMin;
        int floorMax;
        // Compares member by member, with money compared exactly: a refusal must not touch the
        // balance, so no tolerance is wanted.
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() {
        // Gems come from the game's preferences while the other values come from the match, so the
        // snapshot covers both places a price can be taken from.
        return {m.currentMoney, t.game->PrefsManager().GetPremiumCurrency(),
                m.BuildingsCache().AllBuildings().size(), m.unlockedFloorIndexMin, m.unlockedFloorIndexMax};
    }
};

struct RefusalCase {
    // Also becomes the suffix of the test's name, so it must be unique in the suite and use only
    // characters googletest accepts there, such as letters and digits.
    const char* name;
    // Brings the tower into the state the case needs (before the snapshot of what must not change).
    std::function<void(ActionTower&)> prepare;
    std::function<TowerActionOutcome(ActionTower&)> run;
    // Must match what ReasonOf gives for the refusal, not the text key, which has a prefix such as
    // REFUSAL_.
    const char* reason;
};

// Stands in for prepare when the fixture already has the needed state; an empty std::function
// would throw when called.
void Nothing(ActionTower&) {}

// Found by googletest through argument-dependent lookup, so it has to stay in the namespace of
// RefusalCase. It makes failures print the case name rather than the bytes of the object.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class TowerActionRefusalTest : public testing::TestWithParam<RefusalCase> {};

}  // namespace

TEST_P(TowerActionRefusalTest, RefusesWithItsReasonAndChangesNothing) {
    ActionTower x;
    GetParam().prepare(x);
    // Taken after prepare, because prepare may itself spend money, add floors or sell elevator
    // floors, and those changes must not count against the refused action.
    const ActionTower::Snapshot before = x.Take();
    const TowerActionOutcome outcome = GetParam().run(x);
    // Has to be an ASSERT: the lines below dereference the refusal, which they may do only if the
    // action was refused.
    ASSERT_FALSE(outcome.IsDone());
    EXPECT_EQ(ReasonOf(outcome.refusal), GetParam().reason);
    // With a start position of 0, rfind can match only at the beginning, so this is a prefix test.
    // Placement refusals may use their own family of text keys.
    EXPECT_EQ(outcome.refusal->textKey.rfind("REFUSAL_", 0) == 0 ||
                  outcome.refusal->textKey.rfind("PLACEMENT_", 0) == 0,
              true)
        << outcome.refusal->textKey;
    EXPECT_TRUE(x.Take() == before) << "a refused action changes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Actions, TowerActionRefusalTest,
    testing::Values(
        RefusalCase{"PlaceUnknownType", Nothing,
                    [](ActionTower& x) {
                        return TowerRunAction(TowerPlaceBuildingAction{"BUILD_NOPE", {x.g + 1, 5}}, x.m);
                    },
                    "UNKNOWN_BUILDING_TYPE"},
        RefusalCase{"PlaceOverAnother", Nothing,
                    [](ActionTower& x) {
                        // Tile 1 lies inside the office that starts at tile 0 on the same floor.
                        return TowerRunAction(TowerPlaceBuildingAction{std::string(SHOP), {x.g + 1, 1}}, x.m);
                    },
                    "PLACEMENT_REFUSED"},
        RefusalCase{"PlaceWhileCatchingUp",
                    [](ActionTower& x) { x.m.Clock().isGamePausedDueToSimulation = true; },
                    [](ActionTower& x) {
                        // The fixture leaves this spot on the top floor empty, so the pause flag
                        // set in prepare is what has to cause the refusal.
                        return TowerRunAction(TowerPlaceBuildingAction{std::string(SHOP), {x.g + 3, 0}}, x.m);
                    },
                    "CATCHING_UP"},
        RefusalCase{"UpgradeUnderConstruction", Nothing,
                    [](ActionTower& x) {
                        return TowerRunAction(TowerUpgradeModuleAction{x.shopId, 0}, x.m);
                    },
                    "UNDER_CONSTRUCTION"},
        RefusalCase{"UpgradeMissingModule", Nothing,
                    [](ActionTower& x) {
                        // The office has two modules with indexes 0 and 1, so 2 is the first index
                        // out of range.
                        return TowerRunAction(TowerUpgradeModuleAction{x.officeId, 2}, x.m);
                    },
                    "NO_SUCH_MODULE"},
        RefusalCase{"UpgradeWithoutMoney", [](ActionTower& x) { x.m.currentMoney = 1.0; },
                    [](ActionTower& x) {
                        return TowerRunAction(TowerUpgradeModuleAction{x.officeId, 0}, x.m);
                    },
                    "NOT_ENOUGH_MONEY"},
        RefusalCase{"UpgradeFloorOfGoneBuilding", Nothing,
                    [](ActionTower& x) {
                        return TowerRunAction(TowerUpgradeFloorModulesAction{999'999, 0}, x.m);
                    },
                    "BUILDING_GONE"},
        RefusalCase{
            "CancelFinishedBuilding", Nothing,
            [](ActionTower& x) { return TowerRunAction(TowerCancelConstructionAction{x.officeId}, x.m); },
            "NOTHING_TO_CANCEL"},
        RefusalCase{"CancelTilePiece", Nothing,
                    [](ActionTower& x) {
                        const TowerBuildingBaseRaw* lobby = x.m.GetBuildingByCoords(
                            {x.g, 3}, false, TowerBuildingLayerType::LAYER_0_BUILDINGS, false);
                        return TowerRunAction(TowerCancelConstructionAction{lobby->buildingId}, x.m);
                    },
                    "NOT_PLAYER_BUILT"},
        RefusalCase{"FinishShortConstruction", Nothing,
                    [](ActionTower& x) { return TowerRunAction(TowerFinishWithGemsAction{x.shopId}, x.m); },
                    "NOTHING_TO_FINISH"},
        RefusalCase{"SellUnderConstruction", Nothing,
                    [](ActionTower& x) { return TowerRunAction(TowerSellBuildingAction{x.shopId}, x.m); },
                    "UNDER_CONSTRUCTION"},
        RefusalCase{"SellElevatorAsABuilding", Nothing,
                    [](ActionTower& x) {
                        // The block has an id of its own, so the id of its base building is looked
                        // up to address the elevator as if it were an ordinary building.
                        const int base = x.m.GetElevatorBlockById(x.elevatorBlockId)->baseBuildingId;
                        return TowerRunAction(TowerSellBuildingAction{base}, x.m);
                    },
                    "ELEVATOR_PART"},
        RefusalCase{"SellFloorOfNoElevator", Nothing,
                    [](ActionTower& x) {
                        return TowerRunAction(TowerSellElevatorFloorAction{999, true}, x.m);
                    },
                    "ELEVATOR_GONE"},
        RefusalCase{
            "SellTheLastFloorWithoutTheElevator",
            [](ActionTower& x) {
                TowerBuildingElevatorBlockRaw& block = *x.m.GetElevatorBlockById(x.elevatorBlockId);
                // Sells down to a single floor, so that the action under test meets the last one.
                // A refused sale here leaves only this lambda, which also keeps the loop from
                // running forever.
                while (block.GetCountOfFloors() > 1) {
                    ASSERT_TRUE(
                        TowerRunAction(TowerSellElevatorFloorAction{x.elevatorBlockId, true}, x.m).IsDone());
                }
            },
            [](ActionTower& x) {
                return TowerRunAction(TowerSellElevatorFloorAction{x.elevatorBlockId, true}, x.m);
            },
            "LAST_ELEVATOR_FLOOR"},
        RefusalCase{"ExtendElevatorIntoNoFloor", Nothing,
                    [](ActionTower& x) {
                        // False extends downwards. The elevator starts on the ground floor and the
                        // fixture has no floor beneath it.
                        return TowerRunAction(TowerExtendElevatorAction{x.elevatorBlockId, false}, x.m);
                    },
                    "PLACEMENT_REFUSED"},
        RefusalCase{"FloorBelowTheLowestBasement", [](ActionTower& x) { x.m.unlockedFloorIndexMin = 0; },
                    [](ActionTower& x) { return TowerRunAction(TowerBuildFloorAction{false}, x.m); },
                    "FLOOR_OUTSIDE_TOWER"},
        RefusalCase{"FloorNextToOneBeingBuilt",
                    [](ActionTower& x) {
                        // Enough money that price cannot be the reason; the first floor is then
                        // left under construction and blocks the second.
                        x.m.currentMoney = 1e9;
                        ASSERT_TRUE(TowerRunAction(TowerBuildFloorAction{true}, x.m).IsDone());
                    },
                    [](ActionTower& x) { return TowerRunAction(TowerBuildFloorAction{true}, x.m); },
                    "NEXT_FLOOR_UNDER_CONSTRUCTION"},
        RefusalCase{"UnlockTypeThatIsOpen", Nothing,
                    [](ActionTower& x) {
                        return TowerRunAction(TowerUnlockBuildingTypeAction{std::string(SHOP)}, x.m);
                    },
                    "ALREADY_UNLOCKED"},
        RefusalCase{"UnlockTypeWithoutGems", Nothing,
                    [](ActionTower& x) {
                        return TowerRunAction(TowerUnlockBuildingTypeAction{std::string(
                                                  TowerConstants::BUILD_PARKING_SPOT_REGULAR)},
                                              x.m);
                    },
                    "NOT_ENOUGH_GEMS"},
        RefusalCase{"GemPackWithoutMoney", [](ActionTower& x) { x.m.currentMoney = 7'499'999.0; },
                    [](ActionTower& x) { return TowerRunAction(TowerBuyGemPackAction{}, x.m); },
                    "NOT_ENOUGH_MONEY"},
        RefusalCase{"UnlockOpenTowerSlot", Nothing,
                    [](ActionTower& x) {
                        return TowerRunAction(TowerUnlockTowerSlotAction{TowerTowerSlot::TOWER_01},
                                              *x.t.game);
                    },
                    "ALREADY_UNLOCKED"},
        RefusalCase{"UnlockTowerSlotWithoutGems", Nothing,
                    [](ActionTower& x) {
                        return TowerRunAction(TowerUnlockTowerSlotAction{TowerTowerSlot::TOWER_02},
                                              *x.t.game);
                    },
                    "NOT_ENOUGH_GEMS"},
        RefusalCase{"RestartUnfinishedTower", Nothing,
                    [](ActionTower& x) {
                        return TowerRunAction(TowerRestartTowerAction{TowerTowerSlot::TOWER_01}, *x.t.game);
                    },
                    "TOWER_NOT_COMPLETE"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST(TowerPlayerActions, RefusalsCarryTheNumbersTheirTextShows) {
    ActionTower x;
    x.m.currentMoney = 1.0;
    // Check is called directly, so nothing is executed and the refusal's own fields can be read.
    const TowerActionCheck placement = TowerPlaceBuildingAction{std::string(SHOP), {x.g + 3, 0}}.Check(x.m);
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->placementReason, TowerGhostBuildInvalidReason::NOT_ENOUGH_MONEY);
    EXPECT_EQ(placement->textKey, "PLACEMENT_NOT_ENOUGH_MONEY");
    EXPECT_DOUBLE_EQ(placement->price, x.m.GetConstructionPriceNewBuildingAtLocation(SHOP, {x.g + 3, 0}));
    EXPECT_DOUBLE_EQ(placement->available, 1.0);

    const TowerActionCheck upgrade = TowerUpgradeModuleAction{x.officeId, 2}.Check(x.m);
    ASSERT_TRUE(upgrade);
    // Index 2 is shown to the player as slot 3, because the text counts from one. The balance is
    // still 1.0, so the missing module is reported ahead of the lack of money.
    EXPECT_EQ(upgrade->number, 3) << "the module slot the text names";
    EXPECT_EQ(upgrade->textKey, "REFUSAL_NO_SUCH_MODULE");

    const TowerActionCheck floor = TowerBuildFloorAction{true}.Check(x.m);
    ASSERT_TRUE(floor);
    EXPECT_EQ(ReasonOf(floor), "NOT_ENOUGH_MONEY");
    // The top floor is g + 3, so the next one up is g + 4.
    EXPECT_EQ(floor->number, x.g + 4) << "the floor it would have built";
    EXPECT_DOUBLE_EQ(floor->price, x.m.GetNewFloorConstructionPrice());
}

TEST(TowerPlayerActions, ExecutedActionsReportWhatTheyDid) {
    ActionTower x;
    const double before = x.m.currentMoney;
    const TowerActionOutcome upgrade = TowerRunAction(TowerUpgradeModuleAction{x.officeId, 0}, x.m);
    ASSERT_TRUE(upgrade.IsDone());
    EXPECT_DOUBLE_EQ(upgrade.result.money, before - x.m.currentMoney);
    EXPECT_GT(upgrade.result.seconds, 0.0f);
    EXPECT_EQ(x.m.GetBuildingById(x.officeId)->moduleBeingUpgradedIndex, 0);

    // No time passes between the upgrade and this call, which is why the refund equals the full
    // price. The upgrade must run first, as a finished office has nothing to cancel.
    const TowerActionOutcome cancel = TowerRunAction(TowerCancelConstructionAction{x.officeId}, x.m);
    ASSERT_TRUE(cancel.IsDone()) << "a running upgrade cancels";
    EXPECT_DOUBLE_EQ(cancel.result.money, upgrade.result.money)
        << "in its first seconds, the whole price back";

    const std::size_t floorsOfElevator = x.m.GetElevatorBlockById(x.elevatorBlockId)->GetCountOfFloors();
    const TowerActionOutcome extend = TowerRunAction(TowerExtendElevatorAction{x.elevatorBlockId, true}, x.m);
    ASSERT_TRUE(extend.IsDone());
    EXPECT_EQ(extend.result.floorIndex, x.g + 3);
    EXPECT_EQ(x.m.GetElevatorBlockById(x.elevatorBlockId)->GetCountOfFloors(), floorsOfElevator + 1);

    const double money = x.m.currentMoney;
    const TowerActionOutcome sell = TowerRunAction(TowerSellBuildingAction{x.officeId}, x.m);
    ASSERT_TRUE(sell.IsDone());
    EXPECT_DOUBLE_EQ(x.m.currentMoney - money, sell.result.money);
    EXPECT_EQ(x.m.GetBuildingById(x.officeId), nullptr);
}

TEST(TowerPlayerActions, EachGemPackCostsSevenPointSevenTimesTheLast) {
    ActionTower x;
    x.m.currentMoney = 100'000'000.0;
    // 7,500,000 × 7.7 = 57,750,000. Both together cost 65,250,000, leaving 34,750,000 of the
    // 100,000,000, too little for a third pack.
    const double expected[] = {7'500'000.0, 57'750'000.0};
    for (const double price : expected) {
        const int gems = x.t.game->PrefsManager().GetPremiumCurrency();
        const TowerActionOutcome bought = TowerRunAction(TowerBuyGemPackAction{}, x.m);
        ASSERT_TRUE(bought.IsDone());
        EXPECT_DOUBLE_EQ(bought.result.money, price);
        EXPECT_EQ(x.t.game->PrefsManager().GetPremiumCurrency(), gems + 100);
    }
    EXPECT_DOUBLE_EQ(x.m.currentMoney, 100'000'000.0 - 7'500'000.0 - 57'750'000.0);
    EXPECT_EQ(ReasonOf(TowerBuyGemPackAction{}.Check(x.m)), "NOT_ENOUGH_MONEY")
        << "the third costs 444,675,000";
}

TEST(TowerPlayerActions, FinishingWithFewerGemsThanThePriceSpendsWhatThereIs) {
    ActionTower x;
    const int building = x.Place(OFFICE, x.g + 3, 20);
    TowerBuildingBaseRaw& b = *x.m.GetBuildingById(building);
    // Raised well above the office's normal 60 s, since a short remaining time is refused with
    // NOTHING_TO_FINISH instead. With no gems the check refuses; a single gem is then enough to go
    // ahead, and it is spent.
    b.baseConstructionTimeLeftSecs = 1'000.0f;
    EXPECT_EQ(ReasonOf(TowerFinishWithGemsAction{building}.Check(x.m)), "NOT_ENOUGH_GEMS");
    x.t.game->PrefsManager().IncreasePremiumCurrency(
        1, TowerPremiumCurrencySourceType::OBTAINED_TOAST_FREE_GIFT);
    const TowerActionOutcome finish = TowerRunAction(TowerFinishWithGemsAction{building}, x.m);
    ASSERT_TRUE(finish.IsDone());
    EXPECT_EQ(finish.result.gems, 1);
    EXPECT_LT(finish.result.seconds, 1'000.0f);
    EXPECT_EQ(x.t.game->PrefsManager().GetPremiumCurrency(), 0);
}

TEST(TowerPlayerActions, ASoldBuildingIsNoLongerTheSelection) {
    ActionTower x;
    // Selects the office by id before selling it; the sale has to reset the id to 0, or the
    // selection would keep naming a building that is gone.
    x.m.Presentation().selectedBuildingShowInfoId = x.officeId;
    ASSERT_TRUE(TowerRunAction(TowerSellBuildingAction{x.officeId}, x.m).IsDone());
    EXPECT_EQ(x.m.Presentation().selectedBuildingShowInfoId, 0);
}
