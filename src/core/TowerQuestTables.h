#pragma once

#include <string_view>

#include "base/TowerConstants.h"

// One quest of the fixed start of a tower's quests.
struct TowerQuestScriptStep {
    std::string_view buildingCode;
    int count = 0;
    // Offered only while the tower has no building of the code.
    bool isOnlyWithoutBuilding = false;
};

// One kind of random quest: a building type and the range its count is drawn from.
struct TowerQuestCandidateRange {
    std::string_view buildingCode;
    int minCount = 1;
    int maxCount = 1;
};

// The quests a tower is offered: first its script, one step per quest created, then random draws
// from the candidates that are unlocked (a type listed twice is drawn twice as often).
struct TowerQuestTables {
    using C = TowerConstants;
    static constexpr TowerQuestScriptStep SCRIPT[] = {
        {C::BUILD_PARKING_SPOT_REGULAR, 6},
        {C::BUILD_OFFICE_SMALL, 6},
        {C::BUILD_HOTEL_SMALL, 4},
        {C::BUILD_CAFE_SMALL, 1},
        {C::BUILD_PARKING_SPOT_REGULAR, 6},
        {C::BUILD_OFFICE_SMALL, 6},
        {C::BUILD_HOTEL_SMALL, 4},
        {C::BUILD_CAFE_SMALL, 1},
        {C::BUILD_SHOP_TINY, 1},
        {C::BUILD_BAR_SMALL, 1},
        {C::BUILD_OFFICE_SMALL, 6},
        {C::BUILD_PARKING_SPOT_REGULAR, 6},
        {C::BUILD_BILLBOARD, 1, true},
    };
    static constexpr TowerQuestCandidateRange CANDIDATES[] = {
        {C::BUILD_OFFICE_SMALL, 1, 5},        {C::BUILD_OFFICE_SMALL, 1, 5},
        {C::BUILD_OFFICE_MEDIUM, 1, 2},       {C::BUILD_OFFICE_LARGE, 1, 1},
        {C::BUILD_HOTEL_SMALL, 1, 5},         {C::BUILD_HOTEL_SMALL, 1, 5},
        {C::BUILD_HOTEL_LARGE, 1, 2},         {C::BUILD_HOTEL_PRESIDENTIAL, 1, 1},
        {C::BUILD_RESTAURANT_SIMPLE, 1, 1},   {C::BUILD_RESTAURANT_GOURMET, 1, 1},
        {C::BUILD_CAFE_SMALL, 1, 2},          {C::BUILD_CAFE_MEDIUM, 1, 1},
        {C::BUILD_SHOP_TINY, 1, 2},           {C::BUILD_SHOP_SMALL, 1, 1},
        {C::BUILD_SHOP_MEDIUM, 1, 1},         {C::BUILD_NIGHT_CLUB_SMALL, 1, 1},
        {C::BUILD_NIGHT_CLUB_BIG, 1, 1},      {C::BUILD_MOVIE_THEATRE, 1, 1},
        {C::BUILD_REGULAR_THEATRE, 1, 1},     {C::BUILD_BAR_SMALL, 1, 2},
        {C::BUILD_BAR_MEDIUM, 1, 1},          {C::BUILD_PARKING_SPOT_REGULAR, 1, 5},
        {C::BUILD_PARKING_SPOT_LUXURY, 1, 4}, {C::BUILD_STAIRS, 1, 3},
        {C::BUILD_ESCALATOR, 1, 3},
    };
};
