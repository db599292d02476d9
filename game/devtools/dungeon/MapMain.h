#pragma once
// A development scene for the floor generator: one fixed floor built in one
// go with its start-to-goal route shown, or another replayed stage by stage,
// one button per generator stage.
#include <memory>

#include "game/core/CustomBehaviour.h"
#include "game/data/DungeonJsonData.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/immediate/Gui.h"

class FloorData;
class MapObject;
class PathFinder;

class MapMain : public CustomBehaviour, public platform::GuiHook {
    PLATFORM_REGISTRABLE(MapMain);

public:
    // The fixed test floors, by position in the master data's dungeon list.
    static constexpr int BuildDungeonIndex = 13;
    static constexpr int StepDungeonIndex = 7;
    static constexpr int FloorIndex = 2;

    MapMain();
    ~MapMain() override;

    void OnGui() override;
    bool GuiActive() const override { return IsActiveAndEnabled(); }

    MapObject* Floor() const { return _mapObject.get(); }
    // The route of the start-up build, start and goal included.
    int RouteLength() const { return _routeLength; }
    bool IsStarted() const { return _started; }

    // The floor record at that place, or none when the master data is shorter.
    static std::shared_ptr<FloorJsonData> PickFloor(int dungeonIndex, std::shared_ptr<DungeonJsonData>* dungeon);

protected:
    void Start() override;

private:
    platform::Routine StartUp();
    // Replaces the shown floor by a new one of pattern Ptn1, then calls `built`.
    void Recreate(std::function<void(MapObject&)> built);
    void BuildInOneGo(MapObject& map, bool debug);
    void Reload();
    void BatCreate();

    platform::Ref<MapObject> _mapObject;
    std::unique_ptr<PathFinder> _pathFinder;
    // The floor the shown map was made from; the map keeps a pointer to it.
    std::shared_ptr<FloorData> _floorData;
    std::shared_ptr<DungeonJsonData> _dungeon;
    std::shared_ptr<int> _token = std::make_shared<int>(0);
    int _routeLength = 0;
    bool _started = false;
};
