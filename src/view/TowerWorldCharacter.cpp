/*
 * Turns the simulated state of one person into a sprite. Update hands the person to a handler for
 * its move state, unless it has no position or the match is catching up, and ends in Draw. The
 * handlers write position, visibility and facing through setters that raise
 * isPendingUpdateGraphicsFromVars when a value changes, and Draw touches the scene only while that
 * flag is raised. Leg animation has no such setter, so code that changes it must make sure the
 * flag is raised.
 */
#include "view/TowerWorldCharacter.h"

#include <algorithm>
#include <cmath>

#include "engine/TowerScene.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerCharacterRaw.h"
#include "platform/TowerRandom.h"
#include "view/TowerWorldBuilding.h"
#include "view/TowerWorldBuildingDrawStairs.h"
#include "view/TowerWorldCoords.h"
#include "view/TowerWorldDepth.h"
#include "view/TowerWorldSceneObjects.h"
#include "view/TowerWorldViewContext.h"

namespace {
constexpr const char* FOLDER = "characters";
// Closer than this counts as arrived, so a tiny rounding remainder does not keep the legs moving.
constexpr float SNAP_DISTANCE = 0.001f;

std::string PoseSprite(int clothes, int pose) {
    return "wchar_char" + std::to_string(clothes) + "_anim" + std::to_string(pose);
}
}  // namespace

TowerWorldCharacter::TowerWorldCharacter(TowerWorldViewContext& context, const TowerCharacterRaw& person)
    : characterId(person.characterId) {
    // The outfit is drawn once and kept for the life of the view; the exclusive upper bound gives
    // 0 to 5.
    clothesIndex = context.cosmeticRandom.Range(0, OUTFITS);
    charSpriteIdle = PoseSprite(clothesIndex, 0);
    // The walk passes through the standing pose between the two strides, so the order of poses is
    // 1, 0, 2, 0.
    charSpritesMovement = {PoseSprite(clothesIndex, 1), PoseSprite(clothesIndex, 0),
                           PoseSprite(clothesIndex, 2), PoseSprite(clothesIndex, 0)};
    const TowerVec2 at =
        person.currentPos.IsNull() ? TowerVec2{} : TowerWorldCoords::GetCenterOfCoords(person.currentPos);
    worldCharX = at.x;
    worldCharY = at.y;
    worldCharLookingRight = person.animIsCurrentMoveDirRight;
    handle = TowerWorldSceneObjects::CreateSprite(
        context.scene, "Char_" + std::to_string(characterId), FOLDER, charSpriteIdle,
        {worldCharX, worldCharY - DELTA_Y_TO_TOUCH_FLOOR}, TowerWorldDepth::WORLD_Z_PEOPLE, {}, context.root);
    // Nothing shows before the first update has placed it.
    worldCharVisibleOutside = false;
    context.scene.Hide(handle);
}

void TowerWorldCharacter::Destroy(TowerWorldViewContext& context) {
    context.scene.Destroy(handle);
    handle = {};
}

void TowerWorldCharacter::Update(TowerWorldViewContext& context, const TowerCharacterRaw& person,
                                 const TowerWorldBuilding* insideView) {
    // Without a position there is nowhere to draw the person; the last place is kept, but hidden.
    if (person.currentPos.IsNull()) {
        SetVisible(false);
        Draw(context);
        return;
    }
    // While catching up, people are put straight on their tile in the standing pose, whatever
    // their move state, with no gliding.
    if (context.isCatchingUp) {
        PlaceIdle(person);
        Draw(context);
        return;
    }
    // A new state forces a redraw even if place and facing stay the same. Somebody who stops
    // exactly where the last stride ended would otherwise keep the walking sprite, since clearing
    // worldCharAnimatingLegs raises no flag.
    if (!hasPrevCharMoveState || prevCharMoveState != person.moveState) {
        hasPrevCharMoveState = true;
        prevCharMoveState = person.moveState;
        isPendingUpdateGraphicsFromVars = true;
    }
    switch (person.moveState) {
        case TowerCharacterMoveState::IDLE:
            PlaceIdle(person);
            break;
        case TowerCharacterMoveState::WALKING:
            UpdateWalking(context, person);
            break;
        case TowerCharacterMoveState::ON_QUEUE:
            UpdateOnQueue(person);
            break;
        case TowerCharacterMoveState::INSIDE_BUILDING:
            UpdateInsideBuilding(context, person, insideView);
            break;
    }
    Draw(context);
}

