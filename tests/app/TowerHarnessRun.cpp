/*
 * Sets up one run of the game for a test: a folder named after the run, a fixed seed, start time
 * and frame time, and the test's own script and options, all passed through the game's
 * command-line parser. The constructor also starts the app, while playing the frames is left to
 * the test.
 */
#include "TowerHarnessRun.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/TowerGameOptions.h"

namespace {
// The folders this test program made. They are kept when a test failed, to look at what the run
// drew and dumped; a program whose tests all passed removes them, so repeated runs do not fill the
// temporary folder.
class TowerRunFolders {
  public:
    static TowerRunFolders& Instance() {
        static TowerRunFolders folders;
        return folders;
    }
    void Add(const std::filesystem::path& folder) { made.push_back(folder); }
    // Runs when the static is destroyed at program exit, after the tests have finished. Removal
    // errors go to an error code, because an exception leaving a destructor would end the program.
    ~TowerRunFolders() {
        if (!::testing::UnitTest::GetInstance()->Passed()) {
            return;
        }
        for (const auto& folder : made) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }

  private:
    std::vector<std::filesystem::path> made;
};

// The process id keeps test programs running side by side apart, while the same name within one
// program gives the same folder, which a continuing run relies on.
std::filesystem::path RunFolder(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("tower_app_test_" + name + "_" + std::to_string(getpid()));
}

std::filesystem::path FreshFolder(const std::string& name) {
    const auto folder = RunFolder(name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    TowerRunFolders::Instance().Add(folder);
    return folder;
}
}  // namespace

// Gives an empty string when the file cannot be opened.
std::string TowerReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TowerHarnessRun::TowerHarnessRun(const std::string& name, const std::string& script,
                                 std::vector<std::string> extra, const std::string& start, bool isContinuing,
                                 bool isNewPlayer) {
    // Set before the app starts, so that SDL needs neither a display nor a sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    folder = isContinuing ? RunFolder(name) : FreshFolder(name);
    std::vector<std::string> args = {"--data-dir", (folder / "data").string(), "--seed", "7", "--start",
                                     start,        "--fixed-frame-time"};
    if (!isNewPlayer) {
        args.emplace_back("--tutorial-done");
    }
    if (!script.empty()) {
        std::ofstream(folder / "input.txt") << script;
        args.insert(args.end(), {"--input-script", (folder / "input.txt").string()});
    }
    // "@ui.json" becomes the path of ui.json in this run's folder, which the test cannot know
    // beforehand.
    for (std::string& arg : extra) {
        if (!arg.empty() && arg[0] == '@') {
            arg = (folder / arg.substr(1)).string();
        }
    }
    args.insert(args.end(), extra.begin(), extra.end());
    std::string error;
    std::optional<TowerGameOptions> options = TowerGameOptions::Parse(args, error);
    EXPECT_TRUE(options) << error;
    app = std::make_unique<TowerGameApp>(std::move(*options), log);
    EXPECT_TRUE(app->Start(error)) << error;
}

std::string TowerHarnessRun::Dump(const std::string& name) const {
    return TowerReadAll(folder / name);
}
