/*
 * The tests run one set of file operations against a memory folder and a disk folder, and check
 * that paths leading out of the folder are refused. The fixture's bool parameter picks the kind,
 * and the tests then work through the shared interface, so a difference between the two shows as a
 * failure in one instance. A separate test looks up texts by name in a list of real folders and in
 * a memory store.
 */
#include "platform/TowerDataFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/TowerResourceStore.h"

namespace fs = std::filesystem;

TEST(TowerDataFolderPaths, OnlyPlainRelativePathsAreSafe) {
    struct Case {
        const char* path;
        bool safe;
    };
    // The refused rows cover an empty path, a leading slash, empty, "." or ".." segments, and
    // backslashes. One trailing slash is accepted, so "saves/" passes while "saves//x" does not.
    const Case cases[] = {
        {"saves/save_header_101.txt", true},
        {"prefs.sqlite3", true},
        {"saves/", true},
        {"", false},
        {"/etc/passwd", false},
        {"../outside.txt", false},
        {"saves/../../x", false},
        {"saves//x", false},
        {"./x", false},
        {"saves\\x", false},
        {"saves/.", false},
        {"a/b/..", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSafeRelativePath(c.path), c.safe) << c.path;
    }
}

namespace {
// Both folder kinds behave alike; the disk one is checked against a fresh temporary folder.
class TowerDataFolderTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        if (GetParam()) {
            // The process id keeps test processes running at the same time out of each other's
            // folder. Nothing here creates the root, so that is left to the folder object.
            root = fs::temp_directory_path() / ("tower-data-folder-test-" + std::to_string(::getpid()));
            fs::remove_all(root);
            folder = std::make_unique<TowerDiskDataFolder>(root);
        } else {
            folder = std::make_unique<TowerMemoryDataFolder>();
        }
    }
    void TearDown() override {
        // An empty root marks the memory kind, which leaves nothing on disk to remove.
        if (!root.empty()) {
            fs::remove_all(root);
        }
    }
    fs::path root;
    std::unique_ptr<ITowerDataFolder> folder;
};
}  // namespace

TEST_P(TowerDataFolderTest, WholeFileOperations) {
    ASSERT_TRUE(folder->CreateFolder("saves_temp"));
    ASSERT_TRUE(folder->CreateFolder("saves"));
    EXPECT_TRUE(folder->WriteAllText("saves_temp/a.txt", "one;two\n"));
    EXPECT_TRUE(folder->Exists("saves_temp/a.txt"));
    EXPECT_EQ(folder->ReadAllText("saves_temp/a.txt").value_or(""), "one;two\n");
    EXPECT_TRUE(folder->Move("saves_temp/a.txt", "saves/a.txt"));
    EXPECT_FALSE(folder->Exists("saves_temp/a.txt"));
    EXPECT_EQ(folder->ReadAllText("saves/a.txt").value_or(""), "one;two\n");
    // Moving onto an existing file replaces it.
    EXPECT_TRUE(folder->WriteAllText("saves_temp/a.txt", "new"));
    EXPECT_TRUE(folder->Move("saves_temp/a.txt", "saves/a.txt"));
    EXPECT_EQ(folder->ReadAllText("saves/a.txt").value_or(""), "new");
    EXPECT_TRUE(folder->WriteAllText("saves/b.txt", ""));
    // The list holds bare names without the "saves/" prefix, and the empty b.txt counts as a file.
    EXPECT_EQ(folder->ListFiles("saves"), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_TRUE(folder->Delete("saves/a.txt"));
    // A second delete returns false, so the result tells whether a file was there to remove.
    EXPECT_FALSE(folder->Delete("saves/a.txt"));
    EXPECT_FALSE(folder->ReadAllText("saves/a.txt"));
    EXPECT_FALSE(folder->Move("saves/missing.txt", "saves/c.txt"));
}

TEST_P(TowerDataFolderTest, PathsLeavingTheFolderAreRefused) {
    EXPECT_FALSE(folder->WriteAllText("../escape.txt", "x"));
    EXPECT_FALSE(folder->WriteAllText("/tmp/escape.txt", "x"));
    EXPECT_FALSE(folder->ReadAllText("../../etc/passwd"));
    EXPECT_FALSE(folder->Move("x", "../y"));
    EXPECT_FALSE(folder->CreateFolder("a/../../b"));
    // A refusal must also leave no trace: "../escape.txt" would have landed beside the root.
    if (!root.empty()) {
        EXPECT_FALSE(fs::exists(root.parent_path() / "escape.txt"));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TowerDataFolderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Disk" : "Memory"; });

TEST(TowerResourceStore, NamesAreLookedUpAsPlainFileNames) {
    const fs::path root = fs::temp_directory_path() / ("tower-resources-test-" + std::to_string(::getpid()));
    fs::create_directories(root / "second");
    {
        std::ofstream(root / "second" / "lang_EN.txt") << "KEY;;;Text";
        // This file really exists at "../secret" plus ".txt" seen from the second folder, so the
        // lookup below must fail because of the name, not because the file is absent.
        std::ofstream(root / "secret.txt") << "not a resource of the second folder";
    }
    // The first folder does not exist, and the lookup has to go on to the second.
    TowerFolderResourceStore store({root / "first-missing", root / "second"});
    EXPECT_EQ(store.LoadText("lang_EN").value_or(""), "KEY;;;Text");
    EXPECT_FALSE(store.LoadText("lang_PT"));
    EXPECT_FALSE(store.LoadText("../secret"));
    EXPECT_FALSE(store.LoadText("second/lang_EN"));
    EXPECT_FALSE(store.LoadText(""));
    fs::remove_all(root);

    TowerMemoryResourceStore memory;
    memory.Set("buildings_base", "x");
    EXPECT_EQ(memory.LoadText("buildings_base").value_or(""), "x");
    EXPECT_FALSE(memory.LoadText("buildings"));
}
