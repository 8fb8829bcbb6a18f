// The tower's starting pieces: the initialization script a new match runs, and whole-tower layouts
// built the same way (free, finished at once).

#include <string>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "core/TowerCanBuildBuildingData.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerGhostBuildInvalidReason.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerFullTowerLayout.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"

namespace {

// What a free floor's pieces take: any tick finishes them.
constexpr float FREE_FLOOR_PIECE_SECONDS = 0.001f;

std::string DescribePiece(const TowerFullTowerLayout::Piece& piece) {
    return "line " + std::to_string(piece.lineNumber) + ": " + piece.buildingCode + " at floor " +
           std::to_string(piece.floorIndex) + ", tile " + std::to_string(piece.tileIndex);
}

// The piece is already there, e.g. from the initialization script. An elevator stands as its shafts,
// so its piece is there when the tile holds a shaft of an elevator of that type.
bool IsPieceAlreadyStanding(const TowerCurrentMatch& match, const TowerBuildingTemplate& t,
                            const TowerFullTowerLayout::Piece& piece) {
    const TowerFloorRaw* floor = match.GetFloor(piece.floorIndex);
    const TowerBuildingBaseRaw* onTile =
        floor != nullptr ? floor->GetBuildingOnTile(t.buildingLayer, piece.tileIndex) : nullptr;
    if (onTile == nullptr || onTile->Deleted()) {
        return false;
    }
    if (t.IsElevatorBase()) {
        const TowerBuildingElevatorBlockRaw* block = match.GetElevatorBlockById(onTile->ElevatorBlockId());
        const TowerBuildingBaseRaw* base = block != nullptr ? block->BaseBuilding() : nullptr;
        return base != nullptr && base->IsOfCode(t.buildingType);
    }
    return onTile->IsOfCode(t.buildingType) &&
           onTile->positionCoords == TowerCoordsFloorTile{piece.floorIndex, piece.tileIndex};
}

// Clears the flag however the script ends, so a failed script cannot leave later shafts instant.
class TowerInitScriptFlag {
  public:
    explicit TowerInitScriptFlag(bool& flag) : flag(flag) { flag = true; }
    ~TowerInitScriptFlag() { flag = false; }
    TowerInitScriptFlag(const TowerInitScriptFlag&) = delete;
    TowerInitScriptFlag& operator=(const TowerInitScriptFlag&) = delete;

  private:
    bool& flag;
};

}  // namespace

void TowerCurrentMatch::RunTowerInitializationScript() {
    const TowerInitScriptFlag executing(isExecutingInitScript);
    for (const TowerInitialConstructionDef& line : GetTowerDef().initilizationLines) {
        switch (line.initType) {
            case TowerInitialConstructionType::TOWERINIT_ADD_FLOOR:
                AddInitialFreeFloor(line.floorIndex);
                break;
            case TowerInitialConstructionType::TOWERINIT_ADD_BUILDING:
                AddInitialFreeBuilding(line.buildingTypeCode, line.floorIndex, line.tileIndex);
                break;
            case TowerInitialConstructionType::TOWERINIT_ADD_ELEVATOR_SHAFT:
                AddInitialFreeElevatorShaft(line.buildingTypeCode, line.floorIndex, line.tileIndex);
                break;
        }
    }
}

void TowerCurrentMatch::AddInitialFreeFloor(int floorIndex) {
    StartFloorConstruction(floorIndex, true);
    // The floor pieces finish and mark themselves deleted; they leave now instead of next frame.
    TickBuildingConstructionTime();
    buildingsCache->RemoveBuildingsMarkedForDeletion();
    isPendingBuildPlaceholdersOnEmptyTiles = true;
    UpdateCheckBuildPlaceholdsOnEmptyTiles();
    // The placeholders and lobby pieces finish too.
    TickBuildingConstructionTime();
    buildingsCache->RemoveBuildingsMarkedForDeletion();
}

void TowerCurrentMatch::AddInitialFreeBuilding(std::string_view buildingCode, int floorIndex, int tileIndex) {
    CreateBuildingOnTile(buildingCode, {floorIndex, tileIndex}, true);
    TickBuildingConstructionTime();
}

