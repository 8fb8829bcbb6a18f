/*
 * Checks how amounts of money become short texts. From 1000 up a value is divided by its unit,
 * rounded to a few significant digits and given a suffix; smaller and negative values are cut to
 * whole units without one. The version without decimals cuts where the others round.
 * FormatWithSignificantDigits is tested on its own at the end, with the rounding rules that
 * explain the money texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/TowerError.h"
#include "text/TowerUtils.h"

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double INFINITE = std::numeric_limits<double>::infinity();

// One amount with its text from three formatters, so that their differences can be read across a
// row.
struct MoneyCase {
    double value;
    const char* plain;
    const char* topBar;
    const char* withDollar;
};

}  // namespace

TEST(TowerUtilsMoney, ScalesAtEachUnitBoundary) {
    // The unit is chosen before rounding: 999500 is still in thousands, 999.5 rounds to three
    // digits as 1000, and the text is "1000K", not "1M". The top bar stays in thousands up to 2
    // million and shows four digits there: 1234567 gives "1235K" against "1.23M". Q is the last
    // suffix, so beyond it the number grows: 1.234e21 is 1234000 Q, rounded to "1230000Q".
    const MoneyCase cases[] = {
        {0, "0", "0", "$0"},
        {12, "12", "12", "$12"},
        {999.99, "999", "999", "$999"},
        {1000, "1K", "1K", "$1K"},
        {1500, "1.5K", "1.5K", "$1.5K"},
        {12345, "12.3K", "12.3K", "$12.3K"},
        {99999, "100K", "100K", "$100K"},
        {999500, "1000K", "1000K", "$1000K"},
        {999999.99, "1000K", "1000K", "$1000K"},
        {1000000, "1M", "1000K", "$1M"},
        {1234567, "1.23M", "1235K", "$1.23M"},
        {1999999, "2M", "2000K", "$2M"},
        {2000000, "2M", "2M", "$2M"},
        {2500000, "2.5M", "2.5M", "$2.5M"},
        {999999999, "1000M", "1000M", "$1000M"},
        {1e9, "1B", "1B", "$1B"},
        {1.5e9, "1.5B", "1.5B", "$1.5B"},
        {2147483648.0, "2.15B", "2.15B", "$2.15B"},
        {2.5e12, "2.5T", "2.5T", "$2.5T"},
        {999999999999999.0, "1000T", "1000T", "$1000T"},
        {1e15, "1Q", "1Q", "$1Q"},
        {7.77e15, "7.77Q", "7.77Q", "$7.77Q"},
        {1e18, "1000Q", "1000Q", "$1000Q"},
        {1.234e21, "1230000Q", "1230000Q", "$1230000Q"},
    };
    for (const MoneyCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TowerUtils::GetItemPriceFormatted(c.value), c.plain);
        EXPECT_EQ(TowerUtils::GetMoneyTopBarFormatted(c.value), c.topBar);
        EXPECT_EQ(TowerUtils::GetItemPriceFormattedWithDollarSign(c.value), c.withDollar);
        // With both flags true this must equal the top bar text with a dollar sign in front.
        EXPECT_EQ(TowerUtils::GetMoneyFormattedNew(c.value, true, true), std::string("$") + c.topBar);
    }
}

TEST(TowerUtilsMoney, NegativesAndSmallValuesAreCutToWholeUnitsWithoutExponent) {
    // Negative amounts get no suffix however large, are cut towards zero, and -0.5 gives "0"
    // without a minus sign. The dollar sign comes before the minus. The double nearest to 1e23 is
    // slightly below it, yet the text is a 1 and 23 zeros, not the exact binary value.
    const MoneyCase cases[] = {
        {-0.5, "0", "0", "$0"},
        {-999.9, "-999", "-999", "$-999"},
        {-1500, "-1500", "-1500", "$-1500"},
        {-2147483649.5, "-2147483649", "-2147483649", "$-2147483649"},
        {-1e20, "-100000000000000000000", "-100000000000000000000", "$-100000000000000000000"},
        {-1e23, "-100000000000000000000000", "-100000000000000000000000", "$-100000000000000000000000"},
    };
    for (const MoneyCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TowerUtils::GetItemPriceFormatted(c.value), c.plain);
        EXPECT_EQ(TowerUtils::GetMoneyTopBarFormatted(c.value), c.topBar);
        EXPECT_EQ(TowerUtils::GetItemPriceFormattedWithDollarSign(c.value), c.withDollar);
    }
    EXPECT_EQ(TowerUtils::GetItemPriceFormatted(-1e300), "-1" + std::string(300, '0'));
}

TEST(TowerUtilsMoney, HugeValuesKeepTheQuadrillionSuffixInPlainDigits) {
    // 1.5e300 / 1e15 = 1.5e285, which is 15 followed by 284 zeros.
    EXPECT_EQ(TowerUtils::GetItemPriceFormatted(1.5e300), "15" + std::string(284, '0') + "Q");
    EXPECT_EQ(TowerUtils::GetItemPriceFormattedWithoutDecimal(1.5e300), "15" + std::string(284, '0') + "Q");
    EXPECT_EQ(TowerUtils::GetItemPriceFormatted(std::numeric_limits<double>::max()),
              "18" + std::string(292, '0') + "Q");
}

// None of these values gets a unit suffix, but the dollar sign is still put in front.
TEST(TowerUtilsMoney, NotANumberAndInfinitiesUseFixedTexts) {
    EXPECT_EQ(TowerUtils::GetItemPriceFormatted(NOT_A_NUMBER), "NaN");
    EXPECT_EQ(TowerUtils::GetItemPriceFormattedWithDollarSign(NOT_A_NUMBER), "$NaN");
    EXPECT_EQ(TowerUtils::GetMoneyTopBarFormatted(INFINITE), "Infinity");
    EXPECT_EQ(TowerUtils::GetItemPriceFormattedWithDollarSign(INFINITE), "$Infinity");
    EXPECT_EQ(TowerUtils::GetItemPriceFormatted(-INFINITE), "-Infinity");
    EXPECT_EQ(TowerUtils::GetItemPriceFormattedWithoutDecimal(NOT_A_NUMBER), "NaN");
    EXPECT_EQ(TowerUtils::GetItemPriceFormattedWithoutDecimal(INFINITE), "Infinity");
    EXPECT_EQ(TowerUtils::GetItemPriceFormattedWithoutDecimal(-INFINITE), "-Infinity");
}

TEST(TowerUtilsMoney, PriceWithoutDecimalTruncatesTheScaledValue) {
    // 99999 / 1000 = 99.999 is cut to "99K", where the rounding version gives "100K".
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999.99, "999"},
        {1000, "1K"},
        {1500, "1K"},
        {99999, "99K"},
        {999999.99, "999K"},
        {1e6, "1M"},
        {1999999, "1M"},
        {999999999, "999M"},
        {1e9, "1B"},
        {2.5e12, "2T"},
        {7.77e15, "7Q"},
        {1e18, "1000Q"},
        {-0.9, "0"},
        {-1500, "-1500"},
        {-3e9, "-3000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TowerUtils::GetItemPriceFormattedWithoutDecimal(c.value), c.text);
    }
}

TEST(TowerUtilsSignificantDigits, RoundsHalvesAwayFromZeroAndPlacesThePoint) {
    // Numbers whose size is 0.1 or less give "0"; 0.1000001 is the first row past that limit.
    // Trailing zeros fill up to the digit count, and a leading 0 is not counted: 0.25 with 3
    // digits is "0.250". A whole number gets a point only from the last flag, as in "100.0".
    // Digits cut before the point become zeros, so 123456 gives "123000".
    const struct {
        double number;
        int digits;
        bool trailingZeros;
        bool alwaysPoint;
        const char* text;
    } cases[] = {
        {1.5, 3, false, false, "1.5"},
        {12.345, 3, false, false, "12.3"},
        {999.5, 3, false, false, "1000"},
        {0.5, 3, false, false, "0.5"},
        {100, 3, false, false, "100"},
        {0.05, 3, false, false, "0"},
        {0.1, 3, false, false, "0"},
        {-0.1, 3, false, false, "0"},
        {0.1000001, 3, false, false, "0.1"},
        {0.123456, 3, false, false, "0.123"},
        {-1.5, 3, false, false, "-1.5"},
        {1.25, 2, false, false, "1.3"},
        {-1.25, 2, false, false, "-1.3"},
        {0.125, 2, false, false, "0.13"},
        {123456, 3, false, false, "123000"},
        {1e20, 3, false, false, "100000000000000000000"},
        {1999.999, 4, false, false, "2000"},
        // Decimal literals round as written, not by their binary neighbour (1.00499999…).
        {1.005, 3, false, false, "1.01"},
        {9.995, 3, false, false, "10"},
        {1.5, 3, true, false, "1.50"},
        {0.25, 3, true, false, "0.250"},
        {100, 3, true, false, "100"},
        {2, 3, false, true, "2.0"},
        {100, 3, true, true, "100.0"},
        {1.5, 3, false, true, "1.5"},
        {1.1, 20, false, false, "1.1"},
        {1.1, 20, true, false, "1.1000000000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << " digits " << c.digits);
        EXPECT_EQ(TowerUtils::FormatWithSignificantDigits(c.number, c.digits, c.trailingZeros, c.alwaysPoint),
                  c.text);
    }
}

TEST(TowerUtilsSignificantDigits, RejectsDigitsBelowOneOnlyForVisibleNumbers) {
    try {
        TowerUtils::FormatWithSignificantDigits(1.5, 0, false, false);
        // FAIL leaves the test at once, so the checks after the catch would not run.
        FAIL() << "digits 0 must fail";
    } catch (const TowerError& e) {
        EXPECT_STREQ(e.what(), "The digits parameter must be greater than zero.");
    }
    // -12 is judged by its size, so it counts as visible and the digit count is checked.
    EXPECT_THROW(TowerUtils::FormatWithSignificantDigits(-12, -1, false, false), TowerError);
    // The fixed results, "0" and "NaN", are settled before the digit count is looked at, so 0
    // digits raises no error here.
    EXPECT_EQ(TowerUtils::FormatWithSignificantDigits(0.05, 0, false, false), "0");
    EXPECT_EQ(TowerUtils::FormatWithSignificantDigits(NOT_A_NUMBER, 0, false, false), "NaN");
    EXPECT_EQ(TowerUtils::FormatWithSignificantDigits(INFINITE, 3, true, true), "Infinity");
    EXPECT_EQ(TowerUtils::FormatWithSignificantDigits(-INFINITE, 3, false, false), "-Infinity");
}
