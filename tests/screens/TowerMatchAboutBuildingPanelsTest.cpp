// A building type's information panel and the building-unlocked panel: what the type does, how it
// unlocks, and its unlock now for the exact price in gems (asked again at the press) or a video.

#include <gtest/gtest.h>

#include "TowerMatchPanelsTestBed.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerPrefsManager.h"
#include "screens/TowerPanelAboutBuilding.h"
#include "screens/TowerPanelBuildingUnlocked.h"
#include "text/TowerUtils.h"

namespace {

// Ends with a slash so that a child's path can be appended; wrapped in std::string at each use,
// because two C strings cannot be joined with +.
constexpr const char* ABOUT = "PanelAboutBuilding/";
// The button paths carry no trailing slash: they are pressed as they stand, and the tests add
// "/Text" or "/NotEnough" to reach a child.
constexpr const char* GEMS_BUTTON = "PanelAboutBuilding/Locked/ButtonUnlockGems";
constexpr const char* VIDEO_BUTTON = "PanelAboutBuilding/Locked/ButtonUnlockVideo";

// Finished buildings of the code on the floors above the ground, from the left.
void Build(TowerMatchPanelsTestBed& s, std::string_view code, int count) {
    const int width = s.t.game->ConfigTextFiles().GetBuildingTemplate(code).tilesWidth;
    // Whole buildings that fit side by side in eight tiles. The width must be 1 to 8: a wider type
    // would give 0 here and a division by zero in the loop below.
    const int perFloor = 8 / width;
    for (int i = 0; i < count; ++i) {
        // Fills a floor before starting the next. With a width of 2, four fit per floor, so i = 5
        // lands two floors above the ground at tile 2.
        s.match->CreateBuildingOnTile(
            code, {s.match->GroundFloorIndex() + 1 + i / perFloor, (i % perFloor) * width}, true);
    }
    // Free buildings finish within the next ticks of the tower.
    for (int second = 0; second < 20 && s.match->GetBuildingCount(code, true) < count; ++second) {
        // Stops as soon as the count is reached and gives up after 20 seconds; a count of 0
        // advances no time at all.
        s.t.AdvanceSeconds(1);
    }
    // Being an EXPECT, a shortfall is reported with the type's code but the calling test still
    // runs on. With a count of 0 it checks that the tower has none of the type yet.
    EXPECT_EQ(s.match->GetBuildingCount(code, true), count) << code;
}

}  // namespace

TEST(TowerMatchAboutBuildingPanel, AnUnlockedTypeTellsWhatItDoesEarnsCostsAndTakes) {
    TowerMatchPanelsTestBed s;
    s.panels->ShowPanelAboutBuildingTemplate("BUILD_OFFICE_SMALL", false);
    EXPECT_TRUE(s.IsShown(std::string(ABOUT) + "Information"));
    EXPECT_FALSE(s.IsShown(std::string(ABOUT) + "Locked"));
    EXPECT_FALSE(s.IsShown(std::string(ABOUT) + "UnlockedNow")) << "not opened as an unlock";
    EXPECT_EQ(s.Text(std::string(ABOUT) + "Title"), "Small Office");
    EXPECT_EQ(s.Text(std::string(ABOUT) + "Information/Title"), "OFFICES");
    EXPECT_TRUE(s.IsShown(std::string(ABOUT) + "Details/Revenue"));
    EXPECT_FALSE(s.IsShown(std::string(ABOUT) + "Details/Description"));
    // The expected numbers below are read from the same template and match the panel is opened on,
    // so a change of balance in the configuration does not break the test; only names and layout
    // are fixed text.
    const TowerBuildingTemplate& office =
        s.t.game->ConfigTextFiles().GetBuildingTemplate("BUILD_OFFICE_SMALL");
    EXPECT_EQ(s.Text(std::string(ABOUT) + "Details/Revenue/Capacity/Value"),
              std::to_string(office.maxPeopleInsideBuildingBase));
    // The income shown is for one person per minute, not for a full building.
    EXPECT_EQ(
        s.Text(std::string(ABOUT) + "Details/Revenue/Income/Value"),
        TowerUtils::GetItemPriceFormattedWithDollarSign(office.GetTemplateBaseRevenuePerPersonPerMinute()) +
            "/min");
    EXPECT_EQ(s.Text(std::string(ABOUT) + "Details/PriceAndTime/Price/Value"),
              TowerUtils::GetItemPriceFormattedWithDollarSign(
                  s.match->GetConstructionPriceNewBuildingOfTemplate("BUILD_OFFICE_SMALL")));
    EXPECT_EQ(s.Text(std::string(ABOUT) + "Details/PriceAndTime/Time/Value"),
              TowerUtils::GetTimeFormatted(
                  s.match->GetConstructionTimeNewBuildingOfTemplate("BUILD_OFFICE_SMALL")));
    EXPECT_EQ(s.Find(std::string(ABOUT) + "Icon/Picture").image->spriteName,
              "worldbuilding_office_small_bkg_L0");
}

