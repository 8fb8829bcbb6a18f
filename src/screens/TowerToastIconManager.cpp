/*
 * Keeps one button per kind of pending matter in the column, matched from one refresh to the next
 * by element name. Update limits the rate and calls Refresh, which removes, adds and updates the
 * records in shownIcons and redraws them through Draw. A tap finds its record by name and hands
 * the entry to the callback. The records point at elements in the column, so an element and its
 * record must go together.
 */
#include "screens/TowerToastIconManager.h"

#include <algorithm>

#include "base/TowerError.h"
#include "engine/TowerUiCanvas.h"
#include "screens/TowerPanelElements.h"
#include "screens/TowerToastIconLook.h"

namespace {

// An empty sprite name hides the part. The sprite is set only when it differs, so redrawing the
// same look leaves the image alone.
void ShowSprite(const TowerUiElement& icon, std::string_view path, const std::string& sprite) {
    TowerUiElement& part = TowerPanelElements::Find(icon, path);
    part.isVisible = !sprite.empty();
    if (part.isVisible && part.image && part.image->spriteName != sprite) {
        part.image->SetSprite("icons", sprite);
    }
}

}  // namespace

TowerToastIconManager::TowerToastIconManager(TowerUiCanvas& uiCanvas,
                                             const TowerTranslationManager& translations, OnTapped tapped)
    : canvas(uiCanvas),
      texts(translations),
      onTapped(std::move(tapped)),
      column([&uiCanvas]() -> TowerUiElement& {
          // A reference member must be bound in the initialiser list, so the lookup runs here and
          // throws before a null pointer could be dereferenced.
          TowerUiElement* found = uiCanvas.Find(COLUMN_NAME);
          if (found == nullptr) {
              throw TowerError("layout element missing: " + std::string(COLUMN_NAME));
          }
          return *found;
      }()) {
    if (!canvas.HasTemplate(TEMPLATE_NAME)) {
        throw TowerError("layout template missing: " + std::string(TEMPLATE_NAME));
    }
    // A screen starts with an empty column; the matters still pending come back at the first update.
    column.ClearChildren();
}

void TowerToastIconManager::Update(float nowSeconds,
                                   const std::function<std::vector<TowerToastIconEntry>()>& pendingNow) {
    // The start value of -99 lets the first call through on a clock that starts at zero. The
    // pending list is built only past this check, not every frame.
    if (nowSeconds - lastUpdateSeconds < UPDATE_EVERY_SECONDS) {
        return;
    }
    Refresh(nowSeconds, pendingNow());
}

void TowerToastIconManager::Refresh(float nowSeconds, const std::vector<TowerToastIconEntry>& pending) {
    // Set here and not in Update, so a direct Refresh after a tap also restarts the half-second
    // wait.
    lastUpdateSeconds = nowSeconds;
    // Gone matters first, then new ones at the bottom; the others keep their places.
    for (auto it = shownIcons.begin(); it != shownIcons.end();) {
        const std::string name = it->entry.ElementName();
        const bool isPending =
            std::any_of(pending.begin(), pending.end(),
                        [&name](const TowerToastIconEntry& e) { return e.ElementName() == name; });
        if (isPending) {
            ++it;
            continue;
        }
        // The element is removed while its record still holds the pointer. erase returns the next
        // record, so this branch must not advance the iterator itself.
        column.RemoveChild(it->element);
        it = shownIcons.erase(it);
    }
    for (const TowerToastIconEntry& entry : pending) {
        const std::string name = entry.ElementName();
        // Records added earlier in this loop are found too, so a second pending entry of the same
        // name updates the first one's button instead of making another.
        auto shown = std::find_if(shownIcons.begin(), shownIcons.end(),
                                  [&name](const Shown& s) { return s.entry.ElementName() == name; });
        if (shown == shownIcons.end()) {
            TowerUiElement* element = canvas.Instantiate(TEMPLATE_NAME, column, name);
            if (element == nullptr || !element->button) {
                throw TowerError("layout template is not a button: " + std::string(TEMPLATE_NAME));
            }
            // Captures the name and not the record, whose address changes when the vector grows or
            // erases.
            element->button->onClick = [this, name] { HandleTap(name); };
            shownIcons.push_back({entry, element, nowSeconds});
            Draw(shownIcons.back(), nowSeconds);
            continue;
        }
        // What a tap acts on is always the latest; the picture changes only when its kind changes over time.
        shown->entry = entry;
        // When refreshes come from Update, at least 0.5 s apart, the 1.3 s are usually reached at
        // the third one, about 1.5 s after the last drawing.
        if (IsRedrawnOverTime(entry) && nowSeconds - shown->lastDrawnSeconds >= REDRAW_EVERY_SECONDS) {
            Draw(*shown, nowSeconds);
        }
    }
}

void TowerToastIconManager::Draw(Shown& shown, float nowSeconds) {
    shown.lastDrawnSeconds = nowSeconds;
    const TowerToastIconLook look = TowerToastIconLook::Of(shown.entry, texts);
    TowerUiElement& icon = *shown.element;
    icon.image->SetSprite("icons", look.background);
    ShowSprite(icon, "Picture", look.picture);
    ShowSprite(icon, "Mark", look.mark);
    TowerUiElement& pie = TowerPanelElements::Find(icon, "Pie");
    pie.isVisible = look.pieFill >= 0.0f;
    if (pie.image) {
        // The -1 of a hidden pie is raised to 0, so the image never gets a negative fill.
        pie.image->fillAmount = std::max(look.pieFill, 0.0f);
    }
    TowerPanelElements::SetVisible(icon, "Label", !look.label.empty());
    TowerPanelElements::SetText(icon, "Label/Text", look.label);
}

void TowerToastIconManager::HandleTap(const std::string& elementName) {
    const auto shown = std::find_if(shownIcons.begin(), shownIcons.end(), [&elementName](const Shown& s) {
        return s.entry.ElementName() == elementName;
    });
    // A tap whose record has gone, or one without a callback set, does nothing.
    if (shown != shownIcons.end() && onTapped) {
        // A copy: the tap's handler may refresh the column, which can remove this icon.
        const TowerToastIconEntry entry = shown->entry;
        onTapped(entry);
    }
}

void TowerToastIconManager::SetShown(bool isShown) {
    column.isVisible = isShown;
}

std::vector<std::string> TowerToastIconManager::ShownIconNames() const {
    std::vector<std::string> names;
    for (const Shown& shown : shownIcons) {
        names.push_back(shown.element->name);
    }
    return names;
}

// The incomes have fixed looks, so only notices can qualify. A kind whose look comes to depend on
// changing fields must be listed here, or its icon keeps the first drawing.
bool TowerToastIconManager::IsRedrawnOverTime(const TowerToastIconEntry& entry) {
    if (entry.source != TowerToastIconEntry::Source::MATCH_NOTICE) {
        return false;
    }
    const TowerToastIconType type = entry.notice.iconType;
    return type == TowerToastIconType::TOASTICON_QUEST || type == TowerToastIconType::TOASTICON_WATCH_VIDEO ||
           type == TowerToastIconType::TOASTICON_NEW_MISSING_BUILDING;
}
