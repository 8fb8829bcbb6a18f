/*
 * Drives a billboard's inner view through its states: no advert, a house advert, a network advert,
 * a repeated revision and an advert whose creative is gone. The test changes the adverts in a fake
 * presentation, calls Update, and reads the result from the scene's objects. The view reaches the
 * fake through the context's adverts pointer, so that pointer is set before the view is built.
 */
#include "view/TowerWorldBillboardInner.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "TowerWorldRig.h"
#include "ads/ITowerAdsPresentation.h"
#include "core/TowerGameManager.h"
#include "engine/TowerScene.h"
#include "support/TowerTestGame.h"
#include "view/TowerWorldViewContext.h"

namespace {

// Native adverts a test sets per billboard.
class TowerTestNativeAdverts final : public ITowerAdsPresentation {
  public:
    void SetScreenMetrics(const TowerAdScreenMetrics&) override {}
    TowerBannerNow GetBannerNow() override { return {}; }
    // An id without an entry gives nullopt, the state before any slot exists. That differs from an
    // entry whose creative is empty, which the test uses for the failed reload.
    std::optional<TowerNativeAdvertNow> GetNativeOfBillboard(int billboardBuildingId) const override {
        const auto it = natives.find(billboardBuildingId);
        return it == natives.end() ? std::nullopt : std::optional<TowerNativeAdvertNow>(it->second);
    }
    std::optional<TowerFullScreenAdvertNow> GetFullScreenAdvertNow() override { return std::nullopt; }
    bool SkipVideo() override { return false; }
    bool FinishVideo() override { return false; }
    bool CloseInterstitial() override { return false; }
    bool OnPointThatCanShowInterstitialMidGame() override { return false; }
    void OnNativeIncomeCollected() override {}

    std::map<int, TowerNativeAdvertNow> natives;
};

constexpr int BILLBOARD_ID = 42;

// In title and action the first string is a text key and the second a ready text; the cases below
// fill one and leave the other empty. The subtitle-like middle field of the creative is left
// default.
TowerNativeAdvertNow Loaded(TowerAdvertText title, TowerAdvertText action, int revision) {
    TowerNativeAdvertNow native;
    native.state = TowerNativeAdsLoadState::LOADED_SUCCESS;
    native.creative = TowerAdvertCreative{title, {}, action, "buildings/worldbuilding_cafe_small_bkg_L3"};
    native.revision = revision;
    return native;
}

// Members are built in declaration order: the match comes from the game, and the context needs
// both the rig and the match. The context keeps a pointer to the adverts member, so a bench must
// stay where it was built.
struct BillboardBench {
    TowerTestGame game{TowerTestGame::DefaultStart(), TowerTestGame::ShippedConfigFolder()};
    TowerCurrentMatch& match;
    TowerWorldRig rig{game};
    TowerWorldViewContext context;
    TowerTestNativeAdverts adverts;
    TowerSceneHandle billboard;
    // Optional because the view needs the billboard's handle, which exists only once the
    // constructor body has created the object.
    std::optional<TowerWorldBillboardInner> inner;

    BillboardBench() : match(game.StartMatchWithFreeFloors(2, 0)), context(rig.ViewContext(match)) {
        context.adverts = &adverts;
        billboard = context.scene.Create("Billboard");
        inner.emplace(context, billboard, BILLBOARD_ID);
    }

    // Looks at direct children only and returns the first whose name starts with the given text,
    // which lets "BillboardAdvert_" match whatever follows it. A missing parent counts as having
    // no children and gives null.
    const TowerSceneObject* Child(TowerSceneHandle parent, const std::string& name) const {
        const TowerSceneObject* o = context.scene.Find(parent);
        for (const TowerSceneHandle child : o != nullptr ? o->children : std::vector<TowerSceneHandle>{}) {
            const TowerSceneObject* c = context.scene.Find(child);
            if (c != nullptr && c->name.starts_with(name)) {
                return c;
            }
        }
        return nullptr;
    }
    const TowerSceneObject* Advert() const { return Child(inner->Handle(), "BillboardAdvert_"); }
    // Part names must match exactly here and the child must carry a text. The bracketed results
    // make a failed comparison say whether the advert or just one part was absent.
    std::string AdvertText(const std::string& part) const {
        const TowerSceneObject* advert = Advert();
        if (advert == nullptr) {
            return "<no advert>";
        }
        for (const TowerSceneHandle child : advert->children) {
            const TowerSceneObject* c = context.scene.Find(child);
            if (c != nullptr && c->name == part && c->text) {
                return c->text->text;
            }
        }
        return "<no " + part + ">";
    }
    bool IsSpinnerShown() const {
        // This reads the spinner's own flag, so a hidden parent would not show up here.
        const TowerSceneObject* spinner = Child(inner->Handle(), "Spinner");
        return spinner != nullptr && spinner->isVisible;
    }
};

}  // namespace

TEST(TowerWorldBillboardInner, ShowsItsLoadedAdvertInPlaceOfTheSpinnerAndDrawsEachNewOneAfresh) {
    BillboardBench b;
    b.inner->Update(b.context);
    EXPECT_FALSE(b.inner->IsShowingAdvert()) << "no slot yet: the loading view";
    EXPECT_TRUE(b.IsSpinnerShown());

    // A house advert's keys in the player's language; a network's texts as they came (already plain).
    struct Case {
        const char* name;
        TowerNativeAdvertNow native;
        const char* title;
        const char* action;
    };
    const Case cases[] = {
        {"house advert", Loaded({"ADVERT_HOUSE_NATIVE_1_TITLE", ""}, {"ADVERT_HOUSE_NATIVE_1_ACTION", ""}, 1),
         "Coffee on every floor", "Build a café"},
        {"a network's texts", Loaded({"", "Fresh bread daily"}, {"", "Order now"}, 2), "Fresh bread daily",
         "Order now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second case replaces the first under the same id while that advert is still on show.
        // Its revision goes from 1 to 2, so the view has to draw the new texts.
        b.adverts.natives[BILLBOARD_ID] = c.native;
        b.inner->Update(b.context);
        EXPECT_TRUE(b.inner->IsShowingAdvert());
        EXPECT_FALSE(b.IsSpinnerShown());
        EXPECT_EQ(b.AdvertText("Title"), c.title);
        EXPECT_EQ(b.AdvertText("Action"), c.action);
    }

    // The same revision is not drawn again; a failed reload goes back to the spinner.
    const std::size_t objects = b.context.scene.Count();
    // A redraw that left the old objects in place would raise the count.
    b.inner->Update(b.context);
    EXPECT_EQ(b.context.scene.Count(), objects);
    // Only the creative is removed; the state still says loaded and the revision is still 2. The
    // missing creative alone must therefore bring the spinner back.
    b.adverts.natives[BILLBOARD_ID].creative.reset();
    b.inner->Update(b.context);
    EXPECT_FALSE(b.inner->IsShowingAdvert());
    EXPECT_TRUE(b.IsSpinnerShown());
    EXPECT_EQ(b.Advert(), nullptr);
}
