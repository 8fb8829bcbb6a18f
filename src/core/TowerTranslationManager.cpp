/*
 * Loads one language's texts and turns keys, building codes and refusals into the words a player
 * reads. Loading fills the text table first and then the building templates, from which building
 * names are later read. Text lookups prefer the loaded table; on a miss they fall back to a
 * built-in element text or the key, or leave an element's text as it is, so a gap does not stop
 * the game.
 */
#include "core/TowerTranslationManager.h"

#include "base/TowerConstants.h"
#include "base/TowerSharedEnumMethods.h"
#include "data/TowerBuildingTemplateStrings.h"
#include "data/TowerConfigError.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerLanguageFileReader.h"
#include "platform/TowerDebugLog.h"
#include "platform/TowerDevelopmentChecks.h"
#include "platform/TowerResourceStore.h"
#include "text/TowerElementTexts.h"
#include "text/TowerNumberText.h"
#include "text/TowerTextTemplate.h"
#include "text/TowerUtils.h"

namespace {

constexpr std::string_view ELEMENT_KEY_PREFIX = "ELEM_";
constexpr std::string_view GHOST_MESSAGE_PREFIX = "GetGhostBuildErrorStringForToast.";

}  // namespace

TowerTranslationManager::TowerTranslationManager(TowerLanguageType language, ITowerResourceStore& r,
                                                 ITowerDebugLog& log, TowerConfigTextFiles& c)
    : TowerMessageBook(language, log), resources(r), config(c) {
    LoadLanguageTXT(language);
}

std::string TowerTranslationManager::ResourceNameOf(TowerLanguageType language) {
    return "lang_" + TowerLanguageTypeMethods::GetStringOfType(language);
}

void TowerTranslationManager::LoadLanguageTXT(TowerLanguageType language) {
    // Language, table and resource name change before the resource is read, so after a failed load
    // the old texts are gone too.
    SetLanguage(language);
    texts.Clear();
    resourceName = ResourceNameOf(language);
    const std::optional<std::string> text = resources.LoadText(resourceName);
    if (!text) {
        throw TowerConfigError("ERROR - language resource not found", resourceName);
    }
    TowerLanguageFileContent content = TowerLanguageFileReader::Read(*text, resourceName);
    // Lines the reader skipped are only logged, so one of them does not fail the load.
    for (const TowerLanguageSkippedLine& skipped : content.skippedLines) {
        TowerLogDevelopment(Log(), "ERROR translation line: " + skipped.text);
    }
    texts.Set(std::move(content.elems));
    // Must follow texts.Set, since the templates are filled from that table.
    LoadBuildingTemplateStrings();
}

void TowerTranslationManager::LoadBuildingTemplateStrings() {
    TowerBuildingTemplateStrings::LoadBuildingTemplateStrings(config, texts, resourceName);
}

std::string TowerTranslationManager::Get(std::string_view key) const {
    if (const std::string* text = texts.Find(key)) {
        return *text;
    }
    // The built-in texts go by the bare element name, so the prefix is cut: ELEM_PLAY is looked up
    // as PLAY. The table was tried first, so a text in the resource wins.
    if (key.starts_with(ELEMENT_KEY_PREFIX)) {
        if (const auto builtIn = TowerElementTexts::GetSingleUIElementText(
                Language(), key.substr(ELEMENT_KEY_PREFIX.size()))) {
            return std::string(*builtIn);
        }
    }
    return std::string(key);
}

// Takes the bare name and adds the prefix itself, the reverse of Get. A miss gives nullopt instead
// of the key, which lets the element keep the text it has.
std::optional<std::string> TowerTranslationManager::GetElementText(std::string_view elementName) const {
    if (const std::string* text = texts.Find(std::string(ELEMENT_KEY_PREFIX) + std::string(elementName))) {
        return *text;
    }
    if (const auto builtIn = TowerElementTexts::GetSingleUIElementText(Language(), elementName)) {
        return std::string(*builtIn);
    }
    Log().Log("ERROR unknown element: " + std::string(elementName));
    return std::nullopt;
}

void TowerTranslationManager::TranslateSingleTextElem(ITowerTranslatableText& element) const {
    SetTranslatedText(element, GetElementText(element.ElementName()));
}

void TowerTranslationManager::SetTranslatedText(ITowerTranslatableText& element,
                                                const std::optional<std::string>& text) {
    if (text) {
        element.SetText(*text);
    }
}

void TowerTranslationManager::RunTranslationOnCurrentScreen(const TowerTranslationElementsPool& pool) const {
    for (ITowerTranslatableText* element : pool.textElements) {
        if (element != nullptr) {
            TranslateSingleTextElem(*element);
        }
    }
}

std::string TowerTranslationManager::GetBuildingName(std::string_view buildingCode) const {
    // The test comes first so that an unknown code does not reach the template lookup and is shown
    // as it stands.
    if (!config.HasBuildingTemplate(buildingCode)) {
        return std::string(buildingCode);
    }
    return config.GetBuildingTemplate(buildingCode).buildingName;
}

