#pragma once

#include <string>
#include <utility>

// A variable of a sprite description: a number (sizes, levels, loop counters) or a text (a colour
// or a name handed to a part).
struct TowerArtValue {
    bool isNumber = true;
    double number = 0.0;
    std::string text;

    static TowerArtValue Number(double value) { return {true, value, {}}; }
    static TowerArtValue Text(std::string value) { return {false, 0.0, std::move(value)}; }

    // The text a "$name" stands for inside a colour or a name: numbers without a needless ".0".
    std::string AsText() const;
};
