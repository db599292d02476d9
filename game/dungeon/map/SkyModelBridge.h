#pragma once
#include "game/data/DungeonJsonData.h"
#include "game/dungeon/map/ColorModelBridge.h"

// The sky dome; its colour is scaled by an offset that the look settings give.
class SkyModelBridge : public ColorModelBridge {
    PLATFORM_REGISTRABLE(SkyModelBridge);

public:
    static std::string TemplatePath(DungeonJsonData::MapPattern pattern);
    static void Instantiate(DungeonJsonData::MapPattern pattern, std::function<void(SkyModelBridge*)> onComplete);

    void SetColor(const platform::Color& c) override;
    // Shows from the next SetColor on.
    void SetColorOffset(float v) { _colorOffset = v; }

protected:
    void OnCreate() override;

private:
    float _colorOffset = 1.0f;
};
