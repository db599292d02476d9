#pragma once
// The pictures of one item, as the icon widgets get them.
#include <functional>
#include <memory>
#include <vector>

#include "platform/asset/Sprite.h"

class SpriteResources {
public:
    using OnComplete = std::function<void(std::shared_ptr<SpriteResources> result)>;

    // The first sprite was made from the player's photo file.
    bool Photo = false;
    // In load order: the photo's sprite first when there is one, then one per
    // path of the recipe, none where the path holds no sprite.
    std::vector<std::shared_ptr<platform::Sprite>> Sprites;
};
