/*
 * Checks how the game picks its language and turns keys, screen elements, placement errors and
 * refusals into text. Some tests start a whole game on the shipped content through ShippedGame and
 * compare the exact wording. Others build a translation manager straight from language resources
 * held in memory, which lets them leave out, repeat or garble single lines. In both, the resource
 * is read and checked against the loaded configuration when the manager is created, so resources
 * and configuration must be in place before that.
 */
#include "core/TowerTranslationManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/TowerBuildFloorAction.h"
#include "core/TowerCurrentMatch.h"
#include "data/TowerConfigError.h"
#include "data/TowerConfigTestFixture.h"
#include "data/TowerConfigTextFiles.h"
#include "platform/TowerDebugLog.h"
#include "platform/TowerResourceStore.h"
#include "support/TowerTestGame.h"
#include "text/TowerUtils.h"

namespace {

// The keys the small test configuration needs (tests/data/TowerConfigTestFixture.h).
std::string FixtureLanguageText(const std::string& extraLines = "") {
    std::string text;
    for (const char* code : {"BUILD_OFFICE_SMALL", "BUILD_CAFE_MEDIUM", "BUILD_SHOP_SMALL", "BUILD_STAIRS"}) {
        text += std::string("BUILDNAME_") + code + ";;;Name " + code + "\n";
        text += std::string("BUILDDESC_") + code + ";;;Holds NUM_PEOPLE\n";
    }
    return text + "MODNAME_MOD_INCOME;;;Income\nMODNAME_MOD_SPEED;;;Speed\n" + extraLines;
}

// The small configuration with language resources held in memory.
struct MemoryLanguages {
    // The configuration is loaded here, before any manager is made, because a manager looks for
    // the names of the buildings and modules that the configuration holds.
    MemoryLanguages() {
        store = fixture.BuildStore();
        config.LoadAllTextConfigFiles(store);
    }
    // Every call reads the store afresh, so the language's resource must be set beforehand; a
    // missing or incomplete one makes this throw TowerConfigError.
    std::unique_ptr<TowerTranslationManager> Make(TowerLanguageType language) {
        return std::make_unique<TowerTranslationManager>(language, store, log, config);
    }
    tower_config_test::TowerConfigTestFixture fixture;
    TowerMemoryResourceStore store;
    // Must stay declared before config, which is constructed with it: members are initialised in
    // the order of their declaration.
    TowerMemoryLog log;
    TowerConfigTextFiles config{log};
};

// Stands in for a text on the screen and keeps the last text it was given. It starts with the
// designed text, so a test can tell an element that was translated from one left alone.
class RecordingTextElement final : public ITowerTranslatableText {
  public:
    RecordingTextElement(std::string elementName, std::string designedText)
        : name(std::move(elementName)), text(std::move(designedText)) {}
    std::string_view ElementName() const override { return name; }
    void SetText(const std::string& newText) override { text = newText; }
    std::string name;
    std::string text;
};

// A game on the shipped content whose device speaks `deviceLanguage`.
std::unique_ptr<TowerTestGame> ShippedGame(const std::string& deviceLanguage,
                                           std::optional<TowerLanguageType> forced = std::nullopt) {
    auto t =
        std::make_unique<TowerTestGame>(TowerTestGame::DefaultStart(), TowerTestGame::ShippedConfigFolder());
    t->device.languageCode = deviceLanguage;
    // Replaces the game the fixture came with by one that has not been initialised yet. The
    // device's language and the forced one must both be set before InitializeManagers, which
    // settles the language for the run.
    t->game = std::make_unique<TowerGameManager>(t->platform, t->ports);
    t->game->forcedLanguage = forced;
    t->game->InitializeManagers();
    return t;
}

}  // namespace

