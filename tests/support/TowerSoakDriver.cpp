/*
 * Plays a match as a random player with a fixed seed, and checks the game after each action and
 * each frame. Run starts the match and repeats PlayOneStep, which is an absence, a save and load,
 * or perhaps an action followed by a frame of play. Actions and frames run between ledger.Begin
 * and ledger.End, and each action returns an Outcome with the money it should have moved, which
 * Act compares with what the ledger saw. The first violation ends the run through Fail. The
 * player's choices come from one sequence of draws, so adding, removing or moving a draw changes
 * what a seed plays.
 */
#include "support/TowerSoakDriver.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/TowerConstants.h"
#include "core/TowerBuildFloorAction.h"
#include "core/TowerCanBuildBuildingData.h"
#include "core/TowerCancelConstructionAction.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerExtendElevatorAction.h"
#include "core/TowerFinishWithGemsAction.h"
#include "core/TowerGameManager.h"
#include "core/TowerPlaceBuildingAction.h"
#include "core/TowerSellBuildingAction.h"
#include "core/TowerSellElevatorAction.h"
#include "core/TowerSellElevatorFloorAction.h"
#include "core/TowerUnlockBuildingTypeAction.h"
#include "core/TowerUpgradeModuleAction.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerFullTowerLayout.h"
#include "data/TowerPrefsManager.h"
#include "data/TowerSaveDataMainHeaderRaw.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerBuildingElevatorBlockRaw.h"
#include "model/TowerCharacterRaw.h"
#include "saves/TowerMatchSaves.h"
#include "support/TowerMatchInvariants.h"
#include "support/TowerTestGame.h"

namespace {

using Action = TowerSoakAction;
using Inner = TowerBuildingInnerMechanicsType;

// One tick is one second of totalPlayedRealSeconds, so this converts the days asked for into the
// ticks at which Run stops.
constexpr int TICKS_PER_SIMULATED_DAY = 3'600;
constexpr double CATCH_UP_FRAME_SECONDS = 1.0 / 30.0;
// The most ticks CheckFrame accepts from a single frame: 1,400 pass and 1,401 are a violation,
// however long the absence being caught up.
constexpr int MOST_TICKS_PER_FRAME = 1'400;
// An absence is caught up in far fewer frames; more means the clock no longer moves on.
constexpr long long MOST_CATCH_UP_FRAMES = 20'000;
constexpr int PLACEMENT_TRIES = 40;
// MayTearDown calls a tower well filled from this many standing buildings per unlocked floor;
// below that, a destructive action goes ahead once in TEAR_DOWN_ODDS_IN_A_THIN_TOWER draws.
constexpr int TEAR_DOWN_BUILDINGS_PER_FLOOR = 3;
constexpr int TEAR_DOWN_ODDS_IN_A_THIN_TOWER = 8;
// A frame that reads the processing timer twice takes this long: slower than the slow-frame limits.
constexpr float SLOW_FRAME_TIMER_STEP = 0.25f;
constexpr double SLOW_FRAME_MIN_BACKLOG_SECONDS = 100.0;

struct Weighted {
    Action action;
    int weight;
};
// The weights count relative to their sum, now 82, so BUILD is drawn 30 times in 82. DrawAction
// adds them up itself, so an entry can change without another number to keep in step, but any
// change of weight or order makes existing seeds play another game.
constexpr Weighted ACTION_WEIGHTS[] = {
    {Action::BUILD, 30},
    {Action::BUILD_ELEVATOR, 4},
    {Action::UPGRADE, 10},
    {Action::CANCEL_CONSTRUCTION, 5},
    {Action::CANCEL_UPGRADE, 3},
    {Action::FINISH_WITH_GEMS, 5},
    {Action::SELL, 4},
    {Action::FLOOR_UP, 8},
    {Action::FLOOR_DOWN, 3},
    {Action::EXTEND_ELEVATOR, 6},
    {Action::SELL_ELEVATOR_FLOOR, 2},
    {Action::SELL_ELEVATOR, 1},
    {Action::UNLOCK_WITH_GEMS, 1},
};

// Writes two decimals whatever the locale, so logs of the same run read the same everywhere. The
// buffer has room for a sign, 60 digits, the point and the decimals.
std::string Number(double value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2).ptr;
    return std::string(text, end);
}

std::string At(TowerCoordsFloorTile c) {
    return std::to_string(c.floorIndex) + "," + std::to_string(c.tileIndex);
}

// The fixed part lets amounts near zero match, and the relative part grows with the amounts to
// absorb rounding: at 1,000,000 the two may differ by about 0.001.
bool NearMoney(double a, double b) {
    return std::fabs(a - b) <= 1e-6 + 1e-9 * std::max(std::fabs(a), std::fabs(b));
}

// Elevator bases and shafts pass this test unless they are tile pieces, so a caller that does not
// want them must leave them out itself.
bool IsPlayerBuilding(const TowerBuildingBaseRaw& b) {
    return !b.Deleted() && !b.Template().IsTilePiece();
}

// The time of the construction comes first, and the module's time is read when no construction is
// running. With neither running, the result is whatever the module's timer holds.
float TimeLeft(const TowerBuildingBaseRaw& b) {
    return b.baseConstructionTimeLeftSecs > 0.0f ? b.baseConstructionTimeLeftSecs
                                                 : b.moduleBeingUpgradedTimeLeftSecs;
}

}  // namespace

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// an action is added. COUNT, or a value outside the enum, gives "?".
const char* TowerSoakDriver::ActionName(TowerSoakAction action) {
    switch (action) {
        case Action::BUILD:
            return "build";
        case Action::BUILD_ELEVATOR:
            return "build elevator";
        case Action::UPGRADE:
            return "upgrade";
        case Action::CANCEL_CONSTRUCTION:
            return "cancel construction";
        case Action::CANCEL_UPGRADE:
            return "cancel upgrade";
        case Action::FINISH_WITH_GEMS:
            return "finish with gems";
        case Action::SELL:
            return "sell";
        case Action::FLOOR_UP:
            return "floor up";
        case Action::FLOOR_DOWN:
            return "floor down";
        case Action::EXTEND_ELEVATOR:
            return "extend elevator";
        case Action::SELL_ELEVATOR_FLOOR:
            return "sell elevator floor";
        case Action::SELL_ELEVATOR:
            return "sell elevator";
        case Action::UNLOCK_WITH_GEMS:
            return "unlock with gems";
        case Action::COUNT:
            break;
    }
    return "?";
}

