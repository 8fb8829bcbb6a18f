/*
 * Writes real files to a temporary folder and checks that the folder store returns their exact
 * bytes, searches its folders in the order given and refuses unsuitable paths; the in-memory store
 * is then checked for keeping binaries and texts apart.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/TowerResourceStore.h"

TEST(TowerResourceStoreBinary, ReadsFilesByRelativePathInFolderOrder) {
    // The process id keeps test processes running side by side out of each other's folders.
    const auto root =
        std::filesystem::temp_directory_path() / ("tower_resource_binary_test_" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "first" / "sounds");
    std::filesystem::create_directories(root / "second" / "sounds");
    // The stream is a temporary, so it closes at the end of the statement and the bytes are
    // written out before the store reads them.
    const auto write = [](const std::filesystem::path& path, std::string_view bytes) {
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    // The length is needed because the data begins with a zero, where a plain C string would end.
    write(root / "first" / "sounds" / "click.wav", std::string_view("\0\1\2\xff", 4));
    write(root / "second" / "sounds" / "click.wav", "other");
    write(root / "second" / "sounds" / "coin.wav", "coin");
    TowerFolderResourceStore store({root / "first", root / "second"});

    const auto click = store.LoadBinary("sounds/click.wav");
    ASSERT_TRUE(click.has_value());
    EXPECT_EQ(*click, (std::vector<std::uint8_t>{0, 1, 2, 255})) << "bytes come back exactly, zeros included";
    ASSERT_TRUE(store.LoadBinary("sounds/coin.wav").has_value()) << "later folders are searched too";
    // The path with ".." leads to a file that exists, so it must fail for its form and not for a
    // missing file.
    for (const char* bad :
         {"sounds/none.wav", "../first/sounds/click.wav", "/etc/passwd", "sounds", "sounds/"}) {
        EXPECT_FALSE(store.LoadBinary(bad).has_value()) << bad;
    }
    std::filesystem::remove_all(root);
}

TEST(TowerResourceStoreBinary, MemoryStoreKeepsBinariesApartFromTexts) {
    TowerMemoryResourceStore store;
    store.Set("lang_EN", "text");
    store.SetBinary("fonts/a.ttf", {7, 8});
    EXPECT_EQ(store.LoadBinary("fonts/a.ttf"), (std::vector<std::uint8_t>{7, 8}));
    EXPECT_FALSE(store.LoadBinary("lang_EN").has_value());
    EXPECT_FALSE(store.LoadText("fonts/a.ttf").has_value());
    EXPECT_FALSE(store.LoadBinary("../fonts/a.ttf").has_value());
}
