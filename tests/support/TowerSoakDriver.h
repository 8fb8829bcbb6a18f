#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/TowerSharedEnums.h"
#include "platform/TowerRandom.h"
#include "support/TowerMoneyLedger.h"

class TowerBuildingBaseRaw;
class TowerBuildingElevatorBlockRaw;
class TowerCurrentMatch;
class TowerTestGame;

struct TowerSoakOptions {
    // The player's draws come from this seed; the game's own generator gets a seed derived from it,
    // so the player never draws from the game's sequence.
    std::uint64_t seed = 1;
    int simulatedDays = 2;
    // A new tower of this slot, grown from its starting pieces...
    TowerTowerSlot slot = TowerTowerSlot::TOWER_02;
    // ...or the largest shipped tower, built whole from its full-tower layout (the simulator's
    // `fill`) and played from there: a tower under the load of all its people.
    bool isStartingFromTheFullTower = false;
    // Absences last 1 minute up to this; four hours or more let one frame run its largest budget.
    int longestAbsenceSeconds = 2'400;
    // On average, one absence per this many seconds of play, and one save and load.
    int meanPlaySecondsBetweenAbsences = 700;
    int meanPlaySecondsBetweenSaveAndLoad = 900;
    // On average, one player action per this many seconds of play.
    int meanPlaySecondsBetweenActions = 6;
    // Cautions for faults the soak once found (mended since; the cases of TowerSoakTest.cpp and
    // TowerSoakChecksTest.cpp keep them mended). Off, the player cancels, sells and sells parking spots
    // freely. On: cancel only the newest building of a type; sell only types of at most 21 standing;
    // sell only parking spots nobody holds.
    bool isCancellingOnlyTheNewestOfAType = false;
    bool isSellingOnlyTypesOfAtMost21 = false;
    bool isSellingOnlyParkingSpotsNobodyHolds = false;
    std::size_t actionLogLength = 15;
    // Called once the game exists (to put a match screen's world on it), and before each save and
    // load drops the match (its world goes first).
    std::function<void(TowerTestGame&)> onGameCreated;
    std::function<void()> beforeMatchDropped;
    // Called after every frame's own checks, with what to report as broken.
    std::function<std::vector<std::string>()> checkFrame;
};

enum class TowerSoakAction {
    BUILD,
    BUILD_ELEVATOR,
    UPGRADE,
    CANCEL_CONSTRUCTION,
    CANCEL_UPGRADE,
    FINISH_WITH_GEMS,
    SELL,
    FLOOR_UP,
    FLOOR_DOWN,
    EXTEND_ELEVATOR,
    SELL_ELEVATOR_FLOOR,
    SELL_ELEVATOR,
    UNLOCK_WITH_GEMS,
    COUNT
};

struct TowerSoakReport {
    bool isPassed = true;
    // The first broken rule: where, after what, the violations and the last actions.
    std::string failure;
    int ticks = 0;
    long long frames = 0;
    int absences = 0;
    int saves = 0;
    int loads = 0;
    int largestFrameTicks = 0;
    int slowAbsences = 0;
    std::map<TowerSoakAction, int> done;
    std::map<TowerSoakAction, int> refused;
    int peakPeopleInside = 0;
    int peakBuildings = 0;
    int floorsBuilt = 0;
    double finalMoney = 0.0;
    double totalRefunded = 0.0;
    std::string Summary() const;
};

// Plays one tower of the shipped game for a number of simulated days with seeded random player
// actions that ask the game's own checks first (a refusal is a valid outcome), absences of random
// length caught up frame by frame, and saves and loads through the game's own save files. After
// every action and every frame the money is reconciled (TowerMoneyLedger) and after every frame the
// whole match is checked (FindMatchInvariantViolations). The first broken rule stops the run, as
// does an error the game raises itself.
//
// The player is random but not reckless, or a poor tower would only shrink: it mostly keeps the
// price of the next floor in hand, and sells or cancels freely only in a well-filled tower.
// Besides the rules it checks after each step, it checks what each action itself promises: the
// refund or sale price shown is the one paid, an upgrade or a floor starts exactly when it can be
// paid, gems finish a construction by their worth, a placement the check allows is made and one
// it refuses is refused.
class TowerSoakDriver {
  public:
    explicit TowerSoakDriver(TowerSoakOptions options);
    ~TowerSoakDriver();
    TowerSoakDriver(const TowerSoakDriver&) = delete;
    TowerSoakDriver& operator=(const TowerSoakDriver&) = delete;

    TowerSoakReport Run();
    static const char* ActionName(TowerSoakAction action);

  private:
    // One action's outcome: what the log says, whether the game did it, what it should do to money,
    // and what else it broke.
    struct Outcome {
        std::string text;
        bool isDone = false;
        TowerMoneyLedger::StepExpectation money;
        // The refund the game showed before the action, compared with the one it paid.
        std::optional<double> shownRefund;
        std::vector<std::string> violations;
    };

    // An absence, a save and load, or an action and a frame of play.
    void PlayOneStep(int targetTicks);
    void Act(TowerSoakAction action);
    Outcome Build(bool isElevator);
    Outcome Upgrade();
    Outcome CancelConstruction();
    Outcome CancelUpgrade();
    Outcome FinishWithGems();
    Outcome Sell();
    Outcome StartFloor(bool isUp);
    Outcome ExtendElevator();
    Outcome SellElevatorFloor();
    Outcome SellElevator();
    Outcome UnlockWithGems();
    void PlayFrame();
    void BeAway(int seconds);
    void SaveAndLoad();
    void CheckFrame(const std::string& what);
    void Fail(const std::string& after, const std::vector<std::string>& violations);
    void Log(const std::string& line);
    TowerSoakAction DrawAction();
    // Whether the player goes on with a sale or a cancel now (always with anything else).
    bool MayTearDown(TowerSoakAction action);
    void GiveGems(int atLeast);
    // Whether the player holds back a spending of that price to keep the next floor's price.
    bool IsSavingForTheNextFloor(double price);
    // Whether the sale caution holds the player back from selling one of this type.
    bool IsTooCommonToSell(const TowerBuildingBaseRaw& building);

    // Random picks from the match's current contents.
    TowerBuildingBaseRaw* PickBuilding(bool (*accept)(const TowerBuildingBaseRaw&));
    TowerBuildingElevatorBlockRaw* PickElevator();
    std::vector<std::string> UnlockedCodes(bool isElevator);
    bool IsNewestOfItsType(TowerBuildingBaseRaw& building);
    std::string Where() const;

    TowerSoakOptions options;
    TowerRandom player;
    std::unique_ptr<TowerTestGame> game;
    TowerCurrentMatch* match = nullptr;
    TowerMoneyLedger ledger;
    TowerSoakReport report;
    std::deque<std::string> actionLog;
    // What runs now, for a failure the game itself raises.
    std::string stepInProgress = "the start";
};
