/*
 * Turns the first touch or the left mouse button into presses, clicks, drags and glides on a
 * canvas. Each frame Update reads the pointer, runs Begin on a new press, Move while the pointer
 * is down and End on the lift, then lets the scroll views glide. Between frames the gesture lives
 * in two element paths, the start and last points and a smoothed drag velocity. A drag empties the
 * press path, so one gesture ends as a click or as a scroll, not as both.
 */
#include "engine/TowerUiPointer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/TowerInput.h"
#include "engine/TowerScreenCoords.h"
#include "engine/TowerUiCanvas.h"

namespace {
struct PointerFrame {
    bool isPresent = false;
    bool began = false;
    bool ended = false;
    TowerVec2 window;
};

PointerFrame ReadPointer(const TowerInput& input) {
    PointerFrame p;
    const float h = static_cast<float>(input.ScreenSize().h);
    if (!input.Touches().empty()) {
        const TowerTouch& t = input.Touches().front();
        p.isPresent = true;
        p.window = TowerScreenCoords::ScreenToWindow(t.position, h);
        p.began = t.phase == TowerTouchPhase::BEGAN;
        // A cancelled touch ends its gesture, without a click.
        p.ended = t.phase == TowerTouchPhase::ENDED || t.phase == TowerTouchPhase::CANCELLED;
        return p;
    }
    // Testing the button-up as well keeps the pointer present in the frame of the lift; otherwise
    // that frame could pass for a vanished pointer and lose its click.
    if (input.GetMouseButton(0) || input.GetMouseButtonUp(0)) {
        p.isPresent = true;
        p.window = input.MouseWindowPosition();
        p.began = input.GetMouseButtonDown(0);
        p.ended = input.GetMouseButtonUp(0);
    }
    return p;
}

bool IsCancelled(const TowerInput& input) {
    return !input.Touches().empty() && input.Touches().front().phase == TowerTouchPhase::CANCELLED;
}

TowerUiElement* NearestWith(TowerUiElement* e, bool (*has)(const TowerUiElement&)) {
    for (; e != nullptr; e = e->Parent()) {
        if (has(*e)) {
            return e;
        }
    }
    return nullptr;
}
}  // namespace

// Null when nothing was pressed, when the path no longer leads anywhere, or when the element found
// there has neither button nor toggle. Callers must check it each time.
TowerUiElement* TowerUiPointer::PressTarget(const TowerUiCanvas& canvas) const {
    TowerUiElement* e = pressPath.empty() ? nullptr : canvas.Find(pressPath);
    return e != nullptr && (e->button || e->toggle) ? e : nullptr;
}

TowerUiElement* TowerUiPointer::ScrollTarget(const TowerUiCanvas& canvas) const {
    TowerUiElement* e = scrollPath.empty() ? nullptr : canvas.Find(scrollPath);
    return e != nullptr && e->scroll ? e : nullptr;
}

void TowerUiPointer::Reset(TowerUiCanvas& canvas) {
    // Both targets are found through the paths, so their flags have to be cleared before the paths
    // are.
    if (TowerUiElement* press = PressTarget(canvas); press != nullptr && press->button) {
        press->button->isPressed = false;
    }
    if (TowerUiElement* scroll = ScrollTarget(canvas)) {
        scroll->scroll->isDragging = false;
    }
    isDown = false;
    isDragging = false;
    pressPath.clear();
    scrollPath.clear();
}

void TowerUiPointer::Update(TowerUiCanvas& canvas, const TowerInput& input, float deltaSeconds) {
    const PointerFrame p = ReadPointer(input);
    // Begin sets a path only when it finds an element and leaves isDragging alone, so the old
    // gesture must be reset first. A press and lift in the same frame run through Begin, Move and
    // End here and can still click.
    if (p.began) {
        Reset(canvas);
        Begin(canvas, p.window);
    }
    if (isDown && p.isPresent) {
        // The lifting frame's position counts, its standstill does not slow the glide.
        Move(canvas, p.window, p.ended ? 0.0f : deltaSeconds);
        if (p.ended) {
            if (IsCancelled(input)) {
                pressPath.clear();
            }
            End(canvas, p.window);
        }
    } else if (isDown && !p.isPresent) {
        // The pointer vanished without a lift (focus lost): no click.
        pressPath.clear();
        End(canvas, last);
    }
    GlideAll(canvas.Root(), deltaSeconds);
}

void TowerUiPointer::Begin(TowerUiCanvas& canvas, TowerVec2 windowPoint) {
    isDown = true;
    start = windowPoint;
    last = windowPoint;
    dragVelocity = {};
    hasDragVelocity = false;
    TowerUiElement* hit = canvas.HitTest(windowPoint);
    TowerUiElement* press = NearestWith(
        hit, [](const TowerUiElement& e) { return e.button.has_value() || e.toggle.has_value(); });
    // Only the nearest control counts: a disabled button takes the hit without a press, even if an
    // enabled control lies further up.
    if (press != nullptr && press->IsEnabled()) {
        pressPath = press->Path();
        if (press->button) {
            press->button->isPressed = true;
        }
    }
    if (TowerUiElement* scroll =
            NearestWith(hit, [](const TowerUiElement& e) { return e.scroll.has_value(); })) {
        scrollPath = scroll->Path();
        // A finger on a gliding list stops it.
        scroll->scroll->velocity = {};
    }
}

