/*
 * Packs lists of sizes and checks the geometry of the result rather than exact positions, so
 * another packing strategy passes as long as it keeps the rules. CheckPacking holds those rules;
 * two tests feed it a random mix and a set that overflows one page, and the last expects an error
 * for a sprite that cannot fit.
 */
#include "TowerArtPacker.h"

#include <gtest/gtest.h>

#include "TowerArtError.h"
#include "TowerArtRandom.h"

namespace {
// A sprite's box including its padding, with x1 and y1 just past the end: a sprite 10 px wide at x
// 2 with padding 2 spans 0 to 14.
struct Cell {
    int page;
    int x0;
    int y0;
    int x1;
    int y1;
};

// Checks the packing rules for any set of sizes; returns the cells with their padding.
std::vector<Cell> CheckPacking(const std::vector<std::pair<int, int>>& sizes, int maxPage, int padding) {
    const TowerArtPacker::Result result = TowerArtPacker::Pack(sizes, maxPage, padding);
    EXPECT_EQ(result.places.size(), sizes.size());
    std::vector<Cell> cells;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const TowerArtPacker::Place& p = result.places[i];
        const auto [pageW, pageH] = result.pageSizes.at(static_cast<std::size_t>(p.page));
        EXPECT_LE(pageW, maxPage);
        EXPECT_LE(pageH, maxPage);
        EXPECT_GE(p.x - padding, 0) << i;
        EXPECT_GE(p.y - padding, 0) << i;
        // The padding ring stays on the page, and a transparent margin remains beyond it.
        EXPECT_LE(p.x + sizes[i].first + 2 * padding, pageW) << i;
        EXPECT_LE(p.y + sizes[i].second + 2 * padding, pageH) << i;
        cells.push_back({p.page, p.x - padding, p.y - padding, p.x + sizes[i].first + padding,
                         p.y + sizes[i].second + padding});
    }
    for (std::size_t a = 0; a < cells.size(); ++a) {
        for (std::size_t b = a + 1; b < cells.size(); ++b) {
            const Cell& p = cells[a];
            const Cell& q = cells[b];
            // The strict comparisons let cells touch: one ending at x 14 and one starting there
            // share no pixel.
            const bool overlap = p.page == q.page && p.x0 < q.x1 && q.x0 < p.x1 && p.y0 < q.y1 && q.y0 < p.y1;
            EXPECT_FALSE(overlap) << "sprites " << a << " and " << b << " overlap with their padding";
        }
    }
    return cells;
}
}  // namespace

TEST(TowerArtPacker, PlacesMixedSizesWithoutOverlapInsideTheirPages) {
    TowerArtRandom random(42);
    std::vector<std::pair<int, int>> sizes;
    for (int i = 0; i < 300; ++i) {
        sizes.emplace_back(static_cast<int>(random.Range(1, 200)), static_cast<int>(random.Range(1, 120)));
    }
    // Two long strips that nearly span a page, one in each direction: 1000 px plus padding takes
    // 1004 of 1024.
    sizes.emplace_back(1000, 40);
    sizes.emplace_back(30, 1000);
    CheckPacking(sizes, 1024, 2);
}

TEST(TowerArtPacker, OpensAnotherPageWhenOneIsFull) {
    // Cells of 504 px: four fit across a 2048 page and four down, so 17 need a second page.
    const std::vector<std::pair<int, int>> sizes(17, {500, 500});
    const std::vector<Cell> cells = CheckPacking(sizes, 2048, 2);
    int onSecond = 0;
    for (const Cell& cell : cells) {
        onSecond += cell.page == 1 ? 1 : 0;
    }
    EXPECT_EQ(onSecond, 1);
    // Called without page size and padding, so the defaults must give two pages as well.
    EXPECT_EQ(TowerArtPacker::Pack(sizes).pageSizes.size(), 2u);
}

TEST(TowerArtPacker, RefusesASpriteLargerThanAPage) {
    try {
        // 2046 + 2 * 2 is 2050, over 2048, and the error has to name this size, not the 10x10 one
        // that fits.
        TowerArtPacker::Pack({{10, 10}, {2046, 10}});
        FAIL() << "a sprite of 2046 px with 2 px of padding on each side cannot fit 2048";
    } catch (const TowerArtError& e) {
        EXPECT_NE(std::string(e.what()).find("2046x10 px does not fit"), std::string::npos) << e.what();
    }
}
