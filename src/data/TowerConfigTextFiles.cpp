/*
 * Turns the game's configuration texts into tables of towers, slots, modules, buildings and
 * silhouettes, and then answers lookups on them. LoadAllTextConfigFiles reads the resources in a
 * fixed order, because later ones refer to entries of earlier ones; building codes that are named
 * before the buildings are read are queued and checked at the end. Templates live in lists, while
 * the caches beside them map codes to pointers into those lists. A failure during loading empties
 * the tables and passes the exception on, so lookups see either a full configuration or none.
 */
#include "data/TowerConfigTextFiles.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>
#include <tuple>

#include "base/TowerError.h"
#include "base/TowerSharedEnumMethods.h"
#include "data/TowerConfigError.h"
#include "data/TowerConfigTextReader.h"
#include "data/TowerConfigTextRecord.h"
#include "platform/TowerDebugLog.h"
#include "platform/TowerResourceStore.h"

namespace {

// Raises a TowerConfigError naming the resource when the store has no such text, which makes the
// whole load fail instead of leaving one table empty.
std::string ReadResource(ITowerResourceStore& resources, std::string_view name) {
    std::optional<std::string> text = resources.LoadText(name);
    if (!text) {
        throw TowerConfigError("ERROR - configuration resource not found: " + std::string(name),
                               std::string(name));
    }
    // The move hands over the loaded text without copying it; the optional is a local that is
    // about to go away.
    return std::move(*text);
}

// For messages that end with the line number. The loaders using it drop the field count the reader
// also supplies.
std::string WrongCountAtLine(std::string_view messageStart, int lineIndex) {
    return std::string(messageStart) + std::to_string(lineIndex);
}

// "ERROR building_base wrong number of fields: {0} line: {1}", shared by buildings and silhouettes.
std::string BuildingBaseWrongCount(int lineIndex, int fieldCount) {
    return "ERROR building_base wrong number of fields: " + std::to_string(fieldCount) +
           " line: " + std::to_string(lineIndex);
}

// Halves go to the even neighbour. Returns nothing when the value does not fit an int.
std::optional<int> RoundHalfToEven(float value) {
    // Written as a negated "less than" so that NaN is refused too, since every ordered comparison
    // with NaN is false. The bound is 2^31, the first float above the int range; -2^31 itself is
    // refused as well.
    if (!(std::fabs(value) < 2147483648.0f)) {
        return std::nullopt;
    }
    float rounded = std::round(value);
    // std::round takes halves away from zero, so exact halves are redone on half the value: 2.5
    // gives round(1.25) = 1 and then 2, while 3.5 gives round(1.75) = 2 and then 4.
    if (std::fabs(value - std::trunc(value)) == 0.5f) {
        rounded = 2.0f * std::round(value / 2.0f);
    }
    return static_cast<int>(rounded);
}

// Where a module enters a price or time sequence: its first upgrade uses startLevel, and each
// further upgrade uses the next entry.
struct ModuleSequenceStart {
    std::string name;
    int startLevel = 0;
};

// "SEQS1_L2": the sequence name, then a letter and the start level.
ModuleSequenceStart ParseModuleSequenceColumn(const TowerConfigTextRecord& record, int column,
                                              std::string_view fieldName) {
    // For "SEQS1_L2" the separator is at 5, so the name is "SEQS1", the level part is "L2" and the
    // start level is 2. The name is not checked here; AddModuleLevels rejects an unknown one.
    const std::string& text = record.Text(column);
    const std::size_t firstSeparator = text.find('_');
    if (firstSeparator == std::string::npos) {
        record.FailField("ERROR - invalid module seq format: '" + text + "', expected NAME_L<start level>",
                         fieldName);
    }
    std::string_view levelPart = std::string_view(text).substr(firstSeparator + 1);
    // Cuts off anything from a second underscore on, so "SEQA_L3_X" still gives start level 3.
    levelPart = levelPart.substr(0, levelPart.find('_'));
    bool isOutOfRange = false;
    // The empty case is handled apart because substr(1) on an empty view throws std::out_of_range,
    // which would lose the line and field of the error. The first character is skipped without
    // checking that it is an L.
    const std::optional<int> startLevel =
        levelPart.empty() ? std::nullopt : TowerConfigTextRecord::ParseInt(levelPart.substr(1), isOutOfRange);
    // The dereference in the return below relies on FailField not returning.
    if (!startLevel) {
        record.FailField("ERROR - invalid module seq format: '" + text + "', expected NAME_L<start level>",
                         fieldName);
    }
    return {text.substr(0, firstSeparator), *startLevel};
}

// Appends the upgrade levels to a module. With levelCount 4 and price "SEQA_L2" it adds levels 1,
// 2 and 3, priced from SEQA entries 2, 3 and 4. A levelCount of 1 or less adds nothing, and
// ValidateDataLoadedLinks then rejects the module.
void AddModuleLevels(const TowerConfigTextRecord& record, TowerModuleTemplate& module,
                     const ModuleSequenceStart& price, const ModuleSequenceStart& time, int levelCount,
                     int paramBonusValue) {
    using Loader = TowerConfigTextFiles;
    // The count includes the base level 0, which has no template.
    for (int k = 0; k + 1 < levelCount; ++k) {
        TowerModuleLevelTemplate level;
        level.moduleCode = module.moduleCode;
        level.moduleLevelSeqNum = k + 1;
        // Each level carries the same bonus step. What the steps add up to is filled in later by
        // CalculateModulesAccumulatedBonus.
        level.paramBonusValue = paramBonusValue;
        // The sequence lookups throw a plain TowerError that knows nothing of the text being read.
        // It is caught here and raised again through the record, so the error points at the
        // column. Price and time have separate try blocks so that the right one is named.
        try {
            if (price.name == "SEQA") {
                level.constructionPrice = Loader::GetModuleSeqAPrice(price.startLevel + k);
            } else if (price.name == "SEQS1") {
                level.constructionPrice = Loader::GetModuleSeqS1Price(price.startLevel + k);
            } else {
                // Thrown as TowerError so that an unknown sequence name takes the same way out as
                // a level outside the table.
                throw TowerError("ERROR - invalid module seq type : " + price.name);
            }
        } catch (const TowerError& error) {
            record.FailField(error.what(), "priceSequence");
        }
        try {
            if (time.name == "SEQA") {
                level.constructionTimeSeconds = Loader::GetModuleSeqATime(time.startLevel + k);
            } else if (time.name == "SEQS1") {
                level.constructionTimeSeconds = Loader::GetModuleSeqS1Time(time.startLevel + k);
            } else {
                throw TowerError("ERROR - invalid module seq type : " + time.name);
            }
        } catch (const TowerError& error) {
            record.FailField(error.what(), "timeSequence");
        }
        module.moduleLevels.push_back(std::move(level));
    }
}

// An empty column means the building serves no objective, which differs from a wrong word: that
// goes to the enum parser and is judged there.
std::optional<TowerCharacterObjectiveType> ParseAssociatedGoal(const TowerConfigTextRecord& record,
                                                               int column) {
    const std::string& text = record.Text(column);
    if (text.empty()) {
        return std::nullopt;
    }
    // Older names of the meal objective.
    if (text == "LUNCH" || text == "DINNER") {
        return TowerCharacterObjectiveType::LUNCH_OR_DINNER;
    }
    return record.Enum<TowerCharacterObjectiveTypeMethods>(column, "associatedGoalType");
}

}  // namespace

