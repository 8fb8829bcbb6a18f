#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// What a dump says, twice: lines for people and a JSON object with the same facts for scripts.
struct TowerDumpText {
    std::vector<std::string> lines;
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
};
