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
// The badge sits on the picture's corner, so the title runs to the strip's edge but for this.
constexpr float TITLE_RIGHT_MARGIN = 8.0f;

TowerUiElement& MakeStrip(TowerUiCanvas& canvas) {
    const std::string name(TowerHouseBannerStrip::TEMPLATE_NAME);
    // In the place the screen leaves for it, it is drawn with that place, under what shows above it
    // (the toasts); without one, above everything.
    TowerUiElement* place = canvas.Find(TowerHouseBannerStrip::PLACE_NAME);
    TowerUiElement* strip = canvas.Instantiate(name, place != nullptr ? *place : canvas.Root(), name);
    if (strip == nullptr) {
        throw TowerError("layout template missing: " + name);
    }
    strip->isVisible = false;
    if (place != nullptr) {
        // Across the place, in its middle.
        strip->anchorMin = {0.0f, 0.5f};
        strip->anchorMax = {1.0f, 0.5f};
        strip->pivot = {0.5f, 0.5f};
        strip->offset = {0.0f, 0.0f};
        strip->size.x = 0.0f;
    }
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
    strip.isVisible = isDrawingBanner;
    if (!strip.isVisible) {
        return;
    }
    const float height = banner.heightPixels / canvas.Scale();
    strip.size.y = height;
    TowerUiElement& picture = TowerPanelElements::Find(strip, "Picture");
    // The picture keeps its shape at the strip's height.
    picture.size = {height * PICTURE_ASPECT, height};
    // The title takes what the picture leaves (the strip's width of the last layout).
    TowerUiElement& title = TowerPanelElements::Find(strip, "Title");
    title.offset.x = picture.size.x + TEXT_GAP;
    title.size = {std::max(strip.layoutRect.w - title.offset.x - TITLE_RIGHT_MARGIN, TEXT_GAP),
                  height - 6.0f};
    TowerPanelElements::SetText(strip, "Title", TowerAdvertShownText::Of(banner.creative.title, texts));
}
