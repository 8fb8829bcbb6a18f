#pragma once

#include <optional>
#include <string>

#include "tutorial/TowerTutorialScreenEvent.h"

class TowerCurrentMatch;
class TowerTutorialManager;

// The match screen's part in the tutorial, for runs without a screen: it carries out what the guide
// asks (a mode, a group, a ghost, a building panel) once per revision, as the screen would, and turns
// the named reports a script sends into the screen state the tutorial reads.
class TowerTutorialHeadlessScreen {
  public:
    explicit TowerTutorialHeadlessScreen(TowerTutorialManager& tutorial) : tutorial(tutorial) {}

    // After every frame.
    void FollowGuide();
    // Nothing when the report applies now; otherwise why it cannot (no office to tap, no panel ...).
    std::optional<std::string> Report(TowerTutorialScreenEvent event, const TowerCurrentMatch& match);

  private:
    TowerTutorialManager& tutorial;
    int followedRevision = 0;
};
