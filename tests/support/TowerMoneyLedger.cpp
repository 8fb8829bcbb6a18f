/*
 * Keeps independent books on what was paid and refunded for each building, and checks a match's
 * money against them step by step. Starting pieces are granted first; then Begin takes a snapshot
 * before a step, and End compares it with one taken afterwards and with the charge the caller
 * expected. Buildings map to accounts, and the parts of one elevator share an account. Accounts
 * outlive their buildings, so refund totals survive a sale. After a load, the books are compared
 * with the loaded match, which becomes the new baseline.
 */
#include "support/TowerMoneyLedger.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/TowerConstants.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerMatchReportingManager.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerReportDataTowerCurrentHour.h"
#include "model/TowerBuildingBaseRaw.h"

namespace {

using Money = TowerMoneyTransactionType;

// Money is summed in a different order by the match and by its report: allow for rounding only.
bool Near(double a, double b, double scale) {
    // The allowance grows with the largest amount involved: for balances around 1,000,000 it is
    // about 0.001.
    return std::fabs(a - b) <= 1e-6 + 1e-9 * std::max({std::fabs(a), std::fabs(b), std::fabs(scale)});
}

std::string Amount(double value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4).ptr;
    return std::string(text, end);
}

}  // namespace

// Elevator block 7 gives key -7 and plain building 7 gives key 7, so the two kinds of id cannot
// collide.
TowerMoneyLedger::AccountKey TowerMoneyLedger::AccountOf(const TowerBuildingBaseRaw& b) {
    // An elevator's base and floors share the elevator's account; elevator keys are negative.
    return b.ElevatorBlockId() > 0 ? -static_cast<AccountKey>(b.ElevatorBlockId())
                                   : static_cast<AccountKey>(b.buildingId);
}

// Income is read from the report period still open, so two snapshots can be subtracted directly
// only while their period index is the same. End handles the other case.
TowerMoneyLedger::Snapshot TowerMoneyLedger::Take(TowerCurrentMatch& match) {
    Snapshot s;
    s.money = match.currentMoney;
    const auto& open = match.MatchReporting().ReportTower().currentHour;
    s.periodIndex = open.reportHourIndex;
    for (const auto& [type, amount] : open.reportLineRevenue) {
        if (!TowerReportDataTowerCurrentHour::IsExpenseType(type)) {
            s.openIncome += amount;
        }
        // Refunds get a tally of their own, apart from the income sum, so that End can check them
        // against the accounts.
        if (type == Money::INCOME_DESTROY_BUILDING_REFUND) {
            s.openRefunds += amount;
        }
    }
    s.buildingRevenue = match.totalBuildingRevenueEarned;
    return s;
}

// Opens accounts for buildings not yet on the books and returns the keys touched. A new floor of a
// known elevator returns that elevator's existing key, so a returned key is not necessarily a new
// account.
std::set<TowerMoneyLedger::AccountKey> TowerMoneyLedger::AdoptNewBuildings(TowerCurrentMatch& match,
                                                                           bool isGranted) {
    std::set<AccountKey> adopted;
    for (const TowerBuildingBaseRaw* b : match.BuildingsCache().AllBuildings()) {
        if (b->Deleted() || b->Template().IsTilePiece() || buildingAccounts.count(b->buildingId) > 0) {
            continue;
        }
        const AccountKey key = AccountOf(*b);
        buildingAccounts[b->buildingId] = key;
        adopted.insert(key);
        Account& account = accounts[key];
        // Name and granted mark are set only once, so a part added later to a starting elevator
        // leaves it marked as granted.
        if (account.name.empty()) {
            account.name = (key < 0 ? "elevator " + std::to_string(-key) + " ("
                                    : "building " + std::to_string(key) + " (") +
                           b->TypeCode() + ")";
            account.isGranted = isGranted;
        }
    }
    return adopted;
}

// Only the link from building to account goes; the account keeps its sums. End will then not see
// this building as vanished.
void TowerMoneyLedger::Forget(int buildingId) {
    buildingAccounts.erase(buildingId);
}

