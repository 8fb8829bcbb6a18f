/*
 * Interprets the statements of one sprite as cairo calls. Paint fills a root environment and calls
 * Run, which passes the statements one by one to Execute; those with a body come back to Run,
 * often with a child environment, so control recurses through blocks, parts and stamps. Shapes put
 * a path on the shared context, and the painting step clears it again so that no shape is joined
 * to the one before. Errors from the helpers carry no position until Run adds it, and blocks that
 * saved or redirected the context undo that before the error moves on.
 */
#include "TowerArtPainter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "TowerArtError.h"
#include "TowerArtLibrary.h"
#include "TowerArtStatement.h"

namespace {
// Bounds the recursion of parts and stamps, so a part that uses itself ends in an error instead of
// a stack overflow.
constexpr int MAX_NESTING = 48;
constexpr int MAX_REPEAT = 100000;
constexpr double TILE_PIXELS = 32.0;
constexpr double DEGREES = std::numbers::pi / 180.0;

// An unknown word throws without a position; Run adds the file and line of the statement.
cairo_line_cap_t CapOf(const std::string& name) {
    if (name == "butt") {
        return CAIRO_LINE_CAP_BUTT;
    }
    if (name == "square") {
        return CAIRO_LINE_CAP_SQUARE;
    }
    if (name == "round") {
        return CAIRO_LINE_CAP_ROUND;
    }
    throw TowerArtError("cap '" + name + "' is not round, butt or square");
}

cairo_line_join_t JoinOf(const std::string& name) {
    if (name == "miter") {
        return CAIRO_LINE_JOIN_MITER;
    }
    if (name == "bevel") {
        return CAIRO_LINE_JOIN_BEVEL;
    }
    if (name == "round") {
        return CAIRO_LINE_JOIN_ROUND;
    }
    throw TowerArtError("join '" + name + "' is not round, miter or bevel");
}
}  // namespace

// The random sequence is seeded from the sprite's name, so it does not depend on which sprites
// were drawn before. The depth counts the stamps around this painter.
TowerArtPainter::TowerArtPainter(const TowerArtLibrary& lib, cairo_t* context,
                                 const TowerArtSpriteInstance& target, int depth)
    : library(lib),
      cr(context),
      sprite(target),
      random(TowerArtRandom::SeedFromName(target.name)),
      nesting(depth) {}

// Gives the body its size in units and in tiles: a sprite 64 wide sees W = 64 and TW = 64 / 32 =
// 2.
void TowerArtPainter::Paint() {
    const TowerArtSpriteDef& def = *sprite.def;
    TowerArtEnvironment environment;
    environment.Set("W", TowerArtValue::Number(def.width));
    environment.Set("H", TowerArtValue::Number(def.height));
    environment.Set("T", TowerArtValue::Number(TILE_PIXELS));
    environment.Set("TW", TowerArtValue::Number(def.width / TILE_PIXELS));
    environment.Set("TH", TowerArtValue::Number(def.height / TILE_PIXELS));
    for (const auto& [name, value] : sprite.loopValues) {
        environment.Set(name, value);
    }
    // FillAndStroke sets no join of its own, so its outlines depend on this one.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Run(def.body, environment);
}

// The innermost Run that sees an error adds the position, so the message names the failing line
// itself and not the block, part or stamp around it.
void TowerArtPainter::Run(const std::vector<TowerArtStatement>& body, TowerArtEnvironment& environment) {
    for (const TowerArtStatement& s : body) {
        try {
            Execute(s, environment);
        } catch (const TowerArtError& e) {
            // Already has the position of a deeper statement; wrapping it again would bury that.
            if (e.IsLocated()) {
                throw;
            }
            std::string where = s.file + ":" + std::to_string(s.line) + ": sprite '" + sprite.name + "'";
            // ExecuteUse pops the part only after the error has left its inner Run, so the top of
            // the stack is still the part being drawn.
            if (!partStack.empty()) {
                where += " (in part '" + partStack.back() + "')";
            }
            throw TowerArtError(where + ": " + e.what(), true);
        }
    }
}

