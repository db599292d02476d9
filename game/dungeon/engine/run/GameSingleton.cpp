/*
 * Registers the engine's access component by name, without any fields.
 */
#include "game/dungeon/engine/run/GameSingleton.h"

#include "platform/asset/ComponentRegistry.h"

PLATFORM_REGISTER_COMPONENT(GameSingleton, "GameSingleton") {}
