#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "TowerArtArgument.h"

enum class TowerArtOp {
    RECT,
    RRECT,
    CIRCLE,
    ELLIPSE,
    POLY,
    LINE,
    POLYLINE,
    ARC,
    PIE,
    VGRAD,
    HGRAD,
    RGRAD,
    TEXT,
    USE,
    STAMP,
    LET,
    LETC,
    REPEAT,
    IF,
    GROUP,
    MASK,
    ERASE,
    CLIP,
};

// One line of a sprite or part body; blocks (repeat, if, group, clip) hold their lines.
struct TowerArtStatement {
    TowerArtOp op = TowerArtOp::RECT;
    std::string keyword;
    std::vector<TowerArtArgument> args;
    std::vector<TowerArtOption> options;
    std::vector<std::string> flags;
    TowerArtExpression condition;
    std::vector<TowerArtStatement> body;
    std::vector<TowerArtStatement> elseBody;
    std::string file;
    int line = 0;

    const TowerArtOption* FindOption(std::string_view name) const;
    bool HasFlag(std::string_view name) const;
};

// What a keyword takes. The pattern has one letter per positional argument: N number, C colour,
// P point "x,y", I name, S text; a letter followed by '*' repeats to the end of the line, and a
// bracketed tail "[NN]" may be left out as a whole.
struct TowerArtOpSchema {
    std::string_view keyword;
    TowerArtOp op;
    std::string_view pattern;
    bool isBlock;
    std::string_view usage;
};

const TowerArtOpSchema* TowerArtFindOpSchema(std::string_view keyword);
// Options whose value has a fixed kind; any other option of "use" is a parameter of the part.
TowerArtArgumentKind TowerArtKnownOptionKind(std::string_view name, bool& isKnown);
