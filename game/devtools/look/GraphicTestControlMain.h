#pragma once
// A development scene for the look of a floor: the map camera follows a
// character moved freely by the arrow keys over the first dungeon's second
// floor, with the look settings of the scene passed on every frame.
#include <memory>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/immediate/Gui.h"

class DungeonJsonData;
class FloorData;
class GameProductionBridge;
class GraphicSetting;
class MapCamera;
class MapObject;

class GraphicTestControlMain : public CustomBehaviour, public platform::GuiHook {
    PLATFORM_REGISTRABLE(GraphicTestControlMain);

public:
    static constexpr float MoveSpeed = 10.0f;  // units a second
    static constexpr const char* FloorName = "最果ての地";

    MapObject* Floor() const { return _mapObject.get(); }
    const FloorData* FloorRecord() const { return _floorData.get(); }
    void OnGui() override;
    bool GuiActive() const override { return IsActiveAndEnabled(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Waits for the master data, then builds the floor.
    platform::Routine BuildFloor();
    void OnFloorCreated(MapObject* map);

    platform::Ref<platform::GameObject> _player;                // set in the scene
    platform::Ref<MapCamera> _camera;                           // set in the scene
    platform::Ref<GraphicSetting> _graphicSetting;              // set in the scene
    platform::Ref<GameProductionBridge> _gameProductionBridge;  // may be left out of the scene
    platform::Ref<MapObject> _mapObject;
    // The floor object keeps pointers to its dungeon and floor records.
    std::shared_ptr<DungeonJsonData> _dungeon;
    std::shared_ptr<FloorData> _floorData;
};