// Nothing is loaded here, so the tables stay empty until LoadAllTextConfigFiles runs. The switch
// has an effect in LoadBuildingTemplates, and there in development builds alone.
TowerConfigTextFiles::TowerConfigTextFiles(ITowerDebugLog& debugLog, bool fastConstructionSwitch)
    : log(debugLog), isFastConstructionSwitchOn(fastConstructionSwitch) {}

// The order of the calls matters. Init scripts, unlocks and slots look up towers, so the tower
// definitions come first; buildings take pointers to modules, so modules come before them; and the
// links are checked once everything is in. A call after a successful load returns at once.
void TowerConfigTextFiles::LoadAllTextConfigFiles(ITowerResourceStore& resources) {
    if (isInitialized) {
        return;
    }
    // Marked loaded only once everything is in: a failed load must not pass for a finished one.
    try {
        LoadTowerDefs(ReadResource(resources, RESOURCE_TOWER_DEFS));
        LoadTowerInitScripts(ReadResource(resources, RESOURCE_TOWER_INIT_SCRIPT));
        LoadBuildingUnlocks(ReadResource(resources, RESOURCE_BUILDING_UNLOCKS));
        LoadCityTowerSlots(ReadResource(resources, RESOURCE_CITY_TOWER_SLOTS));
        LoadModuleTemplates(ReadResource(resources, RESOURCE_MODULE_TEMPLATES));
        CalculateModulesAccumulatedBonus();
        LoadBuildingTemplates(ReadResource(resources, RESOURCE_BUILDING_TEMPLATES));
        LoadSillhouetteTemplates(ReadResource(resources, RESOURCE_SILLHOUETTE_TEMPLATES));
        ValidateDataLoadedLinks();
    } catch (...) {
        // Without this a second attempt would start on half-filled tables and fail on its own
        // earlier entries as duplicate codes. The bare throw passes on the original exception with
        // its type and details.
        ClearTables();
        ClearLoadingLineIndexes();
        throw;
    }
    // The queued references and line numbers serve error messages during loading, so they are
    // dropped once the checks have passed.
    ClearLoadingLineIndexes();
    isInitialized = true;
}

// The module and building caches hold pointers into their lists, so a list and its cache must be
// emptied together. A new table belongs here too, or a failed load would leave its entries behind.
void TowerConfigTextFiles::ClearTables() {
    towerDefsCache.clear();
    cityTowerSlotData = {};
    moduleTemplatesCache.clear();
    moduleTemplatesList.clear();
    buildingTemplatesCache.clear();
    buildingTemplatesList.clear();
    sillhouetteTemplatesList.clear();
    sillhouetteTemplatesCache.clear();
}

void TowerConfigTextFiles::ClearLoadingLineIndexes() {
    buildingCodeReferences.clear();
    moduleTemplateLineIndexes.clear();
}

void TowerConfigTextFiles::LoadTowerDefs(std::string_view text) {
    const TowerConfigTextReader::Format format{RESOURCE_TOWER_DEFS, 3, 12, [](int lineIndex, int) {
                                                   return WrongCountAtLine(
                                                       "ERROR - invalid tower defs TXT, line: ", lineIndex);
                                               }};
    // Relies on ReadRecords to split the text and apply the format; the loop just converts
    // columns. An exception from any line ends the whole load.
    for (const TowerConfigTextRecord& record : TowerConfigTextReader::ReadRecords(format, text)) {
        TowerTowerDefsRaw def;
        def.towerId = record.Int(0, "towerId");
        def.towerSlot = record.Enum<TowerTowerSlotMethods>(1, "towerSlot");
        def.numTilesPerFloor = record.IntInRange(2, "numTilesPerFloor", 1);
        def.totalFloors = record.IntInRange(3, "totalFloors", 1);
        // The ground floor must be one of the tower's floors.
        def.numUndergroundFloors = record.IntInRange(4, "numUndergroundFloors", 0, def.totalFloors - 1);
        def.templateBonusType = record.Enum<TowerOverallBonusTypeMethods>(5, "templateBonusType");
        def.templateBonusValue = record.Int(6, "templateBonusValue");
        def.buildingsAddTimePercent = record.Int(7, "buildingsAddTimePercent");
        def.buildingsAddPricePercent = record.Int(8, "buildingsAddPricePercent");
        // The upper limit keeps the conversion to seconds inside an int: 35791394 minutes give
        // 2147483640 seconds, and one minute more would overflow.
        const int minutesInside = record.IntInRange(9, "averageMinutesInsideTower", 0, INT_MAX / 60);
        def.timeInsideTowerPerChar = minutesInside * 60;
        // Comes from a constant and not from the text, so it is the same for every tower.
        def.maxPeopleInsideTower = TowerConstants::MAX_PEOPLE_INSIDE_TOWER;
        // Must follow the floor columns, since it works from the values already stored in the
        // definition.
        def.ComputeDerivedFloorCounts();
        // A later line with the same id replaces the earlier definition.
        towerDefsCache.insert_or_assign(def.towerId, std::move(def));
    }
}

