/*
 * Turns the text of .art files into a TowerArtLibrary and then checks that the pieces fit
 * together. The tokenizer cuts a text into lines of tokens, and TowerArtFileParser walks them once
 * with a cursor that its methods share: ParseBody and ParseStatement call each other for nested
 * blocks and move the cursor past them. Names of parts, sprites and colours are not looked up
 * while reading, so they may be defined later or in another file. Check does that lookup, so it
 * has to run after the last ParseText on a library.
 */
#include "TowerArtParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "TowerArtError.h"
#include "TowerArtTokenizer.h"

namespace {
bool IsIdentifier(std::string_view text) {
    // The cast to unsigned char is needed because isalpha and isalnum are undefined for negative
    // values, which a plain char can hold for bytes outside ASCII.
    if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_')) {
        return false;
    }
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// "name=value" (but not "a==b"): the name and the value.
bool SplitOption(const std::string& token, std::string& name, std::string& value) {
    // Only the first '=' counts. "w=" is accepted with an empty value, so callers that need a
    // value must test for it. Comparisons fall through: "a==b" fails here, and "a<=b" fails below
    // because "a<" is not an identifier. The name may already be overwritten when the result is
    // false.
    const std::size_t eq = token.find('=');
    if (eq == std::string::npos || eq == 0 || (eq + 1 < token.size() && token[eq + 1] == '=')) {
        return false;
    }
    name = token.substr(0, eq);
    if (!IsIdentifier(name)) {
        return false;
    }
    value = token.substr(eq + 1);
    return true;
}

// Splits at commas outside parentheses: "rand(1,2),5" → "rand(1,2)", "5".
std::vector<std::string> SplitTopLevel(const std::string& text, char separator) {
    // The result has at least one piece and empty pieces are kept: "5," gives "5" and "", and an
    // empty text gives one empty piece. Callers rely on this when they compare the number of
    // pieces with what they expect.
    std::vector<std::string> parts;
    int depth = 0;
    std::string current;
    for (const char c : text) {
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        }
        if (c == separator && depth == 0) {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    return parts;
}

// The whole text has to be a number, so "12px" fails although its start can be read. In that case
// out has already been set to 12, so use it only after a true result.
bool ParseInt(const std::string& text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// std::from_chars ignores the locale, so "0.5" reads the same on machines that write decimals with
// a comma. It takes no leading space or '+'.
bool ParseDouble(const std::string& text, double& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// Puts one space between tokens, whatever spacing the line had. A start at or past the end gives
// an empty string, which is how the 'if' branch notices a missing condition.
std::string Join(const std::vector<TowerArtToken>& tokens, std::size_t from) {
    std::string joined;
    for (std::size_t i = from; i < tokens.size(); ++i) {
        if (!joined.empty()) {
            joined += ' ';
        }
        joined += tokens[i].text;
    }
    return joined;
}

// One letter of an operation's argument pattern. The kind is the letter that MakeArgument switches
// on.
struct PatternItem {
    char kind;
    bool repeats;
    bool optional;
};

// A pattern like "CN[NN]P*" gives a required C and N, two optional N and a repeating P. Brackets
// only set a flag, so two groups side by side are read as one. A '*' changes the item before it
// and therefore must not come first, since back() on an empty vector is undefined.
std::vector<PatternItem> ReadPattern(std::string_view pattern) {
    std::vector<PatternItem> items;
    bool inOptional = false;
    for (const char c : pattern) {
        if (c == '[') {
            inOptional = true;
        } else if (c == ']') {
            inOptional = false;
        } else if (c == '*') {
            items.back().repeats = true;
        } else {
            items.push_back({c, false, inOptional});
        }
    }
    return items;
}

// Reads one file: the top-level definitions and their bodies.
class TowerArtFileParser {
  public:
    // The library is held by reference and filled in place, so it must outlive the parser. The
    // lines are moved in and belong to the parser.
    TowerArtFileParser(std::vector<TowerArtSourceLine> sourceLines, TowerArtLibrary& target)
        : lines(std::move(sourceLines)), library(target) {}

    void Run() {
        while (index < lines.size()) {
            // References into lines stay valid while nested bodies are read, because the vector is
            // not changed after construction. Reading tokens[0] requires the tokenizer to deliver
            // no line without tokens.
            const TowerArtSourceLine& line = lines[index++];
            // Without this, an error in the next definition would still carry the name of the
            // previous one until its own name is known.
            context.clear();
            const std::string& keyword = line.tokens[0].text;
            if (keyword == "palette") {
                ParsePalette(line);
            } else if (keyword == "glyph") {
                ParseGlyph(line);
            } else if (keyword == "part") {
                ParsePart(line);
            } else if (keyword == "sprite" || keyword == "mock") {
                ParseSprite(line, keyword == "mock");
            } else {
                // Bodies consume their own 'end', so a surplus 'end' arrives here and is reported
                // as an unknown definition.
                Fail(line, "unknown definition '" + keyword + "' (palette, glyph, part, sprite or mock)");
            }
        }
    }

  private:
    // Being noreturn, this lets callers go on as if the tested condition held, and lets ParseBody
    // finish without a return value. The true flag marks the error as located, so that
    // MakeArgument does not add the place a second time.
    [[noreturn]] void Fail(const TowerArtSourceLine& line, const std::string& message) const {
        std::string text = line.file + ":" + std::to_string(line.line) + ": ";
        if (!context.empty()) {
            text += context + ": ";
        }
        throw TowerArtError(text + message, true);
    }

    // The colour is stored as written and not resolved, since it may name an entry that comes
    // later. Bad colours surface in Check.
    void ParsePalette(const TowerArtSourceLine& line) {
        if (line.tokens.size() != 3 || !IsIdentifier(line.tokens[1].text)) {
            Fail(line, "palette takes a name and a colour: palette NAME COLOUR");
        }
        try {
            // Define reports a duplicate name without the place of the second definition, so the
            // catch adds this line to the message.
            library.palette.Define(line.tokens[1].text, line.tokens[2].text,
                                   line.file + ":" + std::to_string(line.line));
        } catch (const TowerArtError& e) {
            Fail(line, e.what());
        }
    }

    // A name alone is enough: a glyph without points, such as a space, ends up with an empty list
    // of strokes.
    void ParseGlyph(const TowerArtSourceLine& line) {
        if (line.tokens.size() < 2) {
            Fail(line, "glyph takes a character and its strokes: glyph A 0,6 0,0 / 1,3 3,3");
        }
        const std::string& name = line.tokens[1].text;
        static const std::map<std::string, char> NAMED = {
            {"space", ' '}, {"hash", '#'}, {"slash", '/'}, {"quote", '"'}, {"backslash", '\\'}};
        char character = 0;
        if (name.size() == 1) {
            character = name[0];
        } else if (const auto it = NAMED.find(name); it != NAMED.end()) {
            character = it->second;
        } else {
            Fail(line, "glyph '" + name + "' is not one character (or space, hash, slash, quote, backslash)");
        }
        // Starts with one stroke so that the first point has somewhere to go, and "/" opens the
        // next. "0,6 0,0 / 1,3 3,3" gives two strokes of two points.
        std::vector<TowerArtFont::Stroke> strokes(1);
        for (std::size_t i = 2; i < line.tokens.size(); ++i) {
            const std::string& token = line.tokens[i].text;
            if (token == "/") {
                strokes.emplace_back();
                continue;
            }
            const std::vector<std::string> xy = SplitTopLevel(token, ',');
            double x = 0.0;
            double y = 0.0;
            if (xy.size() != 2 || !ParseDouble(xy[0], x) || !ParseDouble(xy[1], y)) {
                Fail(line, "glyph point '" + token + "' is not X,Y");
            }
            strokes.back().emplace_back(x, y);
        }
        // A leading, trailing or doubled "/" leaves a stroke without points, and so does a glyph
        // that has none at all. They are dropped before the font gets the list.
        std::erase_if(strokes, [](const TowerArtFont::Stroke& s) { return s.empty(); });
        library.font.Define(character, std::move(strokes));
    }

    void ParsePart(const TowerArtSourceLine& line) {
        if (line.tokens.size() < 2 || !IsIdentifier(line.tokens[1].text)) {
            Fail(line, "part takes a name: part NAME [param=default ...]");
        }
        TowerArtPart part;
        part.name = line.tokens[1].text;
        part.file = line.file;
        part.line = line.line;
        context = "part '" + part.name + "'";
        for (std::size_t i = 2; i < line.tokens.size(); ++i) {
            std::string name;
            std::string value;
            // An empty default is refused here, which also makes reading value[0] below valid.
            if (!SplitOption(line.tokens[i].text, name, value) || value.empty()) {
                Fail(line, "parameter '" + line.tokens[i].text + "' is not name=default");
            }
            if (part.FindParam(name) != nullptr) {
                Fail(line, "parameter '" + name + "' is listed twice");
            }
            const char first = value[0];
            // The first character alone decides: "12", "-3", ".5" and "(2+1)" are numbers, while
            // "rand(1,2)" or a colour name is kept as text.
            const bool isNumber = std::isdigit(static_cast<unsigned char>(first)) || first == '-' ||
                                  first == '.' || first == '(';
            if (isNumber) {
                try {
                    // Parsed only to find a broken expression at load. The result is dropped and
                    // the parameter keeps the text of its default.
                    TowerArtExpression::Parse(value);
                } catch (const TowerArtError& e) {
                    Fail(line, e.what());
                }
            }
            part.params.push_back({name, value, isNumber});
        }
        // ParseBody needs somewhere to report an 'else', but with allowElse false it throws on
        // one, so this stays false.
        bool sawElse = false;
        part.body = ParseBody(line, false, sawElse);
        library.AddPart(std::move(part));
    }

    // The unit is the number of pixels that 1 stands for: 32 for tiles and 1 for px. Fractions are
    // fine if the product is whole, so tiles=1.5x2 becomes 48 by 64 pixels, while tiles=0.3x1
    // gives 9.6 and fails.
    void ParseSize(const TowerArtSourceLine& line, const std::string& value, int unit,
                   TowerArtSpriteDef& def) {
        const std::size_t x = value.find('x');
        double w = 0.0;
        double h = 0.0;
        if (x == std::string::npos || !ParseDouble(value.substr(0, x), w) ||
            !ParseDouble(value.substr(x + 1), h) || w <= 0.0 || h <= 0.0) {
            Fail(line, "size '" + value + "' is not WxH with positive numbers");
        }
        const double pw = w * unit;
        const double ph = h * unit;
        if (pw != static_cast<int>(pw) || ph != static_cast<int>(ph)) {
            Fail(line, "size '" + value + "' is not a whole number of pixels at 1x");
        }
        def.width = static_cast<int>(pw);
        def.height = static_cast<int>(ph);
    }

    // Settings may come in any order. If a size, folder, pivot or slice is repeated, the last one
    // wins, and tiles and px overwrite each other; repeated each settings add up as separate
    // loops.
    void ParseSprite(const TowerArtSourceLine& line, bool isMock) {
        const std::string kind = isMock ? "mock" : "sprite";
        if (line.tokens.size() < 2) {
            Fail(line, kind + " takes a name: " + kind + " NAME folder=F tiles=WxH|px=WxH ...");
        }
        auto def = std::make_unique<TowerArtSpriteDef>();
        def->nameTemplate = line.tokens[1].text;
        def->file = line.file;
        def->line = line.line;
        def->isMock = isMock;
        context = kind + " '" + def->nameTemplate + "'";
        for (std::size_t i = 2; i < line.tokens.size(); ++i) {
            std::string name;
            std::string value;
            if (!SplitOption(line.tokens[i].text, name, value)) {
                Fail(line, "'" + line.tokens[i].text + "' is not name=value");
            }
            if (name == "folder") {
                def->folder = value;
            } else if (name == "tiles") {
                ParseSize(line, value, 32, *def);
            } else if (name == "px") {
                ParseSize(line, value, 1, *def);
            } else if (name == "pivot") {
                const std::vector<std::string> xy = SplitTopLevel(value, ',');
                if (xy.size() != 2 || !ParseDouble(xy[0], def->pivotX) || !ParseDouble(xy[1], def->pivotY)) {
                    Fail(line, "pivot '" + value + "' is not X,Y");
                }
                if (def->pivotX < 0.0 || def->pivotX > 1.0 || def->pivotY < 0.0 || def->pivotY > 1.0) {
                    Fail(line, "pivot '" + value + "' lies outside 0..1");
                }
            } else if (name == "slice") {
                const std::vector<std::string> parts = SplitTopLevel(value, ',');
                std::array<int, 4> slice{};
                if (parts.size() != 4) {
                    Fail(line, "slice '" + value + "' is not LEFT,TOP,RIGHT,BOTTOM");
                }
                for (std::size_t k = 0; k < 4; ++k) {
                    if (!ParseInt(parts[k], slice[k]) || slice[k] < 0) {
                        Fail(line, "slice '" + value + "' needs whole numbers of 0 or more");
                    }
                }
                def->slice = slice;
            } else if (name == "each") {
                ParseLoop(line, value, *def);
            } else {
                Fail(line, "unknown setting '" + name + "' (folder, tiles, px, pivot, slice, each)");
            }
        }
        // ParseSize accepts only whole sizes above zero, so a width of 0 means that no size was
        // given.
        if (def->width == 0) {
            Fail(line, "needs a size: tiles=WxH or px=WxH");
        }
        if (!isMock && def->folder.empty()) {
            Fail(line, "needs a folder (buildings, world, characters, ui, icons, city, ...)");
        }
        // Tested after the loop because the size may follow the slice on the line. Opposite
        // borders may meet but not overlap: with a width of 32, left 16 and right 16 pass, while
        // 16 and 17 fail.
        if (def->slice) {
            const auto& s = *def->slice;
            if (s[0] + s[2] > def->width || s[1] + s[3] > def->height) {
                Fail(line, "slice borders are larger than the sprite");
            }
        }
        // A variable that is missing from the name could not change it, so the values of its loop
        // would all lead to the same sprite name.
        for (const TowerArtSpriteDef::Loop& loop : def->loops) {
            if (def->nameTemplate.find("{" + loop.variable + "}") == std::string::npos) {
                Fail(line, "loop variable '" + loop.variable + "' is missing from the name as {" +
                               loop.variable + "}");
            }
        }
        bool sawElse = false;
        def->body = ParseBody(line, false, sawElse);
        library.AddSprite(std::move(def));
    }

    // "n:1..3" gives the numbers 1, 2 and 3, with both ends included, and "n:2..2" gives a single
    // value. "n:1|big" gives the number 1 and the text "big". A ".." anywhere after the colon
    // selects the range form.
    void ParseLoop(const TowerArtSourceLine& line, const std::string& value, TowerArtSpriteDef& def) {
        const std::size_t colon = value.find(':');
        if (colon == std::string::npos || !IsIdentifier(value.substr(0, colon))) {
            Fail(line, "each '" + value + "' is not VAR:FROM..TO or VAR:a|b|c");
        }
        TowerArtSpriteDef::Loop loop;
        loop.variable = value.substr(0, colon);
        const std::string list = value.substr(colon + 1);
        const std::size_t dots = list.find("..");
        if (dots != std::string::npos) {
            int from = 0;
            int to = 0;
            if (!ParseInt(list.substr(0, dots), from) || !ParseInt(list.substr(dots + 2), to) || to < from) {
                Fail(line, "each range '" + list + "' is not FROM..TO with whole numbers");
            }
            for (int v = from; v <= to; ++v) {
                loop.values.push_back(TowerArtValue::Number(v));
            }
        } else {
            for (const std::string& item : SplitTopLevel(list, '|')) {
                double number = 0.0;
                if (item.empty()) {
                    Fail(line, "each list '" + list + "' has an empty item");
                }
                // Items that read completely as a number become numbers; "2nd" stays text because
                // ParseDouble refuses the rest.
                loop.values.push_back(ParseDouble(item, number) ? TowerArtValue::Number(number)
                                                                : TowerArtValue::Text(item));
            }
        }
        def.loops.push_back(std::move(loop));
    }

    // Reads statements up to the 'end' that belongs to the opener. Nested blocks take their own
    // 'end' inside ParseStatement, so the first one seen here is the right one. An 'else' also
    // stops the body if it is allowed, and endedWithElse tells the caller that a second body
    // follows.
    std::vector<TowerArtStatement> ParseBody(const TowerArtSourceLine& opener, bool allowElse,
                                             bool& endedWithElse) {
        std::vector<TowerArtStatement> body;
        endedWithElse = false;
        while (index < lines.size()) {
            const TowerArtSourceLine& line = lines[index++];
            const std::string& keyword = line.tokens[0].text;
            if (keyword == "end") {
                return body;
            }
            if (keyword == "else") {
                if (!allowElse) {
                    Fail(line, "'else' outside an 'if'");
                }
                endedWithElse = true;
                return body;
            }
            body.push_back(ParseStatement(line));
        }
        // The lines ran out, so the error names the line that opened the block and not the last
        // line of the file.
        Fail(opener, "'" + opener.tokens[0].text + "' is never closed with 'end'");
    }

    // The raw text is kept for all kinds, and expressions are parsed now so that a syntax error
    // fails at load. Numbers use x, points use x and y. Colours, texts and names stay as text,
    // since they may hold '$' parts whose values are known only while drawing.
    TowerArtArgument MakeArgument(const TowerArtSourceLine& line, char kind, const TowerArtToken& token) {
        TowerArtArgument arg;
        arg.text = token.text;
        try {
            switch (kind) {
                case 'N':
                    arg.kind = TowerArtArgumentKind::NUMBER;
                    arg.x = TowerArtExpression::Parse(token.text);
                    break;
                case 'P': {
                    arg.kind = TowerArtArgumentKind::POINT;
                    // Splitting outside parentheses keeps function calls whole: "rand(1,2),5" is a
                    // point with x = rand(1,2) and y = 5.
                    const std::vector<std::string> xy = SplitTopLevel(token.text, ',');
                    if (xy.size() != 2) {
                        Fail(line, "'" + token.text + "' is not a point X,Y");
                    }
                    arg.x = TowerArtExpression::Parse(xy[0]);
                    arg.y = TowerArtExpression::Parse(xy[1]);
                    break;
                }
                case 'C':
                    arg.kind = TowerArtArgumentKind::COLOUR;
                    break;
                case 'S':
                    arg.kind = TowerArtArgumentKind::TEXT;
                    break;
                default:
                    arg.kind = TowerArtArgumentKind::NAME;
                    break;
            }
        } catch (const TowerArtError& e) {
            // The point error above is thrown inside this try and already has its place, so it
            // passes through unchanged. Only errors without a place, as from the expression
            // parser, get one here.
            if (e.IsLocated()) {
                throw;
            }
            Fail(line, e.what());
        }
        return arg;
    }

    // Handles 'if' and 'let' first, because the rest of their line is one expression and must not
    // be split into options. Other statements are sorted into options, flags and positional words,
    // which are then matched against the schema's pattern. For blocks it also reads the body, so
    // on return the cursor stands behind the whole statement.
    TowerArtStatement ParseStatement(const TowerArtSourceLine& line) {
        TowerArtStatement statement;
        statement.keyword = line.tokens[0].text;
        statement.file = line.file;
        statement.line = line.line;
        const TowerArtOpSchema* schema = TowerArtFindOpSchema(statement.keyword);
        if (schema == nullptr) {
            Fail(line, "unknown statement '" + statement.keyword + "'");
        }
        statement.op = schema->op;
        if (schema->op == TowerArtOp::IF) {
            const std::string condition = Join(line.tokens, 1);
            if (condition.empty()) {
                Fail(line, "'if' needs a condition");
            }
            try {
                statement.condition = TowerArtExpression::Parse(condition);
            } catch (const TowerArtError& e) {
                Fail(line, e.what());
            }
            bool sawElse = false;
            // The first body may stop at 'else'; the second is read with allowElse false, so a
            // second 'else' is an error.
            statement.body = ParseBody(line, true, sawElse);
            if (sawElse) {
                bool again = false;
                statement.elseBody = ParseBody(line, false, again);
            }
            return statement;
        }
        if (schema->op == TowerArtOp::LET) {
            // "let NAME EXPRESSION" or "let NAME = EXPRESSION": the rest of the line is the number.
            const std::size_t from = line.tokens.size() > 2 && line.tokens[2].text == "=" ? 3 : 2;
            // For "let x = 1 + 2" from is 3 and for "let x 1 + 2" it is 2; both give the
            // expression "1 + 2". Since from is at least 2, the size test also guarantees that
            // tokens[1] exists. "let x =" has 3 tokens and fails.
            if (line.tokens.size() <= from || !IsIdentifier(line.tokens[1].text)) {
                Fail(line, "let takes a name and a number: let NAME NUMBER");
            }
            statement.args.push_back(MakeArgument(line, 'I', line.tokens[1]));
            statement.args.push_back(MakeArgument(line, 'N', TowerArtToken{Join(line.tokens, from), false}));
            return statement;
        }
        const bool takesFlags = schema->op == TowerArtOp::USE || schema->op == TowerArtOp::STAMP;
        // Points into line.tokens, which outlives this call. Options may stand between positional
        // words without disturbing their order.
        std::vector<const TowerArtToken*> positional;
        for (std::size_t i = 1; i < line.tokens.size(); ++i) {
            const TowerArtToken& token = line.tokens[i];
            std::string name;
            std::string value;
            // A quoted token is never an option, so a text such as "a=b" can still be passed as an
            // argument.
            if (!token.isQuoted && SplitOption(token.text, name, value)) {
                if (statement.FindOption(name) != nullptr) {
                    Fail(line, "option '" + name + "' is given twice");
                }
                bool isKnown = false;
                const TowerArtArgumentKind kind = TowerArtKnownOptionKind(name, isKnown);
                // For USE, an unknown name may be a parameter of the part, which may not be loaded
                // yet. TowerArtChecker compares it with the part later.
                if (!isKnown && schema->op != TowerArtOp::USE) {
                    Fail(line, "unknown option '" + name + "' for " + statement.keyword + " (" +
                                   std::string(schema->usage) + ")");
                }
                // Kinds other than number and colour take the letter 'I', which MakeArgument turns
                // into a NAME that keeps the raw text.
                const char kindLetter = kind == TowerArtArgumentKind::NUMBER   ? 'N'
                                        : kind == TowerArtArgumentKind::COLOUR ? 'C'
                                                                               : 'I';
                statement.options.push_back(
                    {name, MakeArgument(line, kindLetter, TowerArtToken{value, false})});
            } else if (takesFlags && (token.text == "flipx" || token.text == "flipy")) {
                statement.flags.push_back(token.text);
            } else {
                positional.push_back(&token);
            }
        }
        const std::vector<PatternItem> pattern = ReadPattern(schema->pattern);
        // Index of the first positional word not yet used. It never passes positional.size(), so
        // the unsigned subtraction below cannot wrap.
        std::size_t next = 0;
        const auto tooFew = [&]() {
            Fail(line,
                 "too few arguments for " + statement.keyword + " (" + std::string(schema->usage) + ")");
        };
        for (std::size_t p = 0; p < pattern.size(); ++p) {
            const PatternItem& item = pattern[p];
            if (item.optional) {
                std::size_t groupSize = 0;
                while (p + groupSize < pattern.size() && pattern[p + groupSize].optional) {
                    ++groupSize;
                }
                // An optional group is taken whole or not at all. With the pattern "N[NN]" and two
                // words, one word is left for a group of two, so the group is skipped and the
                // leftover word ends in the "too many arguments" error.
                if (positional.size() - next >= groupSize) {
                    for (std::size_t k = 0; k < groupSize; ++k) {
                        statement.args.push_back(
                            MakeArgument(line, pattern[p + k].kind, *positional[next++]));
                    }
                }
                // Skips the rest of the group; the loop's own ++p accounts for its last item.
                p += groupSize - 1;
                continue;
            }
            if (item.repeats) {
                // Takes whatever is left, which may be nothing, so an item behind a repeating one
                // would find no words.
                while (next < positional.size()) {
                    statement.args.push_back(MakeArgument(line, item.kind, *positional[next++]));
                }
                continue;
            }
            if (next >= positional.size()) {
                tooFew();
            }
            statement.args.push_back(MakeArgument(line, item.kind, *positional[next++]));
        }
        if (next != positional.size()) {
            Fail(line,
                 "too many arguments for " + statement.keyword + " (" + std::string(schema->usage) + ")");
        }
        // The pattern has no way to state a minimum for repeated items, so it is tested here. The
        // count covers the whole argument list, not only the points.
        const std::size_t count = statement.args.size();
        if ((statement.op == TowerArtOp::POLY && count < 4) ||
            (statement.op == TowerArtOp::POLYLINE && count < 4)) {
            Fail(line, statement.keyword + " needs at least " +
                           (statement.op == TowerArtOp::POLY ? std::string("three points")
                                                             : std::string("two points")));
        }
        // The table holds how many arguments follow the shape's name. "circle 16 16 8" has a count
        // of 4, and 4 - 1 matches the 3 for circle.
        if (statement.op == TowerArtOp::CLIP) {
            static const std::map<std::string, std::size_t> SHAPES = {
                {"rect", 4}, {"rrect", 5}, {"circle", 3}, {"ellipse", 4}};
            const auto it = SHAPES.find(statement.args[0].text);
            if (it == SHAPES.end() || it->second != count - 1) {
                Fail(line, "clip takes rect X Y W H, rrect X Y W H R, circle CX CY R or ellipse CX CY RX RY");
            }
        }
        // MakeArgument accepts any word as a name, so the variable names are checked here.
        if ((statement.op == TowerArtOp::LET || statement.op == TowerArtOp::LETC ||
             statement.op == TowerArtOp::REPEAT) &&
            !IsIdentifier(statement.args[0].text)) {
            Fail(line, "'" + statement.args[0].text + "' is not a variable name");
        }
        if (schema->isBlock) {
            bool sawElse = false;
            statement.body = ParseBody(line, false, sawElse);
        }
        return statement;
    }

    std::vector<TowerArtSourceLine> lines;
    TowerArtLibrary& library;
    // The next unread line, advanced by both Run and ParseBody. Since nested calls share it, a
    // finished block needs no position handed back.
    std::size_t index = 0;
    std::string context;
};

// Walks every body once the whole set is loaded.
class TowerArtChecker {
  public:
    explicit TowerArtChecker(const TowerArtLibrary& target) : library(target) {}

    // Goes down into both branches of a block. The context stays that of the outermost definition,
    // so an error deep inside still names its part or sprite.
    void CheckBody(const std::vector<TowerArtStatement>& body, const std::string& context) const {
        for (const TowerArtStatement& s : body) {
            CheckStatement(s, context);
            CheckBody(s.body, context);
            CheckBody(s.elseBody, context);
        }
    }

  private:
    // Builds the same form of message as the file parser, but from the place stored in the
    // statement, as the source lines are gone by now.
    [[noreturn]] void Fail(const TowerArtStatement& s, const std::string& context,
                           const std::string& message) const {
        throw TowerArtError(s.file + ":" + std::to_string(s.line) + ": " + context + ": " + message, true);
    }

    void CheckColour(const TowerArtStatement& s, const std::string& context, const std::string& word) const {
        if (word.find('$') != std::string::npos) {
            return;  // known only when drawn
        }
        try {
            // Only the exception matters and the colour is dropped. "none" resolves to nothing
            // without an error and therefore passes.
            library.palette.Resolve(word);
        } catch (const TowerArtError& e) {
            Fail(s, context, e.what());
        }
    }

    void CheckStatement(const TowerArtStatement& s, const std::string& context) const {
        for (const TowerArtArgument& arg : s.args) {
            if (arg.kind == TowerArtArgumentKind::COLOUR) {
                CheckColour(s, context, arg.text);
            }
        }
        for (const TowerArtOption& option : s.options) {
            if (option.value.kind == TowerArtArgumentKind::COLOUR) {
                CheckColour(s, context, option.value.text);
            }
        }
        // A name that contains '$' is put together while drawing, so it cannot be looked up here.
        if (s.op == TowerArtOp::USE && s.args[0].text.find('$') == std::string::npos) {
            const TowerArtPart* part = library.FindPart(s.args[0].text);
            if (part == nullptr) {
                Fail(s, context, "unknown part '" + s.args[0].text + "'");
            }
            for (const TowerArtOption& option : s.options) {
                bool isKnown = false;
                TowerArtKnownOptionKind(option.name, isKnown);
                // Options that statements have in common are accepted even if the part has no
                // parameter of that name; others must match one of its parameters.
                if (!isKnown && part->FindParam(option.name) == nullptr) {
                    Fail(s, context, "part '" + part->name + "' has no parameter '" + option.name + "'");
                }
            }
        }
        if (s.op == TowerArtOp::STAMP && s.args[0].text.find('$') == std::string::npos &&
            library.FindInstance(s.args[0].text) == nullptr) {
            Fail(s, context, "unknown sprite '" + s.args[0].text + "' to stamp");
        }
    }

    const TowerArtLibrary& library;
};
}  // namespace

// May be called repeatedly to gather several texts in one library. The file name is used only as
// the place in messages and definitions.
void TowerArtParser::ParseText(const std::string& fileName, const std::string& text,
                               TowerArtLibrary& library) {
    TowerArtFileParser(TowerArtTokenizer::Split(fileName, text), library).Run();
}

void TowerArtParser::Check(TowerArtLibrary& library) {
    // Comes first so that a bad palette entry is reported at its own line and not at the first
    // statement that uses it.
    library.palette.CheckAll();
    library.Finish();
    const TowerArtChecker checker(library);
    for (const auto& [name, part] : library.Parts()) {
        checker.CheckBody(part.body, "part '" + name + "'");
    }
    // Instances made from one definition share its body, so the body is checked once per
    // definition. emplace reports true in second only for a pointer not seen before.
    std::map<const TowerArtSpriteDef*, bool> seen;
    for (const auto* list : {&library.Sprites(), &library.Mocks()}) {
        for (const TowerArtSpriteInstance& instance : *list) {
            if (seen.emplace(instance.def, true).second) {
                checker.CheckBody(instance.def->body, (instance.def->isMock ? "mock '" : "sprite '") +
                                                          instance.def->nameTemplate + "'");
            }
        }
    }
}

TowerArtLibrary TowerArtParser::LoadFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With an error code, a folder that cannot be opened gives an end iterator, so the loop does
    // nothing and the test below reports it. That test stands before the empty check, which would
    // otherwise hide the real reason. Subfolders are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".art") {
            files.push_back(entry.path());
        }
    }
    if (error) {
        throw TowerArtError("cannot read the description folder " + folder.string() + ": " + error.message(),
                            true);
    }
    if (files.empty()) {
        throw TowerArtError("no .art files in " + folder.string(), true);
    }
    // Directory order is unspecified. Sorting makes the load order, and so which of several errors
    // comes first, the same on each run.
    std::sort(files.begin(), files.end());
    TowerArtLibrary library;
    for (const auto& path : files) {
        // Binary mode hands the bytes to the tokenizer without line-ending translation.
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            throw TowerArtError("cannot open " + path.string(), true);
        }
        std::ostringstream text;
        text << in.rdbuf();
        ParseText(path.filename().string(), text.str(), library);
    }
    // Runs once after the last file, because files may refer to each other in either direction.
    Check(library);
    return library;
}
