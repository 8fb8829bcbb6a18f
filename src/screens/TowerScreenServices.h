#pragma once

class TowerGameManager;
class TowerMatchSaves;
class TowerSoundManager;

// What the screens reach of the game besides the engine: the game manager (and through it the open
// match and the preferences), the saves (leaving a tower saves at once) and the sound.
struct TowerScreenServices {
    TowerGameManager& game;
    TowerMatchSaves& saves;
    TowerSoundManager& sound;
};
