#pragma once

#include <optional>
#include <string>
#include <vector>

#include <cairo.h>

#include "TowerArtColor.h"
#include "TowerArtEnvironment.h"
#include "TowerArtRandom.h"

class TowerArtLibrary;
struct TowerArtArgument;
struct TowerArtSpriteInstance;
struct TowerArtStatement;

// Draws one sprite's description onto a cairo context whose units are 1x pixels (the renderer
// scales the context for 2x). Faults are TowerArtErrors naming the file, the line, the sprite
// and the part being drawn.
class TowerArtPainter {
  public:
    TowerArtPainter(const TowerArtLibrary& library, cairo_t* cr, const TowerArtSpriteInstance& sprite,
                    int nesting = 0);

    void Paint();

  private:
    void Run(const std::vector<TowerArtStatement>& body, TowerArtEnvironment& environment);
    void Execute(const TowerArtStatement& s, TowerArtEnvironment& environment);
    void ExecuteUse(const TowerArtStatement& s, TowerArtEnvironment& environment);
    void ExecuteStamp(const TowerArtStatement& s, TowerArtEnvironment& environment);
    void ExecuteGradient(const TowerArtStatement& s, TowerArtEnvironment& environment);

    double Number(const TowerArtArgument& arg, const TowerArtEnvironment& environment);
    double OptionNumber(const TowerArtStatement& s, const char* name, double fallback,
                        const TowerArtEnvironment& environment);
    std::optional<TowerArtColor> Colour(const std::string& word, const TowerArtEnvironment& environment);
    // "$name", "${name}" and "${expression}" replaced by their values.
    std::string Substitute(const std::string& word, const TowerArtEnvironment& environment);
    void SetSource(const TowerArtColor& colour);
    void FillAndStroke(const TowerArtStatement& s, const TowerArtArgument& fill,
                       const TowerArtEnvironment& environment);
    void StrokePath(const TowerArtStatement& s, const TowerArtArgument& colour, double width,
                    const TowerArtEnvironment& environment, bool isOpenPath);
    void RoundedRectangle(double x, double y, double w, double h, double r);

    const TowerArtLibrary& library;
    cairo_t* cr;
    const TowerArtSpriteInstance& sprite;
    TowerArtRandom random;
    int nesting = 0;
    std::vector<std::string> partStack;
};
