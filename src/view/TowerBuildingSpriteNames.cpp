/*
 * Builds picture names from a building template's sprite base, its star level and the state it is
 * drawn in; it only composes text and loads nothing. Background picks the first case that fits,
 * from the lobby down to the plain name, while Foreground and Ghost have cases of their own.
 * WithLowerLevelFallback then adapts a finished name to the pictures that exist, as told by the
 * caller's test. AllPictures calls the same methods over the possible looks, so a new case in them
 * is listed without further work as long as it depends on the values it loops over.
 */
#include "view/TowerBuildingSpriteNames.h"

#include "base/TowerConstants.h"
#include "base/TowerSharedEnums.h"
#include "data/TowerBuildingTemplate.h"
#include "text/TowerUtils.h"

namespace {
// Changes the first occurrence only, and returns the text as it came when there is none.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}
}  // namespace

std::string TowerBuildingSpriteNames::Background(const TowerBuildingTemplate& t,
                                                 const TowerBuildingLook& look) {
    using ParkingLook = TowerBuildingLook::ParkingLook;
    // The lobby ignores the star level and varies by piece: variant 3 gives 3 % 2 = 1, so the name
    // ends in "_V1". Being tested first, it wins over the tile-piece case below.
    if (t.buildingType == TowerConstants::BUILD_GROUND_LOBBY) {
        return TowerUtils::GetSpriteCodeBkg(t.spriteCodeBase, 0) + "_V" +
               std::to_string(look.lobbyVariant % LOBBY_VARIANTS);
    }
    if (t.IsTilePiece()) {
        return EMPTY_TILE;
    }
    // A shaft that is served falls through to the plain name at the end.
    if (t.IsElevatorShaft() && !look.isShaftFloorServed) {
        return TowerUtils::GetSpriteCodeBkg(t.spriteCodeBase + "_unreach", look.starLevel);
    }
    // The suffix goes on the base before the level is added and the car after it: a full spot at
    // star 1 with car 13 is "{base}_full_bkg_L1_V3". EMPTY leaves the switch for the return below
    // it.
    if (t.innerMechanicsType == TowerBuildingInnerMechanicsType::INNER_PARKING) {
        switch (look.parking) {
            case ParkingLook::UNREACHABLE:
                return TowerUtils::GetSpriteCodeBkg(t.spriteCodeBase + "_unreach", look.starLevel);
            case ParkingLook::FULL:
                return TowerUtils::GetSpriteCodeBkg(t.spriteCodeBase + "_full", look.starLevel) + "_V" +
                       std::to_string(look.carVariant % CAR_VARIANTS);
            case ParkingLook::EMPTY:
                break;
        }
        return TowerUtils::GetSpriteCodeBkg(t.spriteCodeBase + "_empty", look.starLevel);
    }
    return TowerUtils::GetSpriteCodeBkg(t.spriteCodeBase, look.starLevel);
}

std::optional<std::string> TowerBuildingSpriteNames::Foreground(const TowerBuildingTemplate& t,
                                                                int starLevel) {
    // Shaft foregrounds have fixed names, so the star level plays no part in them.
    if (t.buildingType == TowerConstants::BUILD_ELEVATOR_SHAFT_SMALL) {
        return "ground_single_tile";
    }
    if (t.buildingType == TowerConstants::BUILD_ELEVATOR_SHAFT_LARGE) {
        return "ground_double_tile";
    }
    if (t.innerMechanicsType == TowerBuildingInnerMechanicsType::INNER_OFFICE ||
        t.buildingType == TowerConstants::BUILD_RESTAURANT_SIMPLE ||
        t.buildingType == TowerConstants::BUILD_RESTAURANT_GOURMET) {
        // The foreground differs from the background only in this part: "{base}_bkg_L2" becomes
        // "{base}_fg_L2".
        return Replaced(TowerUtils::GetSpriteCodeBkg(t.spriteCodeBase, starLevel), "_bkg_", "_fg_");
    }
    return std::nullopt;
}

