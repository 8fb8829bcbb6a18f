#pragma once

// What every text the player reads must be, whatever its language: UTF-8, plain text apart from the
// <b> ... </b> the message texts use, and no control characters but line breaks.

#include <string>
#include <string_view>

#include "text/TowerUtf8Text.h"

// Empty when the text is fine, else what is wrong with it.
inline std::string TowerPlainTextProblem(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t codePoint = 0;
        i += TowerUtf8Text::DecodeAt(text, i, codePoint);
        if (codePoint == TowerUtf8Text::MALFORMED) {
            return "not UTF-8";
        }
        if ((codePoint < 0x20 && codePoint != '\n') || codePoint == 0x7F) {
            return "a control character";
        }
    }
    bool isBold = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '>') {
            return "a stray '>'";
        }
        if (text[i] != '<') {
            continue;
        }
        const std::string_view tag = isBold ? "</b>" : "<b>";
        if (text.substr(i, tag.size()) != tag) {
            return isBold ? "markup inside <b> or an unclosed <b>" : "markup other than <b>";
        }
        isBold = !isBold;
        i += tag.size() - 1;
    }
    return isBold ? "an unclosed <b>" : "";
}
