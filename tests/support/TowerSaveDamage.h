#pragma once

#include <string>

#include "platform/TowerDataFolder.h"

// Changes one byte of the copy of a file that the commit marker at `markerPath` keeps, as disk damage
// would; false when the marker keeps no copy of it (or the copy is empty).
bool TowerDamageCopyInMarker(ITowerDataFolder& folder, const std::string& markerPath,
                             const std::string& fileName);
