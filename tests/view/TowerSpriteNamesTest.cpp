/*
 * Checks that sprite names used by the game exist in the atlas index written by the art tool. One
 * test walks the shipped building templates and asks TowerBuildingSpriteNames for their pictures;
 * the other searches the layout files and the C++ sources for names written as literals. Both
 * compare "folder/name" strings against the set from AtlasSprites, so they need the built assets
 * and the source tree on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core/TowerGameManager.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerConfigTextFiles.h"
#include "support/TowerTestGame.h"
#include "view/TowerBuildingSpriteNames.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    // A file that cannot be opened gives an empty string here: the JSON parser then throws on it,
    // while the regex searches just find nothing.
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// "folder/name" of every sprite the art tool drew, from its 1x index.
std::set<std::string> AtlasSprites() {
    const auto index = nlohmann::json::parse(
        ReadAll(std::filesystem::path(TOWER_BUILD_ASSETS_DIR) / "sprites" / "sprites@1x.json"));
    std::set<std::string> names;
    for (const auto& [name, sprite] : index["sprites"].items()) {
        names.insert(sprite["folder"].get<std::string>() + "/" + name);
    }
    return names;
}

}  // namespace

TEST(TowerSpriteNames, EveryBuildingPictureTheViewsAskForIsInTheAtlas) {
    const std::set<std::string> atlas = AtlasSprites();
    ASSERT_FALSE(atlas.empty());
    TowerTestGame t(TowerTestGame::DefaultStart(), TowerTestGame::ShippedConfigFolder());
    std::set<std::string> missing;
    for (const TowerBuildingTemplate& type : t.game->ConfigTextFiles().GetBuildingTemplatesList()) {
        // An elevator's base has no place of its own: its floors (shafts) are drawn, its cars show its
        // picture, and its ghost the whole new elevator.
        std::vector<std::string> asks;
        if (type.IsElevatorBase()) {
            asks.push_back(TowerBuildingSpriteNames::Ghost(type, 0));
            for (int star = 0; star < TowerBuildingSpriteNames::STAR_LEVELS; ++star) {
                asks.push_back(TowerBuildingSpriteNames::ElevatorCar(type, star));
            }
        } else {
            asks = TowerBuildingSpriteNames::AllPictures(type);
        }
        for (const std::string& asked : asks) {
            // The atlas keys carry the folder and the asked names do not, so "buildings/" is added
            // both in the lookup and in the check below. What gets reported is the name left after
            // the fallback.
            const std::string name = TowerBuildingSpriteNames::WithLowerLevelFallback(
                asked, [&atlas](const std::string& n) { return atlas.count("buildings/" + n) == 1; });
            if (atlas.count("buildings/" + name) == 0) {
                missing.insert(name);
            }
        }
    }
    // The streamed message is evaluated only when the expectation fails, so begin() is
    // dereferenced only on a set that has an entry.
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << *missing.begin();
}

TEST(TowerSpriteNames, EverySpriteTheScreenLayoutsAndScreensNameIsInTheAtlas) {
    const std::set<std::string> atlas = AtlasSprites();
    const std::filesystem::path source(TOWER_SOURCE_DIR);
    std::set<std::string> named;
    // Layout files name sprites as "folder/name".
    const std::regex layoutSprite("\"sprite\"\\s*:\\s*\"([a-z_]+/[A-Za-z0-9_\\-]+)\"");
    // The iterator does not descend into subfolders, so only files directly in this folder are
    // searched.
    for (const auto& file : std::filesystem::directory_iterator(source / "assets" / "ui")) {
        const std::string text = ReadAll(file.path());
        for (std::sregex_iterator m(text.begin(), text.end(), layoutSprite), end; m != end; ++m) {
            named.insert((*m)[1]);
        }
    }
    // Code names whole sprites as SetSprite(..., "folder", "name") and "folder", "name" pairs.
    const std::regex codeSprite("SetSprite\\([^;]*?\"([a-z_]+)\",\\s*\"([A-Za-z0-9_\\-]+)\"\\)");
    // The pattern cannot cross a semicolon, which keeps a match within one statement, and it needs
    // both names as literals closing the call: SetSprite(x, "icons", "star") gives "icons/star".
    // Names put together at run time are not seen.
    for (const char* folder : {"src/view", "src/screens"}) {
        for (const auto& file : std::filesystem::directory_iterator(source / folder)) {
            const std::string text = ReadAll(file.path());
            for (std::sregex_iterator m(text.begin(), text.end(), codeSprite), end; m != end; ++m) {
                named.insert((*m)[1].str() + "/" + (*m)[2].str());
            }
        }
    }
    // Without this guard, a pattern that no longer matches would leave the set empty and the loop
    // below would pass without checking anything.
    ASSERT_GT(named.size(), 5u);
    for (const std::string& name : named) {
        EXPECT_EQ(atlas.count(name), 1u) << name << " is named but not drawn";
    }
}
