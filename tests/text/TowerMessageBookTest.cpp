// The message functions in each language, as tables of cases: the English texts are the game's own,
// Portuguese and Spanish ours.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "base/TowerError.h"
#include "base/TowerSharedEnumMethods.h"
#include "platform/TowerDebugLog.h"
#include "text/TowerMessageBook.h"

namespace {

using Message = std::function<std::string(const TowerMessageBook&)>;

// One row of the tables below: a call with its arguments already bound, and the exact text it must
// give in each language. Texts are compared whole and byte for byte, so a missing accent, a
// doubled space or a different encoding of this source file fails the row.
struct MessageCase {
    // Printed when a comparison fails. The rows run in one loop, so without this label a failure
    // would not tell which row it came from.
    const char* what;
    // Takes the book as a parameter instead of holding one, so the same row can be put to a book
    // in each language. The lambdas in the tables capture nothing; their arguments are written
    // into the call.
    Message message;
    // The expected texts are C strings but the call returns a std::string, so EXPECT_EQ compares
    // characters and not addresses.
    const char* en;
    const char* pt;
    const char* es;
};

// Runs one row against three new books, one per language. The checks are EXPECT and not ASSERT, so
// a wrong English text does not hide a wrong Portuguese or Spanish one. The languages are named by
// hand: one more would need a field in MessageCase, a line here and a text in each row.
void ExpectInEachLanguage(const MessageCase& c) {
    // Declared before the books so that it outlives them. Its content is not looked at here: a
    // message that logs something but gives the right text still passes.
    TowerMemoryLog log;
    EXPECT_EQ(c.message(TowerMessageBook(TowerLanguageType::EN, log)), c.en) << c.what;
    EXPECT_EQ(c.message(TowerMessageBook(TowerLanguageType::PT, log)), c.pt) << c.what;
    EXPECT_EQ(c.message(TowerMessageBook(TowerLanguageType::ES, log)), c.es) << c.what;
}

using Book = const TowerMessageBook&;
using Slot = TowerTowerSlot;
using Bonus = TowerModuleBonusType;
using Inner = TowerBuildingInnerMechanicsType;

}  // namespace

