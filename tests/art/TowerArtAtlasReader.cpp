/*
 * Reads an atlas back from its folder into memory, so that sprites can be examined one at a time.
 * The constructor loads the index for one scale and all of its page images; after that, At finds a
 * sprite's entry by name and Picture uses the entry to cut the sprite out of its page. An index
 * that cannot be opened and an unknown sprite name both end in an exception.
 */
#include "TowerArtAtlasReader.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "TowerArtAtlasWriter.h"
#include "TowerArtPngFile.h"

TowerArtAtlasReader::TowerArtAtlasReader(const std::filesystem::path& folder, int atlasScale) {
    const std::filesystem::path indexPath = folder / TowerArtAtlasWriter::IndexFileName(atlasScale);
    std::ifstream in(indexPath);
    if (!in) {
        throw std::runtime_error("cannot open " + indexPath.string());
    }
    const nlohmann::json index = nlohmann::json::parse(in);
    format = index.at("format").get<int>();
    scale = index.at("scale").get<int>();
    pixelsPerUnit = index.at("pixelsPerUnit").get<int>();
    // The order matters: a sprite names its page by its position in this list, so names and images
    // are added in step.
    for (const auto& page : index.at("pages")) {
        pageNames.push_back(page.get<std::string>());
        pages.push_back(TowerArtPngFile::Read(folder / pageNames.back()));
    }
    for (const auto& [name, value] : index.at("sprites").items()) {
        Entry entry;
        entry.folder = value.at("folder").get<std::string>();
        entry.page = value.at("page").get<int>();
        entry.x = value.at("x").get<int>();
        entry.y = value.at("y").get<int>();
        entry.w = value.at("w").get<int>();
        entry.h = value.at("h").get<int>();
        entry.pivotX = value.at("pivot").at(0).get<double>();
        entry.pivotY = value.at("pivot").at(1).get<double>();
        entry.opaque = value.at("opaque").get<bool>();
        // The slice is the one optional value; an entry without it keeps its default, while
        // another missing key throws.
        if (value.contains("slice")) {
            entry.slice = value.at("slice").get<std::array<int, 4>>();
        }
        sprites[name] = entry;
    }
}

const TowerArtAtlasReader::Entry& TowerArtAtlasReader::At(const std::string& name) const {
    const auto it = sprites.find(name);
    if (it == sprites.end()) {
        throw std::runtime_error("no sprite '" + name + "' in the atlas");
    }
    return it->second;
}

TowerArtImage TowerArtAtlasReader::Picture(const std::string& name) const {
    const Entry& entry = At(name);
    // The checked at() turns a page number outside the list into an exception; a negative one
    // becomes a huge index and is caught too.
    const TowerArtImage& page = pages.at(static_cast<std::size_t>(entry.page));
    TowerArtImage picture(entry.w, entry.h);
    for (int y = 0; y < entry.h; ++y) {
        for (int x = 0; x < entry.w; ++x) {
            picture.Set(x, y, page.At(entry.x + x, entry.y + y));
        }
    }
    return picture;
}