// Finds the tower a line belongs to and returns it writable, so that scripts and unlock rules can
// be attached to it. Unlike GetTowerDef, it reports an unknown id with the line and field. The
// return relies on FailField not returning.
TowerTowerDefsRaw& TowerConfigTextFiles::GetTowerDefForLine(const TowerConfigTextRecord& record,
                                                            int towerId) {
    const auto found = towerDefsCache.find(towerId);
    if (found == towerDefsCache.end()) {
        record.FailField("Tower not found in TXT: " + std::to_string(towerId), "towerId");
    }
    return found->second;
}

// Attaches each script line to its tower in the order read. Positions can be checked at once
// against the tower's size, but building codes have to wait, as no building is loaded yet.
void TowerConfigTextFiles::LoadTowerInitScripts(std::string_view text) {
    const TowerConfigTextReader::Format format{
        RESOURCE_TOWER_INIT_SCRIPT, 2, 8, [](int lineIndex, int) {
            return WrongCountAtLine("ERROR - invalid tower init script TXT, line: ", lineIndex);
        }};
    for (const TowerConfigTextRecord& record : TowerConfigTextReader::ReadRecords(format, text)) {
        TowerInitialConstructionDef line;
        line.towerId = record.Int(0, "towerId");
        TowerTowerDefsRaw& def = GetTowerDefForLine(record, line.towerId);
        line.initType = record.Enum<TowerInitialConstructionTypeMethods>(1, "initType");
        line.buildingTypeCode = record.Text(2);
        line.floorIndex = record.Int(3, "floorIndex");
        line.tileIndex = record.Int(4, "tileIndex");
        line.animTimeSecs = record.Float(5, "animTimeSecs");
        const std::string lineText = std::to_string(record.GetLineIndex());
        // Tiles count from 0, so a tower with 20 tiles per floor accepts 0 to 19.
        if (line.tileIndex < 0 || line.tileIndex >= def.numTilesPerFloor) {
            record.FailField("Invalid tower init due to tile index: line[" + lineText +
                                 "]  tile index value = " + std::to_string(line.tileIndex),
                             "tileIndex");
        }
        // The script builds on this floor; one outside the tower has no floor to build on.
        if (line.floorIndex < 0 || line.floorIndex >= def.totalFloors) {
            record.FailField("Invalid tower init due to floor index: line[" + lineText +
                                 "]  floor index value = " + std::to_string(line.floorIndex),
                             "floorIndex");
        }
        // A line that adds a floor needs no building, so its code column is left unchecked. For
        // other lines the code is queued together with its line number, and
        // ValidateDataLoadedLinks looks it up once the buildings are there.
        if (line.initType != TowerInitialConstructionType::TOWERINIT_ADD_FLOOR) {
            buildingCodeReferences.push_back(
                {RESOURCE_TOWER_INIT_SCRIPT, record.GetLineIndex(), "buildingTypeCode",
                 "TXT error - init script names an unknown building: ", line.buildingTypeCode});
        }
        // The move comes last because the checks and the queued reference above still read from
        // the line.
        def.AddInitializationLine(std::move(line));
    }
}

// Attaches each unlock rule to its tower, and like the init scripts queues the building codes it
// names for the check after the buildings are loaded.
void TowerConfigTextFiles::LoadBuildingUnlocks(std::string_view text) {
    const TowerConfigTextReader::Format format{
        RESOURCE_BUILDING_UNLOCKS, 2, 8, [](int lineIndex, int) {
            return WrongCountAtLine("ERROR - invalid building unlocks TXT, line: ", lineIndex);
        }};
    for (const TowerConfigTextRecord& record : TowerConfigTextReader::ReadRecords(format, text)) {
        TowerBuildingUnlockControlRaw unlockControl;
        unlockControl.towerId = record.Int(0, "towerId");
        TowerTowerDefsRaw& def = GetTowerDefForLine(record, unlockControl.towerId);
        unlockControl.unlockIndex = record.Int(1, "unlockIndex");
        unlockControl.unlockType = record.Enum<TowerBuildingUnlockTypeMethods>(2, "unlockType");
        unlockControl.buildingCode = record.Text(3);
        unlockControl.unlockParamInt = record.Int(4, "unlockParamInt");
        unlockControl.unlockParamString = record.Text(5);
        constexpr std::string_view unknownBuilding =
            "TXT error - building unlock names an unknown building: ";
        buildingCodeReferences.push_back({RESOURCE_BUILDING_UNLOCKS, record.GetLineIndex(), "buildingCode",
                                          unknownBuilding, unlockControl.buildingCode});
        // The text parameter is a building code for this rule type alone, so it is queued for
        // checking just here; with another type it is stored as read.
        if (unlockControl.unlockType == TowerBuildingUnlockType::NUM_BUILDINGS_OF_CODE) {
            buildingCodeReferences.push_back({RESOURCE_BUILDING_UNLOCKS, record.GetLineIndex(),
                                              "unlockParamString", unknownBuilding,
                                              unlockControl.unlockParamString});
        }
        def.AddBuildingUnlockControl(std::move(unlockControl));
    }
}

