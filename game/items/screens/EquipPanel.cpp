/*
 * Registers EquipPanel by name with CustomItemPanel as its base type.
 */
#include "game/items/screens/EquipPanel.h"

PLATFORM_REGISTER_COMPONENT(EquipPanel, "EquipPanel") { type.Base<CustomItemPanel>(); }