std::string TowerSoakReport::Summary() const {
    std::string text = std::to_string(ticks) + " ticks in " + std::to_string(frames) + " frames, " +
                       std::to_string(absences) + " absences (" + std::to_string(slowAbsences) +
                       " with slow frames, largest frame " + std::to_string(largestFrameTicks) + " ticks), " +
                       std::to_string(saves) + " saves, " + std::to_string(loads) + " loads, " +
                       std::to_string(floorsBuilt) + " floors started, peak " +
                       std::to_string(peakPeopleInside) + " people and " + std::to_string(peakBuildings) +
                       " buildings, money " + Number(finalMoney) + ", refunds " + Number(totalRefunded) +
                       "; actions done/refused:";
    // Goes through the enum and not through the maps, so an action that was never drawn still
    // shows up, as 0/0.
    for (int i = 0; i < static_cast<int>(Action::COUNT); ++i) {
        const auto action = static_cast<Action>(i);
        // Uses find and not the index operator, which would insert an entry and does not work on a
        // const map.
        const auto count = [action](const std::map<Action, int>& m) {
            const auto it = m.find(action);
            return it == m.end() ? 0 : it->second;
        };
        text += std::string(" ") + TowerSoakDriver::ActionName(action) + " " + std::to_string(count(done)) +
                "/" + std::to_string(count(refused)) + ",";
    }
    // Each action added a trailing comma, and this takes off the last one.
    text.pop_back();
    return text;
}

// Sets up the game but opens no match; Run does that. The random sequence, the tutorial flag and
// the slot are settled before onGameCreated runs, so the callback sees the game as the match will
// find it and may still change it.
TowerSoakDriver::TowerSoakDriver(TowerSoakOptions o) : options(o), player(o.seed) {
    game = std::make_unique<TowerTestGame>(
        TowerTestGame::DefaultStart(),
        std::vector<std::string>{TowerTestGame::ShippedConfigFolder(), TowerTestGame::ShippedLayoutsFolder()},
        true);
    // The tower with the most floors replaces the slot that was asked for. It is stored in options
    // because SaveAndLoad selects the same slot again when it reopens the match. On a tie the
    // first definition stays: of 10, 25 and 25 floors, the second tower is taken.
    if (options.isStartingFromTheFullTower) {
        int mostFloors = 0;
        for (const auto& [towerId, def] : game->game->ConfigTextFiles().GetTowerDefs()) {
            if (def.totalFloors > mostFloors) {
                mostFloors = def.totalFloors;
                options.slot = def.towerSlot;
            }
        }
    }
    // The game's draws get their own sequence, derived from the seed but never shared with the player.
    game->random = TowerRandom(o.seed ^ 0x9e3779b97f4a7c15ULL, 0x2545f4914f6cdd1dULL);
    game->game->PrefsManager().SetHasFinishedTutorial();
    if (options.onGameCreated) {
        options.onGameCreated(*game);
    }
}

TowerSoakDriver::~TowerSoakDriver() = default;

// Plays until the clock reaches the target or something fails, and reports a failure in the
// returned report. The setup before the loop is outside the try block, so an exception raised
// there reaches the caller.
TowerSoakReport TowerSoakDriver::Run() {
    match = &game->StartNewMatch(options.slot);
    if (options.isStartingFromTheFullTower) {
        const TowerFullTowerLayout layout =
            TowerFullTowerLayout::Load(game->resources, match->GetTowerDef().towerId);
        std::string refusal;
        // On a refusal the report goes back at once, before ticks, final money and refunds are
        // filled in.
        if (!match->BuildFullTowerLayout(layout, refusal)) {
            Fail("building the full tower", {refusal});
            return report;
        }
        Log("built the full tower " + std::to_string(match->GetTowerDef().towerId));
    }
    // What the tower starts with was given, not bought.
    ledger.GrantEverything(*match);
    // Three days give a target of 10,800 ticks. The run may end a little beyond it, because an
    // absence near the end still lasts at least 60 seconds.
    const int target = options.simulatedDays * TICKS_PER_SIMULATED_DAY;
    // isPassed must be tested first: after a load that gave no match, match is null, and the
    // failure keeps the clock from being read.
    while (report.isPassed && match->Clock().totalPlayedRealSeconds < target) {
        try {
            PlayOneStep(target);
        } catch (const std::exception& e) {
            // The game's own checks stop the run like ours, with the same account of where.
            Fail(stepInProgress, {std::string("the game raised: ") + e.what()});
        }
    }
    // A failed load leaves no match to read, and ticks and final money then keep their earlier
    // values.
    if (match != nullptr) {
        report.ticks = match->Clock().totalPlayedRealSeconds;
        report.finalMoney = match->currentMoney;
    }
    report.totalRefunded = ledger.TotalRefunded();
    return report;
}

// The options named as means are odds per step and not fixed intervals: with a mean of 300, each
// step has one chance in 300. An absence or a save takes up the whole step; otherwise there may be
// an action, and then one frame of play.
void TowerSoakDriver::PlayOneStep(int targetTicks) {
    // Range leaves out its upper end, so exactly one of n results is 0. A mean of 1 or less makes
    // the test true each time, since Range(0, 1) can give nothing else.
    const auto oneIn = [this](int n) { return player.Range(0, std::max(n, 1)) == 0; };
    if (oneIn(options.meanPlaySecondsBetweenAbsences)) {
        const int left = targetTicks - match->Clock().totalPlayedRealSeconds;
        // Mostly short; now and then in the upper half of what the options allow.
        const int longest = options.longestAbsenceSeconds;
        // With a longest absence of 7,200 s, one absence in four lasts 3,600 to 7,200 s and the
        // others 60 to 900 s.
        const int seconds =
            oneIn(4) ? player.Range(longest / 2, longest + 1) : player.Range(60, std::min(longest, 900) + 1);
        // The absence is cut to the time left before the target, but not below a minute: with 20 s
        // left it still lasts 60 s.
        BeAway(std::max(60, std::min(seconds, left)));
        return;
    }
    if (oneIn(options.meanPlaySecondsBetweenSaveAndLoad)) {
        SaveAndLoad();
        return;
    }
    // While the simulation blocks commands the player does nothing, and no draw is made either,
    // because the second condition is not reached. The frame below still runs, which lets the
    // simulation move on.
    if (!match->IsPendingSimulationBlockingCommands() && oneIn(options.meanPlaySecondsBetweenActions)) {
        const TowerSoakAction action = DrawAction();
        // A tear-down that is not allowed is dropped, not drawn again, so thin towers see fewer
        // actions in all.
        if (MayTearDown(action)) {
            Act(action);
        }
    }
    // After a failed action no frame is played, so the match stays as the failure found it.
    if (report.isPassed) {
        PlayFrame();
    }
}

// Each weight covers a stretch of the range from 0 to the total. A roll of 33 is not below BUILD's
// 30, so it goes on as 3, which is below 4 and picks BUILD_ELEVATOR.
TowerSoakAction TowerSoakDriver::DrawAction() {
    int total = 0;
    for (const auto& w : ACTION_WEIGHTS) {
        total += w.weight;
    }
    int roll = player.Range(0, total);
    for (const auto& w : ACTION_WEIGHTS) {
        if (roll < w.weight) {
            return w.action;
        }
        roll -= w.weight;
    }
    // A roll is below the total, so one of the entries has already returned; this gives the
    // function a value on its last path.
    return Action::BUILD;
}