void TowerCurrentMatch::AddInitialFreeElevatorShaft(std::string_view buildingCode, int floorIndex,
                                                    int tileIndex) {
    CreateBuildingOnTile(buildingCode, {floorIndex, tileIndex}, true);
    TickBuildingConstructionTime();
}

// Each floor and piece is followed by a construction tick, as in the script, so anything else
// under construction in a running match also moves on by a second per floor and piece.
bool TowerCurrentMatch::BuildFullTowerLayout(const TowerFullTowerLayout& layout, std::string& refusal) {
    refusal.clear();
    if (layout.towerId != GetTowerDef().towerId) {
        refusal = "the layout is for tower " + std::to_string(layout.towerId) + ", this is tower " +
                  std::to_string(GetTowerDef().towerId);
        return false;
    }
    const TowerConfigTextFiles& config = towerGame.ConfigTextFiles();
    // Unknown codes are found before anything is built.
    for (const TowerFullTowerLayout::Piece& piece : layout.pieces) {
        if (!config.HasBuildingTemplate(piece.buildingCode)) {
            refusal = DescribePiece(piece) + ": unknown building type";
            return false;
        }
        if (TowerBuildingTemplate::IsTilePieceCode(piece.buildingCode)) {
            refusal = DescribePiece(piece) + ": a tile piece the tower lays by itself";
            return false;
        }
    }

    // A floor still under construction at either end is finished like a free floor.
    bool hasShortenedFloor = false;
    for (const int f : {unlockedFloorIndexMin, unlockedFloorIndexMax}) {
        const TowerFloorRaw* floor = GetFloor(f);
        if (floor == nullptr || !floor->IsUnderConstruction()) {
            continue;
        }
        for (TowerBuildingBaseRaw* b :
             floor->GetBuildingsListForLayer(TowerBuildingLayerType::LAYER_0_BUILDINGS)) {
            if (b->IsOfCode(TowerConstants::BUILD_FLOOR_UNDER_CONSTRUCTION) &&
                b->baseConstructionTimeLeftSecs > FREE_FLOOR_PIECE_SECONDS) {
                b->baseConstructionTimeLeftSecs = FREE_FLOOR_PIECE_SECONDS;
                hasShortenedFloor = true;
            }
        }
    }
    if (hasShortenedFloor) {
        TickBuildingConstructionTime();
        buildingsCache->RemoveBuildingsMarkedForDeletion();
        isPendingBuildPlaceholdersOnEmptyTiles = true;
        UpdateCheckBuildPlaceholdsOnEmptyTiles();
        TickBuildingConstructionTime();
        buildingsCache->RemoveBuildingsMarkedForDeletion();
    }

    // Floors grow from the ground floor, so the built ones always touch: down to the lowest
    // basement, then up to the top.
    if (GetTotalUnlockedFloors() == 0) {
        AddInitialFreeFloor(GroundFloorIndex());
    }
    for (int f = unlockedFloorIndexMin - 1; f >= 0; --f) {
        AddInitialFreeFloor(f);
    }
    for (int f = unlockedFloorIndexMax + 1; f < GetTowerDef().totalFloors; ++f) {
        AddInitialFreeFloor(f);
    }

    for (const TowerFullTowerLayout::Piece& piece : layout.pieces) {
        const TowerBuildingTemplate& t = config.GetBuildingTemplate(piece.buildingCode);
        if (IsPieceAlreadyStanding(*this, t, piece)) {
            continue;
        }
        const TowerCoordsFloorTile at{piece.floorIndex, piece.tileIndex};
        // A free piece: only where it may stand counts, not money or unlocks.
        TowerCanBuildBuildingData check = CheckIfCanBuildBuilding(piece.buildingCode, at);
        check.hasEnoughMoney = true;
        check.isBuildingUnlocked = true;
        if (!check.IsBuildable()) {
            refusal =
                DescribePiece(piece) + " cannot stand there: " +
                TowerGhostBuildInvalidReasonMethods::GetStringOfType(check.GetGhostBuildInvalidReason());
            return false;
        }
        if (t.innerMechanicsType == TowerBuildingInnerMechanicsType::INNER_ELEVATOR) {
            AddInitialFreeElevatorShaft(piece.buildingCode, piece.floorIndex, piece.tileIndex);
        } else {
            AddInitialFreeBuilding(piece.buildingCode, piece.floorIndex, piece.tileIndex);
        }
    }
    return true;
}
