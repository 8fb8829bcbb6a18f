/*
 * Holds a compile-time table of interface texts in three languages, keyed by element name, and
 * finds a row by binary search. The search relies on the rows being in name order, which is
 * checked while compiling, so a misplaced row stops the build instead of making lookups miss. The
 * functions for a single language pass a fixed language to the general lookup, the one place that
 * searches. The table is constant, so there is nothing to set up and calls may come in any order.
 */
#include "text/TowerElementTexts.h"

#include <algorithm>

namespace {

// Texts several elements share.
constexpr std::string_view CONFIRM_EN = "Confirm";
// The same word as the Spanish constant below, but held separately, so rewording one language
// leaves the other alone. The three CONFIRM constants feed four rows of the table: the cancel,
// sell building and sell confirmations and TextConfirmButton. An edit here changes all four; to
// reword just one of them, write the text in its row instead.
constexpr std::string_view CONFIRM_PT = "Confirmar";
constexpr std::string_view CONFIRM_ES = "Confirmar";
// Shared by the free gift and great work rows. The quest row TextQuestFinishedPrizeReceivedTitle
// has its own text in capitals, so a new wording here does not reach it and has to be made there
// as well.
constexpr std::string_view PRIZE_RECEIVED_EN = "Prize Received:";
constexpr std::string_view PRIZE_RECEIVED_PT = "Prêmio recebido:";
constexpr std::string_view PRIZE_RECEIVED_ES = "Premio recibido:";

// Sorted by name, for the lookup.
constexpr TowerLocalizedText ELEMENTS[] = {
    {"TextAcceptRate", "YES", "SIM", "SÍ"},
    {"TextAccumulatedIncomeBanner",
     "Accumulated banner income:", "Receita acumulada do banner:", "Ingresos acumulados del banner:"},
    {"TextAccumulatedIncomeBillboard",
     "Accumulated billboard income:", "Receita acumulada do outdoor:", "Ingresos acumulados del cartel:"},
    {"TextActionBuildBottomBar", "BUILD", "CONSTRUIR", "CONSTRUIR"},
    {"TextBannerEnabledDisabledHeader", "Show Banner:", "Mostrar banner:", "Mostrar banner:"},
    {"TextBaseRevenuePerPersonTitle", "Revenue per person per minute", "Receita por pessoa por minuto",
     "Ingresos por persona por minuto"},
    {"TextBillboardRevenueTitleBanner",
     "Banner income per hour:", "Receita do banner por hora:", "Ingresos del banner por hora:"},
    {"TextBillboardRevenueTitleBillboard",
     "Billboard income per hour:", "Receita do outdoor por hora:", "Ingresos del cartel por hora:"},
    {"TextBottomDeleteSubtitleSellFor", "Sell for:", "Vender por:", "Vender por:"},
    {"TextBottomFloor", "Bottom Floor", "Andar de baixo", "Piso inferior"},
    {"TextBottomInfoBlockAvgTitle", "LAST 12h", "ÚLTIMAS 12h", "ÚLTIMAS 12h"},
    {"TextBottomInfoBlockNowTitle", "NOW", "AGORA", "AHORA"},
    {"TextBottomParkingUnreachableBody",
     "Build a Car Ramp connecting this floor to the upper floor to allow cars to reach here",
     "Construa uma rampa de carros ligando este andar ao de cima para os carros chegarem aqui",
     "Construye una rampa para autos que una este piso con el de arriba para que los autos lleguen aquí"},
    {"TextBottomParkingUnreachableTitle", "Parking Unreachable!", "Estacionamento inacessível!",
     "¡Estacionamiento inaccesible!"},
    {"TextBottomUnderConstructionSubtitle", "under construction", "em construção", "en construcción"},
    {"TextBuildButton", "BUILD", "CONSTRUIR", "CONSTRUIR"},
    {"TextBuildingInfoTabsModule", "MODULE", "MÓDULO", "MÓDULO"},
    {"TextBuildingInfoTabsOther", "OTHER", "OUTROS", "OTROS"},
    {"TextBuildingInfoTabsReport", "REPORT", "RELATÓRIO", "INFORME"},
    {"TextBuildingUnlockedTitle", "NEW BUILDING!", "NOVA CONSTRUÇÃO!", "¡NUEVA CONSTRUCCIÓN!"},
    {"TextButonVideo", "Watch", "Assistir", "Ver"},
    {"TextButtonCancel", "Cancel", "Cancelar", "Cancelar"},
    {"TextButtonCancelConfirm", CONFIRM_EN, CONFIRM_PT, CONFIRM_ES},
    {"TextButtonClose", "Close", "Fechar", "Cerrar"},
    {"TextButtonCollectIncome", "COLLECT", "COLETAR", "COBRAR"},
    {"TextButtonDisableBanner", "DISABLE", "DESATIVAR", "DESACTIVAR"},
    {"TextButtonEnableBanner", "ENABLE", "ATIVAR", "ACTIVAR"},
    {"TextButtonMoreInfo", "More Info", "Mais informações", "Más información"},
    {"TextButtonNext", "Next", "Próximo", "Siguiente"},
    {"TextButtonOK", "OK", "OK", "OK"},
    {"TextButtonSellBuildingConfirm", CONFIRM_EN, CONFIRM_PT, CONFIRM_ES},
    {"TextButtonSellConfirmClick", CONFIRM_EN, CONFIRM_PT, CONFIRM_ES},
    {"TextButtonSellFirstClick", "SELL", "VENDER", "VENDER"},
    {"TextButtonTopCollectBannerIncome", "Collect", "Coletar", "Cobrar"},
    {"TextButtonWatchVideo", "WATCH", "ASSISTIR", "VER"},
    {"TextCollectTitle", "COLLECT", "COLETAR", "COBRAR"},
    {"TextCompletionStatusTitle", "Steps complete:", "Etapas concluídas:", "Pasos completados:"},
    {"TextConfirmButton", CONFIRM_EN, CONFIRM_PT, CONFIRM_ES},
    {"TextDoubleIncomeActiveBody", "You have currently a Double Income bonus active!",
     "Você está com um bônus de Receita em Dobro ativo!", "¡Tienes activo un bono de Ingresos Dobles!"},
    {"TextDoubleIncomeActiveTitle", "DOUBLE INCOME ACTIVE", "RECEITA EM DOBRO ATIVA",
     "INGRESOS DOBLES ACTIVOS"},
    {"TextEnableBannerForIncome", "Enable banner to earn per hour:", "Ative o banner para ganhar por hora:",
     "Activa el banner para ganar por hora:"},
    {"TextExplainDoubleClickFirstBody",
     "A quicker way to open the building info panel is to <b>double click</b> the building.",
     "Um jeito mais rápido de abrir o painel de informações é <b>tocar duas vezes</b> na construção.",
     "Una forma más rápida de abrir el panel de información es <b>tocar dos veces</b> la construcción."},
    {"TextExplainDoubleClickSecondBody",
     "Or if you prefer you can also <b>long touch</b> the building to open the same panel.",
     "Se preferir, você também pode <b>manter pressionada</b> a construção para abrir o mesmo painel.",
     "Si prefieres, también puedes <b>mantener presionada</b> la construcción para abrir el mismo panel."},
    {"TextExplainDoubleClickTitle", "DOUBLE CLICK", "TOQUE DUPLO", "DOBLE TOQUE"},
    {"TextFinishNowCash", "Finish Now", "Concluir agora", "Terminar ahora"},
    {"TextFinishNowWithVideo", "Finish Now", "Concluir agora", "Terminar ahora"},
    {"TextFreeGiftBody", "The Mayor wants to support your growth and give you a gift!",
     "O Prefeito quer apoiar o seu crescimento e tem um presente para você!",
     "¡El Alcalde quiere apoyar tu crecimiento y te hace un regalo!"},
    {"TextFreeGiftPrizeReceivedTitle", PRIZE_RECEIVED_EN, PRIZE_RECEIVED_PT, PRIZE_RECEIVED_ES},
    {"TextFreeGiftTitle", "FREE GIFT!", "PRESENTE GRÁTIS!", "¡REGALO GRATIS!"},
    {"TextGreatWorkBody", "Your visitors are very happy with your Tower and give you a gift!",
     "Seus visitantes estão muito felizes com a sua Torre e têm um presente para você!",
     "¡Tus visitantes están muy contentos con tu Torre y te hacen un regalo!"},
    {"TextGreatWorkPrizeReceivedTitle", PRIZE_RECEIVED_EN, PRIZE_RECEIVED_PT, PRIZE_RECEIVED_ES},
    {"TextGreatWorkTitle", "GREAT WORK!", "ÓTIMO TRABALHO!", "¡BUEN TRABAJO!"},
    {"TextGroupElevatorStair", "Elevators & Stairs", "Elevadores e escadas", "Ascensores y escaleras"},
    {"TextGroupHotelOffice", "Hotels & Offices", "Hotéis e escritórios", "Hoteles y oficinas"},
    {"TextGroupOthers", "Others", "Outros", "Otros"},
    {"TextGroupRestaurantShop", "Restaurants & Shops", "Restaurantes e lojas", "Restaurantes y tiendas"},
    {"TextLockedTitle", "LOCKED", "BLOQUEADO", "BLOQUEADO"},
    {"TextMatchStart", "START", "COMEÇAR", "EMPEZAR"},
    {"TextMenuBuildings", "BUILDINGS", "CONSTRUIR", "CONSTRUIR"},
    {"TextMenuExpand", "EXPAND", "EXPANDIR", "AMPLIAR"},
    {"TextMenuSettings", "SETTINGS", "AJUSTES", "AJUSTES"},
    {"TextMenuVip", "VIPs", "VIPs", "VIPs"},
    {"TextMissingBuildingTitle", "BUILDING REQUESTED", "PEDIDO DE CONSTRUÇÃO", "CONSTRUCCIÓN SOLICITADA"},
    {"TextMoreInfo", "+ INFO", "+ INFO", "+ INFO"},
    {"TextOverlaySimulatingSubtitle", "Time left:", "Tempo restante:", "Tiempo restante:"},
    {"TextOverlaySimulatingTitle", "SIMULATING", "SIMULANDO", "SIMULANDO"},
    {"TextQuestFinishedPrizeReceivedTitle", "PRIZE RECEIVED:", "PRÊMIO RECEBIDO:", "PREMIO RECIBIDO:"},
    {"TextQuestFinishedTitle", "QUEST COMPLETE!", "MISSÃO CONCLUÍDA!", "¡MISIÓN COMPLETADA!"},
    {"TextQuestProgressTitle", "CURRENT QUEST", "MISSÃO ATUAL", "MISIÓN ACTUAL"},
    {"TextQuestWaitNewQuestIn", "New quest in:", "Nova missão em:", "Nueva misión en:"},
    {"TextQuestWaitTitle", "NO QUEST AVAILABLE", "NENHUMA MISSÃO DISPONÍVEL", "NO HAY MISIONES DISPONIBLES"},
    {"TextRateGameBody", "Help us grow by rating the game :)", "Ajude a gente a crescer avaliando o jogo :)",
     "Ayúdanos a crecer calificando el juego :)"},
    {"TextRateGameTitle", "LIKE THE GAME?", "GOSTOU DO JOGO?", "¿TE GUSTA EL JUEGO?"},
    {"TextRejectQuest", "Reject Quest", "Recusar missão", "Rechazar misión"},
    {"TextRejectRate", "LATER", "DEPOIS", "MÁS TARDE"},
    {"TextSellBottomFloor", "Bottom Floor", "Andar de baixo", "Piso inferior"},
    {"TextSellButton", "SELL", "VENDER", "VENDER"},
    {"TextSellStairs", "SELL", "VENDER", "VENDER"},
    {"TextSellTopFloor", "Top Floor", "Andar de cima", "Piso superior"},
    {"TextSellWholeElev", "Sell", "Vender", "Vender"},
    {"TextSettingsTitle", "SETTINGS", "AJUSTES", "AJUSTES"},
    {"TextShopGemsTitle", "SHOP", "LOJA", "TIENDA"},
    {"TextTitleBottomFloor", "BOTTOM FLOOR", "ANDAR DE BAIXO", "PISO INFERIOR"},
    {"TextTitleBuild", "Build New Floor", "Construir novo andar", "Construir nuevo piso"},
    {"TextTitleBuildingPriceAndTime",
     "Building price and time:", "Preço e tempo da obra:", "Precio y tiempo de la obra:"},
    {"TextTitleCancelConstruction", "CANCEL CONSTRUCTION", "CANCELAR OBRA", "CANCELAR OBRA"},
    {"TextTitleCollectIncomeBanner", "COLLECT BANNER INCOME", "COLETAR RECEITA DO BANNER",
     "COBRAR INGRESOS DEL BANNER"},
    {"TextTitleCollectIncomeBillboard", "COLLECT BILLBOARD INCOME", "COLETAR RECEITA DO OUTDOOR",
     "COBRAR INGRESOS DEL CARTEL"},
    {"TextTitleIncomePerPerson",
     "Income per person per minute:", "Receita por pessoa por minuto:", "Ingresos por persona por minuto:"},
    {"TextTitleLeftShowBanner", "SHOW BANNER", "MOSTRAR BANNER", "MOSTRAR BANNER"},
    {"TextTitleMusic", "Music", "Música", "Música"},
    {"TextTitlePeopleInside", "Visitors capacity:", "Capacidade de visitantes:", "Capacidad de visitantes:"},
    {"TextTitleSell", "Sell Floor", "Vender andar", "Vender piso"},
    {"TextTitleSellBuilding", "SELL BUILDING", "VENDER CONSTRUÇÃO", "VENDER CONSTRUCCIÓN"},
    {"TextTitleSellWholeElev", "Sell Whole Elevator", "Vender elevador inteiro", "Vender todo el ascensor"},
    {"TextTitleSellWholeElevator", "SELL WHOLE ELEVATOR", "VENDER ELEVADOR INTEIRO",
     "VENDER TODO EL ASCENSOR"},
    {"TextTitleSound", "Sound", "Som", "Sonido"},
    {"TextTitleTopFloor", "TOP FLOOR", "ANDAR DE CIMA", "PISO SUPERIOR"},
    {"TextTitleUnderConstruction", "UNDER CONSTRUCTION", "EM CONSTRUÇÃO", "EN CONSTRUCCIÓN"},
    {"TextTitleWatchRewardedVideo", "WATCH VIDEO", "ASSISTIR VÍDEO", "VER VIDEO"},
    {"TextTopCollectBannerIncome", "Accumulated Income at Billboard", "Receita acumulada no outdoor",
     "Ingresos acumulados en el cartel"},
    {"TextTopFloor", "Top Floor", "Andar de cima", "Piso superior"},
    {"TextTutorialStartBubble", "Welcome, boss! Construction complete", "Bem-vindo, chefe! Obra concluída",
     "¡Bienvenido, jefe! Obra terminada"},
    {"TextUnlockedInfoTitle", "INFO", "INFO", "INFO"},
    {"TextUnlockedNow", "Unlocked!", "Desbloqueado!", "¡Desbloqueado!"},
    {"TextWatchVideo", "Watch video", "Assistir vídeo", "Ver video"},
    {"TextWatchVideoAndEarn",
     "Watch a video and earn:", "Assista a um vídeo e ganhe:", "Mira un video y gana:"},
    {"TextWatchVideoBody", "Watch a video now and get a special prize!",
     "Assista a um vídeo agora e ganhe um prêmio especial!",
     "¡Mira un video ahora y gana un premio especial!"},
    {"TextWatchVideoTitle", "WATCH VIDEO", "ASSISTIR VÍDEO", "VER VIDEO"},
};

// Compares neighbouring rows only. That is enough for the whole table, because the order carries
// over: if the first name is below the second and the second below the third, the first is below
// the third too. Being constexpr, it can run inside the static_assert below and costs nothing at
// run time.
constexpr bool IsSortedByName() {
    // Starts at 1 because each row is compared with the one before it; starting at 0 would reach
    // in front of the table.
    for (std::size_t i = 1; i < std::size(ELEMENTS); ++i) {
        // Strictly less, so two equal names fail as well as two in the wrong order. With a
        // duplicate, the search would stop at the first of the two rows and the second would never
        // be shown. Names compare character by character with case counting: "TextBuildButton"
        // comes before "TextBuildingInfoTabsModule" because 'B' sorts before 'i', and a name that
        // begins another, such as "TextButtonCancel", comes before the longer
        // "TextButtonCancelConfirm".
        if (!(ELEMENTS[i - 1].id < ELEMENTS[i].id)) {
            return false;
        }
    }
    return true;
}
// A new row has to go at its place by name, not at the end or beside a related text. Only the
// names are checked: each row lists English, Portuguese and Spanish in that order, and two texts
// swapped within a row still compile.
static_assert(IsSortedByName(), "the element table must stay sorted by name, each name once");

}  // namespace