// Granted accounts have no recorded payment, so the mark later exempts them from the limit on
// refunds.
void TowerMoneyLedger::GrantEverything(TowerCurrentMatch& match) {
    AdoptNewBuildings(match, true);
    before = Take(match);
}

void TowerMoneyLedger::Begin(TowerCurrentMatch& match) {
    before = Take(match);
    lastStep = StepResult{};
}

// Checks the step in order: the money balance, buildings gone and added, the charge, then refunds.
// The charge is booked before refunds are judged, so a step that both charges and refunds an
// account is measured against the updated sum.
std::vector<std::string> TowerMoneyLedger::End(TowerCurrentMatch& match, const StepExpectation& expectation) {
    std::vector<std::string> out;
    const Snapshot after = Take(match);
    StepResult& step = lastStep;
    step.moneyChange = after.money - before.money;
    bool isRefundExact = true;
    if (after.periodIndex == before.periodIndex) {
        step.incomes = after.openIncome - before.openIncome;
        step.refunds = after.openRefunds - before.openRefunds;
    } else {
        // The period closed during the step: its part is its consolidated total minus what it held.
        const auto& closed = match.MatchReporting().ReportTower().previousHours;
        const auto found = std::find_if(closed.begin(), closed.end(), [&](const auto& p) {
            return p.reportHourIndex == before.periodIndex;
        });
        if (found == closed.end()) {
            out.push_back("report period " + std::to_string(before.periodIndex) + " closed but is not kept");
            return out;
        }
        // If the period held 300 before the step, closed at 500 and the new one holds 50, the step
        // earned 500 - 300 + 50 = 250.
        step.incomes = found->totalRevenue - before.openIncome + after.openIncome;
        // Without the split by type of the closed part, refunds are bounded by what buildings did not earn.
        step.refunds = step.incomes - (after.buildingRevenue - before.buildingRevenue);
        // The derived figure may include income that is neither a refund nor earned by a building,
        // so it cannot prove a refund without a sale.
        isRefundExact = false;
    }
    if (!std::isfinite(after.money) || after.money < 0.0) {
        out.push_back("the money is " + Amount(after.money));
    }
    // Incomes of 120 and a charge of 500 must change the money by -380.
    const double expectedChange = step.incomes - expectation.charged;
    if (!Near(step.moneyChange, expectedChange, after.money)) {
        out.push_back("the money changed by " + Amount(step.moneyChange) +
                      ", but the recorded incomes were " + Amount(step.incomes) + " and the charge " +
                      Amount(expectation.charged) + ": money moved outside the two money operations");
    }

    // Player buildings that went away, and those that came.
    std::set<AccountKey> vanished;
    // Collects accounts, not buildings: losing one part of an elevator lists the whole elevator's
    // account. The erase returns the next iterator, since the erased one can no longer be
    // advanced.
    for (auto it = buildingAccounts.begin(); it != buildingAccounts.end();) {
        const TowerBuildingBaseRaw* b = match.GetBuildingById(it->first);
        if (b == nullptr || b->Deleted()) {
            vanished.insert(it->second);
            it = buildingAccounts.erase(it);
        } else {
            ++it;
        }
    }
    const std::set<AccountKey> created = AdoptNewBuildings(match, false);
    if (!created.empty() && !expectation.mayCreateBuildings) {
        out.push_back(DescribeAccount(*created.begin()) + " appeared without being placed");
    }
    if (created.size() > 1) {
        out.push_back("one placement made " + std::to_string(created.size()) + " accounts");
    }
    if (expectation.account && !created.empty() && *created.begin() != *expectation.account) {
        out.push_back(DescribeAccount(*created.begin()) + " was built for " +
                      DescribeAccount(*expectation.account));
    }
    // The account named by the caller comes first, otherwise the lowest key created. With neither,
    // the charge is checked against the balance above but booked to no account.
    std::optional<AccountKey> payee = expectation.account;
    if (!payee && !created.empty()) {
        payee = *created.begin();
        step.createdAccount = payee;
    }
    if (expectation.charged > 0.0 && payee) {
        accounts[*payee].paid += expectation.charged;
    }

    // Differences this small are treated as rounding, not as a refund.
    if (step.refunds > 1e-6) {
        // The named account comes first, then the vanished ones in key order, without listing the
        // named one twice. This order decides who absorbs the refund below.
        std::vector<AccountKey> involved;
        if (expectation.account) {
            involved.push_back(*expectation.account);
        }
        for (const AccountKey key : vanished) {
            if (!expectation.account || key != *expectation.account) {
                involved.push_back(key);
            }
        }
        if (involved.empty() && isRefundExact) {
            out.push_back("a refund of " + Amount(step.refunds) + " was paid with nothing sold or cancelled");
        }
        bool isBounded = !involved.empty();
        double remaining = 0.0;
        std::string names;
        for (const AccountKey key : involved) {
            const Account& a = accounts[key];
            // A single granted account lifts the limit for the whole group, because the refund is
            // known only as one sum.
            isBounded = isBounded && !a.isGranted;
            remaining += a.paid - a.refunded;
            names += (names.empty() ? "" : ", ") + DescribeAccount(key);
        }
        if (isBounded && step.refunds > remaining + 1e-6 + 1e-9 * remaining) {
            out.push_back("a refund of " + Amount(step.refunds) +
                          " exceeds what was paid and not yet refunded (" + Amount(remaining) + ") for " +
                          names);
        }
        double left = step.refunds;
        for (std::size_t i = 0; i < involved.size(); ++i) {
            Account& a = accounts[involved[i]];
            // With 300 and 200 still refundable, a refund of 450 is split into 300 and 150. The
            // last account takes whatever is left, even beyond its own sum, so the shares add up
            // to the full refund.
            const double share =
                i + 1 == involved.size() ? left : std::min(left, std::max(0.0, a.paid - a.refunded));
            a.refunded += share;
            left -= share;
        }
    }
    for (const AccountKey key : vanished) {
        const bool hasMembers = std::any_of(buildingAccounts.begin(), buildingAccounts.end(),
                                            [key](const auto& entry) { return entry.second == key; });
        // An elevator that lost a part but still has others stays open.
        accounts[key].isClosed = !hasMembers;
    }
    return out;
}

