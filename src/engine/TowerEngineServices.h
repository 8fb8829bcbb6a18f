#pragma once

class ITowerWindow;
class ITowerRenderer;
class ITowerFontMetrics;
class ITowerAudio;
class ITowerResourceStore;
class ITowerDebugLog;
class ITowerFramePacer;
class TowerFrameClock;

// What the engine runs on; the owner (the program's main, a test) keeps every part alive longer
// than the engine.
struct TowerEngineServices {
    ITowerWindow& window;
    ITowerRenderer& renderer;
    ITowerFontMetrics& fonts;
    ITowerAudio& audio;
    ITowerResourceStore& resources;
    ITowerDebugLog& log;
    TowerFrameClock& frameClock;
    ITowerFramePacer& pacer;
};