// Needs a match, which Fail tests before it calls this. Days count from 1: tick 7,199 falls on day
// 2 and tick 7,200 on day 3. A negative minute is shown as 0.
std::string TowerSoakDriver::Where() const {
    const auto& info = match->SimulationInfo();
    const int tick = match->Clock().totalPlayedRealSeconds;
    return "tick " + std::to_string(tick) + " (simulated day " +
           std::to_string(tick / TICKS_PER_SIMULATED_DAY + 1) + ", " + std::to_string(info.currentHourOfDay) +
           "h" + std::to_string(std::max(info.currentMinuteOfHour, 0)) + ", frame " +
           std::to_string(report.frames) + ")";
}

void TowerSoakDriver::Log(const std::string& line) {
    actionLog.push_back("[tick " +
                        std::to_string(match != nullptr ? match->Clock().totalPlayedRealSeconds : 0) + "] " +
                        line);
    // Drops the oldest lines first, so a failure shows the last actions before it. A length of 0
    // keeps no lines at all.
    while (actionLog.size() > options.actionLogLength) {
        actionLog.pop_front();
    }
}

// The first failure wins and later calls return at once, so the report describes the state in
// which the trouble began and not what followed from it. Clearing isPassed is what stops the loops
// in Run and BeAway.
void TowerSoakDriver::Fail(const std::string& after, const std::vector<std::string>& violations) {
    if (!report.isPassed) {
        return;
    }
    report.isPassed = false;
    std::string text = "seed " + std::to_string(options.seed) + ", " +
                       (match ? Where() : std::string("no match")) + ", after " + after + ":";
    // A broken match can give a line for every person, so the text is cut: of 13 violations ten
    // are shown, followed by "(and 3 more)".
    constexpr std::size_t SHOWN = 10;
    for (std::size_t i = 0; i < violations.size() && i < SHOWN; ++i) {
        text += "\n  " + violations[i];
    }
    if (violations.size() > SHOWN) {
        text += "\n  (and " + std::to_string(violations.size() - SHOWN) + " more)";
    }
    text += "\nlast actions:";
    for (const auto& line : actionLog) {
        text += "\n  " + line;
    }
    report.failure = text;
}

// Closes the step that the caller opened with ledger.Begin. The money, the tick count, the match's
// own rules and the optional extra check all add to one list before Fail is called, because a
// second Fail would be ignored.
void TowerSoakDriver::CheckFrame(const std::string& what) {
    // The empty expectation stands for no charge, no account and no new buildings, so a frame that
    // spends money or makes a player building appear is reported.
    std::vector<std::string> v = ledger.End(*match, {});
    report.largestFrameTicks = std::max(report.largestFrameTicks, match->Clock().lastFrameTicksProcessed);
    if (match->Clock().lastFrameTicksProcessed > MOST_TICKS_PER_FRAME) {
        v.push_back("one frame ran " + std::to_string(match->Clock().lastFrameTicksProcessed) + " ticks");
    }
    const auto more = FindMatchInvariantViolations(*match);
    v.insert(v.end(), more.begin(), more.end());
    if (options.checkFrame) {
        const auto extra = options.checkFrame();
        v.insert(v.end(), extra.begin(), extra.end());
    }
    // The peaks are updated before the violations are judged, so they include the frame that
    // failed.
    report.peakPeopleInside = std::max(report.peakPeopleInside, match->CountPeopleInsideTower());
    report.peakBuildings =
        std::max(report.peakBuildings, static_cast<int>(match->BuildingsCache().AllBuildings().size()));
    if (!v.empty()) {
        Fail(what, v);
    }
}

void TowerSoakDriver::PlayFrame() {
    // Set before the game runs, so an exception that reaches Run is reported under the right step.
    stepInProgress = "a frame of play";
    ledger.Begin(*match);
    game->AdvanceSeconds(1);
    ++report.frames;
    CheckFrame("a frame of play");
}

// Moves the local clock forward in one jump and then plays short frames until the match is less
// than a second behind. Each of these frames is a ledger step of its own, so a money error is
// pinned to one frame and not to the whole absence.
void TowerSoakDriver::BeAway(int seconds) {
    const bool isSlow = player.Range(0, 3) == 0;
    ++report.absences;
    report.slowAbsences += isSlow ? 1 : 0;
    const std::string what = "away " + std::to_string(seconds) + " s" + (isSlow ? " with slow frames" : "");
    Log(what);
    stepInProgress = "a catch-up frame of " + what;
    // The jump runs no ticks by itself; it creates the backlog that the frames below work off.
    game->clock.SetLocalNow(game->clock.GetLocalNow().AddWholeSeconds(seconds));
    long long frames = 0;
    do {
        // Frames that run a large batch of ticks are the slow ones.
        const double backlog = game->clock.GetLocalNow().SecondsSince(match->Clock().lastProcessedDateTime);
        // The step is chosen again for each frame. In a slow absence of 600 s the frames are slow
        // until 100 s or less remain, and the rest run with a step of 0.
        game->processingTimer.step =
            isSlow && backlog > SLOW_FRAME_MIN_BACKLOG_SECONDS ? SLOW_FRAME_TIMER_STEP : 0.0f;
        ledger.Begin(*match);
        // The clock goes on during the catch-up, so the match has to process time faster than
        // these frames add it.
        game->clock.Advance(CATCH_UP_FRAME_SECONDS);
        game->Frame();
        ++frames;
        ++report.frames;
        CheckFrame("catch-up frame " + std::to_string(frames) + " of " + what);
    } while (report.isPassed && match->Clock().GetSecondsSinceLastProcessedDate() >= 1.0f &&
             frames < MOST_CATCH_UP_FRAMES);
    // Without this reset, the frames of ordinary play after a slow absence would be slow as well.
    game->processingTimer.step = 0.0f;
    if (report.isPassed && frames >= MOST_CATCH_UP_FRAMES) {
        Fail(what, {"the absence was not caught up in " + std::to_string(frames) + " frames"});
    }
}

