// The visitor flow: how many people come to the tower each simulated day, the hourly blocks of
// arrivals that wait outside, and the per-second release that lets them in. All its arithmetic is
// single precision and every "whole part" truncates towards zero, so the counts are reproducible.

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "base/TowerConstants.h"
#include "core/TowerVisitorFlow.h"

#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "data/TowerPrefsManager.h"
#include "data/TowerTowerDefsRaw.h"
#include "model/TowerCharacterRaw.h"

namespace {

// Capacity: each net great-work toast (great-work minus missing-building toasts) widens it, up to a cap.
constexpr float CAPACITY_FACTOR_PER_NET_GREAT_WORK_TOAST = 1.01f;
constexpr float CAPACITY_FACTOR_MAX = 1.8f;

// Daily flow.
constexpr int PEOPLE_PER_COMPLETED_QUEST = 5;
constexpr float CAR_SHARE_OF_QUEST_PEOPLE = 0.8f;
constexpr int FOOT_BASE_EXTRA_PEOPLE = 3;
constexpr int CAR_BASE_EXTRA_PEOPLE = 1;
constexpr float TOAST_BONUS_PER_GREAT_WORK = 0.5f;
constexpr float TOAST_MALUS_PER_MISSING_BUILDING = 0.3f;
constexpr float METRO_PEOPLE_PER_TOAST_BONUS = 2.0f;
constexpr float MOOD_FACTOR_MIN = 0.35f;
constexpr float MOOD_FACTOR_PER_GREAT_WORK = 0.2f;
constexpr float MOOD_FACTOR_PER_MISSING_BUILDING = 0.07f;
constexpr float VARIETY_FACTOR_PER_BUILDING = 0.002f;
constexpr int MAX_THEATRES_GIVING_BONUS = 3;
constexpr float CAR_SHARE_OF_THEATRE_BONUS = 0.8f;
// A tower this much over its capacity draws only a tenth of its usual visitors.
constexpr float OVERCROWDED_CAPACITY_FACTOR = 1.3f;
constexpr float OVERCROWDED_FLOW_FACTOR = 0.1f;
// Floors counted for the flow: below this many floors above ground a tower counts as two.
constexpr int MIN_FLOORS_COUNTED_AS_THEMSELVES = 3;
constexpr int FLOORS_COUNTED_FOR_SMALL_TOWER = 2;

// Hourly block.
constexpr float WAITING_STOP_CAPACITY_FACTOR = 1.5f;
constexpr int LAST_MINUTE_GIVING_LOADED_MATCH_BLOCK = 57;
constexpr int MINUTES_PER_HOUR = 60;
constexpr float MIN_HOUR_RELEASE_FACTOR = 0.01f;
constexpr float HOURS_PER_DAY = 24.0f;

// Release.
constexpr float RELEASE_SHARE_OF_LIST_PER_TICK = 0.01f;
// A short list releases one person when a draw in [0, this) is at most its length.
constexpr int SHORT_LIST_RELEASE_DRAW_RANGE = 100;
constexpr float OVER_CAPACITY_RELEASE_SHARE = 0.2f;
constexpr int MAX_CAR_PASSENGERS_PER_TICK = 100;

// An hour outside the table gives 0, which makes CreateHourlyIncomingPeopleBlockNow stop at its
// minimum test instead of reading past the array.
float HourReleaseFactor(int hourOfDay) {
    constexpr auto& factors = TowerConstants::HOURS_RELEASE_PEOPLE_FLOW_FACTOR;
    if (hourOfDay < 0 || hourOfDay >= static_cast<int>(std::size(factors))) {
        return 0.0f;
    }
    return factors[hourOfDay];
}

int WholePart(float value) {
    return static_cast<int>(value);
}

}  // namespace

// Only a reference is kept, so the match must outlive this object.
TowerVisitorFlow::TowerVisitorFlow(TowerCurrentMatch& match) : match(match) {}

// Defined here because the lists own TowerCharacterRaw objects: destroying them needs the full
// type, which the header only declares.
TowerVisitorFlow::~TowerVisitorFlow() = default;

