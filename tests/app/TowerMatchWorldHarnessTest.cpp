// The match screen's world through the game program on SDL's dummy drivers: pixels of its frames,
// a scripted pan and tap, and the game it plays against the same game played with no screen.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "TowerHarnessRun.h"
#include "base/TowerConstants.h"
#include "core/TowerCurrentMatch.h"
#include "core/TowerGameManager.h"
#include "data/TowerPrefsManager.h"
#include "engine/TowerEngine.h"
#include "engine/TowerInputEvent.h"
#include "model/TowerBuildingBaseRaw.h"
#include "model/TowerCharacterRaw.h"
#include "platform/sdl/TowerSdlScreenshot.h"
#include "saves/TowerSaveLoadManager.h"
#include "screens/TowerMatchControllerCamera.h"
#include "screens/TowerMatchScreen.h"
#include "screens/TowerMatchScreenHooks.h"
#include "support/TowerTestGame.h"
#include "view/TowerMatchControllerWorld.h"
#include "view/TowerWorldBuildingInfoOverlay.h"
#include "view/TowerWorldCoords.h"
#include "view/TowerWorldFloorGoals.h"

namespace {

constexpr const char* OPEN_FIRST_TOWER = "5 tap Slots/Slot0\n";
// The frame the first tower's world is first drawn: the tap's release opens it at the end of frame 6.
constexpr long long MATCH_OPEN_FRAME = 7;

// Null while another screen is active, as in the frames before the first tower is opened;
// observers that run on each frame check for it.
TowerMatchScreen* MatchScreenOf(TowerGameApp& app) {
    return dynamic_cast<TowerMatchScreen*>(app.Engine().ActiveScreen());
}

// The median of each channel over a grid of pixels: one cloud or star does not sway it.
TowerColor MedianColor(const TowerImage& image, int x0, int y0, int x1, int y1) {
    std::array<std::vector<int>, 3> channels;
    // Takes one pixel in eight both ways, both ends included. The sky's area, 20 to 520 by 110 to
    // 330, gives 63 columns and 28 rows, 1764 samples; the corners must be in order, or there
    // would be no sample to take a median of.
    for (int y = y0; y <= y1; y += 8) {
        for (int x = x0; x <= x1; x += 8) {
            const TowerColor c = image.At(x, y);
            channels[0].push_back(c.r);
            channels[1].push_back(c.g);
            channels[2].push_back(c.b);
        }
    }
    std::array<int, 3> median{};
    for (std::size_t i = 0; i < 3; ++i) {
        // Puts just the middle value in its place, without sorting the rest. An even count takes
        // the upper of the two middle values: index 882 of 1764. The channels are treated apart,
        // so the result may be a colour that no single pixel has.
        std::nth_element(channels[i].begin(), channels[i].begin() + channels[i].size() / 2,
                         channels[i].end());
        median[i] = channels[i][channels[i].size() / 2];
    }
    return {static_cast<std::uint8_t>(median[0]), static_cast<std::uint8_t>(median[1]),
            static_cast<std::uint8_t>(median[2]), 255};
}

// The straight-line distance in red, green and blue: 0 for equal colours, about 441 from black to
// white. The subtraction is done in int, so a darker first colour gives a negative difference and
// does not wrap around.
float Distance(TowerColor a, TowerColor b) {
    return std::hypot(std::hypot(static_cast<float>(a.r - b.r), static_cast<float>(a.g - b.g)),
                      static_cast<float>(a.b - b.b));
}

// The mean colour of a sprite's middle, read from the atlas the build drew.
class DrawnAtlas {
  public:
    // Reads just the index of the sprites; the page pictures are loaded when a sprite on them is
    // first asked for.
    DrawnAtlas() {
        std::ifstream in(std::string(TOWER_BUILD_ASSETS_DIR) + "/sprites/sprites@2x.json");
        std::stringstream text;
        text << in.rdbuf();
        index = nlohmann::json::parse(text.str());
    }
    // The object owns its surfaces and frees them here, so it must not be copied: two copies would
    // free the same pages.
    ~DrawnAtlas() {
        for (SDL_Surface* page : pages) {
            SDL_FreeSurface(page);
        }
    }
    // The name has to be in the index, and the sprite at least two pixels wide and high, or no
    // pixel would be counted. Alpha is not weighed, so a transparent pixel would count with its
    // stored colour.
    TowerColor MeanOfMiddle(const std::string& name) {
        const auto& s = index["sprites"][name];
        SDL_Surface* page = Page(s["page"].get<int>());
        const int x = s["x"].get<int>();
        const int y = s["y"].get<int>();
        const int w = s["w"].get<int>();
        const int h = s["h"].get<int>();
        long long sum[3] = {0, 0, 0};
        int count = 0;
        // The middle three fifths each way, which keeps the sprite's border out of the mean: a
        // height of 100 uses rows 20 to 79.
        for (int py = y + h / 5; py < y + h * 4 / 5; ++py) {
            for (int px = x + w / 5; px < x + w * 4 / 5; ++px) {
                // Rows are found by the surface's pitch, since SDL may pad them beyond width times
                // four. The page was converted to RGBA32, whose bytes lie in memory as red, green,
                // blue, alpha on any machine.
                const auto* p = static_cast<const std::uint8_t*>(page->pixels) + py * page->pitch + px * 4;
                sum[0] += p[0];
                sum[1] += p[1];
                sum[2] += p[2];
                ++count;
            }
        }
        return {static_cast<std::uint8_t>(sum[0] / count), static_cast<std::uint8_t>(sum[1] / count),
                static_cast<std::uint8_t>(sum[2] / count), 255};
    }