TEST(TowerTranslationManager, TheLanguageIsTheDevicesUnlessForcedAndStaysForTheRun) {
    struct Case {
        const char* device;
        std::optional<TowerLanguageType> forced;
        TowerLanguageType language;
        const char* officeName;
    };
    // Device languages without texts of their own, such as fr or an empty code, fall back to
    // English. The last two rows show that a forced language wins both over a supported device
    // language and over an unsupported one.
    const Case cases[] = {
        {"pt", std::nullopt, TowerLanguageType::PT, "Escritório pequeno"},
        {"es", std::nullopt, TowerLanguageType::ES, "Oficina pequeña"},
        {"en", std::nullopt, TowerLanguageType::EN, "Small Office"},
        {"fr", std::nullopt, TowerLanguageType::EN, "Small Office"},
        {"", std::nullopt, TowerLanguageType::EN, "Small Office"},
        {"pt", TowerLanguageType::EN, TowerLanguageType::EN, "Small Office"},
        {"de", TowerLanguageType::ES, TowerLanguageType::ES, "Oficina pequeña"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        const auto t = ShippedGame(c.device, c.forced);
        EXPECT_EQ(t->game->SelectedLanguage(), c.language);
        EXPECT_EQ(t->game->TranslationManager().Language(), c.language);
        // The building templates carry translated names too, so the chosen language must reach the
        // configuration and not only the manager.
        EXPECT_EQ(t->game->ConfigTextFiles().GetBuildingTemplate("BUILD_OFFICE_SMALL").buildingName,
                  c.officeName);
    }
    // The device changing its language later changes nothing in this run.
    const auto t = ShippedGame("pt");
    t->device.languageCode = "es";
    t->game->InitializeOnScreenStart(TowerGameManager::SCENE_CITY);
    EXPECT_EQ(t->game->SelectedLanguage(), TowerLanguageType::PT);
    EXPECT_EQ(t->game->TranslationManager().GetNotEnoughMoney(), "Dinheiro insuficiente!");
}

// A harness's --lang picks the program's language in every build, whatever the device says.
TEST(TowerTranslationManager, AHarnessForcesTheLanguageOfTheProgramsInstance) {
    TowerTestGame t(TowerTestGame::DefaultStart(), TowerTestGame::ShippedConfigFolder());
    // The instance is shared by the whole process, so one left behind by an earlier test would
    // spoil this one.
    ASSERT_FALSE(TowerGameManager::HasInstance());
    TowerGameManager& game = TowerGameManager::CreateInstance(t.platform, t.ports, TowerLanguageType::ES);
    EXPECT_EQ(game.SelectedLanguage(), TowerLanguageType::ES);
    EXPECT_EQ(game.TranslationManager().GetCityName(2), "Villa Morada");
    // Takes the instance down while the platform and ports it was given still exist, and leaves
    // none for the tests that follow.
    TowerGameManager::DestroyInstance();
}

TEST(TowerTranslationManager, TheMatchsToastsSpeakThePlayersLanguage) {
    const auto t = ShippedGame("es");
    TowerCurrentMatch& match = t->StartNewMatch();
    match.StartFloorConstruction(match.unlockedFloorIndexMax + 1, false);
    // The cast drops any fraction of the construction time, and the two extra seconds make up for
    // it: 10.7 s, for example, would become 10 + 2 = 12 s, enough to finish the floor.
    t->AdvanceSeconds(static_cast<int>(match.GetNewFloorConstructionTimeSeconds()) + 2);
    // A reference to the recorded list, so toasts shown further down appear at its back without
    // fetching it again.
    const auto& toasts = t->recording.toasts.toasts;
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back().text, "¡El nuevo piso está listo para usarse!");
    // With no money left, the next floor is refused, which gives both the toast and the refusal
    // checked below.
    match.currentMoney = 0.0;
    match.StartFloorConstruction(match.unlockedFloorIndexMax + 1, false);
    EXPECT_EQ(toasts.back().text, "¡No tienes suficiente dinero!");
    // A refused action explains itself in the same language, with its numbers.
    const TowerActionCheck refusal = TowerBuildFloorAction{true}.Check(match);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(t->game->TranslationManager().GetRefusalText(*refusal),
              "¡No tienes suficiente dinero! Necesitas " +
                  TowerUtils::GetItemPriceFormattedWithDollarSign(refusal->price) + " y tienes $0.");
}

TEST(TowerTranslationManager, ElementTextsComeFromTheResourceThenTheBuiltInTable) {
    MemoryLanguages languages;
    // Only the English resource gets element lines: one replaces a text of the built-in table, the
    // other names an element the table does not have. The Portuguese resource has neither, so the
    // same elements show the fallback.
    languages.store.Set("lang_EN",
                        FixtureLanguageText("ELEM_TextButtonOK;;;Okay!\nELEM_TextOnlyHere;;;Ours\n"));
    languages.store.Set("lang_PT", FixtureLanguageText());
    const auto english = languages.Make(TowerLanguageType::EN);
    const auto portuguese = languages.Make(TowerLanguageType::PT);
    struct Case {
        const TowerTranslationManager& manager;
        const char* element;
        std::optional<std::string> text;
    };
    // TextButtonOK is Okay! from the English resource but OK from the table in Portuguese.
    // TextOnlyHere has no Portuguese text in either place, so it yields no value.
    const Case cases[] = {
        {*english, "TextButtonOK", "Okay!"},    {*english, "TextOnlyHere", "Ours"},
        {*english, "TextTitleSound", "Sound"},  {*portuguese, "TextButtonOK", "OK"},
        {*portuguese, "TextTitleSound", "Som"}, {*portuguese, "TextOnlyHere", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.manager.GetElementText(c.element), c.text) << c.element;
        // Get always returns something to show: where GetElementText has no value, it gives back
        // the full key, here ELEM_TextOnlyHere.
        EXPECT_EQ(c.manager.Get(std::string("ELEM_") + c.element),
                  c.text.value_or(std::string("ELEM_") + c.element));
    }
    EXPECT_TRUE(languages.log.Contains("ERROR unknown element: TextOnlyHere"));
    // Other keys: the resource's text, or the key itself so a missing text shows.
    EXPECT_EQ(english->Get("BUILDNAME_BUILD_STAIRS"), "Name BUILD_STAIRS");
    EXPECT_EQ(english->GetText("REFUSAL_CATCHING_UP"), "REFUSAL_CATCHING_UP");
    EXPECT_EQ(english->Get(""), "");
}

