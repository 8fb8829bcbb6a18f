/*
 * Holds a person's current objective with its progress and counters. Starting a new objective
 * clears the old one completely, so no time, attempts or bad-rating mark carries over.
 */
#pragma once

#include <optional>

#include "base/TowerSharedEnums.h"
#include "model/TowerCharacterObjectiveState.h"

// The objective a person pursues and how it is going.
struct TowerCharacterObjectiveData {
    void InitializeWithGoalType(TowerCharacterObjectiveType type) {
        // Must come first, since it also clears the type and the flag set below.
        ResetState();
        objectiveType = type;
        isInitialized = true;
    }
    // Repeats the member initializers; a new field has to be reset here too.
    void ResetState() {
        objectiveType.reset();
        objectiveState = TowerCharacterObjectiveState::NOT_STARTED;
        isInitialized = false;
        realSecondsInsideGoalBuilding = 0.0f;
        hasAlreadyGivenBadRating = false;
        totalAttempts = 0;
        lastAttemptStartedTime = -99;
        totalSecondsPursued = 0;
    }

    std::optional<TowerCharacterObjectiveType> objectiveType;
    TowerCharacterObjectiveState objectiveState = TowerCharacterObjectiveState::NOT_STARTED;
    bool isInitialized = false;
    float realSecondsInsideGoalBuilding = 0.0f;
    bool hasAlreadyGivenBadRating = false;
    // For development logs only.
    int totalAttempts = 0;
    int lastAttemptStartedTime = -99;
    int totalSecondsPursued = 0;
};
