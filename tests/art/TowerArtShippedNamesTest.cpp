// The names the game asks for, worked out from the shipped configuration the way the building
// views build them, must all be in the atlas, with building pictures of their template's size.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "TowerArtAtlasReader.h"

namespace {
const std::filesystem::path ATLAS = std::filesystem::path(TOWER_ART_TEST_ATLAS_DIR) / "a";
const std::filesystem::path CONFIG = std::filesystem::path(TOWER_SOURCE_DIR) / "assets" / "config";

// Reads a semicolon-separated table into rows of text fields. The first line is dropped unchecked,
// and blank lines and lines starting with '#' are skipped. A file that cannot be opened gives an
// empty table rather than an error, so the tests below also check how much they covered.
std::vector<std::vector<std::string>> ReadTable(const std::string& file) {
    std::ifstream in(CONFIG / file);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<std::string> fields;
        std::stringstream split(line);
        // An empty field between two separators is kept, but nothing is added after a trailing
        // one: "a;;b" gives three fields, "a;b;" only two. A row whose last column is empty is
        // therefore shorter than the header suggests.
        for (std::string field; std::getline(split, field, ';');) {
            fields.push_back(field);
        }
        rows.push_back(fields);
    }
    return rows;
}

struct Template {
    std::string code;
    int width = 0;
    int height = 0;
    bool hasModules = false;
    int spriteWidth = 0;
    std::string base;
    std::string mechanics;
    std::string drawModule;
    std::string verticalType;
};

// Columns are taken by position, and the initializers must stay in the order of Template's fields.
// A row that is too short makes at() throw, and a size that does not start with a number makes
// stoi throw, so a malformed row fails the test instead of dropping out of it.
std::vector<Template> Templates() {
    std::vector<Template> templates;
    for (const auto& f : ReadTable("buildings_base.txt")) {
        templates.push_back({f.at(0), std::stoi(f.at(1)), std::stoi(f.at(2)),
                             !f.at(3).empty() || !f.at(4).empty() || !f.at(5).empty(), std::stoi(f.at(12)),
                             f.at(13), f.at(16), f.at(18), f.at(20)});
    }
    return templates;
}

std::string Level(const std::string& base, int level) {
    return base + "_bkg_L" + std::to_string(level);
}
}  // namespace

TEST(TowerArtShippedNames, EveryPictureTheBuildingViewsAskForIsInTheAtlas) {
    const TowerArtAtlasReader atlas(ATLAS, 1);
    // A set, because several rules below can ask for the same name, and templates may share a
    // base.
    std::set<std::string> wanted;
    for (const Template& t : Templates()) {
        // Levels count from 0, so a template with modules needs L0 to L3 and one without needs L0
        // alone.
        const int levels = t.hasModules ? 4 : 1;
        for (int s = 0; s < levels; ++s) {
            if (t.drawModule == "DRAW_PARKING") {
                wanted.insert(Level(t.base + "_empty", s));
                wanted.insert(Level(t.base + "_unreach", s));
                for (int v = 0; v < 10; ++v) {
                    // The variant follows the level: level 2, variant 7 gives base +
                    // "_full_bkg_L2_V7". With the empty and unreachable pictures that makes 12
                    // names per level.
                    wanted.insert(Level(t.base + "_full", s) + "_V" + std::to_string(v));
                }
            } else if (t.code == "BUILD_GROUND_LOBBY") {
                wanted.insert(Level(t.base, s) + "_V0");
                wanted.insert(Level(t.base, s) + "_V1");
            } else {
                wanted.insert(Level(t.base, s));
            }
            // The foreground comes on top of the background asked for above, at the same level, so
            // this is not another branch of the chain.
            if (t.mechanics == "INNER_OFFICE" || t.code == "BUILD_RESTAURANT_SIMPLE" ||
                t.code == "BUILD_RESTAURANT_GOURMET") {
                wanted.insert(t.base + "_fg_L" + std::to_string(s));
            }
        }
        if (t.verticalType == "VERT_ELEV_SHAFT") {
            // A shaft takes the star level of its elevator, which has modules.
            for (int s = 0; s < 4; ++s) {
                wanted.insert(Level(t.base, s));
                wanted.insert(Level(t.base + "_unreach", s));
            }
        }
    }
    for (const auto& row : ReadTable("sillhouettes_templates.txt")) {
        wanted.insert("silhouette-" + row.at(3));
    }
    for (int c = 0; c < 6; ++c) {
        for (int pose = 0; pose < 3; ++pose) {
            wanted.insert("wchar_char" + std::to_string(c) + "_anim" + std::to_string(pose));
        }
    }
    for (int n = 1; n <= 11; ++n) {
        wanted.insert("building_worker_" + std::to_string(n) + "_a");
        wanted.insert("building_worker_" + std::to_string(n) + "_b");
    }
    for (int n = 1; n <= 5; ++n) {
        wanted.insert("new_cloud_" + std::to_string(n));
    }
    for (const char* name : {"ground_single_tile", "ground_double_tile", "worldbuilding_tile_empty_bkg_L0",
                             "premium_currency", "silhouette-1", "silhouette-18"}) {
        wanted.insert(name);
    }
    // Guards against passing on an empty configuration: the names written out in this test come to
    // 18 + 22 + 5 + 6 = 51, so more than 250 needs the tables.
    EXPECT_GT(wanted.size(), 250u) << "the configuration was read";
    for (const std::string& name : wanted) {
        EXPECT_TRUE(atlas.Sprites().count(name) == 1) << "the game asks for " << name;
    }
}

