#include "support/TowerTestGame.h"

#include <filesystem>

namespace {

// The given folders, then the game's language files (a folder given may bring its own first).
std::vector<std::filesystem::path> WithLanguageFolder(const std::vector<std::string>& folders) {
    std::vector<std::filesystem::path> paths(folders.begin(), folders.end());
    paths.emplace_back(TowerTestGame::ShippedLangFolder());
    return paths;
}

}  // namespace

TowerTestGame::TowerTestGame(TowerDateTime start, std::vector<std::string> resourceFolders,
                             bool isSavingToFiles)
    : clock(start),
      resources(WithLanguageFolder(resourceFolders)),
      platform{clock,      clock,         processingTimer, random, cosmeticRandom, resources,
               dataFolder, keyValueStore, analytics,       log,    device,         appServices},
      recording(clock),
      ports{recording.toasts,
            recording.sound,
            recording.tutorial,
            recording.quests,
            recording.notifications,
            isSavingToFiles ? static_cast<ITowerSaveLoadPort&>(fileSaves)
                            : static_cast<ITowerSaveLoadPort&>(saves),
            recording.ads} {
    // The file saves need the finished game, so they are attached after it is constructed but
    // before its managers start, even when the ports use the other save object.
    game = std::make_unique<TowerGameManager>(platform, ports);
    fileSaves.Attach(*game);
    game->InitializeManagers();
}

std::string TowerTestGame::FixtureConfigFolder() {
    return std::string(TOWER_SOURCE_DIR) + "/tests/fixtures/config";
}

std::vector<std::string> TowerTestGame::FixtureFoldersWithoutStartingPieces() {
    return {std::string(TOWER_SOURCE_DIR) + "/tests/fixtures/no-starting-pieces", FixtureConfigFolder()};
}

std::string TowerTestGame::ShippedConfigFolder() {
    return std::string(TOWER_SOURCE_DIR) + "/assets/config";
}

std::string TowerTestGame::ShippedLangFolder() {
    return std::string(TOWER_SOURCE_DIR) + "/assets/lang";
}

std::string TowerTestGame::ShippedLayoutsFolder() {
    return std::string(TOWER_SOURCE_DIR) + "/assets/layouts";
}

// A later call drops the current match first, so don't keep the returned reference across calls.
TowerCurrentMatch& TowerTestGame::StartNewMatch(TowerTowerSlot slot) {
    game->selectedTowerSlot = slot;
    game->DropCurrentMatch();
    game->isPendingStartMatch = true;
    TowerCurrentMatch* match = game->OpenSelectedTowerOnMatchScreen();
    if (match == nullptr) {
        throw TowerError("the slot's saved match could not be opened");
    }
    return *match;
}

void TowerTestGame::Frame() {
    game->UpdateFrame();
    // A set hook replaces the three match steps below instead of adding to them; UpdateFrame runs
    // either way.
    if (matchScreenFrame) {
        matchScreenFrame();
    } else if (TowerCurrentMatch* match = game->CurrentMatch()) {
        match->RunFrameStartHousekeeping();
        match->UpdateTickTime();
        match->QuestManager().CheckPendingPrizeOncePerSecond();
    }
}

void TowerTestGame::AdvanceSeconds(int seconds) {
    // Time passes in one-second steps, so 120 seconds means 120 frames, not one long jump. Zero or
    // less runs none.
    for (int i = 0; i < seconds; ++i) {
        clock.Advance(1.0);
        Frame();
    }
}

// The ground floor comes on top of the counts: from an empty tower, 2 above and 1 below request
// four floors over 9 seconds.
TowerCurrentMatch& TowerTestGame::StartMatchWithFreeFloors(int above, int below, TowerTowerSlot slot) {
    TowerCurrentMatch& m = StartNewMatch(slot);
    if (m.GetTotalUnlockedFloors() == 0) {
        m.StartFloorConstruction(m.GroundFloorIndex(), true);
        AdvanceSeconds(2);
    }
    for (int i = 0; i < above; ++i) {
        // The index is read afresh each round, so the previous floor needs its two seconds to move
        // the limit.
        m.StartFloorConstruction(m.unlockedFloorIndexMax + 1, true);
        AdvanceSeconds(2);
    }
    for (int i = 0; i < below; ++i) {
        m.StartFloorConstruction(m.unlockedFloorIndexMin - 1, true);
        AdvanceSeconds(2);
    }
    AdvanceSeconds(1);
    return m;
}
