// The three shipped language files (assets/lang): each reads cleanly, they hold the same keys, every key
// the content and the player actions need is there, and every text is written out in its language with
// the placeholders of its English text.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/TowerLocalAdNetworkClient.h"
#include "base/TowerSharedEnumMethods.h"
#include "core/TowerActionRefusal.h"
#include "core/TowerTranslationManager.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerLanguageFileReader.h"
#include "platform/TowerDebugLog.h"
#include "platform/TowerResourceStore.h"
#include "support/TowerTestGame.h"
#include "support/TowerTextChecks.h"
#include "text/TowerTextTemplate.h"

namespace {

using Texts = std::map<std::string, std::string>;

// The description placeholders the game replaces with its numbers.
constexpr const char* NUMBER_WORDS[] = {"NUM_PEOPLE",   "RPPPGH_VALUE",   "EXPRESS_FLOORS",
                                        "ELEV_REG_PAX", "ELEV_LARGE_PAX", "ELEV_EXPRESS_PAX"};

// Holds the texts of all languages in static maps that are filled once and shared by the tests, so
// the files are not read again for each one.
class TowerShippedLanguagesTest : public ::testing::Test {
  protected:
    // gtest runs this once before the first test of the suite. A missing file stops the loading at
    // that language.
    static void SetUpTestSuite() {
        TowerFolderResourceStore store({TowerTestGame::ShippedLangFolder()});
        for (const TowerLanguageType language : TowerLanguageTypeMethods::enumTypesArray()) {
            const std::string name = TowerTranslationManager::ResourceNameOf(language);
            const auto text = store.LoadText(name);
            ASSERT_TRUE(text.has_value()) << name;
            const TowerLanguageFileContent content = TowerLanguageFileReader::Read(*text, name);
            // Only counted here; the first test judges the count, so a bad line is reported there
            // under its language.
            skippedLines[language] = content.skippedLines.size();
            for (const auto& elem : content.elems) {
                // If a file repeats a key, the later text replaces the earlier one.
                files[language][elem.elemKey] = elem.translatedRawString;
            }
        }
    }
    // Gives a changeable map because the tests look texts up with operator[], which adds an empty
    // text when the key is absent.
    static Texts& File(TowerLanguageType language) { return files[language]; }

    static std::map<TowerLanguageType, Texts> files;
    static std::map<TowerLanguageType, std::size_t> skippedLines;
};

std::map<TowerLanguageType, Texts> TowerShippedLanguagesTest::files;
std::map<TowerLanguageType, std::size_t> TowerShippedLanguagesTest::skippedLines;

// The placeholders of a text: "{...}" ones and the description number words, each once.
std::set<std::string> PlaceholdersAndNumberWords(const std::string& text) {
    const auto placeholders = TowerTextTemplate::PlaceholdersOf(text);
    // A set drops order and repetition: a translation may move a placeholder or use it twice and
    // still agree with the English text.
    std::set<std::string> found(placeholders.begin(), placeholders.end());
    for (const char* word : NUMBER_WORDS) {
        // A plain search is enough, as none of these words is contained in another.
        if (text.find(word) != std::string::npos) {
            found.insert(word);
        }
    }
    return found;
}

// Loads the shipped configuration at the first call and hands out the same object afterwards. The
// log is declared first, so it is destroyed after the configuration that was given it.
const TowerConfigTextFiles& ShippedConfig() {
    static TowerMemoryLog log;
    static const auto config = [] {
        auto loaded = std::make_unique<TowerConfigTextFiles>(log);
        TowerFolderResourceStore store({TowerTestGame::ShippedConfigFolder()});
        loaded->LoadAllTextConfigFiles(store);
        return loaded;
    }();
    return *config;
}

}  // namespace

TEST_F(TowerShippedLanguagesTest, EachFileReadsWithoutSkippedLinesAndAllHoldTheSameKeys) {
    std::set<std::string> englishKeys;
    for (const auto& [key, text] : File(TowerLanguageType::EN)) {
        englishKeys.insert(key);
    }
    // Without this, files that were all empty would agree with each other and pass.
    EXPECT_FALSE(englishKeys.empty());
    for (const TowerLanguageType language : TowerLanguageTypeMethods::enumTypesArray()) {
        SCOPED_TRACE(TowerLanguageTypeMethods::GetStringOfType(language));
        EXPECT_EQ(skippedLines[language], 0u);
        std::set<std::string> keys;
        for (const auto& [key, text] : File(language)) {
            keys.insert(key);
        }
        EXPECT_EQ(keys, englishKeys);
    }
}

TEST_F(TowerShippedLanguagesTest, EveryTextIsPlainNotEmptyAndHasTheEnglishPlaceholders) {
    for (const auto& [key, english] : File(TowerLanguageType::EN)) {
        for (const TowerLanguageType language : TowerLanguageTypeMethods::enumTypesArray()) {
            SCOPED_TRACE(key + " in " + TowerLanguageTypeMethods::GetStringOfType(language));
            const std::string& text = File(language)[key];
            EXPECT_FALSE(text.empty());
            // The helper answers with an empty string when it finds nothing to object to;
            // otherwise its answer appears in the failure message.
            EXPECT_EQ(TowerPlainTextProblem(text), "") << text;
            EXPECT_NE(text.front(), ' ') << "leading blank";
            EXPECT_NE(text.back(), ' ') << "trailing blank";
            // Equality works both ways: a placeholder lost in translation fails, and so does one
            // that the English text lacks.
            EXPECT_EQ(PlaceholdersAndNumberWords(text), PlaceholdersAndNumberWords(english)) << text;
        }
    }
}