  private:
    // Loads pages in order until the wanted one is there, so that a page's place in the vector is
    // its number in the index: asking first for page 2 loads 0, 1 and 2.
    SDL_Surface* Page(int number) {
        while (static_cast<int>(pages.size()) <= number) {
            const std::string file = std::string(TOWER_BUILD_ASSETS_DIR) + "/sprites/" +
                                     index["pages"][pages.size()].get<std::string>();
            SDL_Surface* loaded = IMG_Load(file.c_str());
            // The conversion makes a new surface, which the vector keeps; the loaded one is freed
            // at once.
            pages.push_back(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
            SDL_FreeSurface(loaded);
        }
        return pages[static_cast<std::size_t>(number)];
    }

    nlohmann::json index;
    std::vector<SDL_Surface*> pages;
};

// The mean colour of a world rectangle's middle on the frame.
TowerColor MeanOfWorldRect(const TowerImage& image, const TowerCamera& camera, TowerVec2 centre,
                           TowerVec2 size) {
    // Reaches 0.3 of the size to both sides of the centre. A 1 by 1 tile centred on x = 10 is read
    // from 9.7 to 10.3, away from its edges and neighbours.
    const TowerVec2 a = camera.WorldToScreen({centre.x - size.x * 0.3f, centre.y - size.y * 0.3f});
    const TowerVec2 b = camera.WorldToScreen({centre.x + size.x * 0.3f, centre.y + size.y * 0.3f});
    const float h = static_cast<float>(image.height);
    long long sum[3] = {0, 0, 0};
    int count = 0;
    // The camera's y grows upwards and the image's rows downwards, so the rectangle's upper edge b
    // gives the first row. In a frame 960 high, screen heights 440 to 500 become rows 460 to 519.
    for (int y = static_cast<int>(h - b.y); y < static_cast<int>(h - a.y); ++y) {
        for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
            const TowerColor c = image.At(x, y);
            sum[0] += c.r;
            sum[1] += c.g;
            sum[2] += c.b;
            ++count;
        }
    }
    // A rectangle too small to cover a pixel counts none; dividing by 1 then gives black instead
    // of a division by zero.
    count = std::max(count, 1);
    return {static_cast<std::uint8_t>(sum[0] / count), static_cast<std::uint8_t>(sum[1] / count),
            static_cast<std::uint8_t>(sum[2] / count), 255};
}

void SaveShot(TowerGameApp& app, const std::string& path) {
    std::string problem;
    EXPECT_TRUE(TowerSdlScreenshot::SavePng(app.ReadFramePixels(), path, problem)) << problem;
}

}  // namespace