// Numbers and names go where each language wants them: the refund row has 75 at the front in
// English and at the end in Portuguese and Spanish. Names such as "Bar" appear exactly as passed,
// so a caller must hand over a name already in the right language. The bold tags belong to the
// message, not to the argument.
TEST(TowerMessageBook, MessagesWithNumbersAndNames) {
    // The video reward mentions money only above zero: 0.0 and -50.0 both leave just the gems,
    // while 1500.0 adds $1.5K, with a decimal point in each language. The word for gems is the
    // same for 1 as for 3. Only the English text uses English ordinals (1st, 12th); the other two
    // put º after the number. The unreachable floor is passed as text, so the sign of "-2" is kept
    // as given.
    const MessageCase cases[] = {
        {"quest goal", [](Book b) { return b.GetQuestGoalPhrase(4, "Bar"); }, "Build 4 x Bar",
         "Construa 4 x Bar", "Construye 4 x Bar"},
        {"quest progress", [](Book b) { return b.GetQuestCompletedPhrase(2, 5); }, "Completed: 2 of 5",
         "Concluído: 2 de 5", "Completado: 2 de 5"},
        {"on", [](Book b) { return b.GetOnOffString(true); }, "On", "Ligado", "Activado"},
        {"off", [](Book b) { return b.GetOnOffString(false); }, "Off", "Desligado", "Desactivado"},
        {"clock day", [](Book b) { return b.GetClockDayPhrase(12); }, "DAY 12", "DIA 12", "DÍA 12"},
        {"partial refund", [](Book b) { return b.GetPartialRefundPhrase(75); }, "75% refund",
         "Reembolso de 75%", "Reembolso del 75%"},
        {"upgrade finished", [](Book b) { return b.GetUpgradeFinishedToast("Bar"); },
         "Upgrade finished on <b>Bar</b>", "Melhoria concluída em <b>Bar</b>",
         "Mejora terminada en <b>Bar</b>"},
        {"unlock by buildings", [](Book b) { return b.GetToUnlockByBuildingsPhrase(3, "Bar"); },
         "To unlock it, build 3 more <b>Bar</b>. To unlock now:",
         "Para desbloquear, construa mais 3: <b>Bar</b>. Para desbloquear agora:",
         "Para desbloquearla, construye 3 más: <b>Bar</b>. Para desbloquearla ahora:"},
        {"unlock by floors, 1", [](Book b) { return b.GetToUnlockByFloorsPhrase(1); },
         "Reach 1st floor to unlock this building! To unlock now:",
         "Alcance o 1º andar para desbloquear esta construção! Para desbloquear agora:",
         "¡Llega al 1º piso para desbloquear esta construcción! Para desbloquearla ahora:"},
        {"unlock by floors, 12", [](Book b) { return b.GetToUnlockByFloorsPhrase(12); },
         "Reach 12th floor to unlock this building! To unlock now:",
         "Alcance o 12º andar para desbloquear esta construção! Para desbloquear agora:",
         "¡Llega al 12º piso para desbloquear esta construcción! Para desbloquearla ahora:"},
        {"tower unlocked", [](Book b) { return b.GetTowerUnlockedPhrase("Tower #2"); }, "Tower #2 unlocked!",
         "Tower #2 desbloqueada!", "¡Tower #2 desbloqueada!"},
        {"video reward, gems only", [](Book b) { return b.GetVideoRewardPhraseGemsAndMoney(3, 0.0); },
         "Video Reward: 3 gems", "Prêmio do vídeo: 3 gemas", "Premio del video: 3 gemas"},
        {"video reward, negative money", [](Book b) { return b.GetVideoRewardPhraseGemsAndMoney(1, -50.0); },
         "Video Reward: 1 gems", "Prêmio do vídeo: 1 gemas", "Premio del video: 1 gemas"},
        {"video reward, gems and money", [](Book b) { return b.GetVideoRewardPhraseGemsAndMoney(3, 1500.0); },
         "Video Reward: 3 gems and $1.5K", "Prêmio do vídeo: 3 gemas e $1.5K",
         "Premio del video: 3 gemas y $1.5K"},
        {"video people", [](Book b) { return b.GetVideoRewardIncomingPeople(20); },
         "Video Reward: 20 people incoming now!", "Prêmio do vídeo: 20 pessoas chegando agora!",
         "Premio del video: ¡20 personas llegando ahora!"},
        {"video double income", [](Book b) { return b.GetVideoRewardDoubleIncome(30); },
         "Video Reward: double income from buildings for 30 minutes",
         "Prêmio do vídeo: receita em dobro das construções por 30 minutos",
         "Premio del video: ingresos dobles de las construcciones durante 30 minutos"},
        {"add visitors", [](Book b) { return b.GetAddVisitorsNowPhrase(10); }, "Add 10 visitors now!",
         "Traga 10 visitantes agora!", "¡Atrae 10 visitantes ahora!"},
        {"double income", [](Book b) { return b.GetDoubleIncomeForMinutesPhrase(15); },
         "Double income from buildings for 15 minutes", "Receita em dobro das construções por 15 minutos",
         "Ingresos dobles de las construcciones durante 15 minutos"},
        {"missing building", [](Book b) { return b.GetMissingBuildingPhraseOfName("Bar"); },
         "Your visitors desire more: <b>Bar</b>", "Seus visitantes querem mais: <b>Bar</b>",
         "Tus visitantes quieren más: <b>Bar</b>"},
        {"unreachable floor", [](Book b) { return b.GetFloorIsUnreachablePhrase("-2"); },
         "Floor -2 is unreachable. Make sure to build elevators and stairs.",
         "Não dá para chegar ao andar -2. Construa elevadores e escadas.",
         "No se puede llegar al piso -2. Construye ascensores y escaleras."},
    };
    // The helper's checks do not stop the test, so one run reports each wrong row of the table.
    for (const MessageCase& c : cases) {
        ExpectInEachLanguage(c);
    }
}

