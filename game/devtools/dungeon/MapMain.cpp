/*
 * Builds a test floor at start, marks its route, and lets on-screen buttons swap it for another.
 * StartUp waits for the master data, and PickFloor confirms that the fixed dungeon and floor exist
 * before Recreate asks for a map. Recreate drops the old map at once but gets the new one through
 * a callback, so _mapObject can be empty in between. That callback then runs the initialization it
 * was given.
 */
#include "game/devtools/dungeon/MapMain.h"

#include <vector>

#include "game/data/MasterData.h"
#include "game/dungeon/map/FloorData.h"
#include "game/dungeon/map/MapObject.h"
#include "game/dungeon/map/MapPlace.h"
#include "game/dungeon/map/PathFinder.h"

PLATFORM_REGISTER_COMPONENT(MapMain, "MapMain") {}

MapMain::MapMain() = default;
MapMain::~MapMain() = default;

// A null entry counts as missing, like an index past the end. Index 13 with FloorIndex 2 therefore
// needs at least 14 dungeons and three floors in that dungeon. `dungeon` may be null and is
// written only on success.
std::shared_ptr<FloorJsonData> MapMain::PickFloor(int dungeonIndex, std::shared_ptr<DungeonJsonData>* dungeon) {
    if (!MasterData::Exists() || !MasterData::Instance()->IsInitialized()) return nullptr;
    const auto& dungeons = MasterData::Instance()->DungeonDatabase().Dungeons();
    if (dungeonIndex < 0 || dungeonIndex >= static_cast<int>(dungeons.size()) || !dungeons[dungeonIndex]) return nullptr;
    const auto& floors = dungeons[dungeonIndex]->Floors;
    if (FloorIndex >= static_cast<int>(floors.size()) || !floors[FloorIndex]) return nullptr;
    if (dungeon) *dungeon = dungeons[dungeonIndex];
    return floors[FloorIndex];
}

void MapMain::Start() {
    if (MasterData::Exists()) MasterData::Instance()->Reload();
    StartCoroutine(StartUp());
}

platform::Routine MapMain::StartUp() {
    while (!MasterData::Exists() || !MasterData::Instance()->IsInitialized()) co_yield nullptr;
    // Set before the floor check, so it means that the wait is over, not that a floor exists.
    _started = true;
    // Too few dungeons or floors: there is no test floor to build.
    if (PickFloor(BuildDungeonIndex, nullptr) == nullptr) co_return;
    Recreate([this](MapObject& map) {
        BuildInOneGo(map, false);
        const MapPlace* place = map.MapPlace();
        if (place == nullptr || place->StartChip == nullptr || place->EndChip == nullptr) return;
        _pathFinder = std::make_unique<PathFinder>(map);
        std::vector<PathNode*> route;
        _pathFinder->CalcRoute(route, map, place->StartChip->X, place->StartChip->Y, place->EndChip->X,
                               place->EndChip->Y);
        std::vector<PathNode> cells;
        for (const PathNode* node : route)
            if (node) cells.push_back(*node);
        _routeLength = static_cast<int>(cells.size());
        map.DebugRoute(cells, place->StartChip->X, place->StartChip->Y);
    });
}

void MapMain::Recreate(std::function<void(MapObject&)> built) {
    if (MapObject* old = _mapObject.get()) platform::Object::Destroy(old->gameObject());
    _mapObject = nullptr;
    // Replacing the token expires the weak copies held by earlier callbacks. After two quick
    // presses, the first map to be requested finds its token expired and is destroyed, and only
    // the second is kept.
    _token = std::make_shared<int>(0);
    std::weak_ptr<int> token = _token;
    platform::Ref<MapMain> self(this);
    MapObject::Instantiate(DungeonJsonData::MapPattern::Ptn1, [self, token, built](MapObject* map) {
        if (map == nullptr) return;
        // A later press replaced this floor before it arrived.
        if (!self || token.expired()) {
            platform::Object::Destroy(map->gameObject());
            return;
        }
        self->_mapObject = map;
        built(*map);
    });
}

void MapMain::BuildInOneGo(MapObject& map, bool debug) {
    auto record = PickFloor(BuildDungeonIndex, &_dungeon);
    if (!record) return;
    // Both records stay in members because the map is given a raw pointer to one and keeps a
    // pointer to the other.
    _floorData = std::make_shared<FloorData>(record);
    map.Initialize(DungeonJsonData::MapPattern::Ptn1, _dungeon.get(), *_floorData, MapObject::DebugOption{debug});
}

void MapMain::Reload() {
    auto record = PickFloor(StepDungeonIndex, nullptr);
    if (!record) return;
    Recreate([this, record](MapObject& map) {
        _floorData = std::make_shared<FloorData>(record);
        map.DebugInitialize(*_floorData);
    });
}

void MapMain::BatCreate() {
    if (PickFloor(BuildDungeonIndex, nullptr) == nullptr) return;
    Recreate([this](MapObject& map) { BuildInOneGo(map, true); });
}

void MapMain::OnGui() {
    using platform::Gui;
    platform::GuiScale doubled(2.0f);
    if (Gui::Button("Reload")) Reload();
    // The stages need a floor whose generator exists.
    MapObject* map = _mapObject.get();
    const bool ready = map != nullptr && map->MapMaker() != nullptr;
    // The button comes before `ready` in the test so that it is drawn even while its stage cannot
    // run.
    if (Gui::Button("AreaDivide") && ready) map->DebugAreaDivide();
    if (Gui::Button("AreaToRoom") && ready) map->DebugAreaToRoom();
    if (Gui::Button("CreateRoute") && ready) map->DebugCreateRoute();
    if (Gui::Button("EraseOutline") && ready) map->DebugEraseOutline();
    // Last, because it destroys the floor that `map` points to.
    if (Gui::Button("BatCreate")) BatCreate();
}
