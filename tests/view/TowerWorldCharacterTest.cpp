/*
 * Tests how a character's view turns simulated positions and states into a drawn place, facing,
 * leg animation and visibility. The bench starts a match, then each test edits the raw character
 * by hand and calls Run, which feeds the view frames of real time while the simulation stands
 * still. Movement seen between two edits therefore comes from the view alone. People in a building
 * also need that building's view passed to Run, and its draw module updated beforehand.
 */
#include "view/TowerWorldCharacter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TowerWorldRig.h"
#include "base/TowerConstants.h"
#include "core/TowerCurrentMatch.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerCharacterRaw.h"
#include "support/TowerTestGame.h"
#include "view/TowerWorldBuilding.h"
#include "view/TowerWorldCoords.h"

namespace {
// People of the first tower moved by hand (the clock never runs) and drawn by views of their own.
struct PeopleBench {
    // Declaration order matters: the match refers into the game, and the context is made from the
    // rig and the match.
    TowerTestGame game{TowerTestGame::DefaultStart(), TowerTestGame::ShippedConfigFolder()};
    TowerCurrentMatch& match;
    TowerWorldRig rig{game};
    TowerWorldViewContext context;
    int g = 0;

    PeopleBench() : match(game.StartMatchWithFreeFloors(2, 0)), context(rig.ViewContext(match)) {
        // The match is taken one second past its start animation before the ground floor is read;
        // the tests do not advance the game after that.
        game.AdvanceSeconds(TowerConstants::MATCH_START_ANIM_TICKS + 1);
        g = match.GroundFloorIndex();
    }
    // The floor is counted from the ground floor, so the default offset of 1 puts the person one
    // floor above it. The person belongs to the match, and edits through the returned reference
    // are what the view sees on its next Update.
    TowerCharacterRaw& Person(int tile, TowerCharacterMoveState state, int floorOffset = 1) {
        TowerCharacterRaw& p = match.AddNewCharacterInsideTower(TowerPeopleSourceType::FOOT);
        p.currentPos = {g + floorOffset, tile};
        p.moveState = state;
        return p;
    }
    float CentreX(int tile) const {
        return TowerWorldCoords::GetCenterXOfTileIndex(static_cast<float>(tile));
    }
    // Frames of the view, `seconds` long in all.
    void Run(TowerWorldCharacter& view, const TowerCharacterRaw& p, float seconds, float frame = 1.0f / 30.0f,
             const TowerWorldBuilding* inside = nullptr) {
        context.deltaSeconds = frame;
        // The small tolerance keeps rounding from adding a frame: 0.1 seconds at a thirtieth each
        // is meant to be three frames, not four.
        for (float t = 0.0f; t < seconds - 1e-4f; t += frame) {
            // Real time and the frame length move together, as they would in a running game, while
            // the simulated clock is left alone.
            context.realNow += frame;
            view.Update(context, p, inside);
        }
    }
};
}  // namespace

TEST(TowerWorldCharacter, AWalkerGlidesTwiceAsFastWhileFarBehindAndJumpsWhenTooFar) {
    PeopleBench b;
    TowerCharacterRaw& p = b.Person(5, TowerCharacterMoveState::IDLE);
    TowerWorldCharacter view(b.context, p);
    b.Run(view, p, 0.1f);
    EXPECT_FLOAT_EQ(view.WorldX(), b.CentreX(5));
    EXPECT_TRUE(view.IsVisibleOutside());
    // Two tiles in one second: 2.6 tiles a second until within 1.5, then 1.3.
    p.moveState = TowerCharacterMoveState::WALKING;
    p.currentPos.tileIndex = 7;
    // One frame of 0.1 s at 2.6 tiles a second covers 0.26, leaving 1.74, so the next frame is
    // fast as well. Then 1.48 is left, under 1.5, and the third frame covers only 0.13, giving
    // 0.65 in all.
    b.Run(view, p, 0.1f, 0.1f);
    EXPECT_NEAR(view.WorldX(), b.CentreX(5) + 0.26f, 1e-4f);
    EXPECT_TRUE(view.IsAnimatingLegs());
    b.Run(view, p, 0.1f, 0.1f);
    EXPECT_NEAR(view.WorldX(), b.CentreX(5) + 0.52f, 1e-4f);
    b.Run(view, p, 0.1f, 0.1f);
    EXPECT_NEAR(view.WorldX(), b.CentreX(5) + 0.65f, 1e-4f) << "within 1.5 tiles: the normal pace";
    // The remaining 1.35 tiles take about 1.04 s at the normal pace, so 1.2 s is enough to arrive
    // and shows that the view does not overshoot.
    b.Run(view, p, 1.2f, 0.1f);
    EXPECT_FLOAT_EQ(view.WorldX(), b.CentreX(7)) << "arrived, and it stops there";
    EXPECT_FALSE(view.IsAnimatingLegs());
    // Three tiles or more (set down after a ride): it is there at once.
    p.currentPos.tileIndex = 10;
    b.Run(view, p, 1.0f / 30.0f);
    EXPECT_FLOAT_EQ(view.WorldX(), b.CentreX(10));
    // The walk's four frames take turns every 0.15 s.
    p.currentPos.tileIndex = 12;
    // Two tiles last for all eight frames: two fast ones of 0.39 leave 1.22, and six of 0.195
    // leave 0.05. The person is still walking when the last index is read, so arrival does not
    // disturb the cycle.
    std::vector<int> frames;
    for (int i = 0; i < 8; ++i) {
        b.Run(view, p, 0.15f, 0.15f);
        frames.push_back(view.AnimIndex());
    }
    EXPECT_EQ(frames[0], frames[4]) << "four frames round";
    EXPECT_NE(frames[0], frames[1]);
}

