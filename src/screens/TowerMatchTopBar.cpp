/*
 * Wires the HUD's buttons to the callbacks the screen passes in and copies the match's money,
 * gems, clock and day into the bar's texts. The constructor looks up the bar and the strip once
 * and keeps references, so both elements must outlive this object. Each refresh reads the match or
 * the services anew. The strip depends on the bar: it shows only while the bar does, and TopHeight
 * measures whatever the last refresh left visible.
 */
#include "screens/TowerMatchTopBar.h"
#include "engine/TowerUiElement.h"

#include <algorithm>

#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "core/TowerTranslationManager.h"
#include "data/TowerPrefsManager.h"
#include "engine/TowerEngine.h"
#include "screens/TowerPanelElements.h"
#include "text/TowerUtils.h"

namespace {
void Bind(TowerUiElement& root, std::string_view path, std::function<void()> action) {
    TowerPanelElements::Find(root, path).button->onClick = std::move(action);
}
}  // namespace

TowerMatchTopBar::TowerMatchTopBar(const TowerMatchUiContext& uiContext, Actions actions)
    : context(uiContext),
      bar(TowerPanelElements::Find(uiContext.Root(), "TopBar")),
      bannerStrip(TowerPanelElements::Find(uiContext.Root(), "BannerStrip")) {
    Bind(bar, "ButtonMenu", std::move(actions.onMenu));
    // Money takes a copy of onShop and must be bound before Gems moves it; in the other order
    // Money could be left with an empty callback.
    Bind(bar, "Money", actions.onShop);
    Bind(bar, "Gems", std::move(actions.onShop));
    Bind(bar, "Back", std::move(actions.onExit));
    Bind(bannerStrip, "ButtonCollect", std::move(actions.onCollectBannerIncome));
    bannerStrip.isVisible = false;
}

void TowerMatchTopBar::UpdateMoney(float frameSeconds) {
    // Step returns nothing when the shown amount need not change, and the text is then left alone.
    if (const std::optional<double> shown =
            money.Step(context.match.currentMoney, frameSeconds, context.Now())) {
        TowerPanelElements::SetText(bar, "Money/Text", TowerUtils::GetMoneyTopBarFormatted(*shown));
    }
}

void TowerMatchTopBar::RefreshGems() {
    TowerPanelElements::SetText(bar, "Gems/Count",
                                std::to_string(context.services.game.PrefsManager().GetPremiumCurrency()));
}

void TowerMatchTopBar::RefreshBannerStrip() {
    // The query is tested before it is called because it stays empty until SetIsBannerAdDrawn, and
    // calling an empty std::function throws.
    const bool isBannerShown =
        isBannerAdDrawn && isBannerAdDrawn() && context.services.game.Ports().ads.IsBannerVisibleNow();
    const bool isIncomeFull = context.match.AdIncome().IsBannerAccumIncomeFull();
    bannerStrip.isVisible = bar.isVisible && (isBannerShown || isIncomeFull);
    const float canvasHeight = context.engine.Canvas().ReferenceResolution().y;
    // A share of the canvas's reference height: 1000 units give a strip of 70.
    bannerStrip.size.y = canvasHeight * BANNER_STRIP_SHARE_OF_HEIGHT;
    // Over the banner advert there is nothing to tap; without it the strip offers the income.
    TowerPanelElements::SetVisible(bannerStrip, "ButtonCollect", isIncomeFull && !isBannerShown);
    TowerPanelElements::SetVisible(bannerStrip, "Text", isIncomeFull && !isBannerShown);
}

void TowerMatchTopBar::RefreshClock() {
    if (!context.match.isMatchLive) {
        return;
    }
    const TowerMatchSimulationInfo& info = context.match.SimulationInfo();
    TowerPanelElements::SetText(
        bar, "Clock",
        TowerUtils::GetTimeFormattedForClock(info.currentHourOfDay, std::max(info.currentMinuteOfHour, 0)));
    // The day is written at every refresh: the first ticks after a load may move it before the match
    // asks for it.
    context.match.Presentation().isPendingUpdateDayTextOrIcon = false;
    TowerPanelElements::SetText(
        bar, "Day", context.Texts().GetClockDayPhrase(context.match.Clock().currentRealHourIndex + 1));
    // Hours 0 to 7 and 20 to 23 get the night icon, 8 to 19 the day icon.
    TowerPanelElements::Find(bar, "DayIcon")
        .image->SetSprite("icons", IsNightHour(info.currentHourOfDay) ? "icon_night" : "icon_day");
}

// Hiding takes the strip along at once; showing leaves it hidden until the next RefreshBannerStrip
// decides.
void TowerMatchTopBar::SetShown(bool isShown) {
    bar.isVisible = isShown;
    if (!isShown) {
        bannerStrip.isVisible = false;
    }
}

// With the bar at offset 10 and height 60, a visible strip of 70 gives 70 + 70 + 4 = 144; with
// both hidden the result is 0.
float TowerMatchTopBar::TopHeight() const {
    float height = bar.isVisible ? bar.offset.y + bar.size.y : 0.0f;
    if (bannerStrip.isVisible) {
        height += bannerStrip.size.y + 4.0f;
    }
    return height;
}
