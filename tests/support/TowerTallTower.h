#pragma once

#include <string>
#include <vector>

#include "base/TowerError.h"
#include "core/TowerCurrentMatch.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerFullTowerLayout.h"
#include "data/TowerTowerDefsRaw.h"
#include "support/TowerTestGame.h"

// The largest shipped tower, built with its full-tower layout (the simulator's `fill`): every floor,
// every building type, stairs, escalators and elevators.
class TallTower {
  public:
    TallTower()
        : game(TowerTestGame::DefaultStart(),
               std::vector<std::string>{TowerTestGame::ShippedConfigFolder(),
                                        TowerTestGame::ShippedLayoutsFolder()}),
          match(game.StartNewMatch(LargestTowerSlot(game))) {
        const TowerFullTowerLayout layout =
            TowerFullTowerLayout::Load(game.resources, match.GetTowerDef().towerId);
        std::string refusal;
        if (!match.BuildFullTowerLayout(layout, refusal)) {
            throw TowerError("the full tower could not be built: " + refusal);
        }
        game.AdvanceSeconds(2);
    }

    // Lets visitors in at once until the list of people inside holds `target` (people deleted
    // and not yet freed by a frame count too).
    void TopUpPeople(int target) {
        const int missing = target - static_cast<int>(match.allCharsInsideTowerList.size());
        if (missing > 0) {
            match.VisitorFlow().ReleaseNewVisitorsNow(missing);
        }
    }

    TowerTestGame game;
    TowerCurrentMatch& match;

  private:
    static TowerTowerSlot LargestTowerSlot(TowerTestGame& probe) {
        TowerTowerSlot slot = TowerTowerSlot::TOWER_01;
        int most = 0;
        for (const auto& [towerId, def] : probe.game->ConfigTextFiles().GetTowerDefs()) {
            if (def.totalFloors > most) {
                most = def.totalFloors;
                slot = def.towerSlot;
            }
        }
        return slot;
    }
};