void TowerWorldCharacter::PlaceIdle(const TowerCharacterRaw& person) {
    const TowerVec2 at = TowerWorldCoords::GetCenterOfCoords(person.currentPos);
    // Tile -4 is still drawn, tile -5 is not.
    SetVisible(person.currentPos.tileIndex >= HIDDEN_BELOW_TILE);
    worldCharAnimatingLegs = false;
    SetPosition(at.x, at.y);
    SetLookingRight(person.animIsCurrentMoveDirRight);
}

void TowerWorldCharacter::UpdateWalking(TowerWorldViewContext& context, const TowerCharacterRaw& person) {
    // The walking frame can change without any setter noticing, so each walking update asks for a
    // redraw.
    isPendingUpdateGraphicsFromVars = true;
    SetVisible(true);
    const TowerVec2 target = TowerWorldCoords::GetCenterOfCoords(person.currentPos);
    SetLookingRight(person.animIsCurrentMoveDirRight);
    const float distance = target.x - worldCharX;
    const float away = std::abs(distance);
    float x = worldCharX;
    // A gap of three tiles or more is jumped rather than walked, and a gap within the snap
    // distance is closed. Both leave the legs still.
    if (away >= JUMP_DISTANCE || away <= SNAP_DISTANCE) {
        x = target.x;
        worldCharAnimatingLegs = false;
    } else {
        // At 1.3 tiles per second one tile takes about 0.77 seconds. A view more than 1.5 tiles
        // behind moves at 2.6 until it has caught up to that distance.
        const float speed = MOVEMENTS_TILES_PER_SECOND * (away > FAST_GLIDE_DISTANCE ? 2.0f : 1.0f);
        const float step = speed * context.deltaSeconds;
        // A step that would reach or pass the target ends on it, so a long frame cannot make the
        // person swing back and forth around it.
        if (step >= away) {
            x = target.x;
            worldCharAnimatingLegs = false;
        } else {
            x += distance > 0.0f ? step : -step;
            worldCharAnimatingLegs = true;
        }
    }
    // Only x glides; a change of floor shows at once.
    SetPosition(x, target.y);
    if (worldCharAnimatingLegs) {
        worldCharFrameTime += context.deltaSeconds;
        // A long frame may advance several poses and the rest is carried over: from zero, 0.35
        // seconds advance two poses and leave 0.05.
        while (worldCharFrameTime >= TIME_PER_ANIM_FRAME) {
            worldCharFrameTime -= TIME_PER_ANIM_FRAME;
            worldCharAnimIndex = (worldCharAnimIndex + 1) % static_cast<int>(charSpritesMovement.size());
        }
    }
}

void TowerWorldCharacter::UpdateOnQueue(const TowerCharacterRaw& person) {
    SetVisible(true);
    worldCharAnimatingLegs = false;
    const TowerVec2 centre = TowerWorldCoords::GetCenterOfCoords(person.currentPos);
    const TowerBuildingBaseRaw* building = person.GetLastBuildingOnQueue();
    if (building == nullptr) {
        SetPosition(centre.x, centre.y);
        return;
    }
    const auto& queue = building->charsOnQueue;
    // The person is found by address, so the queue must hold pointers to the same objects the view
    // is given. Somebody not in the list stands at the front, as place 0.
    const auto at = std::find(queue.begin(), queue.end(), &person);
    const float place = at == queue.end() ? 0.0f : static_cast<float>(at - queue.begin());
    const bool facesLeft = person.currentPos.tileIndex < QUEUE_FACES_LEFT_BELOW_TILE;
    SetLookingRight(!facesLeft);
    // The line grows behind the first person, away from the facing direction: place 2 facing right
    // stands 0.42 left of the tile's centre, facing left 0.42 right of it.
    SetPosition(centre.x + (facesLeft ? QUEUE_SPACING : -QUEUE_SPACING) * place, centre.y);
}

