#include "engine/TowerUiDumpWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/TowerFontMetrics.h"
#include "engine/TowerUiCanvas.h"
#include "engine/TowerUiLayoutLoader.h"

namespace {
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(TOWER_SOURCE_DIR) + "/tests/engine/fixtures/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

// The golden file was checked by hand: at 1080×1920 every layout unit is two window pixels, the list's
// third row lies below its viewport and is left out, as are the hidden panel and its child.
TEST(TowerUiDumpWriter, WritesTheVisibleNamedElementsInWindowPixels) {
    TowerUiCanvas canvas;
    ASSERT_EQ(TowerUiLayoutLoader::Load(ReadFixture("dump_layout.json"), canvas), "");
    canvas.SetWindow({1080, 1920});
    canvas.Layout();
    TowerFixedFontMetrics fonts;
    const std::string dump = TowerUiDumpWriter::Write("SceneCity", canvas, fonts);
    const std::string golden = ReadFixture("dump_layout.expected");
    if (dump != golden) {
        std::ofstream(std::string(TOWER_SOURCE_DIR) + "/tests/engine/fixtures/dump_layout.expected.actual")
            << dump;
    }
    EXPECT_EQ(dump, golden) << "the new dump is beside the golden file as .actual";
}

TEST(TowerUiDumpWriter, ScrollingChangesWhichRowsAreListed) {
    TowerUiCanvas canvas;
    ASSERT_EQ(TowerUiLayoutLoader::Load(ReadFixture("dump_layout.json"), canvas), "");
    canvas.Layout();
    canvas.Find("List")->scroll->offset = {0, 160};
    canvas.Layout();
    TowerFixedFontMetrics fonts;
    const std::string dump = TowerUiDumpWriter::Write("SceneCity", canvas, fonts);
    EXPECT_EQ(dump.find("List/Viewport/Content/Row0\""), std::string::npos) << "scrolled out of the top";
    EXPECT_NE(dump.find("List/Viewport/Content/Row1\""), std::string::npos);
    EXPECT_NE(dump.find("List/Viewport/Content/Row2\""), std::string::npos);
}
