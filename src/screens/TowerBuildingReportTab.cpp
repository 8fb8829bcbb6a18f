/*
 * Fills the report tab from the match: a revenue line for ordinary buildings or the advert income
 * for a billboard, then a table of past days. The tab keeps no figures of its own, so a repeated
 * Fill simply overwrites texts and visibility. The table is built from rows already present in the
 * layout, which are shown or hidden to match the number of days.
 */
#include "screens/TowerBuildingReportTab.h"

#include <cmath>

#include "core/TowerCurrentMatch.h"
#include "core/TowerTranslationManager.h"
#include "data/TowerReportDataBuildingPreviousHour.h"
#include "engine/TowerUiElement.h"
#include "model/TowerBuildingBaseRaw.h"
#include "screens/TowerGemCountText.h"
#include "screens/TowerPanelElements.h"
#include "text/TowerUtils.h"

TowerBuildingReportTab::TowerBuildingReportTab(const TowerMatchUiContext& uiContext, TowerUiElement& tabBody)
    : context(uiContext), body(tabBody) {}

void TowerBuildingReportTab::Fill(TowerBuildingBaseRaw& building) {
    const TowerTranslationManager& texts = context.Texts();
    const bool isBillboard = building.InnerType() == TowerBuildingInnerMechanicsType::INNER_BILLBOARD;
    TowerPanelElements::SetVisible(body, "Billboard", isBillboard);
    const double perPerson = building.GetCurrentRevenuePerPersonPerRealMinute();
    // A building that earns nothing per visitor hides the line instead of showing a zero price;
    // the text below is still written, but stays unseen.
    TowerPanelElements::SetVisible(body, "RevenuePerPerson", !isBillboard && perPerson > 0.0);
    TowerPanelElements::SetText(body, "RevenuePerPerson/Value",
                                TowerUtils::GetItemPriceFormattedWithDollarSign(perPerson) + " / min");
    if (isBillboard) {
        // Banner and native adverts take different modifiers, chosen by the flag: false for the
        // banner, true for the native advert. The modifier scales the money alone; the gem counts
        // are shown at their base value.
        const TowerMatchAdIncome& income = context.match.AdIncome();
        const std::string perDay = " " + texts.Get("ELEM_TextPerDay");
        TowerPanelElements::SetText(body, "Billboard/BannerName", texts.GetRevenueSourceBannerName());
        TowerPanelElements::SetText(
            body, "Billboard/BannerMoney",
            TowerUtils::GetItemPriceFormattedWithDollarSign(income.GetBaseUnmodifiedBannerMoneyValuePerDay() *
                                                            income.GetBillboardTotalIncomeModifier(false)) +
                perDay);
        TowerPanelElements::SetText(
            body, "Billboard/BannerGems",
            TowerGemCountText::Of(TowerMatchAdIncome::GetBaseUnmodifiedBannerGemValuePerDay()));
        TowerPanelElements::SetText(body, "Billboard/NativeName", texts.GetRevenueSourceBillboardName());
        TowerPanelElements::SetText(body, "Billboard/NativeMoney",
                                    TowerUtils::GetItemPriceFormattedWithDollarSign(
                                        income.GetBaseUnmodifiedBillboardNativeMoneyValuePerDay() *
                                        income.GetBillboardTotalIncomeModifier(true)) +
                                        perDay);
        TowerPanelElements::SetText(
            body, "Billboard/NativeGems",
            TowerGemCountText::Of(TowerMatchAdIncome::GetBaseUnmodifiedBillboardNativeGemValuePerDay()));
    }
    // The list runs from the oldest day to the latest, which is why the rows below index it from
    // its end.
    const std::vector<TowerReportDataBuildingPreviousHour> days =
        context.match.GetBuildingReportPreviousDays(building);
    const int count = static_cast<int>(days.size());
    TowerPanelElements::SetVisible(body, "Header", count > 0);
    TowerPanelElements::SetVisible(body, "Empty", count == 0);
    TowerPanelElements::SetText(body, "Header/Day", texts.GetReportTableTitleDay());
    TowerPanelElements::SetText(body, "Header/Income", texts.GetReportTableTitleIncome());
    TowerPanelElements::SetText(body, "Header/People", texts.GetReportTableTitleAvgPeople());
    TowerPanelElements::SetText(body, "Header/Rating", texts.GetReportTableTitleRating());
    // Row names in the layout count from 1, so n is both the name's suffix and the age of the day.
    // With 5 days, Row1 takes index 4, Row5 takes index 0 and Row6 to Row12 are hidden. Days
    // beyond ROWS are left out, the oldest first.
    for (int n = 1; n <= ROWS; ++n) {
        TowerUiElement& row = TowerPanelElements::Find(body, "Row" + std::to_string(n));
        row.isVisible = n <= count;
        if (n > count) {
            continue;
        }
        // The latest day first.
        const TowerReportDataBuildingPreviousHour& day = days[static_cast<std::size_t>(count - n)];
        // The average is kept in tenths as a whole number, then split into its two digits. 3.27
        // gives 32.7 + 0.49 = 33.19, cut to 33 and shown as "3.3"; adding 0.49 rather than 0.5
        // lets an exact half such as 3.25 fall to "3.2".
        const int people = static_cast<int>(day.finalAveragePeopleCount * 10.0f + 0.49f);
        TowerPanelElements::SetText(row, "Day", "D-" + std::to_string(n));
        TowerPanelElements::SetText(row, "Income",
                                    TowerUtils::GetItemPriceFormattedWithDollarSign(day.totalRevenue));
        TowerPanelElements::SetText(row, "People",
                                    std::to_string(people / 10) + "." + std::to_string(people % 10));
        // The rating is a fraction shown as a whole percentage with the same rounding: 0.876
        // becomes 87.6 + 0.49 = 88.09, so "88%".
        TowerPanelElements::SetText(
            row, "Rating", std::to_string(static_cast<int>(day.finalAverageRating * 100.0f + 0.49f)) + "%");
    }
}
