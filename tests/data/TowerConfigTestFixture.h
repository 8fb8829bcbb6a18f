/*
 * Keeps every resource as a list of text lines under its resource name, so a test edits plain rows
 * before anything is parsed. The line builders produce rows with the right number of columns, Text
 * turns one list into a resource text, and BuildStore puts all of them into a new in-memory store
 * for the loader. That store is a snapshot, so edits have to come before BuildStore. The rows
 * refer to each other by tower id, building code and module code, which matters when a row is
 * removed.
 */
#pragma once

// A small, valid set of the seven configuration resources held in memory, which tests change line by line.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/TowerConfigTextFiles.h"
#include "platform/TowerResourceStore.h"

namespace tower_config_test {

// Joins fields with ';'.
inline std::string JoinFields(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The separator goes before each field but the first, so 33 fields give 32 semicolons and
        // an empty field still keeps its column. An empty list gives an empty string.
        if (i > 0) {
            line += ';';
        }
        line += fields[i];
    }
    return line;
}

// A "buildings_base" line (33 fields) for an office-like building; overrides replace single columns.
inline std::string BuildingLine(const std::string& code, const std::map<int, std::string>& overrides = {}) {
    // Columns not assigned below stay empty: 4 and 5 (second and third module slot), 10, 11, 20
    // (vertical type) and 27 to 32.
    std::vector<std::string> fields(33);
    fields[0] = code;
    fields[1] = "2";
    fields[2] = "1";
    fields[3] = "MOD_INCOME";
    fields[6] = "15000";
    fields[7] = "120.5";
    fields[8] = "1";
    fields[9] = "CLICK_SHOW_PANEL";
    fields[12] = "64";
    fields[13] = "office_small";
    fields[14] = "ONLY_OVERGROUND";
    fields[15] = "0";
    fields[16] = "INNER_OFFICE";
    fields[17] = "0";
    fields[18] = "DRAW_STATIC";
    fields[19] = "6";
    fields[21] = "BGROUP_HOTELOFFICE";
    fields[22] = "NOISE_LOW";
    fields[23] = "0";
    fields[24] = "40";
    fields[25] = "3";
    fields[26] = "WORK_TWO_HOURS";
    for (const auto& [column, value] : overrides) {
        // Overrides are applied last and so win over the defaults; an empty value clears a column.
        // A column outside 0 to 32 makes at() throw instead of writing past the row.
        fields.at(static_cast<std::size_t>(column)) = value;
    }
    return JoinFields(fields);
}

// A "sillhouettes_templates" line: eight values and six empty ignored columns.
inline std::string SillhouetteLine(const std::string& code, int star, int slot, int sprite = 1) {
    // For example ("BUILD_OFFICE_SMALL", 1, 0) gives
    // "BUILD_OFFICE_SMALL;1;0;1;0.25;0.5;1.5;1;;;;;;", which is 14 fields.
    return code + ";" + std::to_string(star) + ";" + std::to_string(slot) + ";" + std::to_string(sprite) +
           ";0.25;0.5;1.5;1;;;;;;";
}

