/*
 * Plays an ad network without one. A load request only queues a PendingLoad with a due time;
 * Update later answers the due ones through the listener, so nothing is answered inside the call
 * that asked. Showing an advert changes flags here, and the drawing side polls
 * GetHouseAdvertShowing, then ends the advert with SkipHouseVideo, FinishHouseVideo or
 * CloseHouseInterstitial. Until Initialize has succeeded there is no listener, so loads stay
 * queued and no video can start.
 */
#include "ads/TowerLocalAdNetworkClient.h"

#include <algorithm>

#include "ads/TowerAdScreenMetrics.h"
#include "platform/TowerClocks.h"

namespace {

// The enum's value is the index into rules and suppliedTexts, which hold four entries each; a
// fifth kind needs both arrays to grow.
std::size_t IndexOf(TowerAdKind kind) {
    return static_cast<std::size_t>(kind);
}

// The house adverts, as keys of the language files and the sprites the game draws them with.
struct HouseAdvert {
    const char* key;
    const char* pictureName;
};
constexpr HouseAdvert HOUSE_BANNER{"ADVERT_HOUSE_BANNER", "ads/ad_house_banner"};
constexpr HouseAdvert HOUSE_INTERSTITIAL{"ADVERT_HOUSE_INTERSTITIAL", "ads/ad_house_interstitial"};
constexpr HouseAdvert HOUSE_VIDEO{"ADVERT_HOUSE_VIDEO", "ads/ad_house_video"};
constexpr HouseAdvert HOUSE_NATIVES[TowerLocalAdNetworkClient::HOUSE_NATIVE_ADVERT_COUNT] = {
    {"ADVERT_HOUSE_NATIVE_1", "buildings/worldbuilding_cafe_small_bkg_L3"},
    {"ADVERT_HOUSE_NATIVE_2", "buildings/worldbuilding_hotel_small_bkg_L3"},
    {"ADVERT_HOUSE_NATIVE_3", "buildings/worldbuilding_elevator_regular_bkg_L3"},
};

// One key stem gives three texts: ADVERT_HOUSE_BANNER becomes ADVERT_HOUSE_BANNER_TITLE,
// ADVERT_HOUSE_BANNER_BODY and ADVERT_HOUSE_BANNER_ACTION.
TowerAdvertCreative HouseCreative(const HouseAdvert& advert) {
    const std::string key = advert.key;
    return {{key + "_TITLE", ""}, {key + "_BODY", ""}, {key + "_ACTION", ""}, advert.pictureName};
}

}  // namespace

TowerLocalAdNetworkClient::TowerLocalAdNetworkClient(ITowerRealTimeClock& realTime) : realTime(realTime) {}

// Builds the keys with HouseCreative, which also makes the served adverts, so the list follows any
// change to the suffixes. Six adverts with three texts each give 18 keys. A new house advert has
// to be added here as well.
std::vector<std::string> TowerLocalAdNetworkClient::HouseTextKeys() {
    std::vector<std::string> keys;
    const auto add = [&keys](const HouseAdvert& advert) {
        const TowerAdvertCreative creative = HouseCreative(advert);
        for (const TowerAdvertText* text : {&creative.title, &creative.body, &creative.callToAction}) {
            keys.push_back(text->textKey);
        }
    };
    add(HOUSE_BANNER);
    add(HOUSE_INTERSTITIAL);
    add(HOUSE_VIDEO);
    for (const HouseAdvert& native : HOUSE_NATIVES) {
        add(native);
    }
    return keys;
}

float TowerLocalAdNetworkClient::Now() const {
    return realTime.GetRealtimeSinceStartup();
}

TowerLocalAdFillRule& TowerLocalAdNetworkClient::Rule(TowerAdKind kind) {
    return rules[IndexOf(kind)];
}

const TowerLocalAdFillRule& TowerLocalAdNetworkClient::FillRule(TowerAdKind kind) const {
    return rules[IndexOf(kind)];
}

// Counts for loads requested from now on; those already queued keep their due time. Negative
// seconds become 0, and a failure marked by FailNextLoad stays marked.
void TowerLocalAdNetworkClient::SetFill(TowerAdKind kind, TowerLocalAdFillMode mode, float seconds) {
    TowerLocalAdFillRule& rule = Rule(kind);
    rule.mode = mode;
    rule.seconds = mode == TowerLocalAdFillMode::AFTER_SECONDS ? std::max(seconds, 0.0f) : 0.0f;
}

