#include "view/TowerBuildingSpriteNames.h"

#include "base/TowerConstants.h"
#include "base/TowerSharedEnums.h"
#include "data/TowerBuildingTemplate.h"
#include "model/TowerBuildingBaseRaw.h"
#include "text/TowerUtils.h"

std::string TowerBuildingSpriteNames::Background(const TowerBuildingTemplate& t, int starLevel,
                                                 ParkingLook parking, int carVariant, int lobbyVariant) {
    if (t.buildingType == TowerConstants::BUILD_GROUND_LOBBY) {
        return t.spriteCodeBase + "_bkg_L0_V" + std::to_string(lobbyVariant % LOBBY_VARIANTS);
    }
    if (t.IsTilePiece()) {
        return "worldbuilding_tile_empty_bkg_L0";
    }
    const std::string star = std::to_string(starLevel);
    if (t.innerMechanicsType == TowerBuildingInnerMechanicsType::INNER_PARKING) {
        switch (parking) {
            case ParkingLook::UNREACHABLE:
                return t.spriteCodeBase + "_unreach_bkg_L" + star;
            case ParkingLook::FULL:
                return t.spriteCodeBase + "_full_bkg_L" + star + "_V" +
                       std::to_string(carVariant % CAR_VARIANTS);
            case ParkingLook::EMPTY:
                break;
        }
        return t.spriteCodeBase + "_empty_bkg_L" + star;
    }
    return TowerUtils::GetSpriteCodeBkg(t.spriteCodeBase, starLevel);
}

std::string TowerBuildingSpriteNames::BackgroundOf(const TowerBuildingBaseRaw& b) {
    const ParkingLook parking = !b.isParkingReachable              ? ParkingLook::UNREACHABLE
                                : b.lastCachedAllocatedCharId != 0 ? ParkingLook::FULL
                                                                   : ParkingLook::EMPTY;
    return Background(b.Template(), b.currentBuildingStarLevel, parking, b.lastCachedAllocatedCharId,
                      b.positionCoords.tileIndex);
}

std::string TowerBuildingSpriteNames::WithLowerLevelFallback(
    const std::string& name, const std::function<bool(const std::string&)>& exists) {
    if (exists(name)) {
        return name;
    }
    const std::size_t level = name.rfind("_L");
    if (level == std::string::npos || level + 2 >= name.size() || name[level + 2] < '1' ||
        name[level + 2] > '9') {
        return name;
    }
    for (char digit = static_cast<char>(name[level + 2] - 1); digit >= '0'; --digit) {
        std::string lower = name;
        lower[level + 2] = digit;
        if (exists(lower)) {
            return lower;
        }
    }
    return name;
}

std::vector<std::string> TowerBuildingSpriteNames::AllBackgrounds(const TowerBuildingTemplate& t) {
    std::vector<std::string> names;
    for (int star = 0; star < STAR_LEVELS; ++star) {
        for (const ParkingLook parking : {ParkingLook::EMPTY, ParkingLook::FULL, ParkingLook::UNREACHABLE}) {
            for (int car = 0; car < CAR_VARIANTS; ++car) {
                for (int lobby = 0; lobby < LOBBY_VARIANTS; ++lobby) {
                    names.push_back(Background(t, star, parking, car, lobby));
                }
            }
        }
    }
    return names;
}