TEST(TowerTranslationManager, ScreenElementsTakeTheirTextsWhenTheScreenStarts) {
    const auto t = ShippedGame("pt");
    RecordingTextElement known("TextButtonClose", "Close");
    RecordingTextElement unknown("TextDesignedOnly", "As designed");
    TowerTranslationElementsPool pool;
    // The empty slot in the middle must be skipped without keeping the element after it from being
    // handled.
    pool.textElements = {&known, nullptr, &unknown};
    t->game->InitializeOnScreenStart(TowerGameManager::SCENE_CITY, &pool);
    EXPECT_EQ(known.text, "Fechar");
    // An element without a translation keeps the text it was designed with and does not show its
    // key.
    EXPECT_EQ(unknown.text, "As designed");

    RecordingTextElement shop("TextShopGemsTitle", "");
    t->game->TranslationManager().TranslateSingleTextElem(shop);
    EXPECT_EQ(shop.text, "LOJA");
    // No value means leave the element as it is, so the text set just above stays.
    TowerTranslationManager::SetTranslatedText(shop, std::nullopt);
    EXPECT_EQ(shop.text, "LOJA");
}

TEST(TowerTranslationManager, LoadingFailuresAreFatalWithTheirMessages) {
    struct Case {
        const char* what;
        std::optional<std::string> resource;
        const char* message;
        int line;
    };
    const std::string full = FixtureLanguageText();
    // The line must be given exactly as it stands in the full text, with its line break. If it is
    // not found, erase gets a position past the end and throws std::out_of_range.
    const auto without = [&full](const std::string& line) {
        std::string text = full;
        text.erase(text.find(line), line.size());
        return text;
    };
    const Case cases[] = {
        {"no resource", std::nullopt, "ERROR - language resource not found", 0},
        {"no description", without("BUILDDESC_BUILD_SHOP_SMALL;;;Holds NUM_PEOPLE\n"),
         "BUILDDESC Key not found: BUILDDESC_BUILD_SHOP_SMALL", 0},
        {"no name", without("BUILDNAME_BUILD_OFFICE_SMALL;;;Name BUILD_OFFICE_SMALL\n"),
         "BUILDNAME Key not found: BUILDNAME_BUILD_OFFICE_SMALL", 0},
        {"no module name", without("MODNAME_MOD_INCOME;;;Income\n"),
         "MODNAME Key not found: MODNAME_MOD_INCOME", 0},
        {"a repeated key", full + "ELEM_A;;;x\nELEM_A;;;y\n", "Repeated translation key: ELEM_A", 12},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so a resource set for one case cannot hide the missing
        // resource of another.
        MemoryLanguages languages;
        if (c.resource) {
            languages.store.Set("lang_ES", *c.resource);
        }
        try {
            languages.Make(TowerLanguageType::ES);
            // Reached only if loading did not throw; without it, a failure that went unnoticed
            // would pass the test.
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const TowerConfigError& error) {
            EXPECT_EQ(std::string(error.what()), c.message) << c.what;
            EXPECT_EQ(error.resourceName, "lang_ES") << c.what;
            EXPECT_EQ(error.lineNumber, c.line) << c.what;
        }
    }
}

