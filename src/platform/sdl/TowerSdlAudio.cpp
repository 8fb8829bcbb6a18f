/*
 * Plays sound effects and one looping music track through SDL_mixer, with every file's bytes
 * coming from the resource store. The constructor sets isOpen as its last step and the mixer is
 * left alone without it, so a machine with no sound takes the same calls silently. Effects are
 * decoded once and cached until destruction, while music streams from musicBytes, which must
 * outlive the Mix_Music reading it.
 */
#include "platform/sdl/TowerSdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/TowerDebugLog.h"
#include "platform/TowerResourceStore.h"

namespace {
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

TowerSdlAudio::TowerSdlAudio(ITowerResourceStore& r, ITowerDebugLog& l) : resources(r), log(l) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Log(std::string("Audio: no audio device, sound is off (") + SDL_GetError() + ")");
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    // A failure here has to undo the earlier steps itself, because the destructor returns early
    // while isOpen is false.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        log.Log(std::string("Audio: the mixer cannot open, sound is off (") + Mix_GetError() + ")");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(16);
    isOpen = true;
}

TowerSdlAudio::~TowerSdlAudio() {
    if (!isOpen) {
        return;
    }
    // Playback stops before anything is freed, and the music and chunks go before the mixer
    // closes.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    if (music != nullptr) {
        Mix_FreeMusic(music);
    }
    for (auto& [name, chunk] : effects) {
        if (chunk != nullptr) {
            Mix_FreeChunk(chunk);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* TowerSdlAudio::Effect(std::string_view name) {
    if (const auto it = effects.find(name); it != effects.end()) {
        return it->second;
    }
    Mix_Chunk* chunk = nullptr;
    if (const auto bytes = resources.LoadBinary("sounds/" + std::string(name) + ".wav")) {
        // The chunk decodes into its own memory, so the file's bytes may go.
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    }
    if (chunk == nullptr && !reportedEffects.contains(name)) {
        log.Log("Audio: no sound \"" + std::string(name) + "\"");
        reportedEffects.emplace(name);
    }
    // A failed load is cached as nullptr too, so a missing sound costs one lookup and one log
    // line, not one per play.
    effects.emplace(std::string(name), chunk);
    return chunk;
}

void TowerSdlAudio::PlayEffect(std::string_view name) {
    if (!isOpen) {
        return;
    }
    if (Mix_Chunk* chunk = Effect(name)) {
        Mix_VolumeChunk(chunk, MixVolume(effectsVolume));
        // Channel -1 means the first free one; when all 16 are busy the effect is dropped.
        Mix_PlayChannel(-1, chunk, 0);
    }
}

bool TowerSdlAudio::PlayMusic(std::string_view name) {
    if (!isOpen) {
        return false;
    }
    if (name == musicName && music != nullptr) {
        return true;
    }
    // Asked again for the track that just failed: the answer has not changed.
    if (name == failedMusicName) {
        return false;
    }
    // The old track must be freed before musicBytes is replaced below, since the mixer may still
    // be streaming from it.
    StopMusic();
    ++musicLoadAttempts;
    for (const char* extension : {".ogg", ".wav"}) {
        auto bytes = resources.LoadBinary("music/" + std::string(name) + extension);
        if (!bytes) {
            continue;
        }
        musicBytes = std::move(*bytes);
        music = Mix_LoadMUS_RW(SDL_RWFromConstMem(musicBytes.data(), static_cast<int>(musicBytes.size())), 1);
        if (music != nullptr) {
            break;
        }
    }
    if (music == nullptr || Mix_PlayMusic(music, -1) != 0) {
        log.Log("Audio: music \"" + std::string(name) + "\" cannot be played");
        if (music != nullptr) {
            Mix_FreeMusic(music);
            music = nullptr;
        }
        musicBytes.clear();
        // StopMusic leaves this name in place. If A fails, asking for A again returns false at
        // once; after B has been tried, A is read again.
        failedMusicName = std::string(name);
        return false;
    }
    musicName = std::string(name);
    failedMusicName.clear();
    return true;
}

void TowerSdlAudio::StopMusic() {
    if (!isOpen) {
        return;
    }
    Mix_HaltMusic();
    if (music != nullptr) {
        Mix_FreeMusic(music);
        music = nullptr;
    }
    musicBytes.clear();
    musicName.clear();
}

bool TowerSdlAudio::IsMusicPlaying() const {
    return isOpen && music != nullptr && Mix_PlayingMusic() != 0;
}

void TowerSdlAudio::SetEffectsVolume(float volume) {
    effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    if (isOpen) {
        Mix_Volume(-1, MixVolume(effectsVolume));
    }
}

void TowerSdlAudio::SetMusicVolume(float volume) {
    if (isOpen) {
        Mix_VolumeMusic(MixVolume(volume));
    }
}