// The letter after a tower's number counts restarts. Zero and negative counts give no letter, 1
// gives b, 2 gives c, 25 gives z and 26 goes on with aa. In effect the count plus one is written
// in letters where a is 1 and z is 26, with the lone a left out: 26 + 1 = 27 is one round of 26
// and one more, hence aa.
TEST(TowerMessageBook, TowersCitiesAndRestarts) {
    // The locked title puts the restart letter in capitals too: "TOWER #2B LOCKED" against "TOWER
    // #3c" from GetTowerName. Cities count from 1. Each restart is worth 40%, so two give 80%; the
    // text for an unavailable restart names the same +40%, so the two have to change together.
    // GetFloorGoalUnlockNext inserts a finished name untouched, which is why the English text here
    // reads "Unlock Torre #2".
    const MessageCase cases[] = {
        {"first tower", [](Book b) { return b.GetTowerName(Slot::TOWER_01, 0, false); }, "Tower #1",
         "Torre #1", "Torre #1"},
        // The restart letter stays lower case after an upper-case name.
        {"restarted twice, upper case", [](Book b) { return b.GetTowerName(Slot::TOWER_03, 2, true); },
         "TOWER #3c", "TORRE #3c", "TORRE #3c"},
        {"restarted once", [](Book b) { return b.GetTowerName(Slot::TOWER_12, 1, false); }, "Tower #12b",
         "Torre #12b", "Torre #12b"},
        {"last single letter", [](Book b) { return b.GetTowerName(Slot::TOWER_02, 25, false); }, "Tower #2z",
         "Torre #2z", "Torre #2z"},
        {"letters go on past z", [](Book b) { return b.GetTowerName(Slot::TOWER_02, 26, false); },
         "Tower #2aa", "Torre #2aa", "Torre #2aa"},
        {"a broken restart count", [](Book b) { return b.GetTowerName(Slot::TOWER_02, -3, false); },
         "Tower #2", "Torre #2", "Torre #2"},
        {"locked", [](Book b) { return b.GetTowerIsLockedTitle(Slot::TOWER_02, 0); }, "TOWER #2 LOCKED",
         "TORRE #2 BLOQUEADA", "TORRE #2 BLOQUEADA"},
        {"locked after a restart", [](Book b) { return b.GetTowerIsLockedTitle(Slot::TOWER_02, 1); },
         "TOWER #2B LOCKED", "TORRE #2B BLOQUEADA", "TORRE #2B BLOQUEADA"},
        {"how to unlock", [](Book b) { return b.GetTowerLockedHowToUnlock(10, Slot::TOWER_01); },
         "To unlock it build up to floor 10 on Tower #1",
         "Para desbloquear, construa até o andar 10 na Torre #1",
         "Para desbloquearla, construye hasta el piso 10 en la Torre #1"},
        {"city 1", [](Book b) { return b.GetCityName(1); }, "Sunny City", "Cidade Ensolarada",
         "Ciudad Soleada"},
        {"city 2", [](Book b) { return b.GetCityName(2); }, "Purpleville", "Vila Roxa", "Villa Morada"},
        {"city 3", [](Book b) { return b.GetCityName(3); }, "Green Oasis", "Oásis Verde", "Oasis Verde"},
        {"restart, first click", [](Book b) { return b.GetTowerRestartButton(true); }, "RESTART", "REINICIAR",
         "REINICIAR"},
        {"restart, confirm", [](Book b) { return b.GetTowerRestartButton(false); }, "CONFIRM", "CONFIRMAR",
         "CONFIRMAR"},
        {"restart not available", [](Book b) { return b.GetPhraseTowerRestartNotAvailable(); },
         "Reach topmost floor to restart the Tower with +40% income and multiplier for tower unique bonus",
         "Chegue ao último andar para reiniciar a Torre com +40% de receita e um multiplicador no bônus "
         "exclusivo da torre",
         "Llega al último piso para reiniciar la Torre con +40% de ingresos y un multiplicador en el bono "
         "exclusivo de la torre"},
        {"restart bonus", [](Book b) { return b.GetTowerRestartBonus(2); },
         "Increases the revenue of ALL BUILDINGS by 80% due to restarts",
         "Aumenta a receita de TODAS AS CONSTRUÇÕES em 80% graças aos reinícios",
         "Aumenta los ingresos de TODAS LAS CONSTRUCCIONES en un 80% gracias a los reinicios"},
        // Ordinals as English writes them: 13th but 21st and 22nd.
        {"restart goal, 13", [](Book b) { return b.GetFloorGoalRestart(13); }, "Restart Tower (13th)",
         "Reiniciar a Torre (13º andar)", "Reiniciar la Torre (13º piso)"},
        {"restart goal, 21", [](Book b) { return b.GetFloorGoalRestart(21); }, "Restart Tower (21st)",
         "Reiniciar a Torre (21º andar)", "Reiniciar la Torre (21º piso)"},
        {"restart goal, 22", [](Book b) { return b.GetFloorGoalRestart(22); }, "Restart Tower (22nd)",
         "Reiniciar a Torre (22º andar)", "Reiniciar la Torre (22º piso)"},
        {"unlock next", [](Book b) { return b.GetFloorGoalUnlockNext("Torre #2"); }, "Unlock Torre #2",
         "Desbloquear Torre #2", "Desbloquear Torre #2"},
    };
    for (const MessageCase& c : cases) {
        ExpectInEachLanguage(c);
    }
}

