/*
 * Draws tiny sprites from inline art text and reads single pixels back to check what the drawing
 * statements do. Load turns the text into a checked library, Draw renders one named sprite at a
 * scale, and Rgba gives a pixel's straight colour. The rectangles lie on whole pixels, so their
 * expected values can be worked out by hand.
 */
#include "TowerArtPainter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "TowerArtParser.h"
#include "TowerArtRenderer.h"

namespace {
// Puts three colours and one glyph in front of the given text, so a test needs no palette of its
// own. Check comes after the whole text is in, as statements refer to names defined there.
TowerArtLibrary Load(const std::string& text) {
    TowerArtLibrary library;
    TowerArtParser::ParseText("fixture.art",
                              "palette red #FF0000\npalette base #8040C0\npalette ink #000000\n"
                              "glyph I 2,0 2,6\n" +
                                  text,
                              library);
    TowerArtParser::Check(library);
    return library;
}

TowerArtImage Draw(const TowerArtLibrary& library, const std::string& name, int scale) {
    return TowerArtRenderer::Render(library, *library.FindInstance(name), scale);
}

std::array<int, 4> Rgba(const TowerArtImage& image, int x, int y) {
    return image.StraightAt(x, y);
}
}  // namespace

TEST(TowerArtPainter, DrawsTheSameShapeOnTwiceThePixelsAt2x) {
    const TowerArtLibrary library = Load("sprite s folder=ui px=4x4\n  rect 1 1 2 2 red\nend\n");
    const TowerArtImage one = Draw(library, "s", 1);
    const TowerArtImage two = Draw(library, "s", 2);
    ASSERT_EQ(one.Width(), 4);
    ASSERT_EQ(two.Width(), 8);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
            EXPECT_EQ(TowerArtImage::Alpha(one.At(x, y)), inside ? 255 : 0) << x << "," << y;
            // k walks the 2 x 2 block: k % 2 is the column and k / 2 the row, so pixel 1,1 is
            // compared with 2,2, 3,2, 2,3 and 3,3.
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(two.At(x * 2 + k % 2, y * 2 + k / 2), one.At(x, y))
                    << "2x pixel of " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(Rgba(one, 1, 1), (std::array<int, 4>{255, 0, 0, 255}));
}

TEST(TowerArtPainter, ColourModifiersDarkenLightenAndFade) {
    const TowerArtLibrary library = Load(
        "sprite s folder=ui px=4x1\n"
        "  rect 0 0 1 1 base\n  rect 1 0 1 1 base~50\n  rect 2 0 1 1 base^50\n  rect 3 0 1 1 base%50\nend\n");
    const TowerArtImage image = Draw(library, "s", 1);
    struct Case {
        int x;
        std::array<int, 4> rgba;
    };
    // From base 128,64,192: ~50 halves each channel, ^50 goes half way to 255, as in 128 + 127 / 2
    // = 191.5, and %50 keeps the colour but halves alpha to 127.5. Such halves may round either
    // way, hence the tolerance of 1.
    const Case cases[] = {{0, {128, 64, 192, 255}},
                          {1, {64, 32, 96, 255}},
                          {2, {192, 160, 224, 255}},
                          {3, {128, 64, 192, 128}}};
    for (const Case& c : cases) {
        const std::array<int, 4> got = Rgba(image, c.x, 0);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(got[k], c.rgba[k], 1) << "pixel " << c.x << " channel " << k;
        }
    }
}

TEST(TowerArtPainter, AMaskPaintsOverlappingShapesInOneFlatTone) {
    const TowerArtLibrary library = Load(
        "sprite s folder=ui px=8x2\n"
        "  mask ink%50\n    rect 0 0 4 2 red\n    rect 2 0 4 2 base\n    rect 6 0 2 2 base%50\n  end\nend\n");
    // The first two shapes overlap on x 2 and 3. Blending two half-transparent shapes there would
    // give an alpha near 192, so 128 shows that the tone is applied once, to their joint coverage.
    const TowerArtImage image = Draw(library, "s", 1);
    // Where shapes of other colours overlap, one tone: no shape shows through another.
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(Rgba(image, x, 0), (std::array<int, 4>{0, 0, 0, 128})) << x;
    }
    // A half-covering shape gives half the tone.
    EXPECT_NEAR(Rgba(image, 7, 1)[3], 64, 1);
}

