#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/ITowerAdNetworkClient.h"
#include "ads/TowerLocalAdFillRule.h"

class ITowerRealTimeClock;

// The ad client of desktop builds and tests: it never reaches a network. It serves the game's own
// house adverts, which the game draws: a banner for the other towers of the cities, an interstitial,
// a rewarded video of 5 s with a countdown (skipping it pays nothing), and native adverts for the
// billboards. Their texts are keys of the language files. Everything runs on the real-time clock it is
// given, and what it fills, when and what fails is set by the caller, so tests and the simulator can
// play every case of a network: always fill, never fill, fill after N seconds, fail the next load.
class TowerLocalAdNetworkClient final : public ITowerAdNetworkClient {
  public:
    static constexpr float HOUSE_VIDEO_SECONDS = 5.0f;
    static constexpr int HOUSE_NATIVE_ADVERT_COUNT = 3;

    explicit TowerLocalAdNetworkClient(ITowerRealTimeClock& realTime);

    // Every text key its house adverts use; the language files hold a text for each.
    static std::vector<std::string> HouseTextKeys();

    // --- Scripting ---
    void SetFill(TowerAdKind kind, TowerLocalAdFillMode mode, float seconds = 0.0f);
    void FailNextLoad(TowerAdKind kind);
    const TowerLocalAdFillRule& FillRule(TowerAdKind kind) const;
    // Serve adverts of the kind with these texts, as a network supplies them, instead of the house keys;
    // empty texts bring the house adverts back.
    void SetSuppliedTexts(TowerAdKind kind, const std::string& title, const std::string& body);
    // The screen density the banner's height in pixels follows.
    void SetScreenDpi(float dpi) { screenDpi = dpi; }
    // Failures a network may have: initialisation, and destroying a banner or an interstitial.
    bool isFailingInitialize = false;
    bool isFailingDestroy = false;
    // Loads asked for and not answered yet.
    int CountPendingLoads(TowerAdKind kind) const;
    bool IsBannerShown() const;

    // --- ITowerAdNetworkClient ---
    bool Initialize(const std::string& applicationId, ITowerAdNetworkListener& listener) override;
    void Update() override;
    int CreateBanner(const std::string& unitId, TowerBannerSize size) override;
    void LoadBanner(int bannerId) override;
    void ShowBanner(int bannerId) override;
    void HideBanner(int bannerId) override;
    bool DestroyBanner(int bannerId) override;
    float GetBannerHeightPixels(int bannerId) override;
    TowerAdvertCreative GetBannerCreative(int bannerId) override;
    int CreateInterstitial(const std::string& unitId) override;
    void LoadInterstitial(int interstitialId) override;
    bool IsInterstitialLoaded(int interstitialId) override;
    void ShowInterstitial(int interstitialId) override;
    bool DestroyInterstitial(int interstitialId) override;
    void LoadRewardedVideo(const std::string& unitId) override;
    bool IsRewardedVideoLoaded() override { return isVideoLoaded; }
    void ShowRewardedVideo() override;
    void LoadNativeAd(int requestId, const std::string& unitId) override;
    void DestroyNativeAd(int requestId) override;
    std::optional<TowerHouseAdvertShowing> GetHouseAdvertShowing() override;
    bool SkipHouseVideo() override;
    bool FinishHouseVideo() override;
    bool CloseHouseInterstitial() override;

  private:
    struct PendingLoad {
        TowerAdKind kind;
        int id;
        float dueAtSeconds;
        bool isFailing;
    };
    struct BannerView {
        TowerBannerSize size;
        bool isLoaded = false;
        bool isShown = false;
    };

    void RequestLoad(TowerAdKind kind, int id);
    void Answer(const PendingLoad& load);
    TowerAdvertCreative CreativeOf(TowerAdKind kind, int serial) const;
    TowerLocalAdFillRule& Rule(TowerAdKind kind);
    float Now() const;

    ITowerRealTimeClock& realTime;
    ITowerAdNetworkListener* listener = nullptr;
    std::array<TowerLocalAdFillRule, 4> rules{};
    std::array<std::optional<std::pair<std::string, std::string>>, 4> suppliedTexts{};
    std::vector<PendingLoad> pendingLoads;
    int lastUsedId = 0;
    float screenDpi = 420.0f;
    std::map<int, BannerView> banners;
    std::map<int, bool> interstitialsLoaded;
    int showingInterstitialId = 0;
    bool isVideoLoaded = false;
    bool isVideoShowing = false;
    bool isVideoRewardSent = false;
    float videoStartedAtSeconds = 0.0f;
    int nativeAdvertsServed = 0;
};
