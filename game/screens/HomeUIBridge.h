#pragma once
// The menu bar laid over every menu scene. Which area is lit and whether the
// player hid the bar are static and survive scene changes; the bar itself
// comes with the home screens.
#include "game/core/CustomUIBridge.h"

class HomeUIBridge : public CustomUIBridge {
public:
    enum class Mode : int { Home = 0, Dungeon = 1, Custom = 2, Gallery = 3, Ranking = 4, Shop = 5 };

    // The home screen next opens in its Home mode, bar shown.
    static void Reset();
    // The dungeon button is lit next, bar shown (the end of the prologue).
    static void First();
    // The customise button is lit next, bar shown (the stage selection's full-stock notice).
    static void Customize();

    static Mode CurrentMode() { return _mode; }
    static inline bool Hide = false;

private:
    static inline Mode _mode = Mode::Home;
};
