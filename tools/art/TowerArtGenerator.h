#pragma once

#include <filesystem>
#include <string>

class TowerArtLibrary;

// The whole job of the tool: the descriptions in, both scales' atlases, the manifest and the
// contact sheet out; and the review pictures (mock scenes, partial sheets) on request.
class TowerArtGenerator {
  public:
    struct Report {
        int spriteCount = 0;
        int pagesAt1x = 0;
        int pagesAt2x = 0;
    };

    static constexpr const char* MANIFEST_FILE = "manifest.txt";
    static constexpr const char* CONTACT_SHEET_FILE = "contact_sheet@2x.png";

    // Throws TowerArtError (located) on any fault; the output folder is created if needed.
    static Report Generate(const TowerArtLibrary& library, const std::filesystem::path& outputFolder,
                           bool writeContactSheet = true);
    // A mock scene drawn at 2x.
    static void WriteMock(const TowerArtLibrary& library, const std::string& name,
                          const std::filesystem::path& path);
    // A contact sheet of the sprites whose name starts with the prefix, or of the folder so named.
    static void WriteReviewSheet(const TowerArtLibrary& library, const std::string& prefix,
                                 const std::filesystem::path& path, int zoom = 1);
};
