#pragma once
// The player's model ("Prefab/Character/chara_dizi"): the body carries the
// status colour, the weapon and the armour their equipment colours, and it
// is never hidden by the floor's fog.
#include <functional>
#include <memory>

#include "game/dungeon/map/ColorModelBridge.h"

class CharacterModelBridge : public ColorModelBridge {
    PLATFORM_REGISTRABLE(CharacterModelBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/Character/chara_dizi";

    static void Instantiate(std::function<void(CharacterModelBridge*)> onComplete);
    void SetWeapon(const platform::Color& c);
    void SetArmor(const platform::Color& c);
    platform::Color WeaponColor() const;
    platform::Color ArmorColor() const;

protected:
    void OnCreate() override;

private:
    std::shared_ptr<platform::Material> _constant;
    std::shared_ptr<platform::Material> _weapon;
    std::shared_ptr<platform::Material> _armor;
};
