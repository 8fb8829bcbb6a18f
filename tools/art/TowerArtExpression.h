#pragma once

#include <string>
#include <vector>

class TowerArtEnvironment;
class TowerArtRandom;

// A number written in a description: "12", "W-4", "(W-2)/2", "L>=2 ? 3 : 0", "rand(2,5)".
// Parsed once when the descriptions load (syntax faults surface at once), evaluated each time the
// statement is drawn, with the variables of that moment.
//
// Operators: ?: || && == != < <= > >= + - * / % unary - and !. Variables are bare names or
// "$name". Functions: min max abs floor ceil round sqrt sin cos (degrees) clamp lerp, and
// rand(a,b) (uniform in [a,b)) and randi(a,b) (whole, a..b) from the sprite's own generator.
class TowerArtExpression {
  public:
    TowerArtExpression() = default;

    // Throws TowerArtError with the fault (without location: the caller adds it).
    static TowerArtExpression Parse(const std::string& text);

    double Evaluate(const TowerArtEnvironment& environment, TowerArtRandom& random) const;
    const std::string& Text() const { return text; }
    bool IsEmpty() const { return root < 0; }

  private:
    enum class Kind { NUMBER, VARIABLE, NEGATE, NOT, BINARY, TERNARY, CALL };
    struct Node {
        Kind kind = Kind::NUMBER;
        double value = 0.0;
        std::string name;  // variable, operator or function
        std::vector<int> children;
    };
    friend class TowerArtExpressionParser;

    double EvaluateNode(int index, const TowerArtEnvironment& environment, TowerArtRandom& random) const;
    double Call(const Node& node, const TowerArtEnvironment& environment, TowerArtRandom& random) const;

    std::string text;
    std::vector<Node> nodes;
    int root = -1;
};
