#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/TowerSharedEnums.h"
#include "core/TowerVisitOutcomeKind.h"

// What visitors went through over the last simulated day, by floor and by building: how long they
// waited at queues and elevator shafts, who gave up on the way to a goal that took too long to reach,
// who found no building for an objective, and each building's last visitors. The window is the last
// 24 simulated hours, one slot per hour; a new hour empties its slot, so memory stays fixed for a
// given tower. Nothing is saved: after a load the window fills again from the next visitors.
// Nothing the simulation does reads it.
class TowerVisitorInsight {
  public:
    static constexpr std::size_t HOURS_KEPT = 24;
    static constexpr std::size_t OUTCOMES_KEPT_PER_BUILDING = 5;
    static constexpr std::size_t OBJECTIVE_TYPE_COUNT =
        static_cast<std::size_t>(TowerCharacterObjectiveType::THEATRE) + 1;

    // The simulated hour a record belongs to, and its tick.
    struct Moment {
        int simDay = 0;
        int simHour = 0;
        int tick = 0;
    };

    // Where a queue stood and what it was.
    struct QueuePlace {
        int floorIndex = -1;
        int buildingId = 0;
        bool isElevatorShaft = false;
        // Stairs, escalators and elevator shafts: the people in them ride on.
        bool isTransport = false;
    };

    // How a stay on a queue ended.
    enum class QueueEnd { ENTERED, LEFT };

    struct FloorCounts {
        long long queueWaitSeconds = 0;
        int queueWaits = 0;
        long long shaftWaitSeconds = 0;
        int shaftWaits = 0;
        int visits = 0;
        // Heading for a goal on this floor, dropped because the trip took too long.
        int gaveUpOnTheWay = 0;
        // Standing on this floor, found no building with room for the objective (a recorded outcome).
        int nothingFound = 0;
        // Turned away at the door of a full queue of this floor.
        int turnedAway = 0;

        FloorCounts& operator+=(const FloorCounts& other);
    };

    struct BuildingCounts {
        int queueWaitSeconds = 0;
        int queueWaits = 0;
        int visits = 0;
        // Stairs, escalators and elevator shafts: the people who got on after their wait.
        int rides = 0;
        int gaveUpOnTheWay = 0;
        int turnedAway = 0;
        int leftFull = 0;
        int noWayThere = 0;

        BuildingCounts& operator+=(const BuildingCounts& other);
    };

    struct OutcomeRecord {
        TowerVisitOutcomeKind kind = TowerVisitOutcomeKind::VISITED;
        // The stay, the wait or the trip the words tell, in simulated seconds.
        int seconds = 0;
        int tick = 0;
    };

    struct HourTag {
        int simDay = -1;
        int simHour = -1;
        bool operator==(const HourTag&) const = default;
    };

    explicit TowerVisitorInsight(int floorCount);

    // The match's hooks. Each makes the moment's hour the current one first (a new hour empties the
    // oldest slot), so records made before the first hour start of a run land in the right hour.
    void OnSimHourStarted(const Moment& now);
    void RecordQueueStayEnded(const Moment& now, const QueuePlace& place, int waitSeconds, QueueEnd end);
    void RecordVisit(const Moment& now, int floorIndex, int buildingId, bool isParking, int staySeconds);
    void RecordTurnedAway(const Moment& now, int floorIndex, int buildingId);
    void RecordLeftFull(const Moment& now, int buildingId, int waitSeconds);
    void RecordGaveUpOnTheWay(const Moment& now, int goalFloorIndex, int goalBuildingId, int tripSeconds);
    void RecordNoWayThere(const Moment& now, int goalBuildingId);
    // An objective recorded as finding no building; the floor may be -1 (a car that found no spot).
    void RecordNothingFound(const Moment& now, int floorIndex, TowerCharacterObjectiveType objective);
    // A building that is gone takes its counts and its last visitors with it.
    void ForgetBuilding(int buildingId);

    // --- What the window holds ---
    int FloorCount() const { return static_cast<int>(floors.size()); }
    FloorCounts FloorTotals(int floorIndex) const;
    // Zero counts for a building nothing happened at.
    BuildingCounts BuildingTotals(int buildingId) const;
    // Oldest first, at most OUTCOMES_KEPT_PER_BUILDING.
    std::vector<OutcomeRecord> LastOutcomes(int buildingId) const;
    std::array<int, OBJECTIVE_TYPE_COUNT> NothingFoundByObjective() const;
    // The buildings with anything recorded, in ascending id.
    std::vector<int> BuildingIds() const;
    // The hours in the window, oldest first.
    std::vector<HourTag> Hours() const;

  private:
    // Building ids below this find their entry through a table; the rare larger ones through a map.
    static constexpr int DIRECT_BUILDING_IDS = 1 << 16;
    static constexpr std::uint32_t NO_ENTRY = 0;

    struct BuildingEntry {
        int buildingId = 0;  // 0: a free entry
        std::array<BuildingCounts, HOURS_KEPT> hours{};
        std::array<OutcomeRecord, OUTCOMES_KEPT_PER_BUILDING> lastOutcomes{};
        std::size_t outcomeCount = 0;
        std::size_t nextOutcome = 0;
    };

    void MakeCurrent(const Moment& now) {
        if (!hasCurrentSlot || hourTags[currentSlot].simHour != now.simHour ||
            hourTags[currentSlot].simDay != now.simDay) {
            StartSlot(now);
        }
    }
    void StartSlot(const Moment& now);
    FloorCounts* FloorAt(int floorIndex);
    BuildingEntry& BuildingAt(int buildingId) {
        if (buildingId >= 0 && static_cast<std::size_t>(buildingId) < entryNumberById.size()) {
            if (const std::uint32_t number = entryNumberById[static_cast<std::size_t>(buildingId)];
                number != NO_ENTRY) {
                return buildings[number - 1];
            }
        }
        return FindOrAddBuilding(buildingId);
    }
    BuildingEntry& FindOrAddBuilding(int buildingId);
    // The entry's number plus one, or NO_ENTRY.
    std::uint32_t EntryNumberOf(int buildingId) const;
    const BuildingEntry* FindBuilding(int buildingId) const;
    static void AddOutcome(BuildingEntry& entry, TowerVisitOutcomeKind kind, int seconds, int tick);

    std::array<HourTag, HOURS_KEPT> hourTags{};
    std::size_t currentSlot = 0;
    bool hasCurrentSlot = false;
    std::vector<std::array<FloorCounts, HOURS_KEPT>> floors;
    std::vector<BuildingEntry> buildings;
    std::vector<std::uint32_t> freeBuildingEntries;
    // By building id: the entry's number plus one (NO_ENTRY for none).
    std::vector<std::uint32_t> entryNumberById;
    std::unordered_map<int, std::uint32_t> entryNumberByLargeId;
    std::array<std::array<int, OBJECTIVE_TYPE_COUNT>, HOURS_KEPT> nothingFoundByObjective{};
};