// Fills one array entry per tower slot. A slot that no line describes stays empty, which
// GetTowerSlotInfo passes on to its caller.
void TowerConfigTextFiles::LoadCityTowerSlots(std::string_view text) {
    const TowerConfigTextReader::Format format{
        RESOURCE_CITY_TOWER_SLOTS, 2, 8, [](int lineIndex, int) {
            return WrongCountAtLine("ERROR - invalid city tower unlock TXT, line: ", lineIndex);
        }};
    for (const TowerConfigTextRecord& record : TowerConfigTextReader::ReadRecords(format, text)) {
        TowerTowerSlotInfoRaw info;
        info.cityId = record.Int(0, "cityId");
        info.towerTemplateId = record.Int(1, "towerTemplateId");
        // Opening the slot creates a match of this tower: it must exist.
        if (!towerDefsCache.contains(info.towerTemplateId)) {
            record.FailField("Tower not found in TXT: " + std::to_string(info.towerTemplateId),
                             "towerTemplateId");
        }
        info.towerSlot = record.Enum<TowerTowerSlotMethods>(2, "towerSlot");
        info.unlockPriceGems = record.Int(3, "unlockPriceGems");
        info.floorIndexToUnlockNextTower = record.Int(4, "floorIndexToUnlockNextTower");
        // The enum's value is also the index into cityTowerSlotData, so slots must be numbered
        // from 0 without going past the array; at() throws if one does.
        const int slotValue = static_cast<int>(info.towerSlot);
        // The next slot is the one whose enum value is one higher. For the last slot that value is
        // not defined, and nextTowerSlot keeps its default.
        if (TowerTowerSlotMethods::IsDefined(slotValue + 1)) {
            info.nextTowerSlot = static_cast<TowerTowerSlot>(slotValue + 1);
        }
        // A later line for the same slot replaces the earlier one.
        cityTowerSlotData.at(static_cast<std::size_t>(slotValue)) = std::move(info);
    }
}

// Reads one module per line and builds its upgrade levels from the sequence columns. The
// accumulated bonuses are left for CalculateModulesAccumulatedBonus.
void TowerConfigTextFiles::LoadModuleTemplates(std::string_view text) {
    const TowerConfigTextReader::Format format{
        RESOURCE_MODULE_TEMPLATES, 1, 9, [](int lineIndex, int fieldCount) {
            return "ERROR - invalid module templates TXT, line: " + std::to_string(lineIndex) + "  len " +
                   std::to_string(fieldCount);
        }};
    for (const TowerConfigTextRecord& record : TowerConfigTextReader::ReadRecords(format, text)) {
        TowerModuleTemplate module;
        module.moduleCode = record.Text(0);
        module.moduleBonusType = record.Enum<TowerModuleBonusTypeMethods>(1, "moduleBonusType");
        // Decides whether the levels' bonuses are later multiplied together or added up.
        module.isBonusMultiplication =
            TowerModuleBonusTypeMethods::IsBonusMultiplication(module.moduleBonusType);
        const ModuleSequenceStart price = ParseModuleSequenceColumn(record, 3, "priceSequence");
        const ModuleSequenceStart time = ParseModuleSequenceColumn(record, 4, "timeSequence");
        const int levelCount = record.Int(5, "levelCount");
        const int paramBonusValue = record.Int(6, "paramBonusValue");
        // Checked before storing: otherwise the list would hold both modules, while emplace would
        // keep the cache on the first.
        if (moduleTemplatesCache.contains(module.moduleCode)) {
            record.FailField("ERROR - duplicate module code: " + module.moduleCode, "moduleCode");
        }
        // The cache stores this element's address, so the list must be a container that keeps its
        // elements in place while it grows at the end, as a deque does. A plain vector would leave
        // the cached pointers dangling.
        TowerModuleTemplate& stored = moduleTemplatesList.emplace_back(std::move(module));
        // Runs in step with moduleTemplatesList: the same index gives the module and the line it
        // came from. Adding to one without the other would make later errors name the wrong line.
        moduleTemplateLineIndexes.push_back(record.GetLineIndex());
        moduleTemplatesCache.emplace(stored.moduleCode, &stored);
        AddModuleLevels(record, stored, price, time, levelCount, paramBonusValue);
    }
}

