/*
 * Picks the sprite for a building or a building type, puts it in the icon's child "Picture" and
 * sizes it to cover the icon without distortion. The sprite library is asked both when a name is
 * chosen and when its proportions are read.
 */
#include "screens/TowerBuildingRoundIcon.h"

#include <algorithm>
#include <string>

#include "data/TowerBuildingTemplate.h"
#include "engine/TowerSpriteLibrary.h"
#include "engine/TowerUiElement.h"
#include "model/TowerBuildingBaseRaw.h"
#include "screens/TowerPanelElements.h"
#include "view/TowerBuildingSpriteNames.h"

namespace {
// A real building takes its current star level and ignores carVariant; without one, a parking type
// is drawn full with the given car and other types use their base sprite. The lambda tells the
// fallback which names exist in the folder.
std::string PictureName(TowerSpriteLibrary& sprites, const TowerBuildingTemplate& type,
                        const TowerBuildingBaseRaw* building, int carVariant) {
    std::string name;
    if (building != nullptr) {
        TowerBuildingLook look;
        look.starLevel = building->currentBuildingStarLevel;
        name = TowerBuildingSpriteNames::Background(type, look);
    } else if (type.innerMechanicsType == TowerBuildingInnerMechanicsType::INNER_PARKING) {
        TowerBuildingLook look;
        look.parking = TowerBuildingLook::ParkingLook::FULL;
        look.carVariant = carVariant;
        name = TowerBuildingSpriteNames::Background(type, look);
    } else {
        name = TowerBuildingSpriteNames::GetBaseBuildingSpriteCode(type);
    }
    return TowerBuildingSpriteNames::WithLowerLevelFallback(
        name, [&sprites](const std::string& n) { return sprites.Has(TowerBuildingRoundIcon::FOLDER, n); });
}
}  // namespace

void TowerBuildingRoundIcon::Set(TowerUiElement& icon, TowerSpriteLibrary& sprites,
                                 const TowerBuildingTemplate& type, const TowerBuildingBaseRaw* building,
                                 int carVariant) {
    TowerUiElement& picture = TowerPanelElements::Find(icon, "Picture");
    const std::string name = PictureName(sprites, type, building, carVariant);
    picture.image->SetSprite(FOLDER, name);
    const float side = std::min(icon.size.x, icon.size.y);
    // The square is the size that remains when the sprite is missing or has no usable height; the
    // early returns below rely on it being set first.
    picture.size = {side, side};
    if (!sprites.Has(FOLDER, name)) {
        return;
    }
    const TowerSpriteInfo* info = sprites.Resolve(FOLDER, name).info;
    if (info == nullptr || info->h <= 0) {
        return;
    }
    // The shorter side fills the icon and the longer one overflows to be clipped. With a side of
    // 80, a 200 by 100 sprite becomes 160 by 80, and a 50 by 100 sprite becomes 80 by 160.
    const float aspect = static_cast<float>(info->w) / static_cast<float>(info->h);
    picture.size = aspect >= 1.0f ? TowerVec2{side * aspect, side} : TowerVec2{side, side / aspect};
}
