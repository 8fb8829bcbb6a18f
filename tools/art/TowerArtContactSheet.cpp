/*
 * Draws sprites with their names onto one PNG, in rows under a heading for each folder. A first
 * pass sorts the sprites and gives each a cell, which settles the size of the sheet; only then can
 * the cairo surface be created and the headings, checkers, pictures and labels be drawn. Cells
 * refer back to the sprite and image lists by index, so those two lists must run in parallel.
 */
#include "TowerArtContactSheet.h"

#include <algorithm>
#include <numeric>

#include <cairo.h>

#include "TowerArtError.h"
#include "TowerArtFont.h"
#include "TowerArtSpriteDef.h"
#include "TowerArtSpriteInstance.h"

namespace {
constexpr int SHEET_WIDTH = 2400;
constexpr int REVIEW_WIDTH = 1560;  // zoomed review sheets fit a screen
constexpr int MARGIN = 16;
constexpr int GAP = 14;
// Limit for a picture's longer side at zoom 1; it is multiplied by the zoom.
constexpr int MAX_PICTURE = 400;
constexpr double LABEL_SIZE = 9.0;
constexpr double LABEL_LINE = 1.3;
constexpr int LABEL_HEIGHT = 18;
constexpr double HEADING_SIZE = 22.0;
constexpr int HEADING_HEIGHT = 44;
constexpr int CHECKER = 8;

// Place of one sprite on the sheet. The picture size is what gets drawn, while width and height
// also cover the label.
struct Cell {
    std::size_t index;
    double pictureScale;
    int pictureW;
    int pictureH;
    int width;
    int height;
    int x = 0;
    int y = 0;
};
}  // namespace

