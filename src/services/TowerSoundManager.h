#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/TowerPorts.h"
#include "engine/TowerAudio.h"
#include "platform/TowerPlatform.h"
#include "services/TowerMusicTrackList.h"

class TowerPrefsManager;

// Interface sounds on the effects channel and background music on the music channel: a random
// track different from the last, faded in and out, the next one when it ends. Everything obeys the
// player's sound and music switches, read again every frame so a change is heard at once. Every
// choice of what is only heard (which track, which construction sound) draws from the cosmetic
// random source, so sound on or off never changes the game.
class TowerSoundManager final : public ITowerSoundPort {
  public:
    static constexpr float BASE_MUSIC_VOLUME = 0.6f;
    static constexpr float BASE_EFFECTS_VOLUME = 1.0f;
    static constexpr float MUSIC_FADE_SECONDS = 5.0f;
    static constexpr float CONSTRUCTION_SOUND_MIN_INTERVAL_SECONDS = 2.0f;
    static constexpr int MAX_MUSIC_DRAWS = 10;
    // A track missing from the track list is changed after this long.
    static constexpr float DEFAULT_TRACK_LENGTH_SECONDS = 75.0f;
    static constexpr std::array<std::string_view, 5> MUSIC_FILENAMES = {
        "gameplay_1_final", "gameplay_2_final", "gameplay_3_final", "gameplay_4_final", "gameplay_5_final"};
    static constexpr std::string_view SOUND_CLICK_BUTTON = "click_button";
    static constexpr std::string_view SOUND_CLICK_CANCEL = "click_cancel";
    static constexpr std::string_view SOUND_CLICK_ERROR = "click_error";
    static constexpr std::string_view SOUND_MONEY_COINS = "money_coins";
    static constexpr std::string_view SOUND_TOAST_BEEP = "techfinish";
    static constexpr std::array<std::string_view, 5> SOUND_CONSTRUCTIONS = {
        "construction1", "construction2", "construction3", "construction4", "construction5"};

    TowerSoundManager(ITowerAudio& audio, TowerPlatform& platform, TowerMusicTrackList trackLengths);

    // Called at every screen start; binds the player's settings the first time and then does nothing.
    // Until then every call is silent.
    void InitializeIfNeeded(TowerPrefsManager& prefs);
    bool IsInitialized() const { return prefs != nullptr; }

    // An effect, when sound is on; a new effect replaces the one playing.
    void PlaySound(std::string_view soundName);
    void PlaySoundButton() { PlaySound(SOUND_CLICK_BUTTON); }
    void PlaySoundButtonCancel() { PlaySound(SOUND_CLICK_CANCEL); }
    void PlaySoundError() { PlaySound(SOUND_CLICK_ERROR); }
    void PlaySoundCollectIncome() { PlaySound(SOUND_MONEY_COINS); }
    void PlaySoundElevatorCall() { PlaySound(SOUND_TOAST_BEEP); }
    void PlaySoundNewToast() { PlaySound(SOUND_TOAST_BEEP); }
    // One of the five at random, at most once every 2 s of real time (calls in between are silent).
    void PlaySoundConstructionRandom() override;
    void PlayNamedSound(const std::string& soundName) override { PlaySound(soundName); }

    // A new random track, when music (and sound) is on; the one playing stops.
    void StartMusic();
    void StopMusic();
    void LoadRandomMusic();
    void UnloadCurrentMusic();
    // Once per frame: applies changed settings, fades the track, changes it when it has run out.
    void UpdateFrame();

    // The track index playing or last tried, -1 before the first.
    int LastLoadedMusicIndex() const { return lastLoadedMusicIndex; }
    bool HasLoadedMusic() const { return isMusicLoaded; }
    float CurrentMusicTimeLeftSeconds() const { return currentMusicTimeLeftSeconds; }

  private:
    bool IsSoundOn() const;
    // Sound is the master switch: music plays only with both on.
    bool IsMusicOn() const;
    void ApplySettingsIfChanged();
    float LengthOfTrack(int index);

    ITowerAudio& audio;
    TowerPlatform& platform;
    TowerMusicTrackList trackLengths;
    TowerPrefsManager* prefs = nullptr;

    bool isSoundOnApplied = false;
    bool isMusicOnApplied = false;
    // A track is running (or its failed load is waiting out the track's length).
    bool isMusicRunning = false;
    bool isMusicLoaded = false;
    int lastLoadedMusicIndex = -1;
    float currentMusicLengthSeconds = 0.0f;
    float currentMusicTimeLeftSeconds = 0.0f;
    float currentMusicTimeStarted = 0.0f;
    std::optional<float> lastPlayedConstructionTime;
};
