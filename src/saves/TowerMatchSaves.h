#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/TowerPorts.h"
#include "data/TowerSavePointReason.h"
#include "data/TowerSaveResult.h"

class TowerGameManager;
class TowerSaveLoadManager;

// The game's saves: the save/load manager over the platform's data folder, with the match's own
// mapping to and from the records. The program creates it before the game and attaches it after.
class TowerMatchSaves final : public ITowerSaveLoadPort {
  public:
    TowerMatchSaves();
    ~TowerMatchSaves() override;

    void Attach(TowerGameManager& game);

    void OfferSavePoint(TowerCurrentMatch& match) override;
    std::optional<TowerShortTowerInfo> ReadShortTowerInfo(int matchId) override;
    bool LoadMatch(int matchId) override;
    bool SaveMatchFilesNow(TowerCurrentMatch& match) override;

    // A save point that does not wait for the gap between saves (leaving, restarting, ...).
    TowerSaveResult OfferForcedSavePoint(TowerCurrentMatch& match, TowerSavePointReason reason);
    TowerSaveLoadManager& Manager();
    // Every save that failed so far, "match {id}: {why}", oldest first.
    const std::vector<std::string>& SaveFailures() const { return failures; }

  private:
    void Record(const TowerCurrentMatch& match, const TowerSaveResult& result);

    TowerGameManager* game = nullptr;
    std::unique_ptr<TowerSaveLoadManager> manager;
    std::vector<std::string> failures;
};
