/*
 * Turns a head count into a set of pictures. Pick takes the number of places from the last
 * template, asks CountOfFigures how many to fill, draws that many different places at random, and
 * then draws one picture for each. The result can be shorter than the count when a chosen place
 * has no picture.
 */
#include "view/TowerSilhouettePicker.h"

#include <algorithm>

#include "platform/TowerRandom.h"

namespace {
constexpr int DRAWS_PER_PLACE = 10;
}  // namespace

// The fraction is cut off, not rounded: 5 people of 10 over 4 places give 2, while 1 of 10 gives
// 0.4, cut to 0 and then raised to 1.
int TowerSilhouettePicker::CountOfFigures(int peopleInside, int capacity, int places) {
    if (peopleInside <= 0 || places <= 0) {
        return 0;
    }
    int share = places;
    if (capacity > 0) {
        share = static_cast<int>(static_cast<float>(peopleInside) / static_cast<float>(capacity) *
                                 static_cast<float>(places));
    }
    if (peopleInside == 1 || share < 2) {
        share = std::max(share, 1);
    }
    // The cap by places matters when a building is overfull: 20 people of 10 over 4 places give a
    // share of 8, cut to 4.
    return std::min({peopleInside, share, places});
}

std::vector<const TowerBuildingSillhouetteTemplateRaw*> TowerSilhouettePicker::Pick(
    std::span<const TowerBuildingSillhouetteTemplateRaw> templates, int peopleInside, int capacity,
    TowerRandom& cosmeticRandom) {
    std::vector<const TowerBuildingSillhouetteTemplateRaw*> figures;
    if (templates.empty()) {
        return figures;
    }
    // This relies on slot order: the last template must carry the highest slot, or higher ones
    // would fall outside the array.
    const int places = templates.back().sillhouetteSlotIndex + 1;
    const int wanted = CountOfFigures(peopleInside, capacity, places);
    if (wanted == 0) {
        return figures;
    }
    std::vector<bool> chosen(static_cast<std::size_t>(places), false);
    int chosenCount = 0;
    for (int draw = 0; draw < DRAWS_PER_PLACE * places && chosenCount < wanted; ++draw) {
        const auto slot = static_cast<std::size_t>(cosmeticRandom.Range(0, places));
        if (!chosen[slot]) {
            chosen[slot] = true;
            ++chosenCount;
        }
    }
    // Repeated draws can use up the limit before enough places are found; the first places are
    // then taken, so the count still holds.
    if (chosenCount < wanted) {
        std::fill(chosen.begin(), chosen.end(), false);
        std::fill(chosen.begin(), chosen.begin() + wanted, true);
    }
    for (int slot = 0; slot < places; ++slot) {
        if (!chosen[static_cast<std::size_t>(slot)]) {
            continue;
        }
        std::vector<const TowerBuildingSillhouetteTemplateRaw*> alternatives;
        for (const auto& t : templates) {
            if (t.sillhouetteSlotIndex == slot) {
                alternatives.push_back(&t);
            }
        }
        // A place without pictures shows nobody.
        if (!alternatives.empty()) {
            figures.push_back(alternatives[static_cast<std::size_t>(
                cosmeticRandom.Range(0, static_cast<int>(alternatives.size())))]);
        }
    }
    return figures;
}
