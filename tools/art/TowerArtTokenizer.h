#pragma once

#include <string>
#include <vector>

#include "TowerArtToken.h"

// Splits a description file into logical lines of words. "# " (a hash followed by a space, a
// second hash or the line end) starts a comment; a hash glued to letters is a colour ("#FFAA00").
// A line ending in a backslash continues on the next. Blank lines are dropped.
class TowerArtTokenizer {
  public:
    // Throws TowerArtError naming the file and line of an unterminated quote.
    static std::vector<TowerArtSourceLine> Split(const std::string& fileName, const std::string& text);
};
