/*
 * Drives the sound manager through simulated time and checks which effects and tracks it asks the
 * audio for, and at what volume. The fixture joins the manager, its preferences and a recording
 * audio to one manual clock, so a test changes a setting or calls an operation, advances the
 * clock, runs UpdateFrame and reads the recorded calls. Music depends on those frames: track
 * starts, fades and changed settings are looked for after an UpdateFrame. Initialization is left
 * to each test, because preferences set before it and a manager without it are cases too.
 */
#include "services/TowerSoundManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TowerRecordingAudio.h"
#include "data/TowerPrefsManager.h"
#include "data/TowerPrefsOwner.h"

namespace {

// The preferences manager needs an owner to report to; these tests check none of its reports, so
// they are dropped.
class SilentPrefsOwner final : public ITowerPrefsOwner {
  public:
    void NotifyPremiumCurrencySink(int, std::string_view) override {}
    void RequestSaveOfCurrentMatch() override {}
    void ReportPreferencesNotWritten(std::string_view, std::string_view) override {}
    void ReportPreferencesWrittenAgain() override {}
};

constexpr double FRAME_SECONDS = 1.0 / 30.0;

// One length for all tracks makes the time of a track change independent of which track was drawn.
TowerMusicTrackList TracksOf(float seconds) {
    TowerMusicTrackList tracks;
    for (auto name : TowerSoundManager::MUSIC_FILENAMES) {
        tracks.Set(std::string(name), seconds);
    }
    return tracks;
}

// A sound manager on recording audio, a manual clock and in-memory preferences (sound and music
// on, as on a fresh install). Every track is 120 s long.
class TowerSoundManagerTest : public ::testing::Test {
  protected:
    void Initialize() { manager.InitializeIfNeeded(prefs); }
    // Frames at 30 per second for the given time.
    void Frames(double seconds) {
        // Adding 0.5 rounds to the nearest frame; a quotient just under 300 for 10 s would
        // otherwise be cut to 299.
        for (int i = 0; i < static_cast<int>(seconds / FRAME_SECONDS + 0.5); ++i) {
            clock.Advance(FRAME_SECONDS);
            manager.UpdateFrame();
        }
    }
    std::vector<std::string> Music() const { return audio.CallsStartingWith("music "); }
    std::vector<std::string> Effects() const { return audio.CallsStartingWith("effect "); }

    TowerManualClock clock{TowerDateTime::FromCivil(2026, 3, 14, 10, 0, 0)};
    TowerRandom random{1};
    // The construction sound test builds its replica from this same seed, 2, so the two have to
    // change together.
    TowerRandom cosmeticRandom{2};
    TowerMemoryResourceStore resources;
    TowerMemoryDataFolder dataFolder;
    TowerMemoryKeyValueStore store;
    TowerRecordingAnalyticsSink analytics;
    TowerMemoryLog log;
    TowerFixedDeviceInfo device{"en"};
    TowerRecordingAppServices appServices;
    // The platform is built from the members above it, and the manager from the audio and the
    // platform, so this order of declaration matters. The one manual clock fills all three clock
    // places, which keeps them in step.
    TowerPlatform platform{clock,      clock, clock,     random, cosmeticRandom, resources,
                           dataFolder, store, analytics, log,    device,         appServices};
    SilentPrefsOwner owner;
    TowerPrefsManager prefs{store, clock, log, owner};
    TowerRecordingAudio audio;
    // At 120 s, a track has room for both fades and a long stretch at full volume between them.
    TowerSoundManager manager{audio, platform, TracksOf(120.0f)};
};

struct EffectCase {
    const char* name;
    std::function<void(TowerSoundManager&)> play;
    const char* expected;
};

// Shared by two tests: one checks the exact effect, the other only whether anything is heard. The
// elevator call and the new toast are meant to give the same effect.
const std::vector<EffectCase>& EffectCases() {
    static const std::vector<EffectCase> cases = {
        {"button", [](TowerSoundManager& m) { m.PlaySoundButton(); }, "effect click_button"},
        {"cancel", [](TowerSoundManager& m) { m.PlaySoundButtonCancel(); }, "effect click_cancel"},
        {"refused", [](TowerSoundManager& m) { m.PlaySoundError(); }, "effect click_error"},
        {"income", [](TowerSoundManager& m) { m.PlaySoundCollectIncome(); }, "effect money_coins"},
        {"elevator call", [](TowerSoundManager& m) { m.PlaySoundElevatorCall(); }, "effect techfinish"},
        {"new toast", [](TowerSoundManager& m) { m.PlaySoundNewToast(); }, "effect techfinish"},
        {"named by the match", [](TowerSoundManager& m) { m.PlayNamedSound("money_coins"); },
         "effect money_coins"},
    };
    return cases;
}

}  // namespace