std::vector<std::string> TowerMoneyLedger::CheckLoadedMatch(TowerCurrentMatch& loaded, double savedMoney) {
    std::vector<std::string> out;
    // Saved with 15 significant digits.
    if (std::fabs(loaded.currentMoney - savedMoney) > 1e-13 * std::max(1.0, std::fabs(savedMoney))) {
        out.push_back("the loaded money is " + Amount(loaded.currentMoney) + ", " + Amount(savedMoney) +
                      " was saved");
    }
    for (const auto& [id, key] : buildingAccounts) {
        const TowerBuildingBaseRaw* b = loaded.GetBuildingById(id);
        if (b == nullptr || b->Deleted()) {
            out.push_back("building " + std::to_string(id) + " of " + DescribeAccount(key) +
                          " was lost by the load");
        } else if (AccountOf(*b) != key) {
            out.push_back(b->ToString() + " came back in another elevator than " + DescribeAccount(key));
        }
    }
    // Unexpected buildings are adopted as well as reported, so the next End does not report them
    // again.
    for (const AccountKey key : AdoptNewBuildings(loaded, false)) {
        out.push_back(DescribeAccount(key) + " appeared with the load");
    }
    before = Take(loaded);
    return out;
}

// Closed accounts remain in the map, so refunds for buildings long gone are included.
double TowerMoneyLedger::TotalRefunded() const {
    double total = 0.0;
    for (const auto& [key, account] : accounts) {
        total += account.refunded;
    }
    return total;
}

std::string TowerMoneyLedger::DescribeAccount(AccountKey key) const {
    // A lookup with find keeps an unknown key from creating an account; such a key is described by
    // its number alone.
    const auto it = accounts.find(key);
    if (it == accounts.end()) {
        return "account " + std::to_string(key);
    }
    const Account& a = it->second;
    return a.name + " [paid " + Amount(a.paid) + ", refunded " + Amount(a.refunded) +
           (a.isGranted ? ", a starting piece" : "") + "]";
}
