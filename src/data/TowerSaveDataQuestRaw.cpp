/*
 * Turns a match's quest record into one line of text and back. Both directions go by position
 * alone, so the order of the writer's calls has to match the reader's field indexes 0 to 12. A
 * quest that is not active still fills its places, and the two totals are written either way. The
 * reader also takes shorter lines, told apart by their field count.
 */
#include "data/TowerSaveDataQuestRaw.h"

#include "base/TowerConstants.h"
#include "data/TowerSaveDataFields.h"
#include "data/TowerSaveDataLineWriter.h"

std::string TowerSaveDataQuestRaw::GetSaveString() const {
    std::string buffer;
    buffer.reserve(TowerConstants::SAVE_RECORD_LINE_TEXT_CAPACITY);
    AppendSaveString(buffer);
    return buffer;
}

void TowerSaveDataQuestRaw::AppendSaveString(std::string& buffer) const {
    TowerSaveDataLineWriter line(buffer);
    line.Int(matchId);
    line.Int(lastQuestCreatedAtRealSecond);
    line.Int(lastQuestFinishedAtRealSecond);
    if (hasActiveQuest) {
        line.Bool(true);
        if (questType) {
            line.Code(TowerMatchQuestGoalTypeMethods::GetStringOfType(*questType), "questType");
        } else {
            line.Empty();
        }
        line.Code(refBuildingCode, "refBuildingCode");
        line.Int(questTotalBuildings);
        line.Int(totalGemsPrize);
        line.Double(totalMoneyPrize, "totalMoneyPrize");
        line.Int(questStartTimeRealSeconds);
        line.Int(questStartTotalCountOfElements);
    } else {
        line.Bool(false);
        // Two empty texts and five zeros fill the places of the seven quest fields, which keeps
        // totalQuestsCreated at index 11.
        line.Empty();
        line.Empty();
        for (int i = 0; i < 5; ++i) {
            line.Int(0);
        }
    }
    line.Int(totalQuestsCreated);
    line.Int(totalQuestsComplete);
    line.EndLine();
}

std::optional<TowerSaveDataQuestRaw> TowerSaveDataQuestRaw::BuildQuestFromSaveString(std::string_view line) {
    const TowerSaveDataFields fields(line, SECTION_NAME);
    const int count = fields.Count();
    if (count < 3) {
        return std::nullopt;
    }
    if (count < NUM_TEXT_FIELDS_WITHOUT_COUNTS || count > NUM_TEXT_FIELDS) {
        fields.FailFormat();
    }
    TowerSaveDataQuestRaw quest;
    quest.matchId = fields.Int(0);
    quest.lastQuestCreatedAtRealSecond = fields.Int(1);
    quest.lastQuestFinishedAtRealSecond = fields.Int(2);
    quest.hasActiveQuest = fields.Bool(3);
    // An empty field leaves questType without a value; only other text is looked up as a type
    // name.
    if (!fields.Text(4).empty()) {
        quest.questType = fields.Enum<TowerMatchQuestGoalTypeMethods>(4);
    }
    quest.refBuildingCode = fields.Code(5);
    quest.questTotalBuildings = fields.Int(6);
    quest.totalGemsPrize = fields.Int(7);
    quest.totalMoneyPrize = fields.Double(8);
    quest.questStartTimeRealSeconds = fields.Int(9);
    quest.questStartTotalCountOfElements = fields.Int(10);
    // The count has to decide here: three empty fields close a line, so with 14 fields index 11 is
    // already one of those.
    if (count >= NUM_TEXT_FIELDS_WITHOUT_COMPLETE_COUNT) {
        quest.totalQuestsCreated = fields.Int(11);
    }
    if (count >= NUM_TEXT_FIELDS) {
        quest.totalQuestsComplete = fields.Int(12);
    }
    return quest;
}
