/*
 * Runs the simulator's command line inside the test process, with string streams in place of the
 * real input and output, and checks the JSON it prints. RunJson feeds a script to
 * TowerSimRunner::Main and returns the answers in script order, so a test picks an answer by the
 * position of its command. The tests cover filling a tower from a layout, the refusals of missing,
 * malformed or unbuildable layouts, and the pieces a later tower starts with. Layout files are
 * written to a temporary folder before the run that reads them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "TowerSimCommands.h"
#include "TowerSimOptions.h"
#include "TowerSimRunner.h"

namespace {

// One JSON object per command line of the script.
std::vector<nlohmann::json> RunJson(std::vector<std::string> args, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    args.insert(args.begin(),
                {"--deterministic", "--json", "--unlock-all", "--start", "2026-05-01T09:30:00"});
    // A non-fatal check, because ASSERT_* needs a function returning void. The exit code is
    // expected to be 0 even when a command in the script fails or a layout is refused.
    EXPECT_EQ(TowerSimRunner::Main(args, in, out, err), 0) << err.str();
    std::vector<nlohmann::json> lines;
    std::istringstream printed(out.str());
    for (std::string line; std::getline(printed, line);) {
        // Parsing throws on a line that is not JSON, so stray text in the output fails the test.
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

// A layouts folder of its own, removed afterwards.
class TemporaryLayouts {
  public:
    TemporaryLayouts() {
        // The object's own address in the name keeps two folders alive in one process apart.
        folder = std::filesystem::temp_directory_path() /
                 ("tower-sim-layouts-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(folder);
    }
    ~TemporaryLayouts() {
        // With an error code the removal reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void Write(const std::string& name, const std::string& text) const {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the next run. Writing the same name again replaces the old content.
        std::ofstream(folder / (name + ".txt")) << text;
    }
    std::filesystem::path folder;
};

// Finds a finished building only: one with construction time left does not count. The position is
// text in the form "floor,tile", so floor 3, tile 0 is "3,0".
bool HasBuilding(const nlohmann::json& dump, const std::string& type, const std::string& at) {
    for (const auto& b : dump["result"]["match"]["buildings"]) {
        if (b["buildingType"] == type && b["positionCoords"] == at &&
            b["baseConstructionTimeLeftSecs"] == 0.0) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(TowerSimFill, BuildsTheOpenTowerToItsTopOnceAndThenHasNothingLeft) {
    const auto lines = RunJson({}, "fill\nnew TOWER_01\nfill\nfill\n");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_FALSE(lines[0]["ok"].get<bool>()) << "no tower is open";
    const auto& filled = lines[2];
    ASSERT_TRUE(filled["ok"].get<bool>()) << filled.dump();
    // Fifteen floors less the four at the start gives 11 built, which agrees with the unlocked
    // indexes 0 to 14 below.
    EXPECT_EQ(filled["result"]["floorsBuilt"], 15 - 4) << "all but the four starting floors";
    EXPECT_GT(filled["result"]["buildingsBuilt"].get<int>(), 100);
    EXPECT_EQ(filled["result"]["unlockedFloorIndexMin"], 0);
    EXPECT_EQ(filled["result"]["unlockedFloorIndexMax"], 14);
    EXPECT_TRUE(lines[3]["ok"].get<bool>());
    EXPECT_EQ(lines[3]["result"]["floorsBuilt"], 0);
    EXPECT_EQ(lines[3]["result"]["buildingsBuilt"], 0);
}

TEST(TowerSimFill, ReadsTheLayoutsFolderAndReportsWhatItRefuses) {
    EXPECT_NE(TowerSimOptions::HelpText().find("--layouts-dir DIR"), std::string::npos);
    EXPECT_TRUE(TowerSimCommands::Find("fill")->waitsFor.empty());
    TemporaryLayouts layouts;
    const std::vector<std::string> args = {"--layouts-dir", layouts.folder.string()};
    const auto missing = RunJson(args, "new TOWER_01\nfill\n");
    EXPECT_EQ(missing[1]["result"]["refused"], "full-tower layout full_tower_1 not found");

    layouts.Write("full_tower_1", "buildingCode;floorIndex;tileIndex\nBUILD_STAIRS;x;0\n");
    const auto malformed = RunJson(args, "new TOWER_01\nfill\n");
    EXPECT_EQ(
        malformed[1]["result"]["refused"],
        "full-tower layout full_tower_1, line 2: floorIndex must be a whole number of 0 or more, got 'x'");

    layouts.Write("full_tower_1",
                  "buildingCode;floorIndex;tileIndex\nBUILD_CAFE_SMALL;3;0\nBUILD_OFFICE_SMALL;2;0\n");
    const auto refused = RunJson(args, "new TOWER_01\nfill\ndump\n");
    EXPECT_EQ(
        refused[1]["result"]["refused"],
        "line 3: BUILD_OFFICE_SMALL at floor 2, tile 0 cannot stand there: LOCATION_INVALID_LOBBY (11 floors "
        "and 1 building were built before it)");
    EXPECT_TRUE(HasBuilding(refused[2], "BUILD_CAFE_SMALL", "3,0")) << "what was built before stays";
}

TEST(TowerSimFill, LaterTowersStartWithTheirElevatorAndParking) {
    const auto lines = RunJson({}, "new TOWER_02\ndump\n");
    const auto& dump = lines[1];
    // Ground floor 2: the elevator placed there with its three floors and extended into the basement.
    for (const char* at : {"1,1", "2,1", "3,1", "4,1"}) {
        EXPECT_TRUE(HasBuilding(dump, "BUILD_ELEVATOR_SHAFT_SMALL", at)) << at;
    }
    EXPECT_TRUE(HasBuilding(dump, "BUILD_PARKING_SPOT_REGULAR", "1,4"));
    EXPECT_TRUE(HasBuilding(dump, "BUILD_PARKING_SPOT_REGULAR", "1,5"));
    EXPECT_TRUE(HasBuilding(dump, "BUILD_STAIRS", "2,10"));
    EXPECT_TRUE(HasBuilding(dump, "BUILD_STAIRS", "3,12"));
    EXPECT_EQ(dump["result"]["match"]["currentMoney"], 2'500'000.0) << "the starting pieces are free";
}
