// The simulator's types command: every building type the open tower offers, with its size, its price
// there and then, and whether it is locked and what unlocks it.

#include <string>

#include "TowerSimSession.h"
#include "TowerSimText.h"
#include "base/TowerConstants.h"
#include "base/TowerSharedEnumMethods.h"
#include "core/TowerCurrentMatch.h"
#include "data/TowerBuildingTemplate.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerTowerDefsRaw.h"

namespace {

// How a locked type unlocks in this match, and how far it is.
std::string DescribeUnlock(TowerCurrentMatch& match, const TowerBuildingUnlockControlRaw& rule) {
    std::string text;
    // Floors above ground are counted as the highest unlocked index minus the ground floor's
    // index: with 14 and 10 the text says "now 4". Other unlock types go to the else branch, which
    // reads unlockParamString as a building type to count, so a new kind of rule needs its own
    // branch.
    if (rule.unlockType == TowerBuildingUnlockType::NUM_OVERGROUND_FLOORS) {
        text = "unlocks at " + std::to_string(rule.unlockParamInt) + " floors above ground (now " +
               std::to_string(match.unlockedFloorIndexMax - match.GroundFloorIndex()) + ")";
    } else {
        text = "unlocks with " + std::to_string(rule.unlockParamInt) + " finished " + rule.unlockParamString +
               " (now " + std::to_string(match.GetBuildingCount(rule.unlockParamString, true)) + ")";
    }
    // A gem price of zero or less means there is no offer to unlock at once, and the text ends
    // with the rule alone.
    const int gems = match.GetGemsPriceUnlockBuildingPrice(rule.buildingCode);
    return gems > 0 ? text + ", or now for " + std::to_string(gems) + " gems" : text;
}

}  // namespace

// Walks the building templates and writes each type twice from the same values, as a JSON entry
// and as a printed line, so a new fact should be added to both. An open match is required because
// prices and unlocks are asked of it.
TowerSimResult TowerSimSession::Types(const TowerSimCommand&) {
    TowerSimResult result;
    TowerCurrentMatch* match = RequireMatch(result);
    if (match == nullptr) {
        return result;
    }
    auto& types = result.json["types"];
    // Made an array before the loop, so that "types" is an empty list and not null if no template
    // gets past the filter.
    types = nlohmann::ordered_json::array();
    for (const TowerBuildingTemplate& t : game->ConfigTextFiles().GetBuildingTemplatesList()) {
        if (t.IsTilePiece()) {
            continue;
        }
        const std::string& code = t.buildingType;
        nlohmann::ordered_json entry;
        entry["buildingType"] = code;
        entry["tilesWidth"] = t.tilesWidth;
        entry["tilesHeight"] = t.tilesHeight;
        std::string line =
            code + ": " + std::to_string(t.tilesWidth) + "x" + std::to_string(t.tilesHeight) + ", ";
        // Elevator floors and car ramps are priced by where they go.
        const bool isPricedByPlace = t.IsElevatorShaft() || code == TowerConstants::BUILD_CAR_RAMP;
        // The price key is still written, as null, so a reader of the JSON can tell "depends on
        // the place" from a price of 0.
        if (isPricedByPlace) {
            entry["price"] = nullptr;
            line += "price by where it goes";
        } else {
            const double price = match->GetConstructionPriceNewBuildingOfTemplate(code);
            entry["price"] = price;
            line += "price " + TowerSimNumberText(price);
        }
        const bool isUnlocked = match->IsBuildingTypeUnlocked(code);
        entry["isUnlocked"] = isUnlocked;
        if (!isUnlocked) {
            // A locked type may have no unlock rule in this tower's definition; the pointer is
            // then null and the text is just "locked". The "unlock" key exists only for locked
            // types.
            const TowerBuildingUnlockControlRaw* rule = match->GetTowerDef().GetBuildingUnlockControl(code);
            const std::string unlock = rule != nullptr ? DescribeUnlock(*match, *rule) : "locked";
            entry["unlock"] = unlock;
            line += ", locked: " + unlock;
        }
        types.push_back(entry);
        result.lines.push_back(line);
    }
    return result;
}
