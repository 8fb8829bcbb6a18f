#pragma once

#include <string_view>
#include <vector>

#include "text/TowerTranslatableText.h"

// The text elements of one screen that are translated when the screen starts; the screen keeps them
// alive. Each screen holds one, on its object named "UITranslationPool".
struct TowerTranslationElementsPool {
    static constexpr std::string_view OBJECT_NAME = "UITranslationPool";
    std::vector<ITowerTranslatableText*> textElements;
};
