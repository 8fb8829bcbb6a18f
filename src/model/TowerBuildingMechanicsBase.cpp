/*
 * Works out what a building earns and how attractive it looks. On each quarter hour the people
 * inside, or a held parking spot, are turned into an hourly sum, scaled by rating, tower and
 * restart modifiers and paid into the match's cash. The modifiers and the rate per person are
 * cached with a negative value meaning not computed yet; the rate and the rating modifier are
 * dropped every hour. The observed rating is separate and is recalculated only when marked as
 * pending.
 */
#include "model/TowerBuildingMechanicsBase.h"

#include <algorithm>
#include <cstdlib>

#include "base/TowerConstants.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerModelContext.h"
#include "platform/TowerRandom.h"

namespace {

using Inner = TowerBuildingInnerMechanicsType;

constexpr float BASE_OBSERVED_RATING = 0.7f;
constexpr float OBSERVED_RATING_RANDOM_SPREAD = 0.1f;
constexpr float HEIGHT_TERM_STEP = 0.1f;
constexpr float HEIGHT_TERM_LARGE = 0.2f;
constexpr int FLOORS_FOR_FIRST_HEIGHT_STEP = 20;
constexpr int FLOORS_FOR_SECOND_HEIGHT_STEP = 60;
// Offices near the street are the most wanted: within this many floors of the ground floor.
constexpr int OFFICE_NEAR_GROUND_FLOORS = 4;

constexpr double RATING_FOR_LOWEST_MODIFIER = 0.3;
constexpr double RATING_FOR_NEUTRAL_MODIFIER = 0.65;
constexpr double RATING_MODIFIER_BAND = 0.35;
constexpr double LOWEST_RATING_MODIFIER = 0.8;
constexpr double RATING_MODIFIER_STEP = 0.2;

// Revenue is paid four times per sim hour, a quarter of the hourly rate each time.
constexpr double FRACTION_OF_HOUR_PER_PAYMENT = 0.25;

// The higher threshold is tested first, since 60 floors would also pass the test for 20.
float HeightTermAboveGround(int floorsAboveGround) {
    if (floorsAboveGround >= FLOORS_FOR_SECOND_HEIGHT_STEP) {
        return HEIGHT_TERM_LARGE;
    }
    if (floorsAboveGround >= FLOORS_FOR_FIRST_HEIGHT_STEP) {
        return HEIGHT_TERM_STEP;
    }
    return 0.0f;
}

// Hotels lose 0.2 below ground. Offices gain 0.2 within three floors of the ground either way and
// lose 0.2 from four floors down. Above that both gain 0.1 from floor 20 and 0.2 from floor 60;
// other kinds are unaffected by height.
float HeightTerm(Inner inner, int floorsAboveGround) {
    if (inner == Inner::INNER_HOTEL) {
        return floorsAboveGround < 0 ? -HEIGHT_TERM_LARGE : HeightTermAboveGround(floorsAboveGround);
    }
    if (inner == Inner::INNER_OFFICE) {
        if (std::abs(floorsAboveGround) < OFFICE_NEAR_GROUND_FLOORS) {
            return HEIGHT_TERM_LARGE;
        }
        if (floorsAboveGround <= -OFFICE_NEAR_GROUND_FLOORS) {
            return -HEIGHT_TERM_LARGE;
        }
        return HeightTermAboveGround(floorsAboveGround);
    }
    return 0.0f;
}

// Decides whether the tower's bonus raises this building's own revenue. The billboard bonus has no
// effect on this path. With no default case, a compiler can warn when a new bonus type is not
// handled.
bool TowerBonusAppliesTo(TowerOverallBonusType bonusType, Inner inner) {
    using B = TowerOverallBonusType;
    switch (bonusType) {
        case B::EXTRA_REVENUE_ALL_BUILDINGS:
            return true;
        case B::EXTRA_REVENUE_HOTELS:
            return inner == Inner::INNER_HOTEL;
        case B::EXTRA_REVENUE_OFFICES:
            return inner == Inner::INNER_OFFICE;
        case B::EXTRA_REVENUE_ENTERTAINMENT:
            return inner == Inner::INNER_RESTAURANT || inner == Inner::INNER_THEATRE ||
                   inner == Inner::INNER_SHOP;
        case B::NO_BONUS:
        case B::EXTRA_REVENUE_BILLBOARD:
            return false;
    }
    return false;
}

}  // namespace

TowerBuildingMechanicsBase::TowerBuildingMechanicsBase(TowerModelContext& match,
                                                       TowerBuildingBaseRaw& building)
    : currentMatch(match), buildingRaw(building) {}

// Revenue comes before the hourly reset, so a payment due in the same tick still uses values
// cached earlier, and the next reader computes fresh ones.
void TowerBuildingMechanicsBase::TickMechanicsSimulationOuter() {
    TickMechanicsSimulationInner();
    TickRevenueIfApplicable();
    if (currentMatch.SimulationInfo().isCurrentTickNewSimHour) {
        cacheTotalRevenuePerPersonPerSimHour = -1.0;
        cachedLastDayRatingModifier = -1.0;
    }
    if (isPendingRefreshObservedRating) {
        RefreshObservedRating();
    }
    isPendingRefreshObservedRating = false;
}

