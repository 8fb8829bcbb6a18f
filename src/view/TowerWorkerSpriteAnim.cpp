/*
 * Draws one worker as a child of the building's scene object and flips it between two frames. The
 * constructor picks the picture and the place, Update swaps frames when the switch time is
 * reached, and Destroy removes the sprite. Random draws use the cosmetic source.
 */
#include "view/TowerWorkerSpriteAnim.h"

#include <string>

#include "engine/TowerScene.h"
#include "platform/TowerRandom.h"
#include "view/TowerWorldDepth.h"
#include "view/TowerWorldSceneObjects.h"
#include "view/TowerWorldViewContext.h"

namespace {
constexpr float WORKER_Z = TowerWorldDepth::WORLD_Z_BUILDINGS - 0.12f;

// Picture 3 gives "building_worker_3_a" for the first frame and "building_worker_3_b" for the
// second.
std::string FrameName(int picture, bool isSecond) {
    return std::string(TowerWorkerSpriteAnim::SPRITE_BUILDING_WORKER_PREFIX) + std::to_string(picture) +
           (isSecond ? "_b" : "_a");
}
}  // namespace

TowerWorkerSpriteAnim::TowerWorkerSpriteAnim(TowerWorldViewContext& context, TowerSceneHandle building,
                                             int buildingId, float buildingWidth, float buildingHeight) {
    TowerRandom& random = context.cosmeticRandom;
    // The upper bound is exclusive, hence the added one.
    pictureNumber = random.Range(1, WORKER_PICTURES + 1);
    // Offsets are from the building's centre: a height of 3 gives -1.11, just under the middle of
    // the lowest floor.
    const TowerVec2 at{buildingWidth * random.Range(-0.4f, 0.4f), -(buildingHeight - 1.0f) * 0.5f - 0.11f};
    handle = TowerWorldSceneObjects::CreateSprite(context.scene, "Worker_" + std::to_string(buildingId),
                                                  "characters", FrameName(pictureNumber, false), at, WORKER_Z,
                                                  {}, building);
    // The first switch comes at once.
    nextSwitchTime = context.realNow;
}

void TowerWorkerSpriteAnim::Update(TowerWorldViewContext& context) {
    if (context.realNow < nextSwitchTime) {
        return;
    }
    isSecondFrame = !isSecondFrame;
    context.scene.SetSprite(handle, "characters", FrameName(pictureNumber, isSecondFrame));
    // Counted from now, so a late frame causes no burst of switches.
    nextSwitchTime =
        context.realNow + FRAME_SECONDS + context.cosmeticRandom.Range(0.0f, FRAME_SECONDS_RANDOM);
}

void TowerWorkerSpriteAnim::Destroy(TowerWorldViewContext& context) {
    context.scene.Destroy(handle);
    handle = {};
}
