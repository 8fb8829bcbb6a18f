/*
 * Sets up a match, starts it live and moves its money. Construction gives the helper objects a
 * reference back to the match; StartLiveMatch then sets the clock before it builds the tower and
 * lets in visitors, because those steps depend on the time. Spending and earning change the
 * balance and the away tally together, and earnings also go to the reporting manager.
 */
#include "core/TowerCurrentMatch.h"

#include <algorithm>
#include <cmath>

#include "base/TowerConstants.h"
#include "base/TowerError.h"
#include "core/TowerGameManager.h"
#include "core/TowerMatchReportingManager.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerCharacterRaw.h"
#include "model/TowerPathfindingManager.h"

// The helpers receive the match while it is still being constructed, so their constructors may
// keep the reference but must not rely on members initialised later.
TowerCurrentMatch::TowerCurrentMatch(TowerGameManager& game, const TowerTowerDefsRaw& newTowerDef,
                                     int matchIdToUse)
    : TowerModelContext(game.Platform().random, game.Platform().log, game.Platform().realTime,
                        game.ConfigTextFiles(), newTowerDef),
      matchId(matchIdToUse),
      numRestarts(game.GetTowerSlotRestarts(newTowerDef.towerSlot)),
      currentMoney(TowerConstants::MATCH_START_MONEY),
      lastUsedBuildingId(TowerConstants::FIRST_ID_COUNTER_VALUE),
      lastUsedCharacterId(TowerConstants::FIRST_ID_COUNTER_VALUE),
      lastUsedElevatorBlockId(TowerConstants::FIRST_ID_COUNTER_VALUE),
      towerGame(game),
      questManager(*this),
      notificationChecks(*this),
      adIncome(*this),
      visitorFlow(*this),
      visitorInsight(newTowerDef.totalFloors),
      buildingFactory(std::make_unique<TowerBuildingFactory>(*this)),
      matchReporting(std::make_unique<TowerMatchReportingManager>(*this)) {
    buildingUnlockFlags.assign(newTowerDef.buildingUnlockControlRaws.size(), false);
}

// Destroying a unique_ptr needs the complete type it points to, which the includes above provide.
TowerCurrentMatch::~TowerCurrentMatch() = default;

void TowerCurrentMatch::StartLiveMatch() {
    if (isMatchLive) {
        throw TowerError("Match already live!!");
    }
    isMatchLive = true;
    isPendingSaveNow = true;
    const TowerDateTime now = towerGame.Platform().localClock.GetLocalNow();
    // The start lies one second in the past, so at 12:00:00 the last processed time is 11:59:59
    // and one second is already due.
    clock.matchStartDateTime = now.AddWholeSeconds(-1);
    clock.lastProcessedDateTime = clock.matchStartDateTime;
    clock.currentNowDateTime = now;
    visitorFlow.pendingReleaseInitialCharsCount = TowerConstants::NEW_TOWER_RELEASE_CHARS_COUNT;
    // The simulated time of day follows the wall clock from the first tick on.
    clock.currentSimDayStartedAtRealSeconds = -(now.Minute() * 60 + now.Second());
    // This update has to come before the hour data is read below, and it needs the day start set
    // just above.
    simulationInfo.UpdateData(clock.totalPlayedRealSeconds, clock.currentSimDayStartedAtRealSeconds, false);
    RunTowerInitializationScript();
    if (simulationInfo.currentSimulationHourData != nullptr &&
        simulationInfo.currentSimulationHourData->shouldReleaseChars) {
        visitorFlow.CreateHourlyIncomingPeopleBlockNow(false);
    }
    // The tutorial is enabled after the initialization script, so it meets a tower that is already
    // set up.
    if (towerGame.ShouldEnableTutorialForMatch(*this)) {
        towerGame.Ports().tutorial.EnableForMatch(*this);
    }
    visitorFlow.RecalculateCacheIncomingPeopleDailyFlow();
    towerGame.Ports().sound.PlaySoundConstructionRandom();
}

TowerCoordsFloorTile TowerCurrentMatch::GetRandomInitialDestForChar() {
    return visitorFlow.GetRandomInitialDestForChar();
}

void TowerCurrentMatch::ReportError(std::string_view errorCode) {
    towerGame.ReportError(errorCode);
}

bool TowerCurrentMatch::SpendMoneyIfAvailable(TowerMoneyTransactionType refTransactionType,
                                              double moneyValueToSpend) {
    // Amounts closer to zero than 0.1 count as paid and leave the balance alone, so -0.05 returns
    // true without a transaction.
    if (std::fabs(moneyValueToSpend) < 0.1) {
        return true;
    }
    // Spending is passed as a negative number; a positive one would raise the balance.
    if (moneyValueToSpend > 0.0) {
        throw TowerError("ERRO chamando SpendMoney com valor positivo!! corrigir!!");
    }
    // The whole balance may be spent: with 100, -100 leaves 0, while -101 returns false and
    // changes nothing.
    if (currentMoney + moneyValueToSpend < 0.0) {
        return false;
    }
    currentMoney += moneyValueToSpend;
    // The sign is turned, because the tally keeps spending as a positive amount.
    awayTally.OnSpent(-moneyValueToSpend, refTransactionType);
    return true;
}

namespace {
void CheckEarningNotNegative(double cashEarned) {
    // NaN needs its own test because comparing it with 0 is false, and once added it would turn
    // the balance into NaN for good. Zero is accepted.
    if (cashEarned < 0.0 || std::isnan(cashEarned)) {
        throw TowerError("ERRO chamando EarnMoney com valor negativo!! corrigir!!");
    }
}
}  // namespace

void TowerCurrentMatch::IncreaseCashFromRevenue(double cashEarned,
                                                TowerMoneyTransactionType refTransactionType) {
    // The check runs first, so a bad amount throws before the report, the balance or the tally has
    // changed.
    CheckEarningNotNegative(cashEarned);
    matchReporting->AddRevenueOrExpense(cashEarned, refTransactionType, nullptr);
    currentMoney += cashEarned;
    awayTally.OnEarned(cashEarned, refTransactionType, nullptr);
}

// Income from a building also raises that building's total and the match's total for buildings,
// which the overload above leaves alone. Earning 50 here adds 50 to the balance and to both
// totals.
void TowerCurrentMatch::IncreaseCashFromRevenue(double cashEarned,
                                                TowerMoneyTransactionType refTransactionType,
                                                TowerBuildingBaseRaw& refBuilding, TowerCoordsFloorTile) {
    CheckEarningNotNegative(cashEarned);
    matchReporting->AddRevenueOrExpense(cashEarned, refTransactionType, &refBuilding);
    currentMoney += cashEarned;
    refBuilding.totalRevenueEarned += cashEarned;
    totalBuildingRevenueEarned += cashEarned;
    awayTally.OnEarned(cashEarned, refTransactionType, &refBuilding.Template(), refBuilding.buildingId);
}