TEST(TowerMatchAboutBuildingPanel, TypesWithoutIncomeShowTheirDescriptionAndThoseBuiltByReachHaveNoPrice) {
    struct Case {
        const char* code;
        bool hasPrice;
    };
    for (const Case& c : {Case{"BUILD_STAIRS", true}, Case{"BUILD_ELEVATOR_SHAFT_SMALL", false},
                          Case{"BUILD_ELEVATOR_SHAFT_LARGE", false}, Case{"BUILD_CAR_RAMP", false}}) {
        // A new test bed per type, so no panel left open by the previous case can satisfy the
        // checks.
        TowerMatchPanelsTestBed s;
        s.panels->ShowPanelAboutBuildingTemplate(c.code, false);
        EXPECT_FALSE(s.IsShown(std::string(ABOUT) + "Details/Revenue")) << c.code;
        EXPECT_EQ(s.Text(std::string(ABOUT) + "Details/Description"),
                  s.t.game->ConfigTextFiles().GetBuildingTemplate(c.code).buildingDescription)
            << c.code;
        // Comparing two booleans tests both directions: a type without a price must show exactly
        // "-", and a type with one must show anything else.
        EXPECT_EQ(s.Text(std::string(ABOUT) + "Details/PriceAndTime/Price/Value") == "-", !c.hasPrice)
            << c.code;
        EXPECT_EQ(s.Text(std::string(ABOUT) + "Details/PriceAndTime/Time/Value") == "-", !c.hasPrice)
            << c.code;
    }
    // Starts with no panel opened, which the check on the modal as a whole depends on.
    TowerMatchPanelsTestBed s;
    s.panels->ShowPanelAboutBuildingTemplate("BUILD_NOT_A_TYPE", false);
    EXPECT_FALSE(s.modal->IsShowing()) << "an unknown type opens nothing";
}

// How a locked type unlocks: floors to reach, or the buildings still missing of the type it needs.
TEST(TowerMatchAboutBuildingPanel, ALockedTypeSaysHowItUnlocks) {
    struct Case {
        const char* code;
        const char* prerequisite;
        int built;
        const char* text;
    };
    // The first two rows share one requirement of 8 small offices: 3 built leaves 5 to build, none
    // built leaves 8.
    const Case cases[] = {
        {"BUILD_OFFICE_MEDIUM", "BUILD_OFFICE_SMALL", 3,
         "To unlock it, build 5 more <b>Small Office</b>. To unlock now:"},
        {"BUILD_OFFICE_MEDIUM", "BUILD_OFFICE_SMALL", 0,
         "To unlock it, build 8 more <b>Small Office</b>. To unlock now:"},
        {"BUILD_CAFE_MEDIUM", "", 0, "Reach 4th floor to unlock this building! To unlock now:"},
    };
    for (const Case& c : cases) {
        TowerMatchPanelsTestBed s(2);
        // Rows with nothing built leave the tower as the test bed made it.
        if (c.built > 0) {
            Build(s, c.prerequisite, c.built);
        }
        s.panels->ShowPanelAboutBuildingTemplate(c.code, false);
        EXPECT_TRUE(s.IsShown(std::string(ABOUT) + "Locked")) << c.code;
        EXPECT_FALSE(s.IsShown(std::string(ABOUT) + "Information")) << c.code;
        EXPECT_EQ(s.Text(std::string(ABOUT) + "Locked/HowToUnlock"), c.text) << c.code << " with " << c.built;
    }
}

