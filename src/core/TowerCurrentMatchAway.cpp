// The match's tally of a long absence while it is caught up, and the summary it leaves for the
// "while you were away" panel. It only reads the match; nothing the simulation does depends on it.

#include <algorithm>

#include "base/TowerConstants.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerPathfindingManager.h"

// Runs before the frame's first tick, so the opening snapshot shows the match as the player left
// it. A tally already active is kept, because catching up can take several frames and a second
// start would replace that snapshot. A backlog of exactly MIN_ABSENCE_SECONDS starts none.
void TowerCurrentMatch::BeginAwayTallyIfLongAbsence(int backlogSeconds, int secondsAway) {
    if (awayTally.IsActive() || backlogSeconds <= TowerMatchAwayTally::MIN_ABSENCE_SECONDS) {
        return;
    }
    const int totalFloors = GetTowerDef().totalFloors;
    // A negative floor count is raised to 0 first, since cast to size_t it would ask for an
    // enormous vector.
    std::vector<bool> reachable(static_cast<std::size_t>(std::max(totalFloors, 0)), false);
    // Both ends are clamped to the vector's range, as f is its index. Floors outside the unlocked
    // range stay false.
    for (int f = std::max(unlockedFloorIndexMin, 0); f <= std::min(unlockedFloorIndexMax, totalFloors - 1);
         ++f) {
        reachable[static_cast<std::size_t>(f)] =
            GetFloor(f) != nullptr && verticalPathfinding->IsFloorReachable(f);
    }
    // secondsAway was measured before the clock cut the absence to the idle limit. With a limit of
    // 1000, an absence of 1300 gives 300 dropped seconds and one of 800 gives 0.
    const int dropped =
        std::max(0, secondsAway - TowerConstants::SIMULATION_MAX_TIME_IDLE_PROCESSING_TIME_SECONDS);
    awayTally.Begin(TakeAwayTallySnapshot(), secondsAway, dropped, std::move(reachable));
}

// Must follow the frame's ticks, since both the floor check and the closing snapshot describe the
// state those ticks left.
void TowerCurrentMatch::EndAwayTallyFrame(int ticks) {
    if (!awayTally.IsActive()) {
        return;
    }
    awayTally.OnFrameEnd(ticks, FindUnreachableFloors());
    // The frame that measured no more than a frame's pace has run the rest: caught up.
    if (!clock.IsPausedDueToSimulation()) {
        awayTally.End(TakeAwayTallySnapshot());
    }
}

TowerMatchAwayTally::Snapshot TowerCurrentMatch::TakeAwayTallySnapshot() const {
    TowerMatchAwayTally::Snapshot snapshot;
    snapshot.money = currentMoney;
    snapshot.totalReleased = visitorFlow.totalReleasedPeopleCount;
    snapshot.totalExited = totalExitedPeopleCount;
    snapshot.questsCompleted = quests.totalQuestsComplete;
    snapshot.questsCreated = quests.totalQuestsCreated;
    if (const auto& quest = quests.currentActiveQuest) {
        snapshot.quest.hasQuest = true;
        snapshot.quest.buildingCode = quest->refBuildingCode;
        snapshot.quest.buildingsBuilt = quest->GetQuestProgressCount();
        snapshot.quest.buildingsAsked = quest->questTotalBuildings;
        snapshot.quest.isFinished = quest->isFinished;
        // A finished quest whose prize has already been handed over is not due, so both flags are
        // needed.
        snapshot.quest.isPrizeDue = quest->isFinished && quest->isPendingGivePrize;
    }
    snapshot.bannerIncomeWaiting = notifications.bannerAccumulatedMoneyIncome;
    snapshot.billboardIncomeWaiting = notifications.nativeAccumulatedMoneyIncome;
    return snapshot;
}

// Until InitializeLoadedMatch has rebuilt the transports, the paths can't answer for a loaded
// tower. Every floor counts as reachable meanwhile, which avoids false reports.
bool TowerCurrentMatch::IsFloorReachableNow(int floorIndex) {
    return isPendingInitializeLoadedMatch || verticalPathfinding->IsFloorReachable(floorIndex);
}

std::vector<int> TowerCurrentMatch::FindUnreachableFloors() {
    std::vector<int> unreachable;
    for (int f = unlockedFloorIndexMin; f <= unlockedFloorIndexMax; ++f) {
        if (GetFloor(f) != nullptr && !IsFloorReachableNow(f)) {
            unreachable.push_back(f);
        }
    }
    return unreachable;
}