// Each bonus type has a sentence of its own and only the number comes from the argument. The
// percent sign, and the plus sign where there is one, are part of the text, so callers pass a bare
// 10 and not "+10%".
TEST(TowerMessageBook, TowerBonuses) {
    using Type = TowerOverallBonusType;
    // NO_BONUS shows no amount at all. The other rows each use a different amount, so a fixed
    // number left in a sentence, or a sentence returned for the wrong type, would show up.
    const MessageCase cases[] = {
        {"none", [](Book b) { return b.GetTowerBonusModifier(Type::NO_BONUS, 0); }, "No bonus", "Sem bônus",
         "Sin bono"},
        {"all", [](Book b) { return b.GetTowerBonusModifier(Type::EXTRA_REVENUE_ALL_BUILDINGS, 5); },
         "Increases the revenue of ALL BUILDINGS by 5%", "Aumenta a receita de TODAS AS CONSTRUÇÕES em 5%",
         "Aumenta los ingresos de TODAS LAS CONSTRUCCIONES en un 5%"},
        {"offices", [](Book b) { return b.GetTowerBonusModifier(Type::EXTRA_REVENUE_OFFICES, 10); },
         "Offices provide an increased revenue of +10%", "Os escritórios rendem +10% de receita",
         "Las oficinas generan +10% de ingresos"},
        {"hotels", [](Book b) { return b.GetTowerBonusModifier(Type::EXTRA_REVENUE_HOTELS, 20); },
         "Hotels provide increased revenue of +20%", "Os hotéis rendem +20% de receita",
         "Los hoteles generan +20% de ingresos"},
        {"entertainment",
         [](Book b) { return b.GetTowerBonusModifier(Type::EXTRA_REVENUE_ENTERTAINMENT, 15); },
         "Entertainment buildings provide increased revenue of +15%",
         "As construções de entretenimento rendem +15% de receita",
         "Las construcciones de entretenimiento generan +15% de ingresos"},
        {"ads", [](Book b) { return b.GetTowerBonusModifier(Type::EXTRA_REVENUE_BILLBOARD, 25); },
         "Ads provide a 25% greater revenue", "Os anúncios rendem 25% a mais",
         "Los anuncios generan un 25% más de ingresos"},
    };
    for (const MessageCase& c : cases) {
        ExpectInEachLanguage(c);
    }
}

