#pragma once

#include <functional>
#include <string>

// What the notice panel of a notification icon shows: a title, a picture on a round background, a
// text, a prize (money and gems, each line only when it has a text) and one or two buttons.
struct TowerToastNoticeContent {
    std::string title;
    // Sprite names in "icons".
    std::string pictureBackground = "toasticon_bg_green";
    std::string picture;
    std::string body;
    // Empty: no prize block.
    std::string prizeTitle;
    std::string moneyText;
    // The picture of the first line: money by default, or visitors or time for other prizes.
    std::string moneyIcon = "icon_money";
    std::string gemsText;
    // The main button; without an action it closes the panel.
    std::string primaryText;
    std::function<void()> onPrimary;
    // Empty: no second button.
    std::string secondaryText;
    std::function<void()> onSecondary;
};