// Words shared with English are listed; any other text equal to its English one was left untranslated.
TEST_F(TowerShippedLanguagesTest, PortugueseAndSpanishTextsAreTheirOwn) {
    const std::set<std::string> sameInPortuguese = {
        "BUILDNAME_BUILD_BAR_SMALL", "BUILDNAME_BUILD_MOVIE_THEATRE", "MODNAME_MOD_CAFE_MEDIUM_INCOME",
        "ELEM_TextToastIconMinutes"};
    const std::set<std::string> sameInSpanish = {
        "BUILDNAME_BUILD_BAR_SMALL", "MODNAME_MOD_HOTEL_LARGE_INCOME", "MODNAME_MOD_CAFE_MEDIUM_INCOME",
        "ELEM_TextToastIconMinutes"};
    for (const auto& [key, english] : File(TowerLanguageType::EN)) {
        // Also two-sided: an unlisted text equal to the English fails, and so does a listed one
        // that differs, so the lists must be kept up to date when a text changes.
        EXPECT_EQ(File(TowerLanguageType::PT)[key] == english, sameInPortuguese.contains(key)) << key;
        EXPECT_EQ(File(TowerLanguageType::ES)[key] == english, sameInSpanish.contains(key)) << key;
    }
}

TEST_F(TowerShippedLanguagesTest, EveryBuildingModuleAndRefusalHasItsTexts) {
    // Collects the keys that the content calls for: a name and a description for each building, a
    // name for each module, the key of each refusal reason and those of the house ads.
    std::set<std::string> needed;
    for (const TowerBuildingTemplate& building : ShippedConfig().GetBuildingTemplatesList()) {
        needed.insert("BUILDNAME_" + building.buildingType);
        needed.insert("BUILDDESC_" + building.buildingType);
    }
    for (const TowerModuleTemplate& module : ShippedConfig().GetModuleTemplatesList()) {
        needed.insert("MODNAME_" + module.moduleCode);
    }
    for (const TowerActionRefusalReason reason : TowerActionRefusalReasonMethods::enumTypesArray()) {
        needed.insert(TowerActionRefusal::Of(reason).textKey);
    }
    for (const std::string& key : TowerLocalAdNetworkClient::HouseTextKeys()) {
        needed.insert(key);
    }
    // Each file holds exactly these: nothing missing, and no text of something that does not exist.
    std::set<std::string> keys;
    // Looking at the English file is enough, because the first test holds the other languages to
    // the same keys.
    for (const auto& [key, text] : File(TowerLanguageType::EN)) {
        // Keys starting with "ELEM_" are left aside, since none of the sources above lists them.
        if (!key.starts_with("ELEM_")) {
            keys.insert(key);
        }
    }
    EXPECT_EQ(keys, needed);
}

TEST_F(TowerShippedLanguagesTest, RefusalTextsUseOnlyTheNumbersARefusalCarries) {
    // A placeholder outside these three would have no number to fill it. English stands for all
    // languages here, as the others must use the same placeholders.
    const std::set<std::string> carried = {"price", "available", "number"};
    for (const auto& [key, text] : File(TowerLanguageType::EN)) {
        if (!key.starts_with("REFUSAL_")) {
            continue;
        }
        for (const std::string& placeholder : TowerTextTemplate::PlaceholdersOf(text)) {
            EXPECT_TRUE(carried.contains(placeholder)) << key << ": {" << placeholder << "}";
        }
    }
    // The money and gems refusals tell both amounts.
    for (const char* key : {"REFUSAL_NOT_ENOUGH_MONEY", "REFUSAL_NOT_ENOUGH_GEMS"}) {
        // Compared as a list, so the two names must come out in this order and each just once.
        EXPECT_EQ(TowerTextTemplate::PlaceholdersOf(File(TowerLanguageType::EN)[key]),
                  (std::vector<std::string>{"available", "price"}))
            << key;
    }
}

// The game starts in each language with every name and description filled and no number word left.
TEST(TowerShippedLanguagesGame, EveryLanguageFillsEveryTemplate) {
    for (const TowerLanguageType language : TowerLanguageTypeMethods::enumTypesArray()) {
        SCOPED_TRACE(TowerLanguageTypeMethods::GetStringOfType(language));
        TowerTestGame t(TowerTestGame::DefaultStart(), TowerTestGame::ShippedConfigFolder());
        // Replaces the game that the test support set up, because the language has to be forced
        // before InitializeManagers runs.
        t.game = std::make_unique<TowerGameManager>(t.platform, t.ports);
        t.game->forcedLanguage = language;
        t.game->InitializeManagers();
        for (const TowerBuildingTemplate& building : t.game->ConfigTextFiles().GetBuildingTemplatesList()) {
            EXPECT_FALSE(building.buildingName.empty()) << building.buildingType;
            for (const char* word : NUMBER_WORDS) {
                // A number word still present would be shown to the player in place of its number.
                EXPECT_EQ(building.buildingDescription.find(word), std::string::npos)
                    << building.buildingType << ": " << building.buildingDescription;
            }
            for (const TowerModuleTemplate* module : building.moduleTemplates) {
                EXPECT_FALSE(module->moduleName.empty()) << module->moduleCode;
            }
        }
        for (const TowerActionRefusalReason reason : TowerActionRefusalReasonMethods::enumTypesArray()) {
            const TowerActionRefusal refusal = TowerActionRefusal::Of(reason, 2);
            // Getting the key itself back counts as having no text for the refusal.
            EXPECT_NE(t.game->TranslationManager().GetRefusalText(refusal), refusal.textKey);
        }
    }
}