TEST(TowerMatchWorldHarness, TheSkyShowsTheSimulatedHour) {
    // A new tower's day begins with the wall clock's hour: the minutes and seconds give the hour.
    struct Case {
        const char* start;
        const char* name;
        int hour;
    };
    const Case cases[] = {{"2026-04-11T10:21:30", "noon", 12},
                          {"2026-04-11T10:57:00", "night", 23},
                          {"2026-04-11T10:47:00", "dusk", 20}};
    std::vector<TowerColor> skies;
    for (const Case& c : cases) {
        TowerHarnessRun run(std::string("sky_") + c.name, OPEN_FIRST_TOWER, {"--frames", "40"}, c.start);
        TowerImage frame;
        int hour = -1;
        // The frame and the hour are copied out at 39, the last of the 40 frames, because the
        // checks come after the run. The picture is saved for a person to look at.
        run.app->SetFrameObserver([&](TowerGameApp& app, long long index) {
            if (index == 39) {
                frame = app.ReadFramePixels();
                hour = app.Game().CurrentMatch()->SimulationInfo().currentHourOfDay;
                SaveShot(app, run.File("sky.png"));
            }
        });
        run.Run();
        // The hour comes first: with another hour the colours below would be judged against the
        // wrong sky. It also catches a run that never reached frame 39, where it is still -1.
        ASSERT_EQ(hour, c.hour) << c.name;
        // The sky over the tower, between the top bar and the first floors.
        skies.push_back(MedianColor(frame, 20, 110, 520, 330));
    }
    // The colours lie in the order of cases, so a case added there has to go at the end or these
    // indices must follow.
    const TowerColor noon = skies[0];
    const TowerColor night = skies[1];
    const TowerColor dusk = skies[2];
    EXPECT_GT(noon.b, 200) << "a bright blue day";
    EXPECT_GT(noon.b, noon.r + 40);
    // The largest channel is tested, so red, green and blue are all below 60.
    EXPECT_LT(std::max({night.r, night.g, night.b}), 60) << "a dark night";
    EXPECT_GE(night.b, night.r);
    EXPECT_GT(dusk.r, night.r + 40) << "dusk glows warmer than the night";
    EXPECT_GT(Distance(dusk, noon), 60.0f);
}

TEST(TowerMatchWorldHarness, TheGhostIsRedOverATileThePlacementCheckRefusesAndClearElsewhere) {
    TowerHarnessRun run("ghost", OPEN_FIRST_TOWER, {"--frames", "80"});
    // The reason starts as valid, so a lobby never looked at fails its check; for the upper floor
    // it is the comparison of colours that tells whether the ghost was really there.
    struct Look {
        TowerGhostBuildInvalidReason reason = TowerGhostBuildInvalidReason::OK_VALID;
        TowerColor withGhost;
    };
    Look onLobby;
    Look onFloor;
    TowerColor floorWithout;
    run.app->SetFrameObserver([&](TowerGameApp& app, long long frame) {
        TowerMatchScreen* screen = MatchScreenOf(app);
        if (screen == nullptr || screen->World() == nullptr) {
            return;
        }
        const int g = app.Game().CurrentMatch()->GroundFloorIndex();
        const TowerCamera& camera = app.Engine().Camera();
        // The camera jumps to the tile at once but the zoom still takes some frames, so the probes
        // come 19 or more frames after a call. The tile has to be in the middle because the ghost
        // is given a type and no tile: moving the camera is what brings it there.
        const auto centreOn = [&](TowerCoordsFloorTile tile) {
            const TowerVec2 at = TowerWorldCoords::GetCenterOfCoords(tile);
            screen->Camera()->SetCameraTargetZoomToValue(
                3.0f, TowerMatchControllerCamera::TowerCameraZoomSpeed::ZOOM_VERYFAST, false);
            screen->Camera()->SetTargetCameraCenterTo(at.x, at.y, TowerCameraMoveSpeed::CAMERA_SPEED_INSTANT);
        };
        // Reads the current frame at one tile, through the camera as it stands now, so the same
        // tile can be probed after the camera has moved.
        const auto probe = [&](TowerCoordsFloorTile tile) {
            return MeanOfWorldRect(app.ReadFramePixels(), camera, TowerWorldCoords::GetCenterOfCoords(tile),
                                   {1, 1});
        };
        if (frame == 20) {
            centreOn({g + 1, 3});
        } else if (frame == 39) {
            // The tile's colour is read before the ghost is switched on. The camera then rests
            // until the second probe at 50, so a difference between the two comes from the ghost.
            floorWithout = probe({g + 1, 3});
            screen->World()->SetGhostBuildingType(std::string(TowerConstants::BUILD_OFFICE_SMALL));
        } else if (frame == 50) {
            // The verdict and the colour are taken on one frame, before the camera leaves for the
            // lobby, so they belong to the same place.
            onFloor = {screen->World()->GetGhostInvalidReason(), probe({g + 1, 3})};
            centreOn({g, 3});
        } else if (frame == 70) {
            onLobby = {screen->World()->GetGhostInvalidReason(), probe({g, 3})};
            SaveShot(app, run.File("ghost_refused.png"));
        }
    });
    run.Run();
    EXPECT_EQ(onFloor.reason, TowerGhostBuildInvalidReason::OK_VALID);
    EXPECT_EQ(onLobby.reason, TowerGhostBuildInvalidReason::LOCATION_INVALID_LOBBY);
    // Refused: red over the lobby's light wall.
    EXPECT_GT(onLobby.withGhost.r, onLobby.withGhost.g + 60) << "a red ghost";
    EXPECT_GT(onLobby.withGhost.r, onLobby.withGhost.b + 60);
    // Allowed: the office shows through a white veil, no red cast.
    EXPECT_LT(std::abs(onFloor.withGhost.r - onFloor.withGhost.g), 50);
    // Without this the check for no red cast would also pass on a bare floor with no ghost at all.
    EXPECT_GT(Distance(onFloor.withGhost, floorWithout), 10.0f) << "the ghost is drawn";
}

