#include "view/TowerSilhouettePicker.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/TowerRandom.h"

namespace {
// Two pictures for each of `places` places, in slot order; the places listed in `empty` have none.
std::vector<TowerBuildingSillhouetteTemplateRaw> Places(int places, std::set<int> empty = {}) {
    std::vector<TowerBuildingSillhouetteTemplateRaw> templates;
    for (int slot = 0; slot < places; ++slot) {
        if (empty.count(slot) != 0) {
            continue;
        }
        for (int picture = 0; picture < 2; ++picture) {
            TowerBuildingSillhouetteTemplateRaw t;
            t.sillhouetteSlotIndex = slot;
            t.spriteNum = 1 + picture;
            templates.push_back(t);
        }
    }
    return templates;
}
}  // namespace

TEST(TowerSilhouettePicker, ShowsAShareOfThePlacesForHowFullTheBuildingIs) {
    struct Case {
        int people;
        int capacity;
        int places;
        int figures;
    };
    const Case cases[] = {
        {6, 12, 8, 4},   // half full: half the places
        {1, 12, 8, 1},   // anybody inside shows
        {0, 12, 8, 0},   // nobody, nobody
        {2, 12, 8, 1},   // less than two places' worth shows one
        {12, 12, 8, 8},  // full: every place
        {3, 12, 8, 2},
        // No capacity to divide by: a building with people inside counts as full.
        {3, 0, 8, 3},
        {20, -1, 8, 8},
        // More people than the capacity never asks for more places than there are.
        {40, 12, 8, 8},
    };
    TowerRandom random(5);
    for (const Case& c : cases) {
        const auto templates = Places(c.places);
        const auto figures = TowerSilhouettePicker::Pick(templates, c.people, c.capacity, random);
        EXPECT_EQ(static_cast<int>(figures.size()), c.figures)
            << c.people << " of " << c.capacity << " over " << c.places << " places";
        std::set<int> slots;
        int lastSlot = -1;
        for (const auto* figure : figures) {
            slots.insert(figure->sillhouetteSlotIndex);
            EXPECT_GT(figure->sillhouetteSlotIndex, lastSlot) << "in slot order";
            lastSlot = figure->sillhouetteSlotIndex;
        }
        EXPECT_EQ(slots.size(), figures.size()) << "each place once";
    }
}

TEST(TowerSilhouettePicker, APlaceWithoutPicturesShowsNobodyAndNoPicturesShowNothing) {
    TowerRandom random(9);
    const auto templates = Places(4, {1, 2});
    // Every place is chosen when full; the two without pictures stay empty.
    const auto figures = TowerSilhouettePicker::Pick(templates, 10, 10, random);
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0]->sillhouetteSlotIndex, 0);
    EXPECT_EQ(figures[1]->sillhouetteSlotIndex, 3);
    EXPECT_TRUE(TowerSilhouettePicker::Pick({}, 10, 10, random).empty());
}

TEST(TowerSilhouettePicker, TheSameDrawsGiveTheSameFigures) {
    const auto templates = Places(8);
    TowerRandom a(3);
    TowerRandom b(3);
    for (int people = 0; people <= 12; ++people) {
        const auto fa = TowerSilhouettePicker::Pick(templates, people, 12, a);
        const auto fb = TowerSilhouettePicker::Pick(templates, people, 12, b);
        ASSERT_EQ(fa.size(), fb.size());
        for (std::size_t i = 0; i < fa.size(); ++i) {
            EXPECT_EQ(fa[i], fb[i]);
        }
    }
}
