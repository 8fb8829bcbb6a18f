#include "screens/TowerHouseBannerStrip.h"

#include <algorithm>
#include <string>

#include "ads/ITowerAdsPresentation.h"
#include "ads/TowerAdvertShownText.h"
#include "base/TowerError.h"
#include "engine/TowerUiCanvas.h"
#include "screens/TowerLayoutKeyTexts.h"
#include "screens/TowerPanelElements.h"

namespace {

constexpr float PICTURE_ASPECT = 320.0f / 50.0f;
constexpr float TEXT_GAP = 8.0f;
constexpr float BADGE_SPACE = 76.0f;

TowerUiElement& MakeStrip(TowerUiCanvas& canvas) {
    const std::string name(TowerHouseBannerStrip::TEMPLATE_NAME);
    TowerUiElement* strip = canvas.Instantiate(name, canvas.Root(), name);
    if (strip == nullptr) {
        throw TowerError("layout template missing: " + name);
    }
    strip->isVisible = false;
    return *strip;
}

}  // namespace

TowerHouseBannerStrip::TowerHouseBannerStrip(TowerUiCanvas& uiCanvas, ITowerAdsPresentation& ads,
                                             const TowerTranslationManager& translations)
    : canvas(uiCanvas), adverts(ads), texts(translations), strip(MakeStrip(uiCanvas)) {
    TowerLayoutKeyTexts::Resolve(strip, texts);
}

void TowerHouseBannerStrip::Update() {
    // A layout unit is as large as a density-independent unit of a phone: the banner's 50 units stay
    // a thumb's height on every window.
    TowerAdScreenMetrics metrics;
    metrics.widthPixels = canvas.WindowSize().w;
    metrics.heightPixels = canvas.WindowSize().h;
    metrics.dpi = TowerAdScreenMetrics::DENSITY_INDEPENDENT_DPI * canvas.Scale();
    adverts.SetScreenMetrics(metrics);

    const TowerBannerNow banner = adverts.GetBannerNow();
    isDrawingBanner = banner.isVisible && !banner.creative.pictureName.empty();
    const TowerUiElement* place = canvas.Find(PLACE_NAME);
    // The place is laid out once it shows: until then the banner waits.
    const bool isPlaceReady =
        place == nullptr || (place->IsVisibleInHierarchy() && place->layoutRect.h > 0.0f);
    strip.isVisible = isDrawingBanner && isPlaceReady;
    if (!strip.isVisible) {
        return;
    }
    const float height = banner.heightPixels / canvas.Scale();
    strip.size.y = height;
    if (place != nullptr) {
        // In the middle of the place left for it, as wide as it.
        const TowerRect& area = place->layoutRect;
        strip.anchorMin = {0.0f, 0.0f};
        strip.anchorMax = {0.0f, 0.0f};
        strip.pivot = {0.0f, 0.0f};
        strip.offset = {area.x, area.y + (area.h - height) * 0.5f};
        strip.size.x = area.w;
    }
    TowerUiElement& picture = TowerPanelElements::Find(strip, "Picture");
    // The picture keeps its shape at the strip's height.
    picture.size = {height * PICTURE_ASPECT, height};
    // The title takes what the picture and the badge leave (the strip's width of the last layout).
    TowerUiElement& title = TowerPanelElements::Find(strip, "Title");
    title.offset.x = picture.size.x + TEXT_GAP;
    title.size = {std::max(strip.layoutRect.w - title.offset.x - BADGE_SPACE, TEXT_GAP), height - 6.0f};
    TowerPanelElements::SetText(strip, "Title", TowerAdvertShownText::Of(banner.creative.title, texts));
}
