/*
 * Gives a value the text that stands for it in names and colours.
 */
#include "TowerArtValue.h"

#include <cmath>

#include <fmt/format.h>

std::string TowerArtValue::AsText() const {
    if (!isNumber) {
        return text;
    }
    // The limit keeps the cast within long long: 2.0 gives "2", while 2.5 falls through and gives
    // "2.5".
    if (number == std::floor(number) && std::fabs(number) < 1e15) {
        return fmt::format("{}", static_cast<long long>(number));
    }
    return fmt::format("{}", number);
}
