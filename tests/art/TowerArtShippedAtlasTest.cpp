// Checks on the atlases drawn from the shipped descriptions. The tool draws them twice (into
// "a" and "b") before these tests run; see tests/art/CMakeLists.txt.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "TowerArtAtlasReader.h"

namespace {
const std::filesystem::path ATLAS_A = std::filesystem::path(TOWER_ART_TEST_ATLAS_DIR) / "a";
const std::filesystem::path ATLAS_B = std::filesystem::path(TOWER_ART_TEST_ATLAS_DIR) / "b";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as empty,
// which is why existence in the second folder is tested separately.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A newline at the end of the file adds no empty line. A missing file gives no lines, which the
// manifest test catches by requiring a non-empty list.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Searching backwards from position 0 can match only at the start, so the rest of a long name is
// not scanned.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The colour seen on most pixels of a picture.
std::array<int, 3> DominantColour(const TowerArtImage& image) {
    std::map<std::array<int, 3>, int> counts;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const std::array<int, 4> p = image.StraightAt(x, y);
            // Alpha is left out of the key, so transparent pixels count too, with whatever colour
            // StraightAt gives them.
            ++counts[{p[0], p[1], p[2]}];
        }
    }
    std::array<int, 3> best{};
    int bestCount = -1;
    for (const auto& [colour, count] : counts) {
        // Strictly greater, so on a tie the first colour in map order wins: the one with the
        // lowest red, then green, then blue. An image without pixels gives 0,0,0.
        if (count > bestCount) {
            best = colour;
            bestCount = count;
        }
    }
    return best;
}

// Splits 0xRRGGBB into its channels: 0x6FA8DC gives 111, 168, 220.
std::array<int, 3> Hex(unsigned value) {
    return {static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
            static_cast<int>(value & 0xFF)};
}
}  // namespace

// Loads the manifest and both scales of atlas a once and shares them between the tests, so the
// pages are not decoded again for each one. The tests only read them, so their order does not
// matter. Atlas b is not loaded here; it is compared byte for byte with a, which carries the other
// results over to it.
class TowerArtShippedAtlas : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        manifest = ReadLines(ATLAS_A / "manifest.txt");
        at1x = std::make_unique<TowerArtAtlasReader>(ATLAS_A, 1);
        at2x = std::make_unique<TowerArtAtlasReader>(ATLAS_A, 2);
    }
    static void TearDownTestSuite() {
        at1x.reset();
        at2x.reset();
    }

    // Room backgrounds: opaque pictures of the rooms the player builds.
    static std::vector<std::string> RoomBackgrounds() {
        std::vector<std::string> names;
        for (const std::string& name : manifest) {
            // A room background has the prefix and _bkg_ in its name and none of the excluded
            // words: regular and express elevators, build-new pictures, stairs and escalators. The
            // elevator shaft stays in, and the wall colour test relies on that.
            const bool isRoom =
                StartsWith(name, "worldbuilding_") && name.find("_bkg_") != std::string::npos &&
                name.find("elevator_regular_bkg") == std::string::npos &&
                name.find("elevator_express_bkg") == std::string::npos &&
                name.find("_build_new_") == std::string::npos && name.find("stairs") == std::string::npos &&
                name.find("escalator") == std::string::npos;
            if (isRoom) {
                names.push_back(name);
            }
        }
        return names;
    }

    static inline std::vector<std::string> manifest;
    static inline std::unique_ptr<TowerArtAtlasReader> at1x;
    static inline std::unique_ptr<TowerArtAtlasReader> at2x;
};

TEST_F(TowerArtShippedAtlas, DrawingTwiceGivesTheSameBytes) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ATLAS_A)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    // With at least one page for each scale the sum is 2 + 2 + 1 + 1.
    ASSERT_GE(names.size(), 6u) << "two indexes, their pages, the manifest and the contact sheet";
    for (const std::string& name : names) {
        ASSERT_TRUE(std::filesystem::exists(ATLAS_B / name)) << name;
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print the contents of both files on
        // a mismatch.
        EXPECT_TRUE(ReadFile(ATLAS_A / name) == ReadFile(ATLAS_B / name)) << name << " differs between runs";
    }
    // The loop shows that the files of a are in b; equal counts show that b has no others.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(ATLAS_B), std::filesystem::directory_iterator()),
        static_cast<long>(names.size()));
}

