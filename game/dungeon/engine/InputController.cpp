#include "game/dungeon/engine/InputController.h"

#include "game/core/DialogManager.h"

bool InputController::InputLock() const {
    return DialogManager::GameLock() || _lock;
}

PLATFORM_REGISTER_COMPONENT(InputController, "InputController") {}
