/*
 * Generates a small atlas from an in-memory description into a temporary folder, then reads it
 * back through TowerArtAtlasReader to check what reached the disk. The first test compares
 * manifest and index with the settings in the fixture, at both scales. The second draws the
 * sprites again with the renderer and compares them with the pixels on the page. The expected
 * numbers come from the fixture text, so a changed size, pivot or slice there must be repeated in
 * the tests.
 */
#include "TowerArtAtlasWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TowerArtAtlasReader.h"
#include "TowerArtGenerator.h"
#include "TowerArtParser.h"
#include "TowerArtPngFile.h"
#include "TowerArtRenderer.h"
#include "TowerArtTempFolder.h"

namespace {
// The room fills its whole rectangle and so must be opaque, the light is translucent and sets its
// own pivot, and the panel has rounded corners, slice borders and no pivot.
const char* FIXTURE =
    "palette wall #6FA8DC\npalette glow #FFF6D6\n"
    "sprite room folder=buildings tiles=2x1\n  rect 0 0 W H wall\n  circle 20 10 4 glow\nend\n"
    "sprite light folder=world px=20x12 pivot=0.5,0.0\n  circle 10 6 5 glow%60\nend\n"
    "sprite panel folder=ui px=40x30 slice=10,8,10,12\n  rrect 0 0 W H 8 wall\nend\n";

TowerArtLibrary Fixture() {
    TowerArtLibrary library;
    TowerArtParser::ParseText("fixture.art", FIXTURE, library);
    TowerArtParser::Check(library);
    return library;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

TEST(TowerArtAtlasWriter, WritesBothScalesInTheGamesFormat) {
    const TowerArtLibrary library = Fixture();
    const TowerArtTempFolder folder("atlas");
    // A page left over from an earlier, larger atlas must not survive.
    std::ofstream(folder.Path() / "sprites@1x_7.png") << "stale";
    // The stream above is a temporary and closes at the end of its statement, so the stale page is
    // on disk before generation starts.
    TowerArtGenerator::Generate(library, folder.Path(), false);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "sprites@1x_7.png"));
    EXPECT_EQ(ReadFile(folder.Path() / "manifest.txt"), "light\npanel\nroom\n");
    for (const int scale : {1, 2}) {
        const TowerArtAtlasReader atlas(folder.Path(), scale);
        EXPECT_EQ(atlas.Format(), 1);
        EXPECT_EQ(atlas.Scale(), scale);
        EXPECT_EQ(atlas.PixelsPerUnit(), 32 * scale);
        EXPECT_EQ(atlas.PageNames(),
                  (std::vector<std::string>{"sprites@" + std::to_string(scale) + "x_0.png"}));
        const TowerArtAtlasReader::Entry& room = atlas.At("room");
        EXPECT_EQ(room.folder, "buildings");
        EXPECT_EQ(room.w, 64 * scale);
        EXPECT_EQ(room.h, 32 * scale);
        EXPECT_TRUE(room.opaque);
        EXPECT_FALSE(room.slice.has_value());
        const TowerArtAtlasReader::Entry& light = atlas.At("light");
        EXPECT_FALSE(light.opaque);
        EXPECT_DOUBLE_EQ(light.pivotX, 0.5);
        EXPECT_DOUBLE_EQ(light.pivotY, 0.0);
        // Slice borders grow with the scale: 10,8,10,12 becomes 20,16,20,24 at 2x, while pivots
        // are fractions and stay the same.
        EXPECT_EQ(atlas.At("panel").slice,
                  (std::array<int, 4>{10 * scale, 8 * scale, 10 * scale, 12 * scale}));
        EXPECT_DOUBLE_EQ(atlas.At("panel").pivotY, 0.5) << "the default pivot is the centre";
    }
}

TEST(TowerArtAtlasWriter, PagesHoldEachPictureWithStraightAlphaAndExtrudedEdges) {
    const TowerArtLibrary library = Fixture();
    const TowerArtTempFolder folder("pixels");
    TowerArtGenerator::Generate(library, folder.Path(), false);
    const TowerArtAtlasReader atlas(folder.Path(), 2);
    for (const char* name : {"room", "light", "panel"}) {
        const TowerArtImage drawn = TowerArtRenderer::Render(library, *library.FindInstance(name), 2);
        const TowerArtImage stored = atlas.Picture(name);
        for (int y = 0; y < drawn.Height(); ++y) {
            for (int x = 0; x < drawn.Width(); ++x) {
                // Stored straight and read back premultiplied: equal up to rounding.
                const std::array<int, 4> a = drawn.StraightAt(x, y);
                const std::array<int, 4> b = stored.StraightAt(x, y);
                EXPECT_EQ(a[3], b[3]) << name << " " << x << "," << y;
                // Premultiplying rounds to whole steps, and one step is worth 255/alpha once
                // divided out again: at alpha 255 the tolerance is 2, at alpha 16 it is 16. Below
                // 16 too little colour is left to compare, so the loop does not run.
                for (int k = 0; k < 3 && a[3] >= 16; ++k) {
                    ASSERT_NEAR(a[k], b[k], 255 / a[3] + 1) << name << " " << x << "," << y;
                }
            }
        }
    }
    // The two pixels around the room repeat its edge, so filtering never reads a neighbour.
    const TowerArtAtlasReader::Entry& room = atlas.At("room");
    const TowerArtImage& page = atlas.Pages()[0];
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(page.At(room.x - k, room.y + 5), page.At(room.x, room.y + 5));
        EXPECT_EQ(page.At(room.x + room.w - 1 + k, room.y + 5), page.At(room.x + room.w - 1, room.y + 5));
        EXPECT_EQ(page.At(room.x + 7, room.y - k), page.At(room.x + 7, room.y));
        // Stepping left and down together lands in the corner of the padding, which has to repeat
        // the corner pixel.
        EXPECT_EQ(page.At(room.x - k, room.y + room.h - 1 + k), page.At(room.x, room.y + room.h - 1));
    }
    // A partly transparent pixel keeps its colour: the light's centre is the glow colour at 60 %.
    const TowerArtAtlasReader::Entry& light = atlas.At("light");
    // The circle's centre 10,6 lies at 20,12 at 2x, far inside its radius of 10, so no softened
    // edge affects the reading; 60 % of 255 is 153.
    const std::array<int, 4> centre = page.StraightAt(light.x + 20, light.y + 12);
    EXPECT_NEAR(centre[0], 0xFF, 1);
    EXPECT_NEAR(centre[1], 0xF6, 1);
    EXPECT_NEAR(centre[2], 0xD6, 1);
    EXPECT_NEAR(centre[3], 153, 1);
}
