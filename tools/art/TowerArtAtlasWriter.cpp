/*
 * Packs one scale's sprite pictures into atlas pages and saves them as PNG files, with a JSON
 * index that says where each sprite lies. Write gets the places from the packer, copies the
 * pictures in, removes the old pages of that scale, saves the new ones and writes the index last.
 * Sprites, pictures and places are matched by position alone, so the three lists must keep the
 * same order.
 */
#include "TowerArtAtlasWriter.h"

#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "TowerArtError.h"
#include "TowerArtPacker.h"
#include "TowerArtPngFile.h"
#include "TowerArtSpriteDef.h"
#include "TowerArtSpriteInstance.h"

namespace {
constexpr int INDEX_FORMAT = 1;
constexpr int PIXELS_PER_UNIT_AT_1X = 32;

void RemoveStalePages(const std::filesystem::path& folder, int scale) {
    const std::string prefix = fmt::format("sprites@{}x_", scale);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && entry.path().extension() == ".png") {
            std::filesystem::remove(entry.path(), error);
        }
    }
}
}  // namespace

std::string TowerArtAtlasWriter::IndexFileName(int scale) {
    return fmt::format("sprites@{}x.json", scale);
}

std::string TowerArtAtlasWriter::PageFileName(int scale, int page) {
    return fmt::format("sprites@{}x_{}.png", scale, page);
}

int TowerArtAtlasWriter::Write(const std::vector<const TowerArtSpriteInstance*>& sprites,
                               const std::vector<TowerArtImage>& images, int scale,
                               const std::filesystem::path& folder) {
    std::vector<std::pair<int, int>> sizes;
    sizes.reserve(images.size());
    for (const TowerArtImage& image : images) {
        sizes.emplace_back(image.Width(), image.Height());
    }
    const TowerArtPacker::Result packed = TowerArtPacker::Pack(sizes);
    std::vector<TowerArtImage> pages;
    for (const auto& [w, h] : packed.pageSizes) {
        pages.emplace_back(w, h);
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        const TowerArtPacker::Place& place = packed.places[i];
        TowerArtImage& page = pages[static_cast<std::size_t>(place.page)];
        page.Blit(images[i], place.x, place.y);
        // Repeats the border pixels into the padding, so that filtered sampling at a sprite's edge
        // does not pick up a neighbour or empty space.
        page.ExtrudeEdges(place.x, place.y, images[i].Width(), images[i].Height(), TowerArtPacker::PADDING);
    }
    RemoveStalePages(folder, scale);
    nlohmann::json pageNames = nlohmann::json::array();
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::string name = PageFileName(scale, static_cast<int>(p));
        TowerArtPngFile::Write(pages[p], folder / name);
        pageNames.push_back(name);
    }
    // One sprite per line: the index stays readable and diffs well.
    std::string text =
        fmt::format("{{\"format\":{},\"scale\":{},\"pixelsPerUnit\":{},\"pages\":{},\n\"sprites\":{{\n",
                    INDEX_FORMAT, scale, PIXELS_PER_UNIT_AT_1X * scale, pageNames.dump());
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const TowerArtSpriteDef& def = *sprites[i]->def;
        const TowerArtPacker::Place& place = packed.places[i];
        // The ordered variant keeps the keys in the order they are set here.
        nlohmann::ordered_json entry;
        entry["folder"] = def.folder;
        entry["page"] = place.page;
        entry["x"] = place.x;
        entry["y"] = place.y;
        entry["w"] = images[i].Width();
        entry["h"] = images[i].Height();
        entry["pivot"] = {def.pivotX, def.pivotY};
        entry["opaque"] = images[i].IsOpaque();
        // The slice is given in 1x pixels: a border of 4 becomes 8 at scale 2. Sprites without one
        // get no "slice" key.
        if (def.slice) {
            const auto& s = *def.slice;
            entry["slice"] = {s[0] * scale, s[1] * scale, s[2] * scale, s[3] * scale};
        }
        // Going through json quotes and escapes the name.
        text += nlohmann::json(sprites[i]->name).dump() + ":" + entry.dump();
        text += i + 1 < sprites.size() ? ",\n" : "\n";
    }
    text += "}}\n";
    const std::filesystem::path indexPath = folder / IndexFileName(scale);
    // Binary mode keeps "\n" as one byte on every platform.
    std::ofstream out(indexPath, std::ios::binary);
    out << text;
    if (!out) {
        throw TowerArtError("cannot write " + indexPath.string(), true);
    }
    return static_cast<int>(pages.size());
}