// Notes what the match holds, saves it, drops it, opens it again from the same slot and compares.
// From the drop until the reopening there is no current match, so everything needed for the
// comparison is copied beforehand.
void TowerSoakDriver::SaveAndLoad() {
    stepInProgress = "a save and load";
    const double money = match->currentMoney;
    const int ticks = match->Clock().totalPlayedRealSeconds;
    const int lastIds[] = {match->lastUsedBuildingId, match->lastUsedCharacterId,
                           match->lastUsedElevatorBlockId};
    // The people are counted in the save data and not in the live list, because the loaded match
    // is to be compared with what a save contains.
    const std::size_t savedPeople = match->BuildSaveDataMatch().allCharsSaveRaw.size();
    const TowerSaveResult saved =
        game->fileSaves.OfferForcedSavePoint(*match, TowerSavePointReason::SAVE_POINT_EXIT_MATCH);
    if (!saved.IsDone()) {
        Fail("a save", {"the save failed: " + saved.failureMessage});
        return;
    }
    ++report.saves;
    // Runs while the old match still exists, so the owner of the callback can let go of what it
    // holds from that match.
    if (options.beforeMatchDropped) {
        options.beforeMatchDropped();
    }
    game->game->DropCurrentMatch();
    // The slot is selected again so that the reopening reads the tower just saved and not another
    // one.
    game->game->selectedTowerSlot = options.slot;
    match = game->game->OpenSelectedTowerOnMatchScreen();
    if (match == nullptr) {
        Fail("a save and load", {"the saved tower could not be opened"});
        return;
    }
    ++report.loads;
    // This also gives the ledger its new baseline, so it must come before the next Begin.
    std::vector<std::string> v = ledger.CheckLoadedMatch(*match, money);
    if (match->Clock().totalPlayedRealSeconds != ticks) {
        v.push_back("the loaded tower has played " + std::to_string(match->Clock().totalPlayedRealSeconds) +
                    " ticks, " + std::to_string(ticks) + " were saved");
    }
    // Compared one by one in the same order as lastIds: with 40/12/3 saved, 55/12/3 passes, while
    // 55/11/3 fails because the second counter went back.
    const int loadedIds[] = {match->lastUsedBuildingId, match->lastUsedCharacterId,
                             match->lastUsedElevatorBlockId};
    // The load lays the tile pieces again with new ids, so a counter may only have moved on.
    if (!std::equal(std::begin(lastIds), std::end(lastIds), std::begin(loadedIds), std::less_equal<>())) {
        v.push_back("the id counters came back as " + std::to_string(loadedIds[0]) + "/" +
                    std::to_string(loadedIds[1]) + "/" + std::to_string(loadedIds[2]) + ", not " +
                    std::to_string(lastIds[0]) + "/" + std::to_string(lastIds[1]) + "/" +
                    std::to_string(lastIds[2]) + " or above");
    }
    if (match->allCharsInsideTowerList.size() != savedPeople) {
        v.push_back(std::to_string(match->allCharsInsideTowerList.size()) + " people came back, " +
                    std::to_string(savedPeople) + " were saved");
    }
    Log("saved and loaded: " + std::to_string(match->BuildingsCache().AllBuildings().size()) +
        " buildings, " + std::to_string(match->allCharsInsideTowerList.size()) + " people, money " +
        Number(match->currentMoney));
    if (!v.empty()) {
        Fail("a save and load", v);
    }
}

// Decides on a drawn action before Act runs it. Actions that tear nothing down are let through
// without a draw.
bool TowerSoakDriver::MayTearDown(TowerSoakAction action) {
    const bool isDestructive = action == Action::SELL || action == Action::SELL_ELEVATOR ||
                               action == Action::SELL_ELEVATOR_FLOOR || action == Action::CANCEL_CONSTRUCTION;
    if (!isDestructive) {
        return true;
    }
    // Counts the finished and unfinished pieces that stand on a tile. Elevator shafts, and parts
    // without a position such as an elevator's base, are left out, so a tall elevator does not
    // make an empty tower look full.
    int standing = 0;
    for (const TowerBuildingBaseRaw* b : match->BuildingsCache().AllBuildings()) {
        standing += IsPlayerBuilding(*b) && b->HasPosition() && !b->Template().IsElevatorShaft() ? 1 : 0;
    }
    // Selling always succeeds while building needs money: a poor tower would be sold off piece by
    // piece. The player tears down freely in a well-filled tower, seldom in a thin one.
    const bool isFullEnough = standing >= TEAR_DOWN_BUILDINGS_PER_FLOOR * match->GetTotalUnlockedFloors();
    // Ten unlocked floors need 30 standing buildings; with 29, one tear-down in eight goes ahead.
    // The draw is made just for a tower that is too thin.
    return isFullEnough || player.Range(0, TEAR_DOWN_ODDS_IN_A_THIN_TOWER) == 0;
}

// Runs one action as a ledger step and judges it. The methods it calls return what they expected
// and any violations of their own, and leave the comparison of the money to this method.
void TowerSoakDriver::Act(TowerSoakAction action) {
    stepInProgress = ActionName(action);
    ledger.Begin(*match);
    Outcome o;
    switch (action) {
        case Action::BUILD:
            o = Build(false);
            break;
        case Action::BUILD_ELEVATOR:
            o = Build(true);
            break;
        case Action::UPGRADE:
            o = Upgrade();
            break;
        case Action::CANCEL_CONSTRUCTION:
            o = CancelConstruction();
            break;
        case Action::CANCEL_UPGRADE:
            o = CancelUpgrade();
            break;
        case Action::FINISH_WITH_GEMS:
            o = FinishWithGems();
            break;
        case Action::SELL:
            o = Sell();
            break;
        case Action::FLOOR_UP:
            o = StartFloor(true);
            break;
        case Action::FLOOR_DOWN:
            o = StartFloor(false);
            break;
        case Action::EXTEND_ELEVATOR:
            o = ExtendElevator();
            break;
        case Action::SELL_ELEVATOR_FLOOR:
            o = SellElevatorFloor();
            break;
        case Action::SELL_ELEVATOR:
            o = SellElevator();
            break;
        case Action::UNLOCK_WITH_GEMS:
            o = UnlockWithGems();
            break;
        case Action::COUNT:
            break;
    }
    // An action that was refused normally leaves o.money at its defaults, a charge of 0, so a
    // refusal that took money anyway shows up here.
    std::vector<std::string> v = ledger.End(*match, o.money);
    v.insert(v.end(), o.violations.begin(), o.violations.end());
    const auto& step = ledger.LastStep();
    // The refund shown before the action must match the refund the report recorded. LastStep holds
    // this step's figures once End has run, so it must not be read earlier.
    if (o.isDone && o.shownRefund && !NearMoney(step.refunds, *o.shownRefund)) {
        v.push_back("the game showed a refund of " + Number(*o.shownRefund) + " and paid " +
                    Number(step.refunds));
    }
    std::string line = std::string(ActionName(action)) + ": " + o.text;
    if (step.moneyChange != 0.0) {
        // The plus sign is added by hand; a loss already gets its minus sign from Number.
        line += " (money " + std::string(step.moneyChange > 0.0 ? "+" : "") + Number(step.moneyChange) + ")";
    }
    Log(line);
    // The conditional picks one of the two maps and the index creates a missing entry at 0. An
    // action that found nothing to work on counts as refused too.
    ++(o.isDone ? report.done : report.refused)[action];
    if (!v.empty()) {
        Fail(ActionName(action), v);
    }
}

// Picks among the accepted buildings with equal odds, and returns null without using a draw when
// there are none. accept is a plain function pointer, so a lambda passed here cannot capture
// anything.
TowerBuildingBaseRaw* TowerSoakDriver::PickBuilding(bool (*accept)(const TowerBuildingBaseRaw&)) {
    std::vector<TowerBuildingBaseRaw*> candidates;
    for (TowerBuildingBaseRaw* b : match->BuildingsCache().AllBuildings()) {
        if (IsPlayerBuilding(*b) && accept(*b)) {
            candidates.push_back(b);
        }
    }
    return candidates.empty()
               ? nullptr
               : candidates[static_cast<std::size_t>(player.Range(0, static_cast<int>(candidates.size())))];
}

