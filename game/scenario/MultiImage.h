#pragma once
// A picture made of stacked sprite layers of one size, each tintable on its
// own. The template gives the layer size and the sprites; the layer images
// are built at run time, sprite 0 in front.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Sprite.h"
#include "platform/math/Color.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"

class MultiImage : public CustomBehaviour {
    PLATFORM_REGISTRABLE(MultiImage);

public:
    using OnComplete = std::function<void(MultiImage*)>;

    // Loads the template at `path`, builds its layers, hands it over, then puts
    // it under `parent` at local position zero; none when nothing could be made.
    static void Instantiate(platform::GameObject* parent, const std::string& path, OnComplete onComplete);

    void Initialize();
    // The tint of layer `index`; an index without a layer is ignored.
    void SetColor(int index, const platform::Color& color);
    int SpriteCount() const { return static_cast<int>(_sprites.size()); }
    platform::Image* Layer(int index) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::shared_ptr<platform::Sprite>> _sprites;
    std::vector<platform::Ref<platform::Image>> _images;
};
