#pragma once

// Where along a flight of stairs or an escalator a person inside it is drawn, as factors of the
// building's width and height (0, 0 its bottom-left corner). Stairs move people in steps of a
// tenth of the flight, escalators smoothly.
struct TowerStairsTraversal {
    float factorX = 0.0f;
    float factorY = 0.0f;
    bool isLookingRight = true;

    // secondsInside: the person's whole seconds inside; secondsSinceCountGrew: real time since that
    // count last went up (it smooths the motion between simulation seconds); traversalSeconds: how long
    // the crossing takes (a crossing of no time is already over).
    static float Progress(float secondsInside, float secondsSinceCountGrew, float traversalSeconds,
                          bool isEscalator);
    static TowerStairsTraversal At(float progress, bool isGoingDown);
};