int TowerVisitorFlow::GetCurrentMaxPeopleInsideTower() const {
    const int baseCapacity = match.GetTowerDef().maxPeopleInsideTower;
    const int netGreatWorkToasts = match.Notifications().currentCountOfGreatWorkToasts -
                                   match.Notifications().currentCountOfMissingBuildingToasts;
    // With as many missing-building toasts as great-work ones, or more, the base capacity stands;
    // it is not lowered. One net toast gives a factor of 1.01, and from two on the cap of 1.8
    // applies, so a base of 200 becomes 202 and then 360.
    if (netGreatWorkToasts <= 0) {
        return baseCapacity;
    }
    const float factor = std::min(CAPACITY_FACTOR_MAX, CAPACITY_FACTOR_PER_NET_GREAT_WORK_TOAST *
                                                           static_cast<float>(netGreatWorkToasts));
    return WholePart(factor * static_cast<float>(baseCapacity));
}

int TowerVisitorFlow::GetCountOfFloorsForPeopleReleaseFormula() const {
    const int floorsAboveGround = match.unlockedFloorIndexMax - match.GroundFloorIndex();
    // A difference of 0, 1 or 2 counts as 2, and 3 counts as 3, so a tower with only its ground
    // floor still enters the size formula with two floors.
    return floorsAboveGround < MIN_FLOORS_COUNTED_AS_THEMSELVES ? FLOORS_COUNTED_FOR_SMALL_TOWER
                                                                : floorsAboveGround;
}

