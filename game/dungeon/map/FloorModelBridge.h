#pragma once
#include "game/data/DungeonJsonData.h"
#include "game/dungeon/map/ModelBridge.h"

// A floor tile: a body and a coloured line. A revealed tile fades in; the
// body brightens while the cell is in the player's field of view.
class FloorModelBridge : public ModelBridge {
    PLATFORM_REGISTRABLE(FloorModelBridge);

public:
    static constexpr float FadeSpeed = 3.5f;

    static std::string TemplatePath(DungeonJsonData::MapPattern pattern);
    static void Instantiate(DungeonJsonData::MapPattern pattern, std::function<void(FloorModelBridge*)> onComplete);
    static void Instantiate(DungeonJsonData::MapPattern pattern, int x, int y,
                            std::function<void(FloorModelBridge*)> onComplete);

    void SetColor(const platform::Color& c) override;
    void SetOpen(bool open) override;
    void SetLight(const platform::Color& c) override;
    platform::Color GetColor() override;
    void SetFov(bool close) override;
    void Execute() override;

    float Rate() const { return _rate; }
    float RateFov() const { return _rateFov; }
    platform::Material* LineMaterial() const { return _colorMaterial.get(); }
    platform::Material* BodyMaterial() const { return _colorMaterial2.get(); }

protected:
    void OnCreate() override;

private:
    platform::Ref<platform::MeshRenderer> _floor;
    platform::Ref<platform::MeshRenderer> _line;
    std::shared_ptr<platform::Material> _colorMaterial;
    std::shared_ptr<platform::Material> _colorMaterial2;
    platform::Color _color = platform::Color::Black();
    platform::Color _light = platform::Color::White();
    bool _open = false;
    float _rate = 0.0f;
    bool _closeFov = true;
    float _rateFov = 0.0f;
    // Both fades are done and the materials hold Execute's colours.
    bool _settled = false;
};
