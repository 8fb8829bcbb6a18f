/*
 * Covers the adverts shown on billboards inside a tower, and the cleaning of texts that an ad
 * network supplies. Most slot tests place a real billboard, let frames pass and read its slot
 * through the ads object; one drives the slots directly to reach their limit. The waits are the
 * sum of several timers, since a slot must first be given to the billboard and then ask for an
 * advert. The last test feeds texts straight to the cleaner, without a game.
 */
#include <gtest/gtest.h>

#include "ads/TowerAdsNativeSlots.h"
#include "ads/TowerAdvertPlainText.h"
#include "base/TowerConstants.h"
#include "core/TowerCurrentMatch.h"
#include "model/TowerBuildingBaseRaw.h"
#include "support/TowerAdsTestGame.h"

namespace {

using State = TowerNativeAdsLoadState;

// Places a billboard at tile 10 of the top unlocked floor and returns the match's own building, so
// the reference must not be used after a sale. It throws on refusal because the ASSERT macros of
// GoogleTest work only in functions that return void.
TowerBuildingBaseRaw& Billboard(TowerAdsTestGame& t, TowerCurrentMatch& m) {
    if (!m.TryPlaceBuilding(TowerConstants::BUILD_BILLBOARD, {m.unlockedFloorIndexMax, 10})) {
        throw TowerError("billboard refused");
    }
    TowerBuildingBaseRaw& billboard = *m.GetBuildingById(m.lastUsedBuildingId);
    // Shortens the building work so that the two frames below complete it.
    billboard.baseConstructionTimeLeftSecs = 0.5f;
    t.AdvanceFrames(1.0, 0.5);
    return billboard;
}

}  // namespace

TEST(TowerAdsNative, ABillboardGetsAnAdvertWithinSecondsAndANewOneEvery65Seconds) {
    TowerAdsTestGame t;
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(2);
    const int id = Billboard(t, m).buildingId;
    EXPECT_FALSE(t.ads.IsNativeAdShownOnBillboard(id));
    // The slots follow the billboards every 3.5 s, and a slot asks for an advert every 1.45 s.
    for (int frame = 0; frame < 12 && !t.ads.IsNativeAdShownOnBillboard(id); ++frame) {
        t.AdvanceFrames(0.5, 0.5);
    }
    std::optional<TowerNativeAdvertNow> native = t.ads.GetNativeOfBillboard(id);
    ASSERT_TRUE(native);
    ASSERT_EQ(native->state, State::LOADED_SUCCESS);
    ASSERT_TRUE(native->creative);
    EXPECT_EQ(native->creative->title.textKey, "ADVERT_HOUSE_NATIVE_1_TITLE");
    const int revision = native->revision;
    t.AdvanceFrames(64.0, 0.5);
    EXPECT_EQ(t.ads.GetNativeOfBillboard(id)->revision, revision) << "shown for 65 s";
    // 68 s in all: the 65 s of showing and up to 1.45 s until the slot next asks, with some room.
    t.AdvanceFrames(4.0, 0.5);
    native = t.ads.GetNativeOfBillboard(id);
    // The revision grows with each visible change, so taking the old advert down and putting up
    // the new one adds two.
    EXPECT_EQ(native->revision, revision + 2) << "taken down, then the next one";
    ASSERT_TRUE(native->creative);
    EXPECT_EQ(native->creative->title.textKey, "ADVERT_HOUSE_NATIVE_2_TITLE") << "the next house advert";
    t.ads.OnNativeIncomeCollected();
    // The local copy still holds the revision from before the collecting.
    EXPECT_EQ(t.ads.GetNativeOfBillboard(id)->revision, native->revision + 1) << "collecting redraws it";
}