// Each block returned has a base building; SellElevator relies on this and uses BaseBuilding()
// without testing it.
TowerBuildingElevatorBlockRaw* TowerSoakDriver::PickElevator() {
    std::vector<TowerBuildingElevatorBlockRaw*> candidates;
    for (TowerBuildingElevatorBlockRaw* block : match->BuildingsCache().AllElevatorBlocks()) {
        if (!block->isDeleted && block->BaseBuilding() != nullptr) {
            candidates.push_back(block);
        }
    }
    return candidates.empty()
               ? nullptr
               : candidates[static_cast<std::size_t>(player.Range(0, static_cast<int>(candidates.size())))];
}

// Splits the unlocked types into elevators and all others. Shafts are in neither group: they
// arrive with a new elevator or through ExtendElevator.
std::vector<std::string> TowerSoakDriver::UnlockedCodes(bool isElevator) {
    std::vector<std::string> codes;
    for (const TowerBuildingTemplate& t : game->game->ConfigTextFiles().GetBuildingTemplatesList()) {
        if (t.isBuildableByPlayer && !t.IsElevatorShaft() &&
            (t.innerMechanicsType == Inner::INNER_ELEVATOR) == isElevator &&
            match->IsBuildingTypeUnlocked(t.buildingType)) {
            codes.push_back(t.buildingType);
        }
    }
    return codes;
}

bool TowerSoakDriver::IsNewestOfItsType(TowerBuildingBaseRaw& b) {
    // An elevator floor's refund is priced by its elevator's floors, which its own account paid.
    if (b.Template().IsElevatorShaft()) {
        return true;
    }
    // The greatest id counts as the newest, and deleted buildings are passed over: with ids 4 and
    // 9 standing and 12 deleted, 9 is the newest.
    for (const TowerBuildingBaseRaw* other : match->BuildingsCache().GetAllBuildingsOfCode(b.TypeCode())) {
        if (!other->Deleted() && other->buildingId > b.buildingId) {
            return false;
        }
    }
    return true;
}

bool TowerSoakDriver::IsTooCommonToSell(const TowerBuildingBaseRaw& b) {
    // Half the price with n others counted passes the price of the first once n > 20.
    constexpr double OTHERS_BEFORE_A_SALE_PASSES_THE_FIRST_PRICE =
        (1.0 / TowerConstants::SELL_BUILDING_PRICE_RATIO - 1.0) /
        TowerConstants::PRICE_INCREASE_PER_EXISTING_BUILDING;
    // A starting piece cost nothing: its sale is not bounded, so it may always go.
    const auto account = ledger.Accounts().find(TowerMoneyLedger::AccountOf(b));
    const bool isGranted = account != ledger.Accounts().end() && account->second.isGranted;
    // The subtraction takes b itself out of the count. With 21 of a type standing there are 20
    // others and the sale may go on; with 22 there are 21 others and it is held back.
    return options.isSellingOnlyTypesOfAtMost21 && !isGranted &&
           match->GetBuildingCount(b.TypeCode(), false) - 1 > OTHERS_BEFORE_A_SALE_PASSES_THE_FIRST_PRICE;
}

// True when the player should keep the money. With 1,000 in hand, a price of 300 and a next floor
// at 800, the 700 left are too little, and four times in five the purchase is put off. A complete
// tower has no next floor to save for. The draw comes last, so it is made just when the other two
// conditions hold.
bool TowerSoakDriver::IsSavingForTheNextFloor(double price) {
    const bool isTowerComplete = match->GetTotalUnlockedFloors() >= match->GetTowerDef().totalFloors;
    const bool wouldLeaveTooLittle = match->currentMoney - price < match->GetNewFloorConstructionPrice();
    // Mostly prudent: now and then the player spends anyway, and the game's money refusals are met.
    return !isTowerComplete && wouldLeaveTooLittle && player.Range(0, 5) != 0;
}

// Tops the balance up to the amount needed plus 0 to 2 more: with 2 held and 5 needed, the player
// ends with 5, 6 or 7. A balance that is already enough stays as it is, and no draw is made.
void TowerSoakDriver::GiveGems(int atLeast) {
    TowerPrefsManager& prefs = game->game->PrefsManager();
    const int held = prefs.GetPremiumCurrency();
    if (held < atLeast) {
        prefs.IncreasePremiumCurrency(atLeast - held + player.Range(0, 3),
                                      TowerPremiumCurrencySourceType::OBTAINED_TOAST_FREE_GIFT);
    }
}

// Draws a type, then draws places until the game's check accepts one, and requires the placement
// to agree with that check. at and reason keep the last place tried, which the log and the
// deliberate attempt on a refused place both use.
TowerSoakDriver::Outcome TowerSoakDriver::Build(bool isElevator) {
    Outcome o;
    const std::vector<std::string> codes = UnlockedCodes(isElevator);
    if (codes.empty()) {
        o.text = "no unlocked type";
        return o;
    }
    const std::string code = codes[static_cast<std::size_t>(player.Range(0, static_cast<int>(codes.size())))];
    const int width = match->GetBuildingSizeWidth(code);
    const int tiles = match->GetTowerDef().numTilesPerFloor;
    TowerCoordsFloorTile at;
    TowerGhostBuildInvalidReason reason = TowerGhostBuildInvalidReason::OK_VALID;
    bool isFound = false;
    for (int i = 0; i < PLACEMENT_TRIES && !isFound; ++i) {
        // The + 1 brings in the top unlocked floor, since Range leaves out its upper end. On a
        // floor of 20 tiles a building 3 wide can start on tiles 0 to 17; one wider than the floor
        // is tried at tile 0.
        at = {player.Range(match->unlockedFloorIndexMin, match->unlockedFloorIndexMax + 1),
              player.Range(0, std::max(tiles - width + 1, 1))};
        const TowerCanBuildBuildingData check = match->CheckIfCanBuildBuilding(code, at);
        isFound = check.IsBuildable();
        reason = check.GetGhostBuildInvalidReason();
    }
    if (!isFound) {
        o.text = code + ": no valid place in " + std::to_string(PLACEMENT_TRIES) + " tries (last at " +
                 At(at) + ": " + TowerGhostBuildInvalidReasonMethods::GetStringOfType(reason) + ")";
        // Now and then the player insists on the refused place: the game must refuse it too.
        if (player.Range(0, 4) == 0 && TowerRunAction(TowerPlaceBuildingAction{code, at}, *match).IsDone()) {
            // mayCreateBuildings tells the ledger to expect the new building. The charge stays 0
            // and isDone stays false, so the wrong placement is still counted among the refused
            // actions.
            o.violations.push_back(code + " was placed at " + At(at) + ", which the check refused");
            o.money.mayCreateBuildings = true;
        }
        return o;
    }
    // Read before the placement, because the price depends on how many of the type already stand
    // and the new building would be counted among them.
    const double price = match->GetConstructionPriceNewBuildingAtLocation(code, at);
    const float seconds = match->GetConstructionTimeNewBuildingAtLocation(code, at);
    if (IsSavingForTheNextFloor(price)) {
        o.text = code + " at " + At(at) + " for " + Number(price) + ": saving for the next floor";
        return o;
    }
    o.isDone = TowerRunAction(TowerPlaceBuildingAction{code, at}, *match).IsDone();
    o.text = code + " at " + At(at) + " for " + Number(price) + ", " + Number(seconds) + " s";
    // The check accepted this very place, so a refusal for any reason, money included, is a
    // violation here.
    if (!o.isDone) {
        o.violations.push_back("the check allowed " + code + " at " + At(at) +
                               " but the placement was refused");
        return o;
    }
    o.money.charged = price;
    o.money.mayCreateBuildings = true;
    const TowerBuildingBaseRaw* placed =
        match->GetBuildingByCoords(at, false, match->GetLayerForBuildingCode(code), false);
    // The code drawn for an elevator names the elevator and not the piece on the tile, so there a
    // shaft is expected; any other type must be found under its own code.
    const bool isRightPiece =
        placed != nullptr && (isElevator ? placed->Template().IsElevatorShaft() : placed->IsOfCode(code));
    if (!isRightPiece) {
        o.violations.push_back("after placing " + code + " at " + At(at) + " the tile holds " +
                               (placed ? placed->ToString() : std::string("nothing")));
    }
    return o;
}

