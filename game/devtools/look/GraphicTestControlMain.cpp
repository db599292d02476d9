/*
 * Start sets up the camera and the player's weapon at once and leaves the floor to a coroutine,
 * because the master data may not be ready yet. The coroutine picks the floor record, keeps it in
 * the members and asks for a map object, which arrives through a callback in OnFloorCreated.
 * Update does not wait for any of this, so it tests each object before use and simply skips the
 * map until it exists.
 */
#include "game/devtools/look/GraphicTestControlMain.h"

#include "game/core/SequenceManager.h"
#include "game/data/MasterData.h"
#include "game/dungeon/engine/characters/CharacterModelBridge.h"
#include "game/dungeon/engine/run/GameProductionBridge.h"
#include "game/dungeon/engine/run/GraphicSetting.h"
#include "game/dungeon/map/FloorSystem.h"
#include "game/dungeon/map/MapCamera.h"
#include "game/dungeon/map/MapObject.h"
#include "platform/input/Input.h"
#include "platform/object/Time.h"

PLATFORM_REGISTER_COMPONENT(GraphicTestControlMain, "GraphicTestControlMain") {
    type.Field("_player", &GraphicTestControlMain::_player)
        .Field("_camera", &GraphicTestControlMain::_camera)
        .Field("_graphicSetting", &GraphicTestControlMain::_graphicSetting)
        .Field("_gameProductionBridge", &GraphicTestControlMain::_gameProductionBridge);
}

void GraphicTestControlMain::Awake() {
    if (SequenceManager* sequencer = SequenceManager::Instance()) sequencer->PermissionFadeInSingle();
}

void GraphicTestControlMain::Start() {
    platform::GameObject* player = _player.get();
    if (MapCamera* camera = _camera.get()) {
        camera->Initialize();
        // Without a player the camera is still set up, with a null target.
        camera->Setup(player != nullptr ? player->transform() : nullptr, DungeonJsonData::MapPattern::Ptn1);
    }
    if (GameProductionBridge* production = _gameProductionBridge.get()) production->SetFloorNo(FloorName, 1);
    if (player != nullptr)
        if (auto* model = player->GetComponentInChildren<CharacterModelBridge>())
            model->SetWeapon(platform::Color(0, 1, 0, 1));
    StartCoroutine(BuildFloor());
}

platform::Routine GraphicTestControlMain::BuildFloor() {
    // Opened straight from the start-up scene, the master data may still be loading.
    while (!MasterData::Exists() || !MasterData::Instance()->IsInitialized()) co_yield nullptr;
    const auto& dungeons = MasterData::Instance()->DungeonDatabase().Dungeons();
    if (dungeons.empty() || !dungeons.front()) co_return;
    FloorSystem floors;
    floors.LoadData(dungeons.front());
    // LoadData queues the floors in order, so this first Pop drops floor one and the next one
    // returns floor two.
    floors.Pop();
    std::shared_ptr<FloorData> second = floors.Pop();
    // Master data of a single floor has no second one to show.
    if (!second) co_return;
    // Both records must be in the members before the map is requested, because OnFloorCreated
    // dereferences them whenever the callback comes.
    _dungeon = dungeons.front();
    _floorData = std::move(second);
    if (MapObject* old = _mapObject.get()) platform::Object::Destroy(old->gameObject());
    _mapObject.Reset();
    // The scene may be gone when the map arrives. The Ref then tests false, and the callback
    // destroys the map, which would otherwise have no owner.
    platform::Ref<GraphicTestControlMain> self(this);
    MapObject::Instantiate(DungeonJsonData::MapPattern::Ptn1, [self](MapObject* map) {
        if (!self) {
            if (map != nullptr) platform::Object::Destroy(map->gameObject());
            return;
        }
        self->OnFloorCreated(map);
    });
}

void GraphicTestControlMain::OnFloorCreated(MapObject* map) {
    if (map == nullptr) return;
    _mapObject = map;
    // A floor that cannot be placed still shows its tiles, which is all this scene looks at.
    map->Initialize(DungeonJsonData::MapPattern::Ptn3, _dungeon.get(), *_floorData, MapObject::DebugOption{});
}

void GraphicTestControlMain::Update() {
    GraphicSetting* setting = _graphicSetting.get();
    if (setting != nullptr) {
        if (MapObject* map = _mapObject.get()) map->SetGraphicSetting(*setting);
    }
    if (MapCamera* camera = _camera.get()) {
        if (setting != nullptr) camera->SetGraphicSetting(*setting);
        // The camera is stepped before the arrow keys move the player, so this frame's move
        // reaches it on the next frame.
        camera->Execute();
    }
    platform::GameObject* player = _player.get();
    if (player == nullptr) return;
    using platform::Input;
    using platform::KeyCode;
    // Scaling by the frame time keeps the speed independent of the frame rate: a frame of 0.02 s
    // gives 10 * 0.02 = 0.2 units. Opposite keys cancel out, and two keys at right angles each add
    // a full step.
    const float step = MoveSpeed * platform::Time::DeltaTime();
    float x = 0.0f, z = 0.0f;
    if (Input::GetKey(KeyCode::LeftArrow)) x -= step;
    if (Input::GetKey(KeyCode::RightArrow)) x += step;
    if (Input::GetKey(KeyCode::UpArrow)) z += step;
    if (Input::GetKey(KeyCode::DownArrow)) z -= step;
    if (x != 0.0f || z != 0.0f)
        player->transform()->SetPosition(player->transform()->Position() + platform::Vector3(x, 0, z));
}

void GraphicTestControlMain::OnGui() {
    if (_gameProductionBridge) platform::Gui::Space(100);
}
