#pragma once

#include <string_view>

// Sound output with one music channel and one effects channel. Sounds and music tracks are named
// by their file's base name ("click_button", "gameplay_1_final"); the implementation finds and caches them.
class ITowerAudio {
  public:
    virtual ~ITowerAudio() = default;
    // A one-shot effect on the effects channel; an unknown name plays nothing and is reported once.
    virtual void PlayEffect(std::string_view name) = 0;
    // Starts the track looping on the music channel, replacing the one playing; false when it cannot
    // be loaded.
    virtual bool PlayMusic(std::string_view name) = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;
    // 0 (silent) to 1 (full).
    virtual void SetEffectsVolume(float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;
};