// Starts an upgrade of a random module and requires the result to follow from the money alone,
// once the other reasons for a refusal are ruled out.
TowerSoakDriver::Outcome TowerSoakDriver::Upgrade() {
    Outcome o;
    TowerBuildingBaseRaw* b =
        PickBuilding([](const TowerBuildingBaseRaw& x) { return !x.Template().moduleTemplates.empty(); });
    if (b == nullptr) {
        o.text = "nothing has modules";
        return o;
    }
    const int module = player.Range(0, static_cast<int>(b->Template().moduleTemplates.size()));
    o.text = b->ToString() + " module " + std::to_string(module + 1);
    const TowerUpgradeModuleAction upgrade{b->buildingId, module};
    TowerActionCheck refusal = upgrade.Check(*match);
    // A lack of money does not stop the attempt here: it goes on, so that the game's own refusal
    // is met and compared with canPay.
    if (refusal && refusal->reason != TowerActionRefusalReason::NOT_ENOUGH_MONEY) {
        o.text += ": " + refusal->textKey;
        return o;
    }
    // Read before the action, because the price belongs to the step from this level to the next.
    const int level = b->moduleLevelIndexArray[static_cast<std::size_t>(module)];
    const double price = match->GetConstructionPriceUpgrade(b->TypeCode(), module, level);
    if (IsSavingForTheNextFloor(price)) {
        o.text += " for " + Number(price) + ": saving for the next floor";
        return o;
    }
    // Must be worked out before the action runs, since a started upgrade has already taken the
    // price out of currentMoney. Money equal to the price is enough.
    const bool canPay = match->currentMoney >= price;
    o.isDone = TowerRunAction(upgrade, *match).IsDone();
    o.text += " to level index " + std::to_string(level + 1) + " for " + Number(price) +
              (o.isDone ? "" : ": refused");
    if (o.isDone != canPay) {
        o.violations.push_back("the upgrade was " + std::string(o.isDone ? "started" : "refused") +
                               " with money " + Number(match->currentMoney) + " for a price of " +
                               Number(price));
    }
    if (o.isDone) {
        o.money.charged = price;
        o.money.account = TowerMoneyLedger::AccountOf(*b);
        // Written as a negated comparison so that a time that is not a number fails as well as one
        // that is zero or negative.
        if (b->moduleBeingUpgradedIndex != module || !(b->moduleBeingUpgradedTimeLeftSecs > 0.0f)) {
            o.violations.push_back(b->ToString() + " started an upgrade but is not upgrading module " +
                                   std::to_string(module + 1));
        }
    }
    return o;
}

TowerSoakDriver::Outcome TowerSoakDriver::CancelConstruction() {
    Outcome o;
    // The candidates are collected here and not through PickBuilding, because the test needs the
    // driver's options and IsNewestOfItsType, which a plain function pointer cannot reach.
    std::vector<TowerBuildingBaseRaw*> candidates;
    for (TowerBuildingBaseRaw* b : match->BuildingsCache().AllBuildings()) {
        if (IsPlayerBuilding(*b) && b->IsUnderBaseConstruction() &&
            (!options.isCancellingOnlyTheNewestOfAType || IsNewestOfItsType(*b))) {
            candidates.push_back(b);
        }
    }
    if (candidates.empty()) {
        o.text = "nothing under construction";
        return o;
    }
    TowerBuildingBaseRaw& b =
        *candidates[static_cast<std::size_t>(player.Range(0, static_cast<int>(candidates.size())))];
    const std::string name = b.ToString();
    const double shown = match->GetCurrentConstructionRefundValue(b, false);
    const float left = b.baseConstructionTimeLeftSecs;
    const TowerMoneyLedger::AccountKey account = TowerMoneyLedger::AccountOf(b);
    // The building is freed when the cancel succeeds.
    o.isDone = TowerRunAction(TowerCancelConstructionAction{b.buildingId}, *match).IsDone();
    o.text = name + " with " + Number(left) + " s left, refund shown " + Number(shown) +
             (o.isDone ? "" : ": refused");
    // The account was worked out while the building existed. It is named even after a refusal,
    // which is logged here and not treated as a violation.
    o.money.account = account;
    if (o.isDone) {
        o.shownRefund = shown;
    }
    return o;
}

// Uses the same game action as cancelling a construction, but the building stays, so it can be
// examined afterwards. The picked building has an upgrade running, which is why a refusal is a
// violation.
TowerSoakDriver::Outcome TowerSoakDriver::CancelUpgrade() {
    Outcome o;
    TowerBuildingBaseRaw* b =
        PickBuilding([](const TowerBuildingBaseRaw& x) { return x.moduleBeingUpgradedIndex >= 0; });
    if (b == nullptr) {
        o.text = "no upgrade running";
        return o;
    }
    const double shown = match->GetCurrentConstructionRefundValue(*b, false);
    // The module and its level are kept from before the cancel, because a successful cancel sets
    // moduleBeingUpgradedIndex to -1 and the index could no longer be read from the building.
    const int module = b->moduleBeingUpgradedIndex;
    const int level = b->moduleLevelIndexArray[static_cast<std::size_t>(module)];
    o.isDone = TowerRunAction(TowerCancelConstructionAction{b->buildingId}, *match).IsDone();
    o.text = b->ToString() + " module " + std::to_string(module + 1) + ", refund shown " + Number(shown);
    o.money.account = TowerMoneyLedger::AccountOf(*b);
    if (!o.isDone) {
        o.violations.push_back("a running upgrade could not be cancelled");
        return o;
    }
    o.shownRefund = shown;
    // The level must be the one from before: a cancel that gave the player the new level along
    // with the refund would be caught here.
    if (b->moduleBeingUpgradedIndex != -1 ||
        b->moduleLevelIndexArray[static_cast<std::size_t>(module)] != level) {
        o.violations.push_back(b->ToString() + " still upgrades or changed its level after the cancel");
    }
    return o;
}

