/*
 * Hangs a countdown board on a floor piece and rewrites its text at intervals of real time. The
 * constructor makes the board a child of the piece and the text a child of the board. After that
 * Update touches only the text, and Destroy ends the sign's use.
 */
#include "view/TowerWorldFloorCountdownSign.h"

#include <string>

#include "engine/TowerScene.h"
#include "text/TowerUtils.h"
#include "view/TowerWorldDepth.h"
#include "view/TowerWorldSceneObjects.h"
#include "view/TowerWorldViewContext.h"

namespace {
constexpr float SIGN_SCALE = 2.0f;
// The white board of the sign, in its own units (before the scale).
constexpr float TEXT_HEIGHT = 0.16f;
constexpr float TEXT_RAISE = 0.03f;
constexpr TowerColor TEXT_COLOR{38, 50, 56, 255};
}  // namespace

TowerWorldFloorCountdownSign::TowerWorldFloorCountdownSign(TowerWorldViewContext& context,
                                                           TowerSceneHandle piece, int floorIndex,
                                                           float pieceWidth) {
    TowerScene& scene = context.scene;
    sign = TowerWorldSceneObjects::CreateSprite(scene, "FloorCountdown_" + std::to_string(floorIndex),
                                                "world", "floor_countdown_sign", {pieceWidth * 0.5f, 0.12f},
                                                TowerWorldDepth::WORLD_Z_FLOOR_COUNTDOWN, {}, piece);
    scene.SetLocalScale(sign, {SIGN_SCALE, SIGN_SCALE});
    label = scene.Create("Text", sign);
    scene.SetLocalPosition(label, {0.0f, TEXT_RAISE});
    scene.SetDepth(label, TowerWorldDepth::ToDrawOrder(TowerWorldDepth::WORLD_Z_FLOOR_COUNTDOWN) + 1);
    scene.SetText(label, "");
    TowerSceneText& text = *scene.Find(label)->text;
    text.worldHeight = TEXT_HEIGHT;
    text.isBold = true;
    text.color = TEXT_COLOR;
}

void TowerWorldFloorCountdownSign::Update(TowerWorldViewContext& context, float secondsLeft) {
    const float every = secondsLeft <= NEAR_END_SECONDS ? REFRESH_SECONDS_NEAR_END : REFRESH_SECONDS;
    // The starting value of -99 is negative, which lets the first call through whatever the clock
    // says. After a refresh at 100 with 700 seconds left the next comes at 110; with 600 or fewer
    // left it comes at 101.
    if (lastRefreshTime >= 0.0f && context.realNow < lastRefreshTime + every) {
        return;
    }
    lastRefreshTime = context.realNow;
    // A countdown that has run past its end is written as zero, not as a negative time.
    context.scene.SetText(label, TowerUtils::GetTimeFormatted(secondsLeft > 0.0f ? secondsLeft : 0.0f));
}

void TowerWorldFloorCountdownSign::Destroy(TowerWorldViewContext& context) {
    context.scene.Destroy(sign);
    sign = {};
    label = {};
}