// Works out the day's visitors for each way of arriving. Quests, toasts, size and theatres are
// summed into people first, then scaled by variety and mood, and last cut down if the tower is
// overcrowded. The results stay in the three cache fields until the next call.
void TowerVisitorFlow::RecalculateCacheIncomingPeopleDailyFlow() {
    using Inner = TowerBuildingInnerMechanicsType;
    const int allTheatres = match.GetBuildingCountByInner(Inner::INNER_THEATRE, true);
    const int bonusTheatres = std::min(MAX_THEATRES_GIVING_BONUS, allTheatres);
    const int restaurants = match.GetBuildingCountByInner(Inner::INNER_RESTAURANT, true);
    const int shops = match.GetBuildingCountByInner(Inner::INNER_SHOP, true);
    const int questPeople = PEOPLE_PER_COMPLETED_QUEST * match.Quests().totalQuestsComplete;
    const auto greatWork = static_cast<float>(match.Notifications().currentCountOfGreatWorkToasts);
    const auto missing = static_cast<float>(match.Notifications().currentCountOfMissingBuildingToasts);
    const auto floors = static_cast<float>(GetCountOfFloorsForPeopleReleaseFormula());
    const auto tiles = static_cast<float>(match.GetTowerDef().numTilesPerFloor);

    // Held at zero, so missing buildings can cancel this bonus but not turn it negative: 4
    // great-work and 5 missing toasts give 2.0 - 1.5 = 0.5, while 1 and 5 give 0.
    const float toastBonus =
        std::max(0.0f, TOAST_BONUS_PER_GREAT_WORK * greatWork - TOAST_MALUS_PER_MISSING_BUILDING * missing);
    const int metroBase = questPeople + WholePart(METRO_PEOPLE_PER_TOAST_BONUS * toastBonus);
    const int footBase = metroBase + FOOT_BASE_EXTRA_PEOPLE;
    // Both parts are cut to whole people on their own. With 3 quests and a bonus of 2.5, cars get
    // 12 + 2 + 1 = 15, while the metro base is 15 + 5 = 20.
    const int carBase = WholePart(static_cast<float>(questPeople) * CAR_SHARE_OF_QUEST_PEOPLE) +
                        WholePart(toastBonus) + CAR_BASE_EXTRA_PEOPLE;

    // The tower's size: more tiles bring more people, and each floor makes every tile draw a little more.
    const auto bySize = [&](float increaseByFloor, float flowByTile) {
        const float growth = floors * increaseByFloor;
        // The floor count enters twice, so the flow grows faster than the tower does. With rates
        // of 0.25 per floor and 0.5 per tile and 4 tiles, 2 floors give (0.5 + 0.5) * 2 * 4 = 8
        // and 4 floors give 1.5 * 4 * 4 = 24.
        return WholePart((growth + flowByTile) * floors * tiles);
    };
    const int foot = footBase + bySize(TowerConstants::INCREASE_OF_FLOW_BY_FLOOR_FOOT,
                                       TowerConstants::DAILY_PEOPLE_FLOW_BY_TILE_FOOT);
    const int car = carBase + bySize(TowerConstants::INCREASE_OF_FLOW_BY_FLOOR_CAR,
                                     TowerConstants::DAILY_PEOPLE_FLOW_BY_TILE_CAR);
    const int metro = metroBase + bySize(TowerConstants::INCREASE_OF_FLOW_BY_FLOOR_METRO,
                                         TowerConstants::DAILY_PEOPLE_FLOW_BY_TILE_METRO);

    // Ten missing-building toasts alone would give 1 - 0.7 = 0.3, which is raised to 0.35, so bad
    // mood thins the flow without stopping it.
    const float mood = std::max(MOOD_FACTOR_MIN, 1.0f + MOOD_FACTOR_PER_GREAT_WORK * greatWork -
                                                     MOOD_FACTOR_PER_MISSING_BUILDING * missing);
    // All theatres count here, though at most three earn the fixed bonus below. Fifty such
    // buildings give a factor of 1.1.
    const float variety =
        1.0f + VARIETY_FACTOR_PER_BUILDING * static_cast<float>(restaurants + shops + allTheatres);
    const int theatreBonus = TowerConstants::BONUS_INCOMING_PEOPLE_PER_THEATRE * bonusTheatres;
    const auto dailyFlow = [&](int people) {
        // The cut after variety changes results, so the order matters: 15 people at variety 1.1
        // become 16, and mood 1.4 makes that 22, where a single cut at the end would give 23.
        return WholePart(mood * static_cast<float>(WholePart(variety * static_cast<float>(people))));
    };
    cacheIncomingPeopleDailyFlowByFoot = dailyFlow(foot + theatreBonus);
    cacheIncomingPeopleDailyFlowByCar =
        dailyFlow(car + WholePart(CAR_SHARE_OF_THEATRE_BONUS * static_cast<float>(theatreBonus)));
    cacheIncomingPeopleDailyFlowByMetro = dailyFlow(metro + theatreBonus);

    const auto inside = static_cast<float>(match.CountPeopleInsideTower());
    // Only people already inside count here, measured against the capacity with its toast bonus.
    // At a capacity of 100 the cut starts with 130 inside; a flow of 57 then becomes 5, and one
    // below 10 becomes 0.
    if (inside >= OVERCROWDED_CAPACITY_FACTOR * static_cast<float>(GetCurrentMaxPeopleInsideTower())) {
        for (int* flow : {&cacheIncomingPeopleDailyFlowByFoot, &cacheIncomingPeopleDailyFlowByCar,
                          &cacheIncomingPeopleDailyFlowByMetro}) {
            *flow = WholePart(OVERCROWDED_FLOW_FACTOR * static_cast<float>(*flow));
        }
    }
}

