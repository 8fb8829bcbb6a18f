#include "view/TowerWorldBillboardInner.h"

#include <string>

#include "engine/TowerScene.h"
#include "view/TowerWorldDepth.h"
#include "view/TowerWorldSceneObjects.h"
#include "view/TowerWorldViewContext.h"

namespace {
constexpr float SPINNER_SIZE = 0.9f;
}  // namespace

TowerWorldBillboardInner::TowerWorldBillboardInner(TowerWorldViewContext& context, TowerSceneHandle billboard,
                                                   int billboardId) {
    TowerScene& scene = context.scene;
    root = scene.Create("BillboardInnerLoading_" + std::to_string(billboardId), billboard);
    spinner = TowerWorldSceneObjects::CreateSprite(scene, "Spinner", "world", "billboard_loading_spinner", {},
                                                   TowerWorldDepth::WORLD_Z_BILLBOARDS,
                                                   {SPINNER_SIZE, SPINNER_SIZE}, root);
    lastTurnTime = context.realNow;
}

void TowerWorldBillboardInner::Update(TowerWorldViewContext& context) {
    if (context.realNow < lastTurnTime + HALF_TURN_SECONDS) {
        return;
    }
    lastTurnTime = context.realNow;
    // Mirrored both ways is the picture turned half a round.
    isTurned = !isTurned;
    if (TowerSceneObject* o = context.scene.Find(spinner)) {
        o->sprite->isFlippedX = isTurned;
        o->sprite->isFlippedY = isTurned;
    }
}

void TowerWorldBillboardInner::Destroy(TowerWorldViewContext& context) {
    context.scene.Destroy(root);
    root = {};
    spinner = {};
}