// Gives each level the total of its own bonus and those below it. Three levels of 10 give 10, 21
// and 33 percent when multiplied (1.1, 1.21, 1.331), and 10, 20 and 30 percent when added. The
// levels must be in ascending order, as AddModuleLevels leaves them.
void TowerConfigTextFiles::CalculateModulesAccumulatedBonus() {
    // Single precision throughout, as the game shows and applies these values.
    for (std::size_t moduleIndex = 0; moduleIndex < moduleTemplatesList.size(); ++moduleIndex) {
        TowerModuleTemplate& module = moduleTemplatesList[moduleIndex];
        float factor = 1.0f;
        // Wider than int, so that the sum can pass the int range and be caught by the test below
        // instead of overflowing.
        long long percentSum = 0;
        for (TowerModuleLevelTemplate& level : module.moduleLevels) {
            std::optional<int> percent;
            if (module.isBonusMultiplication) {
                // The factor is carried on unrounded and just the percentage shown is rounded, so
                // rounding errors do not build up from level to level.
                factor = factor * (1.0f + static_cast<float>(level.paramBonusValue) / 100.0f);
                percent = RoundHalfToEven((factor - 1.0f) * 100.0f);
            } else {
                percentSum += level.paramBonusValue;
                // A sum outside the int range leaves percent empty, which leads to the same error
                // as a product that RoundHalfToEven refuses.
                if (percentSum >= INT_MIN && percentSum <= INT_MAX) {
                    percent = static_cast<int>(percentSum);
                    factor = 1.0f + static_cast<float>(*percent) / 100.0f;
                }
            }
            if (!percent) {
                // No record is at hand at this stage, so the line comes from
                // moduleTemplateLineIndexes. That is why those indexes must outlive
                // LoadModuleTemplates.
                throw TowerConfigError("ERROR - accumulated module bonus out of range: " + module.moduleCode +
                                           " level " + std::to_string(level.moduleLevelSeqNum),
                                       std::string(RESOURCE_MODULE_TEMPLATES),
                                       moduleTemplateLineIndexes.at(moduleIndex), "paramBonusValue");
            }
            level.totalAccumulatedBonusFactor = factor;
            level.totalAccumulatedBonusPercent = *percent;
        }
    }
}

// Reads one building per line, links it to its modules and enters it in both the list and the
// cache. The modules must already be loaded, since their addresses are taken here.
void TowerConfigTextFiles::LoadBuildingTemplates(std::string_view text) {
    const TowerConfigTextReader::Format format{
        RESOURCE_BUILDING_TEMPLATES, 3, 33,
        [](int lineIndex, int count) { return BuildingBaseWrongCount(lineIndex, count); }};
    for (const TowerConfigTextRecord& record : TowerConfigTextReader::ReadRecords(format, text)) {
        TowerBuildingTemplate building;
        building.buildingType = record.Text(0);
        // A negative footprint would cover tiles backwards from the building's position.
        building.tilesWidth = record.IntInRange(1, "tilesWidth", 0);
        building.tilesHeight = record.IntInRange(2, "tilesHeight", 0);
        for (int slot = 0; slot < TowerConstants::MAX_MODULES_PER_BUILDING; ++slot) {
            // Module slots start at column 3 and the price is in column 6, so
            // MAX_MODULES_PER_BUILDING cannot grow beyond 3 without moving the columns after them.
            const int column = 3 + slot;
            const std::string& moduleCode = record.Text(column);
            // Empty slots are skipped, so moduleTemplates has no gaps and a position in it need
            // not match the column: codes in slots 1 and 3 end up at positions 0 and 1.
            if (moduleCode.empty()) {
                continue;
            }
            const auto found = moduleTemplatesCache.find(moduleCode);
            // Numbered by column from 1, so an error names the slot as it stands in the text even
            // when earlier slots are empty.
            const std::string slotName = "ModuleCode" + std::to_string(slot + 1);
            if (found == moduleTemplatesCache.end()) {
                record.FailField(
                    "TXT error - module doesnt exist in building templates! " + slotName + ": " + moduleCode,
                    slotName);
            }
            // Points at the module in moduleTemplatesList and does not copy it. Buildings with the
            // same code share one module, so a name set later through
            // GetModuleTemplateForTextUpdate shows in all of them.
            building.moduleTemplates.push_back(found->second);
        }
        building.constructionPrice = record.NonNegativeDouble(6, "constructionPrice");
        building.constructionTimeSeconds = record.NonNegativeFloat(7, "constructionTimeSeconds");
        building.isBuildableByPlayer = record.Flag(8, "isBuildableByPlayer");
        building.clickMode = record.Enum<TowerBuildingClickModeMethods>(9, "clickMode");
        building.spriteWidth = record.Int(12, "spriteWidth");
        building.spriteCodeBase = record.Text(13);
        building.locationRestrictionType =
            record.Enum<TowerBuildingLocationRestrictionTypeMethods>(14, "locationRestrictionType");
        building.maxBuildingCount = record.Int(15, "maxBuildingCount");
        building.innerMechanicsType =
            record.Enum<TowerBuildingInnerMechanicsTypeMethods>(16, "innerMechanicsType");
        const int layer = record.Int(17, "buildingLayer");
        // The number is cast straight to the enum below, so anything but 0 and 1 has to be refused
        // first. The message goes to the log as well as into the exception.
        if (layer != 0 && layer != 1) {
            const std::string message = "ERRO - layer index invalid!! " + std::to_string(layer);
            log.Log(message);
            record.FailField(message, "buildingLayer");
        }
        building.buildingLayer = static_cast<TowerBuildingLayerType>(layer);
        building.drawModuleType = record.Enum<TowerBuildingDrawModuleTypeMethods>(18, "drawModuleType");
        building.maxPeopleInsideBuildingBase = record.Int(19, "maxPeopleInsideBuildingBase");
        // An empty column is allowed and leaves verticalType at its default.
        if (!record.Text(20).empty()) {
            building.verticalType = record.Enum<TowerVerticalTransportationTypeMethods>(20, "verticalType");
        }
        building.buildingGroup = record.Enum<TowerBuildingGroupTypeMethods>(21, "buildingGroup");
        building.noiseLevel = record.Enum<TowerBuildingNoiseLevelMethods>(22, "noiseLevel");
        building.blockStairs = record.Flag(23, "blockStairs");
        building.baseRevenuePerPersonPerSimHour = record.Int(24, "baseRevenuePerPersonPerSimHour");
        building.buildingFullFillIndex = record.Int(25, "buildingFullFillIndex");
        building.associatedGoalType = ParseAssociatedGoal(record, 26);
        building.baseMaxCharsOnQueue = TowerConstants::BUILDING_BASE_MAX_CHARS_ON_QUEUE;
        // Replaces the time read from the text, and must do so before ComputeDerivedValues. Both
        // conditions are needed, so the switch does nothing outside a development build.
        if (TOWER_IS_DEVELOPMENT_BUILD && isFastConstructionSwitchOn) {
            building.constructionTimeSeconds = TowerConstants::DEVELOPMENT_FAST_CONSTRUCTION_TIME_SECONDS;
        }

        // A repeated code would be listed twice in the build menu while the map kept only the last one.
        const std::string_view oldName = TowerConstants::BUILD_CAFE_OLD_NAME;
        if (buildingTemplatesCache.contains(building.buildingType)) {
            record.FailField("ERROR - duplicate building code: " + building.buildingType, "buildingType");
        }
        // The medium cafe can also be found under its old name, so that name has to be free as
        // well. This catches an earlier line that uses it; a later one is caught by the check
        // above, because the old name is in the cache by then.
        const bool hasOldName = building.buildingType == TowerConstants::BUILD_CAFE_MEDIUM;
        if (hasOldName && buildingTemplatesCache.contains(oldName)) {
            record.FailField("ERROR - duplicate building code: " + std::string(oldName), "buildingType");
        }

        // Taken before the building is appended, so the size is the index it is about to get: the
        // first building is 0, the second 1. Reordering lines in the text therefore changes these
        // numbers.
        building.buildingTypeInt = static_cast<int>(buildingTemplatesList.size());
        building.ComputeDerivedValues();
        // As with modules, the cache keeps this element's address, so the list must not move its
        // elements when it grows.
        TowerBuildingTemplate& stored = buildingTemplatesList.emplace_back(std::move(building));
        buildingTemplatesCache.emplace(stored.buildingType, &stored);
        // A second key for the same object: lookups find it under either name, while the list, and
        // whatever walks it, has the building once.
        if (hasOldName) {
            buildingTemplatesCache.emplace(std::string(oldName), &stored);
        }
    }
}

