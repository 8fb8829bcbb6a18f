/*
 * Checks how a language's texts are written into the building and module templates of a loaded
 * configuration. The fixture loads the small test configuration first, because the strings are
 * filled into templates that must already exist. Each test then supplies its own texts or calls
 * the helpers for placeholders and elevator capacity directly. The last test also loads the
 * shipped configuration, since the small one has no express elevator.
 */
#include "data/TowerBuildingTemplateStrings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/TowerConfigError.h"
#include "data/TowerConfigTestFixture.h"
#include "data/TowerConfigTextFiles.h"
#include "platform/TowerDebugLog.h"
#include "text/TowerLanguageTexts.h"

namespace {

// Every key of the small test configuration (tests/data/TowerConfigTestFixture.h).
std::vector<TowerLanguageTranslationElem> FixtureEntries() {
    // Four buildings with two keys each and two modules make ten entries. All are needed, since
    // one missing key stops the filling.
    std::vector<TowerLanguageTranslationElem> entries;
    for (const char* code : {"BUILD_OFFICE_SMALL", "BUILD_CAFE_MEDIUM", "BUILD_SHOP_SMALL", "BUILD_STAIRS"}) {
        entries.push_back({std::string("BUILDNAME_") + code, std::string("Name of ") + code});
        entries.push_back({std::string("BUILDDESC_") + code, "Holds NUM_PEOPLE"});
    }
    entries.push_back({"MODNAME_MOD_INCOME", "Better Desks"});
    entries.push_back({"MODNAME_MOD_SPEED", "Faster Lifts"});
    return entries;
}

class TowerBuildingTemplateStringsTest : public ::testing::Test {
  protected:
    // Loads the configuration anew for each test, because filling in the strings changes its
    // templates.
    void SetUp() override {
        TowerMemoryResourceStore store = fixture.BuildStore();
        config.LoadAllTextConfigFiles(store);
    }
    tower_config_test::TowerConfigTestFixture fixture;
    // Must stay above config, which is initialised with it; members are built in the order of
    // their declaration.
    TowerMemoryLog log;
    TowerConfigTextFiles config{log};
};

}  // namespace

TEST_F(TowerBuildingTemplateStringsTest, FillsNamesDescriptionsAndModuleNames) {
    TowerLanguageTexts texts;
    texts.Set(FixtureEntries());
    TowerBuildingTemplateStrings::LoadBuildingTemplateStrings(config, texts, "lang_EN");
    const TowerBuildingTemplate& office = config.GetBuildingTemplate("BUILD_OFFICE_SMALL");
    EXPECT_EQ(office.buildingName, "Name of BUILD_OFFICE_SMALL");
    // The whole description text is NUM_PEOPLE behind a word, and the office holds 6 people.
    EXPECT_EQ(office.buildingDescription, "Holds 6");
    EXPECT_EQ(config.GetModuleTemplate("MOD_INCOME").moduleName, "Better Desks");
    // A module two buildings share is named once for both.
    EXPECT_EQ(config.GetModuleTemplate("MOD_SPEED").moduleName, "Faster Lifts");
    // Reaches the module through the building's own list, to show that the name arrived there too.
    EXPECT_EQ(office.moduleTemplates[1]->moduleName, "Faster Lifts");
}

TEST_F(TowerBuildingTemplateStringsTest, EveryPlaceholderOfADescriptionIsReplacedWhereverItStands) {
    const TowerBuildingTemplate& office = config.GetBuildingTemplate("BUILD_OFFICE_SMALL");
    // The 12 is the express elevator's capacity. It is passed in because it depends on a different
    // template from the one being described.
    EXPECT_EQ(TowerBuildingTemplateStrings::FillDescription(
                  "NUM_PEOPLE people, RPPPGH_VALUE each; every EXPRESS_FLOORS floors; cars of ELEV_REG_PAX, "
                  "ELEV_LARGE_PAX and ELEV_EXPRESS_PAX; NUM_PEOPLE again",
                  office, 12),
              "6 people, 40 each; every 7 floors; cars of 5, 12 and 12; 6 again");
    EXPECT_EQ(TowerBuildingTemplateStrings::FillDescription("No placeholders, {0} stays", office, 12),
              "No placeholders, {0} stays");
}

TEST_F(TowerBuildingTemplateStringsTest, AMissingKeyIsFatalAndNamesTheWholeKey) {
    struct Case {
        std::string removedKey;
        std::string message;
    };
    const Case cases[] = {
        {"BUILDDESC_BUILD_CAFE_MEDIUM", "BUILDDESC Key not found: BUILDDESC_BUILD_CAFE_MEDIUM"},
        {"BUILDNAME_BUILD_STAIRS", "BUILDNAME Key not found: BUILDNAME_BUILD_STAIRS"},
        {"MODNAME_MOD_SPEED", "MODNAME Key not found: MODNAME_MOD_SPEED"},
    };
    for (const Case& c : cases) {
        std::vector<TowerLanguageTranslationElem> entries = FixtureEntries();
        // Removes a single entry, so the error can come from no other key.
        std::erase_if(entries, [&c](const auto& entry) { return entry.elemKey == c.removedKey; });
        TowerLanguageTexts texts;
        texts.Set(entries);
        try {
            TowerBuildingTemplateStrings::LoadBuildingTemplateStrings(config, texts, "lang_ES");
            // Reached only if nothing was thrown.
            ADD_FAILURE() << c.removedKey << " was not missed";
        } catch (const TowerConfigError& error) {
            EXPECT_EQ(error.what(), c.message);
            // The error names the language passed to the call as its resource.
            EXPECT_EQ(error.resourceName, "lang_ES");
        }
    }
}

// The express elevator's cars hold what the elevator itself lets in: its template is two tiles wide in
// the shipped content, so the large capacity.
TEST_F(TowerBuildingTemplateStringsTest, TheExpressElevatorCapacityFollowsItsWidth) {
    // Without such a template the capacity falls back to 5, the figure a regular car has in the
    // descriptions above.
    EXPECT_EQ(TowerBuildingTemplateStrings::GetExpressElevatorCarCapacity(config), 5)
        << "no express elevator";
    TowerMemoryLog shippedLog;
    TowerConfigTextFiles shipped(shippedLog);
    TowerFolderResourceStore store({std::filesystem::path(TOWER_SOURCE_DIR) / "assets" / "config"});
    shipped.LoadAllTextConfigFiles(store);
    // The 12 expected below rests on this width, so a changed template stops the test here, at the
    // cause.
    ASSERT_EQ(shipped.GetBuildingTemplate("BUILD_ELEVATOR_EXPRESS").tilesWidth, 2);
    EXPECT_EQ(TowerBuildingTemplateStrings::GetExpressElevatorCarCapacity(shipped), 12);
}