// Content whose buildings a language file does not name cannot start in that language: the fixture
// configuration brings only English texts of its own.
TEST(TowerTranslationManager, TheGameDoesNotStartWithoutTheTextsOfItsContent) {
    TowerTestGame t;
    t.device.languageCode = "pt";
    // Made again after the device's language was changed, and not yet initialised, so the failure
    // comes from InitializeManagers inside the try block.
    t.game = std::make_unique<TowerGameManager>(t.platform, t.ports);
    try {
        t.game->InitializeManagers();
        ADD_FAILURE() << "started without the fixture's Portuguese texts";
    } catch (const TowerConfigError& error) {
        EXPECT_EQ(std::string(error.what()), "MODNAME Key not found: MODNAME_MOD_ELEV_SPEED");
    }
}

TEST(TowerTranslationManager, MalformedLinesAreSkippedAndReportedInDevelopmentBuilds) {
    MemoryLanguages languages;
    // Two ways to be malformed: the first line has no separator at all, the last has two and so
    // splits into three parts. The valid lines between them must still load, or making the manager
    // would throw for missing names.
    languages.store.Set("lang_EN", "not an entry\n" + FixtureLanguageText("ELEM_TextButtonOK;;;A;;;B\n"));
    const auto manager = languages.Make(TowerLanguageType::EN);
    EXPECT_EQ(manager->GetElementText("TextButtonOK"), "OK") << "the three-part line is no entry";
    // The reports are expected in the order of the lines, and in other builds there are none.
    const std::vector<std::string> expected =
        TOWER_IS_DEVELOPMENT_BUILD
            ? std::vector<std::string>{"ERROR translation line: not an entry",
                                       "ERROR translation line: ELEM_TextButtonOK;;;A;;;B"}
            : std::vector<std::string>{};
    EXPECT_EQ(languages.log.developmentLines, expected);
    // Skipped lines go to the development log only; the ordinary log stays empty in every build.
    EXPECT_TRUE(languages.log.lines.empty());
}

TEST(TowerTranslationManager, PlacementErrorsNameTheBuildingAndItsRule) {
    using Reason = TowerGhostBuildInvalidReason;
    struct Case {
        TowerLanguageType language;
        const char* code;
        Reason reason;
        const char* text;
    };
    // One reason, LOCATION_INVALID_FOR_SPECIFIC_BUILDING_TYPE, gives different sentences by
    // building code: underground, above the ground level, topmost floor, or nothing. A valid
    // placement gives an empty text, and a code without a template is shown as it stands in place
    // of a name.
    const Case cases[] = {
        {TowerLanguageType::EN, "BUILD_OFFICE_SMALL", Reason::OK_VALID, ""},
        {TowerLanguageType::EN, "BUILD_OFFICE_SMALL", Reason::BUILDING_STILL_LOCKED,
         "The <b>Small Office</b> is still locked! You must unlock it to be able to place it."},
        {TowerLanguageType::EN, "BUILD_OFFICE_SMALL", Reason::LOCATION_INVALID_LOBBY,
         "Can't build <b>Small Office</b> on the Lobby!"},
        {TowerLanguageType::EN, "BUILD_PARKING_SPOT_REGULAR",
         Reason::LOCATION_INVALID_FOR_SPECIFIC_BUILDING_TYPE,
         "The <b>Parking Spot</b> can only be built underground!"},
        {TowerLanguageType::EN, "BUILD_HOTEL_SMALL", Reason::LOCATION_INVALID_FOR_SPECIFIC_BUILDING_TYPE,
         "The <b>Hotel Room</b> can only be built on floors above the ground level!"},
        {TowerLanguageType::EN, "BUILD_HOTEL_PRESIDENTIAL",
         Reason::LOCATION_INVALID_FOR_SPECIFIC_BUILDING_TYPE,
         "The <b>Presidential Suite</b> can only be built on the topmost floor!"},
        // A building that may stand anywhere has no location rule to explain.
        {TowerLanguageType::EN, "BUILD_OFFICE_SMALL", Reason::LOCATION_INVALID_FOR_SPECIFIC_BUILDING_TYPE,
         ""},
        {TowerLanguageType::EN, "BUILD_BILLBOARD", Reason::LOCATION_INVALID_TOO_CLOSE_TO_ANOTHER_BILLBOARD,
         "Billboards can only be built on every 10 floors."},
        {TowerLanguageType::EN, "BUILD_NO_SUCH_THING", Reason::LOCATION_INVALID_LOBBY,
         "Can't build <b>BUILD_NO_SUCH_THING</b> on the Lobby!"},
        {TowerLanguageType::PT, "BUILD_CAR_RAMP", Reason::LOCATION_INVALID_FOR_SPECIFIC_BUILDING_TYPE,
         "Só é possível construir <b>Rampa de carros</b> no subsolo!"},
        {TowerLanguageType::PT, "BUILD_CAFE", Reason::NOT_ENOUGH_MONEY, "Dinheiro insuficiente!"},
        {TowerLanguageType::ES, "BUILD_REGULAR_THEATRE", Reason::LOCATION_INVALID_FOR_SPECIFIC_BUILDING_TYPE,
         "¡<b>Teatro</b> solo se puede construir en los pisos sobre la planta baja!"},
        {TowerLanguageType::ES, "BUILD_ELEVATOR_REGULAR", Reason::ELEVATOR_INVALID_MAXIMUM_FLOORS,
         "Este ascensor ya tiene el número máximo de pisos."},
    };
    for (const Case& c : cases) {
        // The device stays English while the language is forced, so the Portuguese and Spanish
        // rows also show that the forced language reaches these texts.
        const auto t = ShippedGame("en", c.language);
        EXPECT_EQ(t->game->TranslationManager().GetGhostBuildErrorStringForToast(c.code, c.reason), c.text)
            << c.code << " " << TowerGhostBuildInvalidReasonMethods::GetStringOfType(c.reason);
    }
    const auto t = ShippedGame("en");
    EXPECT_EQ(t->game->TranslationManager().GetMissingBuildingPhrase("BUILD_CAFE_SMALL"),
              "Your visitors desire more: <b>Small Café</b>");
}