// A hotel 25 floors up with a desire bonus of 15 gets 0.15 + 0.7 + 0.1 = 0.95. The random part
// moves that between 0.85 and 1.05, and the clamp limits it to 1.
void TowerBuildingMechanicsBase::RefreshObservedRating() {
    const int floorsAboveGround = buildingRaw.positionCoords.floorIndex - currentMatch.GroundFloorIndex();
    const float desire = static_cast<float>(buildingRaw.GetCurrentAccumulatedBonusPercentForBonusType(
                             TowerModuleBonusType::MODBONUS_DESIRE)) /
                         100.0f;
    float rating = desire + BASE_OBSERVED_RATING + HeightTerm(buildingRaw.InnerType(), floorsAboveGround);
    rating += currentMatch.random.Range(-OBSERVED_RATING_RANDOM_SPREAD, OBSERVED_RATING_RANDOM_SPREAD);
    buildingRaw.lastCachedObservedRatingFactor = std::clamp(rating, 0.0f, 1.0f);
}

// Zero is a valid cached result for buildings without a base rate, which is why only negative
// values trigger the calculation. A base of 40 with an income factor of 1.25 gives 50.
double TowerBuildingMechanicsBase::GetCurrentRevenuePerPersonPerSimHour() {
    if (cacheTotalRevenuePerPersonPerSimHour < 0.0) {
        const int base = buildingRaw.Template().baseRevenuePerPersonPerSimHour;
        cacheTotalRevenuePerPersonPerSimHour =
            base > 0 ? static_cast<double>(base) *
                           static_cast<double>(buildingRaw.GetCurrentAccumulatedBonusFactorForBonusType(
                               TowerModuleBonusType::MODBONUS_INCOME))
                     : 0.0;
    }
    return cacheTotalRevenuePerPersonPerSimHour;
}

// Gives a full hour's revenue, not the sum of one payment; TickRevenueIfApplicable takes the
// quarter.
double TowerBuildingMechanicsBase::GetSimHourRevenueFromCurrentFill() {
    if (buildingRaw.InnerType() == Inner::INNER_PARKING) {
        // A parked car pays for the whole spot while its owner keeps it.
        return currentMatch.IsParkingSpotHeld(buildingRaw)
                   ? buildingRaw.currentMaxPeopleInsideBuilding * GetCurrentRevenuePerPersonPerSimHour()
                   : 0.0;
    }
    if (buildingRaw.charsInsideNow.empty()) {
        return 0.0;
    }
    return static_cast<double>(buildingRaw.charsInsideNow.size()) * GetCurrentRevenuePerPersonPerSimHour();
}

double TowerBuildingMechanicsBase::GetRevenueModifierFromLastDayRating() {
    if (cachedLastDayRatingModifier <= 0.0) {
        const double r = buildingRaw.GetCachedLastDayRating();
        if (r <= RATING_FOR_LOWEST_MODIFIER) {
            cachedLastDayRatingModifier = LOWEST_RATING_MODIFIER;
        } else if (r <= RATING_FOR_NEUTRAL_MODIFIER) {
            cachedLastDayRatingModifier = LOWEST_RATING_MODIFIER + (r - RATING_FOR_LOWEST_MODIFIER) /
                                                                       RATING_MODIFIER_BAND *
                                                                       RATING_MODIFIER_STEP;
        } else {
            cachedLastDayRatingModifier =
                1.0 + (r - RATING_FOR_NEUTRAL_MODIFIER) / RATING_MODIFIER_BAND * RATING_MODIFIER_STEP;
        }
    }
    return cachedLastDayRatingModifier;
}

// The bonus grows with each restart: a value of 10 after two restarts gives 10 * 3 = 30 per cent,
// a factor of 1.3. The hourly reset leaves this cache alone.
float TowerBuildingMechanicsBase::GetRevenueModifierFromTowerBonus() {
    if (cachedRevenueModifierFromTowerBonus < 0.0f) {
        const TowerTowerDefsRaw& towerDef = currentMatch.GetTowerDef();
        cachedRevenueModifierFromTowerBonus =
            TowerBonusAppliesTo(towerDef.templateBonusType, buildingRaw.InnerType())
                ? 1.0f + static_cast<float>(towerDef.templateBonusValue * (currentMatch.NumRestarts() + 1)) /
                             100.0f
                : 1.0f;
    }
    return cachedRevenueModifierFromTowerBonus;
}

// Applies to every kind of building and is exactly 1 before the first restart. It multiplies with
// the tower bonus, which counts restarts too.
float TowerBuildingMechanicsBase::GetRevenueModifierFromRestartBonus() {
    if (cachedRevenueModifierFromRestartBonus < 0.0f) {
        cachedRevenueModifierFromRestartBonus =
            1.0f + static_cast<float>(currentMatch.NumRestarts() *
                                      TowerConstants::TOWER_RESTART_INCOME_BONUS_PERCENT) /
                       100.0f;
    }
    return cachedRevenueModifierFromRestartBonus;
}

void TowerBuildingMechanicsBase::TickRevenueIfApplicable() {
    if (!currentMatch.SimulationInfo().isCurrentTickNewSimQuarterHour) {
        return;
    }
    const double fillRevenue = GetSimHourRevenueFromCurrentFill();
    // An empty building makes no transaction at all, not one of zero.
    if (fillRevenue <= 0.0) {
        return;
    }
    // Four people at 50 an hour make 200, of which a quarter is 50. With a rating modifier of 1.0,
    // a tower bonus of 1.1 and no restarts the payment is 55, or 110 while the double income prize
    // runs.
    double amount = fillRevenue * FRACTION_OF_HOUR_PER_PAYMENT * GetRevenueModifierFromLastDayRating() *
                    static_cast<double>(GetRevenueModifierFromTowerBonus()) *
                    static_cast<double>(GetRevenueModifierFromRestartBonus());
    if (currentMatch.IsDoubleIncomePrizeRunning()) {
        amount *= 2.0;
    }
    currentMatch.IncreaseCashFromRevenue(amount, TowerMoneyTransactionType::INCOME_BUILDING_REVENUE,
                                         buildingRaw, buildingRaw.positionCoords);
}
