/*
 * Builds the optional layers over the match screen and drives them each frame. A layer exists only
 * if its service was supplied, so a null pointer here means "left out" and the later calls test
 * for it. The adverts service feeds the banner, the world's billboards and the full-screen advert,
 * while the tutorial stands on its own.
 */
#include "screens/TowerMatchScreenOverlays.h"

#include "core/TowerGameManager.h"
#include "engine/TowerEngine.h"
#include "engine/TowerFrameClock.h"
#include "screens/TowerHouseAdvertOverlay.h"
#include "screens/TowerHouseBannerStrip.h"
#include "screens/TowerMatchControllerUI.h"
#include "screens/TowerMatchTopBar.h"
#include "screens/TowerTutorialOverlay.h"
#include "view/TowerMatchControllerWorld.h"

TowerMatchScreenOverlays::TowerMatchScreenOverlays(TowerEngine& engine, const TowerScreenServices& services,
                                                   TowerMatchScreenHooks& hooks,
                                                   TowerMatchControllerWorld& world,
                                                   TowerMatchControllerCamera& camera,
                                                   TowerMatchControllerUI& ui) {
    const TowerTranslationManager& texts = services.game.TranslationManager();
    TowerUiCanvas& canvas = engine.Canvas();
    // Bottom first: the banner, the tutorial, and the full-screen adverts over both.
    if (services.adverts != nullptr) {
        engine.LoadLayout(TowerHouseBannerStrip::LAYOUT_NAME);
        banner = std::make_unique<TowerHouseBannerStrip>(canvas, *services.adverts, texts);
        // The billboards belong to the world, so they receive the service itself and get no object
        // here.
        world.SetBillboardAdverts(services.adverts);
        // The top bar opens its banner strip while the game draws a banner there.
        ui.TopBar().SetIsBannerAdDrawn([this] { return banner->IsDrawingBanner(); });
    }
    if (services.tutorial != nullptr) {
        engine.LoadLayout(TowerTutorialOverlay::LAYOUT_NAME);
        tutorial = std::make_unique<TowerTutorialOverlay>(canvas, engine.Camera(), camera, *services.tutorial,
                                                          texts, services.sound, hooks, world);
    }
    // The adverts service is tested a second time because this layer has to be created after the
    // tutorial to lie above it.
    if (services.adverts != nullptr) {
        engine.LoadLayout(TowerHouseAdvertOverlay::LAYOUT_NAME);
        advert = std::make_unique<TowerHouseAdvertOverlay>(canvas, *services.adverts, texts, services.sound);
    }
}

TowerMatchScreenOverlays::~TowerMatchScreenOverlays() = default;

void TowerMatchScreenOverlays::Update(TowerEngine& engine, const TowerCurrentMatch& match) {
    if (banner) {
        banner->Update();
    }
    // The tutorial gets the frame clock's time in seconds, not a frame delta.
    if (tutorial) {
        tutorial->Update(match, static_cast<float>(engine.FrameClock().TimeSeconds()));
    }
    if (advert) {
        advert->Update();
    }
}

bool TowerMatchScreenOverlays::HoldsBackKey() const {
    // The banner takes no part: it never holds the back key. A layer that was left out counts as
    // not holding it.
    return (tutorial && tutorial->HoldsBackKey()) || (advert && advert->IsShowing());
}