// The gem price is the one of the press: the exact price is spent once; too few gems spend nothing,
// say so and open the gem shop.
TEST(TowerMatchAboutBuildingPanel, UnlockingWithGemsSpendsTheExactPriceOnceOrOpensTheShop) {
    struct Case {
        const char* name;
        int gemsShort;
        bool isUnlocked;
    };
    for (const Case& c : {Case{"exact price", 0, true}, Case{"one gem short", 1, false}}) {
        TowerMatchPanelsTestBed s;
        const int price = s.match->GetGemsPriceUnlockBuildingPrice("BUILD_CAFE_MEDIUM");
        // With a price of 0 the exact case would prove no spending, and the short case would ask
        // for -1 gems, so the test stops here.
        ASSERT_GT(price, 0);
        s.GiveGems(price - c.gemsShort);
        s.panels->ShowPanelAboutBuildingTemplate("BUILD_CAFE_MEDIUM", false);
        EXPECT_EQ(s.Text(std::string(GEMS_BUTTON) + "/Text"), "x " + std::to_string(price)) << c.name;
        // The shortage mark is already decided when the panel opens, before any press.
        EXPECT_EQ(s.IsShown(std::string(GEMS_BUTTON) + "/NotEnough"), c.gemsShort > 0) << c.name;
        s.Press(GEMS_BUTTON);
        s.t.AdvanceSeconds(1);
        EXPECT_FALSE(s.modal->IsShowing()) << c.name;
        EXPECT_EQ(s.match->IsBuildingTypeUnlocked("BUILD_CAFE_MEDIUM"), c.isUnlocked) << c.name;
        // The exact case ends at 0; the short case keeps its price - 1 gems, as a refused press
        // takes nothing.
        EXPECT_EQ(s.Gems(), c.isUnlocked ? 0 : price - c.gemsShort) << c.name;
        EXPECT_EQ(s.gemShopsOpened, c.isUnlocked ? 0 : 1) << c.name;
        EXPECT_EQ(s.ErrorToasts(),
                  c.isUnlocked ? std::vector<std::string>{} : std::vector<std::string>{"Not enough Gems"})
            << c.name;
        // Held in a local so that begin and end below come from the same list.
        const auto events = s.t.analytics.AppEventNames();
        EXPECT_EQ(std::count(events.begin(), events.end(), "UNLOCKED_BUILDING_USING_GEMS"),
                  c.isUnlocked ? 1 : 0)
            << c.name;
    }
}

TEST(TowerMatchAboutBuildingPanel, TheGemsAreCountedAtThePressNotWhenThePanelOpened) {
    TowerMatchPanelsTestBed s;
    const int price = s.match->GetGemsPriceUnlockBuildingPrice("BUILD_CAFE_MEDIUM");
    s.GiveGems(price);
    s.panels->ShowPanelAboutBuildingTemplate("BUILD_CAFE_MEDIUM", false);
    // Proves the panel opened as affordable, so the refusal further down can only come from
    // counting again.
    ASSERT_FALSE(s.IsShown(std::string(GEMS_BUTTON) + "/NotEnough"));
    // Takes one gem past the open panel, leaving the balance one short of the price.
    s.t.game->PrefsManager().SpendPremiumCurrency(1, TowerPurchasableItemWithGems::UNLOCK_BUILDING);
    s.Press(GEMS_BUTTON);
    EXPECT_FALSE(s.match->IsBuildingTypeUnlocked("BUILD_CAFE_MEDIUM"));
    // The missing gem is the one spent above; the press itself took none.
    EXPECT_EQ(s.Gems(), price - 1);
    EXPECT_EQ(s.gemShopsOpened, 1);
    // A type unlocked while the panel showed (a video watched) is not paid for.
    TowerMatchPanelsTestBed t;
    t.GiveGems(price);
    t.panels->ShowPanelAboutBuildingTemplate("BUILD_CAFE_MEDIUM", false);
    // Unlocks the type by another route while the panel still offers it for gems.
    t.match->AddPurchasedUnlockedBuilding("BUILD_CAFE_MEDIUM");
    t.t.AdvanceSeconds(1);
    t.Press(GEMS_BUTTON);
    EXPECT_EQ(t.Gems(), price);
    EXPECT_EQ(t.ErrorToasts(), std::vector<std::string>{"This is already unlocked."});
}

