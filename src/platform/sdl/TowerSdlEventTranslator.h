#pragma once

#include <optional>

#include "engine/TowerInputEvent.h"

union SDL_Event;

// SDL's events as the engine's input events. Mouse positions are scaled from window points to
// render-target pixels (they differ on high-DPI screens); mouse events SDL made up from touches
// are dropped.
class TowerSdlEventTranslator {
  public:
    static std::optional<TowerInputEvent> Translate(const SDL_Event& event, float pixelsPerPointX,
                                                    float pixelsPerPointY);
};
