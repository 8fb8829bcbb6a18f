/*
 * Picks an advert text's words: a set key wins over any supplied text.
 */
#include "ads/TowerAdvertShownText.h"

#include "core/TowerTranslationManager.h"

std::string TowerAdvertShownText::Of(const TowerAdvertText& text, const TowerTranslationManager& texts) {
    return text.textKey.empty() ? text.suppliedText : texts.Get(text.textKey);
}
