// Quests, buttons and titles, reports, construction, unlocks, banners and videos, notifications.
#include "text/TowerMessageTexts.h"

namespace {

// Holds the general interface texts and hands them out through GeneralRows as one read-only span.
// A row is a key followed by its English, Portuguese and Spanish wording; only the column order
// ties a wording to its language, so a swapped pair would still compile. A part after a dot
// separates texts kept under one name, as in GetOnOffString.On and GetOnOffString.Off.
// Placeholders have the form TowerTextTemplate::Fill reads: "Build {0} x {1}" with "4" and
// "Offices" becomes "Build 4 x Offices". A row uses the same placeholder numbers in all three
// languages, so one list of values fits whichever is picked.
constexpr TowerLocalizedText ROWS[] = {
    // Quests
    {"GetQuestGoalPhrase", "Build {0} x {1}", "Construa {0} x {1}", "Construye {0} x {1}"},
    {"GetToastFirstQuestAvailable", "New Quest Available!", "Nova missão disponível!",
     "¡Nueva misión disponible!"},
    {"GetQuestCompletedPhrase", "Completed: {0} of {1}", "Concluído: {0} de {1}", "Completado: {0} de {1}"},
    {"GetConfirmReject", "Confirm Reject", "Confirmar recusa", "Confirmar rechazo"},
    {"GetRejectQuest", "Reject Quest", "Recusar missão", "Rechazar misión"},
    {"GetNewQuestInTitle", "New quest in ", "Nova missão em ", "Nueva misión en "},
    {"GetQuestAndGetConnector", "and get", "e ganhe", "y obtén"},

    // Buttons and titles
    {"GetBuildButton", "Build", "Construir", "Construir"},
    {"GetModuleLevelTitle", "Level", "Nível", "Nivel"},
    {"GetTextConfirm", "Confirm", "Confirmar", "Confirmar"},
    {"GetPrizeReceivedTitle", "Prize Received:", "Prêmio recebido:", "Premio recibido:"},
    {"GetOnOffString.On", "On", "Ligado", "Activado"},
    {"GetOnOffString.Off", "Off", "Desligado", "Desactivado"},
    {"GetCostTitle", "COST", "CUSTO", "COSTO"},
    {"GetTimeTitle", "Time", "Tempo", "Tiempo"},
    {"GetPriceTitle", "Price", "Preço", "Precio"},
    {"GetFinishNow", "Finish Now", "Concluir agora", "Terminar ahora"},
    {"GetGemsShop", "Gems Shop", "Loja de gemas", "Tienda de gemas"},
    {"GetReduceTimeTitle", "Reduce", "Reduzir", "Reducir"},
    {"GetNotAvailable", "Not available", "Indisponível", "No disponible"},
    {"GetWhenFullText", "(when full)", "(quando cheio)", "(cuando está lleno)"},
    {"GetSellBuildingTitle", "Sell Building", "Vender construção", "Vender construcción"},
    {"GetSellBuildingForTitle", "Sell building for", "Vender construção por", "Vender construcción por"},
    {"GetSellForTitle", "Sell for", "Vender por", "Vender por"},
    {"GetWatch", "Watch", "Assistir", "Ver"},
    {"GetGems", "Gems", "Gemas", "Gemas"},
    {"GetGiftReceivedTitle", "Gift Received", "Presente recebido", "Regalo recibido"},
    {"GetPrizeTitle", "Prize", "Prêmio", "Premio"},
    {"GetAndConnector", "and", "e", "y"},
    {"GetBillboardOverlayCollectTitle", "Collect", "Coletar", "Cobrar"},
    {"GetCreateFloorButtonTitle", "CREATE NEW FLOOR", "CRIAR NOVO ANDAR", "CREAR NUEVO PISO"},
    {"GetCreateFloorButtonAction", "CREATE", "CRIAR", "CREAR"},
    {"GetClockDayPhrase", "DAY {0}", "DIA {0}", "DÍA {0}"},

    // Report table headings
    {"GetReportTableTitleDay", "Day", "Dia", "Día"},
    {"GetReportTableTitleIncome", "Income", "Receita", "Ingresos"},
    {"GetReportTableTitleAvgPeople", "Avg People", "Pessoas (média)", "Personas (prom.)"},
    {"GetReportTableTitleRating", "Rating", "Avaliação", "Calificación"},

    // Construction and refunds
    {"GetBuildingUnderConstruction", "Under Construction", "Em construção", "En construcción"},
    {"GetFullRefundTitle", "Full refund", "Reembolso total", "Reembolso total"},
    {"GetPartialRefundPhrase", "{0}% refund", "Reembolso de {0}%", "Reembolso del {0}%"},
    {"GetUpgradeFinishedToast", "Upgrade finished on <b>{0}</b>", "Melhoria concluída em <b>{0}</b>",
     "Mejora terminada en <b>{0}</b>"},
    {"GetFloorConstructionFinished", "New Floor is ready for use!", "O novo andar está pronto para uso!",
     "¡El nuevo piso está listo para usarse!"},
    {"GetRevenuePerPersonPerMinuteTitle",
     "Revenue per person per minute:", "Receita por pessoa por minuto:", "Ingresos por persona por minuto:"},
    {"GetNotEnoughMoney", "Not enough money!", "Dinheiro insuficiente!", "¡No tienes suficiente dinero!"},
    {"GetNotEnoughGems", "Not enough Gems", "Gemas insuficientes", "No tienes suficientes gemas"},

    // Unlocks ({1} of the floor phrase is the language's ordinal ending)
    {"GetToUnlockByBuildingsPhrase", "To unlock it, build {0} more <b>{1}</b>. To unlock now:",
     "Para desbloquear, construa mais {0}: <b>{1}</b>. Para desbloquear agora:",
     "Para desbloquearla, construye {0} más: <b>{1}</b>. Para desbloquearla ahora:"},
    {"GetToUnlockByFloorsPhrase", "Reach {0}{1} floor to unlock this building! To unlock now:",
     "Alcance o {0}{1} andar para desbloquear esta construção! Para desbloquear agora:",
     "¡Llega al {0}{1} piso para desbloquear esta construcción! Para desbloquearla ahora:"},
    {"GetTowerUnlockedPhrase", "{0} unlocked!", "{0} desbloqueada!", "¡{0} desbloqueada!"},

    // Banner, billboard and videos
    {"GetRevenueSourceBannerName", "Banner", "Banner", "Banner"},
    {"GetRevenueSourceBillboardName", "Billboard", "Outdoor", "Cartel"},
    {"GetCollectBannerIncome", "Collect Banner income", "Coletar receita do banner",
     "Cobrar ingresos del banner"},
    {"GetCollectBillboardIncome", "Collect Billboard income", "Coletar receita do outdoor",
     "Cobrar ingresos del cartel"},
    {"GetBannerYieldsPerHour", "Banner yields every hour", "O banner rende a cada hora",
     "El banner rinde cada hora"},
    {"GetEnableBannerToEarn", "Enable banner to earn per hour", "Ative o banner para ganhar por hora",
     "Activa el banner para ganar por hora"},
    {"GetWatchVideoAndGetTitle", "Watch video and get", "Assista ao vídeo e ganhe", "Mira el video y obtén"},
    {"GetWatchVideoTitle", "Watch video", "Assistir vídeo", "Ver video"},
    {"GetWaitAFewMinutes", "wait a few minutes", "aguarde alguns minutos", "espera unos minutos"},
    {"GetPleaseWaitAFewMinutes", "Please wait a few minutes", "Aguarde alguns minutos, por favor",
     "Espera unos minutos, por favor"},
    {"GetLoadingVideo", "Loading video...", "Carregando vídeo...", "Cargando video..."},
    {"GetVideoNotAvailableRightNow", "Video not available right now", "Vídeo indisponível no momento",
     "Video no disponible por ahora"},
    {"GetVideoRewardPhraseGemsAndMoney", "Video Reward: {0} gems{1}", "Prêmio do vídeo: {0} gemas{1}",
     "Premio del video: {0} gemas{1}"},
    {"GetVideoRewardPhraseGemsAndMoney.Money", " and {0}", " e {0}", " y {0}"},
    {"GetVideoRewardIncomingPeople", "Video Reward: {0} people incoming now!",
     "Prêmio do vídeo: {0} pessoas chegando agora!", "Premio del video: ¡{0} personas llegando ahora!"},
    {"GetVideoRewardDoubleIncome", "Video Reward: double income from buildings for {0} minutes",
     "Prêmio do vídeo: receita em dobro das construções por {0} minutos",
     "Premio del video: ingresos dobles de las construcciones durante {0} minutos"},

    // Notifications
    {"GetAddVisitorsNowPhrase", "Add {0} visitors now!", "Traga {0} visitantes agora!",
     "¡Atrae {0} visitantes ahora!"},
    {"GetDoubleIncomeForMinutesPhrase", "Double income from buildings for {0} minutes",
     "Receita em dobro das construções por {0} minutos",
     "Ingresos dobles de las construcciones durante {0} minutos"},
    {"GetMissingBuildingPhrase", "Your visitors desire more: <b>{0}</b>",
     "Seus visitantes querem mais: <b>{0}</b>", "Tus visitantes quieren más: <b>{0}</b>"},
    {"GetFloorIsUnreachablePhrase", "Floor {0} is unreachable. Make sure to build elevators and stairs.",
     "Não dá para chegar ao andar {0}. Construa elevadores e escadas.",
     "No se puede llegar al piso {0}. Construye ascensores y escaleras."},

    // Matches that cannot be read or written
    {"GetErrorLoadingMatch", "Error loading match!", "Erro ao carregar a partida!",
     "¡Error al cargar la partida!"},
    {"GetErrorSavingMatch", "Error saving match!", "Erro ao salvar a partida!",
     "¡Error al guardar la partida!"},
    {"GetErrorReadingMatch", "Error reading match!", "Erro ao ler a partida!", "¡Error al leer la partida!"},
    {"GetEarlierSaveLoaded", "The last save was damaged: an earlier one was loaded!",
     "O último salvamento estava danificado: um anterior foi carregado!",
     "La última partida guardada estaba dañada: se cargó una anterior."},
    {"GetErrorSavingProgress", "Error saving progress!", "Erro ao salvar o progresso!",
     "¡Error al guardar el progreso!"},
};

}  // namespace

// Gives out the patterns raw: no language is chosen and no placeholder is filled here, and <b>
// tags and edge spaces come along as written. Those spaces matter where texts are joined. "Video
// Reward: {0} gems{1}" has no space before {1} because the .Money row starts with its own: 5 gems
// and a money part made from "200" give "Video Reward: 5 gems and 200", while an empty {1} leaves
// "Video Reward: 5 gems" with no stray space. GetNewQuestInTitle likewise ends in a space in all
// three languages, ready for a name to follow it.
std::span<const TowerLocalizedText> TowerMessageTexts::GeneralRows() {
    // The array converts to a span that takes its length from the array type, so a new row needs
    // no count updated. Nothing is copied: the span points into ROWS, which has static storage, so
    // it stays valid for the whole run and may be kept by the caller. Being constexpr, the table
    // is also ready before any start-up code in another source file could ask for it.
    return ROWS;
}