std::string TowerTranslationManager::GetMissingBuildingPhrase(std::string_view buildingCode) const {
    return GetMissingBuildingPhraseOfName(GetBuildingName(buildingCode));
}

// Builds a message key from a fixed prefix and the name of the rule that was broken, then fills in
// the building's name or a number. An empty result tells the caller there is no message to show.
std::string TowerTranslationManager::GetGhostBuildErrorStringForToast(
    std::string_view buildingCode, TowerGhostBuildInvalidReason reason) const {
    using Reason = TowerGhostBuildInvalidReason;
    const std::string name = GetBuildingName(buildingCode);
    switch (reason) {
        case Reason::OK_VALID:
            return {};
        case Reason::LOCATION_INVALID_FOR_SPECIFIC_BUILDING_TYPE: {
            // A code without a template counts as ANYWHERE and so ends in the logged, empty result
            // below.
            const auto restriction = config.HasBuildingTemplate(buildingCode)
                                         ? config.GetBuildingTemplate(buildingCode).locationRestrictionType
                                         : TowerBuildingLocationRestrictionType::ANYWHERE;
            if (restriction == TowerBuildingLocationRestrictionType::ANYWHERE) {
                TowerLogDevelopment(
                    Log(),
                    "ERROR GetToastBuildErrorMessageBuildingLocationInvalid but restriction is "
                    "ANYWHERE!?");
                return {};
            }
            // The key names the restriction and not the reason, so each kind of location rule has
            // its own message.
            return Format(std::string(GHOST_MESSAGE_PREFIX) +
                              TowerBuildingLocationRestrictionTypeMethods::GetStringOfType(restriction),
                          {name});
        }
        case Reason::LOCATION_INVALID_TOO_CLOSE_TO_ANOTHER_BILLBOARD:
            // This message takes the minimum distance in floors where the others take the
            // building's name.
            return Format(
                std::string(GHOST_MESSAGE_PREFIX) +
                    TowerGhostBuildInvalidReasonMethods::GetStringOfType(reason),
                {TowerNumberText::IntegerText(TowerConstants::MIN_FLOORS_DISTANCE_BETWEEN_BILLBOARDS)});
        default:
            return Format(std::string(GHOST_MESSAGE_PREFIX) +
                              TowerGhostBuildInvalidReasonMethods::GetStringOfType(reason),
                          {name});
    }
}

// Picks a key, finds its pattern, then fills in the named values. The refusal's own textKey is
// used except for placements, whose text depends on the placement reason.
std::string TowerTranslationManager::GetRefusalText(const TowerActionRefusal& refusal,
                                                    std::string_view buildingCode) const {
    std::string key = refusal.textKey;
    // Money short for a placement tells both amounts, as every other action does.
    const bool isPlacementShortOfMoney =
        refusal.reason == TowerActionRefusalReason::PLACEMENT_REFUSED &&
        refusal.placementReason == TowerGhostBuildInvalidReason::NOT_ENOUGH_MONEY;
    if (isPlacementShortOfMoney) {
        key = "REFUSAL_" +
              TowerActionRefusalReasonMethods::GetStringOfType(TowerActionRefusalReason::NOT_ENOUGH_MONEY);
    } else if (refusal.reason == TowerActionRefusalReason::PLACEMENT_REFUSED) {
        std::string ghostText = GetGhostBuildErrorStringForToast(buildingCode, refusal.placementReason);
        // An empty ghost text, as for OK_VALID, falls through to the general
        // REFUSAL_PLACEMENT_REFUSED text.
        if (!ghostText.empty()) {
            return ghostText;
        }
        key = "REFUSAL_" + TowerActionRefusalReasonMethods::GetStringOfType(refusal.reason);
    }
    const std::string* pattern = texts.Find(key);
    if (pattern == nullptr) {
        TowerLogDevelopment(Log(), "ERROR missing text: " + key);
        return key;
    }
    // All three are prepared whatever the reason, so a pattern may use just those it names.
    const TowerNamedValue values[] = {
        {"price", FormatRefusalAmount(refusal.reason, refusal.price)},
        {"available", FormatRefusalAmount(refusal.reason, refusal.available)},
        {"number", TowerNumberText::IntegerText(refusal.number)},
    };
    return TowerTextTemplate::FillNamed(*pattern, values);
}

// Only NOT_ENOUGH_GEMS counts in gems; for other reasons the amounts are written as money.
std::string TowerTranslationManager::FormatRefusalAmount(TowerActionRefusalReason reason, double amount) {
    if (reason == TowerActionRefusalReason::NOT_ENOUGH_GEMS) {
        return TowerNumberText::TruncatedText(amount);
    }
    return TowerUtils::GetItemPriceFormattedWithDollarSign(amount);
}
