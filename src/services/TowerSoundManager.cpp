/*
 * Plays single effects on request and keeps background music going from a per-frame update.
 * PlaySound and StartMusic do nothing until InitializeIfNeeded has bound the preferences. From
 * then on UpdateFrame compares the player's switches with the values last applied and starts or
 * stops music when they differ. The end of a track is worked out from real time and its listed
 * length, and the same two numbers drive the volume fades.
 */
#include "services/TowerSoundManager.h"

#include <algorithm>

#include "data/TowerPrefsManager.h"

TowerSoundManager::TowerSoundManager(ITowerAudio& audio, TowerPlatform& platform,
                                     TowerMusicTrackList trackLengths)
    : audio(audio), platform(platform), trackLengths(std::move(trackLengths)) {}

void TowerSoundManager::InitializeIfNeeded(TowerPrefsManager& prefsManager) {
    if (prefs != nullptr) {
        return;
    }
    // Must be set before the next line: IsSoundOn answers false while prefs is null.
    prefs = &prefsManager;
    isSoundOnApplied = IsSoundOn();
    // Music starts at the first frame: taking it as off now lets UpdateFrame start it.
    isMusicOnApplied = false;
    audio.SetEffectsVolume(isSoundOnApplied ? BASE_EFFECTS_VOLUME : 0.0f);
    audio.SetMusicVolume(BASE_MUSIC_VOLUME);
}

bool TowerSoundManager::IsSoundOn() const {
    return prefs != nullptr && prefs->IsSoundEnabled();
}

bool TowerSoundManager::IsMusicOn() const {
    // The order matters: IsSoundOn is false while prefs is null, so prefs is dereferenced only
    // once it is bound.
    return IsSoundOn() && prefs->IsMusicEnabled();
}

void TowerSoundManager::PlaySound(std::string_view soundName) {
    if (IsSoundOn()) {
        audio.PlayEffect(soundName);
    }
}

void TowerSoundManager::PlaySoundConstructionRandom() {
    // A sound nobody will hear draws nothing.
    if (!IsSoundOn()) {
        return;
    }
    const float now = platform.realTime.GetRealtimeSinceStartup();
    // The first call finds no earlier time and goes through. After a sound at 10.0 s, a call at
    // 11.5 s is dropped and one at 12.0 s plays. A dropped call does not move the stored time, so
    // steady calls cannot hold the sound back forever.
    if (lastPlayedConstructionTime &&
        now - *lastPlayedConstructionTime < CONSTRUCTION_SOUND_MIN_INTERVAL_SECONDS) {
        return;
    }
    lastPlayedConstructionTime = now;
    const int index = platform.cosmeticRandom.Range(0, static_cast<int>(SOUND_CONSTRUCTIONS.size()));
    PlaySound(SOUND_CONSTRUCTIONS[static_cast<std::size_t>(index)]);
}

float TowerSoundManager::LengthOfTrack(int index) {
    // The index is not checked here. StartMusic calls this after LoadRandomMusic has replaced the
    // initial -1 with a drawn index.
    const std::string_view name = MUSIC_FILENAMES[static_cast<std::size_t>(index)];
    if (const auto length = trackLengths.LengthSecondsOf(name)) {
        return *length;
    }
    platform.log.Log("Sound: no length listed for music track " + std::string(name) + ", changing it after " +
                     std::to_string(static_cast<int>(DEFAULT_TRACK_LENGTH_SECONDS)) + " s");
    return DEFAULT_TRACK_LENGTH_SECONDS;
}

void TowerSoundManager::UnloadCurrentMusic() {
    if (isMusicLoaded) {
        audio.StopMusic();
    }
    isMusicLoaded = false;
}

