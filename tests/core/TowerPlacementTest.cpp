/*
 * Checks the rules that decide whether a building may stand at a floor and tile, and which reason
 * the ghost shows when it may not. The first tests fill in the result record by hand and see how
 * its flags become a verdict and a reason. The others start a fresh game, shape a tower with
 * TowerWithFloors and Place, and ask the match about one rule or, through CheckIfCanBuildBuilding,
 * about all of them. Place bypasses those rules, so a test can arrange what already stands before
 * asking about the next building. The last tests cover lookups by coordinates and template sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "core/TowerAnalyticsEventManager.h"
#include "core/TowerCanBuildBuildingData.h"
#include "core/TowerCurrentMatch.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerConfigTextFiles.h"
#include "model/TowerBuildingBaseRaw.h"
#include "support/TowerTestGame.h"
#include "support/TowerTutorialTestGame.h"

namespace {

using L = TowerBuildingLayerType;
using R = TowerGhostBuildInvalidReason;
using E = TowerCanConstructElevatorOnTile;
using C = TowerConstants;

// The fixture tower 1: 40 floors of 30 tiles, 4 basements, so the ground floor is 4.
constexpr int GROUND = 4;
// Floors are indexed from 0 at the lowest basement, so the last of 40 is 39.
constexpr int TOP_FLOOR = 39;

// A tower with `below` basements and `above` floors over the ground floor, all finished and filled.
TowerCurrentMatch& TowerWithFloors(TowerTestGame& t, int above, int below = 0) {
    // The ground floor comes on top of both numbers: 3 above and 1 below give floors 3 to 7.
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(above, below);
    // Plenty, so that only the check a test is about refuses.
    m.currentMoney = 1e12;
    return m;
}

// Places a building the way construction does: a layer-0 building replaces the pieces under it on
// every floor it covers.
TowerBuildingBaseRaw& Place(TowerCurrentMatch& m, std::string_view code, int floor, int tile,
                            float seconds = 0.0f) {
    // Nothing is paid or checked here. With 0 seconds the building is finished at once; a positive
    // time leaves it under construction. Every floor it covers must already be built, because the
    // floor is used below without a null check.
    const TowerBuildingTemplate& bt = m.GetGame().ConfigTextFiles().GetBuildingTemplate(code);
    // Stairs lie on another layer and leave the placeholders in place, so the clearing is for
    // layer 0 alone.
    if (bt.buildingLayer == L::LAYER_0_BUILDINGS) {
        for (int f = floor; f < floor + bt.tilesHeight; ++f) {
            for (int x = tile; x < tile + bt.tilesWidth; ++x) {
                TowerBuildingBaseRaw* piece = m.GetFloor(f)->GetBuildingOnTile(L::LAYER_0_BUILDINGS, x);
                if (piece != nullptr) {
                    m.DeleteConstructionImmediatelly(*piece);
                }
            }
        }
    }
    // For layer 0 this must follow the clearing, so that the new building does not share tiles
    // with the old pieces.
    return m.BuildingFactory().CreateBaseBuilding(code, {floor, tile}, seconds);
}

// The baseline for the record tests: every flag passes and the elevator answer stays empty, as for
// a building that is no elevator. A test then breaks one thing and knows what caused the result. A
// check added to the record needs its passing value here too, or this baseline may stop being
// buildable.
TowerCanBuildBuildingData AllChecksPass() {
    TowerCanBuildBuildingData d;
    d.buildingCode = "BUILD_SHOP_TINY";
    d.isLocationValidInsideTower = true;
    d.isLocationValidDueToNotOverlappingBuilding = true;
    d.isLocationValidDueToTutorial = true;
    d.isLocationValidDueToFloorNotUnderConstruction = true;
    d.isLocationValidForLocationRestriction = true;
    d.isLocationValidDueToLobby = true;
    d.isCountOfBuildingsValid = true;
    d.hasEnoughMoney = true;
    d.isBuildingUnlocked = true;
    d.isLocationValidNotTooCloseToAnotherBillboard = true;
    d.isLocationValidDueToRampNotConnected = true;
    return d;
}

// Each check of the record with the reason the ghost shows for it, in the ghost's priority order.
struct CheckAndReason {
    // A pointer to member, so that a loop can clear whichever flag the row names.
    bool TowerCanBuildBuildingData::*flag;
    R reason;
};
// The row order is itself what TheFirstFailingCheckByPriorityWins expects, so moving a row changes
// the tested priority. A new check belongs at the place where its reason should win over the rows
// below it.
const std::vector<CheckAndReason> CHECKS_BY_PRIORITY = {
    {&TowerCanBuildBuildingData::isBuildingUnlocked, R::BUILDING_STILL_LOCKED},
    {&TowerCanBuildBuildingData::isCountOfBuildingsValid, R::MAX_COUNT_OF_BUILDINGS},
    {&TowerCanBuildBuildingData::hasEnoughMoney, R::NOT_ENOUGH_MONEY},
    {&TowerCanBuildBuildingData::isLocationValidInsideTower, R::LOCATION_INVALID_OUTSIDE_TOWER},
    {&TowerCanBuildBuildingData::isLocationValidForLocationRestriction,
     R::LOCATION_INVALID_FOR_SPECIFIC_BUILDING_TYPE},
    {&TowerCanBuildBuildingData::isLocationValidNotTooCloseToAnotherBillboard,
     R::LOCATION_INVALID_TOO_CLOSE_TO_ANOTHER_BILLBOARD},
    {&TowerCanBuildBuildingData::isLocationValidDueToLobby, R::LOCATION_INVALID_LOBBY},
    {&TowerCanBuildBuildingData::isLocationValidDueToFloorNotUnderConstruction,
     R::LOCATION_INVALID_FLOOR_UNDER_CONSTRUCTION},
    {&TowerCanBuildBuildingData::isLocationValidDueToNotOverlappingBuilding,
     R::LOCATION_INVALID_OVERLAPPING_BUILDING},
    {&TowerCanBuildBuildingData::isLocationValidDueToTutorial, R::LOCATION_INVALID_FOLLOW_TUTORIAL},
    {&TowerCanBuildBuildingData::isLocationValidDueToRampNotConnected,
     R::LOCATION_INVALID_RAMP_NOT_CONNECTED},
};

}  // namespace

// --- The record and the ghost's reason ---

TEST(TowerPlacementReason, EachFailingCheckShowsItsOwnReasonAndIsNotBuildable) {
    const TowerCanBuildBuildingData ok = AllChecksPass();
    // The baseline has to be buildable, otherwise the failures in the loop would prove nothing
    // about the single flag.
    EXPECT_TRUE(ok.IsBuildable());
    EXPECT_EQ(ok.GetGhostBuildInvalidReason(), R::OK_VALID);
    for (const CheckAndReason& check : CHECKS_BY_PRIORITY) {
        SCOPED_TRACE(TowerGhostBuildInvalidReasonMethods::GetStringOfType(check.reason));
        TowerCanBuildBuildingData d = AllChecksPass();
        // One flag off in an otherwise passing record: the verdict and the reason can come from
        // nowhere else.
        d.*check.flag = false;
        EXPECT_FALSE(d.IsBuildable());
        EXPECT_EQ(d.GetGhostBuildInvalidReason(), check.reason);
    }
}

TEST(TowerPlacementReason, TheFirstFailingCheckByPriorityWins) {
    // Fail one check and every check of lower priority (elevator answer included): the first shows.
    for (std::size_t first = 0; first < CHECKS_BY_PRIORITY.size(); ++first) {
        SCOPED_TRACE(TowerGhostBuildInvalidReasonMethods::GetStringOfType(CHECKS_BY_PRIORITY[first].reason));
        TowerCanBuildBuildingData d = AllChecksPass();
        // Starting at index 2, for example, lock and count pass while money and the eight checks
        // after it fail, so NOT_ENOUGH_MONEY must show.
        for (std::size_t i = first; i < CHECKS_BY_PRIORITY.size(); ++i) {
            d.*CHECKS_BY_PRIORITY[i].flag = false;
        }
        // The elevator answer refuses in every round, so the last round shows that even the lowest
        // flag, the ramp's, outranks it.
        d.elevCanConstruct = E::CANT_BUILD_MAXIMUM_FLOORS;
        EXPECT_EQ(d.GetGhostBuildInvalidReason(), CHECKS_BY_PRIORITY[first].reason);
    }
    // Locked, too expensive and outside the tower: the lock shows.
    TowerCanBuildBuildingData d = AllChecksPass();
    d.isBuildingUnlocked = false;
    d.hasEnoughMoney = false;
    d.isLocationValidInsideTower = false;
    EXPECT_EQ(d.GetGhostBuildInvalidReason(), R::BUILDING_STILL_LOCKED);
}

// All flags pass here, so the elevator answer alone decides. Two answers allow building; the other
// seven refuse.
TEST(TowerPlacementReason, ElevatorAnswersMapToTheirReasons) {
    struct Case {
        E answer;
        R reason;
        bool isBuildable;
    };
    // An overlapping elevator shares its reason with the ordinary overlap check, so a reason
    // cannot be traced back to a single answer.
    const Case cases[] = {
        {E::CAN_BUILD_NEW, R::OK_VALID, true},
        {E::CAN_BUILD_EXISTING, R::OK_VALID, true},
        {E::CANT_BUILD_MAXIMUM_FLOORS, R::ELEVATOR_INVALID_MAXIMUM_FLOORS, false},
        {E::CANT_BUILD_OVERLAP_ELEVATOR, R::LOCATION_INVALID_OVERLAPPING_BUILDING, false},
        {E::CANT_BUILD_MAX_ELEVATORS_ON_TOWER, R::ELEVATOR_INVALID_MAX_ELEVATORS_ON_TOWER, false},
        {E::CANT_BUILD_NEAR_ANOTHER_ELEVATOR_VERT, R::ELEVATOR_INVALID_NEAR_ANOTHER_ELEVATOR_VERTICAL, false},
        {E::CANT_BUILD_NEAR_ANOTHER_ELEVATOR_HORIZ, R::ELEVATOR_INVALID_NEAR_ANOTHER_ELEVATOR_HORIZONTAL,
         false},
        {E::CANT_BUILD_ADJACENT_NOT_SAME_TYPE, R::ELEVATOR_INVALID_ADJACENT_ISNT_SAME_TYPE, false},
        {E::CANT_EXPAND_NO_ADJACENT, R::ELEVATOR_INVALID_CANT_EXPAND_NO_ADJACENT, false},
    };
    // A new answer in the enum fails here until it gets a row in the table.
    ASSERT_EQ(std::size(cases), TowerCanConstructElevatorOnTileMethods::enumTypesArray().size());
    for (const Case& c : cases) {
        SCOPED_TRACE(TowerCanConstructElevatorOnTileMethods::GetStringOfType(c.answer));
        TowerCanBuildBuildingData d = AllChecksPass();
        d.elevCanConstruct = c.answer;
        EXPECT_EQ(d.IsBuildable(), c.isBuildable);
        EXPECT_EQ(d.GetGhostBuildInvalidReason(), c.reason);
    }
}

// --- The whole question ---

TEST(TowerPlacementCheck, AValidPlaceAnswersEveryCheckTrueAndChangesNothing) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 2);
    const double money = m.currentMoney;
    const int buildings = static_cast<int>(m.BuildingsCache().AllBuildings().size());
    const TowerCanBuildBuildingData d = m.CheckIfCanBuildBuilding(C::BUILD_SHOP_TINY, {GROUND + 1, 5});
    EXPECT_EQ(d.buildingCode, C::BUILD_SHOP_TINY);
    EXPECT_TRUE(d.IsBuildable());
    EXPECT_EQ(d.GetGhostBuildInvalidReason(), R::OK_VALID);
    EXPECT_FALSE(d.elevCanConstruct.has_value()) << "only elevators ask the elevator rule";
    EXPECT_EQ(m.currentMoney, money);
    EXPECT_EQ(static_cast<int>(m.BuildingsCache().AllBuildings().size()), buildings);
}

// The check does not stop at the first failure. It fills in every flag, and the priority order
// picks the reason afterwards.
TEST(TowerPlacementCheck, LockedExpensiveAndOutsideShowsTheLockAndStillRunsEveryCheck) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 2);
    m.currentMoney = 0.0;
    // The simple restaurant unlocks only after two cafés: locked here.
    const TowerCanBuildBuildingData d = m.CheckIfCanBuildBuilding(C::BUILD_RESTAURANT_SIMPLE, {TOP_FLOOR, 0});
    EXPECT_FALSE(d.isBuildingUnlocked);
    EXPECT_FALSE(d.hasEnoughMoney);
    EXPECT_FALSE(d.isLocationValidInsideTower);
    // The built floors are 4 to 6, so floor 39 has no placeholders to replace and is no finished
    // floor either. Both this flag and the next one fail for that.
    EXPECT_FALSE(d.isLocationValidDueToNotOverlappingBuilding);
    EXPECT_FALSE(d.isLocationValidDueToFloorNotUnderConstruction);
    // The lobby rule looks at the covered floors and not at whether they are built, so it passes
    // even out here.
    EXPECT_TRUE(d.isLocationValidDueToLobby);
    EXPECT_EQ(d.GetGhostBuildInvalidReason(), R::BUILDING_STILL_LOCKED);
}

TEST(TowerPlacementCheck, OnlyElevatorTypesAskTheElevatorRule) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 4);  // an elevator covers three floors
    const TowerCanBuildBuildingData d = m.CheckIfCanBuildBuilding(C::BUILD_ELEVATOR_REGULAR, {GROUND + 1, 5});
    ASSERT_TRUE(d.elevCanConstruct.has_value());
    // The record must carry the very answer the direct question gives; the test does not fix which
    // answer that is.
    EXPECT_EQ(*d.elevCanConstruct, m.CanConstructElevatorOnTile(C::BUILD_ELEVATOR_REGULAR, {GROUND + 1, 5}));
    // Whatever the answer, the verdict has to follow it, since every other check passes at this
    // place.
    const bool isAnswerBuildable =
        *d.elevCanConstruct == E::CAN_BUILD_NEW || *d.elevCanConstruct == E::CAN_BUILD_EXISTING;
    EXPECT_EQ(d.IsBuildable(), isAnswerBuildable);
    // Stairs span floors as well, yet they leave the elevator answer empty.
    EXPECT_FALSE(m.CheckIfCanBuildBuilding(C::BUILD_STAIRS, {GROUND + 1, 5}).elevCanConstruct.has_value());
}

TEST(TowerPlacementCheck, MissingTemplateAndNegativeWidthAreFatal) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 1);
    // A try block instead of EXPECT_THROW, because the message is compared too; ADD_FAILURE
    // catches the case that nothing is thrown.
    try {
        m.CheckIfCanBuildBuilding("BUILD_NO_SUCH_THING", {GROUND + 1, 0});
        ADD_FAILURE() << "no error";
    } catch (const TowerError& e) {
        EXPECT_STREQ(e.what(), "CheckIfCanBuildBuilding -> building template null??");
    }
    // Taken by reference, so the negative width lands in the very templates that the match reads.
    for (TowerBuildingTemplate& bt : t.game->ConfigTextFiles().GetBuildingTemplatesListForTextUpdate()) {
        if (bt.buildingType == C::BUILD_SHOP_TINY) {
            bt.tilesWidth = -1;
        }
    }
    try {
        m.CheckIfCanBuildBuilding(C::BUILD_SHOP_TINY, {GROUND + 1, 0});
        ADD_FAILURE() << "no error";
    } catch (const TowerError& e) {
        EXPECT_STREQ(e.what(), "Tiles width < 0");
    }
    // The width lookup refuses the broken template by itself, not just through the placement
    // check.
    EXPECT_THROW(m.GetBuildingSizeWidth(C::BUILD_SHOP_TINY), TowerError);
}

// The price is compared inclusively: a balance equal to it passes, and one that is 0.01 short
// fails.
TEST(TowerPlacementCheck, MoneyEqualToThePriceIsEnough) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 2);
    const TowerCoordsFloorTile at{GROUND + 1, 5};
    // Asked for the same place as the checks below, since this price is the one for a given
    // location.
    const double price = m.GetConstructionPriceNewBuildingAtLocation(C::BUILD_SHOP_TINY, at);
    ASSERT_GT(price, 0.0);
    m.currentMoney = price;
    EXPECT_TRUE(m.CheckIfCanBuildBuilding(C::BUILD_SHOP_TINY, at).hasEnoughMoney);
    m.currentMoney = price - 0.01;
    const TowerCanBuildBuildingData d = m.CheckIfCanBuildBuilding(C::BUILD_SHOP_TINY, at);
    EXPECT_FALSE(d.hasEnoughMoney);
    EXPECT_EQ(d.GetGhostBuildInvalidReason(), R::NOT_ENOUGH_MONEY);
}

// --- Inside the tower ---

TEST(TowerPlacementInside, EveryCoveredTileMustBeOnABuiltFloorAndInTheRow) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 3, 1);  // floors 3 .. 7
    struct Case {
        std::string_view code;
        TowerCoordsFloorTile at;
        bool isInside;
    };
    const Case cases[] = {
        {C::BUILD_RESTAURANT_SIMPLE, {GROUND + 1, 26}, true},   // 4 tiles: 26 .. 29
        {C::BUILD_RESTAURANT_SIMPLE, {GROUND + 1, 27}, false},  // the last tile would be 30
        {C::BUILD_SHOP_TINY, {GROUND + 1, 29}, true},
        {C::BUILD_SHOP_TINY, {GROUND + 1, 30}, false},
        {C::BUILD_SHOP_TINY, {GROUND + 1, -1}, false},
        {C::BUILD_SHOP_TINY, {GROUND + 3, 0}, true},  // the highest built floor
        {C::BUILD_SHOP_TINY, {GROUND + 4, 0}, false},
        {C::BUILD_SHOP_TINY, {GROUND - 1, 0}, true},  // the lowest built floor
        {C::BUILD_SHOP_TINY, {GROUND - 2, 0}, false},
        {"BUILD_NIGHT_CLUB_BIG", {GROUND + 2, 0}, true},   // two floors: 6 and 7
        {"BUILD_NIGHT_CLUB_BIG", {GROUND + 3, 0}, false},  // its top floor is not built
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " at " + c.at.ToString());
        // Asks the single rule, so lock, lobby and location restrictions play no part in the
        // table.
        EXPECT_EQ(m.IsBuildingPositionValidInsideTower(c.code, c.at), c.isInside);
    }
    // Four tiles from 27 reach tile 30, past the last tile, 29. Floors 5 and 6 are both built, so
    // the row alone is at fault.
    const TowerCanBuildBuildingData d = m.CheckIfCanBuildBuilding("BUILD_NIGHT_CLUB_BIG", {GROUND + 1, 27});
    EXPECT_EQ(d.GetGhostBuildInvalidReason(), R::LOCATION_INVALID_OUTSIDE_TOWER);
}

// --- Overlapping ---

TEST(TowerPlacementOverlap, ALayer0BuildingNeedsPlaceholdersOrLobbyPiecesUnderEveryTile) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 3);
    const int f = GROUND + 1;
    EXPECT_TRUE(m.IsBuildingPositionValidNotOverlappingBuilding(C::BUILD_OFFICE_SMALL, {f, 0}));
    // This rule alone would allow a shop on the ground floor; it is the lobby rule that refuses it
    // there.
    EXPECT_TRUE(m.IsBuildingPositionValidNotOverlappingBuilding(C::BUILD_SHOP_TINY, {GROUND, 3}))
        << "lobby pieces are replaced like placeholders";
    // The 30 seconds leave the shop under construction, and it holds its tile all the same.
    Place(m, C::BUILD_SHOP_TINY, f, 2, 30.0f);
    EXPECT_FALSE(m.IsBuildingPositionValidNotOverlappingBuilding(C::BUILD_OFFICE_SMALL, {f, 0}))
        << "its last tile holds the shop";
    // The office covers tiles 3 to 5 and so starts right beside the shop on tile 2.
    EXPECT_TRUE(m.IsBuildingPositionValidNotOverlappingBuilding(C::BUILD_OFFICE_SMALL, {f, 3}));
    // Tiles 1 to 3 include the shop's tile 2, and no check of higher priority fails, so the
    // overlap is what shows.
    const TowerCanBuildBuildingData d = m.CheckIfCanBuildBuilding(C::BUILD_OFFICE_SMALL, {f, 1});
    EXPECT_EQ(d.GetGhostBuildInvalidReason(), R::LOCATION_INVALID_OVERLAPPING_BUILDING);

    // A two-floor building overlaps through its upper floor too.
    Place(m, C::BUILD_SHOP_TINY, f + 2, 10, 30.0f);
    // From tile 8 the club covers tiles 8 to 11 on floors f + 1 and f + 2, and the shop stands on
    // tile 10 of the upper one. Starting at tile 11 instead, it covers 11 to 14 and clears the
    // shop.
    EXPECT_FALSE(m.IsBuildingPositionValidNotOverlappingBuilding("BUILD_NIGHT_CLUB_BIG", {f + 1, 8}));
    EXPECT_TRUE(m.IsBuildingPositionValidNotOverlappingBuilding("BUILD_NIGHT_CLUB_BIG", {f + 1, 11}));
    // Outside the row or the built floors is no place to stand either.
    EXPECT_FALSE(m.IsBuildingPositionValidNotOverlappingBuilding(C::BUILD_OFFICE_SMALL, {f, 28}));
    // With three floors above the ground floor the highest is GROUND + 3, so this one is not
    // built. The office at tile 28 fails because it would need tile 30.
    EXPECT_FALSE(m.IsBuildingPositionValidNotOverlappingBuilding(C::BUILD_OFFICE_SMALL, {GROUND + 4, 0}));
}

// A floor being built counts as inside the tower but cannot carry a building yet, so two rules
// refuse it and the more telling reason has to win.
TEST(TowerPlacementOverlap, AFloorUnderConstructionIsNoPlaceToBuild) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 4);  // five floors built: the sixth takes 100 s
    const int f = GROUND + 5;
    m.StartFloorConstruction(f, false);
    t.AdvanceSeconds(1);
    // The point of the test rests on this: one second must not have been enough to finish the
    // floor.
    ASSERT_FALSE(m.DoesFloorExistAndIsFullyConstructed(f));
    // The position is inside the tower, otherwise the outside reason, which ranks higher, would
    // hide the one expected at the end.
    EXPECT_TRUE(m.IsBuildingPositionValidInsideTower(C::BUILD_SHOP_TINY, {f, 0}));
    EXPECT_FALSE(m.IsBuildingPositionValidNotOverlappingBuilding(C::BUILD_SHOP_TINY, {f, 0}));
    EXPECT_FALSE(m.IsBuildingPositionValidNotFloorUnderConstruction(C::BUILD_SHOP_TINY, {f, 0}));
    EXPECT_FALSE(m.IsBuildingPositionValidNotFloorUnderConstruction("BUILD_NIGHT_CLUB_BIG", {f - 1, 0}))
        << "its upper floor is being built";
    // Two floors from f − 2 end at f − 1, the highest finished floor.
    EXPECT_TRUE(m.IsBuildingPositionValidNotFloorUnderConstruction("BUILD_NIGHT_CLUB_BIG", {f - 2, 0}));
    // The floor itself is finished, but tile 30 is past the end of the row, and the rule refuses
    // that as well.
    EXPECT_FALSE(m.IsBuildingPositionValidNotFloorUnderConstruction(C::BUILD_SHOP_TINY, {f - 1, 30}));
    const TowerCanBuildBuildingData d = m.CheckIfCanBuildBuilding(C::BUILD_SHOP_TINY, {f, 0});
    // The overlap check fails here too; the construction reason ranks above it.
    EXPECT_EQ(d.GetGhostBuildInvalidReason(), R::LOCATION_INVALID_FLOOR_UNDER_CONSTRUCTION);
}

// Stairs and layer 0 buildings are kept on separate layers, so sharing a tile is no overlap in
// itself. Whether they may share it depends on the building: one that blocks stairs refuses them,
// whichever of the two came first.
TEST(TowerPlacementOverlap, StairsAndBuildingsShareTilesUnlessOneBlocksTheOther) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 4);
    const int f = GROUND + 1;
    // Stairs (2 tiles, 2 floors) sit on layer 1 over the placeholders.
    EXPECT_TRUE(m.IsBuildingPositionValidNotOverlappingBuilding(C::BUILD_STAIRS, {f, 0}));
    // The stairs now hold tiles 4 and 5 on floors f and f + 1; the next checks each touch one part
    // of that area.
    Place(m, C::BUILD_STAIRS, f, 4, 30.0f);
    // New stairs from tile 5 would cover 5 and 6, and tile 5 is taken.
    EXPECT_FALSE(m.IsBuildingPositionValidNotOverlappingBuilding(C::BUILD_STAIRS, {f, 5}))
        << "stairs on stairs";
    EXPECT_FALSE(m.IsBuildingPositionValidNotOverlappingBuilding(C::BUILD_STAIRS, {f + 1, 4}))
        << "the upper floor of the stairs is taken too";
    // A one-floor building without blockStairs may stand around stairs; the office blocks them.
    EXPECT_TRUE(m.IsBuildingPositionValidNotOverlappingBuilding(C::BUILD_SHOP_TINY, {f, 5}));
    EXPECT_TRUE(m.IsBuildingPositionValidNotOverlappingBuilding(C::BUILD_SHOP_TINY, {f + 1, 4}));
    // The office would cover tiles 3 to 5 and so meet the stairs on tiles 4 and 5.
    EXPECT_FALSE(m.IsBuildingPositionValidNotOverlappingBuilding(C::BUILD_OFFICE_SMALL, {f, 3}));

    // The other way round: new stairs over a shop pass, over an office they do not.
    Place(m, C::BUILD_SHOP_TINY, f, 10);
    // Together with the shop on tile 10 of floor f, this puts one shop under each floor of the
    // stairs asked about next.
    Place(m, C::BUILD_SHOP_TINY, f + 1, 11);
    EXPECT_TRUE(m.IsBuildingPositionValidNotOverlappingBuilding(C::BUILD_STAIRS, {f, 10}));
    // The office covers tiles 20 to 22 on the floor where the stairs end. Stairs from tile 21 meet
    // it on 21 and 22; from tile 23 they are clear of it.
    Place(m, C::BUILD_OFFICE_SMALL, f + 1, 20);
    EXPECT_FALSE(m.IsBuildingPositionValidNotOverlappingBuilding(C::BUILD_STAIRS, {f, 21}))
        << "the office on the stairs' upper floor blocks them";
    EXPECT_TRUE(m.IsBuildingPositionValidNotOverlappingBuilding(C::BUILD_STAIRS, {f, 23}));
}

// For a building of more than one floor it matters where the stairs meet it. They may end on its
// bottom floor, but they may not start on any of its floors. The test asks this in both orders: a
// club over standing stairs, then stairs against a standing club.
TEST(TowerPlacementOverlap, StairsMayOnlyLeadIntoTheBottomFloorOfATallerBuildingFromBelow) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 8);
    const int f = GROUND + 3;
    // The night club is 4 tiles wide, 2 floors high and does not block stairs.
    struct Case {
        const char* what;
        int stairsBottomFloor;
        bool isClubAllowed;
    };
    // The club covers floors f and f + 1, tiles 4 to 7, and the stairs tiles 6 and 7. Stairs from
    // f − 1 share just floor f with it and pass; stairs from f share both floors, those from f + 1
    // share the upper one, and both are refused. From f − 2 they end at f − 1 and share nothing.
    const Case cases[] = {
        {"stairs rising into the club's bottom floor", f - 1, true},
        {"stairs starting on the club's bottom floor", f, false},
        {"stairs starting on the club's upper floor", f + 1, false},
        {"stairs ending just below the club", f - 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for each case, so that the stairs of one case do not stand in the next. The
        // outer match stays untouched for the second half of the test.
        TowerTestGame game;
        TowerCurrentMatch& match = TowerWithFloors(game, 8);
        Place(match, C::BUILD_STAIRS, c.stairsBottomFloor, 6, 30.0f);
        EXPECT_EQ(match.IsBuildingPositionValidNotOverlappingBuilding("BUILD_NIGHT_CLUB_BIG", {f, 4}),
                  c.isClubAllowed);
        // A one-floor building without blockStairs never minds the stairs.
        EXPECT_TRUE(match.IsBuildingPositionValidNotOverlappingBuilding(C::BUILD_SHOP_TINY, {f, 6}));
    }

    // New stairs against a standing club on floors f and f + 1.
    Place(m, "BUILD_NIGHT_CLUB_BIG", f, 4, 30.0f);
    // The same answer as in the table above, so the order in which the two were built makes no
    // difference.
    EXPECT_TRUE(m.IsBuildingPositionValidNotOverlappingBuilding(C::BUILD_STAIRS, {f - 1, 6}))
        << "from below into its bottom floor";
    EXPECT_FALSE(m.IsBuildingPositionValidNotOverlappingBuilding(C::BUILD_STAIRS, {f, 6}));
    EXPECT_FALSE(m.IsBuildingPositionValidNotOverlappingBuilding(C::BUILD_STAIRS, {f + 1, 6}));
    // These stairs start on the floor above the club's upper one, f + 1, and share no tile with
    // it.
    EXPECT_TRUE(m.IsBuildingPositionValidNotOverlappingBuilding(C::BUILD_STAIRS, {f + 2, 6}));
}

// --- Tutorial ---

TEST(TowerPlacementTutorial, TheTutorialAsksForOneBuildingAtOnePlace) {
    TowerTutorialTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 3);
    const TowerCoordsFloorTile asked{GROUND + 1, 5};
    EXPECT_TRUE(m.IsBuildingPositionValidNotAgainstTutorialInstruction(C::BUILD_SHOP_TINY, {GROUND + 2, 9}))
        << "no tutorial, no instruction";

    // Enabling the tutorial without a request leaves nothing that could match, so even the place
    // asked for later is refused.
    t.tutorial.isEnabled = true;
    EXPECT_FALSE(m.IsBuildingPositionValidNotAgainstTutorialInstruction(C::BUILD_SHOP_TINY, asked))
        << "the step asks for no building";
    // Code and position must both match: the next lines change one at a time, and either change is
    // refused.
    t.tutorial.request = TowerTutorialBuildRequest{std::string(C::BUILD_SHOP_TINY), asked};
    EXPECT_TRUE(m.IsBuildingPositionValidNotAgainstTutorialInstruction(C::BUILD_SHOP_TINY, asked));
    EXPECT_FALSE(m.IsBuildingPositionValidNotAgainstTutorialInstruction(C::BUILD_SHOP_TINY, {GROUND + 1, 6}));
    EXPECT_FALSE(m.IsBuildingPositionValidNotAgainstTutorialInstruction(C::BUILD_OFFICE_SMALL, asked));
    const TowerCanBuildBuildingData d = m.CheckIfCanBuildBuilding(C::BUILD_SHOP_TINY, {GROUND + 1, 6});
    // The neighbouring tile is free, so the tutorial is what refuses it and its low-ranking reason
    // can show.
    EXPECT_TRUE(d.isLocationValidDueToNotOverlappingBuilding);
    EXPECT_EQ(d.GetGhostBuildInvalidReason(), R::LOCATION_INVALID_FOLLOW_TUTORIAL);
    EXPECT_TRUE(m.CheckIfCanBuildBuilding(C::BUILD_SHOP_TINY, asked).IsBuildable());
}

// For an elevator the position in the request is not compared; the tutorial is asked whether it
// accepts the position.
TEST(TowerPlacementTutorial, AnElevatorStepLetsTheTutorialJudgeThePosition) {
    TowerTutorialTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 3);
    t.tutorial.isEnabled = true;
    // The request names tile 20 on the ground floor, yet the check below passes for tile 3 two
    // floors higher.
    t.tutorial.request = TowerTutorialBuildRequest{std::string(C::BUILD_ELEVATOR_REGULAR), {GROUND, 20}};
    EXPECT_TRUE(
        m.IsBuildingPositionValidNotAgainstTutorialInstruction(C::BUILD_ELEVATOR_REGULAR, {GROUND + 2, 3}))
        << "any position the tutorial finds good";
    // Now the tutorial rejects the position, and even the one named in the request no longer
    // passes.
    t.tutorial.isElevatorPositionInvalid = true;
    EXPECT_FALSE(
        m.IsBuildingPositionValidNotAgainstTutorialInstruction(C::BUILD_ELEVATOR_REGULAR, {GROUND, 20}));
    EXPECT_FALSE(m.IsBuildingPositionValidNotAgainstTutorialInstruction(C::BUILD_STAIRS, {GROUND, 20}));
}

// --- Lobby and location restrictions ---

TEST(TowerPlacementLobby, OnlyStairsAndElevatorsMayCoverTheGroundFloor) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 3, 2);
    struct Case {
        std::string_view code;
        int floor;
        bool isAllowed;
    };
    // The two-floor club shows this: from GROUND − 1 it reaches into the ground floor and is
    // refused, while from GROUND − 2 it ends one floor below and passes.
    const Case cases[] = {
        {C::BUILD_OFFICE_SMALL, GROUND, false},
        {C::BUILD_SHOP_TINY, GROUND, false},
        {C::BUILD_SHOP_TINY, GROUND + 1, true},
        {C::BUILD_SHOP_TINY, GROUND - 1, true},
        {C::BUILD_STAIRS, GROUND, true},
        {C::BUILD_STAIRS, GROUND - 1, true},
        {C::BUILD_ELEVATOR_REGULAR, GROUND, true},
        {"BUILD_NIGHT_CLUB_BIG", GROUND - 1, false},
        {"BUILD_NIGHT_CLUB_BIG", GROUND + 1, true},
        {"BUILD_NIGHT_CLUB_BIG", GROUND - 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " on floor " + std::to_string(c.floor));
        EXPECT_EQ(m.IsBuildingPlacementValidForLobbyLocation(c.code, {c.floor, 0}), c.isAllowed);
    }
    // Lobby pieces may be replaced and this shop has no floor restriction, so nothing of higher
    // priority hides the lobby reason.
    EXPECT_EQ(m.CheckIfCanBuildBuilding(C::BUILD_SHOP_TINY, {GROUND, 3}).GetGhostBuildInvalidReason(),
              R::LOCATION_INVALID_LOBBY);
}

// A restriction depends on the floor number alone. Just floors 3 to 5 are built here, yet floor 0
// and the top floor get their answers as well; whether a floor exists is for the inside check to
// say.
TEST(TowerPlacementRestriction, EachRestrictionHoldsWhereItSays) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 1, 1);
    struct Case {
        std::string_view code;
        int floor;
        bool isAllowed;
    };
    // The ground floor is neither overground nor underground for these rules: the office and the
    // parking spot are both refused there.
    const Case cases[] = {
        {C::BUILD_SHOP_TINY, 0, true},  // anywhere
        {C::BUILD_SHOP_TINY, TOP_FLOOR, true},
        {C::BUILD_OFFICE_SMALL, GROUND + 1, true},  // only overground: strictly above the ground floor
        {C::BUILD_OFFICE_SMALL, GROUND, false},
        {C::BUILD_OFFICE_SMALL, GROUND - 1, false},
        {C::BUILD_PARKING_SPOT_REGULAR, GROUND - 1, true},  // only underground
        {C::BUILD_PARKING_SPOT_REGULAR, GROUND, false},
        {"BUILD_NIGHT_CLUB_BIG", GROUND - 1, true},     // anywhere, even over the ground floor
        {"BUILD_HOTEL_PRESIDENTIAL", TOP_FLOOR, true},  // only the topmost floor
        {"BUILD_HOTEL_PRESIDENTIAL", TOP_FLOOR - 1, false},
        {"BUILD_HOTEL_PRESIDENTIAL", GROUND + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " on floor " + std::to_string(c.floor));
        EXPECT_EQ(m.IsBuildingPlacementValidForLocationRestriction(c.code, {c.floor, 0}), c.isAllowed);
    }
    // The office on the ground floor breaks its restriction, which shows before the lobby.
    const TowerCanBuildBuildingData d = m.CheckIfCanBuildBuilding(C::BUILD_OFFICE_SMALL, {GROUND, 0});
    // Both checks fail for this place, which is what makes it a test of their order.
    EXPECT_FALSE(d.isLocationValidDueToLobby);
    EXPECT_EQ(d.GetGhostBuildInvalidReason(), R::LOCATION_INVALID_FOR_SPECIFIC_BUILDING_TYPE);
}

// Takes one building through three refusals in turn: right floor but not built, built but not the
// top, and finally one too many.
TEST(TowerPlacementRestriction, ATopmostOnlyBuildingNeedsTheTopFloorBuiltAndKeepsItsCount) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, TOP_FLOOR - GROUND - 1);  // up to floor 38
    const std::string_view presidential = "BUILD_HOTEL_PRESIDENTIAL";
    // Floor 39 satisfies the restriction but is not built yet, and being outside ranks above the
    // restriction anyway.
    EXPECT_EQ(m.CheckIfCanBuildBuilding(presidential, {TOP_FLOOR, 0}).GetGhostBuildInvalidReason(),
              R::LOCATION_INVALID_OUTSIDE_TOWER);
    EXPECT_EQ(m.CheckIfCanBuildBuilding(presidential, {TOP_FLOOR - 1, 0}).GetGhostBuildInvalidReason(),
              R::LOCATION_INVALID_FOR_SPECIFIC_BUILDING_TYPE);
    m.StartFloorConstruction(TOP_FLOOR, true);
    t.AdvanceSeconds(3);
    // Topped up again in case the floor changed the balance, since a lack of money would show
    // before any location reason.
    m.currentMoney = 1e12;
    EXPECT_TRUE(m.CheckIfCanBuildBuilding(presidential, {TOP_FLOOR, 0}).IsBuildable());

    // At most one: one still under construction already counts.
    Place(m, presidential, TOP_FLOOR, 0, 3600.0f);
    // The count rule takes no position, because the limit is for the whole tower.
    EXPECT_FALSE(m.IsBuildingPlacementValidForExistingBuildingCount(presidential));
    EXPECT_TRUE(m.IsBuildingPlacementValidForExistingBuildingCount(C::BUILD_SHOP_TINY)) << "no limit";
    // Tile 10 on the top floor would be a valid place; the count is what refuses it.
    EXPECT_EQ(m.CheckIfCanBuildBuilding(presidential, {TOP_FLOOR, 10}).GetGhostBuildInvalidReason(),
              R::MAX_COUNT_OF_BUILDINGS);
}

// --- Billboards ---

TEST(TowerPlacementBillboard, BillboardsStandAtLeastTenFloorsApart) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 24);
    const int existing = GROUND + 12;
    // Still under construction, it keeps the others away all the same.
    TowerBuildingBaseRaw& billboard = Place(m, C::BUILD_BILLBOARD, existing, 0, 600.0f);
    // Makes sure the billboard really is unfinished, so that the table tests an unfinished one.
    ASSERT_TRUE(billboard.IsUnderBaseConstruction());
    struct Case {
        int floor;
        bool isAllowed;
    };
    // The existing one is on floor 16, so floors 7 to 25 are closed and 6 and 26 are the nearest
    // open ones. The table asks at tile 20 while it stands at tile 0: being far apart along the
    // row does not help.
    const Case cases[] = {{existing - 10, true},
                          {existing - 9, false},
                          {existing, false},
                          {existing + 9, false},
                          {existing + 10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("floor " + std::to_string(c.floor));
        EXPECT_EQ(m.IsBuildingPositionValidNotTooCloseToAnotherBillboard(C::BUILD_BILLBOARD, {c.floor, 20}),
                  c.isAllowed);
    }
    EXPECT_TRUE(
        m.IsBuildingPositionValidNotTooCloseToAnotherBillboard(C::BUILD_SHOP_TINY, {existing + 1, 20}))
        << "only billboards keep their distance";
    EXPECT_EQ(m.CheckIfCanBuildBuilding(C::BUILD_BILLBOARD, {existing + 9, 20}).GetGhostBuildInvalidReason(),
              R::LOCATION_INVALID_TOO_CLOSE_TO_ANOTHER_BILLBOARD);
    // Ten floors above passes the whole check, not just the distance rule.
    EXPECT_TRUE(m.CheckIfCanBuildBuilding(C::BUILD_BILLBOARD, {existing + 10, 20}).IsBuildable());

    // A finished billboard too.
    Place(m, C::BUILD_BILLBOARD, existing + 10, 0);
    // Floor 26 is exactly 10 from the first billboard, which allowed it before, so this refusal
    // comes from the finished one just placed.
    EXPECT_FALSE(
        m.IsBuildingPositionValidNotTooCloseToAnotherBillboard(C::BUILD_BILLBOARD, {existing + 10, 20}));
}

// --- Car ramps ---

namespace {

// A tower with its four basements and four floors above ground, where car ramps are unlocked.
TowerCurrentMatch& TowerForRamps(TowerTestGame& t) {
    // As many basements as the ground floor's index, so the built floors run from 0 to 8.
    TowerCurrentMatch& m = TowerWithFloors(t, 4, GROUND);
    // Unlocks are worked out again once the tower has its floors. If ramps stayed locked, that
    // reason would outrank the one for a missing connection.
    m.RecalculateBuildingUnlocks();
    return m;
}

// Compares whole log lines, so a report with any further text on its line would not be counted.
int CountRampReports(const TowerTestGame& t) {
    return static_cast<int>(
        std::count(t.log.lines.begin(), t.log.lines.end(),
                   "ReportError: REPORT_ERROR_CHECK_IS_PLACEMENT_VALID_NOT_UNCONNECTED_RAMP"));
}

}  // namespace

// The first two basements take a ramp without conditions. From the third one down, there must be a
// ramp on the floor directly above.
TEST(TowerPlacementRamp, RampsDeeperThanTwoBasementsNeedARampJustAbove) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerForRamps(t);
    ASSERT_TRUE(m.IsBuildingTypeUnlocked(C::BUILD_CAR_RAMP));
    EXPECT_TRUE(m.IsBuildingPlacementValidNotUnconnectedRamp(C::BUILD_CAR_RAMP, {GROUND - 1, 0}));
    EXPECT_TRUE(m.IsBuildingPlacementValidNotUnconnectedRamp(C::BUILD_CAR_RAMP, {GROUND - 2, 0}));
    // Floor 1 needs a ramp on floor 2, and there is none yet.
    EXPECT_FALSE(m.IsBuildingPlacementValidNotUnconnectedRamp(C::BUILD_CAR_RAMP, {GROUND - 3, 0}));
    EXPECT_EQ(m.CheckIfCanBuildBuilding(C::BUILD_CAR_RAMP, {GROUND - 3, 0}).GetGhostBuildInvalidReason(),
              R::LOCATION_INVALID_RAMP_NOT_CONNECTED);
    EXPECT_TRUE(m.IsBuildingPlacementValidNotUnconnectedRamp(C::BUILD_PARKING_SPOT_REGULAR, {GROUND - 3, 0}))
        << "only ramps need a connection";

    // Another kind of building on the floor above is no connection.
    Place(m, C::BUILD_PARKING_SPOT_REGULAR, GROUND - 2, 0);
    // The parking spot even stands on the same tile, one floor up, and still does not connect.
    EXPECT_FALSE(m.IsBuildingPlacementValidNotUnconnectedRamp(C::BUILD_CAR_RAMP, {GROUND - 3, 0}));
    // A ramp above connects, wherever it stands on that floor and even while it is being built.
    Place(m, C::BUILD_CAR_RAMP, GROUND - 2, 20, 180.0f);
    // The ramp above is at tile 20 and this one is asked for at tile 0, so they need not line up.
    EXPECT_TRUE(m.IsBuildingPlacementValidNotUnconnectedRamp(C::BUILD_CAR_RAMP, {GROUND - 3, 0}));
    EXPECT_TRUE(m.CheckIfCanBuildBuilding(C::BUILD_CAR_RAMP, {GROUND - 3, 0}).IsBuildable());
    // Two floors below it, the floor just above is still unconnected.
    EXPECT_FALSE(m.IsBuildingPlacementValidNotUnconnectedRamp(C::BUILD_CAR_RAMP, {GROUND - 4, 0}));
    // None of these answers, refusals included, may write an error report.
    EXPECT_EQ(CountRampReports(t), 0);
}

// With ramps two floors high, a ramp can cover the floor above without being based there. Only the
// base floor makes a connection.
TEST(TowerPlacementRamp, TwoFloorRampsConnectThroughARampBasedOnTheFloorAbove) {
    TowerTestGame t;
    // Ramps two floors high, as the game ships them: each joins its bottom floor to the one above.
    for (TowerBuildingTemplate& bt : t.game->ConfigTextFiles().GetBuildingTemplatesListForTextUpdate()) {
        // Changed before the match is started, so the tower is set up with the taller ramps from
        // the beginning.
        if (bt.buildingType == C::BUILD_CAR_RAMP) {
            bt.tilesHeight = 2;
        }
    }
    TowerCurrentMatch& m = TowerForRamps(t);
    // A ramp based one floor deeper reaches into floor g - 2 but does not start there.
    Place(m, C::BUILD_CAR_RAMP, GROUND - 3, 10);
    // The ramp based on floor 1 also covers floor 2. A search for just any ramp tile on floor 2
    // would find it and wrongly accept this position.
    EXPECT_FALSE(m.IsBuildingPlacementValidNotUnconnectedRamp(C::BUILD_CAR_RAMP, {GROUND - 3, 20}));
    // The ramp from g - 2 up to g - 1 is the connection.
    Place(m, C::BUILD_CAR_RAMP, GROUND - 2, 0);
    // The same question as before; the added ramp based on floor 2 is what turns the answer.
    EXPECT_TRUE(m.IsBuildingPlacementValidNotUnconnectedRamp(C::BUILD_CAR_RAMP, {GROUND - 3, 20}));
    EXPECT_TRUE(m.CheckIfCanBuildBuilding(C::BUILD_CAR_RAMP, {GROUND - 3, 20}).IsBuildable());
    EXPECT_TRUE(m.IsBuildingPlacementValidNotUnconnectedRamp(C::BUILD_CAR_RAMP, {GROUND - 4, 20}))
        << "the ramp based on g - 3 connects the next one down";
    EXPECT_EQ(CountRampReports(t), 0);
}

TEST(TowerPlacementRamp, NoFloorAboveToConnectToRefusesWithoutAReport) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 1, 1);  // floors 3 .. 5: floor 2 is not built
    // A ramp on floor 0 would need one on floor 1, but the built floors start at 3, so there is no
    // floor to search. The answer must be a plain refusal.
    EXPECT_FALSE(m.IsBuildingPlacementValidNotUnconnectedRamp(C::BUILD_CAR_RAMP, {GROUND - 4, 0}))
        << "the floor above it is missing";
    EXPECT_EQ(CountRampReports(t), 0) << "an ordinary position, asked every frame: no error report";
    // Outside the tower below floor 0 nothing needs checking.
    EXPECT_TRUE(m.IsBuildingPlacementValidNotUnconnectedRamp(C::BUILD_CAR_RAMP, {-1, 0}));
}

// --- Lookups ---

TEST(TowerPlacementLookup, GetBuildingByCoordsSearchesTheLayersAsAsked) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 3);
    const int f = GROUND + 1;
    TowerBuildingBaseRaw& stairs = Place(m, C::BUILD_STAIRS, f, 4);
    // Placing stairs does not clear layer 0, so the placeholder is still there and the same tile
    // holds a building on both layers.
    TowerBuildingBaseRaw* placeholder = m.GetFloor(f)->GetBuildingOnTile(L::LAYER_0_BUILDINGS, 4);
    ASSERT_NE(placeholder, nullptr);
    ASSERT_TRUE(placeholder->IsOfCode(C::BUILD_PLACEHOLDER_TILE));

    // Both layers have something on this tile, so the layer asked for first decides which one is
    // returned.
    EXPECT_EQ(m.GetBuildingByCoords({f, 4}, false, L::LAYER_0_BUILDINGS, true), placeholder);
    EXPECT_EQ(m.GetBuildingByCoords({f, 4}, false, L::LAYER_1_STAIRS, true), &stairs);
    // Placeholders cannot be clicked: the search goes on to the stairs, if allowed.
    EXPECT_EQ(m.GetBuildingByCoords({f, 4}, true, L::LAYER_0_BUILDINGS, true), &stairs);
    // The placeholder is passed over and no other layer may be searched, which leaves nothing.
    EXPECT_EQ(m.GetBuildingByCoords({f, 4}, true, L::LAYER_0_BUILDINGS, false), nullptr);
    // The stairs start at tile 4 on floor f, so their second tile on their second floor leads to
    // the same object.
    EXPECT_EQ(m.GetBuildingByCoords({f + 1, 5}, true, L::LAYER_0_BUILDINGS, true), &stairs)
        << "its upper floor";
    // Both layers are searched here, but tile 8 holds just a placeholder, which does not count as
    // clickable.
    EXPECT_EQ(m.GetBuildingByCoords({f, 8}, true, L::LAYER_0_BUILDINGS, true), nullptr);
    // There are no stairs at tile 8, and the placeholder on the other layer is not looked for.
    EXPECT_EQ(m.GetBuildingByCoords({f, 8}, false, L::LAYER_1_STAIRS, false), nullptr);

    // From here on the coordinates name no existing tile: an unbuilt floor, both ends of the row,
    // and floors below and above the tower. Each gives null instead of an error, so callers can
    // ask about any position but must test the result.
    EXPECT_EQ(m.GetBuildingByCoords({GROUND + 5, 4}, false, L::LAYER_0_BUILDINGS, true), nullptr)
        << "not built";
    EXPECT_EQ(m.GetBuildingByCoords({f, 30}, false, L::LAYER_0_BUILDINGS, true), nullptr);
    EXPECT_EQ(m.GetBuildingByCoords({f, -1}, false, L::LAYER_0_BUILDINGS, true), nullptr);
    EXPECT_EQ(m.GetBuildingByCoords({-1, 4}, false, L::LAYER_0_BUILDINGS, true), nullptr);
    EXPECT_EQ(m.GetBuildingByCoords({TOP_FLOOR + 1, 4}, false, L::LAYER_0_BUILDINGS, true), nullptr);
}

// These answers come from the templates alone, so a new match without extra floors is enough.
TEST(TowerPlacementLookup, SizeLayerAndTilingWidthComeFromTheTemplate) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    EXPECT_EQ(m.GetBuildingSizeWidth("BUILD_NIGHT_CLUB_BIG"), 4);
    EXPECT_EQ(m.GetBuildingSizeHeight("BUILD_NIGHT_CLUB_BIG"), 2);
    EXPECT_EQ(m.GetLayerForBuildingCode(C::BUILD_STAIRS), L::LAYER_1_STAIRS);
    EXPECT_EQ(m.GetLayerForBuildingCode(C::BUILD_OFFICE_SMALL), L::LAYER_0_BUILDINGS);
    for (TowerBuildingTemplate& bt : t.game->ConfigTextFiles().GetBuildingTemplatesListForTextUpdate()) {
        if (bt.buildingType == C::BUILD_OFFICE_SMALL) {
            // Zero stands for no width of its own: the tiling width then falls back to the tile
            // width, 3 for this office.
            bt.spriteWidth = 0;
        } else if (bt.buildingType == C::BUILD_SHOP_TINY) {
            bt.spriteWidth = 2;
        }
    }
    EXPECT_EQ(m.GetBuildingSpriteWidthForTiling(C::BUILD_OFFICE_SMALL), 3)
        << "no sprite width: the tile width";
    // A sprite width that is set wins over the tile width, even though this shop is one tile wide.
    EXPECT_EQ(m.GetBuildingSpriteWidthForTiling(C::BUILD_SHOP_TINY), 2);
}
