#pragma once

#include <string>
#include <string_view>

#include "ads/TowerAdvertCreative.h"

// Texts an ad network supplies are the advertiser's, not ours: they are shown as plain text. The
// game's markup (<b> and </b>) is taken out, also where taking one out would join the pieces of
// another; line breaks, tabs and other control characters become spaces, malformed bytes go, and the
// text is cut to a length the advert's space can hold.
class TowerAdvertPlainText {
  public:
    static constexpr int MAX_CHARS = 120;

    static std::string FromSuppliedText(std::string_view text);
    // The creative with every supplied text made plain; text keys are the game's own and stay.
    static TowerAdvertCreative FromSuppliedCreative(const TowerAdvertCreative& creative);
};
