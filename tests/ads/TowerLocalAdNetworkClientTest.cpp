/*
 * Drives the local advert client on a hand-moved clock and compares the exact sequence of reports
 * it sends. A test requests a load, advances the clock, and reads the recorded names and ids; the
 * client answers loads in Update, so nothing is expected before the fixture advances. The cases
 * cover the fill modes, a single forced failure, the house video's countdown with both ways of
 * ending it, and a banner destroyed while its load is pending.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/TowerLocalAdNetworkClient.h"
#include "platform/TowerClocks.h"

namespace {

// Every report, by name, in order.
class RecordingListener final : public ITowerAdNetworkListener {
  public:
    void OnBannerLoaded(int id) override { Add("banner loaded", id); }
    void OnBannerFailedToLoad(int id) override { Add("banner failed", id); }
    void OnInterstitialFailedToLoad(int id) override { Add("interstitial failed", id); }
    void OnRewardedVideoLoaded() override { Add("video loaded"); }
    void OnRewardedVideoFailedToLoad() override { Add("video failed"); }
    void OnRewardedVideoOpening() override { Add("video opening"); }
    void OnRewardedVideoStarted() override { Add("video started"); }
    void OnRewardedVideoRewarded() override { Add("video rewarded"); }
    void OnRewardedVideoClosed() override { Add("video closed"); }
    void OnRewardedVideoLeftApplication() override { Add("video left"); }
    void OnNativeAdLoaded(int id, const TowerAdvertCreative&) override { Add("native loaded", id); }
    void OnNativeAdFailedToLoad(int id) override { Add("native failed", id); }

    std::vector<std::string> reports;

  private:
    // An id of 0 stands for a report without one, so "video loaded" is stored bare and a native
    // with id 7 becomes "native loaded 7".
    void Add(const std::string& what, int id = 0) {
        reports.push_back(id == 0 ? what : what + " " + std::to_string(id));
    }
};

// The clock is declared before the client because members are built in that order and the client
// takes the clock. The listener is handed over in the constructor body, when all three exist.
struct ClientFixture {
    TowerManualClock clock{TowerDateTime::FromCivil(2026, 3, 14, 10, 0, 0)};
    TowerLocalAdNetworkClient client{clock};
    RecordingListener listener;
    ClientFixture() { client.Initialize("", listener); }
    // Moves the clock first and then lets the client act on the new time. Advance(0.0) is useful
    // too: it delivers answers that are already due.
    void Advance(double seconds) {
        clock.Advance(seconds);
        client.Update();
    }
};

}  // namespace

TEST(TowerLocalAdNetworkClient, FillsAtOnceNeverAfterSecondsOrFailsTheNextLoadOnly) {
    struct Case {
        const char* name;
        TowerLocalAdFillMode mode;
        float seconds;
        bool isFailingNext;
        // Seconds from the request to its report. The "fail next" case has 0 here despite its 12 s
        // fill delay, since a forced failure is reported without waiting.
        double answeredAfter;  // < 0: never
        const char* report;
    };
    const Case cases[] = {
        {"always", TowerLocalAdFillMode::ALWAYS, 0.0f, false, 0.0, "video loaded"},
        {"never", TowerLocalAdFillMode::NEVER, 0.0f, false, -1.0, ""},
        {"after 12 s", TowerLocalAdFillMode::AFTER_SECONDS, 12.0f, false, 12.0, "video loaded"},
        {"fail next", TowerLocalAdFillMode::AFTER_SECONDS, 12.0f, true, 0.0, "video failed"},
    };
    for (const Case& c : cases) {
        ClientFixture f;
        f.client.SetFill(TowerAdKind::REWARDED_VIDEO, c.mode, c.seconds);
        if (c.isFailingNext) {
            f.client.FailNextLoad(TowerAdKind::REWARDED_VIDEO);
        }
        f.client.LoadRewardedVideo("");
        // For the 12 s case this stops at 11 s and expects silence; the step after it adds the
        // last second. The other cases go straight to an update with no time passed.
        if (c.answeredAfter > 0.0) {
            f.Advance(c.answeredAfter - 1.0);
            EXPECT_TRUE(f.listener.reports.empty()) << c.name;
        }
        f.Advance(c.answeredAfter > 0.0 ? 1.0 : 0.0);
        // Ten more minutes show that the answer is not repeated and that the "never" case stays
        // silent.
        f.Advance(600.0);
        const std::vector<std::string> expected =
            c.answeredAfter < 0.0 ? std::vector<std::string>{} : std::vector<std::string>{c.report};
        EXPECT_EQ(f.listener.reports, expected) << c.name;
        EXPECT_EQ(f.client.IsRewardedVideoLoaded(), std::string(c.report) == "video loaded") << c.name;
    }
    ClientFixture f;
    f.client.FailNextLoad(TowerAdKind::NATIVE);
    // Two requests are pending when the failure is used up: the first takes it and the second is
    // filled as usual.
    f.client.LoadNativeAd(7, "");
    f.client.LoadNativeAd(8, "");
    f.Advance(0.0);
    EXPECT_EQ(f.listener.reports, (std::vector<std::string>{"native failed 7", "native loaded 8"}))
        << "only the next load fails";
}

TEST(TowerLocalAdNetworkClient, TheHouseVideoCountsDownFiveSecondsThenRewardsAndCloses) {
    ClientFixture f;
    f.client.LoadRewardedVideo("");
    f.Advance(0.0);
    f.client.ShowRewardedVideo();
    f.Advance(2.0);
    std::optional<TowerHouseAdvertShowing> showing = f.client.GetHouseAdvertShowing();
    ASSERT_TRUE(showing);
    // 5 − 2 = 3 seconds are left, so finishing is refused below; the next 3 s complete the
    // countdown and earn the reward.
    EXPECT_FLOAT_EQ(showing->videoSecondsLeft, 3.0f);
    EXPECT_FALSE(showing->isRewardEarned);
    EXPECT_FALSE(f.client.FinishHouseVideo());
    f.Advance(3.0);
    EXPECT_TRUE(f.client.GetHouseAdvertShowing()->isRewardEarned);
    EXPECT_FALSE(f.client.SkipHouseVideo());
    EXPECT_TRUE(f.client.FinishHouseVideo());
    EXPECT_FALSE(f.client.GetHouseAdvertShowing());
    // "video closed" is already in the list although no update ran after FinishHouseVideo, so
    // closing is reported within that call.
    EXPECT_EQ(f.listener.reports, (std::vector<std::string>{"video loaded", "video opening", "video started",
                                                            "video rewarded", "video closed"}));

    ClientFixture skipped;
    skipped.client.LoadRewardedVideo("");
    skipped.Advance(0.0);
    skipped.client.ShowRewardedVideo();
    // Just short of the five seconds, the latest moment at which a skip is still accepted here.
    // The 10 s that follow would bring out a reward that was still counting.
    skipped.Advance(4.9);
    EXPECT_TRUE(skipped.client.SkipHouseVideo());
    skipped.Advance(10.0);
    EXPECT_EQ(skipped.listener.reports.back(), "video closed");
    EXPECT_EQ(std::count(skipped.listener.reports.begin(), skipped.listener.reports.end(), "video rewarded"),
              0);
}

TEST(TowerLocalAdNetworkClient, BannersReportTheirOwnIdsAndAnswersToADestroyedOneGoNowhere) {
    ClientFixture f;
    f.client.SetFill(TowerAdKind::BANNER, TowerLocalAdFillMode::AFTER_SECONDS, 5.0f);
    const int first = f.client.CreateBanner("", TowerBannerSize::STANDARD_BANNER);
    f.client.LoadBanner(first);
    // Destroyed while its load is pending. Its answer would fall due at the same 5 s as the second
    // banner's, so the single report below shows it was discarded.
    EXPECT_TRUE(f.client.DestroyBanner(first));
    const int second = f.client.CreateBanner("", TowerBannerSize::LEADERBOARD);
    f.client.LoadBanner(second);
    EXPECT_EQ(f.client.GetBannerHeightPixels(second), 0.0f) << "unknown until loaded";
    f.Advance(5.0);
    EXPECT_EQ(f.listener.reports, (std::vector<std::string>{"banner loaded " + std::to_string(second)}));
    // 90 × 420 / 160 = 236.25 pixels, known only once the banner has loaded; until then the height
    // is 0, and a layout that reads it early reserves no room.
    EXPECT_FLOAT_EQ(f.client.GetBannerHeightPixels(second), 90.0f * 420.0f / 160.0f);
}
