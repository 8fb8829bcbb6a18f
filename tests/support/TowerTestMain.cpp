#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>

#if defined(__SANITIZE_ADDRESS__)
// glibc keeps a small buffer for each locale that setlocale loads; it is glibc's, not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:__argz_add_sep\n";
}
#endif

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
