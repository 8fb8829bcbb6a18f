#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <cairo.h>

#include "TowerArtColor.h"

// A small stroke font drawn with lines, defined in the descriptions ("glyph A 0,6 0,1 ..."): the
// few words on icons and the names on the contact sheet, the same on every machine (no system
// fonts). Glyphs sit on a grid 4 wide and 6 high, y down, the baseline at 6.
class TowerArtFont {
  public:
    using Stroke = std::vector<std::pair<double, double>>;

    void Define(char character, std::vector<Stroke> strokes);
    bool Has(char character) const;

    enum class Align { LEFT, CENTER, RIGHT };
    // Text whose top-left (for LEFT) sits at x, y, letters size high, lines width wide.
    void Draw(cairo_t* cr, double x, double y, double size, double width, const TowerArtColor& colour,
              std::string_view text, Align align) const;
    double Measure(std::string_view text, double size) const;

  private:
    const std::vector<Stroke>* Find(char character) const;

    std::map<char, std::vector<Stroke>> glyphs;
};