TEST_F(TowerArtShippedAtlas, BothIndexesListTheManifestWith2xRectanglesTwiceThe1x) {
    ASSERT_FALSE(manifest.empty());
    EXPECT_TRUE(std::is_sorted(manifest.begin(), manifest.end()));
    EXPECT_EQ(std::adjacent_find(manifest.begin(), manifest.end()), manifest.end()) << "names are unique";
    // Equal sizes, together with the lookup of each unique manifest name below, mean that index
    // and manifest list the same names.
    ASSERT_EQ(at1x->Sprites().size(), manifest.size());
    ASSERT_EQ(at2x->Sprites().size(), manifest.size());
    EXPECT_EQ(at1x->PixelsPerUnit(), 32);
    EXPECT_EQ(at2x->PixelsPerUnit(), 64);
    for (const std::string& name : manifest) {
        const TowerArtAtlasReader::Entry& one = at1x->At(name);
        const TowerArtAtlasReader::Entry& two = at2x->At(name);
        EXPECT_EQ(two.w, one.w * 2) << name;
        EXPECT_EQ(two.h, one.h * 2) << name;
        EXPECT_EQ(one.folder, two.folder) << name;
        // Pivots are fractions of the picture, so they must not change with the scale.
        EXPECT_EQ(one.pivotX, two.pivotX) << name;
        EXPECT_EQ(one.pivotY, two.pivotY) << name;
        EXPECT_EQ(one.slice.has_value(), two.slice.has_value()) << name;
        for (const auto* entry : {&one, &two}) {
            EXPECT_GE(entry->pivotX, 0.0) << name;
            EXPECT_LE(entry->pivotX, 1.0) << name;
            EXPECT_GE(entry->pivotY, 0.0) << name;
            EXPECT_LE(entry->pivotY, 1.0) << name;
            if (entry->slice) {
                const auto& s = *entry->slice;
                EXPECT_TRUE(s[0] >= 0 && s[1] >= 0 && s[2] >= 0 && s[3] >= 0) << name;
                // Elements 0 and 2 share the width, 1 and 3 the height; a pair may use it up but
                // not exceed it.
                EXPECT_LE(s[0] + s[2], entry->w) << name;
                EXPECT_LE(s[1] + s[3], entry->h) << name;
            }
        }
        if (one.slice) {
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ((*two.slice)[k], (*one.slice)[k] * 2) << name;
            }
        }
    }
    for (const TowerArtAtlasReader* atlas : {at1x.get(), at2x.get()}) {
        for (const TowerArtImage& page : atlas->Pages()) {
            EXPECT_LE(page.Width(), 2048);
            EXPECT_LE(page.Height(), 2048);
        }
        for (const auto& [name, entry] : atlas->Sprites()) {
            const TowerArtImage& page = atlas->Pages().at(static_cast<std::size_t>(entry.page));
            // Two pixels on each side are kept for the repeated edge, so a picture starts at 2 or
            // later and ends at least 2 before the page does.
            EXPECT_GE(entry.x, 2) << name;
            EXPECT_GE(entry.y, 2) << name;
            EXPECT_LE(entry.x + entry.w + 2, page.Width()) << name;
            EXPECT_LE(entry.y + entry.h + 2, page.Height()) << name;
        }
    }
}

TEST_F(TowerArtShippedAtlas, OpaqueIsTrueExactlyWhenEveryPixelIsSolid) {
    int opaque = 0;
    for (const TowerArtAtlasReader* atlas : {at1x.get(), at2x.get()}) {
        for (const auto& [name, entry] : atlas->Sprites()) {
            EXPECT_EQ(entry.opaque, atlas->Picture(name).IsOpaque())
                << name << " at " << atlas->Scale() << "x";
            opaque += entry.opaque ? 1 : 0;
        }
    }
    // Without this count the test would also pass if no picture were opaque at all.
    EXPECT_GT(opaque, 0);
}

