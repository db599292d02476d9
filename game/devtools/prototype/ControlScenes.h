#pragma once
// Development scenes that turn one player character by the touch direction
// pad or the arrow keys, outside any run, and the input test that only looks
// up the pad. Without a game engine a character cannot leave its cell, so a
// direction only turns it to face that way.
#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"

class CharacterObject;
class MapCamera;
class MapObject;
class PlayerObject;

// The four straight pad directions turn the character; any other does nothing.
void TurnByStick(CharacterObject& character);

class ProtMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(ProtMain);

public:
    PlayerObject* Player() const { return _playerObject.get(); }
    bool IsPlaced() const { return _placed; }

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Ref<MapObject> _mapObject;  // set in the scene
    platform::Ref<MapCamera> _camera;     // set in the scene
    platform::Ref<PlayerObject> _playerObject;
    bool _placed = false;
};

class ControlTest : public CustomBehaviour {
    PLATFORM_REGISTRABLE(ControlTest);

public:
    void OnClickNormal() {}
    void OnClickRed() {}
    void OnClickGreen() {}
    void OnClickBlue() {}

protected:
    void Update() override;

private:
    platform::Ref<PlayerObject> _playerObject;  // set in the scene
};

class PlayerTest : public CustomBehaviour {
    PLATFORM_REGISTRABLE(PlayerTest);

protected:
    void Update() override;

private:
    platform::Ref<PlayerObject> _playerObject;  // set in the scene
};

class InputTest : public CustomBehaviour {
    PLATFORM_REGISTRABLE(InputTest);

public:
    void OnClickCenter() {}
    void OnClickUp() {}
    void OnClickDown() {}
    void OnClickLeft() {}
    void OnClickRight() {}
    void OnClickAttack() {}
    void OnClickRecover() {}

protected:
    void Update() override;
};
