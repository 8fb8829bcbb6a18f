/*
 * Maps an icon entry to the sprites, label and pie fill that draw it. The two incomes have fixed
 * looks chosen by source; match notices go on to NoticeLook, where some kinds work out the label,
 * mark, picture or pie from the notice's fields. Nothing is kept between calls, so a changed
 * notice shows only once its look is asked for again.
 */
#include "screens/TowerToastIconLook.h"

#include <algorithm>

#include "core/TowerTranslationManager.h"
#include "screens/TowerGemCountText.h"
#include "screens/TowerToastIconEntry.h"
#include "text/TowerTextTemplate.h"

namespace {

constexpr const char* BG_ORANGE = "toasticon_bg_orange";
constexpr const char* BG_BLUE = "toasticon_bg_blue";
constexpr const char* BG_GREEN = "toasticon_bg_green";
constexpr const char* BG_RED = "toasticon_bg_red";
constexpr const char* MARK_EXCLAMATION = "icon_mark_exclamation";
constexpr const char* MARK_CHECK = "icon_mark_check";
constexpr const char* MARK_MONEY = "icon_mark_money";

std::string Filled(const TowerTranslationManager& texts, const char* key, int value) {
    return TowerTextTemplate::Fill(texts.Get(key), {std::to_string(value)});
}

// The braces below follow the field order of TowerToastIconLook: background, picture, mark, label,
// pie. Reordering the strings there would still compile and mix up the parts. A type without a
// case keeps the default look, with empty names and no pie.
TowerToastIconLook NoticeLook(const TowerNotificationIcon& icon, const TowerTranslationManager& texts) {
    using T = TowerToastIconType;
    TowerToastIconLook look;
    switch (icon.iconType) {
        case T::TOASTICON_QUEST:
            look = {BG_ORANGE, "icon_quest", "", "", -1.0f};
            // Time left wins over progress: above zero minutes the label carries the countdown and
            // the pie stays hidden at -1.
            if (icon.questTimeLeftMinutes > 0) {
                look.mark = MARK_EXCLAMATION;
                look.label = Filled(texts, "ELEM_TextToastIconMinutes", icon.questTimeLeftMinutes);
            } else {
                // 45 percent fills 0.45 of the pie. The clamp also keeps a negative percentage
                // from reading as a hidden pie; at 0 percent the pie is visible but empty.
                look.pieFill = std::clamp(static_cast<float>(icon.questProgressPercent) / 100.0f, 0.0f, 1.0f);
                look.mark = icon.questProgressPercent >= 100 ? MARK_CHECK : "";
            }
            break;
        case T::TOASTICON_WATCH_VIDEO:
            // The pie is the offer's time left.
            look = {BG_BLUE, "icon_video", "", "", std::clamp(1.0f - icon.progressFactor, 0.0f, 1.0f)};
            break;
        case T::TOASTICON_FREE_GIFT:
            look = {BG_GREEN, "icon_gift", MARK_MONEY, "", -1.0f};
            break;
        case T::TOASTICON_UNLOCKED_BUILDING:
            look = {BG_GREEN, "icon_unlocked_building", MARK_EXCLAMATION, "", -1.0f};
            break;
        case T::TOASTICON_GREAT_WORK:
            look = {BG_GREEN, "icon_great_work", MARK_MONEY, "", -1.0f};
            break;
        case T::TOASTICON_NEW_MISSING_BUILDING:
            look = {BG_ORANGE, icon.isRedFace ? "icon_face_red" : "icon_face_yellow", MARK_EXCLAMATION, "",
                    -1.0f};
            // A count of 25 is passed on as 19; zero or less leaves the label empty and so hidden.
            if (icon.missingCount > 0) {
                look.label = TowerGemCountText::Of(
                    std::min(icon.missingCount, TowerToastIconLook::MISSING_COUNT_SHOWN_MAX));
            }
            break;
        case T::TOASTICON_DOUBLE_INCOME_ACTIVE:
            look = {BG_GREEN, "icon_double_income", MARK_MONEY, "", -1.0f};
            break;
        case T::TOASTICON_FLOOR_UNREACHABLE:
            look = {BG_RED, "icon_floor_unreachable", MARK_EXCLAMATION, "", -1.0f};
            break;
    }
    return look;
}

}  // namespace

TowerToastIconLook TowerToastIconLook::Of(const TowerToastIconEntry& entry,
                                          const TowerTranslationManager& texts) {
    switch (entry.source) {
        case TowerToastIconEntry::Source::BANNER_INCOME:
            return {BG_BLUE, "icon_income", MARK_MONEY, "", -1.0f};
        case TowerToastIconEntry::Source::BILLBOARD_INCOME:
            return {BG_BLUE, "icon_money_stack", MARK_MONEY, "", -1.0f};
        case TowerToastIconEntry::Source::MATCH_NOTICE:
            break;
    }
    return NoticeLook(entry.notice, texts);
}