// Adds one hour's arrivals to the waiting lists. The tests come before the recalculation, so an
// hour that is skipped leaves the cached flows as they were.
void TowerVisitorFlow::CreateHourlyIncomingPeopleBlockNow(bool isMatchLoad) {
    if (!isVisitorArrivalEnabled) {
        return;
    }
    const int everybody = match.CountPeopleInsideTower() + CountPeopleWaitingToEnter();
    // People outside count too, which keeps the waiting lists from growing on while the tower is
    // full. At a capacity of 200, 150 inside and 150 waiting are enough to skip the hour.
    if (WAITING_STOP_CAPACITY_FACTOR * static_cast<float>(GetCurrentMaxPeopleInsideTower()) <=
        static_cast<float>(everybody)) {
        return;
    }
    float hourFactor = HourReleaseFactor(match.SimulationInfo().currentHourOfDay);
    if (isMatchLoad) {
        // A loaded match only gets the part of the hour still ahead.
        const int minute = match.SimulationInfo().currentMinuteOfHour;
        if (minute > LAST_MINUTE_GIVING_LOADED_MATCH_BLOCK) {
            return;
        }
        // At minute 45 a quarter of the hour is left, so a factor of 1.2 becomes 0.3.
        hourFactor =
            hourFactor * static_cast<float>(MINUTES_PER_HOUR - minute) / static_cast<float>(MINUTES_PER_HOUR);
    }
    // Leaving here also avoids the extra person added below, so a quiet hour brings nobody at all.
    if (hourFactor <= MIN_HOUR_RELEASE_FACTOR) {
        return;
    }
    RecalculateCacheIncomingPeopleDailyFlow();

    const auto hourShare = [hourFactor](int dailyFlow) {
        // The added one means that each source used gets at least one person: a daily flow of 240
        // at factor 1 gives 11, and a flow of 0 still gives 1.
        return WholePart(hourFactor * static_cast<float>(dailyFlow) / HOURS_PER_DAY) + 1;
    };
    const auto append = [this](TowerIncomingPeopleList& list, TowerPeopleSourceType source, int count) {
        for (auto& person : GeneratePeopleToRelease(source, count)) {
            list.push_back(std::move(person));
        }
    };
    append(incomingPeopleByFoot, TowerPeopleSourceType::FOOT, hourShare(cacheIncomingPeopleDailyFlowByFoot));
    // Without a parking the car flow is dropped for this hour; it is not moved to the foot list.
    if (match.GetBuildingCountByInner(TowerBuildingInnerMechanicsType::INNER_PARKING, true) > 0) {
        append(incomingPeopleByCar, TowerPeopleSourceType::CAR, hourShare(cacheIncomingPeopleDailyFlowByCar));
    }
    // No tower has a metro station, so nobody arrives by metro and the metro list stays empty.
}

// Creates the people without putting them in a list; the caller owns them and decides where they
// go. Each one uses up a new character id of the match.
std::vector<std::unique_ptr<TowerCharacterRaw>> TowerVisitorFlow::GeneratePeopleToRelease(
    TowerPeopleSourceType peopleSourceType, int releaseCount) {
    std::vector<std::unique_ptr<TowerCharacterRaw>> people;
    // A negative count must become 0 before the cast, since as an unsigned size it would ask for
    // an enormous reserve. The loop then runs zero times and the result is empty.
    people.reserve(static_cast<std::size_t>(std::max(releaseCount, 0)));
    for (int i = 0; i < releaseCount; ++i) {
        people.push_back(TowerCharacterRaw::GenerateNewChar(match.IncrementAndGetCharacterId(),
                                                            peopleSourceType,
                                                            match.SimulationInfo().currentHourOfDay, match));
    }
    return people;
}

void TowerVisitorFlow::TickReleaseIncomingPeopleIfNeeded() {
    if (!isVisitorArrivalEnabled) {
        return;
    }
    // A remainder of 1 picks one second in each period; with a period of 5 those are 1, 6 and 11.
    // The person only joins the back of the foot list, and the release below still decides when
    // they get in.
    if (pendingReleaseInitialCharsCount > 0 &&
        match.Clock().totalPlayedRealSeconds % TowerConstants::NEW_TOWER_RELEASE_CHARS_EVERY_X_SECONDS == 1) {
        --pendingReleaseInitialCharsCount;
        for (auto& person : GeneratePeopleToRelease(TowerPeopleSourceType::FOOT, 1)) {
            incomingPeopleByFoot.push_back(std::move(person));
        }
    }
    ReleasePeopleFromList(incomingPeopleByFoot);
    ReleasePeopleFromList(incomingPeopleByCar);

    // The other passengers of cars already parked step out on foot where their car stands.
    for (int i = 0;
         i < MAX_CAR_PASSENGERS_PER_TICK && !incomingPeopleByCar.empty() && !listExtraFakeCarSlots.empty();
         ++i) {
        // The loop test has just shown that the list is not empty, so the pointer is not null.
        // Each parked car slot serves one passenger and is then used up.
        TowerCharacterRaw* passenger = ReleaseSinglePeopleFromList(incomingPeopleByCar);
        passenger->sourceType = TowerPeopleSourceType::FOOT;
        passenger->fakeEnterByCarPosition = listExtraFakeCarSlots.front();
        listExtraFakeCarSlots.pop_front();
    }
}

