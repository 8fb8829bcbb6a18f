/*
 * Builds two tappable sign blocks in the world and decides when the one for the next tower is
 * seen. The constructor places both once, from the tower's definition and its slot's
 * configuration, and hides the second. Update then compares the highest unlocked floor with the
 * sign's height, at most once per real second, and stores the answer for IsNextTowerBlockVisible.
 */
#include "view/TowerWorldFloorGoals.h"

#include <string>

#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerTranslationManager.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerPrefsManager.h"
#include "data/TowerTowerDefsRaw.h"
#include "data/TowerTowerSlotInfoRaw.h"
#include "engine/TowerScene.h"
#include "view/TowerWorldCoords.h"
#include "view/TowerWorldDepth.h"
#include "view/TowerWorldSceneObjects.h"
#include "view/TowerWorldViewContext.h"

namespace {
constexpr float CHECK_EVERY_SECONDS = 1.0f;
constexpr float TEXT_X = -0.75f;
constexpr float TEXT_HEIGHT = 0.3f;

TowerSceneHandle Block(TowerScene& scene, TowerSceneHandle root, const char* name, const char* sprite,
                       TowerVec2 at, const std::string& label) {
    const TowerSceneHandle block = TowerWorldSceneObjects::CreateSprite(
        scene, name, "world", sprite, at, TowerWorldDepth::WORLD_Z_GOAL_BLOCKS,
        {TowerWorldFloorGoals::BLOCK_WIDTH, TowerWorldFloorGoals::BLOCK_HEIGHT}, root);
    // Positions in the collider are relative to the block's middle, so the rectangle starts at
    // half the size to the left and below: from -2 to 2 across.
    scene.Find(block)->collider =
        TowerRect{-TowerWorldFloorGoals::BLOCK_WIDTH / 2.0f, -TowerWorldFloorGoals::BLOCK_HEIGHT / 2.0f,
                  TowerWorldFloorGoals::BLOCK_WIDTH, TowerWorldFloorGoals::BLOCK_HEIGHT};
    const TowerSceneHandle text = scene.Create("Text", block);
    scene.SetLocalPosition(text, {TEXT_X, 0.0f});
    scene.SetDepth(text, TowerWorldDepth::ToDrawOrder(TowerWorldDepth::WORLD_Z_GOAL_BLOCKS) + 1);
    scene.SetText(text, label);
    TowerSceneText& t = *scene.Find(text)->text;
    t.worldHeight = TEXT_HEIGHT;
    t.isBold = true;
    t.color = TOWER_COLOR_WHITE;
    t.alignX = 0.0f;
    return block;
}
}  // namespace

TowerWorldFloorGoals::TowerWorldFloorGoals(TowerWorldViewContext& context) {
    TowerCurrentMatch& match = context.match;
    const TowerTowerDefsRaw& def = match.GetTowerDef();
    // The tile count is halved as an integer, so 20 and 21 tiles both give 10 and an x of 19.
    const float x = static_cast<float>(def.numTilesPerFloor / 2) + 10.0f + 0.5f - 1.5f;
    // With 100 floors the last index is 99 and the sign stands at 102. Its text gets the last
    // floor counted from the ground: with the ground at index 10, that is 89.
    restartBlock =
        Block(context.scene, context.root, "FloorGoalRestart", "world_goal_restart",
              {x, TowerWorldCoords::GetCenterYOfFloorIndex(static_cast<float>(def.totalFloors + 2))},
              context.texts.GetFloorGoalRestart(def.totalFloors - 1 - def.indexOfGroundFloor));
    const std::optional<TowerTowerSlotInfoRaw>& slot = context.config.GetTowerSlotInfo(def.towerSlot);
    std::string nextName;
    if (slot && slot->nextTowerSlot) {
        hasNextSlot = true;
        nextName = context.texts.GetTowerName(*slot->nextTowerSlot, 0, false);
        nextTowerBlockY =
            TowerWorldCoords::GetCenterYOfFloorIndex(static_cast<float>(slot->floorIndexToUnlockNextTower));
    }
    // The block is made even when no tower follows, with an empty label at height 0; hasNextSlot
    // then keeps Update from ever showing it.
    nextTowerBlock = Block(context.scene, context.root, "FloorGoalUnlockNext", "world_goal_next_tower",
                           {x, nextTowerBlockY},
                           hasNextSlot ? context.texts.GetFloorGoalUnlockNext(nextName) : std::string());
    context.scene.Hide(nextTowerBlock);
}

void TowerWorldFloorGoals::Update(TowerWorldViewContext& context) {
    // A negative lastCheckTime means no check has been made, so the first call goes through.
    if (lastCheckTime >= 0.0f && context.realNow < lastCheckTime + CHECK_EVERY_SECONDS) {
        return;
    }
    lastCheckTime = context.realNow;
    TowerCurrentMatch& match = context.match;
    bool isVisible = false;
    if (hasNextSlot) {
        // The slot and its next tower are read unchecked because hasNextSlot is set only when both
        // exist. This relies on the match keeping the tower it had in the constructor.
        const auto& slot = context.config.GetTowerSlotInfo(match.GetTowerDef().towerSlot);
        const float topCentre =
            TowerWorldCoords::GetCenterYOfFloorIndex(static_cast<float>(match.unlockedFloorIndexMax));
        // The comparison is strict: for an unlocking floor of 50 the sign shows while the top
        // floor is 49 or lower and goes once 50 is unlocked.
        isVisible = topCentre < nextTowerBlockY &&
                    !match.GetGame().PrefsManager().IsTowerUnlocked(*slot->nextTowerSlot);
    }
    isNextTowerBlockVisible = isVisible;
    context.scene.SetVisible(nextTowerBlock, isVisible);
}
