/*
 * Draws and measures text with glyphs made of strokes on a small grid. Define fills the glyph
 * table; Draw looks each character up with Find and traces its strokes with cairo, scaled from
 * grid units to the wanted size. Every character advances the pen equally, so Measure needs only
 * the length of the text.
 */
#include "TowerArtFont.h"

#include <cctype>

namespace {
constexpr double GRID_HEIGHT = 6.0;
constexpr double ADVANCE = 5.5;  // glyph width 4 and a gap of 1.5, in grid units
}  // namespace

// Defining a character again replaces its strokes.
void TowerArtFont::Define(char character, std::vector<Stroke> strokes) {
    glyphs[character] = std::move(strokes);
}

bool TowerArtFont::Has(char character) const {
    return Find(character) != nullptr;
}

// Falls back to the upper-case glyph, so "a" is drawn as "A" unless it has its own.
const std::vector<TowerArtFont::Stroke>* TowerArtFont::Find(char character) const {
    auto it = glyphs.find(character);
    if (it == glyphs.end()) {
        it = glyphs.find(static_cast<char>(std::toupper(static_cast<unsigned char>(character))));
    }
    return it == glyphs.end() ? nullptr : &it->second;
}

double TowerArtFont::Measure(std::string_view text, double size) const {
    if (text.empty()) {
        return 0.0;
    }
    const double unit = size / GRID_HEIGHT;
    // The gap after the last character is left out: three characters at size 12 have unit 2 and
    // measure (16.5 - 1.5) * 2 = 30.
    return (static_cast<double>(text.size()) * ADVANCE - (ADVANCE - 4.0)) * unit;
}

void TowerArtFont::Draw(cairo_t* cr, double x, double y, double size, double width,
                        const TowerArtColor& colour, std::string_view text, Align align) const {
    const double unit = size / GRID_HEIGHT;
    const double total = Measure(text, size);
    double penX = x;
    if (align == Align::CENTER) {
        penX -= total / 2.0;
    } else if (align == Align::RIGHT) {
        penX -= total;
    }
    cairo_save(cr);
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const char c : text) {
        if (const std::vector<Stroke>* strokes = Find(c)) {
            for (const Stroke& stroke : *strokes) {
                for (std::size_t i = 0; i < stroke.size(); ++i) {
                    const double px = penX + stroke[i].first * unit;
                    const double py = y + stroke[i].second * unit;
                    if (i == 0) {
                        cairo_move_to(cr, px, py);
                    } else {
                        cairo_line_to(cr, px, py);
                    }
                }
                // A single point needs a line to itself, which the round caps turn into a dot.
                if (stroke.size() == 1) {
                    cairo_line_to(cr, penX + stroke[0].first * unit, y + stroke[0].second * unit);
                }
            }
            // Stroking the whole glyph at once keeps a translucent colour even where its strokes
            // cross.
            cairo_stroke(cr);
        }
        // Characters without a glyph still advance, leaving a blank that matches Measure.
        penX += ADVANCE * unit;
    }
    cairo_restore(cr);
}