TEST_F(TowerSoundManagerTest, EachOperationPlaysItsEffect) {
    Initialize();
    // The recording starts at -1, so this shows that initializing sets the volume without waiting
    // for a frame.
    EXPECT_EQ(audio.effectsVolume, TowerSoundManager::BASE_EFFECTS_VOLUME);
    for (const auto& c : EffectCases()) {
        audio.calls.clear();
        c.play(manager);
        // Comparing the whole call list also catches a second effect or a stray music call.
        EXPECT_EQ(audio.calls, std::vector<std::string>{c.expected}) << c.name;
    }
}

TEST_F(TowerSoundManagerTest, SettingsOffMeanSilence) {
    struct Case {
        const char* name;
        bool isInitialized;
        bool isSoundEnabled;
        bool isMusicEnabled;
        bool isEffectHeard;
        bool isMusicHeard;
    };
    const Case cases[] = {
        {"both on", true, true, true, true, true},
        {"music off", true, true, false, true, false},
        // Sound is the master switch: music on alone stays silent.
        {"sound off", true, false, true, false, false},
        {"both off", true, false, false, false, false},
        {"not initialized yet", false, true, true, false, false},
    };
    for (const auto& c : cases) {
        TowerRecordingAudio caseAudio;
        // A new manager and audio for each case keep earlier calls out of the result. The
        // preferences are shared, so both settings are written every time.
        TowerSoundManager caseManager(caseAudio, platform, TracksOf(120.0f));
        prefs.SetSoundEnabled(c.isSoundEnabled);
        prefs.SetMusicEnabled(c.isMusicEnabled);
        if (c.isInitialized) {
            caseManager.InitializeIfNeeded(prefs);
        }
        for (const auto& effect : EffectCases()) {
            effect.play(caseManager);
        }
        caseManager.PlaySoundConstructionRandom();
        caseManager.StartMusic();
        // 130 s outlast the 120 s track, so a track change also falls within the time that has to
        // stay silent.
        for (int frame = 0; frame < 30 * 130; ++frame) {
            clock.Advance(FRAME_SECONDS);
            caseManager.UpdateFrame();
        }
        EXPECT_EQ(!caseAudio.CallsStartingWith("effect ").empty(), c.isEffectHeard) << c.name;
        EXPECT_EQ(!caseAudio.CallsStartingWith("music ").empty(), c.isMusicHeard) << c.name;
    }
}

TEST_F(TowerSoundManagerTest, ConstructionSoundsAtMostEveryTwoSecondsDrawnFromTheCosmeticSource) {
    // Choosing tracks may draw from the cosmetic source too, which would put the replica out of
    // step.
    prefs.SetMusicEnabled(false);
    Initialize();
    struct Call {
        double atSeconds;
        bool isHeard;
    };
    // The two seconds run from the last sound heard, and exactly 2.0 is enough. The refused call
    // at 3.5 does not restart them: 4.1 is only 0.6 s after it but 2.1 s after the sound at 2.0,
    // so it is heard.
    const Call calls[] = {{0.0, true},  {1.0, false}, {1.99, false}, {2.0, true},
                          {3.5, false}, {4.1, true},  {9.0, true}};
    TowerRandom replica{2};
    std::vector<std::string> expected;
    double now = 0.0;
    for (const auto& call : calls) {
        clock.Advance(call.atSeconds - now);
        now = call.atSeconds;
        manager.PlaySoundConstructionRandom();
        if (call.isHeard) {
            expected.push_back("effect construction" + std::to_string(replica.Range(0, 5) + 1));
        }
    }
    EXPECT_EQ(Effects(), expected);
    // Equal states mean that the four sounds heard took one draw each and the refused calls took
    // none.
    EXPECT_EQ(cosmeticRandom.GetState(), replica.GetState());
}

