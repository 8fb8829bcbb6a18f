#pragma once

// Compile-time rules and tunables of the game. Content (prices, sizes, revenues) is data in assets/.

#include <string_view>

struct TowerConstants {
    // Money and gems
    static constexpr double MATCH_START_MONEY = 2'500'000.0;
    static constexpr double MATCH_FREE_BASE_EARLY_MONEY = 500.0;
    static constexpr int GEMS_OF_SOFT_CURRENCY_PACK = 100;
    static constexpr double BASE_PRICE_SMALL_GEM_PACK_SOFT_CURRENCY = 7'500'000.0;
    static constexpr double BASE_PRICE_MULTIPLIER_GEM_PACK_SOFT_CURRENCY = 7.7;
    static constexpr double MONEY_VALUE_THOUSAND = 1e3;
    static constexpr double MONEY_VALUE_MILLION = 1e6;
    static constexpr double MONEY_VALUE_BILLION = 1e9;
    static constexpr double MONEY_VALUE_TRILLION = 1e12;
    static constexpr double MONEY_VALUE_QUADRILLION = 1e15;

    // Time
    static constexpr int SECONDS_IN_ONE_HOUR = 3600;
    static constexpr int SECONDS_IN_ONE_DAY = 86400;
    static constexpr int REAL_SECONDS_PER_LONG_SIM_HOUR = 196;
    static constexpr double RATIO_REAL_MINUTE_FRACTION_OF_SIM_HOUR = 0.30612244897959184;
    static constexpr int SIMULATION_MAX_SECONDS_PER_UPDATE = 70;
    static constexpr int SIMULATION_MAX_TIME_IDLE_PROCESSING_TIME_SECONDS = 57'600;
    static constexpr int MATCH_FREE_BASE_EARLY_MONEY_UNTIL_SECOND = 300;
    static constexpr int MATCH_FREE_BASE_EARLY_MONEY_PERIOD_SECONDS = 20;
    static constexpr int MATCH_FREE_BASE_EARLY_MONEY_AT_SECOND_OF_PERIOD = 17;
    static constexpr int MATCH_START_ANIM_TICKS = 4;
    static constexpr int TARGET_FRAMES_PER_SECOND = 30;

    // Identifiers
    static constexpr int FIRST_ID_COUNTER_VALUE = 10;

    // Modules and views
    static constexpr int MAX_MODULES_PER_BUILDING = 3;
    static constexpr int MAX_MODULE_LEVEL_INDEX = 9;
    static constexpr int TOTAL_BUILDING_SPRITE_LEVELS = 4;
    static constexpr int TOTAL_BUILDING_RATING_AND_FILL_LEVELS = 9;

    // Player-wide rules
    static constexpr int MATCH_DAY_NUMBER_TO_ASK_RATE_GAME = 5;
    static constexpr int DAYS_BETWEEN_RATES = 2;
    static constexpr int TOWER_RESTART_INCOME_BONUS_PERCENT = 40;
    static constexpr int REPORT_ERROR_EXTRA_INFO_CUT_ABOVE_LENGTH = 30;
    static constexpr int REPORT_ERROR_EXTRA_INFO_KEPT_LENGTH = 28;
    static constexpr int ANALYTICS_EVENT_NAME_MAX_LENGTH = 32;
    static constexpr int ANALYTICS_EVENT_NAME_CUT_LENGTH = 30;