// A flag and not a count: calling it twice before a load still fails only one.
void TowerLocalAdNetworkClient::FailNextLoad(TowerAdKind kind) {
    Rule(kind).isFailingNextLoad = true;
}

void TowerLocalAdNetworkClient::SetSuppliedTexts(TowerAdKind kind, const std::string& title,
                                                 const std::string& body) {
    // Creatives are built when asked for, so a banner already on show changes its texts at the
    // next GetBannerCreative.
    auto& texts = suppliedTexts[IndexOf(kind)];
    if (title.empty() && body.empty()) {
        texts.reset();
    } else {
        texts.emplace(title, body);
    }
}

int TowerLocalAdNetworkClient::CountPendingLoads(TowerAdKind kind) const {
    return static_cast<int>(std::count_if(pendingLoads.begin(), pendingLoads.end(),
                                          [kind](const PendingLoad& load) { return load.kind == kind; }));
}

bool TowerLocalAdNetworkClient::IsBannerShown() const {
    return std::any_of(banners.begin(), banners.end(),
                       [](const auto& entry) { return entry.second.isShown; });
}

bool TowerLocalAdNetworkClient::Initialize(const std::string&, ITowerAdNetworkListener& newListener) {
    if (isFailingInitialize) {
        return false;
    }
    listener = &newListener;
    return true;
}

// The failure mark is tested before the mode, so even a kind set to NEVER answers that one load,
// with a failure. The mark is used up by the request, not by the answer.
void TowerLocalAdNetworkClient::RequestLoad(TowerAdKind kind, int id) {
    TowerLocalAdFillRule& rule = Rule(kind);
    if (rule.isFailingNextLoad) {
        rule.isFailingNextLoad = false;
        pendingLoads.push_back({kind, id, Now(), true});
        return;
    }
    switch (rule.mode) {
        case TowerLocalAdFillMode::ALWAYS:
            pendingLoads.push_back({kind, id, Now(), false});
            return;
        case TowerLocalAdFillMode::AFTER_SECONDS:
            // Asked for at 10 s with a delay of 3 s, the load is due at 13 s and answered by the
            // first Update at or after that time.
            pendingLoads.push_back({kind, id, Now() + rule.seconds, false});
            return;
        case TowerLocalAdFillMode::NEVER:
            // A network without an advert to give stays silent: the manager's timers give up.
            return;
    }
}

void TowerLocalAdNetworkClient::Update() {
    if (listener == nullptr) {
        return;
    }
    const float now = Now();
    // Answered in the order asked; an answer may ask for more, which waits for the next update.
    std::vector<PendingLoad> due;
    std::vector<PendingLoad> later;
    for (const PendingLoad& load : pendingLoads) {
        (load.dueAtSeconds <= now ? due : later).push_back(load);
    }
    // The queue is replaced before any listener call, because an answer may request a load and so
    // append to pendingLoads. Looping over the queue itself could invalidate the iterators, and
    // replacing it after the loop would drop the new requests.
    pendingLoads = std::move(later);
    for (const PendingLoad& load : due) {
        Answer(load);
    }
    // The reward comes while the video still counts as showing; it stays up until
    // FinishHouseVideo. The sent flag is set before the call, so the reward goes out once per
    // showing and a listener that finishes the video at once is not refused.
    if (isVideoShowing && !isVideoRewardSent && now - videoStartedAtSeconds >= HOUSE_VIDEO_SECONDS) {
        isVideoRewardSent = true;
        listener->OnRewardedVideoRewarded();
    }
}

