#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TowerInputScript.h"
#include "engine/TowerRect.h"

class TowerInput;

// Plays an input script into the input layer, frame by frame: a tap is a press on its frame and the
// release on the next; a drag presses, moves over FRAMES frames and releases on the frame after; a
// pinch puts two fingers 200 pixels apart around the point and moves them to SCALE times that.
class TowerInputScriptPlayer {
  public:
    // The centre of a named element in window pixels, or nothing when no such element is shown.
    using ElementFinder = std::function<std::optional<TowerVec2>(std::string_view)>;

    static constexpr float PINCH_START_DISTANCE = 200.0f;
    static constexpr long long PINCH_FINGER_ID = 9001;

    explicit TowerInputScriptPlayer(TowerInputScript script);

    // Queues the events of this frame. An error ("line N: ...") when a named element is not shown.
    std::optional<std::string> InjectFrame(long long frame, TowerInput& input, TowerSize windowSize,
                                           const ElementFinder& findElement);
    // No event is left to queue after this frame.
    bool IsFinishedAfter(long long frame) const;

  private:
    // Schedules the low-level events of a script event, from its frame or the current one if later.
    void Start(const TowerInputScriptEvent& e, TowerSize windowSize, TowerVec2 point, long long currentFrame);
    void At(long long frame, TowerInputEvent event) { scheduled.emplace(frame, event); }

    TowerInputScript script;
    std::size_t nextEvent = 0;
    std::multimap<long long, TowerInputEvent> scheduled;
};
