/*
 * Turns touches, mouse and keys into a held direction, a centre press that switches the move mode,
 * and a vertical camera drag. Update first checks the locks, then hands the frame to TouchEvents
 * when several fingers are down, or to WindowsEvents otherwise, and ends with CameraDrag. Both
 * forms share the direction, its held time and the remembered finger, so a press can pass from one
 * to the other. ImportMainUI supplies the nine pad cells; cells that are not set are skipped.
 */
#include "game/dungeon/engine/input/InputController.h"

#include <array>

#include "game/core/ComponentUtil.h"
#include "game/core/DialogManager.h"
#include "game/core/TouchObject.h"
#include "game/dungeon/engine/hud/BattleMainUIBridge.h"
#include "game/dungeon/engine/input/TouchPointer.h"
#include "game/dungeon/engine/input/VirtualKey.h"
#include "game/dungeon/map/MapCamera.h"
#include "platform/input/Input.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"

using platform::Input;

// Either lock is enough, so clearing the controller's own one does not free the input while the
// dialog manager still holds the game.
bool InputController::InputLock() const {
    return DialogManager::GameLock() || _lock;
}

bool InputController::PermissionClick() const {
    return _permissionClick && !DialogManager::GameLock();
}

// Without a controller only the dialog manager's lock counts.
bool InputController::CurrentInputLock() {
    const InputController* input = Instance();
    return input != nullptr ? input->InputLock() : DialogManager::GameLock();
}

// Without a controller no click is permitted, unlike the lock above, which then falls back to the
// dialog manager.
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

// True only once the direction has been held longer than the limit of the current move mode.
// Without a main UI the normal limit applies. The time grows while a press or key is held and
// returns to zero on release.
bool InputController::IsDirection() const {
    const BattleMainUIBridge* ui = MainUI();
    const bool fast = ui != nullptr && ui->Mode() == BattleMainUIBridge::MoveMode::Fast;
    return _directionTime > (fast ? FastDirectionTime : NormalDirectionTime);
}

platform::Color InputController::NormalColor() { return ComponentUtil::NormalColor(); }
platform::Color InputController::DarkColor() { return ComponentUtil::DarkColor(); }

// Searches the world only while the reference is empty, then reuses what it found. If that object
// goes away, the next call searches again.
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
        // Set again on each locked frame. If frames 1 to 3 are locked, frame 4 only counts this
        // down and frame 5 is the first to read input.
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
    if (IsMultiTouch()) {
        TouchEvents();
    } else {
        WindowsEvents();
        // The primary finger is the one the touch form starts from.
        _buttonPreDown = Input::GetMouseButton(0) && Input::TouchCount() > 0;
        if (_buttonPreDown) _buttonTouch = Input::GetTouch(0);
    }
    CameraDrag();
}

// The desktop's wheel pinch lists two touches with no button held: that is no press.
bool InputController::IsMultiTouch() {
    // The frame in which the button goes up is included, so TouchEvents can still see the lifted
    // fingers and end the hold.
    return Input::TouchCount() > 1 && (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0));
}

// The first cell that contains the point wins. A miss also carries the type Center, so callers
// have to check the mode before they trust the type.
InputController::ButtonClick InputController::Classify(platform::Vector2 position) const {
    const std::array<std::pair<TouchObject*, ButtonType>, 9> cells{{
        {_center.get(), ButtonType::Center},
        {_up.get(), ButtonType::Up},
        {_down.get(), ButtonType::Down},
        {_left.get(), ButtonType::Left},
        {_right.get(), ButtonType::Right},
        {_upLeft.get(), ButtonType::UpLeft},
        {_upRight.get(), ButtonType::UpRight},
        {_downLeft.get(), ButtonType::DownLeft},
        {_downRight.get(), ButtonType::DownRight},
    }};
    for (const auto& [cell, type] : cells)
        if (cell != nullptr && cell->IsTouch(position)) return ButtonClick{type, ButtonClickMode::Down};
    return ButtonClick{ButtonType::Center, ButtonClickMode::None};
}

