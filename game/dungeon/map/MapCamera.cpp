#include "game/dungeon/map/MapCamera.h"

#include <string>

#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/DamageEffectUIBridge.h"
#include "game/dungeon/engine/GameEngine.h"
#include "game/scenario/AdventureSystem.h"
#include "platform/ui/RectTransform.h"

platform::GameObject* MapCamera::GetUICanvas() const { return _uiCanvas ? _uiCanvas->gameObject() : nullptr; }

void MapCamera::SetUIParent(platform::GameObject* child) const {
    if (child != nullptr && _uiCanvas) child->SetParent(_uiCanvas->gameObject(), false);
}

void MapCamera::CreateDamageEffect(GameEngine& gameEngine, const platform::Vector3& position, const ColorRGB& color,
                                   int damage, bool heal) {
    using Type = DamageEffectUIBridge::ColorType;
    const bool r = color.R > 0.0f;
    const bool g = color.G > 0.0f;
    const bool b = color.B > 0.0f;
    Type style = Type::K;
    std::string message;
    if (r && !g && !b) {
        message = MessageTextSystem::RedCritical();
        style = Type::R;
    } else if (!r && g && !b) {
        message = MessageTextSystem::GreenCritical();
        style = Type::G;
    } else if (!r && !g && b) {
        message = MessageTextSystem::BlueCritical();
        style = Type::B;
    } else if (r && g && !b) {
        message = MessageTextSystem::RedGreenCritical();
        style = Type::RG;
    } else if (!r && g && b) {
        message = MessageTextSystem::GreenBlueCritical();
        style = Type::GB;
    } else if (r && !g && b) {
        message = MessageTextSystem::RedBlueCritical();
        style = Type::RB;
    } else if (r && g && b) {
        message = MessageTextSystem::WhiteCritical();
        style = Type::W;
    }
    if (style != Type::K)
        if (AdventureSystem* adventure = gameEngine.AdventureSystem())
            adventure->AddGameMessage(false, &gameEngine.TurnSystem(), message);
    const platform::Vector3 screenPoint =
        _camera ? _camera->WorldToScreenPoint(position) : platform::Vector3{position.x, position.y, 0.0f};
    platform::Ref<MapCamera> self(this);
    DamageEffectUIBridge::Instantiate(heal ? Type::H : style, damage, [self, screenPoint](DamageEffectUIBridge* popup) {
        if (popup == nullptr) return;
        if (!self) {
            platform::Object::Destroy(popup->gameObject());
            return;
        }
        self->SetUIParent(popup->gameObject());
        popup->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        if (platform::RectTransform* rect = popup->GetRectTransform())
            rect->SetPosition({screenPoint.x, screenPoint.y, 0.0f});
    });
}

PLATFORM_REGISTER_COMPONENT(MapCamera, "MapCamera") {
    type.Field("_camera", &MapCamera::_camera).Field("_uiCanvas", &MapCamera::_uiCanvas);
}
