#pragma once

// What the match tells the presentation and the features built on top of it. The headless
// simulator and the tests plug in the recording implementations below; the game its screens.

#include <optional>
#include <string>
#include <vector>

#include "base/TowerCoordsFloorTile.h"
#include "core/ITowerAdsPort.h"
#include "core/ITowerMatchNotificationsPort.h"
#include "core/ITowerQuestPort.h"
#include "core/TowerLocalAdsClient.h"
#include "core/TowerMatchNotificationsPort.h"
#include "core/TowerMatchQuestPort.h"
#include "core/TowerToast.h"

class TowerCurrentMatch;

// Short messages shown over the match or city screen.
class ITowerToastPort {
  public:
    virtual ~ITowerToastPort() = default;
    // A basic toast without action (already translated text).
    virtual void ShowBasicToast(const std::string& text) = 0;
    virtual void ShowErrorToast(const std::string& text) = 0;
    // An action toast, by its kind and the object it names ("TOWER_UNLOCKED", "TOWER_02").
    virtual void ShowActionToast(const std::string& kind, const std::string& subject) = 0;
    // Any toast, its action naming its object by id.
    virtual void ShowToast(const TowerToast& toast) = 0;
};

class ITowerSoundPort {
  public:
    virtual ~ITowerSoundPort() = default;
    virtual void PlaySoundConstructionRandom() = 0;
    virtual void PlayNamedSound(const std::string& soundName) = 0;
};

// What the tutorial's current step asks the player to build, and where (its bottom-left tile).
struct TowerTutorialBuildRequest {
    std::string buildingCode;
    TowerCoordsFloorTile position;
};

class ITowerTutorialPort {
  public:
    virtual ~ITowerTutorialPort() = default;
    virtual bool IsTutorialEnabled() const = 0;
    // Nothing when the current step asks for no building.
    virtual std::optional<TowerTutorialBuildRequest> GetCurrentBuildRequest() const = 0;
    // An elevator step takes its elevator on any floor of the target's tile column: true when the step
    // is an elevator step and the position lies in another column.
    virtual bool IsCurrentStepBuildElevatorAndPositionInvalid(TowerCoordsFloorTile refBuildPos) const = 0;
    // The step asks for a new floor on top; no other floor may start while the tutorial runs.
    virtual bool IsCurrentStepExpandTopFloor() const = 0;
    virtual void EnableForMatch(TowerCurrentMatch& match) = 0;
    virtual void Tick(TowerCurrentMatch& match) = 0;
    // The match is about to go (the player left it): a tutorial running in it ends there, unfinished.
    virtual void OnMatchDropped(const TowerCurrentMatch& match) = 0;
};

// What the city-level rules read of a saved tower without loading it.
struct TowerShortTowerInfo {
    int unlockedFloorIndexMax = 0;
    int totalUnlockedFloors = 0;
    int maxFloors = 0;
};

// Save files of the matches.
class ITowerSaveLoadPort {
  public:
    virtual ~ITowerSaveLoadPort() = default;
    // Called at the start of every frame's clock update; saves when due or requested.
    virtual void OfferSavePoint(TowerCurrentMatch& match) = 0;
    // Nothing when the match's files are missing or unreadable.
    virtual std::optional<TowerShortTowerInfo> ReadShortTowerInfo(int matchId) = 0;
    // Reads the saved match and makes it the game's current match; false when it cannot be read.
    virtual bool LoadMatch(int matchId) = 0;
    // Writes the match's files now without pointing its slot at them (a restart does that itself);
    // false when they could not be written.
    virtual bool SaveMatchFilesNow(TowerCurrentMatch& match) = 0;
};

// Visible texts, in the player's language; the game manager's translation manager answers them.
class ITowerTextPort {
  public:
    virtual ~ITowerTextPort() = default;
    virtual std::string GetText(const std::string& key) = 0;
    // Built-in texts of the game, in the player's language.
    virtual std::string GetFloorConstructionFinished() = 0;
    virtual std::string GetNotEnoughMoney() = 0;
    virtual std::string GetToastFirstQuestAvailable() = 0;
};

