#pragma once
// The picture recipe of an item: the layers the icon widgets and the item's
// object on a floor load, bottom layer first.
#include <optional>
#include <string>
#include <vector>

class ItemPaths {
public:
    std::vector<std::string> Paths;
    // Built by the skill-piece rule: the floor object draws the first layer at half size.
    bool Skill = false;
    // File name of the player's own picture for this skill piece; none when not set.
    std::optional<std::string> PhotoData;
    // The icon left out of Paths for the photo: drawn instead when the photo's file is gone.
    std::string PhotoFallback;
    // The layer the floor object tints.
    int ColorLayer = 0;
    float OffsetZ = 0.0f;
    float Scale = 1.0f;
    float ShadowScale = 1.0f;
};
