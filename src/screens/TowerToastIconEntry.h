#pragma once

#include <string>

#include "core/TowerNotificationIcon.h"

// One icon of the match screen's notification column: a matter the match raised (the quest, a gift,
// an offer, a praise, a request, a notice), or advertising income that is worth collecting.
struct TowerToastIconEntry {
    enum class Source { MATCH_NOTICE, BANNER_INCOME, BILLBOARD_INCOME };

    Source source = Source::MATCH_NOTICE;
    // The match's icon (for MATCH_NOTICE).
    TowerNotificationIcon notice;
    // The income waiting (for the ad incomes).
    double money = 0.0;
    int gems = 0;

    // The element's name in the column, one per kind: "ToastIcon_TOASTICON_QUEST", "ToastIcon_BANNER_INCOME".
    std::string ElementName() const;

    static TowerToastIconEntry Notice(const TowerNotificationIcon& icon);
    static TowerToastIconEntry AdIncome(Source source, double money, int gems);
};
