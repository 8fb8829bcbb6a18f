/*
 * Hands the message to std::runtime_error and stores the located flag.
 */
#include "TowerArtError.h"

TowerArtError::TowerArtError(const std::string& message, bool located)
    : std::runtime_error(message), isLocated(located) {}
