#pragma once
// The player's character in a dungeon run. What exists so far: its bag and
// the equipped weapon and armour that the bag's control holds.
#include <memory>

#include "game/items/model/ItemBag.h"

class ItemData;

class PlayerObject {
public:
    ::ItemBag& ItemBag() { return _itemBag; }
    // The item of the bag icon equipped as weapon (armour); none when nothing is.
    std::shared_ptr<ItemData> WeaponItem() const;
    std::shared_ptr<ItemData> ArmorItem() const;

private:
    ::ItemBag _itemBag;
};
