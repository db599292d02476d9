#pragma once
// The item icons of the shop's rows: an untouchable icon without detail view
// in a row's frame, its picture set loaded by path or from a runtime item and
// tinted once it arrives.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"

class CustomItemPanel;
class ItemData;
namespace platform {
class GameObject;
}

class ShopIcon {
public:
    static CustomItemPanel* Create(platform::GameObject* frame);
    // The first path is the tinted layer.
    static void Load(CustomItemPanel* panel, std::vector<std::string> paths, platform::Color tint);
    static void Load(CustomItemPanel* panel, const std::shared_ptr<ItemData>& item);
};