struct TowerRecordedToast {
    std::string kind;  // "basic", "error" or the action kind
    std::string text;
    // The object an action toast names (0 and -1: none).
    int buildingId = 0;
    int floorIndex = -1;
};

class TowerRecordingToastPort final : public ITowerToastPort {
  public:
    void ShowBasicToast(const std::string& text) override { toasts.push_back({"basic", text}); }
    void ShowErrorToast(const std::string& text) override { toasts.push_back({"error", text}); }
    void ShowActionToast(const std::string& kind, const std::string& subject) override {
        toasts.push_back({kind, subject});
    }
    void ShowToast(const TowerToast& toast) override {
        const std::string kind =
            toast.HasActionButton()
                ? std::string(TowerToastActionTypeMethods::GetStringOfType(toast.actionType))
            : toast.isError ? "error"
                            : "basic";
        toasts.push_back({kind, toast.text, toast.refBuildingId, toast.refFloorIndex});
    }
    std::vector<TowerRecordedToast> toasts;
};

class TowerRecordingSoundPort final : public ITowerSoundPort {
  public:
    void PlaySoundConstructionRandom() override { sounds.emplace_back("construction"); }
    void PlayNamedSound(const std::string& soundName) override { sounds.push_back(soundName); }
    std::vector<std::string> sounds;
};

// No tutorial runs (the player has finished it, or a test leaves it out); its ticks are counted.
class TowerDisabledTutorialPort final : public ITowerTutorialPort {
  public:
    bool IsTutorialEnabled() const override { return false; }
    std::optional<TowerTutorialBuildRequest> GetCurrentBuildRequest() const override { return std::nullopt; }
    bool IsCurrentStepBuildElevatorAndPositionInvalid(TowerCoordsFloorTile) const override { return false; }
    bool IsCurrentStepExpandTopFloor() const override { return false; }
    void EnableForMatch(TowerCurrentMatch&) override {}
    void Tick(TowerCurrentMatch&) override { ++ticks; }
    void OnMatchDropped(const TowerCurrentMatch&) override {}
    int ticks = 0;
};

// Until save files exist nothing is saved and no tower can be read back; save points are counted.
class TowerNoSavesPort final : public ITowerSaveLoadPort {
  public:
    void OfferSavePoint(TowerCurrentMatch&) override { ++savePointsOffered; }
    std::optional<TowerShortTowerInfo> ReadShortTowerInfo(int) override { return std::nullopt; }
    bool LoadMatch(int) override { return false; }
    bool SaveMatchFilesNow(TowerCurrentMatch&) override { return true; }
    int savePointsOffered = 0;
};

// The ports one game uses; the owner keeps them alive.
struct TowerPorts {
    ITowerToastPort& toasts;
    ITowerSoundPort& sound;
    ITowerTutorialPort& tutorial;
    ITowerQuestPort& quests;
    ITowerMatchNotificationsPort& notifications;
    ITowerSaveLoadPort& saves;
    ITowerAdsPort& ads;
};

// A full set of the recording and null ports, for tests and the simulator; quests and notifications
// are the game's own, counting their calls, and adverts come from the local client on the given clock.
struct TowerRecordingPorts {
    explicit TowerRecordingPorts(ITowerRealTimeClock& realTime) : ads(realTime) {}

    TowerRecordingToastPort toasts;
    TowerRecordingSoundPort sound;
    TowerDisabledTutorialPort tutorial;
    TowerMatchQuestPort quests;
    TowerMatchNotificationsPort notifications;
    TowerNoSavesPort saves;
    TowerLocalAdsClient ads;

    TowerPorts Ports() { return {toasts, sound, tutorial, quests, notifications, saves, ads}; }
};
