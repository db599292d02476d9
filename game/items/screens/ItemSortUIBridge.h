#pragma once
// The carry-in screen.
#include "game/items/model/ItemListStruct.h"

class ItemSortUIBridge {
public:
    using ItemListStruct = ::ItemListStruct;
};