void TowerVisitorFlow::ReleasePeopleFromList(TowerIncomingPeopleList& refIncomingPeopleList) {
    if (refIncomingPeopleList.empty()) {
        return;
    }
    const int waiting = static_cast<int>(refIncomingPeopleList.size());
    // One percent of the list per call: 250 waiting gives 2. With 99 or fewer the share is 0 and
    // the draw below decides.
    int releaseCount = WholePart(RELEASE_SHARE_OF_LIST_PER_TICK * static_cast<float>(waiting));
    if (releaseCount == 0) {
        // A short list lets one person in now and then, more often the longer it is.
        const int draw = match.random.Range(0, SHORT_LIST_RELEASE_DRAW_RANGE);
        // With 30 waiting, the draws 0 to 30 let someone in, which is 31 chances in 100; with 99
        // waiting, every draw does.
        if (waiting < draw) {
            return;
        }
        releaseCount = 1;
    }
    match.Presentation().isPendingCreateWorldChars = true;
    releaseCount = std::min(releaseCount, waiting);
    const int inside = match.CountPeopleInsideTower();
    if (GetCurrentMaxPeopleInsideTower() < releaseCount + inside) {
        // Over capacity the release is throttled, not forbidden: 10 become 2, but fewer than 5
        // become 0. A full tower therefore admits nobody from a list shorter than 500.
        releaseCount = WholePart(OVER_CAPACITY_RELEASE_SHARE * static_cast<float>(releaseCount));
    }
    for (int i = 0; i < releaseCount; ++i) {
        ReleaseSinglePeopleFromList(refIncomingPeopleList);
    }
}

// Takes the person at the front, who has waited longest, and hands ownership to the match. The
// returned pointer is only borrowed. Both the match's and the overall release counters go up here,
// so people should enter through this method to be counted.
TowerCharacterRaw* TowerVisitorFlow::ReleaseSinglePeopleFromList(
    TowerIncomingPeopleList& refIncomingPeopleList) {
    if (refIncomingPeopleList.empty()) {
        return nullptr;
    }
    std::unique_ptr<TowerCharacterRaw> person = std::move(refIncomingPeopleList.front());
    refIncomingPeopleList.pop_front();
    TowerCharacterRaw* released = &match.AddCharacterToInsideList(std::move(person));
    ++totalReleasedPeopleCount;
    match.GetGame().PrefsManager().IncrementTotalReleasedPeopleOverall();
    return released;
}

TowerCoordsFloorTile TowerVisitorFlow::GetRandomInitialDestForChar() {
    TowerRandom& random = match.random;
    // An empty range (only the ground floor is open) gives the ground floor itself.
    const int floorIndex = random.Range(match.GroundFloorIndex(), match.unlockedFloorIndexMax);
    // The upper bound itself is not drawn, so the tile index stays below the tile count.
    const int tileIndex = random.Range(0, match.GetTowerDef().numTilesPerFloor);
    return TowerCoordsFloorTile{floorIndex, tileIndex};
}

void TowerVisitorFlow::ReleaseNewVisitorsNow(int count) {
    for (auto& person : GeneratePeopleToRelease(TowerPeopleSourceType::FOOT, count)) {
        // Putting each person at the front makes the next call release exactly that one, ahead of
        // those already waiting. Neither the capacity, the draw nor isVisitorArrivalEnabled is
        // consulted on this path.
        incomingPeopleByFoot.push_front(std::move(person));
        ReleaseSinglePeopleFromList(incomingPeopleByFoot);
    }
    match.Presentation().isPendingCreateWorldChars = true;
}

int TowerVisitorFlow::CountPeopleWaitingToEnter() const {
    return static_cast<int>(incomingPeopleByFoot.size() + incomingPeopleByCar.size() +
                            incomingPeopleByMetro.size());
}
