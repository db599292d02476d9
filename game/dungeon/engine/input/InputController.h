#pragma once
// The dungeon's input controller. Each frame it turns the pointer on the HUD's
// nine-cell direction pad, and the keys and axes of a desktop, into a grid
// direction and the time it has been held; a release on the pad's centre
// switches the move mode, and a press that starts on the open map drags the
// camera up and down. Its lock holds the dungeon input together with the
// dialog game lock. The turn processing writes whether a click may start a
// turn; the set-up, the floor scripts and the windows lock the input while
// they hold it. With several fingers down the pad follows every touch, so a
// finger can hold a direction while another taps a button.
#include "game/core/SingletonBehaviour.h"
#include "game/core/TouchObject.h"
#include "game/dungeon/map/MapGeometry.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/object/Ref.h"

class BattleMainUIBridge;

class InputController : public SingletonBehaviour<InputController> {
    PLATFORM_REGISTRABLE(InputController);

public:
    // Shared with the map and the path finders.
    using StickDirection = ::StickDirection;

    // How long a press must be held before it also steps, not only turns.
    static constexpr float NormalDirectionTime = 0.15f;
    static constexpr float FastDirectionTime = 0.1f;

    // The pad cell a touch lies on, in the order the touches are classified.
    enum class ButtonType { Center = 0, Up = 1, Down = 2, Left = 3, Right = 4, UpLeft = 5, UpRight = 6, DownLeft = 7,
                            DownRight = 8 };
    enum class ButtonClickMode { None = 0, Down = 1 };
    struct ButtonClick {
        ButtonType Type = ButtonType::Center;
        ButtonClickMode Mode = ButtonClickMode::None;
    };

    // True while the dialog game lock or the controller's own lock is set.
    bool InputLock() const;
    // Writes the controller's own lock only.
    void SetInputLock(bool locked) { _lock = locked; }
    bool OwnLock() const { return _lock; }

    // A click may start a turn: the turn system permits one and the game lock is off.
    bool PermissionClick() const;
    void SetPermissionClick(bool permission) { _permissionClick = permission; }

    // For code that may run without a controller (the engine's tests, tools):
    // the lock is then the game lock alone, no click is permitted, and writes
    // go nowhere.
    static bool CurrentInputLock();
    static bool CurrentPermissionClick();
    static void SetCurrentInputLock(bool locked);
    static void SetCurrentPermissionClick(bool permission);

    // The touch areas of the HUD's active direction pad, handed over whenever
    // the pad changes; all nine start untinted.
    void ImportMainUI(TouchObject* center, TouchObject* up, TouchObject* down, TouchObject* left, TouchObject* right,
                      TouchObject* upLeft, TouchObject* upRight, TouchObject* downLeft, TouchObject* downRight);
    TouchObject* PadCenter() const { return _center.get(); }

    StickDirection GetStickDirection() const { return _stickDirection; }
    // A stun eats the turn: the held direction is dropped.
    void ResetStickDirection() { _stickDirection = StickDirection::Newtral; }
    // Held long enough to walk: a shorter press only turns the character.
    bool IsDirection() const;
    // Neither a direction nor the pad's centre is pressed.
    bool NotControlInput() const { return _stickDirection == StickDirection::Newtral && !_centerClick; }
    // Scripted input for tests and tools.
    void SetStickDirection(StickDirection direction, float directionTime) {
        _stickDirection = direction;
        _directionTime = directionTime;
    }

    static platform::Color NormalColor();
    static platform::Color DarkColor();

    // The touch form of a frame: every finger on a pad cell presses it (the
    // last one wins); a finger elsewhere is left to the UI.
    void TouchEvents();
    void DownButton(const ButtonClick& click);
    const ButtonClick& LastButtonClick() const { return _buttonClick; }

protected:
    void Update() override;

private:
    // Several fingers are down, or were until this frame.
    static bool IsMultiTouch();
    ButtonClick Classify(platform::Vector2 position) const;
    void SwitchMoveMode();
    void WindowsEvents();
    void DragButton(platform::Vector2 position);
    void UpButton(platform::Vector2 position);
    void CameraDrag();
    void TintPad(platform::Color color);
    // The HUD whose move mode the pad follows; a scene that does not bind it
    // gets the HUD that is up, once there is one.
    BattleMainUIBridge* MainUI() const;

    mutable platform::Ref<BattleMainUIBridge> _mainUI;
    platform::Ref<TouchObject> _center, _up, _down, _left, _right, _upLeft, _upRight, _downLeft, _downRight;
    float _directionTime = 0.0f;
    StickDirection _stickDirection = StickDirection::Newtral;
    ButtonClick _buttonClick;
    // The finger that holds the pad, and whether it held it in the last frame.
    bool _buttonPreDown = false;
    platform::Touch _buttonTouch;
    bool _permissionClick = true;
    bool _lock = false;
    int _lockDelay = 0;
    bool _centerClick = false;
    // Screen y where a camera drag began; 0 while there is none.
    float _dragY = 0.0f;
};