TEST(TowerAdsNative, ASoldBillboardLosesItsSlotAndAFailedLoadWaits35Seconds) {
    TowerAdsTestGame t;
    t.client.FailNextLoad(TowerAdKind::NATIVE);
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(2);
    TowerBuildingBaseRaw& billboard = Billboard(t, m);
    const int id = billboard.buildingId;
    t.AdvanceFrames(6.0, 0.5);
    ASSERT_TRUE(t.ads.GetNativeOfBillboard(id));
    // Whatever the state's name suggests, the wait is 35 s: it still holds after 30 more seconds,
    // and 8 s later the next load has succeeded.
    EXPECT_EQ(t.ads.GetNativeOfBillboard(id)->state, State::FAILED_LOAD_WAITING_MINUTE);
    t.AdvanceFrames(30.0, 0.5);
    EXPECT_EQ(t.ads.GetNativeOfBillboard(id)->state, State::FAILED_LOAD_WAITING_MINUTE);
    t.AdvanceFrames(8.0, 0.5);
    EXPECT_EQ(t.ads.GetNativeOfBillboard(id)->state, State::LOADED_SUCCESS);
    ASSERT_TRUE(m.SellBuilding(billboard));
    // Slots are matched to billboards every 3.5 s, so 4 s are sure to include one such pass.
    t.AdvanceFrames(4.0, 0.5);
    EXPECT_FALSE(t.ads.GetNativeOfBillboard(id));
}

TEST(TowerAdsNative, FiveSlotsAtMostTheSixthBillboardGetsNone) {
    TowerAdsTestGame t;
    t.StartOnCityScreen();
    // A separate set of slots on the same game, filled by hand, so no billboards need to stand in
    // a tower.
    TowerAdsContext context{*t.game, t.client, TowerAdUnitIds{}};
    TowerAdsNativeSlots slots(context);
    for (int billboard = 1; billboard <= 5; ++billboard) {
        EXPECT_TRUE(slots.CreateNativeForBillboard(101, billboard));
    }
    EXPECT_FALSE(slots.CreateNativeForBillboard(101, 6));
    EXPECT_FALSE(slots.GetNativeOfBillboard(101, 6));
    // Billboard 1 has a slot in tower 101, but the same number in tower 102 finds nothing.
    EXPECT_FALSE(slots.GetNativeOfBillboard(102, 1)) << "slots belong to their tower";
}

TEST(TowerAdsNative, TextsANetworkSuppliesAreShownPlain) {
    TowerAdsTestGame t;
    // Removing the inner tag of the second text leaves "<b>free</b>", a new tag, so a single pass
    // would not be enough.
    t.client.SetSuppliedTexts(TowerAdKind::NATIVE, "<b>Big</b> sale\nnow", "<<b>b>free</b>");
    TowerCurrentMatch& m = t.StartMatchWithFreeFloors(2);
    const int id = Billboard(t, m).buildingId;
    t.AdvanceFrames(6.0, 0.5);
    const std::optional<TowerNativeAdvertNow> native = t.ads.GetNativeOfBillboard(id);
    ASSERT_TRUE(native && native->creative);
    EXPECT_EQ(native->creative->title.suppliedText, "Big sale now");
    EXPECT_EQ(native->creative->body.suppliedText, "free");
    // A supplied title takes the place of a text key, so the key stays empty.
    EXPECT_TRUE(native->creative->title.textKey.empty());
}

TEST(TowerAdvertPlainText, MarkupControlsAndMalformedBytesGoAndLongTextsAreCut) {
    struct Case {
        std::string supplied;
        std::string shown;
    };
    // "<3 b >" stays because a digit after the bracket does not make a tag. Each control character
    // becomes one space, even at the end. The two bytes of the accented letter are valid UTF-8 and
    // stay, while the lone 0xFF is dropped, leaving the spaces on both sides of it.
    const Case cases[] = {
        {"Plain words stay", "Plain words stay"},
        {"<b>bold</b> claims", "bold claims"},
        {"<<b>b>nested</</b>b>", "nested"},
        {"a <3 b > c", "a <3 b > c"},
        {"line\nbreak\ttab\r", "line break tab "},
        {"caf\xC3\xA9 \xFF ok", "caf\xC3\xA9  ok"},
        {std::string(130, 'x'), std::string(TowerAdvertPlainText::MAX_CHARS, 'x')},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TowerAdvertPlainText::FromSuppliedText(c.supplied), c.shown) << c.supplied;
    }
    TowerAdvertCreative creative;
    creative.title.textKey = "ADVERT_HOUSE_BANNER_TITLE";
    creative.body.suppliedText = "<b>x</b>";
    // Only supplied texts are cleaned; a text key passes through unchanged.
    const TowerAdvertCreative plain = TowerAdvertPlainText::FromSuppliedCreative(creative);
    EXPECT_EQ(plain.title.textKey, "ADVERT_HOUSE_BANNER_TITLE") << "keys are the game's own texts";
    EXPECT_EQ(plain.body.suppliedText, "x");
}