void TowerLocalAdNetworkClient::Answer(const PendingLoad& load) {
    switch (load.kind) {
        case TowerAdKind::BANNER: {
            const auto view = banners.find(load.id);
            // The banner may have been destroyed while its load waited; DestroyBanner leaves the
            // queue alone, so the late answer is dropped here.
            if (view == banners.end()) {
                return;
            }
            // Set before the listener hears of it, so a listener that asks for the height at once
            // gets the real one and not 0.
            view->second.isLoaded = !load.isFailing;
            load.isFailing ? listener->OnBannerFailedToLoad(load.id) : listener->OnBannerLoaded(load.id);
            return;
        }
        case TowerAdKind::INTERSTITIAL: {
            const auto view = interstitialsLoaded.find(load.id);
            if (view == interstitialsLoaded.end()) {
                return;
            }
            view->second = !load.isFailing;
            // Only a failure is reported for an interstitial. A filled one is found by asking
            // IsInterstitialLoaded.
            if (load.isFailing) {
                listener->OnInterstitialFailedToLoad(load.id);
            }
            return;
        }
        case TowerAdKind::REWARDED_VIDEO:
            if (load.isFailing) {
                listener->OnRewardedVideoFailedToLoad();
            } else {
                isVideoLoaded = true;
                listener->OnRewardedVideoLoaded();
            }
            return;
        case TowerAdKind::NATIVE:
            if (load.isFailing) {
                listener->OnNativeAdFailedToLoad(load.id);
            } else {
                // The running count makes successive native adverts rotate through the house
                // adverts. It also moves on while supplied texts are being served.
                listener->OnNativeAdLoaded(load.id, CreativeOf(TowerAdKind::NATIVE, nativeAdvertsServed++));
            }
            return;
    }
}

TowerAdvertCreative TowerLocalAdNetworkClient::CreativeOf(TowerAdKind kind, int serial) const {
    // Supplied texts replace the whole house advert: the creative then has no call to action and
    // no picture.
    if (const auto& texts = suppliedTexts[IndexOf(kind)]) {
        TowerAdvertCreative supplied;
        supplied.title.suppliedText = texts->first;
        supplied.body.suppliedText = texts->second;
        return supplied;
    }
    switch (kind) {
        case TowerAdKind::BANNER:
            return HouseCreative(HOUSE_BANNER);
        case TowerAdKind::INTERSTITIAL:
            return HouseCreative(HOUSE_INTERSTITIAL);
        case TowerAdKind::REWARDED_VIDEO:
            return HouseCreative(HOUSE_VIDEO);
        case TowerAdKind::NATIVE:
            break;
    }
    // Serials wrap round the three natives: serial 4 gives 4 % 3 = 1, the second advert.
    return HouseCreative(HOUSE_NATIVES[serial % HOUSE_NATIVE_ADVERT_COUNT]);
}

int TowerLocalAdNetworkClient::CreateBanner(const std::string&, TowerBannerSize size) {
    // Banners and interstitials draw from one counter, and the first id is 1. That keeps 0 free to
    // mean that no interstitial is showing.
    const int id = ++lastUsedId;
    banners[id] = BannerView{size};
    return id;
}

void TowerLocalAdNetworkClient::LoadBanner(int bannerId) {
    if (banners.contains(bannerId)) {
        RequestLoad(TowerAdKind::BANNER, bannerId);
    }
}

void TowerLocalAdNetworkClient::ShowBanner(int bannerId) {
    if (const auto view = banners.find(bannerId); view != banners.end()) {
        view->second.isShown = true;
    }
}

void TowerLocalAdNetworkClient::HideBanner(int bannerId) {
    if (const auto view = banners.find(bannerId); view != banners.end()) {
        view->second.isShown = false;
    }
}

// The banner is gone even when isFailingDestroy is set; only the returned value reports a failure.
bool TowerLocalAdNetworkClient::DestroyBanner(int bannerId) {
    banners.erase(bannerId);
    return !isFailingDestroy;
}

// Returns 0 for an unknown banner or one whose last answered load did not fill. Otherwise the
// height grows with the density: a standard banner is 50 pixels high at the density-independent
// dpi and 100 at twice that.
float TowerLocalAdNetworkClient::GetBannerHeightPixels(int bannerId) {
    const auto view = banners.find(bannerId);
    if (view == banners.end() || !view->second.isLoaded) {
        return 0.0f;
    }
    return TowerBannerSizeMethods::HeightDp(view->second.size) * screenDpi /
           TowerAdScreenMetrics::DENSITY_INDEPENDENT_DPI;
}

TowerAdvertCreative TowerLocalAdNetworkClient::GetBannerCreative(int bannerId) {
    return banners.contains(bannerId) ? CreativeOf(TowerAdKind::BANNER, 0) : TowerAdvertCreative{};
}

int TowerLocalAdNetworkClient::CreateInterstitial(const std::string&) {
    const int id = ++lastUsedId;
    interstitialsLoaded[id] = false;
    return id;
}

