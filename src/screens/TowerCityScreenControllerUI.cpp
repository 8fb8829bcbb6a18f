#include "screens/TowerCityScreenControllerUI.h"

#include <string>

#include "base/TowerSharedEnumMethods.h"
#include "core/TowerGameManager.h"
#include "data/TowerConfigTextFiles.h"
#include "data/TowerPrefsManager.h"
#include "data/TowerTowerSlotInfoRaw.h"
#include "engine/TowerEngine.h"
#include "services/TowerSoundManager.h"

namespace {

const char* const CITY_NAMES[] = {"Sunny City", "Purpleville", "Green Oasis"};

int SlotNumber(TowerTowerSlot slot) {
    return static_cast<int>(slot) + 1;
}

std::string TwoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

std::string TowerName(TowerTowerSlot slot) {
    return "Tower #" + std::to_string(SlotNumber(slot));
}

}  // namespace

void TowerCityScreenControllerUI::Load(TowerEngine& engine) {
    engine.LoadLayout("city");
    TowerUiCanvas& canvas = engine.Canvas();
    const TowerTowerSlot selected = services.game.selectedTowerSlot;
    if (const auto& info = services.game.ConfigTextFiles().GetTowerSlotInfo(selected)) {
        shownCity = info->cityId;
    }
    if (TowerUiElement* previous = canvas.Find("TopBar/PreviousCity")) {
        previous->button->onClick = [this, &engine] { ShowCity(engine, shownCity - 1); };
    }
    if (TowerUiElement* next = canvas.Find("TopBar/NextCity")) {
        next->button->onClick = [this, &engine] { ShowCity(engine, shownCity + 1); };
    }
    for (int i = 0; i < SLOTS_PER_CITY; ++i) {
        if (TowerUiElement* slot = canvas.Find("Slots/Slot" + std::to_string(i))) {
            slot->button->onClick = [this, &engine, i] {
                OpenSlot(engine, static_cast<TowerTowerSlot>((shownCity - 1) * SLOTS_PER_CITY + i));
            };
        }
    }
    ShowCity(engine, shownCity);
}

void TowerCityScreenControllerUI::ShowCity(TowerEngine& engine, int city) {
    shownCity = (city - 1 + CITY_COUNT) % CITY_COUNT + 1;
    TowerUiCanvas& canvas = engine.Canvas();
    TowerPrefsManager& prefs = services.game.PrefsManager();
    canvas.Find("Background")->image->SetSprite("city", "city_sky_" + std::to_string(shownCity));
    canvas.Find("Skyline")->image->SetSprite("city", "city_map_" + std::to_string(shownCity));
    canvas.Find("TopBar/CityName")->text->text = "<b>" + std::string(CITY_NAMES[shownCity - 1]) + "</b>";
    canvas.Find("TopBar/Gems/Count")->text->text =
        "<b>" + std::to_string(prefs.GetPremiumCurrency()) + "</b>";
    for (int i = 0; i < SLOTS_PER_CITY; ++i) {
        const auto slot = static_cast<TowerTowerSlot>((shownCity - 1) * SLOTS_PER_CITY + i);
        TowerUiElement* element = canvas.Find("Slots/Slot" + std::to_string(i));
        if (element == nullptr) {
            continue;
        }
        const bool isUnlocked = prefs.IsTowerUnlocked(slot);
        element->FindChild("Picture")->image->SetSprite(
            "city",
            "city_tower_slot_" + TwoDigits(SlotNumber(slot)) + (isUnlocked ? "_unlocked" : "_locked"));
        element->FindPath("Label/Name")->text->text = "<b>" + TowerName(slot) + "</b>";
        element->FindPath("Label/State")->text->text = isUnlocked ? "Play" : "Locked";
    }
}

void TowerCityScreenControllerUI::OpenSlot(TowerEngine& engine, TowerTowerSlot slot) {
    TowerGameManager& game = services.game;
    if (!game.PrefsManager().IsTowerUnlocked(slot)) {
        services.sound.PlaySoundError();
        return;
    }
    services.sound.PlaySoundButton();
    game.selectedTowerSlot = slot;
    game.PrefsManager().SetLastSelectedTowerSlot(slot);
    game.isPendingStartMatch = true;
    engine.LoadScreen(TowerGameManager::SCENE_MATCH);
}

void TowerCityScreenControllerUI::Update(TowerEngine& engine, float) {
    TowerGameManager& game = services.game;
    if (game.isPendingRefreshCityTowerSlots) {
        game.isPendingRefreshCityTowerSlots = false;
        ShowCity(engine, shownCity);
    }
    if (engine.Input().IsBackPressed()) {
        engine.Quit();
    }
}
