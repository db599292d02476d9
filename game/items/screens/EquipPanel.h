#pragma once
// An item picture for equipment: the plain item picture under its own name,
// with nothing of its own beyond what every item picture does.
#include "game/items/model/CustomItemPanel.h"
#include "platform/asset/ComponentRegistry.h"

class EquipPanel : public CustomItemPanel {
    PLATFORM_REGISTRABLE(EquipPanel);
};
