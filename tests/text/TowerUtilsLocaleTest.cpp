/*
 * Formats a fixed list of texts in the "C" locale, switches the whole process to a locale with a
 * decimal comma, formats the list again and expects no difference. CommaLocale makes the switch
 * and undoes it when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <locale>
#include <string>
#include <vector>

#include "text/TowerUtils.h"

namespace {

// Every text whose digits or letters a locale could change.
std::vector<std::string> LocaleSensitiveTexts() {
    // The test reads entries 0 and 6 by position, so new texts belong at the end.
    return {
        TowerUtils::GetItemPriceFormatted(1500),
        TowerUtils::GetItemPriceFormattedWithDollarSign(1234567),
        TowerUtils::GetMoneyTopBarFormatted(1234567),
        TowerUtils::GetItemPriceFormatted(-1e20),
        TowerUtils::GetItemPriceFormatted(7.77e15),
        TowerUtils::GetItemPriceFormattedWithoutDecimal(99999),
        TowerUtils::FormatWithSignificantDigits(1234.5678, 6, true, true),
        TowerUtils::FormatWithSignificantDigits(0.5, 3, false, true),
        TowerUtils::GetTimeFormatted(3700),
        TowerUtils::GetTimeFormattedForClock(7, 5),
        TowerUtils::ListToSaveString(std::vector<int>{1234567, -5}),
        TowerUtils::ToUpperInvariant("ação"),
    };
}

// Switches the process to a locale that writes decimals with a comma, and back to "C" afterwards.
class CommaLocale {
  public:
    CommaLocale() {
        for (const char* name :
             {"de_DE.UTF-8", "de_DE.utf8", "pt_BR.UTF-8", "pt_BR.utf8", "es_ES.UTF-8", "fr_FR.UTF-8"}) {
            // A locale may be installed and still use a point, so the separator is checked too.
            if (std::setlocale(LC_ALL, name) != nullptr &&
                std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
                installedName = name;
                // The C++ global locale is separate state, used by newly made streams.
                std::locale::global(std::locale(name));
                return;
            }
        }
        // A rejected candidate may have left its locale set.
        std::setlocale(LC_ALL, "C");
    }
    ~CommaLocale() {
        // The locale is process-wide and would otherwise leak into later tests.
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
    bool IsActive() const { return !installedName.empty(); }

  private:
    std::string installedName;
};

}  // namespace

TEST(TowerUtilsLocale, TextsDoNotChangeUnderACommaDecimalLocale) {
    const std::vector<std::string> inCLocale = LocaleSensitiveTexts();
    // Fixed texts, so that two equally wrong lists cannot pass.
    EXPECT_EQ(inCLocale[0], "1.5K");
    EXPECT_EQ(inCLocale[6], "1234.57");
    const CommaLocale locale;
    if (!locale.IsActive()) {
        GTEST_SKIP()
            << "no locale with a comma decimal separator is installed (tried de_DE, pt_BR, es_ES, fr_FR)";
    }
    EXPECT_EQ(LocaleSensitiveTexts(), inCLocale);
}
