// Feeds arbitrary text to the full-tower layout reader and builds what it reads into a new tower of
// the shipped configuration: the reader reads or refuses with a TowerError, and building refuses a
// piece it cannot place (anywhere, at any coordinates) without breaking the tower.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/TowerError.h"
#include "core/TowerCurrentMatch.h"
#include "data/TowerFullTowerLayout.h"
#include "support/TowerTestGame.h"

namespace {

TowerTestGame& Game() {
    static TowerTestGame game(TowerTestGame::DefaultStart(),
                              std::vector<std::string>{TowerTestGame::ShippedConfigFolder()});
    return game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    TowerFullTowerLayout layout;
    try {
        layout = TowerFullTowerLayout::Parse(input, 1, "fuzz");
    } catch (const TowerError&) {
        return 0;
    }
    TowerTestGame& game = Game();
    game.game->DropCurrentMatch();
    TowerCurrentMatch& match = game.StartNewMatch(TowerTowerSlot::TOWER_01);
    std::string refusal;
    match.BuildFullTowerLayout(layout, refusal);
    // Whatever was built plays on.
    game.AdvanceSeconds(2);
    return 0;
}
