#pragma once

// The short texts the screens show (money, prices, durations, clock, floor labels, ordinals, cut and
// wrapped texts) and a few small numeric helpers shared by construction and the building views.
// Everything is static and pure; texts are UTF-8, lengths count characters, and numbers use "."
// whatever the process locale.

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/TowerNumberText.h"

class ITowerDebugLog;

class TowerUtils {
  public:
    static constexpr char DecimalSeparator = TowerNumberText::DecimalSeparator;

    // Money: K, M, B, T and Q from a thousand up; values below a thousand (and negatives) are cut to
    // whole units. addDigitBefore2M keeps thousands up to just below two million, with four digits.
    static std::string GetMoneyFormattedNew(double value, bool addDigitBefore2M, bool addDollarSign);
    static std::string GetItemPriceFormatted(double value);
    static std::string GetItemPriceFormattedWithDollarSign(double value);
    static std::string GetMoneyTopBarFormatted(double value);
    static std::string GetItemPriceFormattedWithoutDecimal(double value);
    static std::string FormatWithSignificantDigits(double number, int digits, bool showTrailingZeros,
                                                   bool alwaysShowDecimalSeparator);

    // Durations of `seconds`, cut to whole seconds first. Negative durations show a leading "-".
    static std::string GetTimeFormatted(float seconds);
    static std::string GetTimeFormattedOnlyLargestUnit(float seconds);
    static std::string GetTimeFormattedUpToMinutes(float seconds);
    // "hh:mm"; minute 60 (an hour's last second) shows as 59; unset (negative) values show as 00.
    static std::string GetTimeFormattedForClock(int hour, int minute);

    static std::string GetFloorNumberText(int floorIndex, int indexOfGroundFloor);
    // Only the suffix: "st", "nd", "rd" or "th".
    static std::string GetEnglishOrdinal(int number);

    // An absent text gives "". Up to maxChars + 1 characters stay whole; longer texts keep maxChars.
    static std::string TruncateSingleLineString(std::optional<std::string_view> text, int maxChars,
                                                bool addEllipsis);
    static std::string TruncateMultiLineString(std::string_view text, int maxCharsPerLine, int maxLines);
    // Lines end with "\r\n"; paragraphs are separated by "\r\n". A width of 0 or less returns the text
    // unchanged; maxLines of 0 or less means no limit. Every emitted line, empty ones too, counts.
    static std::string WordWrap(std::string_view text, int width, int maxLines);
    // The length of the line that starts at character `pos` and may hold `max` characters: up to the
    // last run of white space inside it, or `max` (a hard break) when it has none.
    static int BreakLine(std::string_view text, int pos, int max);
    // Upper case that does not depend on the device's locale (ASCII and Latin-1 letters).
    static std::string ToUpperInvariant(std::string_view text);

    static std::string GetSpriteCodeBkg(std::string_view spriteCodeBase, int starLevel);
    static int GetFillIndexFromCountOfPeopleInside(int peopleInside, int maxPeople, int fullIndex);
    static double GetCancelBuildingRefundModifier(double secondsElapsed, double progressFactor);

    // Comma-joined lists of the save files.
    static std::string ArrayToSaveString(std::span<const int> values);
    static std::string ListToSaveString(std::span<const int> values);
    static std::string BuildingTypesListToSaveString(std::span<const std::string> buildingCodes);
    // Fails with "Parse error: {0}" (the element) when an element is not an integer.
    static std::vector<int> SaveStringToArrayInt(std::string_view text);
    // Logs "Parse error: {0}" (the element) and keeps the elements read before it.
    static std::vector<int> SaveStringToListInt(std::string_view text, ITowerDebugLog& log);

    // The ids of a collection of people (objects or pointers with `characterId`), in ascending order so
    // that the saved list never depends on where the people sit in memory.
    template <typename People>
    static std::vector<int> BuildCharIdsList(const People& people) {
        std::vector<int> ids;
        for (const auto& person : people) {
            if constexpr (requires { person->characterId; }) {
                ids.push_back(person->characterId);
            } else {
                ids.push_back(person.characterId);
            }
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};