// Works the other way round from the test above: it starts from the pictures in the atlas and
// holds each one that belongs to a template to that template's size.
TEST(TowerArtShippedNames, BuildingPicturesAreExactlyTheirTemplatesTiles) {
    const TowerArtAtlasReader atlas(ATLAS, 1);
    int checked = 0;
    for (const Template& t : Templates()) {
        // An elevator type's picture is its car: as wide as the elevator and one floor high.
        const bool isCar = t.mechanics == "INNER_ELEVATOR" && t.verticalType != "VERT_ELEV_SHAFT";
        // One tile is 32 wide and 32 high, so a sprite width of 3 and a height of 2 must give 96
        // by 64. The width comes from the sprite column, not from the building's own width.
        const int w = t.spriteWidth * 32;
        const int h = (isCar ? 1 : t.height) * 32;
        for (const auto& [name, entry] : atlas.Sprites()) {
            // rfind with position 0 tests for a prefix. The underscore after each word keeps a
            // base "x" from claiming "x2_bkg_L0". A name with "_build_new_bkg_" matches none of
            // these prefixes, which is why the placement picture is looked up separately below.
            const bool isOfTemplate =
                name.rfind(t.base + "_bkg_", 0) == 0 || name.rfind(t.base + "_fg_", 0) == 0 ||
                name.rfind(t.base + "_empty_", 0) == 0 || name.rfind(t.base + "_full_", 0) == 0 ||
                name.rfind(t.base + "_unreach_", 0) == 0;
            if (!isOfTemplate) {
                continue;
            }
            ++checked;
            EXPECT_EQ(entry.w, w) << name;
            EXPECT_EQ(entry.h, h) << name;
            EXPECT_EQ(entry.folder, "buildings") << name;
        }
        if (isCar) {
            const auto ghost = atlas.Sprites().find(t.base + "_build_new_bkg_L0");
            // Must be an ASSERT, since the next lines dereference the iterator.
            ASSERT_NE(ghost, atlas.Sprites().end()) << t.code << " needs its placement picture";
            EXPECT_EQ(ghost->second.w, w);
            EXPECT_EQ(ghost->second.h, t.height * 32) << "the ghost covers the new elevator's three floors";
        }
    }
    // Without this, a change of naming that matched no picture would let the loop pass unnoticed.
    // A picture counts once for each template that claims it.
    EXPECT_GT(checked, 200);
}
