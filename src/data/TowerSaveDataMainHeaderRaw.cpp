/*
 * Turns the header record of a match into its saved line and back, and works out two figures from
 * the report lines held with it. The line has three accepted lengths: the later values stand at
 * its end, so indexes 0 to 24 mean the same in each form and a shorter line leaves the missing
 * members at their defaults. The report lines are not part of this text, so the two report methods
 * find nothing until allReportDataSaveRaw has been filled separately.
 */
#include "data/TowerSaveDataMainHeaderRaw.h"

#include <map>

#include "base/TowerConstants.h"
#include "base/TowerSharedEnumMethods.h"
#include "data/TowerSaveDataFields.h"
#include "data/TowerSaveDataLineWriter.h"

std::string TowerSaveDataMainHeaderRaw::GetSaveString() const {
    std::string buffer;
    buffer.reserve(TowerConstants::SAVE_HEADER_LINE_TEXT_CAPACITY);
    AppendSaveString(buffer);
    return buffer;
}

// Writes the longest form, with the toast counts and the slot. Its 28 values and the two closing
// ';' give 29 + 1 = 30 fields. A new value belongs after the slot, since one placed earlier would
// shift the indexes that the shorter forms share.
void TowerSaveDataMainHeaderRaw::AppendSaveString(std::string& buffer) const {
    TowerSaveDataLineWriter line(buffer);
    line.Int(towerId);
    line.Int(matchId);
    line.Double(currentMoney, "currentMoney");
    line.Int(lastUsedBuildingId);
    line.Int(lastUsedCharacterId);
    line.Int(lastUsedElevatorBlockId);
    // The date-time and its offset are separate members but one text value, so the two dates take
    // two indexes, 6 and 7, and not four.
    line.DateTime(matchStartDateTime, matchStartUtcOffsetMinutes, "matchStartDateTime");
    line.DateTime(lastProcessedDateTime, dateTimeUtcOffsetMinutes, "lastProcessedDateTime");
    line.Int(totalPlayedRealSeconds);
    line.Int(currentRealHourIndex);
    line.Int(currentRealDayIndex);
    line.Int(unlockedFloorIndexMin);
    line.Int(minFloorUnderConstructionSecondsTimeLeft);
    line.Int(unlockedFloorIndexMax);
    line.Int(maxFloorUnderConstructionSecondsTimeLeft);
    line.Int(currentSimDayStartedAtRealSeconds);
    line.Double(bannerAccumulatedMoneyIncome, "bannerAccumulatedMoneyIncome");
    line.Float(bannerAccumulatedGemIncome, "bannerAccumulatedGemIncome");
    line.Double(nativeAccumulatedMoneyIncome, "nativeAccumulatedMoneyIncome");
    line.Float(nativeAccumulatedGemIncome, "nativeAccumulatedGemIncome");
    line.Int(totalReleasedPeopleCount);
    line.Bool(hasGivenBonusTodayForNotMissingBuildings);
    line.CodeList(purchasedUnlockedBuildings, "purchasedUnlockedBuildings");
    line.Int(prizeDoubleIncomeSeconds);
    line.Int(prizeDoubleIncomeStartTick);
    line.Int(currentCountOfGreatWorkToasts);
    line.Int(currentCountOfMissingBuildingToasts);
    line.Code(TowerTowerSlotMethods::GetStringOfType(towerSlot), "towerSlot");
    line.EndLine();
}

