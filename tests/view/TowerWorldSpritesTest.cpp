/*
 * Checks how the world's sprite names are resolved against an atlas: the exact name, else a lower
 * star level, else nothing or an error as the caller chooses. The atlas is a few lines of JSON in
 * a memory store, loaded by the real sprite library, so the tests decide exactly which levels
 * exist. Each test makes its own lookup, because answers are remembered inside it.
 */
#include "view/TowerWorldSprites.h"

#include <gtest/gtest.h>

#include <string>

#include "base/TowerError.h"
#include "engine/TowerRecordingRenderer.h"
#include "engine/TowerSpriteLibrary.h"
#include "platform/TowerDebugLog.h"
#include "platform/TowerResourceStore.h"

namespace {
// An atlas with an office at star levels 0 and 1 only, and a lobby piece named without a level.
struct SmallAtlas {
    TowerRecordingRenderer renderer;
    TowerMemoryLog log;
    TowerMemoryResourceStore store;
    // Declared after the renderer and the log it is given, so that both are constructed first.
    TowerSpriteLibrary library{renderer, log};

    SmallAtlas() {
        const std::string json = R"({"format":1, "scale":1, "pixelsPerUnit":32, "pages":["sprites@1x_0.png"],
          "sprites": {
            "worldbuilding_office_small_bkg_L0": {"folder":"buildings", "page":0, "x":0, "y":0, "w":32, "h":32},
            "worldbuilding_office_small_bkg_L1": {"folder":"buildings", "page":0, "x":32, "y":0, "w":32, "h":32},
            "worldbuilding_lobby_bkg_L0_V1": {"folder":"buildings", "page":0, "x":64, "y":0, "w":32, "h":32}
          }})";
        store.SetBinary("sprites/sprites@1x.json", std::vector<std::uint8_t>(json.begin(), json.end()));
        // The file name must match the page listed in the JSON. One byte is enough for the
        // picture, as the tests only look names up.
        store.SetBinary("sprites/sprites@1x_0.png", {1});
        library.Load(store, "sprites", 1);
    }
};
}  // namespace

TEST(TowerWorldSprites, AMissingStarLevelFallsBackToTheNextLowerOneAndIsRememberedUnderItsName) {
    SmallAtlas atlas;
    // A log apart from the atlas's own, so the line count below sees only what the lookup writes.
    TowerMemoryLog log;
    TowerWorldSprites sprites(atlas.library, log);
    struct Case {
        const char* asked;
        const char* drawn;
    };
    const Case cases[] = {
        {"worldbuilding_office_small_bkg_L1", "worldbuilding_office_small_bkg_L1"},
        {"worldbuilding_office_small_bkg_L3", "worldbuilding_office_small_bkg_L1"},
        {"worldbuilding_office_small_bkg_L2", "worldbuilding_office_small_bkg_L1"},
        {"worldbuilding_office_small_bkg_L0", "worldbuilding_office_small_bkg_L0"},
        {"worldbuilding_lobby_bkg_L0_V1", "worldbuilding_lobby_bkg_L0_V1"},
    };
    // All cases go through one lookup, so order matters: level 3 skips the absent level 2 and
    // lands on level 1, and level 0, asked after those fallbacks, must still give its own picture.
    for (const Case& c : cases) {
        EXPECT_EQ(sprites.GetGameSprite("buildings", c.asked, true), std::optional<std::string>(c.drawn))
            << c.asked;
    }
    EXPECT_TRUE(
        log.Contains("TryToLoadLowerLevelSprite - found lower level: worldbuilding_office_small_bkg_L1"));
    // Asked again, the remembered answer comes without a second look (and a second log line).
    const std::size_t lines = log.lines.size();
    EXPECT_EQ(sprites.GetGameSprite("buildings", "worldbuilding_office_small_bkg_L3", true),
              std::optional<std::string>("worldbuilding_office_small_bkg_L1"));
    EXPECT_EQ(log.lines.size(), lines);
}

TEST(TowerWorldSprites, ANameWithNoPictureAtAnyLevelIsNothingOrAnErrorWhenAskedFor) {
    SmallAtlas atlas;
    TowerMemoryLog log;
    TowerWorldSprites sprites(atlas.library, log);
    // Three ways to miss: no level of the hotel exists, the lobby has another variant which must
    // not be used instead, and the last name has no level to lower.
    for (const char* missing :
         {"worldbuilding_hotel_small_bkg_L2", "worldbuilding_lobby_bkg_L0_V3", "sky_night"}) {
        // Asked without the error first, so a miss already looked up once must still raise when
        // the caller wants it to.
        EXPECT_EQ(sprites.GetGameSprite("buildings", missing, false), std::nullopt) << missing;
        try {
            sprites.GetGameSprite("buildings", missing, true);
            ADD_FAILURE() << missing << " raised nothing";
        } catch (const TowerError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("ERROR - sprite not found: ") + missing);
        }
    }
    // The folder is part of the name: an office is not a world sprite.
    EXPECT_EQ(sprites.GetGameSprite("world", "worldbuilding_office_small_bkg_L0", false), std::nullopt);
    EXPECT_EQ(sprites.GetGameSprite("buildings", "", true), std::nullopt);
}
