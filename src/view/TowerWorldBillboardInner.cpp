/*
 * Fills a billboard's screen with either a turning spinner or the advert held for that billboard.
 * Update asks for the advert on each run and compares its revision with the one last drawn, so the
 * scene objects are rebuilt on a change and left alone otherwise. Everything hangs under one root
 * object, itself a child of the billboard. The spinner is hidden, not destroyed, while an advert
 * is up, and comes back when the advert goes.
 */
#include "view/TowerWorldBillboardInner.h"

#include <optional>
#include <string>

#include "ads/ITowerAdsPresentation.h"
#include "ads/TowerAdvertShownText.h"
#include "engine/TowerScene.h"
#include "view/TowerWorldDepth.h"
#include "view/TowerWorldSceneObjects.h"
#include "view/TowerWorldViewContext.h"

namespace {
constexpr float SPINNER_SIZE = 0.9f;
// The billboard's screen, from its centre in world units: 3.5 tiles wide, its middle a little above
// the building's.
constexpr float SCREEN_MIDDLE_Y = 0.06f;
// The picture spans x from -1.675 to -0.525 (half of 1.15 either side of -1.1). That clears the
// screen's left edge at -1.75 and leaves about 0.1 before the text at -0.42.
constexpr float PICTURE_X = -1.1f;
constexpr float PICTURE_SIZE = 1.15f;
constexpr float TEXT_LEFT_X = -0.42f;
constexpr float TITLE_Y = 0.3f;
constexpr float TITLE_HEIGHT = 0.15f;
constexpr float ACTION_Y = -0.2f;
constexpr float ACTION_HEIGHT = 0.13f;
constexpr TowerColor TITLE_COLOR{255, 255, 255, 255};
constexpr TowerColor ACTION_COLOR{244, 180, 0, 255};

TowerSceneHandle CreateText(TowerScene& scene, std::string_view name, TowerSceneHandle parent,
                            TowerVec2 position, const std::string& words, float height, TowerColor color,
                            bool isBold) {
    const TowerSceneHandle label = scene.Create(name, parent);
    scene.SetLocalPosition(label, position);
    scene.SetDepth(label, TowerWorldDepth::ToDrawOrder(TowerWorldDepth::WORLD_Z_BILLBOARDS) + 2);
    scene.SetText(label, words);
    TowerSceneText& text = *scene.Find(label)->text;
    text.worldHeight = height;
    text.isBold = isBold;
    text.color = color;
    text.alignX = 0.0f;
    return label;
}

}  // namespace

TowerWorldBillboardInner::TowerWorldBillboardInner(TowerWorldViewContext& context, TowerSceneHandle billboard,
                                                   int id)
    : billboardId(id) {
    TowerScene& scene = context.scene;
    root = scene.Create("BillboardInnerLoading_" + std::to_string(billboardId), billboard);
    spinner = TowerWorldSceneObjects::CreateSprite(scene, "Spinner", "world", "billboard_loading_spinner", {},
                                                   TowerWorldDepth::WORLD_Z_BILLBOARDS,
                                                   {SPINNER_SIZE, SPINNER_SIZE}, root);
    lastTurnTime = context.realNow;
}

void TowerWorldBillboardInner::Update(TowerWorldViewContext& context) {
    const std::optional<TowerNativeAdvertNow> native =
        context.adverts != nullptr ? context.adverts->GetNativeOfBillboard(billboardId) : std::nullopt;
    const bool hasAdvert = native && native->creative.has_value();
    if (!hasAdvert) {
        if (!advert.IsEmpty()) {
            context.scene.Destroy(advert);
            advert = {};
            // -1 stands for nothing drawn. Without this reset the same revision coming back would
            // count as already drawn, and the spinner would stay up in its place.
            drawnRevision = -1;
            context.scene.Show(spinner);
        }
        UpdateSpinner(context);
        return;
    }
    if (native->revision != drawnRevision) {
        drawnRevision = native->revision;
        ShowAdvert(context);
    }
}

void TowerWorldBillboardInner::UpdateSpinner(TowerWorldViewContext& context) {
    if (context.realNow < lastTurnTime + HALF_TURN_SECONDS) {
        return;
    }
    // Counting from now, not from the time the turn was due, keeps a long frame from causing a run
    // of quick turns: last turned at 10.0 and next run at 13.4, it turns once and is due again at
    // 14.4.
    lastTurnTime = context.realNow;
    // Mirrored both ways is the picture turned half a round.
    isTurned = !isTurned;
    if (TowerSceneObject* o = context.scene.Find(spinner)) {
        o->sprite->isFlippedX = isTurned;
        o->sprite->isFlippedY = isTurned;
    }
}

void TowerWorldBillboardInner::ShowAdvert(TowerWorldViewContext& context) {
    TowerScene& scene = context.scene;
    if (!advert.IsEmpty()) {
        scene.Destroy(advert);
    }
    scene.Hide(spinner);
    // Dereferenced without a check, because Update calls this just after finding an advert with a
    // creative. The local copy also keeps the creative alive for the reference taken below.
    const TowerNativeAdvertNow native = *context.adverts->GetNativeOfBillboard(billboardId);
    const TowerAdvertCreative& creative = *native.creative;
    advert = scene.Create("BillboardAdvert_" + std::to_string(billboardId), root);
    scene.SetLocalPosition(advert, {0.0f, SCREEN_MIDDLE_Y});
    // The first slash parts the folder from the sprite name: "ads/shop/a" gives "ads" and
    // "shop/a". A name with no slash draws no picture, and the words stand alone.
    const std::size_t slash = creative.pictureName.find('/');
    if (slash != std::string::npos) {
        TowerWorldSceneObjects::CreateSprite(
            scene, "Picture", creative.pictureName.substr(0, slash), creative.pictureName.substr(slash + 1),
            {PICTURE_X, 0.0f}, TowerWorldDepth::WORLD_Z_BILLBOARDS, {PICTURE_SIZE, PICTURE_SIZE}, advert);
    }
    const auto shown = [&context](const TowerAdvertText& text) {
        return TowerAdvertShownText::Of(text, context.texts);
    };
    CreateText(scene, "Title", advert, {TEXT_LEFT_X, TITLE_Y}, shown(creative.title), TITLE_HEIGHT,
               TITLE_COLOR, true);
    CreateText(scene, "Action", advert, {TEXT_LEFT_X, ACTION_Y}, shown(creative.callToAction), ACTION_HEIGHT,
               ACTION_COLOR, true);
}

void TowerWorldBillboardInner::Destroy(TowerWorldViewContext& context) {
    // The spinner and the advert are children of the root and go with it, so their handles just
    // need clearing.
    context.scene.Destroy(root);
    root = {};
    spinner = {};
    advert = {};
}
