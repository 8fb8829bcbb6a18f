/*
 * Walks an element tree from the top down, replaces text keys with their translations and clears
 * them, so a second pass changes nothing.
 */
#include "screens/TowerLayoutKeyTexts.h"

#include "core/TowerTranslationManager.h"
#include "engine/TowerUiElement.h"

void TowerLayoutKeyTexts::Resolve(TowerUiElement& element, const TowerTranslationManager& texts) {
    if (element.text && !element.text->textKey.empty()) {
        element.text->text = texts.Get(element.text->textKey);
        element.text->textKey.clear();
    }
    for (const auto& child : element.Children()) {
        Resolve(*child, texts);
    }
}
