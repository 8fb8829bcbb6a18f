#pragma once

#include "core/TowerInsightColourClass.h"
#include "engine/TowerColor.h"

// The visitor insight's colours: green flows, amber is busy, red is overloaded, purple is cut off.
// The legend's swatches in assets/ui/insight_view.json use the same ones.
class TowerInsightColours {
  public:
    // A building's frame; fully transparent for a building with nothing to tell.
    static TowerColor FrameOf(TowerInsightColourClass colourClass);
    // A floor's wash, lighter so the rooms still show through it.
    static TowerColor WashOf(TowerInsightColourClass colourClass);
};
