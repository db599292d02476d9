/*
 * Registers the stage selection's row as a component under its name.
 */
#include "game/screens/DungeonPUIBridge.h"

PLATFORM_REGISTER_COMPONENT(DungeonPUIBridge, "DungeonPUIBridge") { type.Base<CustomPUIBridge>(); }
