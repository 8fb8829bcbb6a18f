#pragma once

#include <string>
#include <vector>

#include "TowerArtStatement.h"

// A reusable drawing (a room, a desk, a car) with named parameters. A default starting with a
// digit, "-", "." or "(" makes a number parameter; any other default makes a colour or name
// parameter, read as "$name" inside the part.
struct TowerArtPart {
    struct Param {
        std::string name;
        std::string defaultText;
        bool isNumber = true;
    };

    std::string name;
    std::vector<Param> params;
    std::vector<TowerArtStatement> body;
    std::string file;
    int line = 0;

    const Param* FindParam(const std::string& paramName) const;
};
