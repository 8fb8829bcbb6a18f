#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TowerArtFont.h"
#include "TowerArtPalette.h"
#include "TowerArtPart.h"
#include "TowerArtSpriteDef.h"
#include "TowerArtSpriteInstance.h"

// Everything the description files define: palette, font, parts, sprites and mock scenes.
class TowerArtLibrary {
  public:
    TowerArtPalette palette;
    TowerArtFont font;

    // Throws TowerArtError (located) for a part defined twice.
    void AddPart(TowerArtPart part);
    void AddSprite(std::unique_ptr<TowerArtSpriteDef> def);

    // Expands every sprite over its loops and checks that names are unique across folders.
    // Throws TowerArtError naming both definitions of a duplicate.
    void Finish();

    const TowerArtPart* FindPart(const std::string& name) const;
    const std::map<std::string, TowerArtPart>& Parts() const { return parts; }
    // Sprites and mocks by concrete name; nullptr when absent.
    const TowerArtSpriteInstance* FindInstance(const std::string& name) const;

    // Atlas sprites, sorted by name.
    const std::vector<TowerArtSpriteInstance>& Sprites() const { return sprites; }
    const std::vector<TowerArtSpriteInstance>& Mocks() const { return mocks; }

  private:
    std::map<std::string, TowerArtPart> parts;
    std::vector<std::unique_ptr<TowerArtSpriteDef>> defs;
    std::vector<TowerArtSpriteInstance> sprites;
    std::vector<TowerArtSpriteInstance> mocks;
    std::map<std::string, std::pair<bool, std::size_t>> instanceIndex;  // name → (is mock, index)
};