// Each instance owns its own copy of the rows, so a test may change them freely without affecting
// another test.
struct TowerConfigTestFixture {
    // Header line first, then data lines; line i of a vector is line i of the resource.
    std::map<std::string, std::vector<std::string>, std::less<>> lines{
        {"tower_template_defs",
         {
             "towerId;towerSlot;tilesPerFloor;totalFloors;underground;bonusType;bonusValue;addTime;addPrice;"
             "minutesInside;x;y",
             "1;TOWER_01;30;20;4;NO_BONUS;0;5;10;45;;",
             "2;TOWER_02;40;30;6;EXTRA_REVENUE_OFFICES;15;-5;25;60;;",
         }},
        {"tower_init_script",
         {
             "towerId;initType;code;floor;tile;anim;x;y",
             "1;TOWERINIT_ADD_FLOOR;;4;0;0.5;;",
             "1;TOWERINIT_ADD_BUILDING;BUILD_OFFICE_SMALL;5;3;1.25;;",
         }},
        {"building_unlock_per_tower",
         {
             "towerId;index;type;code;paramInt;paramString;x;y",
             "1;0;NUM_OVERGROUND_FLOORS;BUILD_CAFE_MEDIUM;3;;;",
             "1;1;NUM_BUILDINGS_OF_CODE;BUILD_SHOP_SMALL;2;BUILD_OFFICE_SMALL;;",
         }},
        {"city_tower_slot",
         {
             "cityId;towerId;slot;gems;floorToUnlockNext;x;y;z",
             "0;1;TOWER_01;0;10;;;",
             "0;2;TOWER_02;50;15;;;",
         }},
        {"modules_templates",
         {
             "code;bonusType;x;priceSeq;timeSeq;levels;param;y;z",
             "MOD_INCOME;MODBONUS_INCOME;;SEQA_L1;SEQA_L1;4;10;;",
             "MOD_SPEED;MODBONUS_SPEED;;SEQS1_L2;SEQA_L3;3;10;;",
         }},
        {"buildings_base",
         {
             "header",
             BuildingLine("BUILD_OFFICE_SMALL", {{4, "MOD_SPEED"}}),
             BuildingLine("BUILD_CAFE_MEDIUM", {{3, ""},
                                                {5, "MOD_SPEED"},
                                                {16, "INNER_RESTAURANT"},
                                                {21, "BGROUP_RESTAURANTSHOP"},
                                                {26, "COFFEE_BREAK"}}),
             BuildingLine("BUILD_SHOP_SMALL",
                          {{16, "INNER_SHOP"}, {21, "BGROUP_RESTAURANTSHOP"}, {26, "SHOPPING"}}),
             BuildingLine("BUILD_STAIRS", {{3, ""},
                                           {9, "CLICK_NONE"},
                                           {16, "INNER_STAIRS"},
                                           {17, "1"},
                                           {18, "DRAW_STAIRS"},
                                           {20, "VERT_STAIRS"},
                                           {21, "BGROUP_OTHER"},
                                           {26, ""}}),
         }},
        {"sillhouettes_templates",
         {
             "header",
             SillhouetteLine("BUILD_OFFICE_SMALL", 1, 0),
             SillhouetteLine("BUILD_OFFICE_SMALL", 1, 1),
         }},
    };

    // Returns the live list, so changes to it show up in the next Text or BuildStore call. An
    // unknown resource name throws from at() rather than adding an empty resource.
    std::vector<std::string>& Lines(const std::string& resource) { return lines.at(resource); }
    void Append(const std::string& resource, std::string line) { Lines(resource).push_back(std::move(line)); }
    // Makes the line the first data line (line 1).
    void InsertFirst(const std::string& resource, std::string line) {
        auto& target = Lines(resource);
        // Needs the header to be present, since position 1 must exist or be the end of the list.
        // The data lines already there each move down by one.
        target.insert(target.begin() + 1, std::move(line));
    }
    // The index the next appended line will get, so it has to be asked before Append. With a
    // header and four data lines the answer is 5.
    int NextLineIndex(const std::string& resource) { return static_cast<int>(Lines(resource).size()); }

    std::string Text(const std::string& resource, const std::string& lineEnd = "\n") const {
        std::string text;
        for (const std::string& line : lines.at(resource)) {
            // The line end also follows the last line, so the text finishes with one.
            text += line + lineEnd;
        }
        return text;
    }

    TowerMemoryResourceStore BuildStore(const std::string& lineEnd = "\n",
                                        const std::string& prefix = "") const {
        TowerMemoryResourceStore store;
        for (const auto& [name, content] : lines) {
            // The prefix stands once at the start of each resource, directly before its header
            // line; a test uses this to put a byte order mark there.
            store.Set(name, prefix + Text(name, lineEnd));
        }
        return store;
    }
};

}  // namespace tower_config_test