void TowerSoundManager::LoadRandomMusic() {
    const int count = static_cast<int>(MUSIC_FILENAMES.size());
    int index = platform.cosmeticRandom.Range(0, count);
    // Draws again while the result repeats the last track. The limit of ten draws, the first
    // included, keeps a run of equal results from looping for long; after that a repeat is
    // accepted. Before the first track the last index is -1, so the first draw stands.
    for (int draw = 1; draw < MAX_MUSIC_DRAWS && index == lastLoadedMusicIndex; ++draw) {
        index = platform.cosmeticRandom.Range(0, count);
    }
    UnloadCurrentMusic();
    // Recorded before the load is tried, so a track that fails is also avoided by the next draw.
    lastLoadedMusicIndex = index;
    // The new track starts silent and fades in.
    audio.SetMusicVolume(0.0f);
    isMusicLoaded = audio.PlayMusic(MUSIC_FILENAMES[static_cast<std::size_t>(index)]);
    if (!isMusicLoaded) {
        platform.log.Log("Sound: music track " +
                         std::string(MUSIC_FILENAMES[static_cast<std::size_t>(index)]) +
                         " could not be loaded; the next track is tried when this one would have ended");
    }
}

void TowerSoundManager::StartMusic() {
    if (!IsMusicOn()) {
        return;
    }
    // Started from outside (a screen, the settings panel): the frame update must not start it again.
    isMusicOnApplied = true;
    LoadRandomMusic();
    // A track that failed to load still takes its turn: the next attempt comes at the next track
    // change, not on every frame.
    currentMusicLengthSeconds = LengthOfTrack(lastLoadedMusicIndex);
    currentMusicTimeLeftSeconds = currentMusicLengthSeconds;
    // The clock starts after the load, so time spent in PlayMusic is not taken off the track's
    // length.
    currentMusicTimeStarted = platform.realTime.GetRealtimeSinceStartup();
    isMusicRunning = true;
}

void TowerSoundManager::StopMusic() {
    audio.StopMusic();
    isMusicLoaded = false;
    // While this is false UpdateFrame takes the time left as zero, and that is what makes it call
    // StartMusic if music is still on.
    isMusicRunning = false;
    // Stopped with music still on, the next frame starts the next track.
    isMusicOnApplied = IsMusicOn();
    currentMusicTimeLeftSeconds = 0.0f;
}

void TowerSoundManager::ApplySettingsIfChanged() {
    const bool isSoundOn = IsSoundOn();
    if (isSoundOn != isSoundOnApplied) {
        // Silences an effect that is playing, too.
        audio.SetEffectsVolume(isSoundOn ? BASE_EFFECTS_VOLUME : 0.0f);
        isSoundOnApplied = isSoundOn;
    }
    const bool isMusicOn = IsMusicOn();
    if (isMusicOn != isMusicOnApplied) {
        isMusicOnApplied = isMusicOn;
        if (isMusicOn) {
            StartMusic();
        } else {
            StopMusic();
        }
    }
}

void TowerSoundManager::UpdateFrame() {
    if (!IsInitialized()) {
        return;
    }
    ApplySettingsIfChanged();
    if (!isMusicOnApplied) {
        return;
    }
    const float elapsed = platform.realTime.GetRealtimeSinceStartup() - currentMusicTimeStarted;
    currentMusicTimeLeftSeconds = isMusicRunning ? currentMusicLengthSeconds - elapsed : 0.0f;
    if (currentMusicTimeLeftSeconds <= 0.0f) {
        StartMusic();
        return;
    }
    // After a failed load the volume stays at zero while the time above still runs down to the
    // next attempt.
    if (isMusicLoaded) {
        float level = 1.0f;
        // For a 75 s track, 2 s in gives level 0.4 and volume 0.24; at 72 s, with 3 s left, the
        // level is 0.6 and the volume 0.36.
        if (elapsed < MUSIC_FADE_SECONDS) {
            level = elapsed / MUSIC_FADE_SECONDS;
        } else if (currentMusicTimeLeftSeconds < MUSIC_FADE_SECONDS) {
            level = currentMusicTimeLeftSeconds / MUSIC_FADE_SECONDS;
        }
        audio.SetMusicVolume(BASE_MUSIC_VOLUME * std::clamp(level, 0.0f, 1.0f));
    }
}