TEST_F(TowerArtShippedAtlas, RoomBackgroundsAreOpaqueAndShowTheirKindsWallColour) {
    for (const std::string& name : RoomBackgrounds()) {
        EXPECT_TRUE(at1x->At(name).opaque) << name << " is drawn without blending, so it must be opaque";
        EXPECT_TRUE(at2x->At(name).opaque) << name;
    }
    // The walls the art direction gives each kind.
    struct Case {
        const char* prefix;
        unsigned wall;
    };
    const Case cases[] = {
        {"worldbuilding_office_", 0x6FA8DC},
        {"worldbuilding_hotel_", 0xE8D5B0},
        {"worldbuilding_cafe_", 0xA47551},
        {"worldbuilding_shop_", 0xF6B26B},
        {"worldbuilding_restaurant_", 0xE06666},
        {"worldbuilding_bar_", 0x8E5EA2},
        {"worldbuilding_night_club_", 0xD35FB7},
        {"worldbuilding_movie_theatre_", 0x3D3D5C},
        {"worldbuilding_regular_theatre_", 0xA61C3C},
        {"worldbuilding_parking_regular_empty", 0x9AA0A6},
        {"worldbuilding_parking_regular_full", 0x9AA0A6},
        {"worldbuilding_lobby_", 0xEDE7DC},
        {"worldbuilding_elevator_shaft_small_bkg", 0x37414F},
    };
    for (const Case& c : cases) {
        int checked = 0;
        for (const std::string& name : RoomBackgrounds()) {
            // Names with _fg_ pass the background filter too but are not held to the wall colour.
            if (!StartsWith(name, c.prefix) || name.find("_fg_") != std::string::npos) {
                continue;
            }
            ++checked;
            const std::array<int, 3> got = DominantColour(at1x->Picture(name));
            const std::array<int, 3> want = Hex(c.wall);
            for (int k = 0; k < 3; ++k) {
                // Allows 6 steps in each channel: a wall value of 111 passes from 105 to 117.
                EXPECT_NEAR(got[k], want[k], 6)
                    << name << " shows mostly " << got[0] << "," << got[1] << "," << got[2];
            }
        }
        // A prefix that matches nothing, for example after a rename, would otherwise pass
        // unnoticed.
        EXPECT_GT(checked, 0) << c.prefix;
    }
}

TEST_F(TowerArtShippedAtlas, RoomsJoinSeamlesslySideBySideAndFloorOnFloor) {
    // Every room ends in the same floor slab and ceiling, so floors run on across neighbours.
    const TowerArtImage reference = at1x->Picture("worldbuilding_office_small_bkg_L0");
    for (const std::string& name : RoomBackgrounds()) {
        const TowerArtImage picture = at1x->Picture(name);
        // The outermost columns are left out, so a room may differ from the reference at its
        // sides.
        for (int x = 1; x < picture.Width() - 1; ++x) {
            for (const int fromBottom : {1, 2}) {
                // Values 1 and 2 of fromBottom are the last two rows. One reference pixel, at
                // column 16, stands for a whole row, so the slab must have a single colour along
                // the checked columns.
                EXPECT_EQ(picture.StraightAt(x, picture.Height() - fromBottom),
                          reference.StraightAt(16, reference.Height() - fromBottom))
                    << name << " slab at x " << x;
            }
            EXPECT_EQ(picture.StraightAt(x, 0), reference.StraightAt(16, 0)) << name << " ceiling at x " << x;
        }
    }
}

TEST_F(TowerArtShippedAtlas, SilhouettesAreTranslucentAndPeopleSolid) {
    for (int n = 1; n <= 18; ++n) {
        const std::string name = "silhouette-" + std::to_string(n);
        const TowerArtImage picture = at2x->Picture(name);
        int maxAlpha = 0;
        int covered = 0;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                const int a = TowerArtImage::Alpha(picture.At(x, y));
                maxAlpha = std::max(maxAlpha, a);
                covered += a > 0 ? 1 : 0;
            }
        }
        // An empty picture would pass the alpha limit below, so some coverage is required as well.
        EXPECT_GT(covered, 100) << name;
        // The strongest pixel may reach 199 of 255, about 78 %.
        EXPECT_LT(maxAlpha, 200) << name << " must be see-through";
    }
    for (int c = 0; c < 6; ++c) {
        const TowerArtImage picture = at2x->Picture("wchar_char" + std::to_string(c) + "_anim0");
        int solid = 0;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                // Only full alpha counts, so softened edge pixels do not help to get past the
                // limit of 200.
                solid += TowerArtImage::Alpha(picture.At(x, y)) == 255 ? 1 : 0;
            }
        }
        EXPECT_GT(solid, 200) << c;
    }
}
