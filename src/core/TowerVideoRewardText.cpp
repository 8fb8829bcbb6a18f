/*
 * Builds the toast texts for video rewards: the reward methods fetch a language text by key from
 * the port and let Fill put the numbers in.
 */
#include "core/TowerVideoRewardText.h"

#include "core/TowerPorts.h"
#include "text/TowerUtils.h"

std::string TowerVideoRewardText::Fill(std::string text, std::string_view name, std::string_view value) {
    const std::string placeholder = "{" + std::string(name) + "}";
    // The search goes on behind the inserted value, so a value that contains the placeholder
    // itself is not replaced again and the loop ends.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
    return text;
}

std::string TowerVideoRewardText::GemsAndMoney(ITowerTextPort& texts, int gems, double money) {
    const std::string_view key = money > 0.0 ? KEY_GEMS_AND_MONEY : KEY_GEMS;
    // The money is filled in for both keys; a text without {money} passes through unchanged.
    std::string text = Fill(texts.GetText(std::string(key)), "gems", std::to_string(gems));
    return Fill(std::move(text), "money", TowerUtils::GetItemPriceFormattedWithDollarSign(money));
}

std::string TowerVideoRewardText::IncomingPeople(ITowerTextPort& texts, int people) {
    return Fill(texts.GetText(std::string(KEY_PEOPLE)), "people", std::to_string(people));
}

std::string TowerVideoRewardText::DoubleIncome(ITowerTextPort& texts, int minutes) {
    return Fill(texts.GetText(std::string(KEY_DOUBLE_INCOME)), "minutes", std::to_string(minutes));
}