// Finds the row by name first and picks the language from it afterwards, so whether a name is
// known does not depend on the language. The match is exact, including case. The names in the
// table carry no "ELEM_" prefix, so a key written the way a language file has it finds nothing
// here until the prefix is removed.
std::optional<std::string_view> TowerElementTexts::GetSingleUIElementText(TowerLanguageType language,
                                                                          std::string_view elementName) {
    // One past the last row: the upper bound of the search and also its answer when every name is
    // below the one sought. It must not be dereferenced.
    const auto* end = std::end(ELEMENTS);
    // Gives the first row whose name is not below the one sought, in about seven comparisons for
    // the present table. The comparison takes a row on the left and a plain name on the right, so
    // no dummy row has to be built for the search. It must use the same order as IsSortedByName;
    // changing one of them alone, for example to ignore case, would break the lookup.
    const auto* found = std::lower_bound(
        std::begin(ELEMENTS), end, elementName,
        [](const TowerLocalizedText& element, std::string_view name) { return element.id < name; });
    // The search lands on a neighbour when the name is unknown, so the name has to be compared
    // again. "TextButtonClosed" stops at "TextButtonCollectIncome" and is turned down here. A name
    // beyond the last row gives end, which is why that test comes first. An empty name stops at
    // the first row and fails the comparison.
    if (found == end || found->id != elementName) {
        // An unknown name is reported as no value rather than as an empty text, so the caller can
        // tell the two apart.
        return std::nullopt;
    }
    return found->In(language);
}

// An unknown name gives no value here too, just as in the general lookup.
std::optional<std::string_view> TowerElementTexts::GetSingleUIElementText_EN(std::string_view elementName) {
    return GetSingleUIElementText(TowerLanguageType::EN, elementName);
}

// Reads the Portuguese text of the same row the other languages use. There is no step back to
// English: an empty text in the row would not be replaced here.
std::optional<std::string_view> TowerElementTexts::GetSingleUIElementText_PT(std::string_view elementName) {
    return GetSingleUIElementText(TowerLanguageType::PT, elementName);
}

// Like the Portuguese version, this makes no substitution from another language.
std::optional<std::string_view> TowerElementTexts::GetSingleUIElementText_ES(std::string_view elementName) {
    return GetSingleUIElementText(TowerLanguageType::ES, elementName);
}

// Gives a view of the table itself, without copying it. The table lives as long as the program, so
// the span may be kept. The position of a row is not a lasting identifier, though: inserting a
// name moves every row after it, so refer to rows by name.
std::span<const TowerLocalizedText> TowerElementTexts::All() {
    return ELEMENTS;
}
