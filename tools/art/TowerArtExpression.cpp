/*
 * Turns the text of an expression into a tree of nodes and computes its value on demand. The
 * parser has one method per precedence level, from ParseTernary down to ParsePrimary; each calls
 * the next tighter one and returns the index of the node it added. Evaluate then walks the tree
 * from the root, reading variables from the environment and random numbers from the generator.
 * Syntax faults appear while parsing, but unknown names and wrong argument counts only when the
 * node concerned is evaluated.
 */
#include "TowerArtExpression.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>

#include "TowerArtEnvironment.h"
#include "TowerArtError.h"
#include "TowerArtRandom.h"

// Recursive descent over the characters of one expression, filling the node list.
class TowerArtExpressionParser {
  public:
    explicit TowerArtExpressionParser(TowerArtExpression& target) : expression(target) {}

    void Run() {
        const std::string& s = expression.text;
        expression.root = ParseTernary();
        SkipSpaces();
        // Whatever the grammar could not use is a fault: "2W" parses as 2 and then stops at "W".
        if (position != s.size()) {
            Fail("unexpected '" + s.substr(position) + "'");
        }
    }

  private:
    using Node = TowerArtExpression::Node;
    using Kind = TowerArtExpression::Kind;

    [[noreturn]] void Fail(const std::string& why) const {
        throw TowerArtError("bad number '" + expression.text + "': " + why);
    }

    void SkipSpaces() {
        while (position < expression.text.size() &&
               std::isspace(static_cast<unsigned char>(expression.text[position]))) {
            ++position;
        }
    }

    // Skips spaces even when the symbol does not match. The position never passes the end of the
    // text, which compare requires, as it throws for a start beyond it.
    bool Accept(std::string_view symbol) {
        SkipSpaces();
        if (expression.text.compare(position, symbol.size(), symbol) == 0) {
            position += symbol.size();
            return true;
        }
        return false;
    }

    // Accepts a one-character operator only when it is not the start of a longer one ("<" of "<=").
    bool AcceptSingle(char symbol, char notFollowedBy) {
        SkipSpaces();
        const std::string& s = expression.text;
        if (position < s.size() && s[position] == symbol &&
            (position + 1 >= s.size() || s[position + 1] != notFollowedBy)) {
            ++position;
            return true;
        }
        return false;
    }

    // Nodes refer to each other by index, because growing the vector moves them, and so that a
    // copied expression keeps valid links. Children are added before their parent.
    int Add(Node node) {
        expression.nodes.push_back(std::move(node));
        return static_cast<int>(expression.nodes.size()) - 1;
    }

    int Binary(const std::string& op, int left, int right) {
        return Add(Node{Kind::BINARY, 0.0, op, {left, right}});
    }

    // Both branches recurse to this level, so "a ? 1 : b ? 2 : 3" reads as "a ? 1 : (b ? 2 : 3)".
    int ParseTernary() {
        const int condition = ParseOr();
        if (Accept("?")) {
            const int whenTrue = ParseTernary();
            if (!Accept(":")) {
                Fail("'?' without ':'");
            }
            const int whenFalse = ParseTernary();
            return Add(Node{Kind::TERNARY, 0.0, "?", {condition, whenTrue, whenFalse}});
        }
        return condition;
    }

    int ParseOr() {
        int left = ParseAnd();
        while (Accept("||")) {
            // Looping with the result as the new left side makes operators of one level group from
            // the left; the sum and product levels do the same, so "9-3-2" is (9-3)-2 = 4.
            left = Binary("||", left, ParseAnd());
        }
        return left;
    }

    int ParseAnd() {
        int left = ParseComparison();
        while (Accept("&&")) {
            left = Binary("&&", left, ParseComparison());
        }
        return left;
    }

    // All six comparisons share one level, so "a == b < c" reads as "(a == b) < c". A chain
    // compares the 0 or 1 of the step before: "3>2>1" becomes 1 > 1, which is 0.
    int ParseComparison() {
        int left = ParseSum();
        for (;;) {
            if (Accept("==")) {
                left = Binary("==", left, ParseSum());
            } else if (Accept("!=")) {
                left = Binary("!=", left, ParseSum());
            } else if (Accept("<=")) {
                left = Binary("<=", left, ParseSum());
            } else if (Accept(">=")) {
                left = Binary(">=", left, ParseSum());
            } else if (AcceptSingle('<', '=')) {
                left = Binary("<", left, ParseSum());
            } else if (AcceptSingle('>', '=')) {
                left = Binary(">", left, ParseSum());
            } else {
                return left;
            }
        }
    }

    int ParseSum() {
        int left = ParseProduct();
        for (;;) {
            if (Accept("+")) {
                left = Binary("+", left, ParseProduct());
            } else if (Accept("-")) {
                left = Binary("-", left, ParseProduct());
            } else {
                return left;
            }
        }
    }

