#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/TowerAudio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;
class ITowerResourceStore;
class ITowerDebugLog;

// Sound over SDL2_mixer: effects "sounds/NAME.wav" on the effects channels, music "music/NAME.ogg"
// (or .wav) looping on the music channel. Without an audio device everything plays silence. A track
// that fails to load is not tried again until another track has been asked for.
class TowerSdlAudio final : public ITowerAudio {
  public:
    TowerSdlAudio(ITowerResourceStore& resources, ITowerDebugLog& log);
    ~TowerSdlAudio() override;
    TowerSdlAudio(const TowerSdlAudio&) = delete;
    TowerSdlAudio& operator=(const TowerSdlAudio&) = delete;

    void PlayEffect(std::string_view name) override;
    bool PlayMusic(std::string_view name) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    void SetEffectsVolume(float volume) override;
    void SetMusicVolume(float volume) override;

    bool IsOpen() const { return isOpen; }
    // Times a music file was read (a failed track is read once per request of another track).
    int MusicLoadAttempts() const { return musicLoadAttempts; }

  private:
    Mix_Chunk* Effect(std::string_view name);

    ITowerResourceStore& resources;
    ITowerDebugLog& log;
    bool isOpen = false;
    std::map<std::string, Mix_Chunk*, std::less<>> effects;
    std::set<std::string, std::less<>> reportedEffects;
    Mix_Music* music = nullptr;
    // The file the mixer streams the playing track from.
    std::vector<std::uint8_t> musicBytes;
    std::string musicName;
    std::string failedMusicName;
    int musicLoadAttempts = 0;
    float effectsVolume = 1.0f;
};
