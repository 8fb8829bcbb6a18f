#pragma once

#include <string>
#include <string_view>
#include <vector>

// The known codes closest to a mistyped one, by edit distance, nearest first; none farther than a
// third of the code's length (a typo, not another word).
std::vector<std::string> TowerSimNearestCodes(std::string_view typed, const std::vector<std::string>& known,
                                              std::size_t most);
