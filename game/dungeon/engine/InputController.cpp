#include "game/dungeon/engine/InputController.h"

#include <array>

#include "game/core/ComponentUtil.h"
#include "game/core/DialogManager.h"
#include "game/core/TouchObject.h"
#include "game/dungeon/engine/BattleMainUIBridge.h"
#include "game/dungeon/engine/TouchPointer.h"
#include "game/dungeon/engine/VirtualKey.h"
#include "game/dungeon/map/MapCamera.h"
#include "platform/input/Input.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"

using platform::Input;

bool InputController::InputLock() const {
    return DialogManager::GameLock() || _lock;
}

bool InputController::PermissionClick() const {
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

void InputController::ImportMainUI(TouchObject* center, TouchObject* up, TouchObject* down, TouchObject* left,
                                   TouchObject* right, TouchObject* upLeft, TouchObject* upRight,
                                   TouchObject* downLeft, TouchObject* downRight) {
    _center = center;
    _up = up;
    _down = down;
    _left = left;
    _right = right;
    _upLeft = upLeft;
    _upRight = upRight;
    _downLeft = downLeft;
    _downRight = downRight;
    TintPad(NormalColor());
}

bool InputController::IsDirection() const {
    const BattleMainUIBridge* ui = MainUI();
    const bool fast = ui != nullptr && ui->Mode() == BattleMainUIBridge::MoveMode::Fast;
    return _directionTime > (fast ? FastDirectionTime : NormalDirectionTime);
}

platform::Color InputController::NormalColor() { return ComponentUtil::NormalColor(); }
platform::Color InputController::DarkColor() { return ComponentUtil::DarkColor(); }

BattleMainUIBridge* InputController::MainUI() const {
    if (!_mainUI) _mainUI = platform::FindObjectOfType<BattleMainUIBridge>();
    return _mainUI.get();
}

void InputController::TintPad(platform::Color color) {
    for (TouchObject* cell : {_center.get(), _up.get(), _down.get(), _left.get(), _right.get(), _upLeft.get(),
                              _upRight.get(), _downLeft.get(), _downRight.get()})
        if (cell != nullptr) cell->SetColor(color);
}

void InputController::Update() {
    if (InputLock()) {
        _lockDelay = 1;
        _stickDirection = StickDirection::Newtral;
        TintPad(NormalColor());
        return;
    }
    // The frame a lock ends still belongs to whatever held it (a closing
    // dialog's button press must not also start a move).
    if (_lockDelay > 0) {
        --_lockDelay;
        return;
    }
    WindowsEvents();
    CameraDrag();
}

void InputController::WindowsEvents() {
    const bool keys = VirtualKey::IsInputKey();
    if (!Input::GetMouseButton(0) && !keys)
        UpButton(Input::MousePosition());
    else if (!keys)
        DragButton(Input::MousePosition());
    else
        DragButton(platform::Vector2(0, 0));
}

void InputController::DragButton(platform::Vector2 position) {
    _directionTime += platform::Time::DeltaTime();
    TintPad(NormalColor());
    _centerClick = false;
    if (_center && _center->IsTouch(position)) {
        _stickDirection = StickDirection::Newtral;
        _centerClick = true;
        _center->SetColor(DarkColor());
        return;
    }
    struct Cell {
        TouchObject* touch;
        bool (*key)();
        StickDirection direction;
    };
    // Diagonals first: up and left together is the corner, not one of its sides.
    const std::array<Cell, 8> cells{{
        {_upLeft.get(), &VirtualKey::IsUpLeft, StickDirection::TopLeft},
        {_upRight.get(), &VirtualKey::IsUpRight, StickDirection::TopRight},
        {_downLeft.get(), &VirtualKey::IsDownLeft, StickDirection::BottomLeft},
        {_downRight.get(), &VirtualKey::IsDownRight, StickDirection::BottomRight},
        {_up.get(), &VirtualKey::IsUp, StickDirection::Top},
        {_down.get(), &VirtualKey::IsDown, StickDirection::Bottom},
        {_left.get(), &VirtualKey::IsLeft, StickDirection::Left},
        {_right.get(), &VirtualKey::IsRight, StickDirection::Right},
    }};
    for (const Cell& cell : cells) {
        if ((cell.touch != nullptr && cell.touch->IsTouch(position)) || cell.key()) {
            _stickDirection = cell.direction;
            if (cell.touch != nullptr) cell.touch->SetColor(DarkColor());
            return;
        }
    }
    // Slid off the pad while holding: the last direction stays.
}

void InputController::UpButton(platform::Vector2 position) {
    _directionTime = 0.0f;
    _stickDirection = StickDirection::Newtral;
    TintPad(NormalColor());
    if (!Input::GetMouseButtonUp(0) || !_center || !_center->IsTouch(position) || !PermissionClick()) return;
    BattleMainUIBridge* ui = MainUI();
    if (ui == nullptr) return;
    ui->SetMoveMode(ui->Mode() == BattleMainUIBridge::MoveMode::Fast ? BattleMainUIBridge::MoveMode::Normal
                                                                      : BattleMainUIBridge::MoveMode::Fast);
}

void InputController::CameraDrag() {
    const platform::Vector2 pointer = Input::MousePosition();
    if (Input::GetMouseButtonDown(0) && NotControlInput() && !TouchPointer::IsPointerOnUGUI(pointer))
        _dragY = pointer.y;
    if (!Input::GetMouseButton(0) || _dragY == 0.0f) {
        _dragY = 0.0f;
        MapCamera::SetDragY(0.0f);
        return;
    }
    // A press that reached the pad holds the camera where the drag left it.
    if (!NotControlInput()) return;
    if (!TouchPointer::IsPointerOnUGUI(pointer)) MapCamera::SetDragY(pointer.y - _dragY);
}

PLATFORM_REGISTER_COMPONENT(InputController, "InputController") {
    type.Field("_mainUI", &InputController::_mainUI);
}
