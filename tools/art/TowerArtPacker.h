#pragma once

#include <utility>
#include <vector>

// Places sprites on atlas pages: tallest first on shelves, each sprite in a cell with `padding`
// pixels on every side (filled by edge extrusion), pages at most `maxPageSize` square. Every page
// keeps a transparent margin of `padding` pixels at its right and bottom.
class TowerArtPacker {
  public:
    static constexpr int PADDING = 2;
    static constexpr int MAX_PAGE_SIZE = 2048;

    struct Place {
        int page = 0;
        int x = 0;  // the sprite's own top-left, inside its padding
        int y = 0;
    };
    struct Result {
        std::vector<Place> places;                   // in the order of the sizes given
        std::vector<std::pair<int, int>> pageSizes;  // width, height
    };

    // Throws TowerArtError when a sprite with its padding cannot fit on a page.
    static Result Pack(const std::vector<std::pair<int, int>>& sizes, int maxPageSize = MAX_PAGE_SIZE,
                       int padding = PADDING);
};
