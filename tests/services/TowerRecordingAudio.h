#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TowerAudio.h"

// Audio that records what it is asked to do: "effect NAME", "music NAME" (also when it fails) and
// "stop", with the volumes last set. Tracks named in `failingTracks` cannot be loaded.
class TowerRecordingAudio final : public ITowerAudio {
  public:
    void PlayEffect(std::string_view name) override { calls.push_back("effect " + std::string(name)); }
    bool PlayMusic(std::string_view name) override {
        calls.push_back("music " + std::string(name));
        isPlaying = failingTracks.count(std::string(name)) == 0 && !isFailingAll;
        return isPlaying;
    }
    void StopMusic() override {
        calls.emplace_back("stop");
        isPlaying = false;
    }
    bool IsMusicPlaying() const override { return isPlaying; }
    void SetEffectsVolume(float volume) override { effectsVolume = volume; }
    void SetMusicVolume(float volume) override { musicVolume = volume; }

    std::vector<std::string> CallsStartingWith(std::string_view prefix) const {
        std::vector<std::string> found;
        for (const auto& call : calls) {
            if (call.rfind(prefix, 0) == 0) {
                found.push_back(call);
            }
        }
        return found;
    }

    std::vector<std::string> calls;
    std::set<std::string> failingTracks;
    bool isFailingAll = false;
    bool isPlaying = false;
    float effectsVolume = -1.0f;
    float musicVolume = -1.0f;
};