void TowerUiPointer::Move(TowerUiCanvas& canvas, TowerVec2 windowPoint, float deltaSeconds) {
    const float scale = canvas.Scale();
    const TowerVec2 moved = windowPoint - start;
    TowerUiElement* scroll = ScrollTarget(canvas);
    TowerUiElement* press = PressTarget(canvas);
    // Measured from the start point, so slow movement adds up too. At scale 2 the threshold is 10
    // * 2 = 20 window pixels.
    if (!isDragging && scroll != nullptr && moved.Length() >= DRAG_THRESHOLD_UNITS * scale) {
        isDragging = true;
        scroll->scroll->isDragging = true;
        if (press != nullptr && press->button) {
            press->button->isPressed = false;
        }
        press = nullptr;
        pressPath.clear();
    }
    if (isDragging && scroll != nullptr) {
        TowerUiScroll& s = *scroll->scroll;
        const TowerVec2 step = (windowPoint - last) * (1.0f / scale);
        // The offset runs against the pointer: at scale 2, y going from 300 to 280 is a step of
        // -10 units and raises the offset by 10. The clamps need a maxOffset that is not negative.
        const TowerVec2 change{s.isHorizontal ? -step.x : 0.0f, s.isVertical ? -step.y : 0.0f};
        s.offset = {std::clamp(s.offset.x + change.x, 0.0f, s.maxOffset.x),
                    std::clamp(s.offset.y + change.y, 0.0f, s.maxOffset.y)};
        if (deltaSeconds > 0.0f) {
            // Smoothed over a few frames so one jittery frame does not decide the glide.
            const TowerVec2 frameVelocity = change * (1.0f / deltaSeconds);
            // The first measured frame counts whole, as averaging it with zero would halve a short
            // flick. After that 200 and a new 400 give 300, and each frame held still halves the
            // speed.
            dragVelocity = hasDragVelocity ? dragVelocity * 0.5f + frameVelocity * 0.5f : frameVelocity;
            hasDragVelocity = true;
        }
    } else if (press != nullptr && press->button) {
        // The button looks pressed only while the pointer is over it, so sliding off and back on
        // restores the look and the click.
        press->button->isPressed = IsUnder(press, canvas.HitTest(windowPoint));
    }
    last = windowPoint;
}

void TowerUiPointer::End(TowerUiCanvas& canvas, TowerVec2 windowPoint) {
    TowerUiElement* press = PressTarget(canvas);
    if (TowerUiElement* scroll = ScrollTarget(canvas)) {
        scroll->scroll->isDragging = false;
        if (isDragging) {
            scroll->scroll->velocity = dragVelocity;
        }
    }
    if (press != nullptr && press->button) {
        press->button->isPressed = false;
    }
    // Decided before the state below is cleared, since it needs isDragging and the press element.
    const bool isClick = !isDragging && press != nullptr && IsUnder(press, canvas.HitTest(windowPoint));
    isDown = false;
    isDragging = false;
    pressPath.clear();
    scrollPath.clear();
    // Last: the click's callback may rebuild the layout and destroy the element.
    if (isClick) {
        Click(canvas, *press);
    }
}

void TowerUiPointer::Click(TowerUiCanvas& canvas, TowerUiElement& element) {
    // Checked again because the control may have been disabled between press and lift.
    if (element.button && element.button->isEnabled) {
        // Copies: the callback may rebuild the layout and destroy this element.
        const auto callback = element.button->onClick;
        const std::string eventName = element.button->eventName;
        canvas.SendEvent(eventName, element);
        if (callback) {
            callback();
        }
    } else if (element.toggle && element.toggle->isEnabled) {
        // Flipped before the event goes out, so its receivers already find the new state; the
        // callback gets a copy of it.
        element.toggle->isOn = !element.toggle->isOn;
        const auto callback = element.toggle->onChanged;
        const bool isOn = element.toggle->isOn;
        const std::string eventName = element.toggle->eventName;
        canvas.SendEvent(eventName, element);
        if (callback) {
            callback(isOn);
        }
    }
}

// An element counts as under itself, and a null element (nothing hit) is under nothing. This lets
// a hit on a button's label count for the button.
bool TowerUiPointer::IsUnder(const TowerUiElement* ancestor, const TowerUiElement* element) {
    for (; element != nullptr; element = element->Parent()) {
        if (element == ancestor) {
            return true;
        }
    }
    return false;
}

void TowerUiPointer::GlideAll(TowerUiElement& element, float deltaSeconds) {
    // A dragged view is left out, or its old velocity would move it on top of the finger's own
    // steps.
    if (element.scroll && !element.scroll->isDragging) {
        Glide(element, deltaSeconds);
    }
    for (const auto& child : element.Children()) {
        GlideAll(*child, deltaSeconds);
    }
}

void TowerUiPointer::Glide(TowerUiElement& element, float deltaSeconds) {
    TowerUiScroll& s = *element.scroll;
    // Content that shrank (a shorter list) pulls the offset back inside.
    s.offset = {std::clamp(s.offset.x, 0.0f, s.maxOffset.x), std::clamp(s.offset.y, 0.0f, s.maxOffset.y)};
    // Tested after the clamp above, so a resting view is pulled back inside too.
    if (s.velocity.Length() < MIN_GLIDE_SPEED || deltaSeconds <= 0.0f) {
        s.velocity = {};
        return;
    }
    const TowerVec2 next = s.offset + s.velocity * deltaSeconds;
    const TowerVec2 clamped{std::clamp(next.x, 0.0f, s.maxOffset.x), std::clamp(next.y, 0.0f, s.maxOffset.y)};
    // An end stops the glide on that axis.
    if (clamped.x != next.x) {
        s.velocity.x = 0.0f;
    }
    if (clamped.y != next.y) {
        s.velocity.y = 0.0f;
    }
    s.offset = clamped;
    // The power makes the slowdown depend on time, not on frame count: at a rate of 0.135, a speed
    // of 1000 falls to 135 after one second, whether in 30 steps or 60.
    s.velocity = s.velocity * std::pow(s.decelerationRate, deltaSeconds);
}
