#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>

// Every test runs in UTC with the C locale, whatever the machine is set to. Locales built for the
// tests (one with a comma decimal separator) are found in the build folder.
int main(int argc, char** argv) {
    setenv("TZ", "UTC", 1);
    setenv("LOCPATH", TOWER_TEST_LOCALE_DIR, 0);
    tzset();
    std::setlocale(LC_ALL, "C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
