/*
 * Builds the texts about towers, cities and restarts: numbers, tower names and ordinal endings are
 * worked out first and then placed in the rows' texts. GetTowerName is the shared piece, used by
 * the locked title and the unlock hint.
 */
#include <stdexcept>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "base/TowerSharedEnumMethods.h"
#include "platform/TowerDevelopmentChecks.h"
#include "text/TowerMessageBook.h"
#include "text/TowerNumberText.h"
#include "text/TowerUtf8Text.h"

namespace {

// Raising this needs a "GetCityName." row for each new number, or GetCityName throws for it.
constexpr int CITY_COUNT = 3;

// 1 → "b", 2 → "c" ... 25 → "z", 26 → "aa": the letters count on past "z" instead of leaving the
// alphabet, however many times a tower was restarted.
std::string RestartLetters(int numRestarts) {
    std::string letters;
    // For 26 restarts n starts at 27, gives "a", becomes 1, gives another "a" in front and ends at
    // 0. Taking 1 off before dividing makes "z" the 26th letter, with no zero digit; long long
    // keeps the + 1 from overflowing.
    for (long long n = static_cast<long long>(numRestarts) + 1; n > 0; n = (n - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('a' + (n - 1) % 26));
    }
    return letters;
}

}  // namespace

std::string TowerMessageBook::GetTowerName(TowerTowerSlot slot, int numRestarts, bool isUpperCase) const {
    // Slots count from 0, so slot value 0 is shown as "1".
    const std::string number = TowerNumberText::IntegerText(static_cast<int>(slot) + 1);
    std::string name = Format("GetTowerName", {number});
    // Capitals are made before the restart letters are added, so those stay small.
    if (isUpperCase) {
        name = TowerUtf8Text::ToUpper(name);
    }
    if (numRestarts > 0) {
        name += RestartLetters(numRestarts);
    }
    return name;
}

std::string TowerMessageBook::GetTowerIsLockedTitle(TowerTowerSlot slot, int numRestarts) const {
    return TowerUtf8Text::ToUpper(Format("GetTowerIsLockedTitle", {GetTowerName(slot, numRestarts, true)}));
}

std::string TowerMessageBook::GetTowerLockedHowToUnlock(int floor, TowerTowerSlot previousSlot) const {
    // Zero restarts are passed, so the previous tower is named without a letter.
    return Format("GetTowerLockedHowToUnlock",
                  {TowerNumberText::IntegerText(floor), GetTowerName(previousSlot, 0, false)});
}

std::string TowerMessageBook::GetCityName(int city) const {
    if (city < 1 || city > CITY_COUNT) {
        TowerDevelopmentCheckFailed(Log(), "Unknown city: " + TowerNumberText::IntegerText(city));
        // Reached when the check returns; without this the id would name a city that has no row
        // and Text would throw.
        city = 1;
    }
    return std::string(Text("GetCityName." + TowerNumberText::IntegerText(city)));
}

std::string TowerMessageBook::GetTowerRestartButton(bool isFirstClick) const {
    return isFirstClick ? std::string(Text("GetTowerRestartButton"))
                        : TowerUtf8Text::ToUpper(GetTextConfirm());
}

std::string TowerMessageBook::GetPhraseTowerRestartNotAvailable() const {
    return Format("GetPhraseTowerRestartNotAvailable",
                  {TowerNumberText::IntegerText(TowerConstants::TOWER_RESTART_INCOME_BONUS_PERCENT)});
}

std::string TowerMessageBook::GetTowerRestartBonus(int numRestarts) const {
    // Widened before multiplying, so a large restart count does not overflow int.
    const long long percent =
        static_cast<long long>(numRestarts) * TowerConstants::TOWER_RESTART_INCOME_BONUS_PERCENT;
    // Shares the row of the EXTRA_REVENUE_ALL_BUILDINGS bonus and appends the suffix row to it.
    return Format("GetTowerBonusModifier.EXTRA_REVENUE_ALL_BUILDINGS",
                  {TowerNumberText::IntegerText(percent)}) +
           std::string(Text("GetTowerRestartBonus.Suffix"));
}

std::string TowerMessageBook::GetFloorGoalRestart(int floor) const {
    return Format("GetFloorGoalRestart", {TowerNumberText::IntegerText(floor), OrdinalEnding(floor)});
}

std::string TowerMessageBook::GetFloorGoalUnlockNext(std::string_view towerName) const {
    return Format("GetFloorGoalUnlockNext", {towerName});
}

std::string TowerMessageBook::GetTowerBonusModifier(TowerOverallBonusType bonusType, int value) const {
    // An undefined bonus throws std::out_of_range here, not the TowerError of an unknown message
    // id.
    if (!TowerOverallBonusTypeMethods::IsDefined(static_cast<int>(bonusType))) {
        throw std::out_of_range("bonusType");
    }
    return Format("GetTowerBonusModifier." + TowerOverallBonusTypeMethods::GetStringOfType(bonusType),
                  {TowerNumberText::IntegerText(value)});
}