// Gems are not part of the ledger, so this method works out for itself how many should be spent
// and how much time should remain. The Outcome keeps its default charge of 0, so any money spent
// by the action is reported by Act.
TowerSoakDriver::Outcome TowerSoakDriver::FinishWithGems() {
    Outcome o;
    TowerBuildingBaseRaw* b = PickBuilding([](const TowerBuildingBaseRaw& x) {
        return x.IsBuildingOrUpgradingModule() && TowerCurrentMatch::GetFinishNowGemsPrice(TimeLeft(x)) > 0;
    });
    if (b == nullptr) {
        o.text = "nothing with more than 180 s left";
        return o;
    }
    const float left = TimeLeft(*b);
    const int needed = TowerCurrentMatch::GetFinishNowGemsPrice(left);
    // Mostly the player has the gems; sometimes fewer, or none.
    if (player.Range(0, 4) != 0) {
        GiveGems(needed);
    }
    TowerPrefsManager& prefs = game->game->PrefsManager();
    const int held = prefs.GetPremiumCurrency();
    o.isDone = TowerRunAction(TowerFinishWithGemsAction{b->buildingId}, *match).IsDone();
    // Measured from the balance and not taken from the price, so that a wrong charge becomes
    // visible.
    const int spent = held - prefs.GetPremiumCurrency();
    const float after = TimeLeft(*b);
    o.text = b->ToString() + " with " + Number(left) + " s left for " + std::to_string(needed) +
             " gems (held " + std::to_string(held) + ", spent " + std::to_string(spent) + ", " +
             Number(after) + " s left)";
    // Too few gems still buy part of the time: with 5 needed and 2 held, 2 are spent and the
    // action counts as done. With none held it must be refused and spend nothing.
    const int expectedSpent = held > 0 ? std::min(needed, held) : 0;
    if (o.isDone != (held > 0) || spent != expectedSpent) {
        o.violations.push_back("finishing sooner spent " + std::to_string(spent) + " gems, expected " +
                               std::to_string(expectedSpent));
    }
    // Each gem spent takes a fixed number of seconds off, and half a second is the least that may
    // remain, so the work is expected to be still running when the action returns.
    const float expectedLeft =
        o.isDone
            ? std::max(0.5f,
                       left - static_cast<float>(spent) *
                                  static_cast<float>(TowerConstants::GEMS_SPEND_REDUCE_BUILDING_TIME_SECONDS))
            : left;
    // The tolerance grows with the time, because floats lose precision on long ones: 20,000 s
    // allow a difference of 20 s, while anything up to 1 s allows a thousandth.
    if (std::fabs(after - expectedLeft) > 1e-3f * std::max(1.0f, left)) {
        o.violations.push_back("after finishing sooner " + Number(after) + " s are left, expected " +
                               Number(expectedLeft));
    }
    return o;
}

TowerSoakDriver::Outcome TowerSoakDriver::Sell() {
    Outcome o;
    // Elevator parts are sold by the elevator actions, and unfinished work is cancelled and not
    // sold. What is left should be sellable, so a refusal further down is a violation.
    TowerBuildingBaseRaw* b = PickBuilding([](const TowerBuildingBaseRaw& x) {
        return !x.Template().IsElevatorPart() && !x.IsBuildingOrUpgradingModule();
    });
    if (b != nullptr && options.isSellingOnlyParkingSpotsNobodyHolds && match->IsParkingSpotHeld(*b)) {
        o.text = b->ToString() + ": a parked car holds it";
        return o;
    }
    if (b != nullptr && IsTooCommonToSell(*b)) {
        o.text = b->ToString() + ": too many of its type stand";
        return o;
    }
    if (b == nullptr) {
        o.text = "nothing finished to sell";
        return o;
    }
    // The name, price, people and account are read before the sale, and the building is not used
    // after it.
    const std::string name = b->ToString();
    const double shown = match->GetBuildingSellPrice(*b);
    const std::size_t people = b->charsInsideNow.size() + b->charsOnQueue.size();
    o.money.account = TowerMoneyLedger::AccountOf(*b);
    o.isDone = TowerRunAction(TowerSellBuildingAction{b->buildingId}, *match).IsDone();
    o.text = name + " with " + std::to_string(people) + " people in or queuing, shown " + Number(shown);
    if (!o.isDone) {
        o.violations.push_back("the sale of a finished building was refused");
        return o;
    }
    o.shownRefund = shown;
    return o;
}

// Starts the next floor above or below and checks the answer twice: against the range of unlocked
// floors and against the money. It does not ask IsSavingForTheNextFloor, because this is the
// purchase the player saves for.
TowerSoakDriver::Outcome TowerSoakDriver::StartFloor(bool isUp) {
    Outcome o;
    // Asked before the action, since a started floor moves the range and the next index with it.
    const int f = match->GetNextFloorIndex(isUp);
    o.text = "floor " + std::to_string(f);
    const TowerBuildFloorAction build{isUp};
    const TowerActionCheck refusal = build.Check(*match);
    if (refusal && refusal->reason != TowerActionRefusalReason::NOT_ENOUGH_MONEY) {
        o.text += ": cannot start now";
        return o;
    }
    const double price = match->GetNewFloorConstructionPrice();
    const bool canPay = match->currentMoney >= price;
    o.isDone = TowerRunAction(build, *match).IsDone();
    // With floors 0 to 4 unlocked, going up gives f = 5. An action that says it is done must have
    // moved the range to take in 5, and a refused one must have left 5 outside.
    if (o.isDone != (f >= match->unlockedFloorIndexMin && f <= match->unlockedFloorIndexMax)) {
        o.violations.push_back("the floor action said " + std::string(o.isDone ? "done" : "refused") +
                               " but floor " + std::to_string(f) + " is " +
                               (o.isDone ? "not built" : "built"));
    }
    o.text += " for " + Number(price) + (o.isDone ? "" : ": refused");
    if (o.isDone != canPay) {
        o.violations.push_back("the floor was " + std::string(o.isDone ? "started" : "refused") +
                               " with money " + Number(match->currentMoney) + " for a price of " +
                               Number(price));
    }
    if (o.isDone) {
        // A floor is charged without an account, because it is not a player building that could
        // later be refunded.
        o.money.charged = price;
        ++report.floorsBuilt;
    }
    return o;
}

