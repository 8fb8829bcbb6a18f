// The soak's own checks must catch what they look for: each case breaks one rule of a small tower
// by hand and expects the check to name it, and a few cases show what they must let pass.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/TowerCurrentMatch.h"
#include "core/TowerMatchReportingManager.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerCharacterRaw.h"
#include "model/TowerElevatorCarRaw.h"
#include "support/TowerMatchInvariants.h"
#include "support/TowerMoneyLedger.h"
#include "support/TowerPeopleInvariants.h"
#include "support/TowerTestGame.h"

namespace {

using Money = TowerMoneyTransactionType;
using Layer = TowerBuildingLayerType;

constexpr std::string_view OFFICE = "BUILD_OFFICE_SMALL";
constexpr std::string_view STAIRS = "BUILD_STAIRS";
constexpr std::string_view ELEVATOR = TowerConstants::BUILD_ELEVATOR_REGULAR;

// A fixture tower past its early free money, with stairs, an office and an elevator with its cars,
// all finished and paid for.
struct SmallTower {
    TowerTestGame t;
    TowerCurrentMatch& m;
    int g;
    TowerBuildingBaseRaw* stairs = nullptr;
    TowerBuildingBaseRaw* office = nullptr;
    TowerBuildingElevatorBlockRaw* elevator = nullptr;

    SmallTower() : m(t.StartMatchWithFreeFloors(3, 1)), g(m.GroundFloorIndex()) {
        m.VisitorFlow().isVisitorArrivalEnabled = false;
        m.VisitorFlow().pendingReleaseInitialCharsCount = 0;
        t.AdvanceSeconds(std::max(0, 301 - m.Clock().totalPlayedRealSeconds));
        EXPECT_TRUE(m.TryPlaceBuilding(STAIRS, {g, 0}));
        EXPECT_TRUE(m.TryPlaceBuilding(OFFICE, {g + 1, 4}));
        EXPECT_TRUE(m.TryPlaceBuilding(ELEVATOR, {g, 12}));
        t.AdvanceSeconds(120);
        stairs = m.GetBuildingByCoords({g, 0}, false, Layer::LAYER_1_STAIRS, false);
        office = m.GetBuildingByCoords({g + 1, 4}, false, Layer::LAYER_0_BUILDINGS, false);
        elevator = m.GetExistingElevatorBlockOnTile({g, 12});
    }

