/*
 * Makes text from outside plain in two passes: the first walks the UTF-8 characters, dropping
 * malformed bytes and turning control characters into spaces, and the second strips the markup
 * tags. The cut to MAX_CHARS comes last, so removed tags and bytes do not use up the length.
 */
#include "ads/TowerAdvertPlainText.h"

#include <array>

#include "text/TowerUtf8Text.h"

namespace {

constexpr std::array<std::string_view, 2> MARKUP_TAGS = {"<b>", "</b>"};
constexpr char32_t FIRST_PRINTABLE = 0x20;
constexpr char32_t DELETE_CHARACTER = 0x7F;
constexpr char32_t LAST_C1_CONTROL = 0x9F;

bool IsControl(char32_t c) {
    return c < FIRST_PRINTABLE || (c >= DELETE_CHARACTER && c <= LAST_C1_CONTROL);
}

// Removes every tag; repeated until none is left, since "<<b>b>" holds a tag once the inner one goes.
std::string WithoutMarkup(std::string text) {
    bool hasRemoved = true;
    while (hasRemoved) {
        hasRemoved = false;
        for (const std::string_view tag : MARKUP_TAGS) {
            // The search goes on where the tag was cut out, so it misses a tag whose first piece
            // lies before that point. "<<b>b>" loses its inner tag at index 1 and becomes "<b>",
            // which the next round finds at 0.
            for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at)) {
                text.erase(at, tag.size());
                hasRemoved = true;
            }
        }
    }
    return text;
}

void MakePlain(TowerAdvertText& text) {
    text.suppliedText = TowerAdvertPlainText::FromSuppliedText(text.suppliedText);
}

}  // namespace

std::string TowerAdvertPlainText::FromSuppliedText(std::string_view text) {
    std::string printable;
    printable.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = 0;
        const std::size_t length = TowerUtf8Text::DecodeAt(text, at, c);
        if (c == TowerUtf8Text::MALFORMED) {
            // dropped
        } else if (IsControl(c)) {
            printable.push_back(' ');
        } else {
            printable.append(text.substr(at, length));
        }
        at += length;
    }
    return std::string(TowerUtf8Text::FirstChars(WithoutMarkup(std::move(printable)), MAX_CHARS));
}

TowerAdvertCreative TowerAdvertPlainText::FromSuppliedCreative(const TowerAdvertCreative& creative) {
    TowerAdvertCreative plain = creative;
    MakePlain(plain.title);
    MakePlain(plain.body);
    MakePlain(plain.callToAction);
    return plain;
}
