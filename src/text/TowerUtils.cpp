/*
 * Builds short display texts from numbers and durations, wraps and cuts texts, and converts lists
 * to and from comma-joined strings. Money goes through ChooseMoneyScale, which picks a divisor and
 * suffix, and then to TowerNumberText for the digits. Durations are first split by
 * TowerDurationParts, and each formatter then decides which units to show. Wrapping indexes one
 * paragraph at a time and asks BreakLineInIndex for each line's length. No state is kept between
 * calls.
 */
#include "text/TowerUtils.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "platform/TowerDebugLog.h"
#include "text/TowerDurationParts.h"
#include "text/TowerUtf8Text.h"

namespace {

// The defaults stand for "no scaling": dividing by 1 changes nothing, and GetMoneyFormattedNew
// recognises the case by the empty suffix.
struct MoneyScale {
    double divisor = 1.0;
    std::string_view suffix;
};

// The top bar keeps thousands up to here so its counter changes smoothly through the first millions.
constexpr double TOP_BAR_MILLIONS_FROM = 2e6;

// Tests run from the largest unit down, so the first match is the right one. Negative values fail
// them all and stay unscaled. With millionsFrom at 2e6, a value of 1.5e6 falls through to "K".
MoneyScale ChooseMoneyScale(double value, double millionsFrom) {
    if (value >= TowerConstants::MONEY_VALUE_QUADRILLION) {
        return {TowerConstants::MONEY_VALUE_QUADRILLION, "Q"};
    }
    if (value >= TowerConstants::MONEY_VALUE_TRILLION) {
        return {TowerConstants::MONEY_VALUE_TRILLION, "T"};
    }
    if (value >= TowerConstants::MONEY_VALUE_BILLION) {
        return {TowerConstants::MONEY_VALUE_BILLION, "B"};
    }
    if (value >= millionsFrom) {
        return {TowerConstants::MONEY_VALUE_MILLION, "M"};
    }
    if (value >= TowerConstants::MONEY_VALUE_THOUSAND) {
        return {TowerConstants::MONEY_VALUE_THOUSAND, "K"};
    }
    return {};
}

// The bound is inclusive: a step applies to progress up to and including progressUpTo.
struct RefundStep {
    double progressUpTo;
    double factor;
};

constexpr RefundStep REFUND_BY_PROGRESS[] = {{0.1, 0.95}, {0.2, 0.9}, {0.4, 0.85}, {0.6, 0.75}, {0.8, 0.6}};
constexpr double REFUND_FACTOR_LATE = 0.5;

// Expects a value of zero or more, since a negative one would get a "0" before its minus sign.
std::string TwoDigits(int value) {
    const std::string digits = TowerNumberText::IntegerText(value);
    return value <= 9 ? "0" + digits : digits;
}

// This overload and the next let JoinWithCommas serve both numbers and strings. They must be
// declared above the template, as argument-dependent lookup would not find them here.
std::string ElementText(int value) {
    return TowerNumberText::IntegerText(value);
}
const std::string& ElementText(const std::string& value) {
    return value;
}

// An empty span gives an empty string, which ParseIntegers reads back as an empty list. Elements
// are joined without escaping, so a code must not contain a comma.
template <typename Element>
std::string JoinWithCommas(std::span<const Element> values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += ElementText(values[i]);
    }
    return text;
}

// Reads the comma-separated integers until the first element that is not one; returns that element.
std::optional<std::string_view> ParseIntegers(std::string_view text, std::vector<int>& values) {
    // Without this case the loop would see one empty element and report it as an error.
    if (text.empty()) {
        return std::nullopt;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string_view element =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        int value = 0;
        const auto result = std::from_chars(element.data(), element.data() + element.size(), value);
        // The whole element has to be consumed, so "12x" fails along with "", " 5" and numbers too
        // large for an int. The returned view may itself be empty, as for "1,", which is why
        // callers test whether the optional holds a value and not what it contains.
        if (element.empty() || result.ec != std::errc() || result.ptr != element.data() + element.size()) {
            return element;
        }
        values.push_back(value);
        if (comma == std::string_view::npos) {
            return std::nullopt;
        }
        start = comma + 1;
    }
}

// Looks backwards from the end of the window for white space. For "hello big world" with pos 0 and
// max 8 the window is "hello bi"; the search stops at the space at 5, and the result is 5, the
// length of "hello".
int BreakLineInIndex(const TowerUtf8Text::Index& index, int pos, int max) {
    const int first = std::clamp(pos, 0, index.CharCount());
    // Widening avoids overflow for a large max, and a negative max counts as 0.
    const int windowEnd = static_cast<int>(
        std::min<long long>(static_cast<long long>(first) + std::max(max, 0), index.CharCount()));
    int i = windowEnd - 1;
    while (i >= first && !TowerUtf8Text::IsWhiteSpace(index.CodePointAt(i))) {
        --i;
    }
    if (i < first) {
        return windowEnd - first;  // no white space: hard break inside the word
    }
    // Drops the whole run of white space before the break, so a line has no trailing blanks. The
    // result is 0 when nothing but white space precedes the break.
    while (i >= first && TowerUtf8Text::IsWhiteSpace(index.CodePointAt(i))) {
        --i;
    }
    return i + 1 - first;
}

}  // namespace

