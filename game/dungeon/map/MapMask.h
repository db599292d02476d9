#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/asset/Sprite.h"
#include "platform/math/Color.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/render/SpriteRenderer.h"

class MapObject;

// The fog of a floor: flat sprite masks over the ground, one that follows
// the player and one on every cell of the rooms revealed. What is drawn
// masked shows only where a mask lies.
class MapMask : public std::enable_shared_from_this<MapMask> {
public:
    static constexpr float Height = 1.5f;

    // Loads the two sprites, then builds the fog base and the player's mask
    // under the floor object; calls back when done (at once for resident sprites).
    void Setup(MapObject& mapObject, std::function<void()> onComplete);
    void SetMaskColor(const platform::Color& c);
    void SetCurrentMask(const platform::Vector3& position);
    void CreateMask(const platform::Vector3& position);
    void RemoveMask();

    int MaskCount() const { return static_cast<int>(_maskCache.size()); }
    platform::GameObject* MaskCurrent() const { return _maskCurrent.get(); }
    platform::SpriteRenderer* BaseRenderer() const { return _renderer.get(); }
    platform::GameObject* MaskParent() const { return _maskParent.get(); }

private:
    void Build(MapObject& mapObject, std::shared_ptr<platform::Sprite> maskBase, std::shared_ptr<platform::Sprite> mapMask);

    platform::Ref<platform::GameObject> _maskParent;
    platform::Ref<platform::GameObject> _maskCurrent;
    platform::Ref<platform::SpriteRenderer> _renderer;
    std::shared_ptr<platform::Sprite> _maskMap;
    std::vector<platform::Ref<platform::GameObject>> _maskCache;
};
