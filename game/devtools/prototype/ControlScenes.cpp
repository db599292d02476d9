/*
 * Passes direction input to a player character in three small scenes. ProtMain creates its player
 * in Awake, moves it to the map's start cell when there is one and turns it by the stick, while
 * ControlTest only turns a player set in the scene and PlayerTest reads the arrow keys instead.
 * These three look their player up through a Ref on each update and do nothing while it is
 * missing.
 */
#include "game/devtools/prototype/ControlScenes.h"

#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/dungeon/engine/input/InputController.h"
#include "game/dungeon/map/MapCamera.h"
#include "game/dungeon/map/MapObject.h"
#include "game/dungeon/map/MapPlace.h"
#include "platform/input/Input.h"

PLATFORM_REGISTER_COMPONENT(ProtMain, "ProtMain") {
    type.Field("_mapObject", &ProtMain::_mapObject).Field("_camera", &ProtMain::_camera);
}
PLATFORM_REGISTER_COMPONENT(ControlTest, "ControlTest") { type.Field("_playerObject", &ControlTest::_playerObject); }
PLATFORM_REGISTER_COMPONENT(PlayerTest, "PlayerTest") { type.Field("_playerObject", &PlayerTest::_playerObject); }
PLATFORM_REGISTER_COMPONENT(InputTest, "InputTest") {}

void TurnByStick(CharacterObject& character) {
    InputController* input = InputController::Instance();
    if (input == nullptr) return;
    switch (input->GetStickDirection()) {
        case StickDirection::Left:
            character.SetLeft(nullptr, true);
            break;
        case StickDirection::Right:
            character.SetRight(nullptr, true);
            break;
        case StickDirection::Top:
            character.SetUp(nullptr, true);
            break;
        case StickDirection::Bottom:
            character.SetDown(nullptr, true);
            break;
        default:
            break;
    }
}

// The player is delivered through a callback, so Update may run before it exists and returns early
// until then. The camera is set up in the callback because it needs the player's transform.
void ProtMain::Awake() {
    platform::Ref<ProtMain> self(this);
    PlayerObject::Instantiate(nullptr, [self](PlayerObject* player) {
        if (!self || player == nullptr) return;
        self->_playerObject = player;
        if (MapCamera* camera = self->_camera.get()) camera->Setup(player->transform(), DungeonJsonData::MapPattern::Ptn1);
    });
}

void ProtMain::Update() {
    PlayerObject* player = _playerObject.get();
    if (player == nullptr) return;
    // The scene's floor is generated after the player exists; it goes to the start cell once there is one.
    if (!_placed) {
        // The map, its place and the start cell are each tested, and the search is repeated on
        // every update until all three are there.
        const MapPlace* place = _mapObject ? _mapObject->MapPlace() : nullptr;
        if (place != nullptr && place->StartChip != nullptr) {
            player->SetPosition(place->StartChip->X, place->StartChip->Y);
            // Set once, so that later updates do not pull the player back to the start cell.
            _placed = true;
        }
    }
    TurnByStick(*player);
}

void ControlTest::Update() {
    if (PlayerObject* player = _playerObject.get()) TurnByStick(*player);
}

void PlayerTest::Update() {
    PlayerObject* player = _playerObject.get();
    if (player == nullptr) return;
    using platform::Input;
    using platform::KeyCode;
    // With both keys held, right wins, as left is taken only when right is up.
    if (Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::RightArrow)) {
        if (Input::GetKey(KeyCode::RightArrow))
            player->SetRight(nullptr, true);
        else
            player->SetLeft(nullptr, true);
    }
    // Tested apart from left and right: holding Right and Down calls SetRight and then SetDown in
    // the same update. With Up and Down both held, SetUp comes last.
    if (Input::GetKey(KeyCode::DownArrow)) player->SetDown(nullptr, true);
    if (Input::GetKey(KeyCode::UpArrow)) player->SetUp(nullptr, true);
}

void InputTest::Update() { InputController::Instance(); }