TEST(TowerMatchWorldHarness, ABuildingIsDrawnWithThePictureOfItsStarLevel) {
    // Past the match's opening, when every building shows as a site.
    TowerHarnessRun run("star", OPEN_FIRST_TOWER, {"--frames", "200"});
    TowerColor drawn;
    int star = -1;
    run.app->SetFrameObserver([&](TowerGameApp& app, long long frame) {
        TowerMatchScreen* screen = MatchScreenOf(app);
        if (screen == nullptr || screen->World() == nullptr) {
            return;
        }
        TowerCurrentMatch& match = *app.Game().CurrentMatch();
        const TowerCoordsFloorTile at{match.GroundFloorIndex() + 1, 2};
        if (frame == 10) {
            // Placed straight into the match, without the building menu. The id looked up on the
            // next line is that of the last building made, so nothing may be built between the two
            // calls.
            match.AddInitialFreeBuilding(TowerConstants::BUILD_HOTEL_SMALL, at.floorIndex, at.tileIndex);
            TowerBuildingBaseRaw& hotel = *match.GetBuildingById(match.lastUsedBuildingId);
            hotel.moduleLevelIndexArray = {9, 9, 9};
            // The star level is a cached value, so it has to be worked out again after the module
            // levels are changed and before it is read below.
            hotel.RecalculateAllCachedVars();
            star = hotel.currentBuildingStarLevel;
            const TowerVec2 centre = TowerWorldCoords::GetCenterOfCoords(at);
            screen->Camera()->SetCameraTargetZoomToValue(
                2.0f, TowerMatchControllerCamera::TowerCameraZoomSpeed::ZOOM_VERYFAST, false);
            screen->Camera()->SetTargetCameraCenterTo(centre.x, centre.y,
                                                      TowerCameraMoveSpeed::CAMERA_SPEED_INSTANT);
        } else if (frame == 199) {
            drawn = MeanOfWorldRect(app.ReadFramePixels(), app.Engine().Camera(),
                                    TowerWorldCoords::GetCenterOfCoords(at), {1, 1});
            SaveShot(app, run.File("star.png"));
        }
    });
    run.Run();
    // At least one star, so that a building always drawn with its level 0 picture cannot pass. It
    // also stops here if frame 10 was not reached: star would still be -1 and be used as an index
    // further down.
    ASSERT_GE(star, 1);
    DrawnAtlas atlas;
    std::vector<float> distances;
    // Compares the drawn middle with the pictures of levels 0 to 3. The position of the smallest
    // distance is thus the level whose picture was drawn.
    for (int level = 0; level < 4; ++level) {
        distances.push_back(
            Distance(drawn, atlas.MeanOfMiddle("worldbuilding_hotel_small_bkg_L" + std::to_string(level))));
    }
    const auto nearest = std::min_element(distances.begin(), distances.end()) - distances.begin();
    EXPECT_EQ(nearest, star) << "drawn like its own level, not another";
    // Being nearest is not enough, since some picture always is; the colour has to be close to
    // that picture as well.
    EXPECT_LT(distances[static_cast<std::size_t>(star)], 12.0f);
}

