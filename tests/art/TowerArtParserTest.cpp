/*
 * Parses short art texts and checks what a valid one expands to and what is said about a faulty
 * one. Texts go through ParseText, which can add several files to one library, and then, unless
 * parsing itself must fail, through Check, which looks at the collected definitions. The fault
 * table also renders the sprites, since some errors depend on the value of a loop variable.
 * Expected line numbers count from the start of each text, so adding a line there shifts them.
 */
#include "TowerArtParser.h"

#include <gtest/gtest.h>

#include "TowerArtError.h"
#include "TowerArtRenderer.h"

namespace {
const char* PALETTE = "palette office #6FA8DC\npalette ink #263238\n";

// The palette is parsed under a file name of its own, so line numbers in the given text start at 1
// and belong to bad.art.
TowerArtLibrary Load(const std::string& text) {
    TowerArtLibrary library;
    TowerArtParser::ParseText("palette.art", PALETTE, library);
    TowerArtParser::ParseText("bad.art", text, library);
    TowerArtParser::Check(library);
    return library;
}

// Gives the message of the first fault met while parsing, checking or drawing. Without a fault it
// gives an empty string, in which the caller's searches find nothing, so that case fails too.
std::string FaultOf(const std::string& text) {
    try {
        const TowerArtLibrary library = Load(text);
        // A colour passed on as $V means nothing until V has a value, as it does for s_0, so the
        // sprites are drawn as well.
        for (const TowerArtSpriteInstance& sprite : library.Sprites()) {
            TowerArtRenderer::Render(library, sprite, 1);
        }
    } catch (const TowerArtError& e) {
        return e.what();
    }
    return "";
}
}  // namespace

TEST(TowerArtParser, ExpandsEachSpriteOverItsLoopsWithItsSettings) {
    const TowerArtLibrary library = Load(
        "# a comment line\n"
        "part desk w=10 top=office   # parameters with defaults\n"
        "  rect 0 0 w 2 $top\n"
        "end\n"
        "sprite room_{K}_L{L} folder=buildings tiles=2x1 pivot=0.5,0.25 each=K:small|large each=L:0..1\n"
        "  use desk 4 20 w=W/2\n"
        "end\n"
        "sprite panel folder=ui px=48x40 slice=12,10,12,14\n"
        "  rrect 0 0 W H 8 office\n"
        "end\n"
        "mock scene px=100x50\n"
        "  stamp panel 0 0\n"
        "end\n");
    std::vector<std::string> names;
    for (const TowerArtSpriteInstance& sprite : library.Sprites()) {
        names.push_back(sprite.name);
    }
    // Two values of K times two of L give four rooms. The list is sorted by name, not by
    // definition: panel comes before the rooms defined above it, and large before small. The mock
    // is not in it.
    EXPECT_EQ(names, (std::vector<std::string>{"panel", "room_large_L0", "room_large_L1", "room_small_L0",
                                               "room_small_L1"}));
    const TowerArtSpriteInstance* room = library.FindInstance("room_large_L1");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->def->folder, "buildings");
    // A tile is 32 px, so 2x1 tiles are 64x32.
    EXPECT_EQ(room->def->width, 64);
    EXPECT_EQ(room->def->height, 32);
    EXPECT_DOUBLE_EQ(room->def->pivotY, 0.25);
    ASSERT_EQ(room->loopValues.size(), 2u);
    // Loop values keep the order of the each settings, K before L; a word is read from text and a
    // number from number.
    EXPECT_EQ(room->loopValues[0].second.text, "large");
    EXPECT_EQ(room->loopValues[1].second.number, 1);
    const TowerArtSpriteInstance* panel = library.FindInstance("panel");
    ASSERT_TRUE(panel->def->slice.has_value());
    EXPECT_EQ(*panel->def->slice, (std::array<int, 4>{12, 10, 12, 14}));
    EXPECT_DOUBLE_EQ(panel->def->pivotX, 0.5);
    ASSERT_EQ(library.Mocks().size(), 1u);
    EXPECT_EQ(library.Mocks()[0].name, "scene");
    EXPECT_TRUE(library.Mocks()[0].def->isMock);
}

TEST(TowerArtParser, ContinuedLinesAndQuotedTextAreOneStatement) {
    const TowerArtLibrary library = Load(
        "glyph A 0,6 0,0 4,0 4,6\n"
        "sprite label folder=ui px=40x10\n"
        "  poly office 0,0 \\\n"
        "       10,0 10,10\n"
        "  text 1 1 6 ink 1 \"A A\"\n"
        "end\n");
    const TowerArtSpriteDef& def = *library.FindInstance("label")->def;
    ASSERT_EQ(def.body.size(), 2u);
    EXPECT_EQ(def.body[0].args.size(), 4u) << "the poly's colour and three points";
    EXPECT_EQ(def.body[0].line, 3);
    EXPECT_EQ(def.body[1].args[5].text, "A A");
}

