/*
 * Tags an item as a stone and adds nothing else to the base.
 */
#pragma once
#include "game/items/model/ItemData.h"

class StoneItem : public ItemData {
public:
    StoneItem() : ItemData(ItemType::Stone) {}
};
