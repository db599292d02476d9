#include "game/dungeon/engine/InputController.h"

#include "game/core/DialogManager.h"

PLATFORM_REGISTER_COMPONENT(InputController, "InputController") {}

bool InputController::InputLock() const { return DialogManager::GameLock() || _lock; }