    std::string AllViolations() {
        std::string all;
        for (const auto& v : FindMatchInvariantViolations(m)) {
            all += v + "\n";
        }
        return all;
    }
};

TEST(TowerSoakChecks, AWellKeptTowerBreaksNoRule) {
    SmallTower tower;
    ASSERT_NE(tower.stairs, nullptr);
    ASSERT_NE(tower.office, nullptr);
    ASSERT_NE(tower.elevator, nullptr);
    ASSERT_FALSE(tower.elevator->Cars().empty());
    EXPECT_EQ(tower.AllViolations(), "");
}

struct BrokenRule {
    const char* name;
    std::function<void(SmallTower&)> breakIt;
    const char* expected;
};

void PrintTo(const BrokenRule& rule, std::ostream* os) {
    *os << rule.name;
}

class TowerMatchInvariantsCatch : public ::testing::TestWithParam<BrokenRule> {};

TEST_P(TowerMatchInvariantsCatch, OneBrokenRule) {
    SmallTower tower;
    ASSERT_EQ(tower.AllViolations(), "");
    GetParam().breakIt(tower);
    EXPECT_NE(tower.AllViolations().find(GetParam().expected), std::string::npos) << "found instead:\n"
                                                                                  << tower.AllViolations();
}

TowerCharacterRaw& NewPerson(SmallTower& tower) {
    return tower.m.AddNewCharacterInsideTower(TowerPeopleSourceType::FOOT);
}

INSTANTIATE_TEST_SUITE_P(
    TowerSoakChecks, TowerMatchInvariantsCatch,
    ::testing::Values(
        BrokenRule{"FloorForgetsABuilding",
                   [](SmallTower& x) { x.m.GetFloor(x.g + 1)->RemoveBuilding(*x.office); },
                   "holds nothing, the buildings say TYPE[BUILD_OFFICE_SMALL]"},
        BrokenRule{"TransportListedAfterItStoppedCarrying",
                   // An upgrading flight of stairs carries nobody; its floors still list it.
                   [](SmallTower& x) { x.stairs->moduleBeingUpgradedTimeLeftSecs = 50.0f; },
                   "lists a transport a rebuild does not: TYPE[BUILD_STAIRS]"},
        BrokenRule{"BuildingIdAboveItsCounter", [](SmallTower& x) { x.m.lastUsedBuildingId = 11; },
                   "has an id outside 1..11"},
        BrokenRule{"ElevatorIdAboveItsCounter", [](SmallTower& x) { x.m.lastUsedElevatorBlockId = 0; },
                   "has an id outside 1..0"},
        BrokenRule{"TwoPeopleWithOneId",
                   [](SmallTower& x) {
                       TowerCharacterRaw& first = NewPerson(x);
                       NewPerson(x).characterId = first.characterId;
                   },
                   "id used twice"},
        BrokenRule{"ARiderNobodyCountsInside",
                   [](SmallTower& x) { x.elevator->Cars().front()->OnCharacterEnteredCar(NewPerson(x)); },
                   "but is not counted inside"},
        BrokenRule{"APersonInTwoCars",
                   [](SmallTower& x) {
                       ASSERT_TRUE(x.m.TryPlaceBuilding(ELEVATOR, {x.g, 20}));
                       x.t.AdvanceSeconds(5);
                       TowerBuildingElevatorBlockRaw* other = x.m.GetExistingElevatorBlockOnTile({x.g, 20});
                       ASSERT_TRUE(other != nullptr && !other->Cars().empty());
                       TowerCharacterRaw& c = NewPerson(x);
                       x.elevator->Cars().front()->OnCharacterEnteredCar(c);
                       other->Cars().front()->OnCharacterEnteredCar(c);
                   },
                   "is in 2 elevator cars"},
        BrokenRule{"ACarOverItsCapacity",
                   [](SmallTower& x) {
                       for (int i = 0; i <= x.elevator->maxPeopleInsideCar; ++i) {
                           x.elevator->Cars().front()->OnCharacterEnteredCar(NewPerson(x));
                       }
                   },
                   "people, more than"},
        BrokenRule{"ABuildingOfAGoneElevator", [](SmallTower& x) { x.office->SetElevatorBlockId(99); },
                   "names elevator block 99, which is gone"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The money ledger ---

class TowerMoneyLedgerTest : public ::testing::Test {
  protected:
    SmallTower tower;
    TowerCurrentMatch& m = tower.m;
    TowerMoneyLedger ledger;

    void SetUp() override { ledger.GrantEverything(m); }

    std::string End(const TowerMoneyLedger::StepExpectation& expectation = {}) {
        std::string all;
        for (const auto& v : ledger.End(m, expectation)) {
            all += v + "\n";
        }
        return all;
    }

    // Placed and paid through the ledger: returns the new building's account.
    TowerMoneyLedger::AccountKey Place(std::string_view code, TowerCoordsFloorTile at, double& price) {
        price = m.GetConstructionPriceNewBuildingAtLocation(code, at);
        ledger.Begin(m);
        EXPECT_TRUE(m.TryPlaceBuilding(code, at));
        EXPECT_EQ(End({price, std::nullopt, true}), "");
        return ledger.LastStep().createdAccount.value_or(0);
    }
};

TEST_F(TowerMoneyLedgerTest, IncomesThroughTheMoneyOperationPassAndMoneyWrittenDirectlyIsCaught) {
    ledger.Begin(m);
    m.IncreaseCashFromRevenue(125.0, Money::INCOME_TOAST_FREE_GIFT);
    EXPECT_EQ(End(), "");
    EXPECT_DOUBLE_EQ(ledger.LastStep().incomes, 125.0);

    ledger.Begin(m);
    m.currentMoney += 125.0;
    EXPECT_NE(End().find("money moved outside the two money operations"), std::string::npos);
}

TEST_F(TowerMoneyLedgerTest, APlacementMustChargeWhatItShowed) {
    const TowerCoordsFloorTile at{tower.g + 2, 0};
    const double price = m.GetConstructionPriceNewBuildingAtLocation(OFFICE, at);
    ledger.Begin(m);
    ASSERT_TRUE(m.TryPlaceBuilding(OFFICE, at));
    EXPECT_NE(End({price / 2.0, std::nullopt, true}).find("money moved outside"), std::string::npos);
}

TEST_F(TowerMoneyLedgerTest, ABuildingThatAppearsWithoutAPlacementIsCaught) {
    ledger.Begin(m);
    m.AddInitialFreeBuilding(OFFICE, tower.g + 3, 8);
    EXPECT_NE(End().find("appeared without being placed"), std::string::npos);
}

TEST_F(TowerMoneyLedgerTest, RefundsAreBoundedByWhatTheirBuildingCost) {
    double price = 0.0;
    const auto account = Place(OFFICE, {tower.g + 2, 0}, price);
    ASSERT_GT(account, 0);
    // Half back now, then the other half: together exactly what was paid.
    ledger.Begin(m);
    m.IncreaseCashFromRevenue(price / 2.0, Money::INCOME_DESTROY_BUILDING_REFUND);
    EXPECT_EQ(End({0.0, account, false}), "");
    ledger.Begin(m);
    m.IncreaseCashFromRevenue(price / 2.0, Money::INCOME_DESTROY_BUILDING_REFUND);
    EXPECT_EQ(End({0.0, account, false}), "");
    ledger.Begin(m);
    m.IncreaseCashFromRevenue(1.0, Money::INCOME_DESTROY_BUILDING_REFUND);
    EXPECT_NE(End({0.0, account, false}).find("exceeds what was paid"), std::string::npos);
}

TEST_F(TowerMoneyLedgerTest, ARefundForNothingSoldIsCaught) {
    ledger.Begin(m);
    m.IncreaseCashFromRevenue(10.0, Money::INCOME_DESTROY_BUILDING_REFUND);
    EXPECT_NE(End().find("with nothing sold or cancelled"), std::string::npos);
}

TEST_F(TowerMoneyLedgerTest, ASaleDuringAFrameIsBoundedByThePriceOfWhatWentAway) {
    double price = 0.0;
    Place(STAIRS, {tower.g + 2, 10}, price);
    tower.t.AdvanceSeconds(60);
    TowerBuildingBaseRaw* stairs =
        m.GetBuildingByCoords({tower.g + 2, 10}, false, Layer::LAYER_1_STAIRS, false);
    ASSERT_NE(stairs, nullptr);
    // Sold by the tower itself, as a billboard does with stairs under it: the frame pays the refund.
    ledger.Begin(m);
    ASSERT_TRUE(m.SellBuilding(*stairs));
    EXPECT_EQ(End(), "");
    EXPECT_GT(ledger.LastStep().refunds, 0.0);
    EXPECT_LE(ledger.LastStep().refunds, price);
}

TEST(TowerMoneyLedger, IncomesAcrossAReportPeriodThatClosesInsideOneFrameAreAccounted) {
    // The hour turns 120 ticks in, while the early free money is still paid: one 70-tick catch-up
    // frame holds incomes of both periods.
    TowerTestGame t(TowerDateTime::FromCivil(2026, 3, 14, 10, 58, 0));
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(2);
    m.VisitorFlow().isVisitorArrivalEnabled = false;
    m.VisitorFlow().pendingReleaseInitialCharsCount = 0;
    TowerMoneyLedger ledger;
    ledger.GrantEverything(m);
    const int periodBefore = m.MatchReporting().ReportTower().currentHour.reportHourIndex;
    t.clock.SetLocalNow(t.clock.GetLocalNow().AddWholeSeconds(200));
    double incomes = 0.0;
    for (int frame = 0; frame < 10; ++frame) {
        ledger.Begin(m);
        t.clock.Advance(1.0 / 30.0);
        t.Frame();
        const auto violations = ledger.End(m, {});
        ASSERT_TRUE(violations.empty()) << violations.front();
        incomes += ledger.LastStep().incomes;
    }
    EXPECT_NE(m.MatchReporting().ReportTower().currentHour.reportHourIndex, periodBefore);
    EXPECT_GT(incomes, 0.0);
}

// --- Faults the soak found, shown on the smallest tower that has them (see TowerSoakTest.cpp) ---

// The refund of a cancelled construction is priced with every other building of its type standing
// now, so it grows with each newer one placed: an office cancelled at once, right after a second
// office was placed, returns more than it cost.
TEST(TowerSoakFaults, CancellingAConstructionAfterANewerOneOfItsTypeRefundsNoMoreThanItCost) {
    SmallTower tower;
    TowerCurrentMatch& m = tower.m;
    const double beforeFirst = m.currentMoney;
    ASSERT_TRUE(m.TryPlaceBuilding(OFFICE, {tower.g + 2, 0}));
    const double paidForFirst = beforeFirst - m.currentMoney;
    TowerBuildingBaseRaw* first = m.GetBuildingById(m.lastUsedBuildingId);
    ASSERT_TRUE(m.TryPlaceBuilding(OFFICE, {tower.g + 2, 4}));
    const double beforeCancel = m.currentMoney;
    ASSERT_TRUE(m.CancelBuildingConstructionAndRevertMoney(*first));
    EXPECT_LE(m.currentMoney - beforeCancel, paidForFirst);
}

// A sale is priced the same way, at half the price of a new one with every other of its type
// counted: once more than 21 of a type stand, the first of them sells for more than it cost.
TEST(TowerSoakFaults, SellingTheFirstOfATypeAfterTwentyOneMoreReturnsNoMoreThanItCost) {
    SmallTower tower;
    TowerCurrentMatch& m = tower.m;
    constexpr std::string_view TINY_SHOP = "BUILD_SHOP_TINY";
    const double beforeFirst = m.currentMoney;
    ASSERT_TRUE(m.TryPlaceBuilding(TINY_SHOP, {tower.g + 3, 0}));
    const double paidForFirst = beforeFirst - m.currentMoney;
    const int firstId = m.lastUsedBuildingId;
    for (int tile = 1; tile <= 21; ++tile) {
        ASSERT_TRUE(m.TryPlaceBuilding(TINY_SHOP, {tower.g + 3, tile}));
    }
    tower.t.AdvanceSeconds(180);
    TowerBuildingBaseRaw* first = m.GetBuildingById(firstId);
    ASSERT_TRUE(first != nullptr && !first->IsBuildingOrUpgradingModule());
    const double beforeSale = m.currentMoney;
    ASSERT_TRUE(m.SellBuilding(*first));
    EXPECT_LE(m.currentMoney - beforeSale, paidForFirst);
}

// Selling a parking spot frees it without releasing the driver parked on it, who keeps the id of
// a building that is gone.
TEST(TowerSoakFaults, SellingAParkingSpotReleasesTheDriverParkedOnIt) {
    SmallTower tower;
    TowerCurrentMatch& m = tower.m;
    m.AddInitialFreeBuilding("BUILD_PARKING_SPOT_REGULAR", tower.g - 1, 4);
    tower.t.AdvanceSeconds(2);
    TowerBuildingBaseRaw* spot =
        m.GetBuildingByCoords({tower.g - 1, 4}, false, Layer::LAYER_0_BUILDINGS, false);
    ASSERT_NE(spot, nullptr);
    TowerCharacterRaw& driver = m.AddNewCharacterInsideTower(TowerPeopleSourceType::CAR);
    m.ExecuteCharParkingAtSlot(driver, *spot);
    ASSERT_TRUE(m.IsParkingSpotHeld(*spot));
    ASSERT_TRUE(m.SellBuilding(*spot));
    EXPECT_EQ(driver.allocatedParkingSpotId, 0);
    const auto violations = FindPeopleInvariantViolations(m);
    EXPECT_TRUE(violations.empty()) << violations.front();
}

}  // namespace