    // Building type codes the logic names
    static constexpr std::string_view BUILD_PLACEHOLDER_TILE = "BUILD_PLACEHOLDER_TILE";
    static constexpr std::string_view BUILD_FLOOR_UNDER_CONSTRUCTION = "BUILD_FLOOR_UNDER_CONSTRUCTION";
    static constexpr std::string_view BUILD_GROUND_LOBBY = "BUILD_GROUND_LOBBY";
    static constexpr std::string_view BUILD_CAFE_SMALL = "BUILD_CAFE_SMALL";
    static constexpr std::string_view BUILD_CAFE_MEDIUM = "BUILD_CAFE_MEDIUM";
    static constexpr std::string_view BUILD_RESTAURANT_SIMPLE = "BUILD_RESTAURANT_SIMPLE";
    static constexpr std::string_view BUILD_RESTAURANT_GOURMET = "BUILD_RESTAURANT_GOURMET";
    static constexpr std::string_view BUILD_BAR_SMALL = "BUILD_BAR_SMALL";
    static constexpr std::string_view BUILD_BAR_MEDIUM = "BUILD_BAR_MEDIUM";
    static constexpr std::string_view BUILD_HOTEL_SMALL = "BUILD_HOTEL_SMALL";
    static constexpr std::string_view BUILD_HOTEL_LARGE = "BUILD_HOTEL_LARGE";
    static constexpr std::string_view BUILD_HOTEL_PRESIDENTIAL = "BUILD_HOTEL_PRESIDENTIAL";
    static constexpr std::string_view BUILD_PARKING_SPOT_REGULAR = "BUILD_PARKING_SPOT_REGULAR";
    static constexpr std::string_view BUILD_PARKING_SPOT_LUXURY = "BUILD_PARKING_SPOT_LUXURY";
    static constexpr std::string_view BUILD_CAR_RAMP = "BUILD_CAR_RAMP";
    static constexpr std::string_view BUILD_NIGHT_CLUB_SMALL = "BUILD_NIGHT_CLUB_SMALL";
    static constexpr std::string_view BUILD_NIGHT_CLUB_BIG = "BUILD_NIGHT_CLUB_BIG";
    static constexpr std::string_view BUILD_REGULAR_THEATRE = "BUILD_REGULAR_THEATRE";
    static constexpr std::string_view BUILD_MOVIE_THEATRE = "BUILD_MOVIE_THEATRE";
    static constexpr std::string_view BUILD_SHOP_TINY = "BUILD_SHOP_TINY";
    static constexpr std::string_view BUILD_SHOP_SMALL = "BUILD_SHOP_SMALL";
    static constexpr std::string_view BUILD_SHOP_MEDIUM = "BUILD_SHOP_MEDIUM";
    static constexpr std::string_view BUILD_OFFICE_SMALL = "BUILD_OFFICE_SMALL";
    static constexpr std::string_view BUILD_OFFICE_MEDIUM = "BUILD_OFFICE_MEDIUM";
    static constexpr std::string_view BUILD_OFFICE_LARGE = "BUILD_OFFICE_LARGE";
    static constexpr std::string_view BUILD_STAIRS = "BUILD_STAIRS";
    static constexpr std::string_view BUILD_ESCALATOR = "BUILD_ESCALATOR";
    static constexpr std::string_view BUILD_ELEVATOR_REGULAR = "BUILD_ELEVATOR_REGULAR";
    static constexpr std::string_view BUILD_ELEVATOR_EXPRESS = "BUILD_ELEVATOR_EXPRESS";
    static constexpr std::string_view BUILD_ELEVATOR_SHAFT_SMALL = "BUILD_ELEVATOR_SHAFT_SMALL";
    static constexpr std::string_view BUILD_ELEVATOR_SHAFT_LARGE = "BUILD_ELEVATOR_SHAFT_LARGE";
    static constexpr std::string_view BUILD_BILLBOARD = "BUILD_BILLBOARD";

