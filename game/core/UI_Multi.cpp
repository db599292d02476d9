/*
 * Registers the marker type by name, with no fields to fill.
 */
#include "game/core/UI_Multi.h"

PLATFORM_REGISTER_COMPONENT(UI_Multi, "UI_Multi") {}
