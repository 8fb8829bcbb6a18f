/*
 * Breaks the small test configuration in one place at a time and checks how loading fails: the
 * message, the resource, line and field it names, and what stays behind. Load runs a fixture
 * through a new TowerConfigTextFiles and turns the result, error or not, into plain values to
 * compare. The table in BadLineCases drives the first test, and its expectations rest on the
 * fixture's tower ids, building codes and number of lines, so a change to the fixture can shift
 * them. The later tests cover the full description, the log, absent resources and a retry after a
 * failed load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TowerConfigTestFixture.h"
#include "base/TowerError.h"
#include "data/TowerConfigError.h"
#include "data/TowerConfigTextFiles.h"
#include "platform/TowerDebugLog.h"

using tower_config_test::BuildingLine;
using tower_config_test::SillhouetteLine;
using tower_config_test::TowerConfigTestFixture;

namespace {

// One line that must stop the load, with the error it must cause. The rows are filled by position,
// so a new field belongs at the end with a default, like isInsertedFirst; put in the middle, it
// would shift the values of the rows.
struct BadLineCase {
    // Shown by SCOPED_TRACE when the row fails, so it should tell the row apart from the others.
    std::string name;
    // Used twice: it selects the resource that receives the line, and it is the name the error
    // must carry.
    std::string resource;
    // Raw text with fields separated by semicolons. A separator at the end opens one more, empty
    // field: "BUILD_X;1;1;;" has five fields, which is the number its message reports.
    std::string line;
    // what(): the fixed message alone.
    std::string expectedMessage;
    // Where, beside the message; the resource is always the one the line went into.
    int expectedLineNumber = 0;
    // The column that was refused. It is empty where the line has the wrong number of fields,
    // since no single column is at fault then.
    std::string expectedFieldName;
    // Puts the line ahead of the fixture's data instead of behind it. The old café code needs
    // both: BUILD_CAFE clashes with the fixture's café whichever comes first. Appended, it is
    // refused at its own index 5; inserted first, it is accepted and the clash appears at index 3,
    // on a later line.
    bool isInsertedFirst = false;
};

// The result of one load as plain values, so that tests can compare it without catching anything
// themselves. The defaults describe a load that threw nothing.
struct LoadOutcome {
    bool isInitialized = false;
    // Tells a TowerConfigError from another exception. For the latter only the message is filled
    // in, and the fields below keep their defaults.
    bool isConfigError = false;
    // Stays in place when nothing is thrown, so a bad line that loads by mistake shows up as this
    // text in the failed comparison.
    std::string message = "(loaded without error)";
    std::string resourceName;
    // 0 means that no line is known. Data lines start at 1, because the header has index 0.
    int lineNumber = 0;
    std::string fieldName;
    // The text of Describe(), which joins the message with the place; message holds what() alone.
    std::string description;
};

// Runs one load and returns what came of it, whether or not it threw. The log belongs to the
// caller because the configuration object ends with this function, while InvalidLayerIsAlsoLogged
// reads the log afterwards.
LoadOutcome Load(const TowerConfigTestFixture& fixture, TowerMemoryLog& log) {
    TowerConfigTextFiles config(log);
    TowerMemoryResourceStore store = fixture.BuildStore();
    LoadOutcome outcome;
    try {
        config.LoadAllTextConfigFiles(store);
    } catch (const TowerConfigError& error) {
        // Handlers are tried in order, so this one stands ahead of the general one: only here can
        // the resource, line and field be read.
        outcome.isConfigError = true;
        outcome.message = error.what();
        outcome.resourceName = error.resourceName;
        outcome.lineNumber = error.lineNumber;
        outcome.fieldName = error.fieldName;
        outcome.description = error.Describe();
    } catch (const std::exception& error) {
        outcome.message = error.what();
    }
    // Read after the handlers, so the flag is recorded for failed loads as well as for good ones.
    outcome.isInitialized = config.IsInitialized();
    return outcome;
}

// Appended lines get these indexes: the fixture holds a header and two data lines (four in buildings_base).
const std::vector<BadLineCase>& BadLineCases() {
    // Built on the first call and shared afterwards. Indexes count from 0 with the header as 0, so
    // a line appended after two data lines is 3 and one after four is 5. Limits are tried at their
    // edge. 35791394 minutes are 2147483640 seconds and still fit an int, while one minute more
    // gives 2147483700 and does not. Twenty floors allow 0 to 19 underground, so 20 is refused.
    // Tiles run from 0 to 29 in a tower 30 wide, so tile 30 is refused.
    static const std::vector<BadLineCase> cases = {
        // tower_template_defs
        {"tower defs with 11 fields", "tower_template_defs", "9;TOWER_03;30;20;4;NO_BONUS;0;0;0;45;",
         "ERROR - invalid tower defs TXT, line: 3", 3, ""},
        {"tower defs with an unknown slot", "tower_template_defs", "9;TOWER_13;30;20;4;NO_BONUS;0;0;0;45;;",
         "Unknown elem string: TOWER_13", 3, "towerSlot"},
        {"tower defs with an unknown bonus", "tower_template_defs",
         "9;TOWER_03;30;20;4;EXTRA_MONEY;0;0;0;45;;", "Unknown elem string: EXTRA_MONEY", 3,
         "templateBonusType"},
        {"tower defs with a letter in a number", "tower_template_defs",
         "9;TOWER_03;3O;20;4;NO_BONUS;0;0;0;45;;", "ERROR - not an integer: '3O'", 3, "numTilesPerFloor"},
        {"tower defs with an empty id", "tower_template_defs", ";TOWER_03;30;20;4;NO_BONUS;0;0;0;45;;",
         "ERROR - not an integer: ''", 3, "towerId"},
        {"tower defs with an id beyond int", "tower_template_defs",
         "2147483648;TOWER_03;30;20;4;NO_BONUS;0;0;0;45;;", "ERROR - integer out of range: '2147483648'", 3,
         "towerId"},
        {"tower defs with no tiles", "tower_template_defs", "9;TOWER_03;0;20;4;NO_BONUS;0;0;0;45;;",
         "ERROR - value out of range: 0, allowed 1 or more", 3, "numTilesPerFloor"},
        {"tower defs with no floors", "tower_template_defs", "9;TOWER_03;30;0;0;NO_BONUS;0;0;0;45;;",
         "ERROR - value out of range: 0, allowed 1 or more", 3, "totalFloors"},
        {"tower defs with every floor underground", "tower_template_defs",
         "9;TOWER_03;30;20;20;NO_BONUS;0;0;0;45;;", "ERROR - value out of range: 20, allowed 0 to 19", 3,
         "numUndergroundFloors"},
        {"tower defs with negative basements", "tower_template_defs",
         "9;TOWER_03;30;20;-1;NO_BONUS;0;0;0;45;;", "ERROR - value out of range: -1, allowed 0 to 19", 3,
         "numUndergroundFloors"},
        {"tower defs with a stay too long for seconds", "tower_template_defs",
         "9;TOWER_03;30;20;4;NO_BONUS;0;0;0;35791395;;",
         "ERROR - value out of range: 35791395, allowed 0 to 35791394", 3, "averageMinutesInsideTower"},
        // tower_init_script
        {"init script with 7 fields", "tower_init_script", "1;TOWERINIT_ADD_FLOOR;;4;0;0.5;",
         "ERROR - invalid tower init script TXT, line: 3", 3, ""},
        {"init script for an unknown tower", "tower_init_script", "7;TOWERINIT_ADD_FLOOR;;4;0;0.5;;",
         "Tower not found in TXT: 7", 3, "towerId"},
        {"init script with an unknown kind", "tower_init_script", "1;TOWERINIT_ADD_ROOF;;4;0;0.5;;",
         "Requested value 'TOWERINIT_ADD_ROOF' was not found.", 3, "initType"},
        {"init script with the tile after the last", "tower_init_script", "1;TOWERINIT_ADD_FLOOR;;4;30;0.5;;",
         "Invalid tower init due to tile index: line[3]  tile index value = 30", 3, "tileIndex"},
        {"init script with a negative tile", "tower_init_script", "1;TOWERINIT_ADD_FLOOR;;4;-1;0.5;;",
         "Invalid tower init due to tile index: line[3]  tile index value = -1", 3, "tileIndex"},
        {"init script above the top floor", "tower_init_script", "1;TOWERINIT_ADD_FLOOR;;20;0;0.5;;",
         "Invalid tower init due to floor index: line[3]  floor index value = 20", 3, "floorIndex"},
        {"init script below the lowest floor", "tower_init_script",
         "1;TOWERINIT_ADD_BUILDING;BUILD_STAIRS;-1;0;0;;",
         "Invalid tower init due to floor index: line[3]  floor index value = -1", 3, "floorIndex"},
        {"init script with a comma decimal", "tower_init_script", "1;TOWERINIT_ADD_FLOOR;;4;0;0,5;;",
         "ERROR - not a number: '0,5'", 3, "animTimeSecs"},
        {"init script building unknown", "tower_init_script", "1;TOWERINIT_ADD_BUILDING;BUILD_NOPE;5;0;0;;",
         "TXT error - init script names an unknown building: BUILD_NOPE", 3, "buildingTypeCode"},
        {"init script shaft unknown", "tower_init_script",
         "2;TOWERINIT_ADD_ELEVATOR_SHAFT;BUILD_ELEVATOR_SHAFT_SMALL;7;1;0;;",
         "TXT error - init script names an unknown building: BUILD_ELEVATOR_SHAFT_SMALL", 3,
         "buildingTypeCode"},
        // building_unlock_per_tower
        {"unlock with 7 fields", "building_unlock_per_tower", "1;2;NUM_OVERGROUND_FLOORS;BUILD_STAIRS;3;;",
         "ERROR - invalid building unlocks TXT, line: 3", 3, ""},
        {"unlock for an unknown tower", "building_unlock_per_tower",
         "5;2;NUM_OVERGROUND_FLOORS;BUILD_STAIRS;3;;;", "Tower not found in TXT: 5", 3, "towerId"},
        {"unlock of an unknown kind", "building_unlock_per_tower", "1;2;NUM_FLOORS;BUILD_STAIRS;3;;;",
         "Unknown elem string: NUM_FLOORS", 3, "unlockType"},
        {"unlock of an unknown building", "building_unlock_per_tower",
         "1;2;NUM_OVERGROUND_FLOORS;BUILD_NOPE;3;;;",
         "TXT error - building unlock names an unknown building: BUILD_NOPE", 3, "buildingCode"},
        {"unlock counting an unknown building", "building_unlock_per_tower",
         "1;2;NUM_BUILDINGS_OF_CODE;BUILD_STAIRS;3;BUILD_NOPE;;",
         "TXT error - building unlock names an unknown building: BUILD_NOPE", 3, "unlockParamString"},
        // city_tower_slot
        {"city slot with 9 fields", "city_tower_slot", "0;1;TOWER_03;0;10;;;;",
         "ERROR - invalid city tower unlock TXT, line: 3", 3, ""},
        {"city slot of an unknown tower", "city_tower_slot", "0;9;TOWER_03;0;10;;;",
         "Tower not found in TXT: 9", 3, "towerTemplateId"},
        {"city slot with an unknown slot", "city_tower_slot", "0;1;TOWER_00;0;10;;;",
         "Unknown elem string: TOWER_00", 3, "towerSlot"},
        // modules_templates
        {"module with 8 fields", "modules_templates", "MOD_X;MODBONUS_DESIRE;;SEQA_L1;SEQA_L1;3;5;",
         "ERROR - invalid module templates TXT, line: 3  len 8", 3, ""},
        {"module with an unknown bonus", "modules_templates", "MOD_X;MODBONUS_LUCK;;SEQA_L1;SEQA_L1;3;5;;",
         "Unknown elem string: MODBONUS_LUCK", 3, "moduleBonusType"},
        {"module code repeated", "modules_templates", "MOD_SPEED;MODBONUS_SPEED;;SEQA_L1;SEQA_L1;3;5;;",
         "ERROR - duplicate module code: MOD_SPEED", 3, "moduleCode"},
        {"module with an unknown price sequence", "modules_templates",
         "MOD_X;MODBONUS_DESIRE;;SEQB_L1;SEQA_L1;3;5;;", "ERROR - invalid module seq type : SEQB", 3,
         "priceSequence"},
        {"module with an unknown time sequence", "modules_templates",
         "MOD_X;MODBONUS_DESIRE;;SEQA_L1;SEQS2_L1;3;5;;", "ERROR - invalid module seq type : SEQS2", 3,
         "timeSequence"},
        {"module sequence without a start level", "modules_templates",
         "MOD_X;MODBONUS_DESIRE;;SEQA;SEQA_L1;3;5;;",
         "ERROR - invalid module seq format: 'SEQA', expected NAME_L<start level>", 3, "priceSequence"},
        {"module sequence with a letter for a level", "modules_templates",
         "MOD_X;MODBONUS_DESIRE;;SEQA_L1;SEQA_LX;3;5;;",
         "ERROR - invalid module seq format: 'SEQA_LX', expected NAME_L<start level>", 3, "timeSequence"},
        {"module running past the SEQA prices", "modules_templates",
         "MOD_X;MODBONUS_DESIRE;;SEQA_L11;SEQA_L1;4;5;;",
         "GetModuleSeqAPrice Unimplemented price seq level: 13", 3, "priceSequence"},
        {"module starting at SEQA level 0", "modules_templates",
         "MOD_X;MODBONUS_DESIRE;;SEQA_L0;SEQA_L1;2;5;;",
         "GetModuleSeqAPrice Unimplemented price seq level: 0", 3, "priceSequence"},
        {"module running past the SEQS1 prices", "modules_templates",
         "MOD_X;MODBONUS_DESIRE;;SEQS1_L5;SEQA_L1;4;5;;",
         "GetModuleSeqS1Price Unimplemented price seq level: 7", 3, "priceSequence"},
        {"module running past the SEQA times", "modules_templates",
         "MOD_X;MODBONUS_DESIRE;;SEQA_L1;SEQA_L12;3;5;;",
         "GetModuleSeqATime Unimplemented time seq level: 13", 3, "timeSequence"},
        {"module running past the SEQS1 times", "modules_templates",
         "MOD_X;MODBONUS_DESIRE;;SEQA_L1;SEQS1_L6;3;5;;",
         "GetModuleSeqS1Time Unimplemented time seq level: 7", 3, "timeSequence"},
        {"module with only the base level", "modules_templates",
         "MOD_X;MODBONUS_DESIRE;;SEQA_L1;SEQA_L1;1;5;;", "TXT error - Missing Module levels for MOD_X", 3,
         "levelCount"},
        {"module with an unknown sequence but no levels", "modules_templates",
         "MOD_X;MODBONUS_DESIRE;;SEQZ_L1;SEQA_L1;1;5;;", "TXT error - Missing Module levels for MOD_X", 3,
         "levelCount"},
        {"module whose income bonus outgrows int", "modules_templates",
         "MOD_X;MODBONUS_INCOME;;SEQA_L1;SEQA_L1;10;1000;;",
         "ERROR - accumulated module bonus out of range: MOD_X level 8", 3, "paramBonusValue"},
        {"module whose added bonus outgrows int", "modules_templates",
         "MOD_X;MODBONUS_DESIRE;;SEQA_L1;SEQA_L1;3;2147483647;;",
         "ERROR - accumulated module bonus out of range: MOD_X level 2", 3, "paramBonusValue"},
        // buildings_base
        {"building with 5 fields", "buildings_base", "BUILD_X;1;1;;",
         "ERROR building_base wrong number of fields: 5 line: 5", 5, ""},
        {"building with an unknown module in slot 1", "buildings_base",
         BuildingLine("BUILD_X", {{3, "MOD_NOPE"}}),
         "TXT error - module doesnt exist in building templates! ModuleCode1: MOD_NOPE", 5, "ModuleCode1"},
        {"building with an unknown module in slot 2", "buildings_base",
         BuildingLine("BUILD_X", {{4, "MOD_NOPE"}}),
         "TXT error - module doesnt exist in building templates! ModuleCode2: MOD_NOPE", 5, "ModuleCode2"},
        {"building with an unknown module in slot 3", "buildings_base",
         BuildingLine("BUILD_X", {{5, "mod_speed"}}),
         "TXT error - module doesnt exist in building templates! ModuleCode3: mod_speed", 5, "ModuleCode3"},
        {"building on layer 2", "buildings_base", BuildingLine("BUILD_X", {{17, "2"}}),
         "ERRO - layer index invalid!! 2", 5, "buildingLayer"},
        {"building with a named layer", "buildings_base", BuildingLine("BUILD_X", {{17, "LAYER_1_STAIRS"}}),
         "ERROR - not an integer: 'LAYER_1_STAIRS'", 5, "buildingLayer"},
        {"building code repeated", "buildings_base", BuildingLine("BUILD_SHOP_SMALL"),
         "ERROR - duplicate building code: BUILD_SHOP_SMALL", 5, "buildingType"},
        {"old cafe code after the cafe", "buildings_base", BuildingLine("BUILD_CAFE"),
         "ERROR - duplicate building code: BUILD_CAFE", 5, "buildingType"},
        {"old cafe code before the cafe", "buildings_base", BuildingLine("BUILD_CAFE"),
         "ERROR - duplicate building code: BUILD_CAFE", 3, "buildingType", true},
        {"building with a negative width", "buildings_base", BuildingLine("BUILD_X", {{1, "-2"}}),
         "ERROR - value out of range: -2, allowed 0 or more", 5, "tilesWidth"},
        {"building with a negative height", "buildings_base", BuildingLine("BUILD_X", {{2, "-1"}}),
         "ERROR - value out of range: -1, allowed 0 or more", 5, "tilesHeight"},
        {"building with a negative price", "buildings_base", BuildingLine("BUILD_X", {{6, "-1"}}),
         "ERROR - value out of range: -1, allowed 0 or more", 5, "constructionPrice"},
        {"building with an infinite price", "buildings_base", BuildingLine("BUILD_X", {{6, "inf"}}),
         "ERROR - number out of range: 'inf'", 5, "constructionPrice"},
        {"building with a price that is not a number", "buildings_base",
         BuildingLine("BUILD_X", {{6, "nan"}}), "ERROR - number out of range: 'nan'", 5, "constructionPrice"},
        {"building with a price beyond double", "buildings_base", BuildingLine("BUILD_X", {{6, "1e400"}}),
         "ERROR - number out of range: '1e400'", 5, "constructionPrice"},
        {"building with a comma decimal", "buildings_base", BuildingLine("BUILD_X", {{7, "12,5"}}),
         "ERROR - not a number: '12,5'", 5, "constructionTimeSeconds"},
        {"building with a time beyond float", "buildings_base", BuildingLine("BUILD_X", {{7, "1e39"}}),
         "ERROR - number out of range: '1e39'", 5, "constructionTimeSeconds"},
        {"building with a negative time", "buildings_base", BuildingLine("BUILD_X", {{7, "-0.5"}}),
         "ERROR - value out of range: -0.5, allowed 0 or more", 5, "constructionTimeSeconds"},
        {"building with a word for a flag", "buildings_base", BuildingLine("BUILD_X", {{8, "yes"}}),
         "ERROR - not an integer: 'yes'", 5, "isBuildableByPlayer"},
        {"building with an unknown click mode", "buildings_base",
         BuildingLine("BUILD_X", {{9, "CLICK_TWICE"}}), "Requested value 'CLICK_TWICE' was not found.", 5,
         "clickMode"},
        {"building with an unknown location", "buildings_base", BuildingLine("BUILD_X", {{14, "ONLY_ROOF"}}),
         "Unknown elem string: ONLY_ROOF", 5, "locationRestrictionType"},
        {"building with unknown mechanics", "buildings_base", BuildingLine("BUILD_X", {{16, "INNER_ZOO"}}),
         "Unknown elem string: INNER_ZOO", 5, "innerMechanicsType"},
        {"building with an unknown draw module", "buildings_base",
         BuildingLine("BUILD_X", {{18, "DRAW_FANCY"}}), "Unknown elem string: DRAW_FANCY", 5,
         "drawModuleType"},
        {"building with an unknown vertical type", "buildings_base",
         BuildingLine("BUILD_X", {{20, "VERT_ROPE"}}), "Unknown elem string: VERT_ROPE", 5, "verticalType"},
        {"building with an unknown group", "buildings_base", BuildingLine("BUILD_X", {{21, "BGROUP_PARKS"}}),
         "Unknown elem string: BGROUP_PARKS", 5, "buildingGroup"},
        {"building with an unknown noise", "buildings_base", BuildingLine("BUILD_X", {{22, "NOISE_LOUD"}}),
         "Unknown elem string: NOISE_LOUD", 5, "noiseLevel"},
        {"building with an unknown goal", "buildings_base", BuildingLine("BUILD_X", {{26, "BRUNCH"}}),
         "Unknown elem string: BRUNCH", 5, "associatedGoalType"},
        // sillhouettes_templates
        {"silhouette with 13 fields", "sillhouettes_templates",
         "BUILD_OFFICE_SMALL;1;2;1;0.25;0.5;1.5;1;;;;;",
         "ERROR building_base wrong number of fields: 13 line: 3", 3, ""},
        {"silhouette slot after a gap", "sillhouettes_templates", SillhouetteLine("BUILD_OFFICE_SMALL", 1, 3),
         "silhouette TXT: wrong slot num exp[2]  actual[3] key:BUILD_OFFICE_SMALL_1_3", 3,
         "sillhouetteSlotIndex"},
        {"silhouettes starting at slot 1", "sillhouettes_templates",
         SillhouetteLine("BUILD_SHOP_SMALL", 2, 1),
         "silhouette TXT: wrong slot num exp[0]  actual[1] key:BUILD_SHOP_SMALL_2_1", 3,
         "sillhouetteSlotIndex"},
        {"silhouette with a negative slot", "sillhouettes_templates",
         SillhouetteLine("BUILD_OFFICE_SMALL", 1, -1),
         "silhouette TXT: wrong slot num exp[0]  actual[-1] key:BUILD_OFFICE_SMALL_1_-1", 3,
         "sillhouetteSlotIndex"},
        {"silhouette with a bad factor", "sillhouettes_templates",
         "BUILD_SHOP_SMALL;1;0;1;0.2.5;0.5;1.5;1;;;;;;", "ERROR - not a number: '0.2.5'", 3, "spriteFactorX"},
    };
    // In the module rows the level count includes the base level, which has no price or time.
    // SEQA_L11 with 4 levels therefore asks for prices 11, 12 and 13 and fails at 13; SEQS1_L6
    // with 3 levels asks for times 6 and 7 and fails at 7. A count of 1 leaves nothing to ask for,
    // so even the unknown SEQZ is reported as missing levels. An added bonus of 2147483647 fits at
    // level 1 and overflows when level 2 adds it again.
    return cases;
}

}  // namespace

// Checks the parts of the error one by one, because a right message with a wrong line or field
// would still send the reader of a configuration to the wrong place. A failed load must also leave
// the configuration uninitialised.
TEST(TowerConfigLoadErrors, EachBadLineStopsLoadingWithItsMessage) {
    for (const BadLineCase& badLine : BadLineCases()) {
        SCOPED_TRACE(badLine.name);
        // A new fixture for each row, so the bad lines do not pile up and the first one hide the
        // rest.
        TowerConfigTestFixture fixture;
        if (badLine.isInsertedFirst) {
            fixture.InsertFirst(badLine.resource, badLine.line);
        } else {
            fixture.Append(badLine.resource, badLine.line);
        }
        TowerMemoryLog log;
        const LoadOutcome outcome = Load(fixture, log);
        // Prints the message on failure, which shows whether another exception came or the line
        // was simply accepted.
        EXPECT_TRUE(outcome.isConfigError) << outcome.message;
        EXPECT_EQ(outcome.message, badLine.expectedMessage);
        EXPECT_EQ(outcome.resourceName, badLine.resource);
        EXPECT_EQ(outcome.lineNumber, badLine.expectedLineNumber);
        EXPECT_EQ(outcome.fieldName, badLine.expectedFieldName);
        EXPECT_FALSE(outcome.isInitialized);
    }
}

TEST(TowerConfigLoadErrors, TheUntouchedFixtureLoads) {
    // Guards the table above: each of its failures comes from its own line.
    TowerConfigTestFixture fixture;
    TowerMemoryLog log;
    const LoadOutcome outcome = Load(fixture, log);
    // The starting text survives only if neither handler in Load ran.
    EXPECT_EQ(outcome.message, "(loaded without error)");
    EXPECT_TRUE(outcome.isInitialized);
}

// Covers three forms of the place: resource, line and field for a bad value, resource and line for
// a wrong number of fields, and the resource alone when it does not exist.
TEST(TowerConfigLoadErrors, DescriptionAddsWhereToTheMessage) {
    struct Case {
        std::string resource;
        std::string line;
        std::string expectedDescription;
    };
    const std::vector<Case> cases = {
        {"tower_template_defs", "9;TOWER_13;30;20;4;NO_BONUS;0;0;0;45;;",
         "Unknown elem string: TOWER_13 (in tower_template_defs, line 3, field towerSlot)"},
        {"tower_template_defs", "9;TOWER_03;30;20;4;NO_BONUS;0;0;0;45;",
         "ERROR - invalid tower defs TXT, line: 3 (in tower_template_defs, line 3)"},
        {"sillhouettes_templates", SillhouetteLine("BUILD_SHOP_SMALL", 2, 1),
         "silhouette TXT: wrong slot num exp[0]  actual[1] key:BUILD_SHOP_SMALL_2_1 (in "
         "sillhouettes_templates, line 3, field sillhouetteSlotIndex)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedDescription);
        TowerConfigTestFixture fixture;
        fixture.Append(c.resource, c.line);
        TowerMemoryLog log;
        EXPECT_EQ(Load(fixture, log).description, c.expectedDescription);
    }

    TowerConfigTestFixture withoutSlots;
    // Takes the whole entry away, so the resource is absent rather than empty. The name must exist
    // in the fixture, because erasing the end iterator of a map is undefined.
    withoutSlots.lines.erase(withoutSlots.lines.find("city_tower_slot"));
    TowerMemoryLog log;
    EXPECT_EQ(Load(withoutSlots, log).description,
              "ERROR - configuration resource not found: city_tower_slot (in city_tower_slot)");

    // Parts that are not known are left out rather than shown empty.
    EXPECT_EQ(TowerConfigError("m", "r", 0, "f").Describe(), "m (in r, field f)");
    EXPECT_EQ(TowerConfigError("m", "").Describe(), "m");
}

// The table above checks what is thrown for a bad layer; this adds that the same text reaches the
// log, and exactly once.
TEST(TowerConfigLoadErrors, InvalidLayerIsAlsoLogged) {
    TowerConfigTestFixture fixture;
    // BuildingLine makes a full line and replaces the listed columns. They are counted from 0, so
    // column 17 is the layer, just as column 1 is the width in the table.
    fixture.Append("buildings_base", BuildingLine("BUILD_X", {{17, "-1"}}));
    TowerMemoryLog log;
    EXPECT_EQ(Load(fixture, log).message, "ERRO - layer index invalid!! -1");
    // Stops the test when the log is empty, since reading lines[0] would then be out of bounds.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "ERRO - layer index invalid!! -1");
}

// Takes away one of the seven resources at a time while the other six stay, so the error has to
// name the one that is gone and not merely report a failure.
TEST(TowerConfigLoadErrors, EachMissingResourceIsNamed) {
    for (const std::string_view name :
         {TowerConfigTextFiles::RESOURCE_TOWER_DEFS, TowerConfigTextFiles::RESOURCE_TOWER_INIT_SCRIPT,
          TowerConfigTextFiles::RESOURCE_BUILDING_UNLOCKS, TowerConfigTextFiles::RESOURCE_CITY_TOWER_SLOTS,
          TowerConfigTextFiles::RESOURCE_MODULE_TEMPLATES, TowerConfigTextFiles::RESOURCE_BUILDING_TEMPLATES,
          TowerConfigTextFiles::RESOURCE_SILLHOUETTE_TEMPLATES}) {
        SCOPED_TRACE(name);
        TowerConfigTestFixture fixture;
        // The constants must match the keys of the fixture, or find would return the end iterator,
        // which may not be erased.
        fixture.lines.erase(fixture.lines.find(name));
        TowerMemoryResourceStore store = fixture.BuildStore();
        TowerMemoryLog log;
        TowerConfigTextFiles config(log);
        try {
            config.LoadAllTextConfigFiles(store);
            // Reached only when the load returned normally, which would mean that the absent
            // resource went unnoticed.
            ADD_FAILURE() << "loaded without " << name;
        } catch (const TowerConfigError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "ERROR - configuration resource not found: " + std::string(name));
            EXPECT_EQ(error.resourceName, name);
            // No line was read, so there is neither a line nor a field to name.
            EXPECT_EQ(error.lineNumber, 0);
            EXPECT_EQ(error.fieldName, "");
        }
    }
}

// Uses one configuration object for two failing loads and a good one, so anything a failed attempt
// left behind would disturb the next.
TEST(TowerConfigLoadErrors, FailedLoadLeavesNothingAndCanBeRetried) {
    TowerConfigTestFixture broken;
    // Slot 5 leaves a gap in the office's silhouettes. The error comes late, after the towers,
    // modules and buildings have been read, so there is something to drop.
    broken.Append("sillhouettes_templates", SillhouetteLine("BUILD_OFFICE_SMALL", 1, 5));
    TowerMemoryResourceStore brokenStore = broken.BuildStore();
    TowerMemoryLog log;
    TowerConfigTextFiles config(log);
    EXPECT_THROW(config.LoadAllTextConfigFiles(brokenStore), TowerConfigError);
    EXPECT_FALSE(config.IsInitialized());
    // Everything read before the bad silhouette is dropped, not left half loaded.
    EXPECT_TRUE(config.GetTowerDefs().empty());
    EXPECT_TRUE(config.GetModuleTemplatesList().empty());
    EXPECT_TRUE(config.GetBuildingTemplatesList().empty());
    EXPECT_FALSE(config.GetTowerSlotInfo(TowerTowerSlot::TOWER_01).has_value());
    // A lookup after the failure throws instead of handing out a building from the abandoned load.
    EXPECT_THROW(config.GetBuildingTemplate("BUILD_OFFICE_SMALL"), TowerError);
    // A second call does not pass for a finished load.
    EXPECT_THROW(config.LoadAllTextConfigFiles(brokenStore), TowerConfigError);

    // The same object now gets an intact store. Buildings left over from the failed attempts would
    // clash as duplicate codes, so a clean load proves that they are gone.
    TowerMemoryResourceStore goodStore = TowerConfigTestFixture{}.BuildStore();
    config.LoadAllTextConfigFiles(goodStore);
    EXPECT_TRUE(config.IsInitialized());
    // Four buildings and two silhouettes are the fixture's own numbers; a higher figure would mean
    // that entries of an earlier attempt were kept.
    EXPECT_EQ(config.GetBuildingTemplatesList().size(), 4u);
    EXPECT_EQ(config.GetSillhouetteTemplatesList().size(), 2u);
}
