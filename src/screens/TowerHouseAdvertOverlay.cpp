/*
 * Puts a full-screen advert card on the canvas and mirrors the adverts' current state onto it. The
 * constructor makes the hidden card and wires its three buttons. Update then polls the state and,
 * while the game is to draw the advert, has Fill set the picture, sizes, texts and buttons again.
 * A click only asks the adverts to skip, finish or close; the card itself changes at the next
 * Update, when the new state is read.
 */
#include "screens/TowerHouseAdvertOverlay.h"

#include <functional>
#include <optional>
#include <string>

#include "ads/ITowerAdsPresentation.h"
#include "ads/TowerAdvertShownText.h"
#include "base/TowerError.h"
#include "core/TowerTranslationManager.h"
#include "engine/TowerUiCanvas.h"
#include "screens/TowerLayoutKeyTexts.h"
#include "screens/TowerPanelElements.h"
#include "services/TowerSoundManager.h"
#include "text/TowerTextTemplate.h"

namespace {

TowerUiElement& MakeOverlay(TowerUiCanvas& canvas) {
    const std::string name(TowerHouseAdvertOverlay::TEMPLATE_NAME);
    TowerUiElement* overlay = canvas.Instantiate(name, canvas.Root(), name);
    if (overlay == nullptr) {
        throw TowerError("layout template missing: " + name);
    }
    // Hidden until an Update finds an advert for the game to draw.
    overlay->isVisible = false;
    return *overlay;
}

// Throws for an element without a button, so a wrong layout shows up at construction and not as a
// dead button later. The action replaces the one the button had.
void OnClick(const TowerUiElement& overlay, std::string_view path, std::function<void()> action) {
    TowerUiElement& button = TowerPanelElements::Find(overlay, path);
    if (!button.button) {
        throw TowerError("layout element is not a button: " + button.Path());
    }
    button.button->onClick = std::move(action);
}

}  // namespace

TowerHouseAdvertOverlay::TowerHouseAdvertOverlay(TowerUiCanvas& canvas, ITowerAdsPresentation& ads,
                                                 const TowerTranslationManager& translations,
                                                 TowerSoundManager& soundManager)
    : adverts(ads), texts(translations), sound(soundManager), overlay(MakeOverlay(canvas)) {
    TowerLayoutKeyTexts::Resolve(overlay, texts);
    // The handlers capture this, so the object must stay where it is for as long as its buttons
    // can be clicked. In each of them the sound depends on the adverts accepting the request; a
    // refused click stays silent.
    OnClick(overlay, "Card/Skip", [this] {
        if (adverts.SkipVideo()) {
            sound.PlaySoundButtonCancel();
        }
    });
    OnClick(overlay, "Card/Finish", [this] {
        if (adverts.FinishVideo()) {
            sound.PlaySoundButton();
        }
    });
    OnClick(overlay, "Card/Close", [this] {
        if (adverts.CloseInterstitial()) {
            sound.PlaySoundButtonCancel();
        }
    });
}

void TowerHouseAdvertOverlay::Update() {
    const std::optional<TowerFullScreenAdvertNow> advert = adverts.GetFullScreenAdvertNow();
    overlay.isVisible = advert && advert->isDrawnByGame;
    // The card can be visible here only if advert holds a value, so it may be dereferenced.
    if (overlay.isVisible) {
        Fill(overlay, *advert, texts);
    }
}

bool TowerHouseAdvertOverlay::IsShowing() const {
    return overlay.isVisible;
}

void TowerHouseAdvertOverlay::Fill(TowerUiElement& overlay, const TowerFullScreenAdvertNow& advert,
                                   const TowerTranslationManager& texts) {
    const bool isVideo = advert.kind == TowerAdKind::REWARDED_VIDEO;
    const TowerAdvertCreative& creative = advert.creative;
    TowerUiElement& picture = TowerPanelElements::Find(overlay, "Card/Picture");
    // The name is split at its first slash: "ui/poster" gives the folder "ui" and the sprite
    // "poster". A name without a slash hides the picture.
    const std::size_t slash = creative.pictureName.find('/');
    picture.isVisible = slash != std::string::npos;
    // Update calls this each frame, so the sprite is set only when its name differs from the one
    // in place.
    if (picture.isVisible && picture.image &&
        picture.image->folder + "/" + picture.image->spriteName != creative.pictureName) {
        picture.image->SetSprite(creative.pictureName.substr(0, slash),
                                 creative.pictureName.substr(slash + 1));
    }
    // The video's poster is wide, the interstitial's picture tall: each keeps its shape.
    picture.size = isVideo ? TowerVec2{432.0f, 243.0f} : TowerVec2{264.0f, 440.0f};
    TowerPanelElements::Find(overlay, "Card").size.y = isVideo ? 580.0f : 760.0f;
    // The texts hang below the picture, so they move with its height: title, body and countdown
    // start at 316, 384 and 446 for a video, and at 512, 580 and 642 for an interstitial.
    const float textsTop = isVideo ? 316.0f : 512.0f;
    TowerPanelElements::Find(overlay, "Card/Title").offset.y = textsTop;
    TowerPanelElements::Find(overlay, "Card/Body").offset.y = textsTop + 68.0f;
    TowerPanelElements::Find(overlay, "Card/Countdown").offset.y = textsTop + 130.0f;

    TowerPanelElements::SetText(overlay, "Card/Title", TowerAdvertShownText::Of(creative.title, texts));
    TowerPanelElements::SetText(overlay, "Card/Body", TowerAdvertShownText::Of(creative.body, texts));
    std::string countdown;
    if (isVideo) {
        countdown = advert.canFinish ? texts.Get("ELEM_TextAdvertVideoEarned")
                                     : TowerTextTemplate::Fill(texts.Get("ELEM_TextAdvertVideoCountdown"),
                                                               {std::to_string(advert.videoSecondsLeft)});
    }
    TowerPanelElements::SetVisible(overlay, "Card/Countdown", isVideo);
    TowerPanelElements::SetText(overlay, "Card/Countdown", countdown);
    // Skip gives way to Finish once the video can be finished, even if canSkip is still true, so
    // the two never show together.
    TowerPanelElements::SetVisible(overlay, "Card/Skip", isVideo && advert.canSkip && !advert.canFinish);
    TowerPanelElements::SetVisible(overlay, "Card/Finish", isVideo && advert.canFinish);
    TowerPanelElements::SetVisible(overlay, "Card/Close", !isVideo && advert.canClose);
    // One wording serves both buttons, since Finish belongs to the video and Close to the
    // interstitial.
    const std::string action = TowerAdvertShownText::Of(creative.callToAction, texts);
    TowerPanelElements::SetText(overlay, "Card/Finish/Text", action);
    TowerPanelElements::SetText(overlay, "Card/Close/Text", action);
}
