/*
 * Plays effects and music from an in-memory store that holds one valid WAV under two names and
 * three junk bytes as a broken track. Nothing can be heard in a test, so failures are observed
 * through the lines of the memory log and the player's count of load attempts. The steps build on
 * one another: the count is taken once a good track is playing, and later expectations are
 * relative to it.
 */
#include "platform/sdl/TowerSdlAudio.h"

#include <gtest/gtest.h>

#include <cstring>

#include "TowerSdlTestSetup.h"
#include "platform/TowerDebugLog.h"
#include "platform/TowerResourceStore.h"

namespace {
// A tenth of a second of silence as a 16-bit mono WAV file.
std::vector<std::uint8_t> SilentWav() {
    // 44100 samples a second × 0.1 s = 4410; at 2 bytes each that makes 8820 data bytes and a file
    // of 8864.
    const std::uint32_t samples = 4410;
    const std::uint32_t dataBytes = samples * 2;
    std::vector<std::uint8_t> wav(44 + dataBytes, 0);
    const auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&wav[at], &v, 4); };
    const auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&wav[at], &v, 2); };
    std::memcpy(&wav[0], "RIFF", 4);
    // The RIFF size leaves out its own 8-byte tag and size: 44 - 8 = 36 bytes of header plus the
    // data, here 8856.
    put32(4, 36 + dataBytes);
    std::memcpy(&wav[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, 44100);
    put32(28, 44100 * 2);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&wav[36], "data", 4);
    put32(40, dataBytes);
    return wav;
}
}  // namespace

TEST(TowerSdlAudio, PlaysOnTheDummyDriverAndDoesNotRetryAFailedTrackEveryFrame) {
    auto sdl = TowerStartSdlForTests();
    ASSERT_NE(sdl, nullptr);
    TowerMemoryResourceStore resources;
    resources.SetBinary("sounds/click_button.wav", SilentWav());
    resources.SetBinary("music/music_1.wav", SilentWav());
    resources.SetBinary("music/broken.ogg", {1, 2, 3});
    TowerMemoryLog log;
    TowerSdlAudio audio(resources, log);
    ASSERT_TRUE(audio.IsOpen()) << (log.lines.empty() ? "" : log.lines.back());

    audio.PlayEffect("click_button");
    for (int i = 0; i < 3; ++i) {
        audio.PlayEffect("no_such_sound");
    }
    int reports = 0;
    for (const auto& line : log.lines) {
        reports += line.find("no_such_sound") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(reports, 1) << "an unknown effect is reported once";

    EXPECT_TRUE(audio.PlayMusic("music_1"));
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.SetMusicVolume(0.5f);
    audio.SetEffectsVolume(0.25f);
    const int attempts = audio.MusicLoadAttempts();
    // A screen that asks for its track every frame.
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_FALSE(audio.PlayMusic("broken"));
    }
    EXPECT_EQ(audio.MusicLoadAttempts(), attempts + 1) << "read once, not every frame";
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_TRUE(audio.PlayMusic("music_1"));
    EXPECT_FALSE(audio.PlayMusic("broken")) << "after another track it may be tried again";
    // One attempt from the loop, one for returning to music_1 and one for the second try at the
    // broken track.
    EXPECT_EQ(audio.MusicLoadAttempts(), attempts + 3);
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
}