TEST(TowerMatchWorldHarness, AScriptedPanMovesTheCameraAndATapSelectsTheStairsUnderIt) {
    // The first tower's stairs stand on the lobby's tiles 10 and 11 and the floor above.
    const std::string pan = std::string(OPEN_FIRST_TOWER) + "30 drag 270 600 270 400 10\n";
    TowerVec2 cameraAfterPan;
    TowerVec2 stairsOnScreen;
    {
        // A first run with the same pan, made only to learn where the stairs end up on the screen.
        // The second run repeats the pan and taps there, which works because runs are
        // reproducible.
        TowerHarnessRun look("pan_look", pan, {"--frames", "60"});
        look.app->SetFrameObserver([&](TowerGameApp& app, long long frame) {
            if (frame == 29) {
                // Holds the position before the pan at first, one frame before the drag begins at
                // 30; it is replaced by the position after the pan at frame 59.
                cameraAfterPan = app.Engine().Camera().Position();
            } else if (frame == 59) {
                const TowerCamera& camera = app.Engine().Camera();
                // The world follows the finger up: the camera looks lower.
                EXPECT_LT(camera.Position().y, cameraAfterPan.y - 0.5f);
                EXPECT_FLOAT_EQ(camera.Position().x, cameraAfterPan.x)
                    << "a vertical drag pans vertically only";
                cameraAfterPan = camera.Position();
                const int g = app.Game().CurrentMatch()->GroundFloorIndex();
                const TowerVec2 screen = camera.WorldToScreen(TowerWorldCoords::GetCenterOfCoords({g, 11}));
                // Scripts give window pixels with y downwards, so the camera's height is turned
                // over: 300 up from the bottom of a 960 high window is 660 down from its top.
                stairsOnScreen = {screen.x, static_cast<float>(camera.ScreenSize().h) - screen.y};
            }
        });
        look.Run();
    }
    // Makes sure that the point lies inside the 540x960 window in the directions the pan could
    // push it out; a tap beyond the edge would select nothing.
    ASSERT_GT(stairsOnScreen.x, 0.0f);
    ASSERT_LT(stairsOnScreen.y, 960.0f);
    std::ostringstream script;
    script << pan << "70 tap " << static_cast<int>(stairsOnScreen.x) << " "
           << static_cast<int>(stairsOnScreen.y) << "\n";
    TowerHarnessRun run("pan_tap", script.str(), {"--frames", "100", "--dump-ui-at", "99", "@ui.json"});
    // The two ids start at different values, so a run that never reached frame 99 cannot pass by
    // comparing equal.
    int selected = -1;
    int stairs = -2;
    std::optional<TowerBottomBarType> bar;
    bool isOutlined = false;
    run.app->SetFrameObserver([&](TowerGameApp& app, long long frame) {
        if (frame != 99) {
            return;
        }
        TowerCurrentMatch& match = *app.Game().CurrentMatch();
        TowerMatchScreen* screen = MatchScreenOf(app);
        // The tap's point was worked out from the first run's camera, so it means the stairs here
        // only if this camera stands in exactly the same position.
        EXPECT_EQ(app.Engine().Camera().Position(), cameraAfterPan) << "the same pan lands in the same place";
        selected = match.Presentation().selectedBuildingShowInfoId;
        // Asks for the stairs' own layer, since the tile may belong to a building on another layer
        // as well.
        stairs = match
                     .GetBuildingByCoords({match.GroundFloorIndex(), 11}, true,
                                          TowerBuildingLayerType::LAYER_1_STAIRS, false)
                     ->buildingId;
        bar = screen->Hooks()->ShownBottomBar();
        isOutlined = screen->World()->SelectionOverlay().IsShown();
        SaveShot(app, run.File("selected.png"));
    });
    run.Run();
    EXPECT_EQ(selected, stairs);
    EXPECT_EQ(bar, TowerBottomBarType::BOTTOMBAR_OVERLAY_DELETE_STAIRS);
    EXPECT_TRUE(isOutlined);
    const std::string ui = TowerReadAll(run.File("ui.json"));
    // Searches the raw text, so it depends on the dump writing screen directly before path and no
    // spaces between them.
    EXPECT_NE(ui.find("\"screen\":\"SceneMatch\",\"path\":\"TopBar/Money\""), std::string::npos) << ui;
}

