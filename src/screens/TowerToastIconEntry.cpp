/*
 * Makes column entries from match notices or ad income and names them by kind. Entries of one kind
 * share a name, whatever their contents.
 */
#include "screens/TowerToastIconEntry.h"

std::string TowerToastIconEntry::ElementName() const {
    switch (source) {
        case Source::BANNER_INCOME:
            return "ToastIcon_BANNER_INCOME";
        case Source::BILLBOARD_INCOME:
            return "ToastIcon_BILLBOARD_INCOME";
        case Source::MATCH_NOTICE:
            break;
    }
    return "ToastIcon_" + TowerToastIconTypeMethods::GetStringOfType(notice.iconType);
}

TowerToastIconEntry TowerToastIconEntry::Notice(const TowerNotificationIcon& icon) {
    TowerToastIconEntry entry;
    entry.notice = icon;
    return entry;
}

// The source should be one of the two incomes: with MATCH_NOTICE the name would come from the
// default notice.
TowerToastIconEntry TowerToastIconEntry::AdIncome(Source source, double money, int gems) {
    TowerToastIconEntry entry;
    entry.source = source;
    entry.money = money;
    entry.gems = gems;
    return entry;
}
