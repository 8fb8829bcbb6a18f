#pragma once

#include <string>
#include <vector>

#include "platform/TowerResourceStore.h"

// A small atlas index in the art tool's format, at scale S, and a memory store holding it with
// one-byte stand-ins for the pages (the recording renderer only counts them).
inline std::string TowerTestAtlasJson(int scale) {
    const std::string s = std::to_string(scale);
    const auto px = [scale](int v) { return std::to_string(v * scale); };
    return R"({"format":1, "scale":)" + s + R"(, "pixelsPerUnit":)" + px(32) + R"(, "pages":["sprites@)" + s +
           R"(x_0.png", "sprites@)" + s + R"(x_1.png"],
  "sprites": {
    "office": {"folder":"buildings", "page":0, "x":0, "y":0, "w":)" +
           px(96) + R"(, "h":)" + px(32) +
           R"(, "pivot":[0.5,0.0], "opaque":true},
    "cloud": {"folder":"sky", "page":1, "x":)" +
           px(10) + R"(, "y":)" + px(20) + R"(, "w":)" + px(32) + R"(, "h":)" + px(16) + R"(},
    "panel": {"folder":"ui", "page":1, "x":0, "y":)" +
           px(64) + R"(, "w":)" + px(48) + R"(, "h":)" + px(48) + R"(, "slice":[)" + px(12) + "," + px(12) +
           "," + px(12) + "," + px(12) + R"(]}
  }})";
}

inline void TowerAddTestAtlas(TowerMemoryResourceStore& store, int scale) {
    const std::string s = std::to_string(scale);
    const std::string json = TowerTestAtlasJson(scale);
    store.SetBinary("sprites/sprites@" + s + "x.json", std::vector<std::uint8_t>(json.begin(), json.end()));
    store.SetBinary("sprites/sprites@" + s + "x_0.png", {1});
    store.SetBinary("sprites/sprites@" + s + "x_1.png", {1});
}