void TowerWorldCharacter::UpdateInsideBuilding(TowerWorldViewContext& context,
                                               const TowerCharacterRaw& person,
                                               const TowerWorldBuilding* insideView) {
    worldCharAnimatingLegs = false;
    const TowerBuildingBaseRaw* building = person.GetInsideOfBuilding();
    const auto* stairs = insideView != nullptr
                             ? dynamic_cast<const TowerWorldBuildingDrawStairs*>(&insideView->DrawModule())
                             : nullptr;
    // People inside are drawn only when the view passed in belongs to their building and its draw
    // module is the stairs one. In all other cases they are hidden.
    if (building == nullptr || stairs == nullptr || insideView->BuildingId() != building->buildingId) {
        // The position moves to the person's tile only on the frame in which they vanish, which
        // gives a later walk its starting point.
        if (worldCharVisibleOutside) {
            const TowerVec2 centre = TowerWorldCoords::GetCenterOfCoords(person.currentPos);
            SetPosition(centre.x, centre.y);
        }
        SetVisible(false);
        // With -1 stored, even a count of 0 on the next crossing is a change and restarts the
        // smoothing.
        lastWholeSecondsInside = -1;
        return;
    }
    const int wholeSeconds = static_cast<int>(person.GetTimeInsideBuilding());
    // Only whole seconds are kept, and the real time since they last changed fills the gap between
    // them: if the count becomes 3 at 50.0, then at 50.4 PlacePerson receives 0.4 as its last
    // argument.
    if (wholeSeconds != lastWholeSecondsInside) {
        lastWholeSecondsInside = wholeSeconds;
        secondsInsideGrewAt = context.realNow;
    }
    const TowerStairsTraversal placed =
        stairs->PlacePerson(*building, person, context.realNow - secondsInsideGrewAt);
    const TowerVec2 at = insideView->GetWorldPositionByFactors(placed.factorX, placed.factorY);
    SetPosition(at.x, at.y);
    SetLookingRight(placed.isLookingRight);
    SetVisible(true);
}

void TowerWorldCharacter::SetPosition(float x, float y) {
    if (x != worldCharX || y != worldCharY) {
        worldCharX = x;
        worldCharY = y;
        isPendingUpdateGraphicsFromVars = true;
    }
}

void TowerWorldCharacter::SetVisible(bool isVisible) {
    if (isVisible != worldCharVisibleOutside) {
        worldCharVisibleOutside = isVisible;
        isPendingUpdateGraphicsFromVars = true;
    }
}

void TowerWorldCharacter::SetLookingRight(bool isLookingRight) {
    if (isLookingRight != worldCharLookingRight) {
        worldCharLookingRight = isLookingRight;
        isPendingUpdateGraphicsFromVars = true;
    }
}

void TowerWorldCharacter::Draw(TowerWorldViewContext& context) {
    if (!isPendingUpdateGraphicsFromVars) {
        return;
    }
    isPendingUpdateGraphicsFromVars = false;
    TowerScene& scene = context.scene;
    scene.SetVisible(handle, worldCharVisibleOutside);
    // A hidden sprite is not moved. Becoming visible raises the flag again, so the current place
    // and pose are applied then.
    if (!worldCharVisibleOutside) {
        return;
    }
    scene.SetLocalPosition(handle, {worldCharX, worldCharY - DELTA_Y_TO_TOUCH_FLOOR});
    TowerWorldSceneObjects::SetFlippedX(scene, handle, !worldCharLookingRight);
    scene.SetSprite(handle, FOLDER,
                    worldCharAnimatingLegs ? charSpritesMovement[static_cast<std::size_t>(worldCharAnimIndex)]
                                           : charSpriteIdle);
}