std::string TowerUtils::GetMoneyFormattedNew(double value, bool addDigitBefore2M, bool addDollarSign) {
    const std::string prefix = addDollarSign ? "$" : "";
    // Handled before scaling, because infinity would otherwise match the largest unit.
    if (!std::isfinite(value)) {
        return prefix + TowerNumberText::NonFiniteText(value);
    }
    const MoneyScale scale = ChooseMoneyScale(
        value, addDigitBefore2M ? TOP_BAR_MILLIONS_FROM : TowerConstants::MONEY_VALUE_MILLION);
    if (scale.suffix.empty()) {
        return prefix + TowerNumberText::TruncatedText(value);
    }
    // Thousands at or above a million (top bar only) get one more digit: 1234567 → 1235K.
    const int digits = scale.suffix == "K" && value >= TowerConstants::MONEY_VALUE_MILLION ? 4 : 3;
    return prefix + FormatWithSignificantDigits(value / scale.divisor, digits, false, false) +
           std::string(scale.suffix);
}

std::string TowerUtils::GetItemPriceFormatted(double value) {
    return GetMoneyFormattedNew(value, false, false);
}

std::string TowerUtils::GetItemPriceFormattedWithDollarSign(double value) {
    return GetMoneyFormattedNew(value, false, true);
}

std::string TowerUtils::GetMoneyTopBarFormatted(double value) {
    return GetMoneyFormattedNew(value, true, false);
}

std::string TowerUtils::GetItemPriceFormattedWithoutDecimal(double value) {
    if (!std::isfinite(value)) {
        return TowerNumberText::NonFiniteText(value);
    }
    const MoneyScale scale = ChooseMoneyScale(value, TowerConstants::MONEY_VALUE_MILLION);
    // Unscaled values need no branch here, as their divisor is 1 and their suffix empty. 1999
    // becomes 1.999 and shows as "1K".
    return TowerNumberText::TruncatedText(value / scale.divisor) + std::string(scale.suffix);
}

std::string TowerUtils::FormatWithSignificantDigits(double number, int digits, bool showTrailingZeros,
                                                    bool alwaysShowDecimalSeparator) {
    return TowerNumberText::SignificantDigits(number, digits, showTrailingZeros, alwaysShowDecimalSeparator);
}

// Shows at most two units, and drops the smaller one once the larger is big enough. 90 seconds
// give "1min 30s", 20 minutes and 5 seconds give "20min", 3 hours 59 minutes keep both parts, and
// 4 hours 30 minutes give "4h".
std::string TowerUtils::GetTimeFormatted(float seconds) {
    const TowerDurationParts t = TowerDurationParts::FromSeconds(seconds);
    if (!t.isFinite) {
        return TowerNumberText::NonFiniteText(t.nonFiniteValue);
    }
    const auto number = [](double value) { return TowerNumberText::TruncatedText(value); };
    std::string text = t.SignText();
    if (t.wholeSeconds >= TowerConstants::SECONDS_IN_ONE_DAY) {
        text += number(t.days) + "d";
        if (t.hourOfDay >= 1) {
            text += " " + number(t.hourOfDay) + "h";
        }
    } else if (t.hourOfDay >= 1) {
        text += number(t.hourOfDay) + "h";
        if (t.minuteOfHour >= 1 && t.hourOfDay <= 3) {
            text += " " + number(t.minuteOfHour) + "min";
        }
    } else if (t.minuteOfHour >= 1) {
        text += number(t.minuteOfHour) + "min";
        if (t.secondOfMinute >= 1 && t.minuteOfHour <= 19) {
            text += " " + number(t.secondOfMinute) + "s";
        }
    } else {
        text += number(t.secondOfMinute) + "s";
    }
    return text;
}

// Takes the first unit that is not zero, from days down, without rounding up: 119 seconds give
// "1min". A zero duration falls through to "0s".
std::string TowerUtils::GetTimeFormattedOnlyLargestUnit(float seconds) {
    const TowerDurationParts t = TowerDurationParts::FromSeconds(seconds);
    if (!t.isFinite) {
        return TowerNumberText::NonFiniteText(t.nonFiniteValue);
    }
    const std::string sign = t.SignText();
    if (t.wholeSeconds >= TowerConstants::SECONDS_IN_ONE_DAY) {
        return sign + TowerNumberText::TruncatedText(t.days) + "d";
    }
    if (t.hourOfDay > 0) {
        return sign + TowerNumberText::IntegerText(t.hourOfDay) + "h";
    }
    if (t.minuteOfHour > 0) {
        return sign + TowerNumberText::IntegerText(t.minuteOfHour) + "min";
    }
    return sign + TowerNumberText::IntegerText(t.secondOfMinute) + "s";
}

