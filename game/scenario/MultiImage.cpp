/*
 * Turns a loaded template's layer size and sprite list into one child image per sprite. The layer
 * list is filled by Initialize, which Instantiate runs before its callback, so that callback can
 * already tint layers. Colours reach an image through Layer, where the index is checked.
 */
#include "game/scenario/MultiImage.h"

#include <algorithm>

#include "game/core/CustomResourceSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(MultiImage, "MultiImage") {
    type.Field("_width", &MultiImage::_width)
        .Field("_height", &MultiImage::_height)
        .Field("_sprites", &MultiImage::_sprites);
}

void MultiImage::Instantiate(platform::GameObject* parent, const std::string& path, OnComplete onComplete) {
    // The parent is looked up again through this Ref when the load completes; if it no longer
    // resolves by then, the image is left unparented.
    platform::Ref<platform::GameObject> parentRef(parent);
    const bool hasParent = parent != nullptr;
    CustomResourceSystem::Instantiate<MultiImage>(
        path, [parentRef, hasParent, onComplete](MultiImage* image) {
            if (image != nullptr) image->Initialize();
            // A failed load still reports here, with null, so callers must check the pointer.
            if (onComplete) onComplete(image);
            if (image == nullptr || !hasParent) return;
            if (platform::GameObject* into = parentRef.get()) {
                image->gameObject()->SetParent(into, false);
                image->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
            }
        });
}

void MultiImage::Initialize() {
    _images.clear();
    // Built from the last sprite to the first: later children draw on top, so sprite 0 is in front.
    for (auto it = _sprites.rbegin(); it != _sprites.rend(); ++it) {
        platform::GameObject* layer = platform::UILayout::CreateUIObject("Image", gameObject());
        if (auto* rect = dynamic_cast<platform::RectTransform*>(layer->transform()))
            rect->SetSizeDelta({static_cast<float>(_width), static_cast<float>(_height)});
        auto* image = layer->AddComponent<platform::Image>();
        image->sprite = *it;
        _images.emplace_back(image);
    }
    // Three sprites were added in the order 2, 1, 0; reversing makes list index 0 match sprite 0
    // again.
    std::reverse(_images.begin(), _images.end());
}

void MultiImage::SetColor(int index, const platform::Color& color) {
    if (platform::Image* image = Layer(index)) image->color = color;
}

platform::Image* MultiImage::Layer(int index) const {
    // Also covers calls made before Initialize, when the list is still empty.
    if (index < 0 || index >= static_cast<int>(_images.size())) return nullptr;
    return _images[static_cast<size_t>(index)].get();
}