    int ParseProduct() {
        int left = ParseUnary();
        for (;;) {
            if (Accept("*")) {
                left = Binary("*", left, ParseUnary());
            } else if (Accept("/")) {
                left = Binary("/", left, ParseUnary());
            } else if (Accept("%")) {
                left = Binary("%", left, ParseUnary());
            } else {
                return left;
            }
        }
    }

    // Signs bind tighter than products, so "-a*b" is (-a)*b, and they can be stacked, as in "--a".
    // A plus adds no node.
    int ParseUnary() {
        if (Accept("-")) {
            return Add(Node{Kind::NEGATE, 0.0, "-", {ParseUnary()}});
        }
        if (AcceptSingle('!', '=')) {
            return Add(Node{Kind::NOT, 0.0, "!", {ParseUnary()}});
        }
        if (Accept("+")) {
            return ParseUnary();
        }
        return ParsePrimary();
    }

    int ParsePrimary() {
        SkipSpaces();
        const std::string& s = expression.text;
        if (position >= s.size()) {
            Fail("ends too early");
        }
        const char c = s[position];
        // Parentheses need no node of their own, as the inner index already stands for the whole
        // group.
        if (c == '(') {
            ++position;
            const int inner = ParseTernary();
            if (!Accept(")")) {
                Fail("missing ')'");
            }
            return inner;
        }
        // No sign is read here, since ParseUnary has taken it. from_chars ignores the locale, so
        // the decimal mark is always a point; it also reads exponents such as "1e3", and fails on
        // a lone "." or a value too large for a double.
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            double value = 0.0;
            const char* begin = s.data() + position;
            const auto [end, error] = std::from_chars(begin, s.data() + s.size(), value);
            if (error != std::errc()) {
                Fail("'" + s.substr(position) + "' is not a number");
            }
            position += static_cast<std::size_t>(end - begin);
            return Add(Node{Kind::NUMBER, value, {}, {}});
        }
        // "$W" and "W" give the same node. After "$" a name may also begin with a digit, which
        // would otherwise be read as a number.
        if (c == '$' || std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            if (c == '$') {
                ++position;
            }
            const std::size_t start = position;
            while (position < s.size() &&
                   (std::isalnum(static_cast<unsigned char>(s[position])) || s[position] == '_')) {
                ++position;
            }
            if (position == start) {
                Fail("'$' without a name");
            }
            std::string name = s.substr(start, position - start);
            // A parenthesis after the name, even with spaces between, makes it a call. The name
            // itself is not checked until evaluation.
            if (Accept("(")) {
                Node call{Kind::CALL, 0.0, name, {}};
                // The empty list is handled first, since ParseTernary would fail on the ")".
                if (!Accept(")")) {
                    do {
                        call.children.push_back(ParseTernary());
                    } while (Accept(","));
                    if (!Accept(")")) {
                        Fail("missing ')' after the arguments of " + name);
                    }
                }
                return Add(std::move(call));
            }
            return Add(Node{Kind::VARIABLE, 0.0, std::move(name), {}});
        }
        Fail(std::string("unexpected '") + c + "'");
    }

    TowerArtExpression& expression;
    std::size_t position = 0;
};

TowerArtExpression TowerArtExpression::Parse(const std::string& source) {
    TowerArtExpression expression;
    expression.text = source;
    TowerArtExpressionParser(expression).Run();
    return expression;
}

double TowerArtExpression::Evaluate(const TowerArtEnvironment& environment, TowerArtRandom& random) const {
    // Holds for a default-constructed expression. Parsing an empty text does not get this far, as
    // it throws "ends too early".
    if (root < 0) {
        throw TowerArtError("empty number");
    }
    return EvaluateNode(root, environment, random);
}