// Replaces $name and ${name} in a word. With c = red, "gem_${c}_big" gives gem_red_big, while
// "$c_big" looks for a variable called c_big, because an unbraced name runs on over letters,
// digits and underscores.
std::string TowerArtPainter::Substitute(const std::string& word, const TowerArtEnvironment& environment) {
    if (word.find('$') == std::string::npos) {
        return word;
    }
    std::string out;
    for (std::size_t i = 0; i < word.size();) {
        if (word[i] != '$') {
            out += word[i++];
            continue;
        }
        std::size_t start = i + 1;
        // The cast matters: isalpha and isalnum are undefined for negative values, which a plain
        // char can hold for bytes above 127.
        if (start >= word.size() || !(std::isalpha(static_cast<unsigned char>(word[start])) ||
                                      word[start] == '_' || word[start] == '{')) {
            out += word[i++];  // a lone "$" is itself (the dollar on a coin)
            continue;
        }
        std::size_t end = start;
        bool braced = false;
        if (start < word.size() && word[start] == '{') {
            braced = true;
            ++start;
            end = word.find('}', start);
            if (end == std::string::npos) {
                throw TowerArtError("'${' without '}' in '" + word + "'");
            }
        } else {
            while (end < word.size() &&
                   (std::isalnum(static_cast<unsigned char>(word[end])) || word[end] == '_')) {
                ++end;
            }
        }
        const std::string name = word.substr(start, end - start);
        // Variables are tried first, and only a braced text that is no variable is worked out as
        // an expression. Without braces, "$k+2" is the value of k followed by "+2".
        const TowerArtValue* value = environment.Find(name);
        if (braced && value == nullptr && !name.empty()) {
            // "${k+2}": a number worked out in place.
            out +=
                TowerArtValue::Number(TowerArtExpression::Parse(name).Evaluate(environment, random)).AsText();
            i = end + 1;
            continue;
        }
        // "${}" ends here as well, since the empty name is kept away from the expression parser.
        if (name.empty() || value == nullptr) {
            throw TowerArtError("unknown variable '$" + name + "' in '" + word + "'");
        }
        out += value->AsText();
        // Continues after the closing brace, or at the first character that is not part of the
        // name. The inserted value is not scanned again, so a "$" in it stays as it is.
        i = braced ? end + 1 : end;
    }
    return out;
}

// An empty result means that nothing is to be painted; callers must test for it before setting a
// source.
std::optional<TowerArtColor> TowerArtPainter::Colour(const std::string& word,
                                                     const TowerArtEnvironment& environment) {
    return library.palette.Resolve(Substitute(word, environment));
}

// Every expression of the sprite shares one random generator, so an added or removed draw shifts
// the values of the draws after it.
double TowerArtPainter::Number(const TowerArtArgument& arg, const TowerArtEnvironment& environment) {
    return arg.x.Evaluate(environment, random);
}

double TowerArtPainter::OptionNumber(const TowerArtStatement& s, const char* name, double fallback,
                                     const TowerArtEnvironment& environment) {
    const TowerArtOption* option = s.FindOption(name);
    return option == nullptr ? fallback : Number(option->value, environment);
}

void TowerArtPainter::SetSource(const TowerArtColor& colour) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
}

// Paints the current path and then drops it. The fill goes first because a stroke is centred on
// the path: with lw 2, one unit lies over the fill and one outside it. Both calls preserve the
// path so that the second still has it.
void TowerArtPainter::FillAndStroke(const TowerArtStatement& s, const TowerArtArgument& fill,
                                    const TowerArtEnvironment& environment) {
    if (const std::optional<TowerArtColor> colour = Colour(fill.text, environment)) {
        SetSource(*colour);
        cairo_fill_preserve(cr);
    }
    if (const TowerArtOption* stroke = s.FindOption("stroke")) {
        if (const std::optional<TowerArtColor> colour = Colour(stroke->value.text, environment)) {
            cairo_set_line_width(cr, OptionNumber(s, "lw", 1.0, environment));
            SetSource(*colour);
            cairo_stroke_preserve(cr);
        }
    }
    // The preserving calls leave the path in place, and without a colour nothing has used it; the
    // next shape would otherwise be painted together with it.
    cairo_new_path(cr);
}

