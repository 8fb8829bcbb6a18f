/*
 * Renders the sprites of a library and passes the pictures on to the atlas, contact sheet and PNG
 * writers. Sprites travel as pointers into the library's own vectors, next to a list of pictures
 * in the same order, so one index means the same sprite in both. The library must already be
 * finished and must stay unchanged during a call, or those pointers would dangle. Requests that
 * cannot be met end in a located TowerArtError.
 */
#include "TowerArtGenerator.h"

#include <fstream>

#include "TowerArtAtlasWriter.h"
#include "TowerArtContactSheet.h"
#include "TowerArtError.h"
#include "TowerArtLibrary.h"
#include "TowerArtPngFile.h"
#include "TowerArtRenderer.h"

namespace {
// The result has one picture per sprite in the order given; the writers rely on that pairing.
std::vector<TowerArtImage> RenderAll(const TowerArtLibrary& library,
                                     const std::vector<const TowerArtSpriteInstance*>& sprites, int scale) {
    std::vector<TowerArtImage> images;
    images.reserve(sprites.size());
    for (const TowerArtSpriteInstance* sprite : sprites) {
        images.push_back(TowerArtRenderer::Render(library, *sprite, scale));
    }
    return images;
}
}  // namespace

TowerArtGenerator::Report TowerArtGenerator::Generate(const TowerArtLibrary& library,
                                                      const std::filesystem::path& outputFolder,
                                                      bool writeContactSheet) {
    // The error_code overload does not throw for a failed creation, so the failure can be reported
    // as a TowerArtError with the path. A folder that already exists is no error.
    std::error_code error;
    std::filesystem::create_directories(outputFolder, error);
    if (error) {
        throw TowerArtError("cannot create " + outputFolder.string() + ": " + error.message(), true);
    }
    std::vector<const TowerArtSpriteInstance*> sprites;
    for (const TowerArtSpriteInstance& sprite : library.Sprites()) {
        sprites.push_back(&sprite);
    }
    Report report;
    report.spriteCount = static_cast<int>(sprites.size());
    {
        // The inner block frees the 1x pictures before the 2x ones are rendered, so the two sets
        // are never in memory together.
        const std::vector<TowerArtImage> images = RenderAll(library, sprites, 1);
        report.pagesAt1x = TowerArtAtlasWriter::Write(sprites, images, 1, outputFolder);
    }
    // These stay alive to the end because the contact sheet reuses them instead of rendering
    // again.
    const std::vector<TowerArtImage> images = RenderAll(library, sprites, 2);
    report.pagesAt2x = TowerArtAtlasWriter::Write(sprites, images, 2, outputFolder);

    const std::filesystem::path manifestPath = outputFolder / MANIFEST_FILE;
    // Binary mode keeps each line end a single byte on Windows too, so the list has the same bytes
    // on every system.
    std::ofstream manifest(manifestPath, std::ios::binary);
    for (const TowerArtSpriteInstance* sprite : sprites) {
        manifest << sprite->name << '\n';
    }
    // The fail state is sticky, so this one test also catches a file that could not be opened.
    if (!manifest) {
        throw TowerArtError("cannot write " + manifestPath.string(), true);
    }
    if (writeContactSheet) {
        std::vector<const TowerArtImage*> pictures;
        for (const TowerArtImage& image : images) {
            pictures.push_back(&image);
        }
        TowerArtContactSheet::Write(sprites, pictures, library.font, outputFolder / CONTACT_SHEET_FILE);
    }
    return report;
}

void TowerArtGenerator::WriteMock(const TowerArtLibrary& library, const std::string& name,
                                  const std::filesystem::path& path) {
    const TowerArtSpriteInstance* mock = library.FindInstance(name);
    // FindInstance also finds atlas sprites, so the name alone does not prove that this is a mock
    // scene.
    if (mock == nullptr || !mock->def->isMock) {
        std::string known;
        for (const TowerArtSpriteInstance& m : library.Mocks()) {
            known += (known.empty() ? "" : ", ") + m.name;
        }
        throw TowerArtError("no mock scene '" + name + "' (known: " + (known.empty() ? "none" : known) + ")",
                            true);
    }
    TowerArtPngFile::Write(TowerArtRenderer::Render(library, *mock, 2), path);
}

void TowerArtGenerator::WriteReviewSheet(const TowerArtLibrary& library, const std::string& prefix,
                                         const std::filesystem::path& path, int zoom) {
    // An exact folder name wins over a name prefix: if a folder "gems" exists, a sprite "gems_big"
    // in another folder is left out.
    bool isFolder = false;
    for (const TowerArtSpriteInstance& sprite : library.Sprites()) {
        isFolder = isFolder || sprite.def->folder == prefix;
    }
    std::vector<const TowerArtSpriteInstance*> sprites;
    std::vector<TowerArtImage> images;
    for (const TowerArtSpriteInstance& sprite : library.Sprites()) {
        // Searching backwards from position 0 can only match at the start of the name.
        if (isFolder ? sprite.def->folder == prefix : sprite.name.rfind(prefix, 0) == 0) {
            sprites.push_back(&sprite);
            images.push_back(TowerArtRenderer::Render(library, sprite, 2));
        }
    }
    if (sprites.empty()) {
        throw TowerArtError("no sprite or folder starts with '" + prefix + "'", true);
    }
    // Addresses are taken only once the list is complete, since a growing vector may move its
    // pictures.
    std::vector<const TowerArtImage*> pictures;
    for (const TowerArtImage& image : images) {
        pictures.push_back(&image);
    }
    TowerArtContactSheet::Write(sprites, pictures, library.font, path, zoom);
}