    // Every building type code the logic names, for content checks.
    static constexpr std::string_view ALL_NAMED_BUILDING_CODES[] = {
        BUILD_PLACEHOLDER_TILE,
        BUILD_FLOOR_UNDER_CONSTRUCTION,
        BUILD_GROUND_LOBBY,
        BUILD_CAFE_SMALL,
        BUILD_CAFE_MEDIUM,
        BUILD_RESTAURANT_SIMPLE,
        BUILD_RESTAURANT_GOURMET,
        BUILD_BAR_SMALL,
        BUILD_BAR_MEDIUM,
        BUILD_HOTEL_SMALL,
        BUILD_HOTEL_LARGE,
        BUILD_HOTEL_PRESIDENTIAL,
        BUILD_PARKING_SPOT_REGULAR,
        BUILD_PARKING_SPOT_LUXURY,
        BUILD_CAR_RAMP,
        BUILD_NIGHT_CLUB_SMALL,
        BUILD_NIGHT_CLUB_BIG,
        BUILD_REGULAR_THEATRE,
        BUILD_MOVIE_THEATRE,
        BUILD_SHOP_TINY,
        BUILD_SHOP_SMALL,
        BUILD_SHOP_MEDIUM,
        BUILD_OFFICE_SMALL,
        BUILD_OFFICE_MEDIUM,
        BUILD_OFFICE_LARGE,
        BUILD_STAIRS,
        BUILD_ESCALATOR,
        BUILD_ELEVATOR_REGULAR,
        BUILD_ELEVATOR_EXPRESS,
        BUILD_ELEVATOR_SHAFT_SMALL,
        BUILD_ELEVATOR_SHAFT_LARGE,
        BUILD_BILLBOARD,
    };

    // Configuration text files: module upgrade price and time sequences (level 1 first)
    static constexpr double UPGRADE_PRICE_SEQA_L1 = 4'000.0;
    static constexpr double UPGRADE_PRICE_SEQA_L2 = 12'000.0;
    static constexpr double UPGRADE_PRICE_SEQA_L3 = 39'600.0;
    static constexpr double UPGRADE_PRICE_SEQA_L4 = 142'560.0;
    static constexpr double UPGRADE_PRICE_SEQA_L5 = 641'520.0;
    static constexpr double UPGRADE_PRICE_SEQA_L6 = 3'849'120.0;
    static constexpr double UPGRADE_PRICE_SEQA_L7 = 30'792'960.0;
    static constexpr double UPGRADE_PRICE_SEQA_L8 = 307'929'600.0;
    static constexpr double UPGRADE_PRICE_SEQA_L9 = 3'695'155'200.0;
    static constexpr double UPGRADE_PRICE_SEQA_L10 = 51'732'172'800.0;
    static constexpr double UPGRADE_PRICE_SEQA_L11 = 879'446'937'600.0;
    static constexpr double UPGRADE_PRICE_SEQA_L12 = 17'588'938'752'000.0;
    static constexpr float UPGRADE_TIME_SEQA_L1 = 30.0f;
    static constexpr float UPGRADE_TIME_SEQA_L2 = 60.0f;
    static constexpr float UPGRADE_TIME_SEQA_L3 = 120.0f;
    static constexpr float UPGRADE_TIME_SEQA_L4 = 300.0f;
    static constexpr float UPGRADE_TIME_SEQA_L5 = 900.0f;
    static constexpr float UPGRADE_TIME_SEQA_L6 = 1'800.0f;
    static constexpr float UPGRADE_TIME_SEQA_L7 = 3'240.0f;
    static constexpr float UPGRADE_TIME_SEQA_L8 = 5'184.0f;
    static constexpr float UPGRADE_TIME_SEQA_L9 = 10'368.0f;
    static constexpr float UPGRADE_TIME_SEQA_L10 = 20'736.0f;
    static constexpr float UPGRADE_TIME_SEQA_L11 = 41'472.0f;
    static constexpr float UPGRADE_TIME_SEQA_L12 = 82'944.0f;
    static constexpr double UPGRADE_PRICE_SEQS1_L1 = 100'000.0;
    static constexpr double UPGRADE_PRICE_SEQS1_L2 = 2'000'000.0;
    static constexpr double UPGRADE_PRICE_SEQS1_L3 = 50'000'000.0;
    static constexpr double UPGRADE_PRICE_SEQS1_L4 = 1'500'000'000.0;
    static constexpr double UPGRADE_PRICE_SEQS1_L5 = 60'000'000'000.0;
    static constexpr double UPGRADE_PRICE_SEQS1_L6 = 2'400'000'000'000.0;
    static constexpr float UPGRADE_TIME_SEQS1_L1 = 1'200.0f;
    static constexpr float UPGRADE_TIME_SEQS1_L2 = 3'600.0f;
    static constexpr float UPGRADE_TIME_SEQS1_L3 = 7'200.0f;
    static constexpr float UPGRADE_TIME_SEQS1_L4 = 21'600.0f;
    static constexpr float UPGRADE_TIME_SEQS1_L5 = 43'200.0f;
    static constexpr float UPGRADE_TIME_SEQS1_L6 = 86'400.0f;
    // Configuration text files: values every tower and building shares (not read from the files)
    static constexpr int MAX_PEOPLE_INSIDE_TOWER = 400;
    static constexpr int BUILDING_BASE_MAX_CHARS_ON_QUEUE = 10;
    static constexpr int CITY_TOWER_SLOT_DATA_SIZE = 20;
    // The development switch for fast building gives every building this construction time.
    static constexpr float DEVELOPMENT_FAST_CONSTRUCTION_TIME_SECONDS = 5.0f;
    // The older code of "BUILD_CAFE_MEDIUM", still found in saves.
    static constexpr std::string_view BUILD_CAFE_OLD_NAME = "BUILD_CAFE";