// Strokes the current path and drops it. The cap and join words are taken as written, without
// variables, and open lines get round ends unless told otherwise.
void TowerArtPainter::StrokePath(const TowerArtStatement& s, const TowerArtArgument& colourArg, double width,
                                 const TowerArtEnvironment& environment, bool isOpenPath) {
    const std::optional<TowerArtColor> colour = Colour(colourArg.text, environment);
    if (colour) {
        // Keeps cap, join and width from leaking into later statements, above all the round join
        // that Paint has set.
        cairo_save(cr);
        const TowerArtOption* cap = s.FindOption("cap");
        cairo_set_line_cap(
            cr, cap ? CapOf(cap->value.text) : (isOpenPath ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT));
        const TowerArtOption* join = s.FindOption("join");
        cairo_set_line_join(cr, join ? JoinOf(join->value.text) : CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, width);
        SetSource(*colour);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // The path is not part of what cairo saves and restores, so it must be cleared here for the
    // case without a colour.
    cairo_new_path(cr);
}

void TowerArtPainter::RoundedRectangle(double x, double y, double w, double h, double r) {
    // The radius is held between 0 and half the shorter side, so opposite corners cannot overlap:
    // 5 on a 10x6 rectangle becomes 3.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2.0));
    if (r == 0.0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // Without a new sub-path cairo would draw a line from the current point to the first arc. The
    // four arcs then run from the top right corner round to the top left, and cairo adds the
    // straight sides between them.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -90 * DEGREES, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, 90 * DEGREES);
    cairo_arc(cr, x + r, y + h - r, r, 90 * DEGREES, 180 * DEGREES);
    cairo_arc(cr, x + r, y + r, r, 180 * DEGREES, 270 * DEGREES);
    cairo_close_path(cr);
}

// Arguments are read by position without a count check here, so a statement must arrive with all
// those its operation uses. Shapes build a path and leave the painting and clearing to
// FillAndStroke or StrokePath.
void TowerArtPainter::Execute(const TowerArtStatement& s, TowerArtEnvironment& environment) {
    const auto n = [&](std::size_t i) { return Number(s.args[i], environment); };
    switch (s.op) {
        case TowerArtOp::RECT:
            cairo_rectangle(cr, n(0), n(1), n(2), n(3));
            FillAndStroke(s, s.args[4], environment);
            return;
        case TowerArtOp::RRECT:
            RoundedRectangle(n(0), n(1), n(2), n(3), n(4));
            FillAndStroke(s, s.args[5], environment);
            return;
        case TowerArtOp::CIRCLE:
            cairo_new_sub_path(cr);
            cairo_arc(cr, n(0), n(1), std::max(0.0, n(2)), 0, 2 * std::numbers::pi);
            FillAndStroke(s, s.args[3], environment);
            return;
        case TowerArtOp::ELLIPSE: {
            const double cx = n(0);
            const double cy = n(1);
            const double rx = n(2);
            const double ry = n(3);
            // Scaling by zero would make the matrix singular and put the cairo context into a
            // lasting error state.
            if (rx <= 0.0 || ry <= 0.0) {
                return;
            }
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, rx, ry);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
            // The scale is undone before painting: the path keeps its stretched points, while the
            // outline gets an even width all round.
            cairo_restore(cr);
            FillAndStroke(s, s.args[4], environment);
            return;
        }
        // The fill comes first and the points start at argument 1, so i == 1 opens the path.
        case TowerArtOp::POLY:
            for (std::size_t i = 1; i < s.args.size(); ++i) {
                const double x = s.args[i].x.Evaluate(environment, random);
                const double y = s.args[i].y.Evaluate(environment, random);
                i == 1 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
            }
            cairo_close_path(cr);
            FillAndStroke(s, s.args[0], environment);
            return;
        case TowerArtOp::LINE:
            cairo_move_to(cr, n(0), n(1));
            cairo_line_to(cr, n(2), n(3));
            StrokePath(s, s.args[4], n(5), environment, true);
            return;
        case TowerArtOp::POLYLINE: {
            // Colour and width take the first two arguments, so the points start at 2.
            const double width = n(1);
            for (std::size_t i = 2; i < s.args.size(); ++i) {
                const double x = s.args[i].x.Evaluate(environment, random);
                const double y = s.args[i].y.Evaluate(environment, random);
                i == 2 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
            }
            StrokePath(s, s.args[0], width, environment, true);
            return;
        }
        case TowerArtOp::ARC:
            cairo_new_sub_path(cr);
            // With y down, angles grow clockwise from the right. If the end is below the start,
            // cairo adds full turns to it: 270 to 90 is drawn as 270 to 450.
            cairo_arc(cr, n(0), n(1), std::max(0.0, n(2)), n(3) * DEGREES, n(4) * DEGREES);
            StrokePath(s, s.args[5], n(6), environment, true);
            return;
        case TowerArtOp::PIE: {
            const double cx = n(0);
            const double cy = n(1);
            // The arc is joined to this centre point by a line and closing the path adds the
            // second one, which makes the wedge.
            cairo_move_to(cr, cx, cy);
            cairo_arc(cr, cx, cy, std::max(0.0, n(2)), n(3) * DEGREES, n(4) * DEGREES);
            cairo_close_path(cr);
            FillAndStroke(s, s.args[5], environment);
            return;
        }
        case TowerArtOp::VGRAD:
        case TowerArtOp::HGRAD:
        case TowerArtOp::RGRAD:
            ExecuteGradient(s, environment);
            return;
        case TowerArtOp::TEXT: {
            // Text without a colour stops here, so its alignment and glyphs are not checked.
            const std::optional<TowerArtColor> colour = Colour(s.args[3].text, environment);
            if (!colour) {
                return;
            }
            TowerArtFont::Align align = TowerArtFont::Align::LEFT;
            if (const TowerArtOption* option = s.FindOption("align")) {
                if (option->value.text == "center") {
                    align = TowerArtFont::Align::CENTER;
                } else if (option->value.text == "right") {
                    align = TowerArtFont::Align::RIGHT;
                } else if (option->value.text != "left") {
                    throw TowerArtError("align '" + option->value.text + "' is not left, center or right");
                }
            }
            const std::string text = Substitute(s.args[5].text, environment);
            for (const char c : text) {
                // A space is let through without a glyph; any other character must be defined, so
                // a gap in the font shows up as an error.
                if (c != ' ' && !library.font.Has(c)) {
                    throw TowerArtError(std::string("the font has no glyph for '") + c + "'");
                }
            }
            library.font.Draw(cr, n(0), n(1), n(2), n(4), *colour, text, align);
            return;
        }
        case TowerArtOp::USE:
            ExecuteUse(s, environment);
            return;
        case TowerArtOp::STAMP:
            ExecuteStamp(s, environment);
            return;
        case TowerArtOp::LET:
            environment.Set(s.args[0].text, TowerArtValue::Number(n(1)));
            return;
        case TowerArtOp::LETC:
            // Variables are replaced now, so changing them later does not alter the stored text.
            environment.Set(s.args[0].text, TowerArtValue::Text(Substitute(s.args[1].text, environment)));
            return;
        case TowerArtOp::REPEAT: {
            const double from = n(1);
            const double to = n(2);
            if (to - from > MAX_REPEAT) {
                throw TowerArtError("repeat of more than " + std::to_string(MAX_REPEAT) + " rounds");
            }
            // Both ends count: 0 to 3 runs four rounds, and an end below the start runs none. The
            // small tolerance keeps the last round when the end was computed a little low, such as
            // 2.9999999999.
            for (double v = from; v <= to + 1e-9; v += 1.0) {
                // A fresh scope for each round, so what the body sets does not carry over to the
                // next.
                TowerArtEnvironment inner(&environment);
                inner.Set(s.args[0].text, TowerArtValue::Number(v));
                Run(s.body, inner);
            }
            return;
        }
        case TowerArtOp::IF:
            // No scope of its own: "let" inside a branch chooses a value for the lines after it.
            Run(s.condition.Evaluate(environment, random) != 0.0 ? s.body : s.elseBody, environment);
            return;
        case TowerArtOp::GROUP: {
            const double opacity = std::clamp(n(0), 0.0, 1.0);
            // The body is drawn on a layer of its own and blended once as a whole, so at opacity
            // 0.5 overlapping shapes do not show through each other.
            cairo_push_group(cr);
            TowerArtEnvironment inner(&environment);
            try {
                Run(s.body, inner);
            } catch (...) {
                // The pop must match the push, or the caller would go on drawing on the layer. It
                // returns a pattern that we own and have to destroy.
                cairo_pattern_destroy(cairo_pop_group(cr));
                throw;
            }
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, opacity);
            return;
        }
        case TowerArtOp::MASK: {
            // The body's shapes become one flat colour: silhouettes keep every outline of the figure.
            const std::optional<TowerArtColor> colour = Colour(s.args[0].text, environment);
            // The body runs even without a colour, so errors in it are still reported and its
            // random draws still happen.
            cairo_push_group(cr);
            TowerArtEnvironment inner(&environment);
            try {
                Run(s.body, inner);
            } catch (...) {
                cairo_pattern_destroy(cairo_pop_group(cr));
                throw;
            }
            cairo_pattern_t* shapes = cairo_pop_group(cr);
            if (colour) {
                SetSource(*colour);
                // Only the alpha of the layer counts here; the colours the shapes were drawn in
                // are ignored.
                cairo_mask(cr, shapes);
            }
            cairo_pattern_destroy(shapes);
            return;
        }
        case TowerArtOp::ERASE: {
            cairo_save(cr);
            // Shapes now take away what lies under them in proportion to their alpha, whatever
            // their colour: alpha 0.5 leaves half. Inside a group this reaches only the group's
            // own layer.
            cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
            TowerArtEnvironment inner(&environment);
            try {
                Run(s.body, inner);
            } catch (...) {
                cairo_restore(cr);
                throw;
            }
            cairo_restore(cr);
            return;
        }
        case TowerArtOp::CLIP: {
            const std::string& shape = s.args[0].text;
            // The clip can only get smaller within a saved state, so restoring after the body is
            // what lifts it again.
            cairo_save(cr);
            if (shape == "rect") {
                cairo_rectangle(cr, n(1), n(2), n(3), n(4));
            } else if (shape == "rrect") {
                RoundedRectangle(n(1), n(2), n(3), n(4), n(5));
            } else if (shape == "circle") {
                cairo_arc(cr, n(1), n(2), std::max(0.0, n(3)), 0, 2 * std::numbers::pi);
            } else {
                // Every other shape word is treated as an ellipse. The inner save covers only the
                // stretching, so the body is not drawn scaled, and the lower limits keep the
                // matrix invertible at radius 0.
                cairo_save(cr);
                cairo_translate(cr, n(1), n(2));
                cairo_scale(cr, std::max(1e-6, n(3)), std::max(1e-6, n(4)));
                cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
                cairo_restore(cr);
            }
            cairo_clip(cr);
            TowerArtEnvironment inner(&environment);
            try {
                Run(s.body, inner);
            } catch (...) {
                cairo_restore(cr);
                throw;
            }
            cairo_restore(cr);
            return;
        }
    }
}