TEST_F(TowerSoundManagerTest, ATrackFadesInPlaysAndFadesOutThenAnotherStarts) {
    Initialize();
    // The first frame starts the music by itself; StartMusic is not called.
    manager.UpdateFrame();
    ASSERT_EQ(Music().size(), 1U);
    EXPECT_TRUE(manager.HasLoadedMusic());
    EXPECT_EQ(audio.musicVolume, 0.0f);
    struct Moment {
        double atSeconds;
        float volume;
    };
    // Both fades are linear over 5 s to and from 0.6. At 2.5 s the volume is 0.6 * 2.5 / 5 = 0.3,
    // and at 119 s, with 1 s left, 0.6 * 1 / 5 = 0.12. Each moment gets a single update, so the
    // volume has to follow the clock and not the number of frames.
    const Moment moments[] = {{2.5, 0.3f},   {5.0, 0.6f},   {60.0, 0.6f},
                              {115.0, 0.6f}, {117.5, 0.3f}, {119.0, 0.12f}};
    double now = 0.0;
    for (const auto& moment : moments) {
        clock.Advance(moment.atSeconds - now);
        now = moment.atSeconds;
        manager.UpdateFrame();
        EXPECT_NEAR(audio.musicVolume, moment.volume, 1e-4) << moment.atSeconds;
        EXPECT_NEAR(manager.CurrentMusicTimeLeftSeconds(), 120.0 - moment.atSeconds, 1e-3)
            << moment.atSeconds;
    }
    EXPECT_EQ(Music().size(), 1U);
    clock.Advance(1.0);
    manager.UpdateFrame();
    ASSERT_EQ(Music().size(), 2U);
    EXPECT_NE(Music()[0], Music()[1]);
    EXPECT_EQ(audio.musicVolume, 0.0f);
}

TEST_F(TowerSoundManagerTest, EveryTrackDiffersFromTheOneBefore) {
    Initialize();
    // 1452 s hold starts near 0, 120 and so on up to 1440 s, which makes 13 tracks. The extra
    // second per track absorbs the frames lost at the changes.
    Frames(121.0 * 12);
    const auto tracks = Music();
    ASSERT_EQ(tracks.size(), 13U);
    for (std::size_t i = 1; i < tracks.size(); ++i) {
        EXPECT_NE(tracks[i], tracks[i - 1]) << i;
    }
}

TEST_F(TowerSoundManagerTest, AScreenStartChangesTheTrackOnceWithoutADoubleStart) {
    Initialize();
    Frames(10.0);
    ASSERT_EQ(Music().size(), 1U);
    manager.StartMusic();
    // The second of frames after the call would reveal a further start by UpdateFrame.
    Frames(1.0);
    ASSERT_EQ(Music().size(), 2U);
    EXPECT_NE(Music()[0], Music()[1]);
    // The settings panel turning music back on starts one track, not two.
    prefs.SetMusicEnabled(false);
    manager.StopMusic();
    Frames(1.0);
    prefs.SetMusicEnabled(true);
    // UpdateFrame also starts music when it finds the setting back on, so this call and the next
    // frame must not both do so.
    manager.StartMusic();
    Frames(1.0);
    EXPECT_EQ(Music().size(), 3U);
}