// Reads all lines first, then sorts and checks them, because the slots of one building may be
// spread over the text. The member list is filled after the check has passed.
void TowerConfigTextFiles::LoadSillhouetteTemplates(std::string_view text) {
    const TowerConfigTextReader::Format format{
        RESOURCE_SILLHOUETTE_TEMPLATES, 3, 14,
        [](int lineIndex, int count) { return BuildingBaseWrongCount(lineIndex, count); }};
    std::vector<TowerBuildingSillhouetteTemplateRaw> loaded;
    std::vector<int> lineIndexes;
    for (const TowerConfigTextRecord& record : TowerConfigTextReader::ReadRecords(format, text)) {
        TowerBuildingSillhouetteTemplateRaw sillhouette;
        sillhouette.buildingCode = record.Text(0);
        sillhouette.buildingStarLevel = record.Int(1, "buildingStarLevel");
        sillhouette.sillhouetteSlotIndex = record.Int(2, "sillhouetteSlotIndex");
        sillhouette.spriteNum = record.Int(3, "spriteNum");
        sillhouette.spriteFactorX = record.Float(4, "spriteFactorX");
        sillhouette.spriteFactorY = record.Float(5, "spriteFactorY");
        sillhouette.spriteScale = record.Float(6, "spriteScale");
        sillhouette.isBkg = record.Flag(7, "isBkg");
        loaded.push_back(std::move(sillhouette));
        lineIndexes.push_back(record.GetLineIndex());
    }

    // Stable, so lines with the same key keep their file order.
    std::vector<std::size_t> order(loaded.size());
    // Indexes are sorted in place of the records, so loaded and lineIndexes stay in step and an
    // error can still name the line.
    std::iota(order.begin(), order.end(), std::size_t{0});
    // std::tie compares by code, then star level, then slot. It holds references into loaded, so
    // no strings are copied during the sort.
    const auto key = [&loaded](std::size_t i) {
        const TowerBuildingSillhouetteTemplateRaw& s = loaded[i];
        return std::tie(s.buildingCode, s.buildingStarLevel, s.sillhouetteSlotIndex);
    };
    std::stable_sort(order.begin(), order.end(),
                     [&key](std::size_t a, std::size_t b) { return key(a) < key(b); });

    // Within each building code and star level the slots must run 0, 1, 2, ... without gaps.
    int expectedSlot = 0;
    const TowerBuildingSillhouetteTemplateRaw* previous = nullptr;
    for (const std::size_t i : order) {
        const TowerBuildingSillhouetteTemplateRaw& current = loaded[i];
        const bool isSameGroup = previous != nullptr && previous->buildingCode == current.buildingCode &&
                                 previous->buildingStarLevel == current.buildingStarLevel;
        if (!isSameGroup) {
            // Each new pair of code and star level starts again at 0, so a group whose lowest slot
            // is 1 fails on its first entry.
            expectedSlot = 0;
        } else if (previous->sillhouetteSlotIndex != current.sillhouetteSlotIndex) {
            // Moves on when the slot differs from the one before, so several entries may share a
            // slot. Slots 0, 0, 1, 2 pass; slots 0, 2 fail, as 1 is expected where 2 is found.
            ++expectedSlot;
        }
        if (current.sillhouetteSlotIndex != expectedSlot) {
            throw TowerConfigError(
                "silhouette TXT: wrong slot num exp[" + std::to_string(expectedSlot) + "]  actual[" +
                    std::to_string(current.sillhouetteSlotIndex) + "] key:" + current.buildingCode + "_" +
                    std::to_string(current.buildingStarLevel) + "_" +
                    std::to_string(current.sillhouetteSlotIndex),
                std::string(RESOURCE_SILLHOUETTE_TEMPLATES), lineIndexes[i], "sillhouetteSlotIndex");
        }
        // Points into loaded, which must stay unchanged until this loop is done; the records are
        // moved out afterwards.
        previous = &current;
    }

    sillhouetteTemplatesList.reserve(loaded.size());
    for (const std::size_t i : order) {
        // Each index occurs once in order, so no record is moved from twice.
        sillhouetteTemplatesList.push_back(std::move(loaded[i]));
    }
}

