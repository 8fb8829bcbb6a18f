/*
 * Checks the number helpers of TowerUtils against tables of inputs and expected results: fill
 * levels, refund factors, number lists turned into save text and back, and sorted character ids.
 * SCOPED_TRACE names the failing row where a table drives the loop. Save text has two readers with
 * different answers to a bad element: the array reader throws TowerError, the list reader logs the
 * problem and keeps what it has read so far.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "base/TowerError.h"
#include "platform/TowerDebugLog.h"
#include "text/TowerUtils.h"

// The share is scaled and cut, then lifted to 1 if someone is inside: 9 of 10 with full index 5 is
// 4.5 and gives 4, while 1 of 10 is 0.5 and still gives 1. Overfull and zero-capacity rows give
// the full index; a full index of 0 or below gives 0. The last row expects INT_MAX where exact
// whole-number scaling gives INT_MAX - 1.
TEST(TowerUtilsFillIndex, AnyOccupantShowsAtLeastLevelOne) {
    const struct {
        int people;
        int maxPeople;
        int fullIndex;
        int expected;
    } cases[] = {
        {3, 10, 5, 1},
        {5, 10, 5, 2},
        {9, 10, 5, 4},
        {10, 10, 5, 5},
        {11, 10, 5, 5},
        {1, 10, 5, 1},
        {0, 10, 5, 0},
        {-1, 10, 5, 0},
        {3, 10, 0, 0},
        {3, 10, -2, 0},
        {1, 0, 5, 5},
        {7, 8, 8, 7},
        {INT_MAX - 1, INT_MAX, INT_MAX, INT_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.people << " of " << c.maxPeople << " full " << c.fullIndex);
        EXPECT_EQ(TowerUtils::GetFillIndexFromCountOfPeopleInside(c.people, c.maxPeople, c.fullIndex),
                  c.expected);
    }
}

// Up to and including 30 s the refund is whole, even at progress 0.9. After that progress alone
// picks the step, and upper edges belong to the better step: 0.8 still gives 0.6, 0.81 gives 0.5.
TEST(TowerUtilsRefund, FullRefundEarlyThenByProgress) {
    const struct {
        double secondsElapsed;
        double progress;
        double factor;
        int percentShown;
    } cases[] = {
        {20, 0.05, 1.0, 100}, {30, 0.9, 1.0, 100}, {30.5, 0.05, 0.95, 95}, {31, 0.1, 0.95, 95},
        {31, 0.15, 0.9, 90},  {31, 0.2, 0.9, 90},  {31, 0.3, 0.85, 85},    {31, 0.4, 0.85, 85},
        {60, 0.5, 0.75, 75},  {31, 0.6, 0.75, 75}, {31, 0.7, 0.6, 60},     {31, 0.8, 0.6, 60},
        {31, 0.81, 0.5, 50},  {999, 1.0, 0.5, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.secondsElapsed << " s at " << c.progress);
        const double factor = TowerUtils::GetCancelBuildingRefundModifier(c.secondsElapsed, c.progress);
        // Compared exactly because the cast below cuts: a factor slightly under 0.95 could show
        // 94.
        EXPECT_EQ(factor, c.factor);
        // The cancel button shows the whole part of factor × 100.
        EXPECT_EQ(static_cast<int>(factor * 100), c.percentShown);
    }
}

TEST(TowerUtilsSaveStrings, ListsJoinWithCommasAndReadBack) {
    EXPECT_EQ(TowerUtils::ArrayToSaveString(std::vector<int>{}), "");
    EXPECT_EQ(TowerUtils::ArrayToSaveString(std::vector<int>{7}), "7");
    const std::vector<int> values{1, -2, 30, INT_MAX, INT_MIN};
    const std::string text = TowerUtils::ListToSaveString(values);
    EXPECT_EQ(text, "1,-2,30,2147483647,-2147483648");
    EXPECT_EQ(TowerUtils::SaveStringToArrayInt(text), values);
    TowerMemoryLog log;
    EXPECT_EQ(TowerUtils::SaveStringToListInt(text, log), values);
    EXPECT_TRUE(TowerUtils::SaveStringToArrayInt("").empty());
    EXPECT_TRUE(TowerUtils::SaveStringToListInt("", log).empty());
    EXPECT_TRUE(log.lines.empty());
    const std::vector<std::string> codes{"BUILD_OFFICE_SMALL", "BUILD_HOTEL_SMALL"};
    EXPECT_EQ(TowerUtils::BuildingTypesListToSaveString(codes), "BUILD_OFFICE_SMALL,BUILD_HOTEL_SMALL");
    EXPECT_EQ(TowerUtils::BuildingTypesListToSaveString(std::vector<std::string>{}), "");
}

// An empty element is an error too, so "4,5," fails on its third element after reading 4 and 5.
TEST(TowerUtilsSaveStrings, BadElementsFailTheArrayAndCutTheList) {
    const struct {
        const char* text;
        const char* badElement;
        std::vector<int> readBefore;
    } cases[] = {
        {"1,x,3", "x", {1}}, {"1,,2", "", {1}}, {"4,5,", "", {4, 5}},
        {"1.5", "1.5", {}},  {" 1", " 1", {}},  {"3,2147483648", "2147483648", {3}},
        {"+7", "+7", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            TowerUtils::SaveStringToArrayInt(c.text);
            ADD_FAILURE() << "must fail";
        } catch (const TowerError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Parse error: ") + c.badElement);
        }
        // A new log for each row, so that exactly one message can be expected.
        TowerMemoryLog log;
        EXPECT_EQ(TowerUtils::SaveStringToListInt(c.text, log), c.readBefore);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0], std::string("Parse error: ") + c.badElement);
    }
}

namespace {
struct FakePerson {
    int characterId;
};
}  // namespace

TEST(TowerUtilsSaveStrings, CharIdsAreListedInAscendingOrderWhateverTheContainer) {
    FakePerson a{30}, b{10}, c{20};
    const std::vector<FakePerson*> pointers{&a, &b, &c};
    EXPECT_EQ(TowerUtils::BuildCharIdsList(pointers), (std::vector<int>{10, 20, 30}));
    // The set orders by address, so the expected order can come only from sorting the ids.
    const std::set<const FakePerson*> byAddress{&c, &a, &b};
    EXPECT_EQ(TowerUtils::BuildCharIdsList(byAddress), (std::vector<int>{10, 20, 30}));
    const std::vector<FakePerson> objects{{5}, {3}};
    EXPECT_EQ(TowerUtils::BuildCharIdsList(objects), (std::vector<int>{3, 5}));
    EXPECT_TRUE(TowerUtils::BuildCharIdsList(std::vector<FakePerson*>{}).empty());
}