// The arguments of GetModuleEffectPhrase, as the rows show them: the bonus type picks the
// sentence, the next number is this module's own amount, and the flag decides whether a total
// follows in parentheses. The total comes from a different argument per bonus type: percentage
// effects print the ready-made text, extra space prints the number after it, and the extra car
// works its total out. The last argument is the kind of building, which changes the wording for
// extra space.
TEST(TowerMessageBook, ModuleEffects) {
    const MessageCase cases[] = {
        {"income",
         [](Book b) {
             // With the flag false the phrase ends after the amount, so the empty total text never
             // shows as empty parentheses.
             return b.GetModuleEffectPhrase(Bonus::MODBONUS_INCOME, 25, false, 0, "", 0, Inner::INNER_OFFICE);
         },
         "Increase income by 25%", "Aumenta a receita em 25%", "Aumenta los ingresos en un 25%"},
        {"income with total",
         [](Book b) {
             // The total is inserted as passed, percent sign included, while the 25 gets its
             // percent sign from the message. Passing "56" would print a total without one. The 1
             // before the text leaves no trace in this phrase.
             return b.GetModuleEffectPhrase(Bonus::MODBONUS_INCOME, 25, true, 1, "56%", 0,
                                            Inner::INNER_OFFICE);
         },
         "Increase income by 25% (total: 56%)", "Aumenta a receita em 25% (total: 56%)",
         "Aumenta los ingresos en un 25% (total: 56%)"},
        {"rating",
         [](Book b) {
             // Same shape as income, now with 0 in the fourth argument: the total still appears,
             // so for percentage effects the flag alone turns it on.
             return b.GetModuleEffectPhrase(Bonus::MODBONUS_DESIRE, 4, true, 0, "8%", 0, Inner::INNER_HOTEL);
         },
         "Increase rating by 4% (total: 8%)", "Aumenta a avaliação em 4% (total: 8%)",
         "Aumenta la calificación en un 4% (total: 8%)"},
        {"speed",
         [](Book b) {
             // An elevator instead of an office gives no special wording here; the kind of
             // building does not show in the speed text.
             return b.GetModuleEffectPhrase(Bonus::MODBONUS_SPEED, 20, false, 0, "", 0,
                                            Inner::INNER_ELEVATOR);
         },
         "Increase speed by 20%", "Aumenta a velocidade em 20%", "Aumenta la velocidad en un 20%"},
        {"trains",
         [](Book b) {
             // The amount moves inside the sentence, right after the verb in Portuguese and
             // Spanish and at the end in English, yet the total stays last in all three.
             return b.GetModuleEffectPhrase(Bonus::MODBONUS_EXTRA_TRAINS, 10, true, 0, "30%", 0,
                                            Inner::INNER_METRO);
         },
         "Increase incoming passengers by 10% (total: 30%)",
         "Aumenta em 10% os passageiros que chegam (total: 30%)",
         "Aumenta en un 10% los pasajeros que llegan (total: 30%)"},
        // One person takes no plural ending; more do.
        {"one more person",
         [](Book b) {
             // The singular is chosen by this module's own amount, here 1. In Portuguese and
             // Spanish the noun changes as well (pessoa or pessoas, persona or personas), so a
             // shared English ending would not do.
             return b.GetModuleEffectPhrase(Bonus::MODBONUS_EXTRASPACE, 1, false, 0, "", 0,
                                            Inner::INNER_OFFICE);
         },
         "Adds room for 1 more person", "Adiciona espaço para mais 1 pessoa",
         "Agrega espacio para 1 persona más"},
        {"three more people with total",
         [](Book b) {
             // Here the total is the number 6, printed with a plus sign as "+6", and the total
             // text is empty. Swapping the two arguments would lose the total, as this bonus type
             // does not take it from the text.
             return b.GetModuleEffectPhrase(Bonus::MODBONUS_EXTRASPACE, 3, true, 1, "", 6,
                                            Inner::INNER_OFFICE);
         },
         "Adds room for 3 more persons (total: +6)", "Adiciona espaço para mais 3 pessoas (total: +6)",
         "Agrega espacio para 3 personas más (total: +6)"},
        // A parking spot holds cars.
        {"parking",
         [](Book b) {
             // Same bonus type as the two rows above; only the last argument differs, and it alone
             // turns persons into cars. The amount of 2 also covers the plural of the second noun.
             return b.GetModuleEffectPhrase(Bonus::MODBONUS_EXTRASPACE, 2, false, 0, "", 0,
                                            Inner::INNER_PARKING);
         },
         "Adds room for 2 more cars", "Adiciona espaço para mais 2 carros",
         "Agrega espacio para 2 autos más"},
        {"extra car",
         [](Book b) {
             // None of the arguments is 3: the total of 3 cars is worked out inside the function,
             // with 1 as the amount and 1 as the fourth argument. The total text is empty and the
             // sixth argument is 0, so neither can be its source.
             return b.GetModuleEffectPhrase(Bonus::MODBONUS_EXTRA_CAR, 1, true, 1, "", 0,
                                            Inner::INNER_ELEVATOR);
         },
         "Adds one extra car to the elevator (total of 3 cars)",
         "Adiciona mais uma cabine ao elevador (total de 3 cabines)",
         "Agrega una cabina más al ascensor (total de 3 cabinas)"},
        {"inner name", [](Book b) { return b.GetBuildingInnerMechanicsName(Inner::INNER_CAR_RAMP); },
         "Car Ramp", "Rampa de carros", "Rampa para autos"},
        {"inner description",
         [](Book b) { return b.GetBuildingInnerMechanicsDescription(Inner::INNER_ELEVATOR); },
         "Elevators are the main and fastest transportation on a tower",
         "Os elevadores são o transporte principal e o mais rápido de uma torre",
         "Los ascensores son el transporte principal y el más rápido de una torre"},
    };
    for (const MessageCase& c : cases) {
        ExpectInEachLanguage(c);
    }
}

