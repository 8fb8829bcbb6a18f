/*
 * Finds where the marker keeps the bytes of one file, flips one bit of the first byte and writes
 * the whole marker back.
 */
#include "TowerSaveDamage.h"

#include "data/TowerSaveCommitMarker.h"

bool TowerDamageCopyInMarker(ITowerDataFolder& folder, const std::string& markerPath,
                             const std::string& fileName) {
    std::optional<std::string> text = folder.ReadAllText(markerPath);
    if (!text) {
        return false;
    }
    const TowerSaveCommitMarker marker = TowerSaveCommitMarker::Parse(*text);
    if (marker.copyOffset == std::string::npos) {
        return false;
    }
    // Copies are taken to follow one another in entry order: after a first copy of 10 bytes, the
    // second starts at copyOffset + 10.
    std::size_t offset = marker.copyOffset;
    for (const TowerSaveCommitMarker::Entry& entry : marker.entries) {
        if (entry.fileName == fileName) {
            if (entry.size == 0) {
                return false;
            }
            (*text)[offset] = static_cast<char>((*text)[offset] ^ 0x20);
            return folder.WriteAllText(markerPath, *text);
        }
        offset += entry.size;
    }
    return false;
}
