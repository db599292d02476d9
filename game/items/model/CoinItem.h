/*
 * Marks an item as a coin and adds nothing else to ItemData.
 */
#pragma once
#include "game/items/model/ItemData.h"

class CoinItem : public ItemData {
public:
    CoinItem() : ItemData(ItemType::Coin) {}
};