// Builds the pattern and its matching path, spreads the colours evenly over it and fills. It has
// no outline, unlike the other filled shapes.
void TowerArtPainter::ExecuteGradient(const TowerArtStatement& s, TowerArtEnvironment& environment) {
    const auto n = [&](std::size_t i) { return Number(s.args[i], environment); };
    cairo_pattern_t* pattern = nullptr;
    // Colours follow x, y, width and height, or for a radial gradient the centre and radius, hence
    // 4 or 3.
    std::size_t firstColour = 4;
    if (s.op == TowerArtOp::RGRAD) {
        const double cx = n(0);
        const double cy = n(1);
        const double r = std::max(1e-6, n(2));
        pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
        cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
        firstColour = 3;
    } else {
        const double x = n(0);
        const double y = n(1);
        const double w = n(2);
        const double h = n(3);
        pattern = s.op == TowerArtOp::VGRAD ? cairo_pattern_create_linear(x, y, x, y + h)
                                            : cairo_pattern_create_linear(x, y, x + w, y);
        cairo_rectangle(cr, x, y, w, h);
    }
    const std::size_t stops = s.args.size() - firstColour;
    for (std::size_t i = 0; i < stops; ++i) {
        const std::optional<TowerArtColor> colour = Colour(s.args[firstColour + i].text, environment);
        // A stop without a colour becomes fully transparent instead of being dropped, so the
        // others keep their spacing.
        const TowerArtColor c = colour.value_or(TowerArtColor{0, 0, 0, 0});
        // Three colours land at 0, 0.5 and 1. A single one is set at 0, which avoids dividing by
        // zero.
        const double offset = stops == 1 ? 0.0 : static_cast<double>(i) / static_cast<double>(stops - 1);
        cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, c.a);
    }
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    // The context holds its own reference to its source, so this releases only ours.
    cairo_pattern_destroy(pattern);
}

