#pragma once

// The player's language for the run, and every text the game shows in it. The language is chosen
// once, before the manager is made (the game manager's GetDeviceLanguage); the manager then reads the
// language resource "lang_EN", "lang_PT" or "lang_ES" and writes the building, description and module
// names into the configuration templates.
//
// How a screen asks for a text:
// - a text element of its layout: RunTranslationOnCurrentScreen with the screen's pool when it starts,
//   or Get("ELEM_<element name>") (for instance as the canvas's text resolver of text keys);
// - a message: the Get... functions, those of TowerMessageBook and those below that need the content;
// - a building's or module's name and description: the templates' buildingName, buildingDescription
//   and moduleName;
// - why an action was refused: GetRefusalText with the refusal (and the building code for placements).

#include <optional>
#include <string>
#include <string_view>

#include "base/TowerSharedEnums.h"
#include "core/TowerActionRefusal.h"
#include "core/TowerGhostBuildInvalidReason.h"
#include "core/TowerPorts.h"
#include "text/TowerLanguageTexts.h"
#include "text/TowerMessageBook.h"
#include "text/TowerTranslatableText.h"
#include "text/TowerTranslationElementsPool.h"

class ITowerDebugLog;
class ITowerResourceStore;
class TowerConfigTextFiles;

class TowerTranslationManager final : public TowerMessageBook, public ITowerTextPort {
  public:
    // Loads the language at once (LoadLanguageTXT); its failures are fatal for the start of the game.
    TowerTranslationManager(TowerLanguageType language, ITowerResourceStore& resources, ITowerDebugLog& log,
                            TowerConfigTextFiles& config);

    // "lang_" and the language's member name.
    static std::string ResourceNameOf(TowerLanguageType language);

    // Reads the language's resource, then fills the templates' texts. A missing resource raises
    // TowerConfigError "ERROR - language resource not found", a repeated key "Repeated translation key:
    // {0}", a template without its texts "BUILDNAME Key not found: {0}" and the like.
    void LoadLanguageTXT(TowerLanguageType language);
    void LoadBuildingTemplateStrings();
    const TowerLanguageTexts& LoadedTexts() const { return texts; }

    // A text by its key in the language resource. An "ELEM_<name>" key the resource lacks gives the
    // built-in text of the element; any other missing key gives the key itself, so it shows.
    std::string Get(std::string_view key) const;
    // The resource's "ELEM_<name>", else the built-in text of the element; nothing (logged as
    // "ERROR unknown element: {0}") for a name unknown to both.
    std::optional<std::string> GetElementText(std::string_view elementName) const;
    // The element takes its text when there is one, and keeps its designed text otherwise.
    void TranslateSingleTextElem(ITowerTranslatableText& element) const;
    static void SetTranslatedText(ITowerTranslatableText& element, const std::optional<std::string>& text);
    void RunTranslationOnCurrentScreen(const TowerTranslationElementsPool& pool) const;

    // A building's name by its code; the code itself for a code without a template.
    std::string GetBuildingName(std::string_view buildingCode) const;
    std::string GetMissingBuildingPhrase(std::string_view buildingCode) const;
    // Empty for OK_VALID, and for a location rule on a building that may stand anywhere.
    std::string GetGhostBuildErrorStringForToast(std::string_view buildingCode,
                                                 TowerGhostBuildInvalidReason reason) const;
    // The text of a refusal ("REFUSAL_<reason>" in the language resource) with its placeholders filled:
    // {price} and {available} (gems as a whole number for NOT_ENOUGH_GEMS, money as a price with the
    // dollar sign otherwise) and {number}. A refused placement shows the ghost's text for its rule, or the
    // money refusal's text with both amounts when money was short.
    std::string GetRefusalText(const TowerActionRefusal& refusal, std::string_view buildingCode = {}) const;

    // What the match asks of its text port.
    std::string GetText(const std::string& key) override { return Get(key); }
    std::string GetFloorConstructionFinished() override {
        return TowerMessageBook::GetFloorConstructionFinished();
    }
    std::string GetNotEnoughMoney() override { return TowerMessageBook::GetNotEnoughMoney(); }
    std::string GetToastFirstQuestAvailable() override {
        return TowerMessageBook::GetToastFirstQuestAvailable();
    }

  private:
    static std::string FormatRefusalAmount(TowerActionRefusalReason reason, double amount);

    ITowerResourceStore& resources;
    TowerConfigTextFiles& config;
    TowerLanguageTexts texts;
    std::string resourceName;
};
