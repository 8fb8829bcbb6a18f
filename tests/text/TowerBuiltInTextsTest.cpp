// The built-in texts of the three languages: every message and element text is there in each
// language, not empty, plain text, with the same placeholders as its English text.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/TowerSharedEnumMethods.h"
#include "platform/TowerDebugLog.h"
#include "support/TowerTextChecks.h"
#include "text/TowerElementTexts.h"
#include "text/TowerMessageBook.h"
#include "text/TowerMessageTexts.h"
#include "text/TowerTextTemplate.h"
#include "text/TowerUtf8Text.h"

namespace {

// `name` tells the tables apart in failure messages. `rows` is a view, so the tests walk the
// tables' own rows and not copies.
struct NamedTable {
    const char* name;
    std::span<const TowerLocalizedText> rows;
};

// The tests that loop over this list treat both tables alike, so a table added here comes under
// the same rules.
std::vector<NamedTable> Tables() {
    return {{"messages", TowerMessageTexts::All()}, {"elements", TowerElementTexts::All()}};
}

}  // namespace

TEST(TowerBuiltInTexts, EveryTextIsPlainAndNotEmptyWithTheEnglishPlaceholdersInEachLanguage) {
    for (const NamedTable& table : Tables()) {
        for (const TowerLocalizedText& row : table.rows) {
            // English sets the standard for the row and is taken once, before the languages are
            // gone through. A translation that drops or renames a placeholder would leave a value
            // unshown or a brace on the screen.
            const auto englishPlaceholders = TowerTextTemplate::PlaceholdersOf(row.en);
            for (const TowerLanguageType language : TowerLanguageTypeMethods::enumTypesArray()) {
                // The trace lasts until the end of the loop body, so a failure below names its
                // table, row and language.
                SCOPED_TRACE(std::string(table.name) + " " + std::string(row.id) + " " +
                             TowerLanguageTypeMethods::GetStringOfType(language));
                const std::string_view text = row.In(language);
                EXPECT_FALSE(text.empty());
                // The check returns its complaint as text, so comparing with "" prints the reason
                // when it fails.
                EXPECT_EQ(TowerPlainTextProblem(text), "") << text;
                EXPECT_EQ(TowerTextTemplate::PlaceholdersOf(text), englishPlaceholders) << text;
            }
        }
    }
}

// Tries the checker itself, since the test above is worth only as much as it catches. Nested bold
// fails because inside <b> the next '<' must begin "</b>". "a > b" fails because a proper tag is
// skipped whole, so a '>' met on its own is stray. In the malformed case, \xC3 opens a two-byte
// character but a space follows. A tab is refused as a control character, while a line break is
// allowed.
TEST(TowerBuiltInTexts, TheMarkupCheckCatchesWhatScreensCannotShow) {
    const std::pair<const char*, bool> cases[] = {
        {"Upgrade finished on <b>Bar</b>", true},
        {"plain", true},
        {"<b>a</b> and <b>b</b>", true},
        {"<i>x</i>", false},
        {"<b>open", false},
        {"a > b", false},
        {"<b><b>x</b></b>", false},
        {"tab\there", false},
        {"bad \xC3 byte", false},
        {"two\nlines", true},
    };
    for (const auto& [text, isPlain] : cases) {
        // Only whether there is a complaint is compared, so its wording can change without
        // touching these cases.
        EXPECT_EQ(TowerPlainTextProblem(text).empty(), isPlain) << text;
    }
}

TEST(TowerBuiltInTexts, EachIdOnceAndEveryRowFound) {
    for (const NamedTable& table : Tables()) {
        // A new set for each table: an id may not repeat within a table, but the same id in both
        // is accepted.
        std::set<std::string_view> ids;
        for (const TowerLocalizedText& row : table.rows) {
            EXPECT_TRUE(ids.insert(row.id).second) << table.name << " repeats " << row.id;
        }
    }
    for (const TowerLocalizedText& row : TowerMessageTexts::All()) {
        // Addresses are compared, so Find has to return the row of the table itself; an equal copy
        // or an earlier row with the same id would fail.
        EXPECT_EQ(TowerMessageTexts::Find(row.id), &row) << row.id;
    }
    // The two layers answer an unknown id differently: the table gives a null pointer, the book
    // throws.
    EXPECT_EQ(TowerMessageTexts::Find("GetNoSuchMessage"), nullptr);
    TowerMemoryLog log;
    EXPECT_THROW(TowerMessageBook(TowerLanguageType::PT, log).Text("GetNoSuchMessage"), TowerError);
}

