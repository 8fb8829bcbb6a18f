/*
 * Parses expression texts and evaluates them against a hand-made set of variables, comparing
 * either the value or the error message. The operator and fault tests are tables run through Eval,
 * which gives each expression a fresh generator with a fixed seed. The random test instead keeps
 * three generators alive over many draws, because it compares whole sequences.
 */
#include "TowerArtExpression.h"

#include <gtest/gtest.h>

#include "TowerArtEnvironment.h"
#include "TowerArtError.h"
#include "TowerArtRandom.h"

namespace {
double Eval(const std::string& text, const TowerArtEnvironment& environment) {
    TowerArtRandom random(7);
    return TowerArtExpression::Parse(text).Evaluate(environment, random);
}

// The tables count on these values: L is 2 so that W/(L-2) divides by zero, wall is text so that
// wall+1 fails, and H is left unset so that it is unknown.
TowerArtEnvironment RoomEnvironment() {
    TowerArtEnvironment environment;
    environment.Set("W", TowerArtValue::Number(96));
    environment.Set("L", TowerArtValue::Number(2));
    environment.Set("wall", TowerArtValue::Text("office"));
    return environment;
}
}  // namespace

TEST(TowerArtExpression, EvaluatesOperatorsWithTheUsualPrecedence) {
    const TowerArtEnvironment environment = RoomEnvironment();
    struct Case {
        const char* text;
        double value;
    };
    // Some rows tell two readings apart. 1<2<3 is 1 when grouped from the left, as 1<2 gives 1 and
    // 1<3 holds, but 0 from the right. round(2.5) must be 3 for the sum to reach 8, and sin(90) is
    // 1 only in degrees.
    const Case cases[] = {
        {"12", 12},
        {"0.25", 0.25},
        {"W-4", 92},
        {"$W/2", 48},
        {"2+3*4", 14},
        {"(2+3)*4", 20},
        {"-W+100", 4},
        {"7%3", 1},
        {"L>=2 ? 3 : 0", 3},
        {"L>2 ? 3 : 0", 0},
        {"L==2 && W<100", 1},
        {"L!=2 || !1", 0},
        {"1<2<3", 1},
        {"min(5,W,3)", 3},
        {"max(1,L)", 2},
        {"clamp(W,0,50)", 50},
        {"lerp(10,20,0.5)", 15},
        {"floor(2.7)+ceil(2.1)+round(2.5)", 8},
        {"abs(-3)+sqrt(16)", 7},
        {"round(sin(90)*100)", 100},
        {"round(cos(180))", -1},
        {"L==1 ? 10 : L==2 ? 20 : 30", 20},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Eval(c.text, environment), c.value) << c.text;
    }
}

TEST(TowerArtExpression, RandomDrawsComeFromTheSpriteGeneratorInRange) {
    const TowerArtEnvironment environment;
    const TowerArtExpression draw = TowerArtExpression::Parse("rand(2,5)");
    const TowerArtExpression whole = TowerArtExpression::Parse("randi(1,3)");
    TowerArtRandom first(TowerArtRandom::SeedFromName("worldbuilding_shop_tiny_bkg_L0"));
    TowerArtRandom again(TowerArtRandom::SeedFromName("worldbuilding_shop_tiny_bkg_L0"));
    TowerArtRandom other(TowerArtRandom::SeedFromName("worldbuilding_shop_tiny_bkg_L1"));
    bool anyDiffers = false;
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 200; ++i) {
        const double a = draw.Evaluate(environment, first);
        EXPECT_EQ(a, draw.Evaluate(environment, again)) << "same name, same draws";
        anyDiffers = anyDiffers || a != draw.Evaluate(environment, other);
        EXPECT_GE(a, 2.0);
        EXPECT_LT(a, 5.0);
        const double n = whole.Evaluate(environment, first);
        // These two draws are thrown away, but all three generators must advance by the same
        // steps, or the next comparison would set different positions of the sequence against each
        // other.
        whole.Evaluate(environment, again);
        whole.Evaluate(environment, other);
        EXPECT_EQ(n, static_cast<int>(n));
        sawLow = sawLow || n == 1;
        sawHigh = sawHigh || n == 3;
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 3);
    }
    EXPECT_TRUE(anyDiffers) << "another name gives other draws";
    EXPECT_TRUE(sawLow && sawHigh) << "randi includes both ends";
}

TEST(TowerArtExpression, FaultsSayWhatIsWrong) {
    const TowerArtEnvironment environment = RoomEnvironment();
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"2+", "ends too early"},
        {"(2+3", "missing ')'"},
        {"3 4", "unexpected '4'"},
        {"L ? 1", "'?' without ':'"},
        {"#12", "unexpected '#'"},
        {"$", "'$' without a name"},
        {"H-2", "unknown variable 'H'"},
        {"wall+1", "variable 'wall' is the text 'office', not a number"},
        {"W/(L-2)", "division by zero"},
        {"clamp(1,2)", "clamp() takes 3 argument(s)"},
        {"blur(2)", "unknown function 'blur'"},
    };
    for (const Case& c : cases) {
        try {
            // Parsing and evaluation both happen in here, so a fault from either stage reaches the
            // catch below.
            Eval(c.text, environment);
            // Not fatal, so the remaining rows still run.
            ADD_FAILURE() << c.text << " should fail";
        } catch (const TowerArtError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.text << ": " << e.what();
        }
    }
}