// Draws a part in a child scope of the caller. Parameters, defaults included, are worked out in
// the caller's scope, so a default cannot refer to another parameter of the same part.
void TowerArtPainter::ExecuteUse(const TowerArtStatement& s, TowerArtEnvironment& environment) {
    const std::string name = Substitute(s.args[0].text, environment);
    const TowerArtPart* part = library.FindPart(name);
    if (part == nullptr) {
        throw TowerArtError("unknown part '" + name + "'");
    }
    // Stamps around this painter and parts open in it count together: with a depth of 0 up to 48
    // parts can be open, inside one stamp 47.
    if (nesting + static_cast<int>(partStack.size()) >= MAX_NESTING) {
        throw TowerArtError("parts nested too deep (does '" + name + "' use itself?)");
    }
    TowerArtEnvironment inner(&environment);
    for (const TowerArtPart::Param& param : part->params) {
        const TowerArtOption* given = s.FindOption(param.name);
        const std::string& text = given ? given->value.text : param.defaultText;
        if (param.isNumber) {
            inner.Set(param.name,
                      TowerArtValue::Number(TowerArtExpression::Parse(text).Evaluate(environment, random)));
        } else {
            inner.Set(param.name, TowerArtValue::Text(Substitute(text, environment)));
        }
    }
    // Options that are neither built in nor parameters are refused, so a misspelt name does not
    // silently leave a default in force.
    for (const TowerArtOption& option : s.options) {
        bool isKnown = false;
        TowerArtKnownOptionKind(option.name, isKnown);
        if (!isKnown && part->FindParam(option.name) == nullptr) {
            throw TowerArtError("part '" + name + "' has no parameter '" + option.name + "'");
        }
    }
    // Cairo applies the last transformation to the points first: the part is scaled about its own
    // origin, then rotated, then moved. The position therefore stays in the caller's units.
    cairo_save(cr);
    if (s.args.size() == 3) {
        cairo_translate(cr, Number(s.args[1], environment), Number(s.args[2], environment));
    }
    if (const TowerArtOption* rot = s.FindOption("rot")) {
        cairo_rotate(cr, Number(rot->value, environment) * DEGREES);
    }
    const double scale = OptionNumber(s, "scale", 1.0, environment);
    // The factors multiply: sx 2 with scale 0.5 and flipx gives -1, a mirror image at normal width
    // about the part's origin.
    double sx = OptionNumber(s, "sx", 1.0, environment) * scale;
    double sy = OptionNumber(s, "sy", 1.0, environment) * scale;
    if (s.HasFlag("flipx")) {
        sx = -sx;
    }
    if (s.HasFlag("flipy")) {
        sy = -sy;
    }
    // A part squeezed to nothing is skipped, as a zero scale would break the context for
    // everything drawn after it.
    if (sx == 0.0 || sy == 0.0) {
        cairo_restore(cr);
        return;
    }
    cairo_scale(cr, sx, sy);
    // The stack feeds both the depth check and the part name in error messages, so it must be
    // popped on every way out.
    partStack.push_back(name);
    try {
        Run(part->body, inner);
    } catch (...) {
        partStack.pop_back();
        cairo_restore(cr);
        throw;
    }
    partStack.pop_back();
    cairo_restore(cr);
}

