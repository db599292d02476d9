#pragma once
// The label that floats over an enemy: its life on a slider, its R, G and B
// as numbers (shown only on an analysed floor) and three status-icon slots.
// Every write happens only when the value changed.
#include <array>
#include <memory>
#include <vector>

#include "game/data/ColorRGB.h"
#include "game/dungeon/engine/hud/Indicator.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"

class CharacterParam;
class CustomItemPanel;

namespace platform {
class GameObject;
class RectTransform;
class Slider;
class Template;
class Text;
}  // namespace platform

class EnemyUIBridge {
public:
    // The loader keeps both from the run's preload on.
    static constexpr const char* PrefabEnemyUI = "Prefab/UI/EnemyUI";
    static constexpr const char* PrefabEnemyBossUI = "Prefab/UI/EnemyBossUI";
    static constexpr int IconSize = 25;
    static constexpr int BuffCount = 3;

    // Builds the label's layout under `parent` with its number panel hidden;
    // none without a layout.
    static std::unique_ptr<EnemyUIBridge> Instantiate(platform::GameObject* parent,
                                                      const std::shared_ptr<const platform::Template>& layout);
    ~EnemyUIBridge();

    void SetPosition(const platform::Vector3& pos);
    void SetActive(bool flg);
    void ViewRGB(bool flg);
    void SetColor(const ColorRGB& color);
    void SetLife(int life, int max);
    // Rebuilds the icons when the modifiers or the stun changed (no invisibility icon for enemies).
    void SetStatus(const CharacterParam& param);
    void ClearStatus();
    // Takes the label off the screen; the enemy calls it when it falls.
    void Destroy();

    platform::GameObject* UI() const;
    platform::Slider* Hp() const;
    platform::Text* Number(int channel) const;
    platform::RectTransform* StatusPanel() const;
    const std::vector<Indicator::Parameter>& Params() const { return _params; }
    CustomItemPanel* StunPanel() const;

private:
    EnemyUIBridge() = default;

    platform::Ref<platform::GameObject> _ui;
    platform::Ref<platform::Slider> _hp;
    std::array<platform::Ref<platform::RectTransform>, BuffCount> _buffs;
    platform::Ref<platform::RectTransform> _status;
    platform::Ref<platform::Text> _r, _g, _b;
    int _preR = -1, _preG = -1, _preB = -1;
    float _prelife = -1.0f;
    platform::Vector3 _prePos{0.0f, 0.0f, 0.0f};
    bool _preActive = true;
    bool _preRGB = true;
    int _preStunCount = 0;
    platform::Ref<CustomItemPanel> _stunPanel;
    std::vector<Indicator::Parameter> _params;
};