TEST_F(TowerSoundManagerTest, ChangedSettingsAreHeardAtTheNextFrame) {
    Initialize();
    Frames(10.0);
    ASSERT_TRUE(audio.isPlaying);

    // From here on only the preferences change, without StartMusic or StopMusic, so UpdateFrame
    // has to notice each change itself.
    prefs.SetMusicEnabled(false);
    manager.UpdateFrame();
    EXPECT_FALSE(audio.isPlaying) << "music off stops the track at once";
    manager.PlaySoundButton();
    EXPECT_EQ(Effects().size(), 1U) << "effects go on";

    prefs.SetMusicEnabled(true);
    manager.UpdateFrame();
    EXPECT_TRUE(audio.isPlaying) << "music on starts a track at once";
    EXPECT_EQ(Music().size(), 2U);

    prefs.SetSoundEnabled(false);
    manager.UpdateFrame();
    EXPECT_EQ(audio.effectsVolume, 0.0f) << "an effect still playing is silenced";
    EXPECT_FALSE(audio.isPlaying) << "sound off silences the music too, at once";

    prefs.SetSoundEnabled(true);
    manager.UpdateFrame();
    EXPECT_EQ(audio.effectsVolume, TowerSoundManager::BASE_EFFECTS_VOLUME);
    EXPECT_TRUE(audio.isPlaying);
    EXPECT_EQ(Music().size(), 3U);
}

TEST_F(TowerSoundManagerTest, AFailedTrackIsTriedAgainOnlyAtTheNextTrackChange) {
    audio.isFailingAll = true;
    Initialize();
    Frames(10.0);
    EXPECT_EQ(Music().size(), 1U) << "no new attempt every frame";
    EXPECT_FALSE(manager.HasLoadedMusic());
    EXPECT_EQ(log.lines.size(), 1U);
    // The failed track keeps its 120 s slot, so the second attempt comes at about 120 s, within
    // these 121 s.
    Frames(111.0);
    ASSERT_EQ(Music().size(), 2U) << "one more attempt when the failed track would have ended";
    EXPECT_NE(Music()[0], Music()[1]) << "and of another track";

    audio.isFailingAll = false;
    // Audio that works again is not noticed at once: the next attempt waits for the slot to end at
    // about 240 s. The 5 s that follow take the new track past its fade in.
    Frames(121.0);
    ASSERT_EQ(Music().size(), 3U);
    EXPECT_TRUE(manager.HasLoadedMusic());
    Frames(5.0);
    EXPECT_NEAR(audio.musicVolume, TowerSoundManager::BASE_MUSIC_VOLUME, 0.02f);
}

TEST_F(TowerSoundManagerTest, ATrackMissingFromTheListChangesAfterTheDefaultLength) {
    TowerSoundManager unlisted(audio, platform, TowerMusicTrackList{});
    unlisted.InitializeIfNeeded(prefs);
    unlisted.UpdateFrame();
    // The clock has not moved since the track started, so the full default length is left and
    // exact equality holds.
    EXPECT_EQ(unlisted.CurrentMusicTimeLeftSeconds(), TowerSoundManager::DEFAULT_TRACK_LENGTH_SECONDS);
    EXPECT_TRUE(log.Contains("no length listed"));
}

TEST_F(TowerSoundManagerTest, OnlyTheCosmeticSourceIsDrawnFrom) {
    const auto gameState = random.GetState();
    const auto cosmeticState = cosmeticRandom.GetState();
    Initialize();
    for (int i = 0; i < 20; ++i) {
        manager.PlaySoundConstructionRandom();
        manager.PlaySoundButton();
        Frames(61.0);
        // Settings written in one round shape the frames of the next, so the rounds pass through
        // sound and music on, off and mixed.
        prefs.SetMusicEnabled(i % 3 != 0);
        prefs.SetSoundEnabled(i % 5 != 0);
        manager.StartMusic();
    }
    // Sounds must leave the game's own random sequence as it was, or playing with sound would
    // change the outcome of later draws.
    EXPECT_EQ(random.GetState(), gameState);
    EXPECT_NE(cosmeticRandom.GetState(), cosmeticState);
}