// Runs last, when all tables are filled, and still needs the line numbers and queued references
// that ClearLoadingLineIndexes drops afterwards.
void TowerConfigTextFiles::ValidateDataLoadedLinks() const {
    const std::string modulesResource(RESOURCE_MODULE_TEMPLATES);
    for (std::size_t moduleIndex = 0; moduleIndex < moduleTemplatesList.size(); ++moduleIndex) {
        const TowerModuleTemplate& module = moduleTemplatesList[moduleIndex];
        const int lineIndex = moduleTemplateLineIndexes.at(moduleIndex);
        // This is where a levelCount of 1 or less ends up, since AddModuleLevels adds no level for
        // it.
        if (module.moduleLevels.empty()) {
            throw TowerConfigError("TXT error - Missing Module levels for " + module.moduleCode,
                                   modulesResource, lineIndex, "levelCount");
        }
        for (std::size_t i = 0; i < module.moduleLevels.size(); ++i) {
            const TowerModuleLevelTemplate& level = module.moduleLevels[i];
            if (!moduleTemplatesCache.contains(level.moduleCode)) {
                throw TowerConfigError("Module not found in TXT: " + level.moduleCode, modulesResource,
                                       lineIndex, "moduleCode");
            }
            // Level numbers start at 1 and positions at 0, so the level at position 2 must carry
            // number 3. The message prints the position as the expected index, one lower than the
            // number it should be compared with.
            if (level.moduleLevelSeqNum != static_cast<int>(i) + 1) {
                throw TowerConfigError("TXT error - Module level index doesnt match: " + module.moduleCode +
                                           "  expected index: " + std::to_string(i) +
                                           "  read seqnum(+1):" + std::to_string(level.moduleLevelSeqNum),
                                       modulesResource, lineIndex, "levelCount");
            }
        }
    }

    // Scripts and unlock rules are read before the buildings, so their building codes are checked here:
    // an unknown code would stop a new match of the tower, or keep a building locked for ever.
    for (const BuildingCodeReference& reference : buildingCodeReferences) {
        // The cache also holds the medium cafe's old name, so scripts and unlock rules that still
        // use it pass.
        if (!buildingTemplatesCache.contains(reference.code)) {
            throw TowerConfigError(std::string(reference.messageStart) + reference.code,
                                   std::string(reference.resourceName), reference.lineIndex,
                                   std::string(reference.fieldName));
        }
    }
}

// Accepts the medium cafe's old name too. An unknown code throws, so a caller that can do without
// the building should ask HasBuildingTemplate first.
const TowerBuildingTemplate& TowerConfigTextFiles::GetBuildingTemplate(std::string_view code) const {
    const auto found = buildingTemplatesCache.find(code);
    if (found == buildingTemplatesCache.end()) {
        throw TowerError("Building not found in TXT: " + std::string(code));
    }
    return *found->second;
}

bool TowerConfigTextFiles::HasBuildingTemplate(std::string_view code) const {
    return buildingTemplatesCache.find(code) != buildingTemplatesCache.end();
}

// The reverse of the extra cache key made in LoadBuildingTemplates: it gives the former name of a
// building that has one, and nothing for other codes.
std::optional<std::string_view> TowerConfigTextFiles::GetOldBuildingName(std::string_view code) {
    if (code == TowerConstants::BUILD_CAFE_MEDIUM) {
        return TowerConstants::BUILD_CAFE_OLD_NAME;
    }
    return std::nullopt;
}

const TowerModuleTemplate& TowerConfigTextFiles::GetModuleTemplate(std::string_view code) const {
    const auto found = moduleTemplatesCache.find(code);
    if (found == moduleTemplatesCache.end()) {
        throw TowerError("Module not found in TXT: " + std::string(code));
    }
    return *found->second;
}

// Shares the lookup and its error with GetModuleTemplate. Casting const away is allowed because
// the templates are stored as non-const objects in this object's own list. Changing moduleCode
// through the result would break the link to the cache key.
TowerModuleTemplate& TowerConfigTextFiles::GetModuleTemplateForTextUpdate(std::string_view code) {
    return const_cast<TowerModuleTemplate&>(GetModuleTemplate(code));
}

const TowerTowerDefsRaw& TowerConfigTextFiles::GetTowerDef(int towerId) const {
    const auto found = towerDefsCache.find(towerId);
    if (found == towerDefsCache.end()) {
        throw TowerError("Tower not found in TXT: " + std::to_string(towerId));
    }
    return found->second;
}

// Gives an empty optional for a slot the text does not describe, so callers must test it before
// use.
const std::optional<TowerTowerSlotInfoRaw>& TowerConfigTextFiles::GetTowerSlotInfo(
    TowerTowerSlot slot) const {
    return cityTowerSlotData.at(static_cast<std::size_t>(slot));
}

// Returns codes in the order of the building text, and an empty list when nothing matches.
std::vector<std::string> TowerConfigTextFiles::GetAllBuildingTypesWithGoal(
    TowerCharacterObjectiveType objectiveType) const {
    std::vector<std::string> codes;
    for (const TowerBuildingTemplate& building : buildingTemplatesList) {
        // Compares an optional with a value, so a building without a goal matches no objective.
        if (building.associatedGoalType == objectiveType) {
            codes.push_back(building.buildingType);
        }
    }
    return codes;
}