// Draws another sprite or mock scene through a painter of its own. It sees none of the caller's
// variables and starts from the seed of its own name, as when it is rendered alone.
void TowerArtPainter::ExecuteStamp(const TowerArtStatement& s, TowerArtEnvironment& environment) {
    const std::string name = Substitute(s.args[0].text, environment);
    const TowerArtSpriteInstance* other = library.FindInstance(name);
    if (other == nullptr) {
        throw TowerArtError("unknown sprite '" + name + "' to stamp");
    }
    // The limit is 48 / 4 = 12 stamps inside each other, checked before the context is touched.
    if (nesting >= MAX_NESTING / 4) {
        throw TowerArtError("stamps nested too deep (does '" + name + "' stamp itself?)");
    }
    cairo_save(cr);
    cairo_translate(cr, Number(s.args[1], environment), Number(s.args[2], environment));
    const double scale = OptionNumber(s, "scale", 1.0, environment);
    cairo_scale(cr, OptionNumber(s, "sx", 1.0, environment) * scale,
                OptionNumber(s, "sy", 1.0, environment) * scale);
    if (s.HasFlag("flipx")) {
        // Mirrors within the sprite's own box, so the picture keeps its place: in a sprite 64
        // wide, x = 10 moves to 54. The shift comes after the scaling and is thus in the stamped
        // sprite's units.
        cairo_translate(cr, other->def->width, 0);
        cairo_scale(cr, -1, 1);
    }
    // Cuts off whatever the sprite draws beyond its own size.
    cairo_rectangle(cr, 0, 0, other->def->width, other->def->height);
    cairo_clip(cr);
    try {
        // Errors from in here already have a position and name the stamped sprite, so the Run
        // around this statement passes them on unchanged.
        TowerArtPainter(library, cr, *other, nesting + 1).Paint();
    } catch (...) {
        cairo_restore(cr);
        throw;
    }
    cairo_restore(cr);
}
