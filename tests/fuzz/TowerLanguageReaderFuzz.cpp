// Feeds arbitrary text to the language reader as a language resource. The reader must read it or
// refuse it with a TowerConfigError (a repeated key); what it reads must be sound: keys not empty and
// unique, no line break inside an entry, UTF-8 everywhere, and every entry a line of the input. The
// translation manager then loads it over a small configuration, fills its templates and answers texts.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "core/TowerTranslationManager.h"
#include "data/TowerConfigError.h"
#include "data/TowerConfigTestFixture.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerLanguageFileReader.h"
#include "platform/TowerDebugLog.h"
#include "platform/TowerResourceStore.h"
#include "text/TowerTextTemplate.h"
#include "text/TowerUtf8Text.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t codePoint = 0;
        i += TowerUtf8Text::DecodeAt(text, i, codePoint);
        if (codePoint == TowerUtf8Text::MALFORMED) {
            return false;
        }
    }
    return true;
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

void CheckReadContent(std::string_view input) {
    TowerLanguageFileContent content;
    try {
        content = TowerLanguageFileReader::Read(input, "lang_EN");
    } catch (const TowerConfigError&) {
        return;  // a repeated key is an expected refusal
    }
    std::set<std::string> keys;
    for (const TowerLanguageTranslationElem& elem : content.elems) {
        Require(!elem.elemKey.empty() && keys.insert(elem.elemKey).second);
        Require(!HasLineBreak(elem.elemKey) && !HasLineBreak(elem.translatedRawString));
        Require(elem.elemKey.find(TowerLanguageFileReader::SEPARATOR) == std::string::npos);
        Require(elem.translatedRawString.find(TowerLanguageFileReader::SEPARATOR) == std::string::npos);
        Require(IsUtf8(elem.elemKey) && IsUtf8(elem.translatedRawString));
        Require(input.find(elem.elemKey + std::string(TowerLanguageFileReader::SEPARATOR) +
                           elem.translatedRawString) != std::string_view::npos);
        // Texts from outside are filled without surprises.
        const TowerNamedValue values[] = {{"price", "{number}"}, {"number", "7"}};
        TowerTextTemplate::FillNamed(elem.translatedRawString, values);
        TowerTextTemplate::Fill(elem.translatedRawString, {"{1}", "x"});
    }
    for (const TowerLanguageSkippedLine& skipped : content.skippedLines) {
        Require(skipped.lineNumber > 0 && IsUtf8(skipped.text) && !HasLineBreak(skipped.text));
    }
}

// The small test configuration, loaded once.
TowerConfigTextFiles& Config() {
    static TowerMemoryLog log;
    static const std::unique_ptr<TowerConfigTextFiles> config = [] {
        auto loaded = std::make_unique<TowerConfigTextFiles>(log);
        TowerMemoryResourceStore store = tower_config_test::TowerConfigTestFixture().BuildStore();
        loaded->LoadAllTextConfigFiles(store);
        return loaded;
    }();
    return *config;
}

void LoadAsLanguage(std::string_view input) {
    TowerMemoryResourceStore store;
    store.Set("lang_EN", std::string(input));
    TowerMemoryLog log;
    std::unique_ptr<TowerTranslationManager> manager;
    try {
        manager = std::make_unique<TowerTranslationManager>(TowerLanguageType::EN, store, log, Config());
    } catch (const TowerConfigError&) {
        return;  // a missing template text or a repeated key stops the start, as it should
    }
    Require(IsUtf8(Config().GetBuildingTemplate("BUILD_OFFICE_SMALL").buildingDescription));
    Require(manager->GetElementText("TextButtonOK").has_value());
    manager->Get("ELEM_TextTitleSound");
    manager->GetRefusalText(TowerActionRefusal::Costing(TowerActionRefusalReason::NOT_ENOUGH_MONEY, 1500, 3));
    manager->GetGhostBuildErrorStringForToast("BUILD_OFFICE_SMALL",
                                              TowerGhostBuildInvalidReason::LOCATION_INVALID_LOBBY);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CheckReadContent(input);
    LoadAsLanguage(input);
    return 0;
}