TEST(TowerArtPainter, EraseCutsHolesInsideAGroupOnly) {
    const TowerArtLibrary library = Load(
        "sprite s folder=ui px=4x1\n"
        "  rect 0 0 4 1 base\n"
        "  group 1\n    rect 0 0 2 1 red\n    erase\n      rect 1 0 2 1 ink\n    end\n  end\nend\n");
    // The erase rectangle covers x 1 and 2. It removes the group's red at 1 but not the base
    // painted before the group, and its own colour ink leaves no trace.
    const TowerArtImage image = Draw(library, "s", 1);
    EXPECT_EQ(Rgba(image, 0, 0), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(Rgba(image, 1, 0), (std::array<int, 4>{128, 64, 192, 255})) << "the hole shows what lies below";
    EXPECT_EQ(Rgba(image, 3, 0), (std::array<int, 4>{128, 64, 192, 255}));
}

TEST(TowerArtPainter, PartsLoopsAndBranchesSeeTheRightVariables) {
    const TowerArtLibrary library = Load(
        "part block w=1 c=red\n  rect 0 0 w 1 $c\nend\n"
        "sprite s_{L} folder=ui px=8x3 each=L:0..1\n"
        "  repeat i 0 3\n    use block i*2 0\n  end\n"
        "  if L==1\n    letc pick base\n  else\n    letc pick ink\n  end\n"
        "  use block 0 1 w=W c=$pick\n"
        "  use block 0 2 w=W/2 flipx\n"
        "end\n");
    // The repeat includes both ends, so i takes 0, 1, 2 and 3 and the blocks lie at x 0, 2, 4 and
    // 6. With w=W/2 the last block is 4 wide, and flipx takes it to x -4 to 0, outside the
    // picture.
    const TowerArtImage zero = Draw(library, "s_0", 1);
    const TowerArtImage one = Draw(library, "s_1", 1);
    for (int x = 0; x < 8; ++x) {
        // The loop put a one-pixel block on every second pixel of row 0.
        EXPECT_EQ(TowerArtImage::Alpha(zero.At(x, 0)), x % 2 == 0 ? 255 : 0) << x;
        // A colour chosen in a branch holds after it.
        EXPECT_EQ(Rgba(zero, x, 1), (std::array<int, 4>{0, 0, 0, 255})) << x;
        EXPECT_EQ(Rgba(one, x, 1), (std::array<int, 4>{128, 64, 192, 255})) << x;
        // Mirrored about its origin, the half-width block lies left of x 0: nothing shows.
        EXPECT_EQ(TowerArtImage::Alpha(zero.At(x, 2)), 0) << x;
    }
}

TEST(TowerArtPainter, StampDrawsAnotherSpriteAtItsPlace) {
    const TowerArtLibrary library = Load(
        "sprite dot folder=ui px=2x2\n  rect 0 0 1 1 red\n  rect 1 1 1 1 base\nend\n"
        "sprite copy folder=ui px=6x4\n  stamp dot 3 1\n  stamp dot 0 0 flipx\nend\n");
    const TowerArtImage image = Draw(library, "copy", 2);
    const TowerArtImage dot = Draw(library, "dot", 2);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(image.At(6 + x, 2 + y), dot.At(x, y)) << x << "," << y;
            // Unlike a flipped part, a flipped stamp stays in its own box: column 0 shows the
            // dot's column 3. The dot is painted on one diagonal only, so a missing flip would
            // show.
            EXPECT_EQ(image.At(x, y), dot.At(3 - x, y)) << "mirrored " << x << "," << y;
        }
    }
}

TEST(TowerArtPainter, RandomPropsAreTheSameEveryTimeAndDifferPerSprite) {
    const char* body =
        " folder=ui px=16x8\n  repeat k 0 5\n    circle rand(0,16) rand(0,8) 1 base\n  end\nend\n";
    const TowerArtLibrary library = Load(std::string("sprite a") + body + "sprite b" + body);
    // first and again come from one library, so drawing must leave nothing behind that changes the
    // next result. Sprites a and b share one body and differ in name alone.
    const TowerArtImage first = Draw(library, "a", 2);
    const TowerArtImage again = Draw(library, "a", 2);
    const TowerArtImage other = Draw(library, "b", 2);
    const std::size_t count = static_cast<std::size_t>(first.Width() * first.Height());
    EXPECT_TRUE(std::equal(first.Data(), first.Data() + count, again.Data()));
    EXPECT_FALSE(std::equal(first.Data(), first.Data() + count, other.Data()))
        << "each sprite draws from a generator seeded by its own name";
}

TEST(TowerArtPainter, TextIsDrawnWithTheFontsStrokes) {
    const TowerArtLibrary library = Load("sprite t folder=ui px=8x8\n  text 1 1 6 red 1 \"I\"\nend\n");
    const TowerArtImage image = Draw(library, "t", 1);
    // The glyph's one stroke runs down x 3 from y 1 to y 7: half of each pixel of that column.
    for (int y = 2; y < 7; ++y) {
        // A stroke 1 px wide centred on x 3 covers 2.5 to 3.5, thus half of pixel 3. The first and
        // last pixels along the stroke are left out, so the shape of its ends does not matter.
        const std::array<int, 4> p = Rgba(image, 3, y);
        EXPECT_EQ(p[0], 255) << y;
        EXPECT_NEAR(p[3], 128, 2) << y;
        EXPECT_EQ(TowerArtImage::Alpha(image.At(5, y)), 0) << y;
    }
}
