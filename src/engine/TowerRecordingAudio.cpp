/*
 * Logs every music request, then makes the track current unless its name is set to fail.
 */
#include "engine/TowerRecordingAudio.h"

bool TowerRecordingAudio::PlayMusic(std::string_view name) {
    musicRequests.emplace_back(name);
    if (failingMusic.contains(name)) {
        currentMusic.clear();
        return false;
    }
    currentMusic = std::string(name);
    return true;
}
