/*
 * Expands script events into low-level input events and feeds them to TowerInput at the right
 * frames. InjectFrame starts the script events that are due, Start spreads each over the current
 * and later frames in the scheduled map, and InjectFrame then queues the entries for the current
 * frame. Call it for each frame in increasing order, before TowerInput::BeginFrame, so that the
 * events take effect in that same frame. The script must already be sorted by frame, as Parse
 * leaves it.
 */
#include "engine/TowerInputScriptPlayer.h"

#include <algorithm>

#include "engine/TowerInput.h"

namespace {
// TowerInput multiplies these fractions by its screen size again, so both sizes must match for the
// finger to land on the intended pixel. An empty window gives 0 instead of a division by zero.
TowerVec2 Normalized(TowerVec2 window, TowerSize size) {
    return {size.w > 0 ? window.x / static_cast<float>(size.w) : 0.0f,
            size.h > 0 ? window.y / static_cast<float>(size.h) : 0.0f};
}

TowerVec2 Lerp(TowerVec2 a, TowerVec2 b, float t) {
    return a + (b - a) * t;
}
}  // namespace

TowerInputScriptPlayer::TowerInputScriptPlayer(TowerInputScript s) : script(std::move(s)) {}

std::optional<std::string> TowerInputScriptPlayer::InjectFrame(long long frame, TowerInput& input,
                                                               TowerSize windowSize,
                                                               const ElementFinder& findElement) {
    const auto& events = script.Events();
    // Events stamped for frames already gone (a script starting before the run) play now.
    while (nextEvent < events.size() && events[nextEvent].frame <= frame) {
        // The index moves on before the event is tried, so a name that is not found is not looked
        // up again by a later call.
        const TowerInputScriptEvent& e = events[nextEvent++];
        TowerVec2 point = e.from;
        if (e.verb == TowerInputScriptEvent::Verb::TAP_NAME) {
            // Looked up when the tap starts, not when the script is loaded, so an element may
            // appear during the run. Without a finder, a named tap fails like an unknown name.
            const auto centre = findElement ? findElement(e.name) : std::nullopt;
            if (!centre) {
                return "line " + std::to_string(e.lineNumber) + ": no element \"" + e.name +
                       "\" is shown at frame " + std::to_string(frame);
            }
            point = *centre;
        }
        Start(e, windowSize, point, frame);
    }
    // Read after the loop above, because Start may have just added entries for this very frame.
    // Entries with equal keys come out in insertion order, which keeps a move ahead of its press.
    const auto [begin, end] = scheduled.equal_range(frame);
    for (auto it = begin; it != end; ++it) {
        input.QueueEvent(it->second);
    }
    // Erases from the beginning, so entries for a frame that was passed over go too, without
    // having been queued.
    scheduled.erase(scheduled.begin(), end);
    return std::nullopt;
}

void TowerInputScriptPlayer::Start(const TowerInputScriptEvent& e, TowerSize windowSize, TowerVec2 point,
                                   long long currentFrame) {
    using Verb = TowerInputScriptEvent::Verb;
    using Type = TowerInputEvent::Type;
    // A late event is shifted as a whole: a tap stamped 2 but started at frame 5 presses at 5 and
    // releases at 6.
    const long long f = std::max(e.frame, currentFrame);
    switch (e.verb) {
        case Verb::TAP_NAME:
        case Verb::TAP:
            At(f, TowerInputEvent::Mouse(Type::MOUSE_MOVE, point));
            At(f, TowerInputEvent::Mouse(Type::MOUSE_DOWN, point));
            At(f + 1, TowerInputEvent::Mouse(Type::MOUSE_UP, point));
            break;
        case Verb::PRESS:
            At(f, TowerInputEvent::Mouse(Type::MOUSE_MOVE, point));
            At(f, TowerInputEvent::Mouse(Type::MOUSE_DOWN, point));
            break;
        case Verb::RELEASE:
            At(f, TowerInputEvent::Mouse(Type::MOUSE_MOVE, point));
            At(f, TowerInputEvent::Mouse(Type::MOUSE_UP, point));
            break;
        case Verb::DRAG:
            At(f, TowerInputEvent::Mouse(Type::MOUSE_MOVE, e.from));
            At(f, TowerInputEvent::Mouse(Type::MOUSE_DOWN, e.from));
            // Starts at 1 because the press already sits on the start point. From x 100 to 200 in
            // 4 frames, the moves go to 125, 150, 175 and 200, and the release follows on the
            // fifth frame.
            for (int k = 1; k <= e.frames; ++k) {
                const float t = static_cast<float>(k) / static_cast<float>(e.frames);
                At(f + k, TowerInputEvent::Mouse(Type::MOUSE_MOVE, Lerp(e.from, e.to, t)));
            }
            At(f + e.frames + 1, TowerInputEvent::Mouse(Type::MOUSE_UP, e.to));
            break;
        case Verb::PINCH: {
            // Each finger is half the distance from the centre, on a horizontal line. With SCALE 2
            // the offset grows from 100 to 200 pixels, so the fingers end 400 apart.
            const TowerVec2 half{PINCH_START_DISTANCE * 0.5f, 0.0f};
            const TowerVec2 halfEnd = half * e.pinchScale;
            At(f, TowerInputEvent::Finger(Type::FINGER_DOWN, PINCH_FINGER_ID,
                                          Normalized(point - half, windowSize)));
            At(f, TowerInputEvent::Finger(Type::FINGER_DOWN, PINCH_FINGER_ID + 1,
                                          Normalized(point + half, windowSize)));
            for (int k = 1; k <= e.frames; ++k) {
                const float t = static_cast<float>(k) / static_cast<float>(e.frames);
                // The offset is interpolated once and applied with opposite signs, which keeps the
                // midpoint on the given point.
                const TowerVec2 h = Lerp(half, halfEnd, t);
                At(f + k, TowerInputEvent::Finger(Type::FINGER_MOVE, PINCH_FINGER_ID,
                                                  Normalized(point - h, windowSize)));
                At(f + k, TowerInputEvent::Finger(Type::FINGER_MOVE, PINCH_FINGER_ID + 1,
                                                  Normalized(point + h, windowSize)));
            }
            // Lifted where the last move ended, since TowerInput adds any shift in a lift to the
            // touch's delta.
            At(f + e.frames + 1, TowerInputEvent::Finger(Type::FINGER_UP, PINCH_FINGER_ID,
                                                         Normalized(point - halfEnd, windowSize)));
            At(f + e.frames + 1, TowerInputEvent::Finger(Type::FINGER_UP, PINCH_FINGER_ID + 1,
                                                         Normalized(point + halfEnd, windowSize)));
            break;
        }
        case Verb::WHEEL:
            At(f, TowerInputEvent::Mouse(Type::MOUSE_MOVE, point));
            At(f, TowerInputEvent::Wheel(e.wheelSteps));
            break;
        case Verb::KEY:
            At(f, TowerInputEvent::Key(e.key));
            break;
    }
}

// Meant to be asked after InjectFrame for the same frame, which moves due script events into the
// map. The map is sorted, so its last key is the latest frame still to play; a tap at frame 7
// keeps this false until frame 8.
bool TowerInputScriptPlayer::IsFinishedAfter(long long frame) const {
    if (nextEvent < script.Events().size()) {
        return false;
    }
    return scheduled.empty() || scheduled.rbegin()->first <= frame;
}