TEST(TowerTranslationManager, RefusalsShowTheirNumbersInTheirTexts) {
    using Reason = TowerActionRefusalReason;
    // The code is needed only for placement refusals, whose text may name the building; the other
    // rows leave it empty.
    struct Case {
        TowerLanguageType language;
        TowerActionRefusal refusal;
        const char* code;
        const char* text;
    };
    // Money is shortened and loses its cents: 1500.0 reads $1.5K, 20000.0 reads $20K and 200.75
    // reads $200. Gems appear as plain numbers without a dollar sign. The number given to Of fills
    // the gap in its sentence, as the module's number or the count of floors.
    const Case cases[] = {
        {TowerLanguageType::EN, TowerActionRefusal::Costing(Reason::NOT_ENOUGH_MONEY, 1500.0, 200.75), "",
         "Not enough money! You need $1.5K and have $200."},
        {TowerLanguageType::PT, TowerActionRefusal::Costing(Reason::NOT_ENOUGH_GEMS, 15.0, 3.0), "",
         "Gemas insuficientes! Você precisa de 15 e tem 3."},
        {TowerLanguageType::ES, TowerActionRefusal::Of(Reason::MODULE_AT_TOP_LEVEL, 2), "",
         "El módulo 2 ya está en su nivel máximo."},
        {TowerLanguageType::EN, TowerActionRefusal::Of(Reason::ELEVATOR_FLOOR_NOT_CANCELLABLE, 3), "",
         "Only the top or bottom floor of an elevator taller than 3 floors can be cancelled."},
        {TowerLanguageType::EN, TowerActionRefusal::Of(Reason::CATCHING_UP), "",
         "One moment: the tower is still catching up on the time you were away."},
        // A placement shows the ghost's text for the rule it broke ...
        {TowerLanguageType::EN,
         TowerActionRefusal::Placement(TowerGhostBuildInvalidReason::LOCATION_INVALID_LOBBY, 20000.0, 50.0),
         "BUILD_OFFICE_SMALL", "Can't build <b>Small Office</b> on the Lobby!"},
        // ... or, short of money, what it costs and what there is ...
        {TowerLanguageType::ES,
         TowerActionRefusal::Placement(TowerGhostBuildInvalidReason::NOT_ENOUGH_MONEY, 20000.0, 50.0),
         "BUILD_OFFICE_SMALL", "¡No tienes suficiente dinero! Necesitas $20K y tienes $50."},
        // ... and the general one when that rule has nothing to say.
        {TowerLanguageType::PT,
         TowerActionRefusal::Placement(
             TowerGhostBuildInvalidReason::LOCATION_INVALID_FOR_SPECIFIC_BUILDING_TYPE, 20000.0, 50.0),
         "BUILD_OFFICE_SMALL", "Não é possível construir isso aqui."},
    };
    for (const Case& c : cases) {
        const auto t = ShippedGame("en", c.language);
        EXPECT_EQ(t->game->TranslationManager().GetRefusalText(c.refusal, c.code), c.text)
            << c.refusal.textKey;
    }
    // A language file without refusal texts shows the key, so the gap is seen.
    TowerTestGame fixture;
    EXPECT_EQ(
        fixture.game->TranslationManager().GetRefusalText(TowerActionRefusal::Of(Reason::BUILDING_GONE)),
        "REFUSAL_BUILDING_GONE");
}