TEST(TowerWorldCharacter, PeopleQueueSideBySideFacingTheDoorAndTurnNearTheTowersLeftEnd) {
    PeopleBench b;
    struct Case {
        int tile;
        float offset;
        bool isLookingRight;
    };
    // The fourth person in a queue stands three places from its tile's centre.
    const Case cases[] = {{10, -0.63f, true}, {4, 0.63f, false}, {6, -0.63f, true}, {5, 0.63f, false}};
    // Three places make 0.63, so each is 0.21 wide. On tiles 6 and 10 the queue stretches left and
    // faces right; on tiles 4 and 5 it is mirrored. Tiles 5 and 6 pin down where the change
    // happens.
    for (const Case& c : cases) {
        b.match.AddInitialFreeBuilding(TowerConstants::BUILD_CAFE_SMALL, b.g + 2, c.tile);
        // lastUsedBuildingId names the building just added, so it has to be read before another
        // one is placed.
        TowerBuildingBaseRaw& cafe = *b.match.GetBuildingById(b.match.lastUsedBuildingId);
        std::vector<TowerCharacterRaw*> queue;
        for (int i = 0; i < 4; ++i) {
            TowerCharacterRaw& p = b.Person(c.tile, TowerCharacterMoveState::ON_QUEUE, 2);
            // The link is set on both sides by hand, the person's queue id and the cafe's list,
            // since no simulation step runs to do it. The place in line follows the order of the
            // list.
            p.cacheLastBuildingOnQueueId = cafe.buildingId;
            cafe.charsOnQueue.push_back(&p);
            queue.push_back(&p);
        }
        TowerWorldCharacter view(b.context, *queue[3]);
        b.Run(view, *queue[3], 0.1f);
        EXPECT_NEAR(view.WorldX(), b.CentreX(c.tile) + c.offset, 1e-4f) << "tile " << c.tile;
        EXPECT_EQ(view.IsLookingRight(), c.isLookingRight) << "tile " << c.tile;
        EXPECT_FALSE(view.IsAnimatingLegs());
        // The cafe stays in the match after this round, so its list of raw pointers is emptied by
        // hand.
        cafe.charsOnQueue.clear();
        view.Destroy(b.context);
    }
}

