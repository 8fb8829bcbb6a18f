#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/TowerInputEvent.h"

// One line of an input script.
struct TowerInputScriptEvent {
    enum class Verb { TAP_NAME, TAP, PRESS, RELEASE, DRAG, PINCH, WHEEL, KEY };
    // Frame index, counted from 0 (the first frame).
    long long frame = 0;
    Verb verb = Verb::TAP;
    // The element path of TAP_NAME.
    std::string name;
    // Window pixels, origin top-left: the point, or the start and end of a drag.
    TowerVec2 from;
    TowerVec2 to;
    // Frames a drag or pinch takes.
    int frames = 1;
    float pinchScale = 1.0f;
    float wheelSteps = 0.0f;
    TowerKey key = TowerKey::ESCAPE;
    int lineNumber = 0;
};

// A harness input script: one event per line, stamped by frame, '#' starts a comment:
//   F tap NAME | F tap X Y | F press X Y | F release X Y | F drag X1 Y1 X2 Y2 FRAMES |
//   F pinch X Y SCALE FRAMES | F wheel X Y N | F key esc|back|f11
class TowerInputScript {
  public:
    // The script's events in frame order, or "line N: what is wrong" for the first bad line.
    static std::variant<TowerInputScript, std::string> Parse(std::string_view text);

    const std::vector<TowerInputScriptEvent>& Events() const { return events; }

  private:
    std::vector<TowerInputScriptEvent> events;
};
