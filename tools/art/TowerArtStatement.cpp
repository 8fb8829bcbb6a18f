/*
 * Holds the fixed table of description keywords and the lookups over it, plus those over a
 * statement's own options and flags. TowerArtFindOpSchema turns a word into its op, argument
 * pattern and usage text, and TowerArtKnownOptionKind tells how an option's value is to be read.
 * Names are compared exactly, case included, and a miss is reported by null or false, not by an
 * exception.
 */
#include "TowerArtStatement.h"

#include <algorithm>
#include <array>

namespace {
// Each row gives a keyword, its op, its argument pattern, whether it opens a block, and its usage
// line. The size is written out, so an added row does not compile until 23 is raised. "NNNNC"
// makes rect take four numbers and then a colour; "CP*" gives poly a colour and then points to the
// end of the line. The empty pattern of "if" means no positional arguments, as a condition has its
// own field in the statement.
constexpr std::array<TowerArtOpSchema, 23> SCHEMAS = {{
    {"rect", TowerArtOp::RECT, "NNNNC", false, "rect X Y W H FILL [stroke=C] [lw=N]"},
    {"rrect", TowerArtOp::RRECT, "NNNNNC", false, "rrect X Y W H RADIUS FILL [stroke=C] [lw=N]"},
    {"circle", TowerArtOp::CIRCLE, "NNNC", false, "circle CX CY R FILL [stroke=C] [lw=N]"},
    {"ellipse", TowerArtOp::ELLIPSE, "NNNNC", false, "ellipse CX CY RX RY FILL [stroke=C] [lw=N]"},
    {"poly", TowerArtOp::POLY, "CP*", false, "poly FILL X,Y X,Y X,Y ... [stroke=C] [lw=N]"},
    {"line", TowerArtOp::LINE, "NNNNCN", false, "line X1 Y1 X2 Y2 COLOUR WIDTH [cap=round|butt|square]"},
    {"polyline", TowerArtOp::POLYLINE, "CNP*", false, "polyline COLOUR WIDTH X,Y X,Y ... [cap=] [join=]"},
    {"arc", TowerArtOp::ARC, "NNNNNCN", false, "arc CX CY R FROM TO COLOUR WIDTH (degrees, clockwise)"},
    {"pie", TowerArtOp::PIE, "NNNNNC", false, "pie CX CY R FROM TO FILL (degrees, clockwise)"},
    {"vgrad", TowerArtOp::VGRAD, "NNNNCC*", false, "vgrad X Y W H TOP ... BOTTOM"},
    {"hgrad", TowerArtOp::HGRAD, "NNNNCC*", false, "hgrad X Y W H LEFT ... RIGHT"},
    {"rgrad", TowerArtOp::RGRAD, "NNNCC*", false, "rgrad CX CY R CENTRE ... EDGE"},
    {"text", TowerArtOp::TEXT, "NNNCNS", false,
     "text X Y SIZE COLOUR WIDTH \"TEXT\" [align=left|center|right]"},
    {"use", TowerArtOp::USE, "I[NN]", false,
     "use PART [X Y] [scale=N] [sx=N] [sy=N] [rot=N] [flipx] [param=value]"},
    {"stamp", TowerArtOp::STAMP, "INN", false, "stamp SPRITE X Y [scale=N] [sx=N] [sy=N] [flipx]"},
    {"let", TowerArtOp::LET, "IN", false, "let NAME NUMBER (the rest of the line)"},
    {"letc", TowerArtOp::LETC, "IC", false, "letc NAME COLOUR"},
    {"repeat", TowerArtOp::REPEAT, "INN", true, "repeat NAME FROM TO ... end"},
    {"if", TowerArtOp::IF, "", true, "if CONDITION ... [else ...] end"},
    {"group", TowerArtOp::GROUP, "N", true, "group OPACITY ... end"},
    {"erase", TowerArtOp::ERASE, "", true,
     "erase ... end (the shapes inside cut holes; use it inside a group)"},
    {"mask", TowerArtOp::MASK, "C", true, "mask COLOUR ... end (the shapes inside, filled with one colour)"},
    {"clip", TowerArtOp::CLIP, "IN*", true, "clip rect|rrect|circle|ellipse NUMBERS ... end"},
}};
}  // namespace

// The first match wins if an option is present twice. The pointer leads into options, so it holds
// only while that vector stays unchanged.
const TowerArtOption* TowerArtStatement::FindOption(std::string_view name) const {
    for (const TowerArtOption& option : options) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

bool TowerArtStatement::HasFlag(std::string_view name) const {
    return std::find(flags.begin(), flags.end(), name) != flags.end();
}

// The rows live in a constant table, so the pointer stays valid for the whole run.
const TowerArtOpSchema* TowerArtFindOpSchema(std::string_view keyword) {
    for (const TowerArtOpSchema& schema : SCHEMAS) {
        if (schema.keyword == keyword) {
            return &schema;
        }
    }
    return nullptr;
}

// Writes isKnown on each path. "sx" gives NUMBER with true; a name outside the lists, such as a
// part's own parameter, gives NAME with false, so look at isKnown before using the kind.
TowerArtArgumentKind TowerArtKnownOptionKind(std::string_view name, bool& isKnown) {
    isKnown = true;
    if (name == "stroke") {
        return TowerArtArgumentKind::COLOUR;
    }
    if (name == "lw" || name == "scale" || name == "sx" || name == "sy" || name == "rot") {
        return TowerArtArgumentKind::NUMBER;
    }
    if (name == "cap" || name == "join" || name == "align") {
        return TowerArtArgumentKind::NAME;
    }
    isKnown = false;
    return TowerArtArgumentKind::NAME;
}