std::string TowerBuildingSpriteNames::GetBaseBuildingSpriteCode(const TowerBuildingTemplate& t) {
    return TowerUtils::GetSpriteCodeBkg(t.spriteCodeBase, 0);
}

std::string TowerBuildingSpriteNames::Ghost(const TowerBuildingTemplate& t, int carVariant) {
    // Shafts are excluded because they have no new-car picture to ask for; they go on to the plain
    // name at level 0.
    if (t.innerMechanicsType == TowerBuildingInnerMechanicsType::INNER_ELEVATOR && !t.IsElevatorShaft()) {
        // A base named for its open doors becomes the new car; ours are named for the elevator.
        const bool isNamedOpen = t.spriteCodeBase.find("_open") != std::string::npos;
        // A base "lift_open" gives "lift_build_new", and a base "lift" gives the same.
        const std::string base =
            isNamedOpen ? Replaced(t.spriteCodeBase, "_open", "_build_new") : t.spriteCodeBase + "_build_new";
        return TowerUtils::GetSpriteCodeBkg(base, 0);
    }
    if (t.innerMechanicsType == TowerBuildingInnerMechanicsType::INNER_PARKING) {
        return TowerUtils::GetSpriteCodeBkg(t.spriteCodeBase + "_full", 0) + "_V" +
               std::to_string(carVariant % CAR_VARIANTS);
    }
    return GetBaseBuildingSpriteCode(t);
}

std::string TowerBuildingSpriteNames::ElevatorCar(const TowerBuildingTemplate& elevatorTemplate,
                                                  int starLevel) {
    return TowerUtils::GetSpriteCodeBkg(elevatorTemplate.spriteCodeBase, starLevel);
}

std::string TowerBuildingSpriteNames::WithLowerLevelFallback(
    const std::string& name, const std::function<bool(const std::string&)>& exists) {
    if (exists(name)) {
        return name;
    }
    // Searched from the end, so an "_L" inside the base does not get taken for the level.
    const std::size_t level = name.rfind("_L");
    // The length is tested before the digit is read. Level 0 also returns here, as nothing lies
    // below it.
    if (level == std::string::npos || level + 2 >= name.size() || name[level + 2] < '1' ||
        name[level + 2] > '9') {
        return name;
    }
    // Only the digit changes, so a suffix after it survives: "x_full_bkg_L2_V3" tries
    // "x_full_bkg_L1_V3", then "x_full_bkg_L0_V3".
    for (char digit = static_cast<char>(name[level + 2] - 1); digit >= '0'; --digit) {
        std::string lower = name;
        lower[level + 2] = digit;
        if (exists(lower)) {
            return lower;
        }
    }
    return name;
}

std::vector<std::string> TowerBuildingSpriteNames::AllPictures(const TowerBuildingTemplate& t) {
    using ParkingLook = TowerBuildingLook::ParkingLook;
    // Repeats are kept: the loops push 4 * 3 * 10 * 2 * 2 = 480 backgrounds, though a plain
    // building has only four different ones. A caller that needs distinct names has to drop the
    // duplicates.
    std::vector<std::string> names;
    for (int star = 0; star < STAR_LEVELS; ++star) {
        for (const ParkingLook parking : {ParkingLook::EMPTY, ParkingLook::FULL, ParkingLook::UNREACHABLE}) {
            for (int car = 0; car < CAR_VARIANTS; ++car) {
                for (int lobby = 0; lobby < LOBBY_VARIANTS; ++lobby) {
                    for (const bool served : {true, false}) {
                        // The braces fill TowerBuildingLook by position, so they must follow the
                        // order of its fields.
                        names.push_back(Background(t, {star, parking, car, lobby, served}));
                    }
                }
            }
        }
        if (const auto fg = Foreground(t, star)) {
            names.push_back(*fg);
        }
    }
    // Only what the player places has a ghost.
    if (t.isBuildableByPlayer) {
        // The car matters only to a parking ghost; other types add the same name ten times.
        for (int car = 0; car < CAR_VARIANTS; ++car) {
            names.push_back(Ghost(t, car));
        }
    }
    return names;
}
