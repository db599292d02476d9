#pragma once
// The layered picture of an item icon: an icon layer at half size (a skill
// icon or the player's photo), a colour layer and a design layer on top that
// carries the touch handler. One of the colour and design layers is tinted
// with the item's colour, by how many pictures the item's recipe has.
#include <memory>

#include "game/core/SpriteResources.h"
#include "game/core/TouchObject.h"
#include "platform/math/Color.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class PanelImage {
public:
    PanelImage(platform::GameObject* parent, platform::RectTransform* parentRect, int width, int height);

    void SetSprite(std::shared_ptr<SpriteResources> sprites);
    const std::shared_ptr<SpriteResources>& GetSprite() const { return _sprites; }
    void SetColor(const platform::Color& color);
    TouchObject* GetTouchObject() const { return _touchObject.get(); }
    void SetRaycastTarget(bool flg);
    void SetLock(bool flg);
    float GetWidth() const;
    float GetHeight() const;

    platform::Image* IconLayer() const { return _iconLayer.get(); }
    platform::Image* ColorLayer() const { return _colorLayerCache.get(); }
    platform::Image* DesignLayer() const { return _designLayer.get(); }
    // The layer SetColor tints: the colour layer or the design layer.
    platform::Image* TintedLayer() const { return _colorLayer.get(); }

private:
    platform::Ref<platform::Image> _iconLayer;
    platform::Ref<platform::Image> _designLayer;
    platform::Ref<platform::Image> _colorLayer;
    platform::Ref<platform::Image> _colorLayerCache;
    platform::Ref<TouchObject> _touchObject;
    std::shared_ptr<SpriteResources> _sprites;
};
