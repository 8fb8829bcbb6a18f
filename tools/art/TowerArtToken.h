#pragma once

#include <string>
#include <vector>

// One word of a description line; quoted words ("GAME OVER") keep their spaces.
struct TowerArtToken {
    std::string text;
    bool isQuoted = false;
};

// One logical line (continuations joined) with where it came from.
struct TowerArtSourceLine {
    std::string file;
    int line = 0;
    std::vector<TowerArtToken> tokens;
};
