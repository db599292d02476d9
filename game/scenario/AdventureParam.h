#pragma once
// What the dungeon engine hands the scenario layer every frame.
#include "platform/math/Color.h"

class GraphicSetting;

struct AdventureParam {
    // The primary button was released in this frame (a click); the layer may clear it.
    bool MouseDown = false;
    // The skip button was pressed since the last frame, or the run is being retired.
    bool SkipAdventure = false;
    platform::Color Color = platform::Color::White();
    platform::Color Weapon{0.2f, 0.2f, 0.2f, 1.0f};
    platform::Color Armor{0.2f, 0.2f, 0.2f, 1.0f};
    // The dungeon's look settings; the filter commands write them.
    ::GraphicSetting* GraphicSetting = nullptr;
};
