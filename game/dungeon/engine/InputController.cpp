/*
 * Decides whether the dungeon may take input by joining the controller's own flags with the dialog
 * game lock, and offers static forms that also work without a controller.
 */
#include "game/dungeon/engine/InputController.h"

#include "game/core/DialogManager.h"
#include "game/core/TouchObject.h"

bool InputController::InputLock() const {
    return DialogManager::GameLock() || _lock;
}

bool InputController::PermissionClick() const {
    // The game lock overrides the permission without clearing it, so a permitted click counts
    // again once the lock ends.
    return _permissionClick && !DialogManager::GameLock();
}

bool InputController::CurrentInputLock() {
    const InputController* input = Instance();
    return input != nullptr ? input->InputLock() : DialogManager::GameLock();
}

bool InputController::CurrentPermissionClick() {
    const InputController* input = Instance();
    return input != nullptr && input->PermissionClick();
}

void InputController::SetCurrentInputLock(bool locked) {
    if (InputController* input = Instance()) input->SetInputLock(locked);
}

void InputController::SetCurrentPermissionClick(bool permission) {
    if (InputController* input = Instance()) input->SetPermissionClick(permission);
}

PLATFORM_REGISTER_COMPONENT(InputController, "InputController") {}

void InputController::ImportMainUI(TouchObject* center, TouchObject* up, TouchObject* down, TouchObject* left,
                                   TouchObject* right, TouchObject* upLeft, TouchObject* upRight,
                                   TouchObject* downLeft, TouchObject* downRight) {
    // All nine areas are replaced together, so none of an earlier pad stays behind; a null
    // argument clears its area.
    _center = center;
    _up = up;
    _down = down;
    _left = left;
    _right = right;
    _upLeft = upLeft;
    _upRight = upRight;
    _downLeft = downLeft;
    _downRight = downRight;
}