// A text left in English where the other languages need their own is caught here; the few texts that
// read the same as in English are listed.
TEST(TowerBuiltInTexts, PortugueseAndSpanishHaveTheirOwnTextsExceptTheSharedOnes) {
    // The list works in both directions. A text equal to English but not listed fails, and so does
    // a listed one that has since received its own translation, so entries must be removed when
    // they no longer hold. Ids of both tables stand together here.
    const std::set<std::string_view> sharedByAll = {
        "GetRevenueSourceBannerName",
        "GetModuleEffectPhrase.Total",
        "GetModuleEffectPhrase.TotalExtraSpace",
        "GetModuleEffectPhrase.Plural",
        "TextButtonOK",
        "TextMenuVip",
        "TextMoreInfo",
        "TextUnlockedInfoTitle",
    };
    // Equal to English in Spanish alone; the Portuguese text must still differ.
    const std::set<std::string_view> sharedBySpanish = {"GetBuildingInnerMechanicsName.INNER_METRO"};
    for (const NamedTable& table : Tables()) {
        for (const TowerLocalizedText& row : table.rows) {
            const bool isShared = sharedByAll.contains(row.id);
            EXPECT_EQ(row.pt == row.en, isShared) << row.id << ": " << row.pt;
            EXPECT_EQ(row.es == row.en, isShared || sharedBySpanish.contains(row.id))
                << row.id << ": " << row.es;
        }
    }
}

TEST(TowerBuiltInTexts, TheElementTableHasTheScreensElementsInEveryLanguage) {
    const auto all = TowerElementTexts::All();
    // A fixed count, so an element added or lost fails here until the number is changed on
    // purpose.
    EXPECT_EQ(all.size(), 109u);
    EXPECT_EQ(TowerElementTexts::GetSingleUIElementText_EN("TextButtonOK"), "OK");
    EXPECT_EQ(TowerElementTexts::GetSingleUIElementText_PT("TextTitleSound"), "Som");
    EXPECT_EQ(TowerElementTexts::GetSingleUIElementText_ES("TextTitleSound"), "Sonido");
    // An unknown name gives no value rather than an empty text, which lets a caller tell the two
    // apart.
    EXPECT_EQ(TowerElementTexts::GetSingleUIElementText_EN("TextNoSuchElement"), std::nullopt);
    EXPECT_EQ(TowerElementTexts::GetSingleUIElementText_EN(""), std::nullopt);
    for (const TowerLocalizedText& element : all) {
        // An id that is not found gives an empty optional, which equals no text, so this checks
        // the lookup as well as the words.
        EXPECT_EQ(TowerElementTexts::GetSingleUIElementText_PT(element.id), element.pt) << element.id;
    }
}

// Elements that show a message's text show the same words in each language.
TEST(TowerBuiltInTexts, ElementsSharingAMessageTextAgreeWithIt) {
    TowerMemoryLog log;
    for (const TowerLanguageType language : TowerLanguageTypeMethods::enumTypesArray()) {
        SCOPED_TRACE(TowerLanguageTypeMethods::GetStringOfType(language));
        // A book speaks one language, so each pass builds its own and compares it with the
        // elements of that language.
        const TowerMessageBook book(language, log);
        const auto element = [language](std::string_view name) {
            return std::string(*TowerElementTexts::GetSingleUIElementText(language, name));
        };
        // These buttons have rows of their own in the element table, so a change to the confirm
        // message must be made in each of them as well.
        for (const char* name : {"TextButtonCancelConfirm", "TextButtonSellBuildingConfirm",
                                 "TextButtonSellConfirmClick", "TextConfirmButton"}) {
            EXPECT_EQ(element(name), book.GetTextConfirm()) << name;
        }
        for (const char* name : {"TextFreeGiftPrizeReceivedTitle", "TextGreatWorkPrizeReceivedTitle"}) {
            EXPECT_EQ(element(name), book.GetPrizeReceivedTitle()) << name;
        }
        // This title is stored in capitals, so the message is raised to upper case before
        // comparing. The UTF-8 version is used because the translations may hold letters outside
        // ASCII.
        EXPECT_EQ(element("TextQuestFinishedPrizeReceivedTitle"),
                  TowerUtf8Text::ToUpper(book.GetPrizeReceivedTitle()));
    }
}
