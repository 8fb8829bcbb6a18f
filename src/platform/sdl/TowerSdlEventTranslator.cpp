/*
 * Turns one SDL event into at most one engine event and keeps no state between calls. An empty
 * result means there is nothing for the engine to handle, as with key releases, unmapped buttons
 * and event types without a case here.
 */
#include "platform/sdl/TowerSdlEventTranslator.h"

#include <SDL.h>

namespace {
// SDL numbers the middle button 2 and the right one 3, but here right is 1 and middle is 2, so
// subtracting one from SDL's number would swap them.
std::optional<int> ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return std::nullopt;
    }
}
}  // namespace

std::optional<TowerInputEvent> TowerSdlEventTranslator::Translate(const SDL_Event& e, float sx, float sy) {
    using Type = TowerInputEvent::Type;
    switch (e.type) {
        case SDL_QUIT: {
            TowerInputEvent quit;
            quit.type = Type::QUIT;
            return quit;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Type type = e.type == SDL_FINGERDOWN ? Type::FINGER_DOWN
                              : e.type == SDL_FINGERUP ? Type::FINGER_UP
                                                       : Type::FINGER_MOVE;
            // SDL gives finger positions as fractions of the window, 0 to 1, so sx and sy are not
            // applied; mouse positions below are in pixels.
            return TowerInputEvent::Finger(type, static_cast<std::int64_t>(e.tfinger.fingerId),
                                           {e.tfinger.x, e.tfinger.y});
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const auto button = ButtonIndex(e.button.button);
            // TowerSdlContext turns SDL's touch-made mouse events off by a hint; this test still
            // keeps a tap from counting twice if one arrives.
            if (e.button.which == SDL_TOUCH_MOUSEID || !button) {
                return std::nullopt;
            }
            // With sx at 2, a click at window x 400 is reported at pixel 800.
            return TowerInputEvent::Mouse(
                e.type == SDL_MOUSEBUTTONDOWN ? Type::MOUSE_DOWN : Type::MOUSE_UP,
                {static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy}, *button);
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) {
                return std::nullopt;
            }
            return TowerInputEvent::Mouse(
                Type::MOUSE_MOVE, {static_cast<float>(e.motion.x) * sx, static_cast<float>(e.motion.y) * sy});
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) {
                return std::nullopt;
            }
            float steps = e.wheel.preciseY;
            // A flipped wheel reports the opposite sign, so negating it gives one meaning to both
            // settings: -1.5 flipped becomes 1.5.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                steps = -steps;
            }
            return TowerInputEvent::Wheel(steps);
        }
        case SDL_KEYDOWN:
            // A held key sends repeated key-down events; passing on just the first makes one press
            // act once.
            if (e.key.repeat != 0) {
                return std::nullopt;
            }
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                    return TowerInputEvent::Key(TowerKey::ESCAPE);
                case SDLK_AC_BACK:
                    return TowerInputEvent::Key(TowerKey::BACK);
                case SDLK_F11:
                    return TowerInputEvent::Key(TowerKey::F11);
                default:
                    return std::nullopt;
            }
        default:
            return std::nullopt;
    }
}