// Walks the list and not the cache, so the medium cafe is not reported a second time under its old
// name.
std::vector<std::string> TowerConfigTextFiles::GetAllBuildingTypesOfGroup(
    TowerBuildingGroupType group) const {
    std::vector<std::string> codes;
    for (const TowerBuildingTemplate& building : buildingTemplatesList) {
        if (building.buildingGroup == group) {
            codes.push_back(building.buildingType);
        }
    }
    return codes;
}

// Searches the whole list on the first request for a code and star level, and answers later ones
// from the cache. The method is const yet adds to that cache, so calls from several threads need a
// lock around them.
const std::vector<TowerBuildingSillhouetteTemplateRaw>&
TowerConfigTextFiles::GetAllSillhouetteTemplatesForKey(std::string_view code, int starLevel) const {
    SillhouetteKey key{std::string(code), starLevel};
    const auto cached = sillhouetteTemplatesCache.find(key);
    // A key without silhouettes is cached as an empty vector, so it is not searched for again
    // either.
    if (cached != sillhouetteTemplatesCache.end()) {
        return cached->second;
    }
    // The list is sorted by code, star level and slot, so the matches come out by slot.
    std::vector<TowerBuildingSillhouetteTemplateRaw> matches;
    for (const TowerBuildingSillhouetteTemplateRaw& sillhouette : sillhouetteTemplatesList) {
        if (sillhouette.buildingCode == code && sillhouette.buildingStarLevel == starLevel) {
            matches.push_back(sillhouette);
        }
    }
    return sillhouetteTemplatesCache.emplace(std::move(key), std::move(matches)).first->second;
}

// Levels count from 1 and the table has 12 entries. AddModuleLevels asks for start level plus k,
// so a module starting at 10 with levelCount 5 needs entries 10 to 13 and fails on 13.
double TowerConfigTextFiles::GetModuleSeqAPrice(int level) {
    using C = TowerConstants;
    static constexpr double prices[] = {
        C::UPGRADE_PRICE_SEQA_L1,  C::UPGRADE_PRICE_SEQA_L2,  C::UPGRADE_PRICE_SEQA_L3,
        C::UPGRADE_PRICE_SEQA_L4,  C::UPGRADE_PRICE_SEQA_L5,  C::UPGRADE_PRICE_SEQA_L6,
        C::UPGRADE_PRICE_SEQA_L7,  C::UPGRADE_PRICE_SEQA_L8,  C::UPGRADE_PRICE_SEQA_L9,
        C::UPGRADE_PRICE_SEQA_L10, C::UPGRADE_PRICE_SEQA_L11, C::UPGRADE_PRICE_SEQA_L12,
    };
    // The limit follows the table's size, so appending an entry is enough to allow one more level.
    if (level < 1 || level > static_cast<int>(std::size(prices))) {
        throw TowerError("GetModuleSeqAPrice Unimplemented price seq level: " + std::to_string(level));
    }
    return prices[level - 1];
}

// The shorter sequence, with 6 entries. A module starting at 2 can have a levelCount of at most 6,
// which uses entries 2 to 6.
double TowerConfigTextFiles::GetModuleSeqS1Price(int level) {
    using C = TowerConstants;
    static constexpr double prices[] = {
        C::UPGRADE_PRICE_SEQS1_L1, C::UPGRADE_PRICE_SEQS1_L2, C::UPGRADE_PRICE_SEQS1_L3,
        C::UPGRADE_PRICE_SEQS1_L4, C::UPGRADE_PRICE_SEQS1_L5, C::UPGRADE_PRICE_SEQS1_L6,
    };
    if (level < 1 || level > static_cast<int>(std::size(prices))) {
        throw TowerError("GetModuleSeqS1Price Unimplemented price seq level: " + std::to_string(level));
    }
    return prices[level - 1];
}

// Has as many entries as the SEQA prices, and should be extended along with them: a module using
// SEQA for both needs a price and a time for each level.
float TowerConfigTextFiles::GetModuleSeqATime(int level) {
    using C = TowerConstants;
    static constexpr float times[] = {
        C::UPGRADE_TIME_SEQA_L1, C::UPGRADE_TIME_SEQA_L2,  C::UPGRADE_TIME_SEQA_L3,  C::UPGRADE_TIME_SEQA_L4,
        C::UPGRADE_TIME_SEQA_L5, C::UPGRADE_TIME_SEQA_L6,  C::UPGRADE_TIME_SEQA_L7,  C::UPGRADE_TIME_SEQA_L8,
        C::UPGRADE_TIME_SEQA_L9, C::UPGRADE_TIME_SEQA_L10, C::UPGRADE_TIME_SEQA_L11, C::UPGRADE_TIME_SEQA_L12,
    };
    if (level < 1 || level > static_cast<int>(std::size(times))) {
        throw TowerError("GetModuleSeqATime Unimplemented time seq level: " + std::to_string(level));
    }
    return times[level - 1];
}

// Price and time sequences are chosen in separate columns, so a module with SEQA prices and these
// times is still held to 6 entries by the times.
float TowerConfigTextFiles::GetModuleSeqS1Time(int level) {
    using C = TowerConstants;
    static constexpr float times[] = {
        C::UPGRADE_TIME_SEQS1_L1, C::UPGRADE_TIME_SEQS1_L2, C::UPGRADE_TIME_SEQS1_L3,
        C::UPGRADE_TIME_SEQS1_L4, C::UPGRADE_TIME_SEQS1_L5, C::UPGRADE_TIME_SEQS1_L6,
    };
    if (level < 1 || level > static_cast<int>(std::size(times))) {
        throw TowerError("GetModuleSeqS1Time Unimplemented time seq level: " + std::to_string(level));
    }
    return times[level - 1];
}
