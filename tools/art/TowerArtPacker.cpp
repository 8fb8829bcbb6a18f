/*
 * Packs rectangles on shelves, which are horizontal strips as tall as the first cell put on them.
 * Each size takes the first shelf with room, else opens a new shelf on the first page with enough
 * height left, else starts a page. Page sizes are worked out at the end from the shelves in use,
 * and an empty input gives no pages.
 */
#include "TowerArtPacker.h"

#include <algorithm>
#include <numeric>

#include "TowerArtError.h"

namespace {
struct Shelf {
    int page;
    int y;
    int height;
    int usedWidth;
};
}  // namespace

TowerArtPacker::Result TowerArtPacker::Pack(const std::vector<std::pair<int, int>>& sizes, int maxPageSize,
                                            int padding) {
    const int limit = maxPageSize - padding;  // room left for the transparent margin
    // Indices are sorted instead of the sizes, so each place can be written back at its input
    // position. The stable sort keeps equal sizes in input order.
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sizes[a].second != sizes[b].second) {
            return sizes[a].second > sizes[b].second;
        }
        return sizes[a].first > sizes[b].first;
    });
    Result result;
    result.places.resize(sizes.size());
    std::vector<Shelf> shelves;
    std::vector<int> pageUsedHeight;
    for (const std::size_t i : order) {
        const int cellW = sizes[i].first + 2 * padding;
        const int cellH = sizes[i].second + 2 * padding;
        // With the default values the limit is 2046 and a cell adds 4, so the longest side that
        // fits is 2042.
        if (cellW > limit || cellH > limit) {
            throw TowerArtError("a sprite of " + std::to_string(sizes[i].first) + "x" +
                                std::to_string(sizes[i].second) + " px does not fit on a page of " +
                                std::to_string(maxPageSize) + " px");
        }
        Shelf* target = nullptr;
        // Cells come in falling height, so an open shelf is already tall enough and the width
        // decides.
        for (Shelf& shelf : shelves) {
            if (shelf.height >= cellH && shelf.usedWidth + cellW <= limit) {
                target = &shelf;
                break;
            }
        }
        if (target == nullptr) {
            int page = -1;
            for (std::size_t p = 0; p < pageUsedHeight.size(); ++p) {
                if (pageUsedHeight[p] + cellH <= limit) {
                    page = static_cast<int>(p);
                    break;
                }
            }
            if (page < 0) {
                pageUsedHeight.push_back(0);
                page = static_cast<int>(pageUsedHeight.size()) - 1;
            }
            shelves.push_back(Shelf{page, pageUsedHeight[static_cast<std::size_t>(page)], cellH, 0});
            pageUsedHeight[static_cast<std::size_t>(page)] += cellH;
            // Taken after the push_back, which may move the shelves, and used only within this
            // round.
            target = &shelves.back();
        }
        // A first sprite of 30x20 lands at 2, 2; its cell is 34 wide, so the next one on the shelf
        // starts at x = 36.
        result.places[i] = Place{target->page, target->usedWidth + padding, target->y + padding};
        target->usedWidth += cellW;
    }
    result.pageSizes.assign(pageUsedHeight.size(), {0, 0});
    // Pages shrink to what they hold: that 30x20 sprite alone makes a page of 36x26.
    for (const Shelf& shelf : shelves) {
        auto& size = result.pageSizes[static_cast<std::size_t>(shelf.page)];
        size.first = std::max(size.first, shelf.usedWidth + padding);
        size.second = std::max(size.second, shelf.y + shelf.height + padding);
    }
    return result;
}
