// Ctrl-C and SIGTERM end a run as its last line would: the temporary data folder is removed and the
// exit code says which signal stopped it. The real program runs in a process of its own.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

struct SignalCase {
    const char* name;
    int signalNumber;
    // The script's first lines; the run then waits on its standard input, or works through a long advance.
    const char* script;
};

bool IsEmptyFolder(const fs::path& folder) {
    return fs::is_directory(folder) && fs::directory_iterator(folder) == fs::directory_iterator();
}

}  // namespace

TEST(TowerSimSignals, TheTemporaryDataFolderIsRemovedAndTheExitCodeNamesTheSignal) {
    const SignalCase cases[] = {
        {"SIGTERM while reading the script", SIGTERM, "new TOWER_01\n"},
        {"SIGINT in a long advance", SIGINT, "new TOWER_01\nadvance 2000000000\n"},
    };
    for (const SignalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path temp = fs::temp_directory_path() / ("tower-sim-signals-" + std::to_string(::getpid()));
        fs::remove_all(temp);
        fs::create_directories(temp);
        int input[2];
        ASSERT_EQ(::pipe(input), 0);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ::dup2(input[0], STDIN_FILENO);
            ::close(input[0]);
            ::close(input[1]);
            ::setenv("TMPDIR", temp.c_str(), 1);
            ::execl(TOWER_SIM_PROGRAM, TOWER_SIM_PROGRAM, "--deterministic", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(input[0]);
        ASSERT_EQ(::write(input[1], c.script, std::char_traits<char>::length(c.script)),
                  static_cast<ssize_t>(std::char_traits<char>::length(c.script)));
        // The run has made its folder and its store there once the store's file exists.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool isRunning = false;
        while (!isRunning && std::chrono::steady_clock::now() < deadline) {
            for (const auto& entry : fs::directory_iterator(temp)) {
                isRunning = isRunning || fs::exists(entry.path() / "preferences.sqlite3");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_TRUE(isRunning);
        // Into the advance, or to its read of the next line.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_EQ(::kill(child, c.signalNumber), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(input[1]);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 128 + c.signalNumber);
        EXPECT_TRUE(IsEmptyFolder(temp)) << "the run's temporary data folder is gone";
        fs::remove_all(temp);
    }
}
