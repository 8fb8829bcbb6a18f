#pragma once

#include <string>
#include <string_view>

class ITowerTextPort;

// The toast that tells what a watched video paid, in the player's language. The texts are keys of the
// language files with named placeholders: {gems}, {money}, {people}, {minutes}.
class TowerVideoRewardText {
  public:
    static constexpr std::string_view KEY_GEMS = "ADVERT_VIDEO_REWARD_GEMS";
    static constexpr std::string_view KEY_GEMS_AND_MONEY = "ADVERT_VIDEO_REWARD_GEMS_AND_MONEY";
    static constexpr std::string_view KEY_PEOPLE = "ADVERT_VIDEO_REWARD_PEOPLE";
    static constexpr std::string_view KEY_DOUBLE_INCOME = "ADVERT_VIDEO_REWARD_DOUBLE_INCOME";

    static std::string GemsAndMoney(ITowerTextPort& texts, int gems, double money);
    static std::string IncomingPeople(ITowerTextPort& texts, int people);
    static std::string DoubleIncome(ITowerTextPort& texts, int minutes);

    // Every "{name}" in the text replaced by the value.
    static std::string Fill(std::string text, std::string_view name, std::string_view value);
};