void TowerLocalAdNetworkClient::LoadInterstitial(int interstitialId) {
    if (interstitialsLoaded.contains(interstitialId)) {
        RequestLoad(TowerAdKind::INTERSTITIAL, interstitialId);
    }
}

bool TowerLocalAdNetworkClient::IsInterstitialLoaded(int interstitialId) {
    const auto view = interstitialsLoaded.find(interstitialId);
    return view != interstitialsLoaded.end() && view->second;
}

// Showing uses up the load, so a second call does nothing until another load has filled. The
// advert then counts as showing until it is closed or destroyed.
void TowerLocalAdNetworkClient::ShowInterstitial(int interstitialId) {
    if (IsInterstitialLoaded(interstitialId)) {
        interstitialsLoaded[interstitialId] = false;
        showingInterstitialId = interstitialId;
    }
}

// Destroying the interstitial on show also takes it off the screen; destroying another one leaves
// it up.
bool TowerLocalAdNetworkClient::DestroyInterstitial(int interstitialId) {
    interstitialsLoaded.erase(interstitialId);
    if (showingInterstitialId == interstitialId) {
        showingInterstitialId = 0;
    }
    return !isFailingDestroy;
}

// There is a single video and no view to look up, so the id is a plain 0 that Answer does not
// read.
void TowerLocalAdNetworkClient::LoadRewardedVideo(const std::string&) {
    RequestLoad(TowerAdKind::REWARDED_VIDEO, 0);
}

// Ignored without a listener, without a loaded video or while one is running. The state is
// complete before the two calls, so a listener that looks back in finds the video showing with its
// full time left.
void TowerLocalAdNetworkClient::ShowRewardedVideo() {
    if (listener == nullptr || !isVideoLoaded || isVideoShowing) {
        return;
    }
    isVideoLoaded = false;
    isVideoShowing = true;
    isVideoRewardSent = false;
    videoStartedAtSeconds = Now();
    listener->OnRewardedVideoOpening();
    listener->OnRewardedVideoStarted();
}

void TowerLocalAdNetworkClient::LoadNativeAd(int requestId, const std::string&) {
    RequestLoad(TowerAdKind::NATIVE, requestId);
}

// Withdraws only a request that still waits. Nothing is kept here for a native advert once it has
// been handed over.
void TowerLocalAdNetworkClient::DestroyNativeAd(int requestId) {
    std::erase_if(pendingLoads, [requestId](const PendingLoad& load) {
        return load.kind == TowerAdKind::NATIVE && load.id == requestId;
    });
}

// The video hides an interstitial showing at the same time. Two seconds into the video 5 - 2 = 3
// seconds are left; past the end the value stays at 0 until the video is finished.
std::optional<TowerHouseAdvertShowing> TowerLocalAdNetworkClient::GetHouseAdvertShowing() {
    if (isVideoShowing) {
        const float left = HOUSE_VIDEO_SECONDS - (Now() - videoStartedAtSeconds);
        return TowerHouseAdvertShowing{TowerAdKind::REWARDED_VIDEO,
                                       CreativeOf(TowerAdKind::REWARDED_VIDEO, 0), std::max(left, 0.0f),
                                       isVideoRewardSent};
    }
    if (showingInterstitialId != 0) {
        return TowerHouseAdvertShowing{TowerAdKind::INTERSTITIAL, CreativeOf(TowerAdKind::INTERSTITIAL, 0)};
    }
    return std::nullopt;
}

// Works only until the reward is sent, FinishHouseVideo only afterwards, so exactly one of the two
// can close a running video. The listener needs no null check in either: a video starts only when
// there is one.
bool TowerLocalAdNetworkClient::SkipHouseVideo() {
    if (!isVideoShowing || isVideoRewardSent) {
        return false;
    }
    isVideoShowing = false;
    listener->OnRewardedVideoClosed();
    return true;
}

bool TowerLocalAdNetworkClient::FinishHouseVideo() {
    if (!isVideoShowing || !isVideoRewardSent) {
        return false;
    }
    isVideoShowing = false;
    listener->OnRewardedVideoClosed();
    return true;
}

// Makes no listener call; the closing is seen by polling GetHouseAdvertShowing.
bool TowerLocalAdNetworkClient::CloseHouseInterstitial() {
    if (showingInterstitialId == 0) {
        return false;
    }
    showingInterstitialId = 0;
    return true;
}
