#pragma once
// A use item: spent when used.
#include "game/items/model/BattleItem.h"

class UseItem : public BattleItem {
public:
    UseItem() : BattleItem(ItemType::Use) {}
};
