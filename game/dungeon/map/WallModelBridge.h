#pragma once
#include "game/data/DungeonJsonData.h"
#include "game/dungeon/map/ModelBridge.h"

// A wall tile; a wall with a colour part takes the floor's view colour on it.
class WallModelBridge : public ModelBridge {
    PLATFORM_REGISTRABLE(WallModelBridge);

public:
    static std::string TemplatePath(DungeonJsonData::MapPattern pattern);
    static void Instantiate(DungeonJsonData::MapPattern pattern, std::function<void(WallModelBridge*)> onComplete);
    // The tool form: placed at (x, 0.3, y), nobody told.
    static void Instantiate(DungeonJsonData::MapPattern pattern, int x, int y);

    void SetColor(const platform::Color& c) override;
    void SetLight(const platform::Color& c) override;

    const platform::Color& AppliedColor() const { return _c; }

protected:
    void OnCreate() override;

private:
    bool _colorEnable = false;
    std::shared_ptr<platform::Material> _color;
    platform::Color _light = platform::Color::White();
    platform::Color _c = platform::Color::Black();
};