std::optional<TowerSaveDataMainHeaderRaw> TowerSaveDataMainHeaderRaw::BuildHeaderFromSaveString(
    std::string_view line) {
    const TowerSaveDataFields fields(line, SECTION_NAME, FIELD_NAMES);
    const int count = fields.Count();
    if (count < 3) {
        return std::nullopt;
    }
    // The exact counts are compared, so a line cut between two accepted lengths is refused and not
    // read as a shorter form.
    if (count != NUM_TEXT_FIELDS && count != NUM_TEXT_FIELDS_WITHOUT_SLOT &&
        count != NUM_TEXT_FIELDS_WITHOUT_TOAST_COUNTS) {
        fields.FailFormat();
    }
    TowerSaveDataMainHeaderRaw header;
    header.towerId = fields.Int(0);
    header.matchId = fields.Int(1);
    header.currentMoney = fields.Double(2);
    header.lastUsedBuildingId = fields.Int(3);
    header.lastUsedCharacterId = fields.Int(4);
    header.lastUsedElevatorBlockId = fields.Int(5);
    header.matchStartDateTime = fields.DateTime(6, header.matchStartUtcOffsetMinutes);
    header.lastProcessedDateTime = fields.DateTime(7, header.dateTimeUtcOffsetMinutes);
    header.totalPlayedRealSeconds = fields.Int(8);
    header.currentRealHourIndex = fields.Int(9);
    header.currentRealDayIndex = fields.Int(10);
    header.unlockedFloorIndexMin = fields.Int(11);
    header.minFloorUnderConstructionSecondsTimeLeft = fields.Int(12);
    header.unlockedFloorIndexMax = fields.Int(13);
    header.maxFloorUnderConstructionSecondsTimeLeft = fields.Int(14);
    header.currentSimDayStartedAtRealSeconds = fields.Int(15);
    header.bannerAccumulatedMoneyIncome = fields.Double(16);
    header.bannerAccumulatedGemIncome = fields.Float(17);
    header.nativeAccumulatedMoneyIncome = fields.Double(18);
    header.nativeAccumulatedGemIncome = fields.Float(19);
    header.totalReleasedPeopleCount = fields.Int(20);
    header.hasGivenBonusTodayForNotMissingBuildings = fields.Bool(21);
    header.purchasedUnlockedBuildings = fields.CodeList(22);
    header.prizeDoubleIncomeSeconds = fields.Int(23);
    header.prizeDoubleIncomeStartTick = fields.Int(24);
    // The tests build on each other: a line with the slot also has the toast counts, so it passes
    // both this test and the next.
    if (count >= NUM_TEXT_FIELDS_WITHOUT_SLOT) {
        header.currentCountOfGreatWorkToasts = fields.Int(25);
        header.currentCountOfMissingBuildingToasts = fields.Int(26);
    }
    if (count >= NUM_TEXT_FIELDS) {
        header.towerSlot = fields.Enum<TowerTowerSlotMethods>(27);
    }
    return header;
}

// Gives the mean of the values above zero in the first TOWER_HOUR_LINE, not their sum: 0, 100 and
// 300 give 400 / 2 = 200. Later lines of that type are not looked at. Without such a line, or
// without a positive value in it, the result is 0.
double TowerSaveDataMainHeaderRaw::GetReportLastDayRevenue() const {
    for (const TowerSaveDataReportLineRaw& line : allReportDataSaveRaw) {
        if (line.reportLineType != TowerSaveDataReportLineType::TOWER_HOUR_LINE) {
            continue;
        }
        double sum = 0.0;
        int positiveCount = 0;
        for (const double value : line.values) {
            if (value > 0.0) {
                sum += value;
                ++positiveCount;
            }
        }
        return positiveCount > 0 ? sum / positiveCount : 0.0;
    }
    return 0.0;
}

// Averages the first rating value of the buildings that have at least one complete day, with equal
// weight however many days each has. Ratings 4 and 3 with 2 and 5 days give 3.5, and a building
// with 0 days is left out. An empty result means there was nothing to average, which differs from
// an average of 0.
std::optional<double> TowerSaveDataMainHeaderRaw::GetReportLastDayAverageRating() const {
    // A building's rating line is filled only for the complete days its open-day line counts.
    std::map<int, int> completeDaysOfBuilding;
    // A full pass of its own, so a rating line can come before the count line of its building. If
    // a building has two count lines, the last one wins.
    for (const TowerSaveDataReportLineRaw& line : allReportDataSaveRaw) {
        if (line.reportLineType == TowerSaveDataReportLineType::BUILDING_CURRENT_HOUR) {
            completeDaysOfBuilding[line.buildingId] = TowerSaveDataReportLineRaw::ValueAsCount(
                line.values[TowerSaveDataReportLineRaw::CURRENT_HOUR_PREVIOUS_COUNT]);
        }
    }
    double sum = 0.0;
    int count = 0;
    for (const TowerSaveDataReportLineRaw& line : allReportDataSaveRaw) {
        // A building without a count line is not in the map and is skipped like one with 0 days.
        // The test against end() must stay ahead of the read of days->second.
        const auto days = completeDaysOfBuilding.find(line.buildingId);
        if (line.reportLineType == TowerSaveDataReportLineType::BUILDING_PREVHOURS_AVG_RATING &&
            days != completeDaysOfBuilding.end() && days->second > 0) {
            sum += line.values[0];
            ++count;
        }
    }
    // Returns before the division, which would otherwise be 0.0 / 0 and give a value that is not a
    // number.
    if (count == 0) {
        return std::nullopt;
    }
    return sum / count;
}
