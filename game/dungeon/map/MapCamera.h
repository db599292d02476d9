#pragma once
// The dungeon camera. What exists so far: the main camera, the popup canvas
// over the map (damage numbers and the like, hidden while a scenario runs)
// and the damage number popup.
#include "game/core/CustomBehaviour.h"
#include "game/data/ColorRGB.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

class GameEngine;

class MapCamera : public CustomBehaviour {
    PLATFORM_REGISTRABLE(MapCamera);

public:
    platform::Camera* MainCamera() const { return _camera.get(); }
    // The object of the popup canvas; none when the template has none.
    platform::GameObject* GetUICanvas() const;
    void SetUIParent(platform::GameObject* child) const;

    // Picks the popup style from the colours of a critical hit, logs the
    // critical-hit message and shows the number at the screen point of the hit.
    void CreateDamageEffect(GameEngine& gameEngine, const platform::Vector3& position, const ColorRGB& color,
                            int damage, bool heal);

private:
    platform::Ref<platform::Camera> _camera;
    platform::Ref<platform::Canvas> _uiCanvas;
};
