/*
 * Words the effects of building modules and the names and descriptions of building mechanics. Many
 * row ids are put together from a fixed prefix and the name of the enum value, so those names and
 * the ids in the row table have to change together.
 */
#include "base/TowerError.h"
#include "base/TowerSharedEnumMethods.h"
#include "text/TowerMessageBook.h"
#include "text/TowerNumberText.h"

namespace {

std::string Number(long long value) {
    return TowerNumberText::IntegerText(value);
}

}  // namespace

std::string TowerMessageBook::GetModuleEffectPhrase(TowerModuleBonusType bonusType, int valuePerLevel,
                                                    bool isAddingTotal, int moduleLevelIndex,
                                                    std::string_view totalPercentText,
                                                    int totalAccumulatedValue,
                                                    TowerBuildingInnerMechanicsType innerType) const {
    switch (bonusType) {
        case TowerModuleBonusType::MODBONUS_INCOME:
        case TowerModuleBonusType::MODBONUS_DESIRE:
        case TowerModuleBonusType::MODBONUS_SPEED:
        case TowerModuleBonusType::MODBONUS_EXTRA_TRAINS: {
            // Built first as its own message and then inserted as "{1}"; it is empty when no total
            // is wanted. A value of 10 without a total passes "10" and "".
            const std::string total =
                isAddingTotal ? Format("GetModuleEffectPhrase.Total", {totalPercentText}) : std::string();
            return Format("GetModuleEffectPhrase." + TowerModuleBonusTypeMethods::GetStringOfType(bonusType),
                          {Number(valuePerLevel), total});
        }
        // The row takes four values in this order: number "{0}", plural ending "{1}", total "{2}"
        // and noun "{3}".
        case TowerModuleBonusType::MODBONUS_EXTRASPACE: {
            // A parking spot makes room for cars, everything else for people.
            const std::string_view noun = Text(innerType == TowerBuildingInnerMechanicsType::INNER_PARKING
                                                   ? "GetModuleEffectPhrase.Car"
                                                   : "GetModuleEffectPhrase.Person");
            // 1, 0 and negative values take no ending; 2 and above do. It follows the value per
            // level, not the accumulated total.
            const std::string_view plural = valuePerLevel >= 2 ? Text("GetModuleEffectPhrase.Plural") : "";
            const std::string total = isAddingTotal ? Format("GetModuleEffectPhrase.TotalExtraSpace",
                                                             {Number(totalAccumulatedValue)})
                                                    : std::string();
            return Format("GetModuleEffectPhrase.MODBONUS_EXTRASPACE",
                          {Number(valuePerLevel), plural, total, noun});
        }
        case TowerModuleBonusType::MODBONUS_EXTRA_CAR:
            // Level index 0 gives "2" and index 1 gives "3". The index is widened before the
            // addition, so the largest int does not overflow.
            return Format("GetModuleEffectPhrase.MODBONUS_EXTRA_CAR",
                          {Number(static_cast<long long>(moduleLevelIndex) + 2)});
    }
    // Each case above returns, so only a value outside the listed ones arrives here.
    throw TowerError("Unknown module effect text");
}

std::string TowerMessageBook::GetBuildingInnerMechanicsName(TowerBuildingInnerMechanicsType innerType) const {
    // Checked before the name of the value is asked for, so the error can show the number of an
    // unknown one.
    if (!TowerBuildingInnerMechanicsTypeMethods::IsDefined(static_cast<int>(innerType))) {
        throw TowerError("Unimplemented Inner name: " + Number(static_cast<int>(innerType)));
    }
    return std::string(Text("GetBuildingInnerMechanicsName." +
                            TowerBuildingInnerMechanicsTypeMethods::GetStringOfType(innerType)));
}

std::string TowerMessageBook::GetBuildingInnerMechanicsDescription(
    TowerBuildingInnerMechanicsType innerType) const {
    if (!TowerBuildingInnerMechanicsTypeMethods::IsDefined(static_cast<int>(innerType))) {
        throw TowerError("ERROR - unimplemented inner description: " + Number(static_cast<int>(innerType)));
    }
    return std::string(Text("GetBuildingInnerMechanicsDescription." +
                            TowerBuildingInnerMechanicsTypeMethods::GetStringOfType(innerType)));
}
