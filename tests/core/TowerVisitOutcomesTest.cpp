/*
 * Checks how a match logs the visits and the misses of its people, and what it later reads from
 * that log. Outcomes with the same objective, result, simulated day and hour share one counted
 * entry, held in a map by key, while a list keeps the keys in order of creation. The tests call
 * the recording methods directly and set the clock fields by hand, because keys and ages depend on
 * them. The later tests cover pruning by age, the largest missing objective and the cached unlocks
 * behind the goal factors.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "base/TowerConstants.h"
#include "core/TowerCharacterObjectiveOutcome.h"
#include "core/TowerCurrentMatch.h"
#include "model/TowerBuildingBaseRaw.h"
#include "support/TowerTestGame.h"
#include "support/TowerTutorialTestGame.h"

namespace {

using O = TowerCharacterObjectiveType;
using C = TowerConstants;

// A fixture tower with the ground floor and `above` floors, past the first ticks in which a match
// records no missing buildings, and with no outcome of the visitors who came meanwhile.
TowerCurrentMatch& TowerWithFloors(TowerTestGame& t, int above) {
    // The five seconds must pass before the log is emptied, or failures of real visitors in that
    // time would stay in it. The toast flag is lowered last, since failures raise it and pruning
    // can raise it as well.
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(above);
    t.AdvanceSeconds(5);
    m.RemoveOldObjectiveOutcomes(true);
    m.isPendingRefreshToastNewMissingMechanism = false;
    return m;
}

// Asks for the entry of the present day and hour. A key that is not in the map means nothing was
// recorded and gives 0, so after the clock moves on the same call looks at another entry.
int CountOf(const TowerCurrentMatch& m, O objective, bool wasBuildingFound) {
    const auto it = m.mapOutcomesByKey.find(TowerCharacterObjectiveOutcome::BuildKey(
        objective, wasBuildingFound, m.Clock().currentRealHourIndex, m.SimulationInfo().currentHourOfDay));
    return it == m.mapOutcomesByKey.end() ? 0 : it->second.countOfElements;
}

// The entries in the order they were created.
std::vector<TowerCharacterObjectiveOutcome> Entries(const TowerCurrentMatch& m) {
    // The list supplies the order and the map the contents. at() throws when a listed key has no
    // entry, so a list and map out of step fail right here. The result holds copies, which have to
    // be fetched again after further recording.
    std::vector<TowerCharacterObjectiveOutcome> entries;
    for (const std::uint64_t key : m.listOutcomesOfMap) {
        entries.push_back(m.mapOutcomesByKey.at(key));
    }
    return entries;
}

// Puts the match's clock at a simulated day and hour without running the days in between.
void SetDayAndHour(TowerCurrentMatch& m, int day, int hour) {
    // Entries take their simDay from currentRealHourIndex, so this field holds the day in spite of
    // its name. Just the two fields change and no tick runs, so no visitor adds an outcome of his
    // own in between.
    m.Clock().currentRealHourIndex = day;
    m.SimulationInfo().currentHourOfDay = hour;
}

// Leaves one entry for the present hour whose count grows by `times`, not several entries. The
// last argument asks for the miss to be counted; with false nothing would be stored.
void RecordMissing(TowerCurrentMatch& m, TowerCharacterRaw& person, O objective, int times) {
    for (int i = 0; i < times; ++i) {
        m.AddTowerRatingCantFindBuilding(person, objective, true);
    }
}

}  // namespace

// --- Recording ---

TEST(TowerVisitOutcomes, SameHourFailuresMergeAndTheNextHourStartsANewEntry) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 2);
    TowerCharacterRaw& first = m.AddNewCharacterInsideTower(TowerPeopleSourceType::FOOT);
    TowerCharacterRaw& second = m.AddNewCharacterInsideTower(TowerPeopleSourceType::FOOT);
    // Without a lowered flag here, the check that recording raises it would prove nothing.
    ASSERT_FALSE(m.isPendingRefreshToastNewMissingMechanism);

    // Two different people fail in the same hour. The key holds no person, so both land in one
    // entry with a count of 2.
    m.AddTowerRatingCantFindBuilding(first, O::COFFEE_BREAK, true);
    m.AddTowerRatingCantFindBuilding(second, O::COFFEE_BREAK, true);
    auto entries = Entries(m);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(m.mapOutcomesByKey.size(), 1u);
    EXPECT_EQ(entries[0].refObjectiveType, O::COFFEE_BREAK);
    EXPECT_FALSE(entries[0].wasBuildingFound);
    EXPECT_EQ(entries[0].countOfElements, 2);
    EXPECT_EQ(entries[0].simDay, m.Clock().currentRealHourIndex);
    const int firstHour = m.SimulationInfo().currentHourOfDay;
    EXPECT_EQ(entries[0].simHour, firstHour);
    EXPECT_EQ(entries[0].elemKey, TowerCharacterObjectiveOutcome::BuildKey(
                                      O::COFFEE_BREAK, false, m.Clock().currentRealHourIndex, firstHour));
    EXPECT_TRUE(m.isPendingRefreshToastNewMissingMechanism);

    // Moving the hour alone is enough to change the key. The next failure therefore opens a second
    // entry, and the first keeps its count of 2.
    SetDayAndHour(m, m.Clock().currentRealHourIndex, firstHour + 1);
    m.AddTowerRatingCantFindBuilding(first, O::COFFEE_BREAK, true);
    entries = Entries(m);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].countOfElements, 2) << "the older entry is left as it was";
    EXPECT_EQ(entries[1].simHour, firstHour + 1);
    EXPECT_EQ(entries[1].countOfElements, 1);
}

TEST(TowerVisitOutcomes, VisitsAndParkingFailuresAreEntriesOfTheirOwn) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 2);
    m.CreateBuildingOnTile(C::BUILD_SHOP_SMALL, {m.GroundFloorIndex() + 1, 0}, true);
    // The last used building id belongs to the shop just created, so it has to be read before
    // anything else is built.
    TowerBuildingBaseRaw& shop = *m.GetBuildingById(m.lastUsedBuildingId);
    TowerCharacterRaw& person = m.AddNewCharacterInsideTower(TowerPeopleSourceType::FOOT);

    m.AddTowerRatingVisitedBuilding(person, shop, O::SHOPPING, 0.75f);
    EXPECT_FLOAT_EQ(shop.lastRatingFactor, 0.75f);
    // This has to be checked before the failures below, because they raise the flag.
    EXPECT_FALSE(m.isPendingRefreshToastNewMissingMechanism) << "a visit is no missing building";
    m.AddTowerRatingVisitedBuilding(person, shop, O::SHOPPING, 0.25f);
    EXPECT_FLOAT_EQ(shop.lastRatingFactor, 0.25f) << "the latest visit sets the rating";
    m.AddTowerRatingCantFindBuilding(person, O::SHOPPING, true);
    // A missing parking spot is filed under ENTER_TOWER as not found, so it needs no objective
    // argument. The four recordings make three entries: the two visits merge, while the failed
    // shopping trip stays apart from them because the result is part of the key.
    m.AddTowerRatingCantFindParkingSpot(person);

    const auto entries = Entries(m);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].refObjectiveType, O::SHOPPING);
    EXPECT_TRUE(entries[0].wasBuildingFound);
    EXPECT_EQ(entries[0].countOfElements, 2);
    EXPECT_EQ(entries[1].refObjectiveType, O::SHOPPING);
    EXPECT_FALSE(entries[1].wasBuildingFound);
    EXPECT_EQ(entries[2].refObjectiveType, O::ENTER_TOWER);
    EXPECT_FALSE(entries[2].wasBuildingFound);
    EXPECT_TRUE(m.isPendingRefreshToastNewMissingMechanism);
}

TEST(TowerVisitOutcomes, TheatreAndHappyHourCountAsMissingOnlyFromElevenBuiltFloors) {
    // Nine floors over the ground make 10 built floors, one short of the limit, and ten make 11.
    // COFFEE_BREAK in the lower tower shows that the height holds back just the two special
    // objectives there, not recording as a whole.
    struct Case {
        int floorsAbove;  // plus the ground floor
        O objective;
        bool isRecorded;
    };
    const Case cases[] = {
        {9, O::THEATRE, false}, {9, O::HAPPY_HOUR_BAR, false}, {9, O::COFFEE_BREAK, true},
        {10, O::THEATRE, true}, {10, O::HAPPY_HOUR_BAR, true}, {10, O::LUNCH_OR_DINNER, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.floorsAbove + 1 << " floors, objective " << static_cast<int>(c.objective));
        // Each case gets a fresh match, so the map holds either the one entry of this case or
        // none.
        TowerTestGame t;
        TowerCurrentMatch& m = TowerWithFloors(t, c.floorsAbove);
        ASSERT_EQ(m.GetTotalUnlockedFloors(), c.floorsAbove + 1);
        TowerCharacterRaw& person = m.AddNewCharacterInsideTower(TowerPeopleSourceType::FOOT);
        m.AddTowerRatingCantFindBuilding(person, c.objective, true);
        EXPECT_EQ(m.mapOutcomesByKey.size(), c.isRecorded ? 1u : 0u);
        EXPECT_EQ(m.isPendingRefreshToastNewMissingMechanism, c.isRecorded);
    }
}

TEST(TowerVisitOutcomes, NoMissingBuildingsAreRecordedWhenNotAskedOrDuringTheTutorial) {
    TowerTutorialTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 2);
    TowerCharacterRaw& person = m.AddNewCharacterInsideTower(TowerPeopleSourceType::FOOT);

    m.AddTowerRatingCantFindBuilding(person, O::COFFEE_BREAK, false);
    EXPECT_TRUE(m.mapOutcomesByKey.empty()) << "the person asked not to count it";

    // The call now asks for the miss to be counted, so the tutorial is the one thing left that can
    // hold it back.
    t.tutorial.isEnabled = true;
    m.AddTowerRatingCantFindBuilding(person, O::COFFEE_BREAK, true);
    EXPECT_TRUE(m.mapOutcomesByKey.empty()) << "during the tutorial";
    EXPECT_FALSE(m.isPendingRefreshToastNewMissingMechanism);

    // The same call with the tutorial off does record. This proves that the empty map above came
    // from the tutorial and not from the height, the objective or the early ticks.
    t.tutorial.isEnabled = false;
    m.AddTowerRatingCantFindBuilding(person, O::COFFEE_BREAK, true);
    EXPECT_EQ(m.mapOutcomesByKey.size(), 1u);
}

TEST(TowerVisitOutcomes, NoMissingBuildingsAreRecordedInTheFirstFourTicksAfterALoad) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 2);
    TowerCharacterRaw& person = m.AddNewCharacterInsideTower(TowerPeopleSourceType::FOOT);
    for (int ticksSinceLoad = 0; ticksSinceLoad <= 5; ++ticksSinceLoad) {
        SCOPED_TRACE(testing::Message() << ticksSinceLoad << " ticks after the load");
        // Moves the time of the load back instead of the clock forward, so no tick runs and no
        // other visitor can fail meanwhile. Distances 0 to 4 store nothing and leave the map empty
        // for the next pass; distance 5 is the first that counts.
        m.lastMatchLoadedTimePlayedSeconds = m.Clock().totalPlayedRealSeconds - ticksSinceLoad;
        m.AddTowerRatingCantFindBuilding(person, O::SHOPPING, true);
        EXPECT_EQ(m.mapOutcomesByKey.size(), ticksSinceLoad < 5 ? 0u : 1u);
    }
}

TEST(TowerVisitOutcomes, ANewMatchRecordsNoMissingBuildingsInItsFirstFourTicks) {
    TowerTestGame t;
    TowerCurrentMatch& m = t.StartNewMatch();
    // Waits by the clock and not by a number of calls, because a fresh match may have time left
    // over that runs along with the first one. The assertion after the loop makes sure that tick 4
    // was not overshot.
    while (m.Clock().totalPlayedRealSeconds < 4) {
        t.AdvanceSeconds(1);
    }
    ASSERT_EQ(m.Clock().totalPlayedRealSeconds, 4);
    m.AddTowerRatingCantFindBuilding(m.AddNewCharacterInsideTower(TowerPeopleSourceType::FOOT), O::SHOPPING,
                                     true);
    EXPECT_EQ(CountOf(m, O::SHOPPING, false), 0);
    t.AdvanceSeconds(1);
    const int before = CountOf(m, O::SHOPPING, false);  // the tower's own visitors may fail too from now on
    m.AddTowerRatingCantFindBuilding(m.AddNewCharacterInsideTower(TowerPeopleSourceType::FOOT), O::SHOPPING,
                                     true);
    // Compares with the count taken just before, since real visitors may have failed during the
    // fifth second. No time passes between the two readings, so both ask for the same key.
    EXPECT_EQ(CountOf(m, O::SHOPPING, false), before + 1);
}

// --- Keys ---

TEST(TowerVisitOutcomeKey, EveryFieldHasItsOwnBitsEvenForLateDaysAndOddHours) {
    // In the first pair, day 2^20 would look like hour 1 if the day had just 20 bits below the
    // hour. In the second, the carry would turn hour 5 into 6. The rows with an hour of 2^22 and a
    // day of -1 ask that no high bits get lost. A full int day takes 32 bits and that hour 23,
    // which leaves 9 of the 64 for the result and the objective.
    struct Fields {
        O objective;
        bool found;
        int day;
        int hour;
    };
    constexpr int INT_MAX_VALUE = std::numeric_limits<int>::max();
    // Pairs that would share a key if the day spilled into the hour's bits or the hour into nothing.
    const std::pair<Fields, Fields> pairs[] = {
        {{O::COFFEE_BREAK, false, 1 << 20, 0}, {O::COFFEE_BREAK, false, 0, 1}},
        {{O::COFFEE_BREAK, false, (1 << 20) + 3, 5}, {O::COFFEE_BREAK, false, 3, 6}},
        {{O::COFFEE_BREAK, false, INT_MAX_VALUE, 0}, {O::COFFEE_BREAK, false, INT_MAX_VALUE - 1, 0}},
        {{O::COFFEE_BREAK, false, -1, 0}, {O::COFFEE_BREAK, false, 0, 0}},
        {{O::COFFEE_BREAK, false, 0, 1 << 22}, {O::COFFEE_BREAK, false, 0, 0}},
        {{O::COFFEE_BREAK, false, 7, 23}, {O::COFFEE_BREAK, true, 7, 23}},
        {{O::COFFEE_BREAK, false, 7, 23}, {O::SHOPPING, false, 7, 23}},
        {{O::ENTER_TOWER, true, 0, 0}, {O::EXIT_TOWER, false, 0, 0}},
        {{O::THEATRE, false, 0, 0}, {O::ENTER_TOWER, false, 1, 0}},
    };
    for (const auto& [a, b] : pairs) {
        SCOPED_TRACE(testing::Message()
                     << "day " << a.day << " hour " << a.hour << " vs day " << b.day << " hour " << b.hour);
        EXPECT_NE(TowerCharacterObjectiveOutcome::BuildKey(a.objective, a.found, a.day, a.hour),
                  TowerCharacterObjectiveOutcome::BuildKey(b.objective, b.found, b.day, b.hour));
    }
}

TEST(TowerVisitOutcomeKey, ADayPastTwoToTheTwentiethStaysApartFromItsHourInTheMatch) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 2);
    TowerCharacterRaw& person = m.AddNewCharacterInsideTower(TowerPeopleSourceType::FOOT);
    // Plays the first pair of the key test through real recording. Were the keys equal, the second
    // failure would raise the first entry to 2 and leave a single entry with the wrong day.
    SetDayAndHour(m, 0, 1);
    m.AddTowerRatingCantFindBuilding(person, O::SHOPPING, true);
    SetDayAndHour(m, 1 << 20, 0);
    m.AddTowerRatingCantFindBuilding(person, O::SHOPPING, true);
    const auto entries = Entries(m);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].countOfElements, 1);
    EXPECT_EQ(entries[1].countOfElements, 1);
    EXPECT_EQ(entries[1].simDay, 1 << 20);
}

// --- Pruning ---

TEST(TowerVisitOutcomes, OutcomesArePrunedFromThirtySevenSimulatedHoursOld) {
    // The age is 24 hours per day of difference plus the difference of the hours. Day 11, hour 21
    // gives 24 + 13 = 37 and is the first age here that goes; hour 20 gives 36 and stays.
    struct Case {
        int day;
        int hour;
        bool isKept;
    };
    // Recorded at day 10, hour 8.
    const Case cases[] = {
        {10, 23, true},   // the same day is never pruned
        {11, 8, true},    // 24 hours
        {11, 20, true},   // 36 hours
        {11, 21, false},  // 37 hours
        {12, 0, false},   // 40 hours
        {400, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pruned at day " << c.day << ", hour " << c.hour);
        TowerTestGame t;
        TowerCurrentMatch& m = TowerWithFloors(t, 2);
        TowerCharacterRaw& person = m.AddNewCharacterInsideTower(TowerPeopleSourceType::FOOT);
        SetDayAndHour(m, 10, 8);
        m.AddTowerRatingCantFindBuilding(person, O::SHOPPING, true);
        // Recording has just raised the flag, so it is lowered to show that the pruning call
        // raises it again by itself.
        m.isPendingRefreshToastNewMissingMechanism = false;

        SetDayAndHour(m, c.day, c.hour);
        // With false just the entries that are too old go. Map and list have to shrink together,
        // as a key left in the list would have no entry to point to.
        m.RemoveOldObjectiveOutcomes(false);
        EXPECT_EQ(m.mapOutcomesByKey.size(), c.isKept ? 1u : 0u);
        EXPECT_EQ(m.listOutcomesOfMap.size(), c.isKept ? 1u : 0u);
        EXPECT_TRUE(m.isPendingRefreshToastNewMissingMechanism) << "set whether or not anything went";
    }
}

TEST(TowerVisitOutcomes, PruningKeepsTheYoungerEntriesInTheirOrderAndRemoveAllEmptiesBoth) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 2);
    TowerCharacterRaw& person = m.AddNewCharacterInsideTower(TowerPeopleSourceType::FOOT);
    // The old entry ends up in the middle of the list, between two young ones. Pruning that
    // stopped at the first young entry would miss it, and the remaining two must still come out in
    // the order in which they were created.
    SetDayAndHour(m, 11, 2);
    m.AddTowerRatingCantFindBuilding(person, O::SHOPPING, true);
    SetDayAndHour(m, 10, 8);  // an older entry created later
    m.AddTowerRatingCantFindBuilding(person, O::COFFEE_BREAK, true);
    SetDayAndHour(m, 12, 3);
    m.AddTowerRatingCantFindBuilding(person, O::LUNCH_OR_DINNER, true);

    SetDayAndHour(m, 12, 3);  // ages 25, 43 and 0 hours
    m.RemoveOldObjectiveOutcomes(false);
    auto entries = Entries(m);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].refObjectiveType, O::SHOPPING);
    EXPECT_EQ(entries[1].refObjectiveType, O::LUNCH_OR_DINNER);
    EXPECT_EQ(m.mapOutcomesByKey.size(), 2u);

    m.RemoveOldObjectiveOutcomes(true);
    EXPECT_TRUE(m.mapOutcomesByKey.empty());
    EXPECT_TRUE(m.listOutcomesOfMap.empty());
}

// --- The largest missing objective ---

TEST(TowerVisitOutcomes, TheLargestMissingObjectiveSumsItsHoursAndTiesGoToTheEarlierObjective) {
    // In the summed case COFFEE_BREAK has 2 + 2 = 4 against 3 for SHOPPING, although neither of
    // its hours beats 3 alone. The two tie cases differ just in the order of recording, so the
    // winner cannot depend on which entry came first.
    struct Missing {
        O objective;
        int hour;
        int count;
    };
    struct Case {
        const char* name;
        std::vector<Missing> missing;
        O expected;
        int expectedCount;
    };
    const Case cases[] = {
        {"tie", {{O::SHOPPING, 8, 3}, {O::COFFEE_BREAK, 8, 3}}, O::COFFEE_BREAK, 3},
        {"tie in the other order", {{O::COFFEE_BREAK, 8, 3}, {O::SHOPPING, 8, 3}}, O::COFFEE_BREAK, 3},
        {"larger later objective", {{O::COFFEE_BREAK, 8, 3}, {O::SHOPPING, 8, 4}}, O::SHOPPING, 4},
        {"summed over hours",
         {{O::SHOPPING, 8, 3}, {O::COFFEE_BREAK, 8, 2}, {O::COFFEE_BREAK, 9, 2}},
         O::COFFEE_BREAK,
         4},
        {"parking failures", {{O::ENTER_TOWER, 8, 1}, {O::THEATRE, 8, 1}}, O::ENTER_TOWER, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TowerTestGame t;
        TowerCurrentMatch& m = TowerWithFloors(t, 10);  // tall enough for theatre failures to count
        TowerCharacterRaw& person = m.AddNewCharacterInsideTower(TowerPeopleSourceType::FOOT);
        for (const Missing& missing : c.missing) {
            SetDayAndHour(m, 3, missing.hour);
            // Parking failures have a recording call of their own. They compete with the other
            // objectives as ENTER_TOWER, which here wins a tie of 1 to 1 against THEATRE.
            if (missing.objective == O::ENTER_TOWER) {
                for (int i = 0; i < missing.count; ++i) {
                    m.AddTowerRatingCantFindParkingSpot(person);
                }
            } else {
                RecordMissing(m, person, missing.objective, missing.count);
            }
        }
        const auto answer = m.GetLargestMissingBuildingObjectiveType();
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->refObjectiveType, c.expected);
        EXPECT_EQ(answer->countOfElements, c.expectedCount);
        EXPECT_FALSE(answer->wasBuildingFound);
        // The answer is a sum over hours and belongs to no single one, so its day and hour are -1.
        EXPECT_EQ(answer->simDay, -1);
        EXPECT_EQ(answer->simHour, -1);
    }
}

TEST(TowerVisitOutcomes, OnlyFailuresCountAsMissingBuildings) {
    TowerTestGame t;
    TowerCurrentMatch& m = TowerWithFloors(t, 2);
    TowerCharacterRaw& person = m.AddNewCharacterInsideTower(TowerPeopleSourceType::FOOT);
    EXPECT_FALSE(m.GetLargestMissingBuildingObjectiveType().has_value()) << "no outcome at all";

    m.CreateBuildingOnTile(C::BUILD_SHOP_SMALL, {m.GroundFloorIndex() + 1, 0}, true);
    TowerBuildingBaseRaw& shop = *m.GetBuildingById(m.lastUsedBuildingId);
    // Five visits against one failure below: if visits were counted too, SHOPPING would win 5 to
    // 1.
    for (int i = 0; i < 5; ++i) {
        m.AddTowerRatingVisitedBuilding(person, shop, O::SHOPPING, 1.0f);
    }
    EXPECT_FALSE(m.GetLargestMissingBuildingObjectiveType().has_value()) << "only visits";

    m.AddTowerRatingCantFindBuilding(person, O::LUNCH_OR_DINNER, true);
    const auto answer = m.GetLargestMissingBuildingObjectiveType();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->refObjectiveType, O::LUNCH_OR_DINNER) << "five visits weigh nothing";
    EXPECT_EQ(answer->countOfElements, 1);
    // One entry holds the five visits and one the failure; a stored answer would be a third.
    EXPECT_EQ(m.mapOutcomesByKey.size(), 2u) << "the answer is not added to the outcomes";
}

// --- Goal availability ---

TEST(TowerGoalAvailability, ObjectivesNeedingALockedTypeAreNotAttempted) {
    TowerTestGame t(TowerTestGame::DefaultStart(), TowerTestGame::ShippedConfigFolder());
    TowerCurrentMatch& m = t.StartNewMatch();
    for (const std::string_view code :
         {C::BUILD_MOVIE_THEATRE, C::BUILD_REGULAR_THEATRE, C::BUILD_BAR_SMALL, C::BUILD_BAR_MEDIUM,
          C::BUILD_NIGHT_CLUB_SMALL, C::BUILD_NIGHT_CLUB_BIG}) {
        // The zero factors below rest on these six types being locked, so a change of the shipped
        // unlocks shows up here first.
        ASSERT_FALSE(m.IsBuildingTypeUnlocked(code)) << code << " is locked in a new shipped tower";
    }
    struct Case {
        O objective;
        float factor;
    };
    const Case cases[] = {
        {O::ENTER_TOWER, 0.0f},    {O::EXIT_TOWER, 0.0f},      {O::WORK_TWO_HOURS, 1.0f},
        {O::COFFEE_BREAK, 1.0f},   {O::LUNCH_OR_DINNER, 1.0f}, {O::SHOPPING, 1.0f},
        {O::HAPPY_HOUR_BAR, 0.0f}, {O::HOTEL_SLEEP, 1.0f},     {O::THEATRE, 0.0f},
    };
    // THEATRE and HAPPY_HOUR_BAR give 0 because their building types are locked. The next test
    // shows that unlocking a single type of such a group is enough for a factor of 1.
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(m.GetGoalAttemptableFactor(c.objective), c.factor) << static_cast<int>(c.objective);
    }
}

TEST(TowerGoalAvailability, UnlocksAreReadAgainOnlyAfterTwentySecondsOfRealTime) {
    struct Case {
        std::string_view unlockedCode;
        O objective;
    };
    const Case cases[] = {
        {C::BUILD_MOVIE_THEATRE, O::THEATRE},
        {C::BUILD_REGULAR_THEATRE, O::THEATRE},
        {C::BUILD_BAR_SMALL, O::HAPPY_HOUR_BAR},
        {C::BUILD_NIGHT_CLUB_BIG, O::HAPPY_HOUR_BAR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlockedCode);
        TowerTestGame t(TowerTestGame::DefaultStart(), TowerTestGame::ShippedConfigFolder());
        TowerCurrentMatch& m = t.StartNewMatch();
        ASSERT_FLOAT_EQ(m.GetGoalAttemptableFactor(c.objective), 0.0f);
        // The reading above made sure the cache is filled. Its time stamp is kept to tell an
        // answer from the cache, which leaves the stamp alone, from a fresh reading, which moves
        // it.
        const float cachedAt = m.lastUpdatedCacheForGoalAttemptableBuildingUnlocksTime;

        m.AddPurchasedUnlockedBuilding(c.unlockedCode);
        m.RecalculateBuildingUnlocks();
        // The unlock is in force from here on, so a factor of 0 after this point can come just
        // from the cache.
        ASSERT_TRUE(m.IsBuildingTypeUnlocked(c.unlockedCode));
        // Exactly 20 s is still within the life of the cache. The further 0.5 s takes it past the
        // limit, and the new stamp is the moment of the reading, 20.5 s after the old one, not the
        // moment the cache ran out.
        t.clock.AdvanceRealOnly(20.0);
        EXPECT_FLOAT_EQ(m.GetGoalAttemptableFactor(c.objective), 0.0f)
            << "20 s later the cache still answers";
        EXPECT_FLOAT_EQ(m.lastUpdatedCacheForGoalAttemptableBuildingUnlocksTime, cachedAt);
        t.clock.AdvanceRealOnly(0.5);
        EXPECT_FLOAT_EQ(m.GetGoalAttemptableFactor(c.objective), 1.0f) << "past 20 s it reads the unlocks";
        EXPECT_FLOAT_EQ(m.lastUpdatedCacheForGoalAttemptableBuildingUnlocksTime, cachedAt + 20.5f);
    }
}
