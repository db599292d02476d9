/*
 * Builds three stacked images and shares an item's pictures out among them. SetSprite decides from
 * the photo and the picture count which layers show and which one _colorLayer points at; SetColor
 * then tints that layer. So SetColor has to follow SetSprite: a tint set earlier may be painted
 * white again or sit on a layer that is no longer the tinted one.
 */
#include "game/items/model/PanelImage.h"

#include <string>

#include "platform/ui/UILayout.h"

namespace {

platform::Image* MakeLayer(const char* name, platform::GameObject* parent, int width, int height) {
    platform::GameObject* o = platform::UILayout::CreateUIObject(name, parent);
    auto* rect = dynamic_cast<platform::RectTransform*>(o->transform());
    if (rect != nullptr) {
        rect->SetSizeDelta(platform::Vector2{static_cast<float>(width), static_cast<float>(height)});
        rect->SetLocalPosition(platform::Vector3{0, 0, 0});
        rect->SetLocalScale(platform::Vector3{1, 1, 1});
    }
    return o->AddComponent<platform::Image>();
}

void Show(const platform::Ref<platform::Image>& image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}

void Paint(const platform::Ref<platform::Image>& image, std::shared_ptr<platform::Sprite> sprite) {
    if (!image) return;
    image->sprite = std::move(sprite);
    // White shows the picture in its own colours and clears the tint left by an earlier item.
    image->color = platform::Color::White();
    image->gameObject()->SetActive(true);
}

}  // namespace

// Made in drawing order: each layer draws over the one before.
PanelImage::PanelImage(platform::GameObject* parent, platform::RectTransform* parentRect, int width, int height) {
    // Whole-number halves: a 70 wide panel gets a 35 wide icon, a 75 wide one 37.
    _iconLayer = MakeLayer("IconLayer", parent, width / 2, height / 2);
    _colorLayerCache = MakeLayer("ColorLayer", parent, width, height);
    _designLayer = MakeLayer("DesignLayer", parent, width, height);
    _colorLayer = _colorLayerCache;
    // The touch handler sits on the top layer, which SetSprite leaves shown in every branch, so
    // the icon can be touched whatever the picture count.
    _touchObject = _designLayer->gameObject()->AddComponent<TouchObject>();
    _touchObject->SetParentRect(parentRect);
}

void PanelImage::SetSprite(std::shared_ptr<SpriteResources> sprites) {
    Show(_iconLayer, false);
    if (!sprites || sprites->Sprites.empty()) {
        if (_designLayer) _designLayer->sprite.reset();
        Show(_colorLayerCache, false);
        _colorLayer = _designLayer;
        Show(_designLayer, true);
        return;
    }
    _sprites = std::move(sprites);
    const auto& pictures = _sprites->Sprites;
    // Photo sets take this branch whatever their count, so two pictures with a photo still mean
    // icon and colour layer, not colour and design.
    if (_sprites->Photo || pictures.size() == 3) {
        // A photo set may lack a picture where its path held none.
        auto at = [&](size_t i) { return i < pictures.size() ? pictures[i] : nullptr; };
        Paint(_iconLayer, at(0));
        Paint(_colorLayerCache, at(1));
        Paint(_designLayer, at(2));
        _colorLayer = _colorLayerCache;
    } else if (pictures.size() == 2) {
        Paint(_colorLayerCache, pictures[0]);
        Paint(_designLayer, pictures[1]);
        _colorLayer = _colorLayerCache;
    } else {
        // One picture, or more than three without a photo: only the first is used, and its layer
        // is the one tinted.
        if (_designLayer) _designLayer->sprite = pictures[0];
        Show(_colorLayerCache, false);
        _colorLayer = _designLayer;
        Show(_designLayer, true);
    }
}

void PanelImage::SetColor(const platform::Color& color) {
    if (_colorLayer) _colorLayer->color = color;
}

void PanelImage::SetRaycastTarget(bool flg) {
    if (_touchObject) _touchObject->SetRaycastTarget(flg);
}

void PanelImage::SetLock(bool flg) {
    if (_touchObject) _touchObject->SetLock(flg);
}

float PanelImage::GetWidth() const { return _designLayer ? _designLayer->rectTransform()->SizeDelta().x : 0.0f; }
float PanelImage::GetHeight() const { return _designLayer ? _designLayer->rectTransform()->SizeDelta().y : 0.0f; }
