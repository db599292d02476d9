#pragma once
// An enemy's model ("Prefab/Enemy/" + the record's model name): one shared
// colour material stands in for the "_color" materials of its parts, so one
// write recolours the whole enemy; outlines keep their own colour. It is
// drawn under the fog masks unless the floor is revealed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/dungeon/map/ModelBridge.h"

class EnemyModelBridge : public ModelBridge {
    PLATFORM_REGISTRABLE(EnemyModelBridge);

public:
    static constexpr const char* PrefabRoot = "Prefab/Enemy/";

    static void InstantiateName(const std::string& name, std::function<void(EnemyModelBridge*)> onComplete);

    void SetColor(const platform::Color& c) override;
    platform::Color GetColor() override;
    // True: drawn over the fog; false: only inside its openings. Acts on a change only.
    void SetVisible(bool flg);
    void SetActive(bool flg);
    bool IsVisible() const { return _preVisible; }
    const std::shared_ptr<platform::Material>& ColorMaterial() const { return _colorMaterial; }
    const std::vector<platform::Ref<platform::MeshRenderer>>& Models() const { return _models; }

    // The set-up of one model's material list: every material takes `shader`;
    // in every renderer but the first a "_color" material (past its first
    // letter) gives way to `colorMaterial`; all but outlines turn white.
    static void ShareColorMaterial(std::vector<std::shared_ptr<platform::Material>>& materials, bool firstRenderer,
                                   const std::shared_ptr<platform::Material>& colorMaterial, const std::string& shader);

protected:
    void OnCreate() override;

private:
    std::vector<platform::Ref<platform::MeshRenderer>> _models;
    std::shared_ptr<platform::Material> _colorMaterial;
    bool _preVisible = false;
    bool _preActive = true;
};
