/*
 * Takes a running match apart into save records, carries them through their text form, builds a
 * second match from them and compares the two. The fixture sets up the tower afresh for each test
 * and keeps pointers into the original match, which stays alive beside the loaded one as the
 * yardstick. Some tests spoil records between saving and loading: a bad building or person must be
 * dropped and flagged while the load goes on, whereas an unusable header must give no match. The
 * final test works without the fixture and follows the device's UTC offset into the header line
 * and back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/TowerConstants.h"
#include "core/TowerCurrentMatch.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerSaveDataLineWriter.h"
#include "data/TowerSaveDataMainHeaderRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerCharacterRaw.h"
#include "saves/TowerSaveLoadManager.h"
#include "support/TowerTestGame.h"

namespace {

using Texts = std::array<std::optional<std::string>, TOWER_SAVE_FILE_COUNT>;

// Fills every slot, also for a file whose text is empty, so the parser is handed a present text
// for each file of the save.
Texts ToOptional(const TowerSaveFileTexts& texts) {
    Texts out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        out[i] = texts[i];
    }
    return out;
}

// Splitting makes a failed comparison show the lines that differ instead of two whole files. A
// final line break adds no extra entry: "a\nb\n" and "a\nb" both give two lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A tower in several states at once: floors under construction at both ends, an upgrade running, a
// building under construction, an elevator, people inside buildings, a parked car.
class SaveMappingTest : public ::testing::Test {
  protected:
    // Order matters here: the free buildings come first, then the pointers to them are looked up,
    // and only then do the upgrade, the people and the parking use those pointers. A failed ASSERT
    // ends the setup, and gtest then skips the test body.
    void SetUp() override {
        m = &t.StartMatchWithFreeFloors(6, 2);
        // Visitors are switched off so that the people in the tower are just the ones made below;
        // the tests count on exactly four.
        m->VisitorFlow().isVisitorArrivalEnabled = false;
        m->VisitorFlow().pendingReleaseInitialCharsCount = 0;
        g = m->GroundFloorIndex();
        m->AddInitialFreeBuilding("BUILD_OFFICE_SMALL", g + 1, 2);
        m->AddInitialFreeBuilding("BUILD_CAFE_MEDIUM", g + 2, 6);
        m->AddInitialFreeBuilding(TowerConstants::BUILD_PARKING_SPOT_REGULAR, g - 1, 7);
        m->AddInitialFreeElevatorShaft(TowerConstants::BUILD_ELEVATOR_REGULAR, g, 20);
        t.AdvanceSeconds(2);
        office = Building(g + 1, 2);
        cafe = Building(g + 2, 6);
        spot = Building(g - 1, 7);
        ASSERT_TRUE(m->TryPlaceBuilding("BUILD_SHOP_SMALL", {g + 3, 10}));
        // Passes for a cafe without modules too, so this line alone does not prove that an upgrade
        // runs. The countdown test therefore asserts the upgrade index itself.
        ASSERT_TRUE(m->StartModuleUpgrade(*cafe, 0) || cafe->Template().moduleTemplates.empty());
        // One floor beyond each end of the built range. Both must still be unfinished when a test
        // saves, since the round trip expects seconds left on each.
        m->StartFloorConstruction(m->unlockedFloorIndexMax + 1, false);
        m->StartFloorConstruction(m->unlockedFloorIndexMin - 1, false);
        // Three people in the office and the one driver below make the four saved characters.
        for (int i = 0; i < 3; ++i) {
            Seat(*office);
        }
        TowerCharacterRaw& driver = Person(g - 1, 7, TowerPeopleSourceType::CAR);
        m->ExecuteCharParkingAtSlot(driver, *spot);
        // Moves the timers on from their starting values. The upgrade must keep more than one
        // second after this, or the countdown test has nothing to count.
        t.AdvanceSeconds(3);
    }

    TowerBuildingBaseRaw* Building(int floor, int tile) {
        return m->GetBuildingByCoords({floor, tile}, false, TowerBuildingLayerType::LAYER_0_BUILDINGS, false);
    }

    // Puts a person straight into the tower, past any arrival, by setting position, state and
    // times by hand. The entry time is the present one because a load drops people who entered in
    // the future.
    TowerCharacterRaw& Person(int floor, int tile,
                              TowerPeopleSourceType source = TowerPeopleSourceType::FOOT) {
        TowerCharacterRaw& p = m->AddNewCharacterInsideTower(source);
        p.currentPos = {floor, tile};
        p.currentMajorState = TowerCharacterStateType::INSIDE_TOWER;
        p.enteredTowerAtTime = m->SimulationInfo().totalSecondsPlayed;
        // Far enough ahead that nobody is due to leave during the few seconds these tests play.
        p.willStartExitingTowerAtTime = p.enteredTowerAtTime + 100'000;
        return p;
    }

    // Takes a new person through the steps of entering a building: goal, target, movement steps,
    // one state tick, queue, and then inside. The queue step has to precede the last one, which
    // takes the person out of that queue.
    void Seat(TowerBuildingBaseRaw& b) {
        TowerCharacterRaw& p = Person(b.positionCoords.floorIndex, b.positionCoords.tileIndex);
        p.goalMaxTimeCharModifier = 1'000.0f;
        p.SetCurrentGoalByType(TowerCharacterObjectiveType::WORK_TWO_HOURS);
        // The target is the tile the person already stands on, so there is no way to walk before
        // queueing.
        p.currentGoalTarget.SetFinalTargetPos(b.positionCoords, b.buildingId);
        m->RebuildMovementSteps(p, false);
        p.TickCharacterState();
        m->ExecuteCharEnterQueue(b, p);
        m->ExecuteCharEnterBuildingFromQueue(b, p);
    }

    // The records through their text form and back.
    TowerSaveDataMainHeaderRaw ThroughText(const TowerSaveDataMainHeaderRaw& records) {
        const TowerSaveReadResult read = TowerSaveLoadManager::ParseSavedMatchTexts(
            ToOptional(TowerSaveLoadManager::BuildSaveTexts(records)), records.matchId);
        // An EXPECT, because gtest's fatal assertions work only in functions that return void.
        EXPECT_TRUE(read.IsOk()) << read.failureMessage;
        return *read.match;
    }

    TowerTestGame t;
    // Points to the match started by t, and the building pointers below point into that match;
    // none of them is owned here.
    TowerCurrentMatch* m = nullptr;
    TowerBuildingBaseRaw* office = nullptr;
    TowerBuildingBaseRaw* cafe = nullptr;
    TowerBuildingBaseRaw* spot = nullptr;
    // Index of the ground floor. Floors in the tests are given relative to it, so they do not
    // depend on how many floors lie below.
    int g = 0;
};

// Saves, loads and saves again, then compares the two saves as text. The two differences that a
// load is known to make are evened out first, so any other difference fails.
TEST_F(SaveMappingTest, SaveLoadSaveWritesTheSameFilesButTheLastObjectivesStart) {
    const TowerSaveDataMainHeaderRaw first = m->BuildSaveDataMatch();
    TowerCurrentMatch::TowerLoadProblems problems;
    auto loaded = TowerCurrentMatch::BuildCurrentMatchFromSaveData(*t.game, ThroughText(first), problems);
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(problems.Any());
    const TowerSaveFileTexts a = TowerSaveLoadManager::BuildSaveTexts(first);
    TowerSaveDataMainHeaderRaw secondRecords = loaded->BuildSaveDataMatch();
    // A loaded person has no objective yet, so the start of the one it had is not saved again.
    for (auto& person : secondRecords.allCharsSaveRaw) {
        // People are paired by id, so the result does not hang on the order in which the loaded
        // match lists them.
        for (const auto& before : first.allCharsSaveRaw) {
            if (before.characterId == person.characterId) {
                person.currentGoalTimeStarted = before.currentGoalTimeStarted;
            }
        }
    }
    // The tile pieces of the floors under construction are made anew at a load, with new ids.
    EXPECT_GT(secondRecords.lastUsedBuildingId, first.lastUsedBuildingId);
    // The check above has shown that the counter really moved; it is then set back so that it does
    // not make the texts differ.
    secondRecords.lastUsedBuildingId = first.lastUsedBuildingId;
    const TowerSaveFileTexts b = TowerSaveLoadManager::BuildSaveTexts(secondRecords);
    for (std::size_t file = 0; file < a.size(); ++file) {
        EXPECT_EQ(Lines(a[file]), Lines(b[file])) << "file " << file;
    }
    // These last checks make sure the compared saves held something: without them, two equally
    // empty saves would pass.
    EXPECT_FALSE(first.allBuildingsSaveRaw.empty());
    EXPECT_EQ(first.allCharsSaveRaw.size(), 4u);
    EXPECT_GT(first.minFloorUnderConstructionSecondsTimeLeft, 0);
    EXPECT_GT(first.maxFloorUnderConstructionSecondsTimeLeft, 0);
}

TEST_F(SaveMappingTest, ALoadedTowerHasItsMoneyFloorsBuildingsPeopleAndParking) {
    TowerCurrentMatch::TowerLoadProblems problems;
    auto loaded = TowerCurrentMatch::BuildCurrentMatchFromSaveData(
        *t.game, ThroughText(m->BuildSaveDataMatch()), problems);
    ASSERT_NE(loaded, nullptr);
    TowerCurrentMatch& l = *loaded;
    // The tolerance is relative to the amount: 1,000,000 may differ by 0.00000001, and an amount
    // of zero has to match exactly.
    EXPECT_NEAR(l.currentMoney, m->currentMoney, std::abs(m->currentMoney) * 1e-14);
    EXPECT_EQ(l.unlockedFloorIndexMin, m->unlockedFloorIndexMin);
    EXPECT_EQ(l.unlockedFloorIndexMax, m->unlockedFloorIndexMax);
    EXPECT_EQ(l.Clock().totalPlayedRealSeconds, m->Clock().totalPlayedRealSeconds);
    EXPECT_EQ(l.Clock().lastProcessedDateTime, m->Clock().lastProcessedDateTime);
    // Building ids survive the load, so the original's id finds the counterpart in the loaded
    // match.
    const TowerBuildingBaseRaw* loadedOffice = l.GetBuildingById(office->buildingId);
    ASSERT_NE(loadedOffice, nullptr);
    EXPECT_EQ(loadedOffice->charsInsideNow.size(), 3u);
    for (const TowerCharacterRaw* p : loadedOffice->charsInsideNow) {
        EXPECT_EQ(p->moveState, TowerCharacterMoveState::INSIDE_BUILDING);
        EXPECT_EQ(p->cacheCurrentBuildingInsideId, office->buildingId);
    }
    const TowerBuildingBaseRaw* loadedCafe = l.GetBuildingById(cafe->buildingId);
    ASSERT_NE(loadedCafe, nullptr);
    EXPECT_EQ(loadedCafe->moduleBeingUpgradedIndex, cafe->moduleBeingUpgradedIndex);
    EXPECT_TRUE(l.IsParkingSpotHeld(*l.GetBuildingById(spot->buildingId)));
    ASSERT_EQ(l.BuildingsCache().AllElevatorBlocks().size(), 1u);
    EXPECT_EQ(l.BuildingsCache().AllElevatorBlocks().front()->GetCountOfFloors(), 3);
    // Not an equality, since the load gives new ids to the tile pieces of floors under
    // construction.
    EXPECT_GE(l.lastUsedBuildingId, m->lastUsedBuildingId);
}

TEST_F(SaveMappingTest, AnUpgradeRestoredFromASaveCountsDownAndFinishes) {
    ASSERT_GE(cafe->moduleBeingUpgradedIndex, 0);
    const int module = cafe->moduleBeingUpgradedIndex;
    // Read from the original match, where the upgrade is still running, so it is the level before
    // the step up.
    const int levelBefore = cafe->moduleLevelIndexArray[static_cast<std::size_t>(module)];
    TowerCurrentMatch::TowerLoadProblems problems;
    auto loaded = TowerCurrentMatch::BuildCurrentMatchFromSaveData(
        *t.game, ThroughText(m->BuildSaveDataMatch()), problems);
    ASSERT_NE(loaded, nullptr);
    TowerBuildingBaseRaw& loadedCafe = *loaded->GetBuildingById(cafe->buildingId);
    const float left = loadedCafe.moduleBeingUpgradedTimeLeftSecs;
    ASSERT_GT(left, 1.0f);
    int ticks = 0;
    // The tick limit ends the loop if the upgrade never finishes. With 12.5 seconds left it allows
    // 14 ticks, and the last check asks for at least 11.5, so finishing after 12, 13 or 14 ticks
    // passes.
    while (loadedCafe.moduleBeingUpgradedIndex >= 0 && ticks < static_cast<int>(left) + 2) {
        // The match's date and time are moved by the same second that is then ticked, so the two
        // stay in step.
        loaded->AdvanceLastProcessedTimeSeconds(1);
        loaded->TickMatchTimeOneSecond();
        ++ticks;
    }
    EXPECT_EQ(loadedCafe.moduleBeingUpgradedIndex, -1) << "still upgrading after " << ticks << " ticks";
    EXPECT_EQ(loadedCafe.moduleLevelIndexArray[static_cast<std::size_t>(module)], levelBefore + 1);
    EXPECT_GE(static_cast<float>(ticks), left - 1.0f) << "finished too early";
}

TEST_F(SaveMappingTest, BadRecordsAreSkippedAndReportedWhileTheRestLoads) {
    TowerSaveDataMainHeaderRaw records = ThroughText(m->BuildSaveDataMatch());
    const std::size_t buildings = records.allBuildingsSaveRaw.size();
    // A copy of a good record serves as the base that each case spoils in its own way.
    auto bad = records.allBuildingsSaveRaw.front();
    struct Case {
        std::string name;
        std::function<void(TowerSaveDataBuildingRaw&)> spoil;
    };
    const std::vector<Case> cases = {
        {"unknown code", [](auto& r) { r.buildingTypeCode = "BUILD_NOT_A_THING"; }},
        {"outside the tower",
         [](auto& r) {
             r.positionCoords = {3, 900};
         }},
        {"floor not built",
         [&](auto& r) {
             // The floor just above the highest one is under construction, so three above is clear
             // of that too.
             r.positionCoords = {m->unlockedFloorIndexMax + 3, 1};
         }},
        {"same id twice",
         [&](auto& r) {
             r.buildingId = office->buildingId;
             // Moved to a tile away from the office, so that what it shares with the office is the
             // id.
             r.positionCoords = {g + 4, 20};
         }},
        {"on another building",
         [&](auto& r) {
             // Here the whole office record is copied and then given an id of its own, so that
             // what clashes is the place.
             r = *std::find_if(records.allBuildingsSaveRaw.begin(), records.allBuildingsSaveRaw.end(),
                               [&](const auto& x) { return x.buildingId == office->buildingId; });
             r.buildingId = 90'000;
         }},
        {"module level beyond the template",
         [](auto& r) {
             r.moduleLevelIndexArray = {50, -1, -1};
         }},
        {"id beyond any counter", [](auto& r) { r.buildingId = 2'147'483'647; }},
        {"an elevator block on an office",
         [&](auto& r) {
             r.positionCoords = {g + 4, 20};
             r.elevatorBlockId = 900;
         }},
        {"an elevator base with a place",
         [&](auto& r) {
             r.buildingTypeCode = TowerConstants::BUILD_ELEVATOR_REGULAR;
             // An elevator base belongs to no tile, so one with real coordinates is wrong even
             // though its type code is known.
             r.positionCoords = {g + 4, 25};
             r.elevatorBlockId = 901;
         }},
        {"an elevator base without floors",
         [&](auto& r) {
             r.buildingTypeCode = TowerConstants::BUILD_ELEVATOR_REGULAR;
             // Null coordinates are right for a base, but no floor record carries block id 902, so
             // the elevator would have no floors.
             r.positionCoords = TowerCoordsFloorTile::NULL_COORDS;
             r.elevatorBlockId = 902;
         }},
        {"an elevator floor without an elevator",
         [&](auto& r) {
             r.buildingTypeCode = TowerConstants::BUILD_ELEVATOR_SHAFT_SMALL;
             r.positionCoords = {g + 4, 26};
             // Block id 0 ties the shaft piece to no elevator base.
             r.elevatorBlockId = 0;
         }},
    };
    for (const Case& c : cases) {
        TowerSaveDataMainHeaderRaw spoiled = records;
        TowerSaveDataBuildingRaw extra = bad;
        // Set before the case runs, so that cases about ids can replace it.
        extra.buildingId = 80'000;
        c.spoil(extra);
        spoiled.allBuildingsSaveRaw.push_back(extra);
        // Fresh for each case; otherwise a flag raised by an earlier case would let a later one
        // pass.
        TowerCurrentMatch::TowerLoadProblems problems;
        auto loaded = TowerCurrentMatch::BuildCurrentMatchFromSaveData(*t.game, spoiled, problems);
        ASSERT_NE(loaded, nullptr) << c.name;
        EXPECT_TRUE(problems.buildings) << c.name;
        int loadedBuildings = 0;
        for (const auto& r : loaded->BuildSaveDataMatch().allBuildingsSaveRaw) {
            // Records with id 0 are left out of the count. The total fits only if the extra record
            // was dropped and no good one went with it.
            loadedBuildings += r.buildingId != 0 ? 1 : 0;
        }
        EXPECT_EQ(loadedBuildings, static_cast<int>(buildings)) << c.name << ": the good ones all load";
        EXPECT_EQ(loaded->BuildingsCache().AllElevatorBlocks().size(), 1u) << c.name;
        // The counter must not follow the huge id of one case: 2,147,483,647 is the largest 32-bit
        // int, and counting on from it would overflow.
        EXPECT_LE(loaded->lastUsedBuildingId, 100'000'000) << c.name;
    }
    // A header naming another tower or floors outside it gives no match at all.
    TowerSaveDataMainHeaderRaw unknownTower = records;
    unknownTower.towerId = 9'999;
    TowerCurrentMatch::TowerLoadProblems problems;
    EXPECT_EQ(TowerCurrentMatch::BuildCurrentMatchFromSaveData(*t.game, unknownTower, problems), nullptr);
    TowerSaveDataMainHeaderRaw floorsOutside = records;
    floorsOutside.unlockedFloorIndexMax = 5'000;
    EXPECT_EQ(TowerCurrentMatch::BuildCurrentMatchFromSaveData(*t.game, floorsOutside, problems), nullptr);
}

// Each case spoils a person who is already in the save instead of adding one, so a correct load
// has one person fewer: three of the four.
TEST_F(SaveMappingTest, PeopleOutsideWhatASaveHoldsAreSkippedAndTheTowerPlaysOn) {
    const TowerSaveDataMainHeaderRaw records = ThroughText(m->BuildSaveDataMatch());
    struct Case {
        std::string name;
        std::function<void(TowerSaveDataCharacterRaw&)> spoil;
    };
    const std::vector<Case> cases = {
        {"arriving by metro", [](auto& r) { r.sourceType = TowerPeopleSourceType::METRO; }},
        {"still entering", [](auto& r) { r.currentMajorState = TowerCharacterStateType::ENTERING_TOWER; }},
        {"a kind never created", [](auto& r) { r.charType = TowerCharacterType::VIP_TYPE_A; }},
        {"entered in the future", [](auto& r) { r.enteredTowerAtTime = 2'000'000'000; }},
        {"on a floor not built",
         [&](auto& r) {
             // Two above the highest floor, because the one directly above is already being built.
             r.currentPos = {m->unlockedFloorIndexMax + 2, 3};
         }},
    };
    for (const Case& c : cases) {
        TowerSaveDataMainHeaderRaw spoiled = records;
        c.spoil(spoiled.allCharsSaveRaw.front());
        TowerCurrentMatch::TowerLoadProblems problems;
        auto loaded = TowerCurrentMatch::BuildCurrentMatchFromSaveData(*t.game, spoiled, problems);
        ASSERT_NE(loaded, nullptr) << c.name;
        EXPECT_TRUE(problems.chars) << c.name;
        EXPECT_EQ(loaded->allCharsInsideTowerList.size(), records.allCharsSaveRaw.size() - 1) << c.name;
    }
}

TEST_F(SaveMappingTest, ALowIdCounterInTheHeaderCostsNoSavedBuilding) {
    TowerSaveDataMainHeaderRaw records = ThroughText(m->BuildSaveDataMatch());
    // Lower than ids already in use. If the new floor pieces were numbered on from 11, they could
    // take the ids of saved buildings, which would then be refused as duplicates.
    records.lastUsedBuildingId = 11;
    TowerCurrentMatch::TowerLoadProblems problems;
    auto loaded = TowerCurrentMatch::BuildCurrentMatchFromSaveData(*t.game, records, problems);
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(problems.buildings) << "the floors' new pieces took ids the saved buildings hold";
    EXPECT_EQ(loaded->BuildSaveDataMatch().allBuildingsSaveRaw.size(), records.allBuildingsSaveRaw.size());
}

TEST_F(SaveMappingTest, ASkippedBuildingTakesOnlyItsOwnReportAlong) {
    TowerSaveDataMainHeaderRaw records = ThroughText(m->BuildSaveDataMatch());
    const auto officeRecord =
        std::find_if(records.allBuildingsSaveRaw.begin(), records.allBuildingsSaveRaw.end(),
                     [&](const auto& r) { return r.buildingId == office->buildingId; });
    ASSERT_NE(officeRecord, records.allBuildingsSaveRaw.end());
    // Changes the record in place, so that the load drops the office while its report lines are
    // still in the save.
    officeRecord->buildingTypeCode = "BUILD_NOT_A_THING";
    TowerCurrentMatch::TowerLoadProblems problems;
    auto loaded = TowerCurrentMatch::BuildCurrentMatchFromSaveData(*t.game, records, problems);
    ASSERT_NE(loaded, nullptr);
    int reportLinesOfOthers = 0;
    for (const auto& line : records.allReportDataSaveRaw) {
        // Counts the lines that should remain: all except those naming the office.
        reportLinesOfOthers += line.buildingId != office->buildingId ? 1 : 0;
    }
    EXPECT_EQ(static_cast<int>(loaded->BuildSaveDataMatch().allReportDataSaveRaw.size()),
              reportLinesOfOthers);
}

TEST_F(SaveMappingTest, TheQuestLineKeepsTheQuestCounters) {
    // Three different values, so that counters swapped while writing or reading would show.
    m->Quests().totalQuestsCreated = 7;
    m->Quests().totalQuestsComplete = 5;
    m->Quests().lastQuestCreatedAtRealSecond = 1'234;
    const TowerSaveDataMainHeaderRaw records = ThroughText(m->BuildSaveDataMatch());
    // The quest record has to exist even with no quest active, because it also carries the
    // counters.
    ASSERT_TRUE(records.currentQuestSaveDataRaw.has_value());
    EXPECT_FALSE(records.currentQuestSaveDataRaw->hasActiveQuest);
    TowerCurrentMatch::TowerLoadProblems problems;
    auto loaded = TowerCurrentMatch::BuildCurrentMatchFromSaveData(*t.game, records, problems);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Quests().totalQuestsCreated, 7);
    EXPECT_EQ(loaded->Quests().totalQuestsComplete, 5);
    EXPECT_EQ(loaded->Quests().lastQuestCreatedAtRealSecond, 1'234);
}

}  // namespace

TEST(TowerSaveMappingZone, TheSavedDateTimesCarryTheDevicesOffsetAndReadItBack) {
    TowerTestGame t;
    // A device three hours behind UTC: its local 22:11 is 01:11 UTC of the next day.
    t.clock.utcOffsetMinutes = -180;
    // Started only after the offset is set, so that the match's start time is stamped with it too.
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(1);
    const TowerSaveDataMainHeaderRaw records = m.BuildSaveDataMatch();
    EXPECT_EQ(records.matchStartUtcOffsetMinutes, -180);
    EXPECT_EQ(records.dateTimeUtcOffsetMinutes, -180);
    const std::string line = records.GetSaveString();
    for (const TowerDateTime& when : {records.matchStartDateTime, records.lastProcessedDateTime}) {
        std::string written;
        // Writes the same moment as a field of its own to learn its expected text; minus 180
        // minutes ends as "-03:00".
        TowerSaveDataLineWriter(written).DateTime(when, -180, "when");
        ASSERT_TRUE(written.ends_with("-03:00;")) << written;
        // The leading semicolon makes the match begin at a field boundary, not somewhere inside a
        // longer field.
        EXPECT_NE(line.find(";" + written), std::string::npos) << line;
    }
    // A zero offset anywhere in the line would mean that some time was written without the
    // device's offset.
    EXPECT_EQ(line.find("+00:00"), std::string::npos) << line;
    const auto read = TowerSaveDataMainHeaderRaw::BuildHeaderFromSaveString(line);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->matchStartUtcOffsetMinutes, -180);
    EXPECT_EQ(read->dateTimeUtcOffsetMinutes, -180);
    EXPECT_EQ(read->lastProcessedDateTime, records.lastProcessedDateTime);
}
