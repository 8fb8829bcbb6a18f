/*
 * Stores audio calls in public fields that a test can read back or preset, and plays no sound;
 * music counts as playing exactly while currentMusic is non-empty.
 */
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/TowerAudio.h"

// Remembers what was played, for tests and headless runs. Tracks named in failingMusic fail to load.
class TowerRecordingAudio final : public ITowerAudio {
  public:
    void PlayEffect(std::string_view name) override { effects.emplace_back(name); }
    bool PlayMusic(std::string_view name) override;
    void StopMusic() override { currentMusic.clear(); }
    bool IsMusicPlaying() const override { return !currentMusic.empty(); }
    void SetEffectsVolume(float volume) override { effectsVolume = volume; }
    void SetMusicVolume(float volume) override { musicVolume = volume; }

    std::vector<std::string> effects;
    // Failed requests are kept here too, so the last entry may differ from currentMusic.
    std::vector<std::string> musicRequests;
    std::string currentMusic;
    // The transparent std::less<> lets PlayMusic look up a string_view without building a string.
    std::set<std::string, std::less<>> failingMusic;
    float effectsVolume = 1.0f;
    float musicVolume = 1.0f;
};
