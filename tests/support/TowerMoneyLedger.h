#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class TowerBuildingBaseRaw;
class TowerCurrentMatch;

// Watches a match's money from the outside, one step at a time (a player action, or a frame).
//
// Money may change only through the two money operations. Incomes are recorded by the match's
// report as they are paid (every income goes into the open period of the tower report, by type);
// spending is not recorded there, so a step must show
//     money after - money before == incomes the report recorded during the step - the price the
//                                   step was expected to charge,
// where the expected charge is the price the game showed before the action (nothing for a frame).
// Anything that writes the money another way, or spends during the simulation, breaks the equation.
// A report period that closes during a step is accounted through its consolidated total. The two
// sides are summed in different orders, so they are compared within rounding (1e-9 of the money).
//
// Refunds (the report's INCOME_DESTROY_BUILDING_REFUND) are bounded by what was paid: every
// building the player placed belongs to an account (the building itself, or its elevator, whose base
// and floors share one account), which collects the prices paid for it and the refunds returned
// from it; the refunds of an account may never exceed its payments. A refund belongs to the
// account the action names, and to those whose buildings went away during the step (the tower
// itself removes stairs under a billboard); a refund with neither is an error. Pieces the tower was
// given free (its starting pieces) are granted accounts, whose refunds are recorded but not bounded.
// Player buildings may appear only through a placement, and a load must bring back the same ones.
class TowerMoneyLedger {
  public:
    using AccountKey = std::int64_t;
    static AccountKey AccountOf(const TowerBuildingBaseRaw& building);

    struct Account {
        std::string name;
        double paid = 0.0;
        double refunded = 0.0;
        bool isGranted = false;
        bool isClosed = false;
    };

    // What one step is expected to do with money.
    struct StepExpectation {
        // The price the action was to charge (0 when it was refused or charges nothing).
        double charged = 0.0;
        // The account paid into or refunded from (an upgrade, a cancelled upgrade, ...), if any.
        std::optional<AccountKey> account;
        // New player buildings may appear (a placement); they join one new or existing account.
        bool mayCreateBuildings = false;
    };

    // What the last step did, for the action log.
    struct StepResult {
        double moneyChange = 0.0;
        double incomes = 0.0;
        double refunds = 0.0;
        std::optional<AccountKey> createdAccount;
    };

    // Every building of the match now is a granted piece.
    void GrantEverything(TowerCurrentMatch& match);
    // Call before a step.
    void Begin(TowerCurrentMatch& match);
    // Call after it: one line per broken rule.
    std::vector<std::string> End(TowerCurrentMatch& match, const StepExpectation& expectation);
    // After a load: the same money (as saved) and the same player buildings; starts a fresh baseline.
    std::vector<std::string> CheckLoadedMatch(TowerCurrentMatch& loaded, double savedMoney);

    const StepResult& LastStep() const { return lastStep; }
    const std::map<AccountKey, Account>& Accounts() const { return accounts; }
    double TotalRefunded() const;
    std::string DescribeAccount(AccountKey key) const;

  private:
    struct Snapshot {
        double money = 0.0;
        int periodIndex = 0;
        double openIncome = 0.0;
        double openRefunds = 0.0;
        double buildingRevenue = 0.0;
    };
    static Snapshot Take(TowerCurrentMatch& match);
    // Opens accounts for player buildings not known yet; returns them.
    std::set<AccountKey> AdoptNewBuildings(TowerCurrentMatch& match, bool isGranted);
    void Forget(int buildingId);

    Snapshot before;
    StepResult lastStep;
    std::map<AccountKey, Account> accounts;
    // Every known player building, by id, and its account.
    std::map<int, AccountKey> buildingAccounts;
};