double TowerArtExpression::EvaluateNode(int index, const TowerArtEnvironment& environment,
                                        TowerArtRandom& random) const {
    const Node& node = nodes[static_cast<std::size_t>(index)];
    // Evaluates a child only when called, which lets the conditional and logical operators skip an
    // operand.
    const auto child = [&](std::size_t i) { return EvaluateNode(node.children[i], environment, random); };
    switch (node.kind) {
        case Kind::NUMBER:
            return node.value;
        case Kind::VARIABLE: {
            const TowerArtValue* value = environment.Find(node.name);
            if (value == nullptr) {
                throw TowerArtError("unknown variable '" + node.name + "' in '" + text + "'");
            }
            if (!value->isNumber) {
                throw TowerArtError("variable '" + node.name + "' is the text '" + value->text +
                                    "', not a number, in '" + text + "'");
            }
            return value->number;
        }
        case Kind::NEGATE:
            return -child(0);
        case Kind::NOT:
            return child(0) == 0.0 ? 1.0 : 0.0;
        case Kind::TERNARY:
            // Only the chosen branch runs, so "n != 0 ? 8/n : 0" does not divide by zero when n is
            // 0, and a rand() in the other branch draws nothing.
            return child(0) != 0.0 ? child(1) : child(2);
        case Kind::CALL:
            return Call(node, environment, random);
        case Kind::BINARY:
            break;
    }
    const std::string& op = node.name;
    if (op == "&&") {
        // Any nonzero operand counts as true and the result is exactly 1 or 0. The right side is
        // skipped once the left decides, here and for "||".
        return (child(0) != 0.0 && child(1) != 0.0) ? 1.0 : 0.0;
    }
    if (op == "||") {
        return (child(0) != 0.0 || child(1) != 0.0) ? 1.0 : 0.0;
    }
    // Separate statements fix the order from left to right. Within one C++ expression the order
    // would be open, and "rand(0,1)-rand(0,1)" could use its two draws either way round.
    const double a = child(0);
    const double b = child(1);
    if (op == "+") {
        return a + b;
    }
    if (op == "-") {
        return a - b;
    }
    if (op == "*") {
        return a * b;
    }
    if (op == "/" || op == "%") {
        if (b == 0.0) {
            throw TowerArtError("division by zero in '" + text + "'");
        }
        // fmod works on fractions and keeps the sign of the left side: 7.5 % 2 is 1.5 and -7 % 3
        // is -1.
        return op == "/" ? a / b : std::fmod(a, b);
    }
    if (op == "==") {
        return a == b ? 1.0 : 0.0;
    }
    if (op == "!=") {
        return a != b ? 1.0 : 0.0;
    }
    if (op == "<") {
        return a < b ? 1.0 : 0.0;
    }
    if (op == "<=") {
        return a <= b ? 1.0 : 0.0;
    }
    if (op == ">") {
        return a > b ? 1.0 : 0.0;
    }
    // Only ">=" is left, as the parser creates no other binary operators.
    return a >= b ? 1.0 : 0.0;
}

double TowerArtExpression::Call(const Node& node, const TowerArtEnvironment& environment,
                                TowerArtRandom& random) const {
    // Arguments are evaluated from left to right before the function is chosen, so random draws
    // inside them happen in written order.
    std::vector<double> args;
    args.reserve(node.children.size());
    for (const int c : node.children) {
        args.push_back(EvaluateNode(c, environment, random));
    }
    const auto need = [&](std::size_t count) {
        if (args.size() != count) {
            throw TowerArtError(node.name + "() takes " + std::to_string(count) + " argument(s) in '" + text +
                                "'");
        }
    };
    // Turns the degrees used in descriptions into the radians that std::sin and std::cos expect.
    constexpr double DEGREES = std::numbers::pi / 180.0;
    const std::string& f = node.name;
    if (f == "min" || f == "max") {
        if (args.empty()) {
            throw TowerArtError(f + "() needs arguments in '" + text + "'");
        }
        double result = args[0];
        for (const double v : args) {
            result = f == "min" ? std::min(result, v) : std::max(result, v);
        }
        return result;
    }
    if (f == "abs" || f == "floor" || f == "ceil" || f == "round" || f == "sqrt" || f == "sin" ||
        f == "cos") {
        need(1);
        const double v = args[0];
        if (f == "abs") {
            return std::fabs(v);
        }
        if (f == "floor") {
            return std::floor(v);
        }
        if (f == "ceil") {
            return std::ceil(v);
        }
        if (f == "round") {
            // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
            return std::round(v);
        }
        if (f == "sqrt") {
            // A negative input counts as 0, so the result is not NaN.
            return std::sqrt(std::max(0.0, v));
        }
        return f == "sin" ? std::sin(v * DEGREES) : std::cos(v * DEGREES);
    }
    if (f == "clamp") {
        need(3);
        // The upper bound is applied last and wins if the bounds are reversed: clamp(5, 8, 3) is
        // min(8, 3) = 3.
        return std::min(std::max(args[0], args[1]), args[2]);
    }
    if (f == "lerp") {
        need(3);
        // The third argument is not limited to 0..1: lerp(10, 20, 1.5) gives 25.
        return args[0] + (args[1] - args[0]) * args[2];
    }
    if (f == "rand") {
        need(2);
        return random.Range(args[0], args[1]);
    }
    if (f == "randi") {
        need(2);
        // Both bounds are rounded down and both can be returned. For randi(2, 5) low is 2 and
        // count is 4, so the floored draw of 0 to 3 gives 2 to 5.
        const double low = std::floor(args[0]);
        const double count = std::floor(args[1]) - low + 1.0;
        // Reversed bounds return the lower argument without a draw: randi(5, 2) has count -2 and
        // gives 5. Equal bounds have count 1 and still use one draw.
        if (count <= 0.0) {
            return low;
        }
        return low + std::floor(random.Range(0.0, count));
    }
    throw TowerArtError("unknown function '" + f + "' in '" + text + "'");
}
