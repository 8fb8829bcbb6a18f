#pragma once

#include "core/TowerAdIncomeCollected.h"

class TowerCurrentMatch;

// The tower's advertising income: money and gems that the banner ad and the native adverts on the
// billboards earn over real time, up to a limit, until the player collects them on a billboard.
// The accumulators live in the match's TowerMatchNotificationState.
class TowerMatchAdIncome {
  public:
    static constexpr int INCOME_BLOCK_REAL_SECONDS = 20;
    // Collecting is offered from this share of the limit on.
    static constexpr double COLLECT_SHARE_OF_LIMIT = 0.2;

    explicit TowerMatchAdIncome(TowerCurrentMatch& match);

    TowerMatchAdIncome(const TowerMatchAdIncome&) = delete;
    TowerMatchAdIncome& operator=(const TowerMatchAdIncome&) = delete;

    // The world view's step before the clock: a banner block and a native block of 20 s, each at most
    // once every 20 s of real time, and neither while the match catches up.
    void UpdateIncomeBlocks();
    void IncrementBannerIncomeBlock(int totalRealTimeElapsedSeconds);
    void IncrementNativeIncomeBlock(int totalRealTimeElapsedSeconds);

    // K × B × (0.8 + 0.2 n) × (1 + income bonus %), over the finished billboards (for native ads those
    // showing one).
    float GetBillboardTotalIncomeModifier(bool isNativeAd) const;
    double GetBaseUnmodifiedBannerMoneyValuePerDay() const;
    static int GetBaseUnmodifiedBannerGemValuePerDay();
    double GetBaseUnmodifiedBillboardNativeMoneyValuePerDay() const;
    static int GetBaseUnmodifiedBillboardNativeGemValuePerDay();
    // Where each income stops growing: its daily value with the modifier.
    double GetBannerIncomeLimit() const;
    double GetNativeIncomeLimit() const;
    bool IsBannerAccumIncomeFull() const;
    bool IsBannerAccumIncomeAbove20Percent() const;
    bool IsBillboardNativeAccumIncomeAbove20Percent() const;
    double GetCurrentBannerAccumIncome() const;
    double GetCurrentNativeAccumIncome() const;
    int GetCurrentBannerAccumGemsInt() const;
    int GetCurrentNativeAccumGemsInt() const;

    TowerAdIncomeCollected CollectAccumulatedBannerIncome();
    TowerAdIncomeCollected CollectAccumulatedNativeIncome();
    // Ad money as the billboards' revenue, in equal shares (with none, the tower's).
    void GiveBillboardRevenue(double refValue);

    // The tower bonus for billboards (B) and the restart bonus (K).
    float GetTowerBillboardBonusFactor() const;
    float GetRestartBonusFactor() const;

  private:
    bool HasFinishedBillboard() const;
    bool IsCatchingUp() const;

    TowerCurrentMatch& match;
    float lastCheckBannerIncomeTime;
    float lastCheckNativeAdIncomeTime;
};
