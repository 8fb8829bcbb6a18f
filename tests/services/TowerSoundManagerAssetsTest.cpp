// The names the sound manager asks for are the sounds the build rendered.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "services/TowerMusicTrackList.h"
#include "services/TowerSoundManager.h"

#if defined(TOWER_SOUNDS_DIR) && defined(TOWER_MUSIC_DIR)

// Ties the names in the sound manager to the rendered files: each needs a .wav of the same name,
// and each track also a listed length of 60 to 90 s.
TEST(TowerSoundManagerAssets, EverySoundAndTrackItAsksForWasRenderedWithItsLength) {
    const std::filesystem::path sounds = TOWER_SOUNDS_DIR;
    const std::filesystem::path music = TOWER_MUSIC_DIR;
    // Single effects are listed by hand, so a new one has to be added here; the construction
    // sounds are taken whole from the manager's own array.
    std::vector<std::string_view> effects = {
        TowerSoundManager::SOUND_CLICK_BUTTON, TowerSoundManager::SOUND_CLICK_CANCEL,
        TowerSoundManager::SOUND_CLICK_ERROR, TowerSoundManager::SOUND_MONEY_COINS,
        TowerSoundManager::SOUND_TOAST_BEEP};
    effects.insert(effects.end(), TowerSoundManager::SOUND_CONSTRUCTIONS.begin(),
                   TowerSoundManager::SOUND_CONSTRUCTIONS.end());
    for (auto name : effects) {
        EXPECT_TRUE(std::filesystem::exists(sounds / (std::string(name) + ".wav"))) << name;
    }
    std::ifstream listFile(music / "music_tracks.txt");
    // The extra parentheses keep this from being read as a function declaration. A file that
    // cannot be opened gives an empty text, and then the parse or the first length check fails.
    const std::string text((std::istreambuf_iterator<char>(listFile)), std::istreambuf_iterator<char>());
    std::string error;
    const auto list = TowerMusicTrackList::Parse(text, error);
    ASSERT_TRUE(list.has_value()) << error;
    for (auto name : TowerSoundManager::MUSIC_FILENAMES) {
        EXPECT_TRUE(std::filesystem::exists(music / (std::string(name) + ".wav"))) << name;
        const auto length = list->LengthSecondsOf(name);
        ASSERT_TRUE(length.has_value()) << name;
        EXPECT_GE(*length, 60.0f) << name;
        EXPECT_LE(*length, 90.0f) << name;
    }
}

#endif
