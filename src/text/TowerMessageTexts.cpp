/*
 * Joins the four subject groups into one table on first use and finds messages by id through an
 * index built from that table.
 */
#include "text/TowerMessageTexts.h"

#include <map>
#include <vector>

std::span<const TowerLocalizedText> TowerMessageTexts::All() {
    static const std::vector<TowerLocalizedText> rows = [] {
        std::vector<TowerLocalizedText> all;
        for (const auto group : {GeneralRows(), TutorialRows(), TowerRows(), BuildingRows()}) {
            all.insert(all.end(), group.begin(), group.end());
        }
        return all;
    }();
    return rows;
}

const TowerLocalizedText* TowerMessageTexts::Find(std::string_view id) {
    static const std::map<std::string_view, const TowerLocalizedText*> byId = [] {
        std::map<std::string_view, const TowerLocalizedText*> map;
        for (const TowerLocalizedText& row : All()) {
            // The pointers stay valid because the static vector behind All() never changes; of
            // repeated ids the first would be kept.
            map.emplace(row.id, &row);
        }
        return map;
    }();
    const auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}