// A video is offered beside the gems when one is ready and the type costs at most 3 gems.
TEST(TowerMatchAboutBuildingPanel, AVideoUnlocksACheapTypeWhenOneIsReady) {
    // The number of small bars built sets the price of the medium bar: 5 gems with none, 3 with
    // one, which puts the cases on either side of the limit for a video.
    struct Case {
        const char* name;
        int barsBuilt;
        bool isVideoReady;
        bool isOffered;
    };
    const Case cases[] = {
        {"price 3, video ready", 1, true, true},
        {"price 5, video ready", 0, true, false},
        {"price 3, no video", 1, false, false},
    };
    for (const Case& c : cases) {
        TowerMatchPanelsTestBed s(2);
        Build(s, "BUILD_BAR_SMALL", c.barsBuilt);
        // Pins the configured prices first, so a changed price fails here rather than as a
        // puzzling missing button.
        ASSERT_EQ(s.match->GetGemsPriceUnlockBuildingPrice("BUILD_BAR_MEDIUM"), c.barsBuilt == 1 ? 3 : 5)
            << c.name;
        s.unlockVideo.isReady = c.isVideoReady;
        s.panels->ShowPanelAboutBuildingTemplate("BUILD_BAR_MEDIUM", false);
        EXPECT_EQ(s.IsShown(VIDEO_BUTTON), c.isOffered) << c.name;
        // Alone, the gems button sits at offset 0; it moves aside only when the video button is
        // beside it.
        EXPECT_FLOAT_EQ(s.Find(GEMS_BUTTON).offset.x,
                        c.isOffered ? TowerPanelAboutBuilding::GEMS_BUTTON_X_BESIDE_VIDEO : 0.0f)
            << c.name;
    }
    TowerMatchPanelsTestBed s(2);
    Build(s, "BUILD_BAR_SMALL", 1);
    s.panels->ShowPanelAboutBuildingTemplate("BUILD_BAR_MEDIUM", false);
    EXPECT_FALSE(s.IsShown(VIDEO_BUTTON));
    s.unlockVideo.isReady = true;
    // Slightly over a second, the time the open panel is given to notice the video without being
    // reopened.
    s.Seconds(1.1f);
    ASSERT_TRUE(s.IsShown(VIDEO_BUTTON)) << "a video loaded while the panel shows is offered";
    s.Press(VIDEO_BUTTON);
    EXPECT_EQ(s.unlockVideo.startedFor, std::vector<std::string>{"BUILD_BAR_MEDIUM"});
    EXPECT_FALSE(s.modal->IsShowing());
    // No gems were given, so the video route is shown to need none.
    EXPECT_EQ(s.Gems(), 0);

    // Gone before the press: the player is told, nothing starts.
    s.panels->ShowPanelAboutBuildingTemplate("BUILD_BAR_MEDIUM", false);
    // No time passes between this and the press, so the button is still there and the press itself
    // has to find the video gone.
    s.unlockVideo.isReady = false;
    s.Press(VIDEO_BUTTON);
    // The single entry is the one from the first, successful press.
    EXPECT_EQ(s.unlockVideo.startedFor.size(), 1u);
    EXPECT_EQ(s.ErrorToasts(), std::vector<std::string>{"Video not available right now"});
}

// Follows the path from the announcement to the information panel. The "UnlockedNow" part appears
// on this route, whereas the office panel opened directly with false hides it.
TEST(TowerMatchBuildingUnlockedPanel, ShowsTheNewTypeAndItsButtonOpensItsInformationAsUnlocked) {
    TowerMatchPanelsTestBed s;
    s.panels->ShowUnlockedBuildingPrePanel("BUILD_CAFE_MEDIUM");
    EXPECT_TRUE(s.modal->IsPanelShowing(TowerPanelBuildingUnlocked::PANEL_NAME));
    EXPECT_EQ(s.Text("PanelBuildingUnlocked/Name"), "Medium Café");
    EXPECT_EQ(s.Find("PanelBuildingUnlocked/Icon/Picture").image->spriteName,
              "worldbuilding_cafe_medium_bkg_L0");
    s.Press("PanelBuildingUnlocked/ButtonInfo");
    EXPECT_TRUE(s.modal->IsPanelShowing(TowerPanelAboutBuilding::PANEL_NAME));
    EXPECT_EQ(s.panels->AboutBuilding().ShownBuildingType(), "BUILD_CAFE_MEDIUM");
    EXPECT_TRUE(s.IsShown(std::string(ABOUT) + "UnlockedNow"));
    // The information panel was opened just before, so the check names the announcement panel
    // instead of asking whether the modal shows anything.
    s.panels->ShowUnlockedBuildingPrePanel("BUILD_NOT_A_TYPE");
    EXPECT_FALSE(s.modal->IsPanelShowing(TowerPanelBuildingUnlocked::PANEL_NAME))
        << "an unknown type opens nothing";
}