std::string TowerUtils::GetTimeFormattedUpToMinutes(float seconds) {
    const TowerDurationParts t = TowerDurationParts::FromSeconds(seconds);
    if (!t.isFinite) {
        return TowerNumberText::NonFiniteText(t.nonFiniteValue);
    }
    // Below a minute nothing shows but "0min", so no sign either.
    std::string text = t.wholeSeconds >= 60 ? t.SignText() : "";
    if (t.wholeSeconds < TowerConstants::SECONDS_IN_ONE_HOUR) {
        return text + TowerNumberText::IntegerText(t.minuteOfHour) + "min";
    }
    // Uses total hours because this format has no days, so 90000 seconds show as "25h".
    text += TowerNumberText::TruncatedText(t.totalHours) + "h";
    // Minutes appear only below four hours: 14399 seconds give "3h 59min" and 14400 give "4h".
    if (t.wholeSeconds <= 4 * TowerConstants::SECONDS_IN_ONE_HOUR - 1 && t.minuteOfHour > 0) {
        text += " " + TowerNumberText::IntegerText(t.minuteOfHour) + "min";
    }
    return text;
}

// Clamping also meets the TwoDigits precondition. Hours have no upper limit here.
std::string TowerUtils::GetTimeFormattedForClock(int hour, int minute) {
    return TwoDigits(std::max(hour, 0)) + ":" + TwoDigits(std::clamp(minute, 0, 59));
}

std::string TowerUtils::GetFloorNumberText(int floorIndex, int indexOfGroundFloor) {
    if (floorIndex == indexOfGroundFloor) {
        return "G";
    }
    // Subtracts in long long so that extreme indices cannot overflow. With the ground floor at
    // index 5, floor 3 shows as "-2".
    return TowerNumberText::IntegerText(static_cast<long long>(floorIndex) - indexOfGroundFloor);
}

std::string TowerUtils::GetEnglishOrdinal(int number) {
    const int lastTwo = number % 100;
    const int last = number % 10;
    // The lastTwo range catches 11 to 13, which end in 1 to 3 but take "th": 112 gives "th" while
    // 21 goes on to "st". Zero and negative numbers have a last digit below 1 and also get "th".
    if ((lastTwo >= 4 && lastTwo <= 20) || last < 1 || last > 3) {
        return "th";
    }
    if (last == 1) {
        return "st";
    }
    return last == 2 ? "nd" : "rd";
}

std::string TowerUtils::TruncateSingleLineString(std::optional<std::string_view> text, int maxChars,
                                                 bool addEllipsis) {
    if (!text) {
        return "";
    }
    // One character over the limit is tolerated. With maxChars 5, a text of 6 stays whole, while
    // one of 7 is cut to 5 and the ellipsis is added on top. Widening keeps the +1 from
    // overflowing.
    if (TowerUtf8Text::CountChars(*text) <= static_cast<long long>(maxChars) + 1) {
        return std::string(*text);
    }
    std::string cut(TowerUtf8Text::FirstChars(*text, std::max(maxChars, 0)));
    if (addEllipsis) {
        cut += "...";
    }
    return cut;
}

std::string TowerUtils::TruncateMultiLineString(std::string_view text, int maxCharsPerLine, int maxLines) {
    return WordWrap(text, maxCharsPerLine, maxLines);
}