// Every message function finds its text in every language (a wrong id would fail here).
TEST(TowerMessageBook, EveryMessageFunctionAnswersInEveryLanguage) {
    using Getter = std::string (TowerMessageBook::*)() const;
    // Pointers to the const functions that take no arguments and return a std::string; one with
    // parameters does not fit the type and belongs in the tables above. The list is kept by hand,
    // so a new function is covered only once it is added here. Its order matters only for reading
    // a failure, which gives the index.
    const Getter getters[] = {
        &TowerMessageBook::GetToastFirstQuestAvailable,
        &TowerMessageBook::GetConfirmReject,
        &TowerMessageBook::GetRejectQuest,
        &TowerMessageBook::GetNewQuestInTitle,
        &TowerMessageBook::GetQuestAndGetConnector,
        &TowerMessageBook::GetBuildButton,
        &TowerMessageBook::GetModuleLevelTitle,
        &TowerMessageBook::GetTextConfirm,
        &TowerMessageBook::GetPrizeReceivedTitle,
        &TowerMessageBook::GetCostTitle,
        &TowerMessageBook::GetTimeTitle,
        &TowerMessageBook::GetPriceTitle,
        &TowerMessageBook::GetFinishNow,
        &TowerMessageBook::GetGemsShop,
        &TowerMessageBook::GetReduceTimeTitle,
        &TowerMessageBook::GetNotAvailable,
        &TowerMessageBook::GetWhenFullText,
        &TowerMessageBook::GetSellBuildingTitle,
        &TowerMessageBook::GetSellBuildingForTitle,
        &TowerMessageBook::GetSellForTitle,
        &TowerMessageBook::GetWatch,
        &TowerMessageBook::GetGems,
        &TowerMessageBook::GetGiftReceivedTitle,
        &TowerMessageBook::GetPrizeTitle,
        &TowerMessageBook::GetAndConnector,
        &TowerMessageBook::GetBillboardOverlayCollectTitle,
        &TowerMessageBook::GetCreateFloorButtonTitle,
        &TowerMessageBook::GetCreateFloorButtonAction,
        &TowerMessageBook::GetReportTableTitleDay,
        &TowerMessageBook::GetReportTableTitleIncome,
        &TowerMessageBook::GetReportTableTitleAvgPeople,
        &TowerMessageBook::GetReportTableTitleRating,
        &TowerMessageBook::GetBuildingUnderConstruction,
        &TowerMessageBook::GetFullRefundTitle,
        &TowerMessageBook::GetFloorConstructionFinished,
        &TowerMessageBook::GetRevenuePerPersonPerMinuteTitle,
        &TowerMessageBook::GetNotEnoughMoney,
        &TowerMessageBook::GetNotEnoughGems,
        &TowerMessageBook::GetRevenueSourceBannerName,
        &TowerMessageBook::GetRevenueSourceBillboardName,
        &TowerMessageBook::GetCollectBannerIncome,
        &TowerMessageBook::GetCollectBillboardIncome,
        &TowerMessageBook::GetBannerYieldsPerHour,
        &TowerMessageBook::GetEnableBannerToEarn,
        &TowerMessageBook::GetWatchVideoAndGetTitle,
        &TowerMessageBook::GetWatchVideoTitle,
        &TowerMessageBook::GetWaitAFewMinutes,
        &TowerMessageBook::GetPleaseWaitAFewMinutes,
        &TowerMessageBook::GetLoadingVideo,
        &TowerMessageBook::GetVideoNotAvailableRightNow,
        &TowerMessageBook::GetErrorLoadingMatch,
        &TowerMessageBook::GetErrorSavingMatch,
        &TowerMessageBook::GetErrorReadingMatch,
        &TowerMessageBook::GetEarlierSaveLoaded,
        &TowerMessageBook::GetErrorSavingProgress,
        &TowerMessageBook::GetTutorialWelcomeTitle,
        &TowerMessageBook::GetTutorialWelcomeBody,
        &TowerMessageBook::GetTutorialBuildOfficesTitle,
        &TowerMessageBook::GetTutorialBuildOfficesBody,
        &TowerMessageBook::GetTutorialBuildHotelsTitle,
        &TowerMessageBook::GetTutorialBuildHotelsBody,
        &TowerMessageBook::GetTutorialBuildElevatorTitle,
        &TowerMessageBook::GetTutorialBuildElevatorBody,
        &TowerMessageBook::GetTutorialBuildElevShaftTitle,
        &TowerMessageBook::GetTutorialBuildElevShaftBody,
        &TowerMessageBook::GetTutorialExpandFloorTitle,
        &TowerMessageBook::GetTutorialExpandFloorBody,
        &TowerMessageBook::GetTutorialShowDetailedBuildingInfoPanelTitle,
        &TowerMessageBook::GetTutorialShowDetailedBuildingInfoPanelBody,
        &TowerMessageBook::GetTutorialSelectUpgradeModuleTitle,
        &TowerMessageBook::GetTutorialSelectUpgradeModuleBody,
        &TowerMessageBook::GetTutorialBuildCafeTitle,
        &TowerMessageBook::GetTutorialBuildCafeBody,
        &TowerMessageBook::GetTutorialBuildShopAndRestaurantTitle,
        &TowerMessageBook::GetTutorialBuildShopAndRestaurantBody,
        &TowerMessageBook::GetTutorialClickOfficeShowBottomInfoTitle,
        &TowerMessageBook::GetTutorialClickOfficeShowBottomInfoBody,
        &TowerMessageBook::GetTutorialGoodLuckTitle,
        &TowerMessageBook::GetTutorialGoodLuckBody,
    };
    // One log serves the books of all languages; nothing here checks what they write to it.
    TowerMemoryLog log;
    // The languages come from the enum's own array and not from a list in this test, unlike in
    // ExpectInEachLanguage, so a language added to that array is tried here without an edit.
    for (const TowerLanguageType language : TowerLanguageTypeMethods::enumTypesArray()) {
        const TowerMessageBook book(language, log);
        // Counts with an index because a member pointer has no name to print; the index, from 0,
        // is what leads from a failure back to the entry in getters.
        for (std::size_t i = 0; i < std::size(getters); ++i) {
            // Declared outside the macro so that it can still be read after it. If the getter
            // throws, the text stays empty and both checks below fail with the same index.
            std::string text;
            // The parentheses around book.*getters[i] are required: a call binds tighter than .*
            // does, so without them the line would not compile.
            EXPECT_NO_THROW(text = (book.*getters[i])()) << "getter " << i;
            // Only asks for some text, not the right one. Two ids swapped between getters would
            // pass here; exact wording is left to the tables and to the few comparisons at the
            // end.
            EXPECT_FALSE(text.empty()) << "getter " << i;
        }
        // These two take an argument and so cannot stand in getters. They are called without
        // EXPECT_NO_THROW: an exception leaves the test at once, and the remaining kinds and
        // languages are not tried.
        for (const Inner inner : TowerBuildingInnerMechanicsTypeMethods::enumTypesArray()) {
            EXPECT_FALSE(book.GetBuildingInnerMechanicsName(inner).empty());
            EXPECT_FALSE(book.GetBuildingInnerMechanicsDescription(inner).empty());
        }
    }
    // English texts as the game has always shown them.
    const TowerMessageBook english(TowerLanguageType::EN, log);
    // The space at the end is part of the text, so that something can follow it directly. Trimming
    // the messages would break this check.
    EXPECT_EQ(english.GetNewQuestInTitle(), "New quest in ");
    // The two line breaks stand for an empty line between the paragraphs and must come through as
    // real line breaks, not as a backslash and an n.
    EXPECT_EQ(
        english.GetTutorialWelcomeBody(),
        "The constructors have just finished the foundation of your new Tower.\n\nNow it is time to expand "
        "and make a lot of money!");
    // An exact text in a second language, since the loop above would be content with any non-empty
    // string.
    EXPECT_EQ(TowerMessageBook(TowerLanguageType::PT, log).GetReduceTimeTitle(), "Reduzir");
}