TEST(TowerArtParser, EveryFaultNamesTheFileTheLineAndTheSprite) {
    struct Case {
        const char* text;
        const char* where;
        const char* why;
    };
    const Case cases[] = {
        {"sprite s folder=ui px=8x8\n  rectangle 0 0 1 1 office\nend\n", "bad.art:2: sprite 's'",
         "unknown statement 'rectangle'"},
        {"sprite s folder=ui px=8x8\n  rect 0 0 1 office\nend\n", "bad.art:2: sprite 's'",
         "too few arguments for rect"},
        {"sprite s folder=ui px=8x8\n  circle 1 1 1 office 3\nend\n", "bad.art:2: sprite 's'",
         "too many arguments for circle"},
        {"sprite s folder=ui px=8x8\n  rect 0 0 W+ 1 office\nend\n", "bad.art:2: sprite 's'",
         "bad number 'W+'"},
        {"sprite s folder=ui px=8x8\n  rect 0 0 1 1 ofice\nend\n", "bad.art:2: sprite 's'",
         "unknown colour 'ofice'"},
        {"sprite s folder=ui px=8x8\n  rect 0 0 1 1 office~x\nend\n", "bad.art:2: sprite 's'",
         "bad modifier '~x'"},
        {"sprite s folder=ui px=8x8\n  rect 0 0 1 1 office blur=2\nend\n", "bad.art:2: sprite 's'",
         "unknown option 'blur'"},
        {"sprite s folder=ui px=8x8\n  use chair 0 0\nend\n", "bad.art:2: sprite 's'",
         "unknown part 'chair'"},
        {"part p w=1\n  rect 0 0 w w office\nend\nsprite s folder=ui px=8x8\n  use p h=2\nend\n",
         "bad.art:5: sprite 's'", "part 'p' has no parameter 'h'"},
        {"sprite s folder=ui px=8x8\n  stamp t 0 0\nend\n", "bad.art:2: sprite 's'",
         "unknown sprite 't' to stamp"},
        {"sprite s px=8x8\nend\n", "bad.art:1: sprite 's'", "needs a folder"},
        {"sprite s folder=ui\nend\n", "bad.art:1: sprite 's'", "needs a size"},
        {"sprite s folder=ui px=8x8 pivot=0.5,1.5\nend\n", "bad.art:1: sprite 's'", "outside 0..1"},
        {"sprite s folder=ui px=8x8 slice=4,4,5,4\nend\n", "bad.art:1: sprite 's'",
         "slice borders are larger"},
        {"sprite s folder=ui tiles=0.1x1\nend\n", "bad.art:1: sprite 's'", "not a whole number of pixels"},
        {"sprite s_L folder=ui px=8x8 each=L:0..3\nend\n", "bad.art:1: sprite 's_L'",
         "loop variable 'L' is missing from the name"},
        {"sprite s folder=ui px=8x8\n  if 1\n    rect 0 0 1 1 office\nend\n", "bad.art:1: sprite 's'",
         "never closed"},
        {"sprite a folder=ui px=8x8\nend\nsprite a folder=world px=8x8\nend\n", "bad.art:3: sprite 'a'",
         "already defined at bad.art:1"},
        {"sprite s folder=ui px=8x8\n  rect 0 0 1 1 $wall\nend\n", "bad.art:2: sprite 's'",
         "unknown variable '$wall'"},
        {"part p n=1\n  rect 0 0 n n office\nend\nsprite s folder=ui px=8x8\n  use p n=office\nend\n",
         "bad.art:5: sprite 's'", "unknown variable 'office'"},
        {"part p c=office\n  rect 0 0 1 1 $c\nend\nsprite s_{V} folder=ui px=8x8 each=V:0..1\n  use p "
         "c=$V\nend\n",
         "bad.art:2: sprite 's_0' (in part 'p')", "unknown colour '0'"},
        {"sprite s folder=ui px=8x8\n  text 0 0 6 office 1 \"Q\"\nend\n", "bad.art:2: sprite 's'",
         "the font has no glyph for 'Q'"},
        {"sprite s folder=ui px=8x8\n  \"x\n", "bad.art:2", "unterminated quote"},
        {"colour office #FFFFFF\n", "bad.art:1", "unknown definition 'colour'"},
    };
    for (const Case& c : cases) {
        const std::string fault = FaultOf(c.text);
        // Place and reason are searched apart, so the wording between them may change; a failed
        // row does not stop the next.
        EXPECT_NE(fault.find(c.where), std::string::npos) << "got: " << fault << "\nfor:\n" << c.text;
        EXPECT_NE(fault.find(c.why), std::string::npos) << "got: " << fault << "\nfor:\n" << c.text;
    }
}

TEST(TowerArtParser, PaletteFaultsNameTheirLine) {
    TowerArtLibrary library;
    // Parsing has to accept the unknown d, as this call lies outside the try; the colour is looked
    // up only in Check. The derived colour b is valid and must not be blamed.
    TowerArtParser::ParseText("colours.art", "palette a #123456\npalette b a~10\npalette c d\n", library);
    try {
        TowerArtParser::Check(library);
        FAIL() << "an unknown colour in the palette must fail";
    } catch (const TowerArtError& e) {
        EXPECT_NE(std::string(e.what()).find("colours.art:3: colour 'c': unknown colour 'd'"),
                  std::string::npos)
            << e.what();
    }
    // A fresh library, as the first already holds a colour a. The duplicate is caught while
    // parsing, so no Check follows.
    TowerArtLibrary twice;
    try {
        TowerArtParser::ParseText("colours.art", "palette a #123456\npalette a #654321\n", twice);
        FAIL() << "a colour defined twice must fail";
    } catch (const TowerArtError& e) {
        EXPECT_NE(std::string(e.what()).find("colours.art:2: colour 'a' is already defined at colours.art:1"),
                  std::string::npos)
            << e.what();
    }
}