// Splits at "\r\n" first and then wraps each paragraph on its own, so a line never joins two
// paragraphs. A break at the very end of the text adds no further empty line, and an empty text
// gives an empty result.
std::string TowerUtils::WordWrap(std::string_view text, int width, int maxLines) {
    if (width <= 0) {
        return std::string(text);
    }
    constexpr std::string_view lineBreak = "\r\n";
    std::string wrapped;
    int lineCount = 0;
    // Appends one line; true once the line limit is reached.
    const auto emitLine = [&](std::string_view line) {
        wrapped += line;
        wrapped += lineBreak;
        ++lineCount;
        return maxLines > 0 && lineCount >= maxLines;
    };
    std::size_t paragraphStart = 0;
    while (paragraphStart < text.size()) {
        std::size_t paragraphEnd = text.find(lineBreak, paragraphStart);
        // When no break is found this unsigned sum wraps around to a meaningless value, which the
        // branch below replaces.
        std::size_t nextParagraph = paragraphEnd + lineBreak.size();
        if (paragraphEnd == std::string_view::npos) {
            paragraphEnd = text.size();
            nextParagraph = text.size();
        }
        // Positions in this index count from the start of the paragraph, not of the text.
        const TowerUtf8Text::Index paragraph(text.substr(paragraphStart, paragraphEnd - paragraphStart));
        paragraphStart = nextParagraph;
        if (paragraph.CharCount() == 0) {
            if (emitLine("")) {
                return wrapped;
            }
            continue;
        }
        int pos = 0;
        while (pos < paragraph.CharCount()) {
            int length = paragraph.CharCount() - pos;
            if (length > width) {
                length = BreakLineInIndex(paragraph, pos, width);
            }
            if (emitLine(paragraph.Slice(pos, length))) {
                return wrapped;
            }
            pos += length;
            // Skips the blanks at which the line was broken so that the next line starts with a
            // word. It also guarantees progress: BreakLineInIndex returns 0 here only when the
            // rest starts with white space, and this loop then moves past it.
            while (pos < paragraph.CharCount() && TowerUtf8Text::IsWhiteSpace(paragraph.CodePointAt(pos))) {
                ++pos;
            }
        }
    }
    return wrapped;
}

int TowerUtils::BreakLine(std::string_view text, int pos, int max) {
    // Indexes the whole text on each call, which is why WordWrap reuses its own paragraph index
    // instead of calling this.
    return BreakLineInIndex(TowerUtf8Text::Index(text), pos, max);
}

std::string TowerUtils::ToUpperInvariant(std::string_view text) {
    return TowerUtf8Text::ToUpper(text);
}

std::string TowerUtils::GetSpriteCodeBkg(std::string_view spriteCodeBase, int starLevel) {
    return std::string(spriteCodeBase) + "_bkg_L" + TowerNumberText::IntegerText(starLevel);
}

int TowerUtils::GetFillIndexFromCountOfPeopleInside(int peopleInside, int maxPeople, int fullIndex) {
    if (peopleInside <= 0 || fullIndex <= 0) {
        return 0;
    }
    // Also covers a maxPeople of zero or less, so the division below never sees a zero divisor.
    if (peopleInside >= maxPeople) {
        return fullIndex;
    }
    // The extra 0.4 lets the top index appear shortly before the place is full. With maxPeople 100
    // and fullIndex 4, 50 people give 2.2 and so 2, while 95 give 4.18 and so 4.
    const float level = static_cast<float>(peopleInside) / static_cast<float>(maxPeople) *
                        (static_cast<float>(fullIndex) + 0.4f);
    // Never above fullIndex, which also keeps the conversion in range for any fullIndex.
    const int index = level >= static_cast<float>(fullIndex) ? fullIndex : static_cast<int>(level);
    // Even one person inside shows at least index 1; index 0 is kept for empty.
    return index < 2 ? 1 : index;
}

// The elapsed time is checked first, so an early cancellation refunds everything whatever the
// progress. After that, progress 0.8 still gives 0.6, and anything above it gives
// REFUND_FACTOR_LATE.
double TowerUtils::GetCancelBuildingRefundModifier(double secondsElapsed, double progressFactor) {
    if (secondsElapsed <= TowerConstants::MAX_CONSTRUCTION_TIME_TO_FULL_REFUND) {
        return 1.0;
    }
    for (const RefundStep& step : REFUND_BY_PROGRESS) {
        if (progressFactor <= step.progressUpTo) {
            return step.factor;
        }
    }
    return REFUND_FACTOR_LATE;
}

std::string TowerUtils::ArrayToSaveString(std::span<const int> values) {
    return JoinWithCommas(values);
}

std::string TowerUtils::ListToSaveString(std::span<const int> values) {
    return JoinWithCommas(values);
}

std::string TowerUtils::BuildingTypesListToSaveString(std::span<const std::string> buildingCodes) {
    return JoinWithCommas(buildingCodes);
}

// All or nothing: one bad element throws, and the numbers already read are lost with the local
// vector.
std::vector<int> TowerUtils::SaveStringToArrayInt(std::string_view text) {
    std::vector<int> values;
    if (const auto bad = ParseIntegers(text, values)) {
        throw TowerError("Parse error: " + std::string(*bad));
    }
    return values;
}

// Tolerant counterpart of SaveStringToArrayInt. "1,2,x,4" logs "x" and returns 1 and 2; the 4 is
// not read, because parsing stops at the first bad element.
std::vector<int> TowerUtils::SaveStringToListInt(std::string_view text, ITowerDebugLog& log) {
    std::vector<int> values;
    if (const auto bad = ParseIntegers(text, values)) {
        log.Log("Parse error: " + std::string(*bad));
    }
    return values;
}