TEST(TowerWorldCharacter, InsideARoomNobodyIsDrawnOnAnEscalatorAlongTheFlight) {
    PeopleBench b;
    TowerCharacterRaw& worker = b.Person(2, TowerCharacterMoveState::INSIDE_BUILDING);
    b.match.AddInitialFreeBuilding(TowerConstants::BUILD_OFFICE_SMALL, b.g + 1, 2);
    TowerBuildingBaseRaw& office = *b.match.GetBuildingById(b.match.lastUsedBuildingId);
    worker.cacheCurrentBuildingInsideId = office.buildingId;
    TowerWorldBuilding officeView(b.context, office);
    officeView.UpdateDrawModule(b.context, office);
    TowerWorldCharacter workerView(b.context, worker);
    b.Run(workerView, worker, 0.1f, 1.0f / 30.0f, &officeView);
    EXPECT_FALSE(workerView.IsVisibleOutside());
    EXPECT_FALSE(b.rig.Engine().Scene().IsVisibleInHierarchy(workerView.Handle()));

    b.match.AddInitialFreeBuilding(TowerConstants::BUILD_ESCALATOR, b.g + 1, 6);
    TowerBuildingBaseRaw& escalator = *b.match.GetBuildingById(b.match.lastUsedBuildingId);
    TowerWorldBuilding escalatorView(b.context, escalator);
    escalatorView.UpdateDrawModule(b.context, escalator);
    // The escalator is expected to use the stairs drawing, which the rider's checks below build
    // on.
    ASSERT_EQ(escalatorView.DrawModule().GetKind(), TowerWorldBuildingDrawBase::Kind::STAIRS);
    TowerCharacterRaw& rider = b.Person(6, TowerCharacterMoveState::INSIDE_BUILDING);
    rider.cacheCurrentBuildingInsideId = escalator.buildingId;
    // Going up: its leg ends on the floor above the escalator's foot.
    rider.verticalDestCoords = {b.g + 2, 6};
    // Four seconds for the flight and two already spent put the rider at 0.5 of the way.
    escalator.cachedTimeToTraverseStairSeconds = 4.0f;
    rider.timeOnCurrentBuilding = 2.0f;
    TowerWorldCharacter riderView(b.context, rider);
    b.Run(riderView, rider, 1.0f / 30.0f, 1.0f / 30.0f, &escalatorView);
    EXPECT_TRUE(riderView.IsVisibleOutside());
    EXPECT_TRUE(riderView.IsLookingRight());
    // Halfway: two of its four seconds, just counted.
    const float p = 0.5f;
    // At 0.5 the factors are 0.4 across and 0.45 up the escalator's area; over the whole flight
    // they would run from 0.1 to 0.7 and from 0.15 to 0.75.
    const TowerVec2 expected = escalatorView.GetWorldPositionByFactors(0.1f + 0.6f * p, 0.15f + 0.6f * p);
    EXPECT_NEAR(riderView.WorldX(), expected.x, 1e-4f);
    EXPECT_NEAR(riderView.WorldY(), expected.y, 1e-4f);
    // Half a second later, still inside the same simulated second, it has moved on smoothly.
    const float before = riderView.WorldX();
    // timeOnCurrentBuilding stays at 2 during these five frames, so the progress can only come
    // from the frame time the view adds itself.
    b.Run(riderView, rider, 0.5f, 0.1f, &escalatorView);
    EXPECT_GT(riderView.WorldX(), before + 0.1f);
    // Going down it faces left and starts at the top.
    rider.verticalDestCoords = escalator.positionCoords;
    rider.timeOnCurrentBuilding = 0.0f;
    b.Run(riderView, rider, 1.0f / 30.0f, 1.0f / 30.0f, &escalatorView);
    EXPECT_FALSE(riderView.IsLookingRight());
    EXPECT_GT(riderView.WorldY(), escalatorView.WorldY());
    for (TowerWorldCharacter* v : {&workerView, &riderView}) {
        v->Destroy(b.context);
    }
    officeView.Destroy(b.context);
    escalatorView.Destroy(b.context);
}

TEST(TowerWorldCharacter, SomebodyWaitingOutsideTheTowerIsNotDrawnAndCatchingUpDrawsPeopleStanding) {
    PeopleBench b;
    TowerCharacterRaw& p = b.Person(TowerCharacterRaw::CHAR_SPAWN_TILE_POS, TowerCharacterMoveState::IDLE, 0);
    TowerWorldCharacter view(b.context, p);
    b.Run(view, p, 0.1f);
    EXPECT_FALSE(view.IsVisibleOutside());
    // Still left of tile 0 but no longer on the spawn tile, so being outside the tower is not by
    // itself what hides a person.
    p.currentPos.tileIndex = -4;
    b.Run(view, p, 0.1f);
    EXPECT_TRUE(view.IsVisibleOutside());
    p.moveState = TowerCharacterMoveState::WALKING;
    // Two tiles is below the jump distance, so normally the view would glide and cover only about
    // 0.26 in this time. Standing on the new tile at once is due to the catching-up flag.
    p.currentPos.tileIndex = -2;
    b.context.isCatchingUp = true;
    b.Run(view, p, 0.1f);
    EXPECT_FLOAT_EQ(view.WorldX(), b.CentreX(-2)) << "while catching up people are set down where they are";
    EXPECT_FALSE(view.IsAnimatingLegs());
    view.Destroy(b.context);
}