namespace {
// What the game is now, read without changing it.
std::string GameState(TowerCurrentMatch& m, TowerRandom& random) {
    // The state as one text, so that a single comparison covers money, played time, ids, people
    // and the save. The random generator's state is included because one extra draw would change
    // it, even before the draw has any other visible effect.
    std::ostringstream out;
    out << m.currentMoney << ' ' << m.Clock().totalPlayedRealSeconds << ' ' << random.GetState() << ' '
        << m.lastUsedBuildingId << ' ' << m.lastUsedCharacterId << '\n';
    for (const auto& owned : m.allCharsInsideTowerList) {
        const TowerCharacterRaw& p = *owned;
        out << p.characterId << ' ' << static_cast<int>(p.moveState) << ' ' << p.currentPos.ToString() << ' '
            << p.GetTimeInsideBuilding() << '\n';
    }
    // The texts of a save cover the rest of the match without listing its fields here; they are
    // built in memory and no file is written by this function.
    for (const std::string& text : TowerSaveLoadManager::BuildSaveTexts(m.BuildSaveDataMatch())) {
        out << text;
    }
    return out.str();
}
}  // namespace

// The game program (the world drawn every frame, a pan and zooms over it) against the same game with
// no screen at all: the same seeds, the same clock stepping 1/30 s a frame, the tower opened on the
// same frame, then the match screen's two steps of each frame (housekeeping, the clock).
TEST(TowerMatchWorldHarness, TheGameOnScreenPlaysTheSameAsTheGameWithNoScreen) {
    // At 30 frames a second this is 50 seconds, long enough for the last gesture, the pinch that
    // starts at 700, to be followed by many frames of plain play.
    constexpr long long FRAMES = 1'500;
    const std::string start = TowerHarnessRun::DEFAULT_START;
    const std::string script =
        std::string(OPEN_FIRST_TOWER) +
        "60 drag 270 600 270 300 20\n200 wheel 270 480 2\n400 drag 100 500 400 520 15\n"
        "700 pinch 270 480 0.5 20\n";
    TowerHarnessRun run("same_game", script, {"--frames", std::to_string(FRAMES)}, start);
    std::string onScreen;
    run.app->SetFrameObserver([&](TowerGameApp& app, long long frame) {
        if (frame == FRAMES - 1) {
            onScreen = GameState(*app.Game().CurrentMatch(), app.Game().Platform().random);
        }
    });
    run.Run();
    ASSERT_FALSE(onScreen.empty());

    TowerTestGame headless(*TowerDateTime::ParseIso(start), TowerTestGame::ShippedConfigFolder());
    // Both generators have to start in the state the game program gives its own; with another seed
    // the two games part at the first draw.
    headless.random = TowerRandom(7);
    headless.cosmeticRandom = TowerRandom(7ULL ^ 0x9e3779b97f4a7c15ULL);
    TowerGameManager& game = *headless.game;
    for (long long frame = 0; frame < FRAMES; ++frame) {
        // The first frame does not move the clock, so 1500 frames make 1499 steps. A step too many
        // would show in the played time.
        if (frame > 0) {
            headless.clock.Advance(1.0 / 30.0);
        }
        game.UpdateFrame();
        // MATCH_OPEN_FRAME is 7, so the tower is opened here at the end of frame 6. This frame
        // does not step the new match: its first housekeeping and clock tick come on frame 7, as
        // on the screen.
        if (frame == MATCH_OPEN_FRAME - 1) {
            // The city screen's tap on the first slot, then the match screen's start at the frame's end.
            game.selectedTowerSlot = TowerTowerSlot::TOWER_01;
            game.PrefsManager().SetLastSelectedTowerSlot(TowerTowerSlot::TOWER_01);
            game.isPendingStartMatch = true;
            ASSERT_NE(game.OpenSelectedTowerOnMatchScreen(), nullptr);
        } else if (TowerCurrentMatch* match = game.CurrentMatch()) {
            // The order is the match screen's own: housekeeping first, then the clock. Turned
            // round, the two games would do the same work on different frames.
            match->RunFrameStartHousekeeping();
            match->UpdateTickTime();
        }
    }
    const std::string withoutScreen = GameState(*game.CurrentMatch(), headless.random);
    // Two games that both stood still would also be equal. The match is open for about 1493 of the
    // 1500 frames, close to 50 seconds, so more than 40 shows that it was really played.
    EXPECT_GT(game.CurrentMatch()->Clock().totalPlayedRealSeconds, 40);
    EXPECT_EQ(onScreen, withoutScreen);
}

