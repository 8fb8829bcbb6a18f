/*
 * Turns numbers into text without using the locale, through std::to_chars. Doubles are split into
 * a digit string and a power of ten, and the rounding and the placing of the point then work on
 * those characters, so no further binary error creeps in. SignificantDigits runs the full path:
 * split, round, trim zeros, place the point. TruncatedText takes the integer route while the value
 * fits a long long and falls back on the digit string beyond that. Values that are not finite
 * leave both early, as the split needs a finite number.
 */
#include "text/TowerNumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "base/TowerError.h"

namespace {

// A decimal of up to 15 significant digits survives being stored in a double and read back. The
// scientific format is given one less, since its precision counts only the digits after the point.
constexpr int FAITHFUL_DOUBLE_DIGITS = 15;
// Whole numbers below this fit a long long exactly.
constexpr double LONG_LONG_LIMIT = 9.2e18;

}  // namespace

std::string TowerNumberText::IntegerText(long long value) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room. to_chars writes no terminator, hence the length from result.ptr.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string TowerNumberText::NonFiniteText(double value) {
    // NaN must be tested first: it compares false with 0 and would otherwise come out as
    // "Infinity".
    if (std::isnan(value)) {
        return "NaN";
    }
    return value < 0 ? "-Infinity" : "Infinity";
}

TowerNumberText::DecimalDigits TowerNumberText::DecimalDigitsOf(double magnitude, int wantedDigits) {
    char buffer[64];
    const auto result =
        wantedDigits <= FAITHFUL_DOUBLE_DIGITS
            ? std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                            FAITHFUL_DOUBLE_DIGITS - 1)
            : std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    // Scientific form: d[.ddd]e±XX
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t exponentMark = text.find('e');
    DecimalDigits value;
    for (const char c : text.substr(0, exponentMark)) {
        if (c != '.') {
            value.digits.push_back(c);
        }
    }
    std::string_view exponentText = text.substr(exponentMark + 1);
    // from_chars does not accept a leading plus sign; left in place, it would make the parse fail
    // and the exponent stay 0.
    if (!exponentText.empty() && exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // Moves the point from after the first digit to after the last. 1234.5 is written as
    // 1.23450000000000e+03, which gives 15 digits and exponent 3 - 14 = -11.
    value.exponent = exponent - static_cast<int>(value.digits.size() - 1);
    return value;
}

void TowerNumberText::RoundHalfAwayFromZero(DecimalDigits& value, int digits) {
    const auto wanted = static_cast<std::size_t>(digits);
    // Too few digits: each zero added lowers the exponent by one, so the value is unchanged.
    if (value.digits.size() <= wanted) {
        value.exponent -= static_cast<int>(wanted - value.digits.size());
        value.digits.append(wanted - value.digits.size(), '0');
        return;
    }
    // The first dropped digit alone decides, because 5 or more there means at least half. The sign
    // is not part of the digits, so negative numbers round away from zero too.
    const bool roundUp = value.digits[wanted] >= '5';
    value.exponent += static_cast<int>(value.digits.size() - wanted);
    value.digits.resize(wanted);
    if (!roundUp) {
        return;
    }
    // Carries leftwards through the nines. 999.6 at 3 digits starts as 999 with exponent 0, turns
    // into 000, then 100 with exponent 1, which is 1000.
    for (std::size_t i = wanted; i-- > 0;) {
        if (value.digits[i] != '9') {
            ++value.digits[i];
            return;
        }
        value.digits[i] = '0';
    }
    // 99…9 carried over into a new leading digit: 10…0 with one more power of ten.
    value.digits.insert(value.digits.begin(), '1');
    value.digits.pop_back();
    ++value.exponent;
}

std::string TowerNumberText::TruncatedText(double value) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    const double whole = std::trunc(value) + 0.0;  // + 0.0 turns -0 into 0
    // The limit lies just under 2^63, so the cast cannot overflow.
    if (std::fabs(whole) < LONG_LONG_LIMIT) {
        return IntegerText(static_cast<long long>(whole));
    }
    // Beyond 2^63 every double is whole: its round-trip digits, then zeros.
    const DecimalDigits digits = DecimalDigitsOf(std::fabs(whole), FAITHFUL_DOUBLE_DIGITS + 2);
    std::string text = whole < 0 ? "-" : "";
    text += digits.digits;
    // The exponent is positive here: the value has at least 19 digits before the point and the
    // round-trip form at most 17 digits. 1e20 gives "1" and 20 zeros.
    text.append(static_cast<std::size_t>(digits.exponent), '0');
    return text;
}

std::string TowerNumberText::SignificantDigits(double number, int digits, bool showTrailingZeros,
                                               bool alwaysShowDecimalSeparator) {
    if (!std::isfinite(number)) {
        return NonFiniteText(number);
    }
    // Comes before the check of digits, so small values give a plain "0" whatever digits and the
    // two flags say. It also keeps zero away from the split into digits.
    if (std::fabs(number) <= 0.1) {
        return "0";
    }
    if (digits < 1) {
        throw TowerError("The digits parameter must be greater than zero.");
    }
    DecimalDigits value = DecimalDigitsOf(std::fabs(number), digits);
    RoundHalfAwayFromZero(value, digits);
    if (!showTrailingZeros) {
        // Dropping a zero raises the exponent, so the value holds: 120 with exponent 1 becomes 12
        // with exponent 2. One digit is always kept.
        while (value.digits.size() > 1 && value.digits.back() == '0') {
            value.digits.pop_back();
            ++value.exponent;
        }
    }
    const long long length = static_cast<long long>(value.digits.size());
    const long long exponent = value.exponent;
    std::string integerPart;
    std::string fraction;
    // exponent + length is the number of digits before the point. For 0.25 it is 0, so one zero is
    // put in front and "025" splits into "0" and "25".
    if (exponent + length < 1) {
        const std::string padded =
            std::string(static_cast<std::size_t>(1 - exponent - length), '0') + value.digits;
        integerPart = padded.substr(0, 1);
        fraction = padded.substr(1);
    } else if (exponent < 1) {
        // The point falls inside or right after the digits: 123 with exponent -1 splits into "12"
        // and "3", and exponent 0 leaves the fraction empty.
        const auto pointAt = static_cast<std::size_t>(exponent + length);
        integerPart = value.digits.substr(0, pointAt);
        fraction = value.digits.substr(pointAt);
    } else {
        integerPart = value.digits + std::string(static_cast<std::size_t>(exponent), '0');
    }
    std::string text = number < 0 ? "-" : "";
    text += integerPart;
    if (!fraction.empty()) {
        text += DecimalSeparator;
        // A fraction already brings its separator, so the flag matters only for whole results: 12
        // becomes "12.0".
        text += fraction;
    } else if (alwaysShowDecimalSeparator) {
        text += DecimalSeparator;
        text += '0';
    }
    return text;
}
