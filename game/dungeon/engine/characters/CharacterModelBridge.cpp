/*
 * Creates the player's model from its prefab and tints its weapon and armour materials, which the
 * registration at the end binds by reference name. A material that was not bound is skipped when
 * set and reads as white.
 */
#include "game/dungeon/engine/characters/CharacterModelBridge.h"

#include "game/core/CustomResourceSystem.h"

void CharacterModelBridge::Instantiate(std::function<void(CharacterModelBridge*)> onComplete) {
    // Without a resource system the callback still runs, at once and with null, so a caller
    // waiting for it is not left hanging.
    if (CustomResourceSystem::Instance() == nullptr) {
        if (onComplete) onComplete(nullptr);
        return;
    }
    CustomResourceSystem::Instantiate<CharacterModelBridge>(PrefabPath, std::move(onComplete));
}

void CharacterModelBridge::OnCreate() {
    // Chosen before the base OnCreate runs, so the base already finds this shader name in place.
    _shaderName = _constantShaderNonMask;
    ModelBridge::OnCreate();
    if (_constant) _constant->SetColor(platform::Color::White());
}

void CharacterModelBridge::SetWeapon(const platform::Color& c) {
    if (_weapon) _weapon->SetColor(c);
}

void CharacterModelBridge::SetArmor(const platform::Color& c) {
    if (_armor) _armor->SetColor(c);
}

platform::Color CharacterModelBridge::WeaponColor() const {
    return _weapon ? _weapon->color() : platform::Color::White();
}

platform::Color CharacterModelBridge::ArmorColor() const {
    return _armor ? _armor->color() : platform::Color::White();
}

PLATFORM_REGISTER_COMPONENT(CharacterModelBridge, "CharacterModelBridge") {
    type.Base<ColorModelBridge>()
        .Reference("_constant",
                   [](CharacterModelBridge& b, platform::GameObject& g) { return SetColorMaterial(b._constant, g); })
        .Reference("_weapon",
                   [](CharacterModelBridge& b, platform::GameObject& g) { return SetColorMaterial(b._weapon, g); })
        .Reference("_armor",
                   [](CharacterModelBridge& b, platform::GameObject& g) { return SetColorMaterial(b._armor, g); });
}
