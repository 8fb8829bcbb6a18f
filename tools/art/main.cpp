// tower-art: draws the game's sprites from the descriptions in assets/art into atlases.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <cairo.h>

#include "TowerArtError.h"
#include "TowerArtGenerator.h"
#include "TowerArtParser.h"

namespace {
const char* USAGE =
    "usage: tower-art --descriptions DIR --out DIR [--no-contact-sheet]\n"
    "       tower-art --descriptions DIR --mock NAME OUT.png      (a mock scene at 2x)\n"
    "       tower-art --descriptions DIR --sheet PREFIX OUT.png [--zoom N]\n"
    "                 (a review sheet of one folder, or of the sprites whose name starts with PREFIX)\n";

// Reads the arguments, loads the library, then does each job asked for. Atlases, mock and sheet do
// not exclude each other: one run can do all three, in that order, however the command line orders
// them. Returns 0 after success or help and 2 when required arguments are absent; other failures
// leave as exceptions for main to report.
int Run(int argc, char** argv) {
    std::string descriptions;
    std::string out;
    std::string mockName;
    std::string mockPath;
    std::string sheetPrefix;
    std::string sheetPath;
    bool contactSheet = true;
    int zoom = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves the loop's own index on, so the word it takes is not read again as an option. That
        // word is taken as it stands, even if it begins with dashes.
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                throw TowerArtError(arg + " needs a value\n" + USAGE, true);
            }
            return argv[++i];
        };
        if (arg == "--descriptions") {
            descriptions = value();
        } else if (arg == "--out") {
            out = value();
        } else if (arg == "--no-contact-sheet") {
            contactSheet = false;
        } else if (arg == "--mock") {
            // Two calls take two words, so their order is the order on the command line: name
            // first, then path.
            mockName = value();
            mockPath = value();
        } else if (arg == "--sheet") {
            sheetPrefix = value();
            sheetPath = value();
        } else if (arg == "--zoom") {
            // atoi gives 0 for text that is no number, and max lifts that to 1, so "abc", "0" and
            // "-3" all mean 1. Only the sheet uses the zoom.
            zoom = std::max(1, std::atoi(value().c_str()));
        } else if (arg == "--help" || arg == "-h") {
            // Ends the run at once, without looking at later arguments.
            std::fputs(USAGE, stdout);
            return 0;
        } else {
            throw TowerArtError("unknown argument '" + arg + "'\n" + USAGE, true);
        }
    }
    // Needs the descriptions and at least one output. Mock and sheet are recognised by their
    // paths, so an empty name or prefix does not stop them here.
    if (descriptions.empty() || (out.empty() && mockPath.empty() && sheetPath.empty())) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    // Loaded and checked once for all the jobs below, so a fault in a description throws before
    // any of them starts.
    const TowerArtLibrary library = TowerArtParser::LoadFolder(descriptions);
    if (!out.empty()) {
        const TowerArtGenerator::Report report = TowerArtGenerator::Generate(library, out, contactSheet);
        std::printf("tower-art: %d sprites, %d page(s) at 1x, %d page(s) at 2x in %s\n", report.spriteCount,
                    report.pagesAt1x, report.pagesAt2x, out.c_str());
    }
    if (!mockPath.empty()) {
        TowerArtGenerator::WriteMock(library, mockName, mockPath);
    }
    if (!sheetPath.empty()) {
        TowerArtGenerator::WriteReviewSheet(library, sheetPrefix, sheetPath, zoom);
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    // Stays 1 when Run throws, which keeps a failure apart from the usage exit code 2.
    int status = 1;
    try {
        status = Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tower-art: %s\n", e.what());
    }
    // Frees cairo's caches, so leak checkers see only our own memory.
    cairo_debug_reset_static_data();
    return status;
}
