// Towers, cities, restarts and the towers' bonuses.
#include "text/TowerMessageTexts.h"

namespace {

// Keeps the texts about towers, cities, restarts and bonuses, in the column order key, English,
// Portuguese, Spanish, and exposes them through TowerRows. Key endings after a dot select a case:
// a number for a city, a constant-style name such as NO_BONUS for a bonus. Percent and plus signs
// belong to the pattern, so a value is the bare number: "25" in "Offices provide an increased
// revenue of +{0}%" ends in "+25%". The restart suffix begins with a space so that it can follow
// another text directly.
constexpr TowerLocalizedText ROWS[] = {
    {"GetTowerName", "Tower #{0}", "Torre #{0}", "Torre #{0}"},
    {"GetTowerIsLockedTitle", "{0} LOCKED", "{0} BLOQUEADA", "{0} BLOQUEADA"},
    {"GetTowerLockedHowToUnlock", "To unlock it build up to floor {0} on {1}",
     "Para desbloquear, construa até o andar {0} na {1}",
     "Para desbloquearla, construye hasta el piso {0} en la {1}"},
    {"GetCityName.1", "Sunny City", "Cidade Ensolarada", "Ciudad Soleada"},
    {"GetCityName.2", "Purpleville", "Vila Roxa", "Villa Morada"},
    {"GetCityName.3", "Green Oasis", "Oásis Verde", "Oasis Verde"},
    {"GetTowerRestartButton", "RESTART", "REINICIAR", "REINICIAR"},
    {"GetPhraseTowerRestartNotAvailable",
     "Reach topmost floor to restart the Tower with +{0}% income and multiplier for tower unique bonus",
     "Chegue ao último andar para reiniciar a Torre com +{0}% de receita e um multiplicador no bônus "
     "exclusivo "
     "da torre",
     "Llega al último piso para reiniciar la Torre con +{0}% de ingresos y un multiplicador en el bono "
     "exclusivo de la torre"},
    {"GetTowerRestartBonus.Suffix", " due to restarts", " graças aos reinícios", " gracias a los reinicios"},
    // {1} is the language's ordinal ending of the floor number.
    {"GetFloorGoalRestart", "Restart Tower ({0}{1})", "Reiniciar a Torre ({0}{1} andar)",
     "Reiniciar la Torre ({0}{1} piso)"},
    {"GetFloorGoalUnlockNext", "Unlock {0}", "Desbloquear {0}", "Desbloquear {0}"},

    {"GetTowerBonusModifier.NO_BONUS", "No bonus", "Sem bônus", "Sin bono"},
    {"GetTowerBonusModifier.EXTRA_REVENUE_ALL_BUILDINGS", "Increases the revenue of ALL BUILDINGS by {0}%",
     "Aumenta a receita de TODAS AS CONSTRUÇÕES em {0}%",
     "Aumenta los ingresos de TODAS LAS CONSTRUCCIONES en un {0}%"},
    {"GetTowerBonusModifier.EXTRA_REVENUE_OFFICES", "Offices provide an increased revenue of +{0}%",
     "Os escritórios rendem +{0}% de receita", "Las oficinas generan +{0}% de ingresos"},
    {"GetTowerBonusModifier.EXTRA_REVENUE_HOTELS", "Hotels provide increased revenue of +{0}%",
     "Os hotéis rendem +{0}% de receita", "Los hoteles generan +{0}% de ingresos"},
    {"GetTowerBonusModifier.EXTRA_REVENUE_ENTERTAINMENT",
     "Entertainment buildings provide increased revenue of +{0}%",
     "As construções de entretenimento rendem +{0}% de receita",
     "Las construcciones de entretenimiento generan +{0}% de ingresos"},
    {"GetTowerBonusModifier.EXTRA_REVENUE_BILLBOARD", "Ads provide a {0}% greater revenue",
     "Os anúncios rendem {0}% a mais", "Los anuncios generan un {0}% más de ingresos"},
};

}  // namespace

// Each of the three text tables is called ROWS; the unnamed namespace keeps them private to their
// own source file, so the names don't clash at link time and this method returns the one above.
std::span<const TowerLocalizedText> TowerMessageTexts::TowerRows() {
    // The span refers to the static table without copying it, so it never dangles and its length
    // follows the rows.
    return ROWS;
}