// Goes through all fingers, and the last one on a pad cell sets the direction. With fingers on up
// and then right in the list, the result is right, though both cells are darkened.
void InputController::TouchEvents() {
    TintPad(NormalColor());
    _centerClick = false;
    bool onPad = false;
    bool padFingerHeld = false;
    bool padReleasedOnCenter = false;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const platform::Touch touch = Input::GetTouch(i);
        const bool lifted = touch.phase == platform::TouchPhase::Ended || touch.phase == platform::TouchPhase::Canceled;
        // This is the finger remembered from the pad or from the single-touch form. While it stays
        // down, the hold goes on even when it has left the cells.
        if (_buttonPreDown && touch.fingerId == _buttonTouch.fingerId) {
            if (!lifted) padFingerHeld = true;
            // Only a finger that was really lifted counts; a touch cancelled by the system must
            // not switch the move mode.
            padReleasedOnCenter = touch.phase == platform::TouchPhase::Ended && _center && _center->IsTouch(touch);
        }
        if (lifted) continue;
        _buttonClick = Classify(touch.position);
        if (_buttonClick.Mode != ButtonClickMode::Down) continue;
        DownButton(_buttonClick);
        _buttonTouch = touch;
        onPad = true;
    }
    if (onPad || padFingerHeld) {
        // Held, or slid off the pad while holding: the direction and its time go on.
        _directionTime += platform::Time::DeltaTime();
        _buttonPreDown = true;
        return;
    }
    // Kept before the flag is cleared, because the switch below needs to know that a press was
    // going on.
    const bool released = _buttonPreDown;
    _buttonPreDown = false;
    _directionTime = 0.0f;
    _stickDirection = StickDirection::Newtral;
    if (released && padReleasedOnCenter && PermissionClick()) SwitchMoveMode();
}

void InputController::DownButton(const ButtonClick& click) {
    _centerClick = false;
    struct Cell {
        TouchObject* touch;
        StickDirection direction;
    };
    // Indexed by the value of ButtonType, so the rows have to stay in the order of that enum.
    const std::array<Cell, 9> cells{{
        {_center.get(), StickDirection::Newtral},
        {_up.get(), StickDirection::Top},
        {_down.get(), StickDirection::Bottom},
        {_left.get(), StickDirection::Left},
        {_right.get(), StickDirection::Right},
        {_upLeft.get(), StickDirection::TopLeft},
        {_upRight.get(), StickDirection::TopRight},
        {_downLeft.get(), StickDirection::BottomLeft},
        {_downRight.get(), StickDirection::BottomRight},
    }};
    const Cell& cell = cells[static_cast<size_t>(click.Type)];
    _stickDirection = cell.direction;
    _centerClick = click.Type == ButtonType::Center;
    if (cell.touch != nullptr) cell.touch->SetColor(DarkColor());
}

void InputController::SwitchMoveMode() {
    BattleMainUIBridge* ui = MainUI();
    if (ui == nullptr) return;
    ui->SetMoveMode(ui->Mode() == BattleMainUIBridge::MoveMode::Fast ? BattleMainUIBridge::MoveMode::Normal
                                                                      : BattleMainUIBridge::MoveMode::Fast);
}

// A key wins over the mouse: it passes (0, 0) instead of the pointer, and the key checks in
// DragButton then choose the direction. With neither key nor button held, UpButton runs on each
// frame.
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
    // The centre is tested before the other cells and the keys, and means standing still.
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
        // A cell counts when it is touched or its key is held. The first match returns, so just
        // one cell is darkened.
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
    // This method also runs on idle frames, so the button must have gone up in this very frame,
    // over the centre, for the mode to switch.
    if (!Input::GetMouseButtonUp(0) || !_center || !_center->IsTouch(position) || !PermissionClick()) return;
    SwitchMoveMode();
}

// Measures the drag from the height where the press began. Zero in _dragY means that no drag is
// going on.
void InputController::CameraDrag() {
    const platform::Vector2 pointer = Input::MousePosition();
    // A drag begins only with a press outside the controls and the UI. A press that starts on them
    // leaves _dragY at zero, and moving off them later does not start one.
    if (Input::GetMouseButtonDown(0) && NotControlInput() && !TouchPointer::IsPointerOnUGUI(pointer))
        _dragY = pointer.y;
    // Letting go also sets the camera's offset back to zero.
    if (!Input::GetMouseButton(0) || _dragY == 0.0f) {
        _dragY = 0.0f;
        MapCamera::SetDragY(0.0f);
        return;
    }
    // A press that reached the pad holds the camera where the drag left it.
    if (!NotControlInput()) return;
    // A press at height 300 that has moved to 420 gives an offset of 120. While the pointer is
    // over the UI, the last offset stays.
    if (!TouchPointer::IsPointerOnUGUI(pointer)) MapCamera::SetDragY(pointer.y - _dragY);
}

PLATFORM_REGISTER_COMPONENT(InputController, "InputController") {
    type.Field("_mainUI", &InputController::_mainUI);
}
