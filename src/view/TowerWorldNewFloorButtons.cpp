/*
 * Offers the start of a new floor at either end of the tower, as a button with a price and a time
 * on it. Both buttons are built once, hidden, and live as long as the view. Each Update works out
 * one x for the pair from the camera, asks the match separately for each direction, and hands the
 * result to Place, which shows or hides the button and refreshes its position and texts.
 */
#include "view/TowerWorldNewFloorButtons.h"

#include <algorithm>

#include "core/TowerCurrentMatch.h"
#include "data/TowerTowerDefsRaw.h"
#include "engine/TowerScene.h"
#include "text/TowerUtils.h"
#include "view/TowerWorldCoords.h"
#include "view/TowerWorldDepth.h"
#include "view/TowerWorldSceneObjects.h"
#include "view/TowerWorldViewContext.h"

namespace {
// The texts sit right of the arrow, in the button's own units.
constexpr float TEXT_X = -0.55f;
constexpr float PRICE_Y = 0.17f;
constexpr float TIME_Y = -0.25f;
constexpr float PRICE_HEIGHT = 0.36f;
constexpr float TIME_HEIGHT = 0.28f;

// Makes an empty text as a child of the button, one draw step beyond the button's own depth so
// that it is not covered by it. Place fills in the words later.
TowerSceneHandle Label(TowerScene& scene, TowerSceneHandle parent, const char* name, TowerVec2 at,
                       float height, bool isBold) {
    const TowerSceneHandle label = scene.Create(name, parent);
    scene.SetLocalPosition(label, at);
    scene.SetDepth(label, TowerWorldDepth::ToDrawOrder(TowerWorldDepth::WORLD_Z_NEW_FLOOR_BUTTONS) + 1);
    scene.SetText(label, "");
    TowerSceneText& text = *scene.Find(label)->text;
    text.worldHeight = height;
    text.isBold = isBold;
    text.color = TOWER_COLOR_WHITE;
    text.alignX = 0.0f;
    return label;
}
}  // namespace

// Create is static because it runs while the members are still being initialised; it must not need
// any of them.
TowerWorldNewFloorButtons::TowerWorldNewFloorButtons(TowerWorldViewContext& context)
    : top(Create(context, true)), bottom(Create(context, false)) {}

TowerWorldNewFloorButtons::Button TowerWorldNewFloorButtons::Create(TowerWorldViewContext& context,
                                                                    bool isTop) {
    TowerScene& scene = context.scene;
    Button b;
    b.button = TowerWorldSceneObjects::CreateSprite(
        scene, isTop ? "ButtonExpandFloorTop" : "ButtonExpandFloorBottom", "world",
        isTop ? "button_expand_floor_top" : "button_expand_floor_bottom", {},
        TowerWorldDepth::WORLD_Z_NEW_FLOOR_BUTTONS, {BUTTON_WIDTH, BUTTON_HEIGHT}, context.root);
    // The collider matches the sprite's size and is centred on the button, from -1.5 to 1.5
    // across.
    scene.Find(b.button)->collider =
        TowerRect{-BUTTON_WIDTH / 2.0f, -BUTTON_HEIGHT / 2.0f, BUTTON_WIDTH, BUTTON_HEIGHT};
    b.price = Label(scene, b.button, "Price", {TEXT_X, PRICE_Y}, PRICE_HEIGHT, true);
    b.time = Label(scene, b.button, "Time", {TEXT_X, TIME_Y}, TIME_HEIGHT, false);
    scene.Hide(b.button);
    return b;
}

void TowerWorldNewFloorButtons::Update(TowerWorldViewContext& context, bool isExpandingFloors,
                                       float cameraX) {
    const TowerCurrentMatch& match = context.match;
    const int tiles = match.GetTowerDef().numTilesPerFloor;
    const float centre = TowerWorldCoords::GetTowerCenterX(tiles);
    const float half = static_cast<float>(tiles) / 2.0f;
    // A tower too narrow for the range keeps the buttons at its middle.
    const float low = centre - half + 2.0f;
    // The range ends two tiles short of each edge: with 20 tiles, 8 to either side of the centre.
    // Below 4 tiles the upper end would fall under the lower one, which std::clamp does not allow,
    // so it is raised to the lower.
    const float high = std::max(low, centre + half - 2.0f);
    const float x = std::clamp(cameraX, low, high);
    // The match is asked only while floors are being added; otherwise the button is simply hidden.
    Place(context, top, true, isExpandingFloors && match.CanStartFloorConstruction(true), x);
    Place(context, bottom, false, isExpandingFloors && match.CanStartFloorConstruction(false), x);
}

void TowerWorldNewFloorButtons::Place(TowerWorldViewContext& context, Button& b, bool isTop, bool isShown,
                                      float x) {
    TowerScene& scene = context.scene;
    scene.SetVisible(b.button, isShown);
    // A hidden button keeps its old place and texts; they are renewed in the same call that shows
    // it again.
    if (!isShown) {
        return;
    }
    const TowerCurrentMatch& match = context.match;
    const float floorY = TowerWorldCoords::GetCenterYOfFloorIndex(
        static_cast<float>(isTop ? match.unlockedFloorIndexMax : match.unlockedFloorIndexMin));
    // The distance is measured between centres. A button 1.25 high therefore covers 1.375 to 2.625
    // from the centre of the outermost unlocked floor, upwards or downwards.
    scene.SetLocalPosition(b.button, {x, floorY + (isTop ? DISTANCE_FROM_FLOOR : -DISTANCE_FROM_FLOOR)});
    // Price and time do not depend on the direction, so both buttons show the same figures. They
    // are read again on each call, which lets a changed price appear at once.
    scene.SetText(
        b.price, "$" + TowerUtils::GetItemPriceFormattedWithoutDecimal(match.GetNewFloorConstructionPrice()));
    scene.SetText(b.time,
                  TowerUtils::GetTimeFormattedOnlyLargestUnit(match.GetNewFloorConstructionTimeSeconds()));
}