TEST(TowerMatchWorldHarness, TappingTheRestartSignOverTheTowerSavesItAndOpensTheCity) {
    TowerHarnessRun run("restart_sign", OPEN_FIRST_TOWER, {"--frames", "90"});
    std::string screenAfter;
    bool wasMatchDropped = false;
    run.app->SetFrameObserver([&](TowerGameApp& app, long long frame) {
        TowerMatchScreen* screen = MatchScreenOf(app);
        if (frame == 10 && app.Game().CurrentMatch() != nullptr) {
            // With the camera as high as it goes the sign stands where the banner strip opens under the
            // top bar: the banner is switched off, as a billboard's settings do.
            app.Game().CurrentMatch()->Notifications().isBannerToggleEnabled = false;
        }
        if (frame == 20) {
            // An assertion inside the observer leaves just this call of it; the run goes on to its
            // last frame and the test is marked as failed.
            ASSERT_NE(screen, nullptr);
            const TowerVec2 sign =
                app.Engine().Scene().WorldPosition(screen->World()->FloorGoals().RestartBlock());
            // The camera may stop short of the sign at the top of its range, so the sign need not
            // end up in the middle of the screen. Its place is worked out again at frame 40, once
            // the camera is at rest.
            screen->Camera()->SetTargetCameraCenterTo(sign.x, sign.y,
                                                      TowerCameraMoveSpeed::CAMERA_SPEED_INSTANT);
        } else if (frame == 40) {
            // A finger on the sign, as a window would report it (window pixels, y down).
            const TowerCamera& camera = app.Engine().Camera();
            const TowerVec2 at = camera.WorldToScreen(
                app.Engine().Scene().WorldPosition(screen->World()->FloorGoals().RestartBlock()));
            const TowerVec2 window{at.x, static_cast<float>(camera.ScreenSize().h) - at.y};
            // The move comes first so that the pointer is already on the sign when the button goes
            // down.
            app.Engine().Input().QueueEvent(
                TowerInputEvent::Mouse(TowerInputEvent::Type::MOUSE_MOVE, window));
            app.Engine().Input().QueueEvent(
                TowerInputEvent::Mouse(TowerInputEvent::Type::MOUSE_DOWN, window));
        } else if (frame == 41) {
            // Released one frame later at the place where the pointer is, so the press has no
            // movement in it and counts as a tap and not as a pan.
            app.Engine().Input().QueueEvent(TowerInputEvent::Mouse(
                TowerInputEvent::Type::MOUSE_UP, app.Engine().Input().MouseWindowPosition()));
        } else if (frame == 80) {
            // Forty frames after the press, enough for the change of screen to be over. Both
            // values are taken here because the run ends at 90 and the checks come after it.
            screenAfter = app.Engine().ActiveScreenName();
            wasMatchDropped = app.Game().CurrentMatch() == nullptr;
        }
    });
    run.Run();
    EXPECT_EQ(screenAfter, "SceneCity");
    EXPECT_TRUE(wasMatchDropped);
    // Dropping the match is not enough: the tower must have been written to the run's own data
    // folder on the way out.
    EXPECT_TRUE(std::filesystem::exists(run.folder / "data" / "saves" / "save_header_101.txt"));
}
