/*
 * Collects the text keys of the local client's house adverts by having it serve them, then checks
 * that the keys match the client's own list and have a text in every language of the enum. Natives
 * arrive through the listener, while the banner, interstitial and video are read from the client
 * once loaded or shown. The language check runs on the shipped configuration, so a new advert text
 * needs its key in that list and in the language files.
 */
#include <gtest/gtest.h>

#include <set>

#include "ads/TowerLocalAdNetworkClient.h"
#include "base/TowerSharedEnumMethods.h"
#include "core/TowerTranslationManager.h"
#include "platform/TowerClocks.h"
#include "support/TowerTestGame.h"

namespace {

// Every text key of what the local client serves: its banner, interstitial, video and natives.
std::set<std::string> HouseAdvertKeys() {
    // Only the native report carries a creative, so it is the only one kept; the other overrides
    // are there because the interface requires them.
    class Listener final : public ITowerAdNetworkListener {
      public:
        void OnBannerLoaded(int) override {}
        void OnBannerFailedToLoad(int) override {}
        void OnInterstitialFailedToLoad(int) override {}
        void OnRewardedVideoLoaded() override {}
        void OnRewardedVideoFailedToLoad() override {}
        void OnRewardedVideoOpening() override {}
        void OnRewardedVideoStarted() override {}
        void OnRewardedVideoRewarded() override {}
        void OnRewardedVideoClosed() override {}
        void OnRewardedVideoLeftApplication() override {}
        void OnNativeAdLoaded(int, const TowerAdvertCreative& creative) override {
            creatives.push_back(creative);
        }
        void OnNativeAdFailedToLoad(int) override {}
        std::vector<TowerAdvertCreative> creatives;
    };
    TowerManualClock clock(TowerTestGame::DefaultStart());
    TowerLocalAdNetworkClient client(clock);
    Listener listener;
    client.Initialize("", listener);
    // One request for each native advert, with ids from 1. The count of 18 keys checked in the
    // test depends on these requests bringing different adverts.
    for (int request = 1; request <= TowerLocalAdNetworkClient::HOUSE_NATIVE_ADVERT_COUNT; ++request) {
        client.LoadNativeAd(request, "");
    }
    const int banner = client.CreateBanner("", TowerBannerSize::STANDARD_BANNER);
    client.LoadBanner(banner);
    const int interstitial = client.CreateInterstitial("");
    client.LoadInterstitial(interstitial);
    client.LoadRewardedVideo("");
    // The loads are answered in Update, so it has to run before the banner's creative is read and
    // before anything is shown.
    client.Update();
    listener.creatives.push_back(client.GetBannerCreative(banner));
    client.ShowInterstitial(interstitial);
    listener.creatives.push_back(client.GetHouseAdvertShowing()->creative);
    // The interstitial is closed first because GetHouseAdvertShowing gives a single advert, and
    // the next call has to return the video.
    client.CloseHouseInterstitial();
    client.ShowRewardedVideo();
    listener.creatives.push_back(client.GetHouseAdvertShowing()->creative);
    std::set<std::string> keys;
    for (const TowerAdvertCreative& creative : listener.creatives) {
        for (const TowerAdvertText* text : {&creative.title, &creative.body, &creative.callToAction}) {
            EXPECT_FALSE(text->textKey.empty()) << "house adverts bring keys, not texts";
            keys.insert(text->textKey);
        }
        EXPECT_FALSE(creative.pictureName.empty());
    }
    return keys;
}

}  // namespace

TEST(TowerHouseAdvertTexts, EveryHouseAdvertTextIsInEveryShippedLanguage) {
    const std::set<std::string> keys = HouseAdvertKeys();
    // Six adverts with title, body and call to action make 18 keys. The set drops duplicates, so
    // two adverts sharing a key would give fewer.
    EXPECT_EQ(keys.size(), 6u * 3u) << "banner, interstitial, video and three natives";
    const std::vector<std::string> listed = TowerLocalAdNetworkClient::HouseTextKeys();
    // Comparing whole sets catches both a served key missing from the list and a listed key that
    // no advert uses.
    EXPECT_EQ(keys, std::set<std::string>(listed.begin(), listed.end()))
        << "the list the language files follow";
    for (const TowerLanguageType language : TowerLanguageTypeMethods::enumTypesArray()) {
        SCOPED_TRACE(TowerLanguageTypeMethods::GetStringOfType(language));
        TowerTestGame t(TowerTestGame::DefaultStart(), TowerTestGame::ShippedConfigFolder());
        t.game = std::make_unique<TowerGameManager>(t.platform, t.ports);
        // The language is forced between building the game and initializing its managers, so that
        // the translations are set up for it.
        t.game->forcedLanguage = language;
        t.game->InitializeManagers();
        for (const std::string& key : keys) {
            const std::string text = t.game->TranslationManager().Get(key);
            // A result equal to its key counts as a missing translation.
            EXPECT_NE(text, key);
            EXPECT_FALSE(text.empty()) << key;
        }
    }
}