// Values without a name in their enum, and numbers beyond the known range, must end in a definite
// error or fallback. The error texts are expected in English although the book is Spanish: they
// are not translated. The Spanish book matters for the city and bonus texts further down.
TEST(TowerMessageBook, ValuesOutsideTheirRangeFailWithTheirMessages) {
    TowerMemoryLog log;
    const TowerMessageBook book(TowerLanguageType::ES, log);
    // This one fails with std::out_of_range, while the two kinds of lookup below throw TowerError.
    // A caller that catches only TowerError would have to reckon with that difference.
    EXPECT_THROW(book.GetTowerBonusModifier(static_cast<TowerOverallBonusType>(99), 1), std::out_of_range);
    // Written as try and catch because the message has to be read as well; EXPECT_THROW checks
    // only the type of the exception.
    try {
        book.GetModuleEffectPhrase(static_cast<Bonus>(77), 1, false, 0, "", 0, Inner::INNER_NONE);
        // Reached only when the call returns without throwing. ADD_FAILURE records the failure and
        // goes on, so the checks below still run.
        ADD_FAILURE() << "no error";
    } catch (const TowerError& error) {
        // what() returns a C string, so the comparison has to be EXPECT_STREQ; EXPECT_EQ would
        // compare two addresses.
        EXPECT_STREQ(error.what(), "Unknown module effect text");
    }
    try {
        book.GetBuildingInnerMechanicsName(static_cast<Inner>(40));
        ADD_FAILURE() << "no error";
    } catch (const TowerError& error) {
        // The offending number is part of the message, so a report of the error shows which value
        // arrived.
        EXPECT_STREQ(error.what(), "Unimplemented Inner name: 40");
    }
    try {
        // A negative value this time, so a lookup that tested only the upper end of its range
        // would be caught. The message must show it as -1 and not as a large unsigned number.
        book.GetBuildingInnerMechanicsDescription(static_cast<Inner>(-1));
        ADD_FAILURE() << "no error";
    } catch (const TowerError& error) {
        EXPECT_STREQ(error.what(), "ERROR - unimplemented inner description: -1");
    }
    // An unknown city is a development-build failure; players see the first city.
    if constexpr (TOWER_IS_DEVELOPMENT_BUILD) {
        // Outside a template both branches of if constexpr must still compile, so neither can go
        // stale unnoticed; only the one for the current build runs.
        EXPECT_THROW(book.GetCityName(4), TowerError);
    } else {
        // The fallback is the name of city 1 in the book's own language, for a number above the
        // range and, on the next line, for one below it.
        EXPECT_EQ(book.GetCityName(4), "Ciudad Soleada");
        EXPECT_EQ(book.GetCityName(0), "Ciudad Soleada");
    }
    // Holds for both builds: in a development build the call has thrown, so the line must be
    // logged before the exception leaves GetCityName. City 0 is not looked for, as only the other
    // branch asks for it.
    EXPECT_TRUE(log.Contains("Unknown city: 4"));
    // A huge restart count neither overflows nor leaves the alphabet.
    EXPECT_EQ(book.GetTowerName(TowerTowerSlot::TOWER_01, std::numeric_limits<int>::max(), false),
              "Torre #1fxshrxx");
    // 2147483647 x 40 = 85899345880, which does not fit in 32 bits, so the product must be
    // computed in a wider type. The tower name above has the same edge: the largest int plus one
    // is 2147483648, which in the letter count is fxshrxx.
    EXPECT_EQ(book.GetTowerRestartBonus(std::numeric_limits<int>::max()),
              "Aumenta los ingresos de TODAS LAS CONSTRUCCIONES en un 85899345880% gracias a los reinicios");
}
