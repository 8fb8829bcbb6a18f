/*
 * Builds plain strings from a match so that two runs can be compared with string equality. One
 * string lists each person's state in a fixed field order, and the other joins the save texts
 * built from the match's save data.
 */
#include "support/TowerGameStateText.h"

#include <sstream>

#include "core/TowerCurrentMatch.h"
#include "model/TowerCharacterRaw.h"
#include "saves/TowerSaveLoadManager.h"

std::string TowerPeopleStateText(TowerCurrentMatch& m) {
    std::ostringstream out;
    // List order is kept, so the same people in another order give a different text.
    for (const auto& owned : m.allCharsInsideTowerList) {
        TowerCharacterRaw& p = *owned;
        // This changes the person, and must come before the time fields are read.
        p.EndRest();
        const TowerCharacterTarget& t = p.currentGoalTarget;
        const TowerCharacterObjectiveData& goal = t.goalData;
        // An objective without a type prints as -1, which keeps the number of columns the same.
        out << p.characterId << ' ' << static_cast<int>(p.currentMajorState) << ' '
            << static_cast<int>(p.moveState) << ' ' << p.currentPos.ToString() << ' '
            << p.timeOnCurrentBuilding << ' ' << p.timeOnCurrentQueue << ' ' << p.cacheCurrentBuildingInsideId
            << ' ' << p.willStartExitingTowerAtTime << ' ' << p.lastCheckFinishGoalDueToTimeElapsedRealSeconds
            << ' ' << p.allocatedParkingSpotId << ' ' << p.isCharDeleted << ' ' << t.isInitialized << ' '
            << t.finalTargetBuildingId << ' ' << t.CountMovementSteps() << ' '
            << (goal.objectiveType ? static_cast<int>(*goal.objectiveType) : -1) << ' '
            << static_cast<int>(goal.objectiveState) << ' ' << goal.realSecondsInsideGoalBuilding << ' '
            << goal.totalSecondsPursued << ' ' << goal.totalAttempts << '\n';
    }
    return out.str();
}

std::string TowerSavedTexts(TowerCurrentMatch& m) {
    std::string all;
    for (const std::string& text : TowerSaveLoadManager::BuildSaveTexts(m.BuildSaveDataMatch())) {
        all += text;
    }
    return all;
}
