#pragma once

#include <array>
#include <string>

#include "engine/TowerSceneHandle.h"
#include "model/TowerCharacterMoveState.h"

class TowerCharacterRaw;
class TowerWorldBuilding;
struct TowerWorldViewContext;

// The view of one person, found by its id. People move in whole tiles once per simulated second;
// the view glides between them with a four-frame walk, lines people up in queues, hides them inside
// buildings and draws them along stairs and escalators. It only reads the person.
class TowerWorldCharacter {
  public:
    static constexpr float TIME_PER_ANIM_FRAME = 0.15f;
    static constexpr float DELTA_Y_TO_TOUCH_FLOOR = 0.13f;
    static constexpr float MOVEMENTS_TILES_PER_SECOND = 1.3f;
    static constexpr float FAST_GLIDE_DISTANCE = 1.5f;
    static constexpr float JUMP_DISTANCE = 3.0f;
    static constexpr float QUEUE_SPACING = 0.21f;
    // People queue facing right, except near the tower's left end where they face left.
    static constexpr int QUEUE_FACES_LEFT_BELOW_TILE = 6;
    // Tiles left of this are outside the tower: somebody idle there is not drawn.
    static constexpr int HIDDEN_BELOW_TILE = -4;
    static constexpr int OUTFITS = 6;

    TowerWorldCharacter(TowerWorldViewContext& context, const TowerCharacterRaw& person);
    void Destroy(TowerWorldViewContext& context);

    // insideView: the view of the building the person is inside, when there is one.
    void Update(TowerWorldViewContext& context, const TowerCharacterRaw& person,
                const TowerWorldBuilding* insideView);

    int CharacterId() const { return characterId; }
    TowerSceneHandle Handle() const { return handle; }
    float WorldX() const { return worldCharX; }
    float WorldY() const { return worldCharY; }
    bool IsVisibleOutside() const { return worldCharVisibleOutside; }
    bool IsLookingRight() const { return worldCharLookingRight; }
    bool IsAnimatingLegs() const { return worldCharAnimatingLegs; }
    int AnimIndex() const { return worldCharAnimIndex; }
    int ClothesIndex() const { return clothesIndex; }

  private:
    void PlaceIdle(const TowerCharacterRaw& person);
    void UpdateWalking(TowerWorldViewContext& context, const TowerCharacterRaw& person);
    void UpdateOnQueue(const TowerCharacterRaw& person);
    void UpdateInsideBuilding(TowerWorldViewContext& context, const TowerCharacterRaw& person,
                              const TowerWorldBuilding* insideView);
    void Draw(TowerWorldViewContext& context);
    void SetPosition(float x, float y);
    void SetVisible(bool isVisible);
    void SetLookingRight(bool isLookingRight);

    int characterId = 0;
    int clothesIndex = 0;
    TowerSceneHandle handle;
    std::array<std::string, 4> charSpritesMovement;
    std::string charSpriteIdle;
    float worldCharX = 0.0f;
    float worldCharY = 0.0f;
    bool worldCharVisibleOutside = true;
    bool worldCharLookingRight = true;
    int worldCharAnimIndex = 0;
    bool worldCharAnimatingLegs = false;
    float worldCharFrameTime = 0.0f;
    bool isPendingUpdateGraphicsFromVars = true;
    bool hasPrevCharMoveState = false;
    TowerCharacterMoveState prevCharMoveState = TowerCharacterMoveState::IDLE;
    // The seconds inside as last seen, and when they last grew, to smooth a crossing of stairs.
    int lastWholeSecondsInside = -1;
    float secondsInsideGrewAt = 0.0f;
};
