#pragma once

#include <string>

// The match screen's panels that the rest of the screen opens: the HUD menu (settings, VIPs), the back
// key (settings), the toast icons (the quest, a building type just unlocked), the build menu's help
// button and the building bars (what a building type does), the lesson of the double tap. Each panel
// shows alone in the screen's modal container: opening one closes whatever showed before.
class ITowerMatchPanels {
  public:
    virtual ~ITowerMatchPanels() = default;

    // What the quest toast icon opens: the wait for the next quest when none runs (or it is done),
    // else the running quest's progress with its reject button unconfirmed.
    virtual void ShowQuestPanel() = 0;
    // The running quest's goal, prize and progress; resetButtonConfirmation forgets a first press of
    // its reject button.
    virtual void ShowPanelQuestProgress(bool resetButtonConfirmation) = 0;
    virtual void ShowPanelQuestWaitForNextQuest() = 0;

    virtual void ShowPanelSettings() = 0;
    virtual void ShowPanelSelectVIP() = 0;
    virtual void ShowPanelRateTheGame() = 0;

    // What a building type does and how it unlocks, with its unlock for gems or a video while it is
    // locked; isUnlockEvent shows it as just unlocked (and counts as no pause for an advert).
    virtual void ShowPanelAboutBuildingTemplate(const std::string& buildingType, bool isUnlockEvent) = 0;
    // The building-unlocked toast icon: the new type, with a button to its information.
    virtual void ShowUnlockedBuildingPrePanel(const std::string& buildingType) = 0;
    virtual void ShowPanelExplainDoubleClickOnBuilding() = 0;

    // One of these panels shows.
    virtual bool IsShowingAnyPanel() const = 0;
};