    // Text and number formatting: a cancelled construction or upgrade refunds everything this early on.
    static constexpr double MAX_CONSTRUCTION_TIME_TO_FULL_REFUND = 30.0;

    // Construction economy
    static constexpr double PRICE_INCREASE_PER_EXISTING_BUILDING = 0.05;
    static constexpr double SELL_BUILDING_PRICE_RATIO = 0.5;
    static constexpr int GEMS_SPEND_REDUCE_BUILDING_TIME_SECONDS = 2'100;
    static constexpr float MAX_SECONDS_LEFT_WITHOUT_GEM_OFFER = 180.0f;
    static constexpr double CAR_RAMP_BASE_PRICE = 5'000.0;
    static constexpr double CAR_RAMP_PRICE_PER_DEEPER_FLOOR = 30'000.0;
    static constexpr float CAR_RAMP_BASE_SECONDS = 180.0f;
    static constexpr float CAR_RAMP_SECONDS_PER_DEEPER_FLOOR = 2'100.0f;
    static constexpr int FIRST_DAYS_FAST_CONSTRUCTION_LAST_HOUR_INDEX = 1;
    static constexpr int FIRST_DAYS_FAST_CONSTRUCTION_BUILDING_COUNT = 10;
    static constexpr float FIRST_DAYS_FAST_CONSTRUCTION_FACTOR = 0.4f;
    static constexpr float MODULE_UPGRADE_NOTIFY_MIN_SECONDS = 300.0f;
    static constexpr int MAXIMUM_GEM_PRICE_TO_ALLOW_WATCH_VIDEO = 3;

    // Rewarded videos: at least five minutes apart; what a video pays in gems by where it was started
    // (a video removes the building time that 4 gems would, 4 x 2100 s).
    static constexpr int REWARDED_VIDEO_MINIMUM_TIME_BETWEEN_VIDEOS_SECONDS = 300;
    static constexpr int GEMS_PRIZE_REWARDED_VIDEO_ON_BILLBOARD = 2;
    static constexpr int GEMS_PRIZE_REWARDED_VIDEO_ON_GEMS_SHOP = 3;
    static constexpr int GEMS_PRIZE_REWARDED_VIDEO_TO_ACCEL_BUILDING = 4;
    static constexpr int MATCH_TICKS_WITHOUT_UNLOCK_NOTICE = 15;

    // Building placement: billboards stand at least this many floors apart.
    static constexpr int MIN_FLOORS_DISTANCE_BETWEEN_BILLBOARDS = 10;

    // Elevators
    static constexpr int EXPRESS_ELEVATOR_REACHABLE_FLOOR_STEP = 7;
    static constexpr float ELEVATOR_EMBARK_DISEMBARK_PER_SECOND = 5.3f;
    static constexpr int ELEVATOR_MAX_PEOPLE_INSIDE_BASE_LARGE = 12;
    static constexpr int ELEVATOR_MAX_PEOPLE_INSIDE_BASE_SMALL = 5;
    static constexpr double PRICE_BASE_PER_ELEVATOR_FLOOR_SMALL = 3'500.0;
    static constexpr double PRICE_BASE_PER_ELEVATOR_FLOOR_LARGE = 35'000.0;
    static constexpr int MIN_TILES_DISTANCE_HORIZ_BETWEEN_ELEVATORS = 3;
    static constexpr int ELEVATOR_FLOORS_OF_A_NEW_ELEVATOR = 3;
    static constexpr int ELEVATOR_MIN_FLOORS_TO_SERVE = 3;

