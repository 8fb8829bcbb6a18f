#pragma once

#include <string>

#include "core/TowerToastIconType.h"

// One icon as the screens draw it, with what its tap acts on. Objects are named by id or index,
// never held: the screen looks them up when the player taps.
struct TowerNotificationIcon {
    TowerToastIconType iconType = TowerToastIconType::TOASTICON_QUEST;
    // The prize the tap collects or the offer pays (free gift, great work, watch video).
    double prizeMoney = 0.0;
    int prizeGems = 0;
    int prizePeople = 0;
    int prizeDoubleIncomeMinutes = 0;
    // Quest: minutes to the next quest (0 while one runs) and the percent done.
    int questTimeLeftMinutes = 0;
    int questProgressPercent = 0;
    // Watch video: the elapsed part of the offer's life (0-1).
    float progressFactor = 0.0f;
    // Missing building: how many visitors missed it, the face, and the building that serves them.
    int missingCount = 0;
    bool isRedFace = false;
    std::string buildingCode;
    // Unreachable floor.
    int floorIndex = -1;
    // Double income: seconds left.
    int secondsLeft = 0;
};