// Adds a floor at one end of a random elevator. The general placement check and the extension's
// own check look at the same tile, and they must agree before the action is run.
TowerSoakDriver::Outcome TowerSoakDriver::ExtendElevator() {
    Outcome o;
    TowerBuildingElevatorBlockRaw* block = PickElevator();
    if (block == nullptr) {
        o.text = "no elevator";
        return o;
    }
    const bool isUp = player.Range(0, 2) == 0;
    const TowerBuildingBaseRaw* end =
        isUp ? block->GetTopFloorShaft(false) : block->GetBottomFloorShaft(false);
    o.text = "elevator " + std::to_string(block->elevatorBlockId) + (isUp ? " up" : " down");
    if (end == nullptr) {
        o.text += ": it has no floors";
        return o;
    }
    // The new floor goes one step beyond the end on the same tile: from a top at floor 6 to floor
    // 7, or from a bottom at -2 to -3.
    const TowerCoordsFloorTile at{end->positionCoords.floorIndex + (isUp ? 1 : -1),
                                  end->positionCoords.tileIndex};
    const std::string code(block->GetShaftBuildingCode());
    const TowerCanBuildBuildingData check = match->CheckIfCanBuildBuilding(code, at);
    o.text += " to " + At(at);
    if (!check.IsBuildable()) {
        o.text +=
            ": " + TowerGhostBuildInvalidReasonMethods::GetStringOfType(check.GetGhostBuildInvalidReason());
        return o;
    }
    const double price = match->GetConstructionPriceNewBuildingAtLocation(code, at);
    if (IsSavingForTheNextFloor(price)) {
        o.text += " for " + Number(price) + ": saving for the next floor";
        return o;
    }
    // Taken from the shaft already standing at that end, so the price of the new floor is paid
    // into the account of the elevator it joins.
    const TowerMoneyLedger::AccountKey account = TowerMoneyLedger::AccountOf(*end);
    const TowerExtendElevatorAction extend{block->elevatorBlockId, isUp};
    if (const TowerActionCheck refusal = extend.Check(*match)) {
        o.violations.push_back("the placement check allowed the new floor but the extension refused it: " +
                               refusal->textKey);
        return o;
    }
    o.isDone = TowerRunAction(extend, *match).IsDone();
    o.text += " for " + Number(price);
    if (!o.isDone) {
        o.violations.push_back("the check allowed the new floor but the placement was refused");
        return o;
    }
    // All three are needed: the price, the elevator's account to pay it into, and leave for the
    // new shaft to appear.
    o.money.charged = price;
    o.money.account = account;
    o.money.mayCreateBuildings = true;
    return o;
}

// Sells the top or the bottom floor of a random elevator, with even odds. A refusal by Check is an
// ordinary answer and goes to the log; once Check has passed, a refusal by the action itself is a
// violation.
TowerSoakDriver::Outcome TowerSoakDriver::SellElevatorFloor() {
    Outcome o;
    TowerBuildingElevatorBlockRaw* block = PickElevator();
    if (block == nullptr) {
        o.text = "no elevator";
        return o;
    }
    const bool isTop = player.Range(0, 2) == 0;
    TowerBuildingBaseRaw* shaft = isTop ? block->GetTopFloorShaft(false) : block->GetBottomFloorShaft(false);
    o.text = "elevator " + std::to_string(block->elevatorBlockId) + (isTop ? " top" : " bottom");
    if (shaft == nullptr) {
        o.text += ": it has no floors";
        return o;
    }
    const TowerSellElevatorFloorAction sell{block->elevatorBlockId, isTop};
    if (const TowerActionCheck refusal = sell.Check(*match)) {
        o.text += ": " + refusal->textKey;
        return o;
    }
    // The price, the floor number and the account are read while the shaft still stands; the lines
    // after the sale use these copies.
    const double shown = match->GetElevatorFloorSellOrCancelPrice(*block, isTop);
    const int floor = shaft->positionCoords.floorIndex;
    o.money.account = TowerMoneyLedger::AccountOf(*shaft);
    o.isDone = TowerRunAction(sell, *match).IsDone();
    o.text += " floor " + std::to_string(floor) + ", shown " + Number(shown);
    if (!o.isDone) {
        o.violations.push_back("the sale of an elevator floor the game offered was refused");
        return o;
    }
    o.shownRefund = shown;
    return o;
}

// Sells a whole elevator as one step, so the refunds of all its parts are compared as one sum with
// the price shown for the whole.
TowerSoakDriver::Outcome TowerSoakDriver::SellElevator() {
    Outcome o;
    TowerBuildingElevatorBlockRaw* block = PickElevator();
    if (block == nullptr) {
        o.text = "no elevator";
        return o;
    }
    o.text = "elevator " + std::to_string(block->elevatorBlockId) + " of " +
             std::to_string(block->GetCountOfFloors()) + " floors";
    const TowerSellElevatorAction sell{block->elevatorBlockId};
    if (const TowerActionCheck refusal = sell.Check(*match)) {
        o.text += ": " + refusal->textKey;
        return o;
    }
    // The base building stands for the elevator's type here: the limit counts elevators of that
    // type and not their floors.
    if (IsTooCommonToSell(*block->BaseBuilding())) {
        o.text += ": too many of its type stand";
        return o;
    }
    const double shown = match->GetWholeElevatorSellPrice(*block);
    // The base and the floors share this account, so naming it once covers every part that goes
    // with the sale.
    o.money.account = TowerMoneyLedger::AccountOf(*block->BaseBuilding());
    o.isDone = TowerRunAction(sell, *match).IsDone();
    o.text += ", shown " + Number(shown);
    if (!o.isDone) {
        o.violations.push_back("the sale of an elevator the game offered was refused");
        return o;
    }
    o.shownRefund = shown;
    return o;
}

// Buys a locked type with gems. As with finishing sooner, the balance is checked here and the
// ledger is left to see that no money moved.
TowerSoakDriver::Outcome TowerSoakDriver::UnlockWithGems() {
    Outcome o;
    std::vector<std::string> locked;
    for (const TowerBuildingTemplate& t : game->game->ConfigTextFiles().GetBuildingTemplatesList()) {
        // Types without a positive gem price are left out, as there would be nothing to pay for
        // them.
        if (t.isBuildableByPlayer && !match->IsBuildingTypeUnlocked(t.buildingType) &&
            match->GetGemsPriceUnlockBuildingPrice(t.buildingType) > 0) {
            locked.push_back(t.buildingType);
        }
    }
    if (locked.empty()) {
        o.text = "everything is unlocked";
        return o;
    }
    const std::string code =
        locked[static_cast<std::size_t>(player.Range(0, static_cast<int>(locked.size())))];
    const int price = match->GetGemsPriceUnlockBuildingPrice(code);
    // Three times in four the player is given enough gems; otherwise the balance stays as it is,
    // so refusals for too few gems are met as well.
    if (player.Range(0, 4) != 0) {
        GiveGems(price);
    }
    TowerPrefsManager& prefs = game->game->PrefsManager();
    const int held = prefs.GetPremiumCurrency();
    o.isDone = TowerRunAction(TowerUnlockBuildingTypeAction{code}, *match).IsDone();
    const int spent = held - prefs.GetPremiumCurrency();
    o.text = code + " for " + std::to_string(price) + " gems (held " + std::to_string(held) + ")" +
             (o.isDone ? "" : ": refused");
    // Unlike finishing sooner, this is all or nothing: with 4 gems for a price of 5, the purchase
    // must be refused and all 4 must remain.
    if (o.isDone != (held >= price) || spent != (o.isDone ? price : 0)) {
        o.violations.push_back("unlocking spent " + std::to_string(spent) + " of " + std::to_string(held) +
                               " gems for a price of " + std::to_string(price));
    }
    if (o.isDone) {
        // The unlocks are worked out again before the test, which also shows that the purchase
        // outlasts such a recalculation.
        match->RecalculateBuildingUnlocks();
        if (!match->IsBuildingTypeUnlocked(code)) {
            o.violations.push_back(code + " is still locked after it was bought");
        }
    }
    return o;
}
