/*
 * Drains a queue of platform events into a snapshot that stays fixed until the next BeginFrame.
 * BeginFrame first clears what belongs to one frame only (finished touches, deltas, button
 * changes, keys, wheel), then hands events to Apply in arrival order. Apply returns false when an
 * event would hide a change already made this frame; that event and those behind it stay queued,
 * so order across fingers, buttons and keys is kept. Held buttons, positions and the quit request
 * carry over from frame to frame.
 */
#include "engine/TowerInput.h"

#include <algorithm>

#include "engine/TowerScreenCoords.h"

namespace {
bool IsValidButton(int button) {
    return button >= 0 && button < TowerInput::MOUSE_BUTTON_COUNT;
}
}  // namespace

void TowerInput::BeginFrame(TowerSize size) {
    // Set before any event is applied, because finger fractions and window pixels are converted
    // with this frame's size.
    screenSize = size;
    // Last frame's lifted and cancelled fingers are gone; the rest stand still until an event moves them.
    std::erase_if(touches, [](const TowerTouch& t) {
        return t.phase == TowerTouchPhase::ENDED || t.phase == TowerTouchPhase::CANCELLED;
    });
    for (auto& touch : touches) {
        touch.phase = TowerTouchPhase::STATIONARY;
        touch.delta = {};
    }
    fingersBegunThisFrame.clear();
    wentDown.fill(false);
    wentUp.fill(false);
    keys.fill(false);
    wheel = 0.0f;
    while (!pending.empty()) {
        // An event is removed only once applied. Down, up, down, up of one button queued together
        // therefore take four frames, one change in each.
        if (!Apply(pending.front())) {
            break;
        }
        pending.pop_front();
    }
}

// True means the event is used up, which includes events that are ignored; returning false for one
// that can never apply would block the queue for good.
bool TowerInput::Apply(const TowerInputEvent& event) {
    using Type = TowerInputEvent::Type;
    switch (event.type) {
        case Type::FINGER_DOWN: {
            // Checked before the lookup below, which would otherwise take a second down in the
            // same frame for a lost lift and erase a touch nobody has seen yet.
            if (std::find(fingersBegunThisFrame.begin(), fingersBegunThisFrame.end(), event.fingerId) !=
                fingersBegunThisFrame.end()) {
                return false;
            }
            TowerTouch* existing = FindTouch(event.fingerId);
            if (existing != nullptr && existing->phase != TowerTouchPhase::ENDED &&
                existing->phase != TowerTouchPhase::CANCELLED) {
                // A second down for a finger already down: the platform lost its lift; begin afresh.
                std::erase_if(touches, [&](const TowerTouch& t) { return t.fingerId == event.fingerId; });
            } else if (existing != nullptr) {
                // The finger lifted earlier this frame: its new touch waits so both are seen.
                return false;
            }
            TowerTouch touch;
            touch.fingerId = event.fingerId;
            touch.phase = TowerTouchPhase::BEGAN;
            touch.position = FingerToScreen(event.normalized);
            touch.startPosition = touch.position;
            touches.push_back(touch);
            fingersBegunThisFrame.push_back(event.fingerId);
            return true;
        }
        case Type::FINGER_MOVE: {
            TowerTouch* touch = FindTouch(event.fingerId);
            // A finger that never began is ignored.
            if (touch == nullptr) {
                return true;
            }
            // The lifted touch is removed by the next BeginFrame, so the waiting move then finds
            // no touch and is dropped, unless a new down came before it.
            if (touch->phase == TowerTouchPhase::ENDED || touch->phase == TowerTouchPhase::CANCELLED) {
                return false;
            }
            const TowerVec2 next = FingerToScreen(event.normalized);
            // Several moves in one frame add up: from x 10 to 14 and then to 20 gives a delta of
            // 10, while position holds just the last point.
            touch->delta += next - touch->position;
            touch->position = next;
            // BEGAN outranks MOVED, so a finger that lands and moves in one frame is still
            // reported as new; its startPosition stays at the landing point.
            if (touch->phase != TowerTouchPhase::BEGAN) {
                touch->phase = TowerTouchPhase::MOVED;
            }
            return true;
        }
        case Type::FINGER_UP:
        case Type::FINGER_CANCEL: {
            TowerTouch* touch = FindTouch(event.fingerId);
            if (touch == nullptr) {
                return true;
            }
            // A touch that began this frame turns STATIONARY at the next BeginFrame, and the
            // waiting lift is accepted then.
            if (touch->phase == TowerTouchPhase::BEGAN || touch->phase == TowerTouchPhase::ENDED ||
                touch->phase == TowerTouchPhase::CANCELLED) {
                return false;
            }
            const TowerVec2 next = FingerToScreen(event.normalized);
            // A cancel leaves the touch at its last known position and ignores the one in the
            // event.
            if (event.type == Type::FINGER_UP) {
                touch->delta += next - touch->position;
                touch->position = next;
            }
            touch->phase =
                event.type == Type::FINGER_UP ? TowerTouchPhase::ENDED : TowerTouchPhase::CANCELLED;
            return true;
        }
        case Type::MOUSE_DOWN:
        case Type::MOUSE_UP: {
            if (!IsValidButton(event.button)) {
                return true;
            }
            const auto b = static_cast<std::size_t>(event.button);
            const bool isDown = event.type == Type::MOUSE_DOWN;
            // A second change of the same button in one frame waits for the next frame.
            if (wentDown[b] || wentUp[b]) {
                return false;
            }
            // The position changes only after the wait check, so a postponed click does not move
            // the mouse ahead of its turn.
            mouseWindow = event.window;
            mouseScreen = WindowToScreen(event.window);
            hasMouse = true;
            if (isDown == held[b]) {
                // A release without a press (or a press while held) changes nothing but the position.
                return true;
            }
            held[b] = isDown;
            (isDown ? wentDown : wentUp)[b] = true;
            return true;
        }
        case Type::MOUSE_MOVE:
            mouseWindow = event.window;
            mouseScreen = WindowToScreen(event.window);
            hasMouse = true;
            return true;
        case Type::WHEEL:
            // Wheel events of one frame are summed, so steps of 1 and -1 cancel out.
            wheel += event.wheel;
            return true;
        case Type::KEY_DOWN:
            keys[static_cast<std::size_t>(event.key)] = true;
            return true;
        case Type::QUIT:
            // Stays set, as BeginFrame does not clear it.
            isQuitRequested = true;
            return true;
    }
    return true;
}

// The pointer is good only until touches is next added to or erased from.
TowerTouch* TowerInput::FindTouch(std::int64_t id) {
    for (auto& touch : touches) {
        if (touch.fingerId == id) {
            return &touch;
        }
    }
    return nullptr;
}

TowerVec2 TowerInput::FingerToScreen(TowerVec2 normalized) const {
    const TowerVec2 window{normalized.x * static_cast<float>(screenSize.w),
                           normalized.y * static_cast<float>(screenSize.h)};
    return WindowToScreen(window);
}

TowerVec2 TowerInput::WindowToScreen(TowerVec2 window) const {
    return TowerScreenCoords::WindowToScreen(window, static_cast<float>(screenSize.h));
}

bool TowerInput::GetMouseButtonDown(int button) const {
    return IsValidButton(button) && wentDown[static_cast<std::size_t>(button)];
}

bool TowerInput::GetMouseButtonUp(int button) const {
    return IsValidButton(button) && wentUp[static_cast<std::size_t>(button)];
}

bool TowerInput::GetMouseButton(int button) const {
    return IsValidButton(button) && held[static_cast<std::size_t>(button)];
}