void TowerArtContactSheet::Write(const std::vector<const TowerArtSpriteInstance*>& sprites,
                                 const std::vector<const TowerArtImage*>& images, const TowerArtFont& font,
                                 const std::filesystem::path& path, int zoom) {
    // Sorts indices instead of the lists, so that sprites and images stay matched. Sorting by
    // folder first puts each folder in one run, which the heading logic below depends on.
    std::vector<std::size_t> order(sprites.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sprites[a]->def->folder != sprites[b]->def->folder) {
            return sprites[a]->def->folder < sprites[b]->def->folder;
        }
        return sprites[a]->name < sprites[b]->name;
    });
    // Layout first, to know the sheet's height.
    std::vector<Cell> cells;
    std::vector<std::pair<std::string, int>> headings;
    int x = MARGIN;
    int y = MARGIN;
    int rowHeight = 0;
    std::string folder;
    for (const std::size_t i : order) {
        const TowerArtImage& image = *images[i];
        if (sprites[i]->def->folder != folder) {
            folder = sprites[i]->def->folder;
            // Closes the last row of the previous folder. Before the first heading there is no
            // row, so no gap is added.
            y += rowHeight + (rowHeight > 0 ? GAP : 0);
            headings.emplace_back(folder, y);
            y += HEADING_HEIGHT;
            x = MARGIN;
            rowHeight = 0;
        }
        // Scale for this picture, at most the zoom. At zoom 1 an 800x200 picture gets 400 / 800 =
        // 0.5 and is drawn 400x100; at zoom 3 a 100x50 one gets min(3, 1200 / 100) = 3 and is
        // drawn 300x150.
        const double shrink = std::min(
            static_cast<double>(std::max(1, zoom)),
            static_cast<double>(MAX_PICTURE * std::max(1, zoom)) / std::max(image.Width(), image.Height()));
        // The casts round down, so a 1000x2 picture at 0.4 would get height 0 without the lower
        // bound of 1.
        Cell cell{i,
                  shrink,
                  std::max(1, static_cast<int>(image.Width() * shrink)),
                  std::max(1, static_cast<int>(image.Height() * shrink)),
                  0,
                  0};
        const int labelW = static_cast<int>(font.Measure(sprites[i]->name, LABEL_SIZE)) + 4;
        cell.width = std::max(cell.pictureW, labelW);
        cell.height = cell.pictureH + LABEL_HEIGHT;
        // Starts a new row when the cell would cross the right margin. A cell already at the left
        // margin stays there even if it is too wide, since a new row would give it no more room.
        if (x + cell.width > (zoom > 1 ? REVIEW_WIDTH : SHEET_WIDTH) - MARGIN && x > MARGIN) {
            x = MARGIN;
            y += rowHeight + GAP;
            rowHeight = 0;
        }
        cell.x = x;
        cell.y = y;
        x += cell.width + GAP;
        rowHeight = std::max(rowHeight, cell.height);
        cells.push_back(cell);
    }
    const int height = y + rowHeight + MARGIN;
    // The sheet is only as wide as its content, and grows past the row limit for an oversized cell
    // or a long heading.
    int width = MARGIN;
    for (const Cell& cell : cells) {
        width = std::max(width, cell.x + cell.width + MARGIN);
    }
    for (const auto& [name, top] : headings) {
        width = std::max(width, MARGIN * 2 + static_cast<int>(font.Measure(name, HEADING_SIZE)));
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.93, 0.94, 0.95);
    cairo_paint(cr);
    const TowerArtColor ink{0.15, 0.2, 0.22, 1.0};
    for (const auto& [name, top] : headings) {
        font.Draw(cr, MARGIN, top + 10, HEADING_SIZE, 2.6, ink, name, TowerArtFont::Align::LEFT);
    }
    for (const Cell& cell : cells) {
        const TowerArtImage& image = *images[cell.index];
        // Neutral checker under the picture shows its transparent parts.
        for (int cy = 0; cy < cell.pictureH; cy += CHECKER) {
            for (int cx = 0; cx < cell.pictureW; cx += CHECKER) {
                const bool dark = ((cx / CHECKER) + (cy / CHECKER)) % 2 == 1;
                cairo_set_source_rgb(cr, dark ? 0.72 : 0.82, dark ? 0.72 : 0.82, dark ? 0.74 : 0.84);
                // Tiles at the right and bottom edges are cut to the picture: a width of 20 gives
                // tiles of 8, 8 and 4.
                cairo_rectangle(cr, cell.x + cx, cell.y + cy, std::min(CHECKER, cell.pictureW - cx),
                                std::min(CHECKER, cell.pictureH - cy));
                cairo_fill(cr);
            }
        }
        // Cairo takes a non-const pointer, but the surface is used only as a source. It borrows
        // the pixels without copying them, so the image must outlive it; the stride means rows
        // without padding.
        auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.Data()));
        cairo_surface_t* picture = cairo_image_surface_create_for_data(
            data, CAIRO_FORMAT_ARGB32, image.Width(), image.Height(), image.Width() * 4);
        cairo_save(cr);
        cairo_translate(cr, cell.x, cell.y);
        cairo_scale(cr, cell.pictureScale, cell.pictureScale);
        cairo_set_source_surface(cr, picture, 0, 0);
        // The filter belongs to the current source pattern, so it must be set after the source.
        // Nearest keeps enlarged pixels sharp, while shrinking needs smoothing.
        cairo_pattern_set_filter(cairo_get_source(cr),
                                 cell.pictureScale < 1.0 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        // Also drops the context's reference to the picture, so the destroy below releases it.
        cairo_restore(cr);
        cairo_surface_destroy(picture);
        font.Draw(cr, cell.x + 1, cell.y + cell.pictureH + 5, LABEL_SIZE, LABEL_LINE, ink,
                  sprites[cell.index]->name, TowerArtFont::Align::LEFT);
    }
    cairo_destroy(cr);
    // The status is kept so that the surface can be freed before the throw.
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.string().c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw TowerArtError("cannot write " + path.string() + ": " + cairo_status_to_string(status), true);
    }
}
