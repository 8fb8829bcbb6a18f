#pragma once

#include <string>

// One text of an advert: a key of the language files (the game's own house adverts, translated by the
// screen) or a text an ad network supplied. A supplied text is shown as plain text, never as markup.
struct TowerAdvertText {
    std::string textKey;
    std::string suppliedText;

    bool IsEmpty() const { return textKey.empty() && suppliedText.empty(); }
    bool operator==(const TowerAdvertText&) const = default;
};

// What an advert shows. House adverts name a sprite the game draws; a network's adverts draw
// themselves (banner, interstitial, video) or bring their texts (native adverts).
struct TowerAdvertCreative {
    TowerAdvertText title;
    TowerAdvertText body;
    TowerAdvertText callToAction;
    std::string pictureName;

    bool operator==(const TowerAdvertCreative&) const = default;
};