    // Vertical pathfinding: stairs-only trips upwards are not planned beyond this many floors, and
    // express elevators are considered only for trips of at least this many floors.
    static constexpr int PATHFINDING_MAX_FLOOR_DISTANCE_TO_CONSIDER_PURE_STAIRS = 15;
    static constexpr int PATHFINDING_MIN_FLOORS_TO_CONSIDER_EXPRESS_ELEVATOR = 6;

    // Visitor flow: people per simulated day by tile of the tower and its growth by floor (all arithmetic
    // on them is single precision), starting visitors of a new tower, and each simulated hour's share
    // of the day's arrivals (index = hour of day).
    static constexpr float DAILY_PEOPLE_FLOW_BY_TILE_FOOT = 0.12f;
    static constexpr float DAILY_PEOPLE_FLOW_BY_TILE_CAR = 0.05f;
    static constexpr float DAILY_PEOPLE_FLOW_BY_TILE_METRO = 0.1f;
    static constexpr float INCREASE_OF_FLOW_BY_FLOOR_FOOT = 0.003f;
    static constexpr float INCREASE_OF_FLOW_BY_FLOOR_CAR = 0.003f;
    static constexpr float INCREASE_OF_FLOW_BY_FLOOR_METRO = 0.003f;
    static constexpr int BONUS_INCOMING_PEOPLE_PER_THEATRE = 6;
    static constexpr int NEW_TOWER_RELEASE_CHARS_COUNT = 40;
    static constexpr int NEW_TOWER_RELEASE_CHARS_EVERY_X_SECONDS = 12;
    static constexpr float HOURS_RELEASE_PEOPLE_FLOW_FACTOR[24] = {
        0.6f, 0.2f, 0.1f, 0.1f, 0.1f, 0.2f, 0.3f, 0.7f, 1.3f, 1.2f, 1.0f,  0.9f,
        1.0f, 1.1f, 0.9f, 0.9f, 0.8f, 1.0f, 1.2f, 1.0f, 1.0f, 0.8f, 0.75f, 0.7f,
    };

    // Building inner mechanics: seconds one person needs to cross stairs or an escalator, and how often
    // a billboard clears the stairs standing under it.
    static constexpr float BASE_TIME_TRAVESE_STAIR_REAL_SECONDS = 10.0f;
    static constexpr float BASE_TIME_TRAVESE_ESCALATOR_REAL_SECONDS = 6.0f;
    static constexpr float BILLBOARD_REMOVE_STAIRS_INTERVAL_REAL_SECONDS = 10.0f;

    // Match reporting: complete periods (one per simulated day) kept per tower and building and
    // written per report line, the rating of a period without readings, and the text buffer of a line.
    static constexpr int MAX_HOURS_REVENUE_REPORT = 12;
    static constexpr int MAX_REPORT_SIM_DAYS = 12;
    static constexpr float REPORT_RATING_WITHOUT_READINGS = 0.7f;
    static constexpr int REPORT_LINE_TEXT_CAPACITY = 500;

    // Save files: the automatic save interval and the shortest gap between two saves (real seconds),
    // and the text buffers of the header and of the other saved lines.
    static constexpr float SAVE_AUTOMATIC_INTERVAL_REAL_SECONDS = 35.1f;
    static constexpr float SAVE_MIN_INTERVAL_REAL_SECONDS = 10.1f;
    static constexpr int SAVE_HEADER_LINE_TEXT_CAPACITY = 500;
    static constexpr int SAVE_RECORD_LINE_TEXT_CAPACITY = 300;

    // Constants added by later features go below, one block per feature.
};
