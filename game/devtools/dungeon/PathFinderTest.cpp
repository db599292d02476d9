/*
 * Waits until the scene's floor has both a start and an end chip, then computes the route once and
 * keeps copies of its nodes. Without a map in the scene the routine ends and IsComputed() stays
 * false.
 */
#include "game/devtools/dungeon/PathFinderTest.h"

#include "game/dungeon/map/MapObject.h"
#include "game/dungeon/map/MapPlace.h"
#include "game/dungeon/map/PathFinder.h"

PLATFORM_REGISTER_COMPONENT(PathFinderTest, "PathFinderTest") { type.Field("_mapObject", &PathFinderTest::_mapObject); }

PathFinderTest::PathFinderTest() = default;
PathFinderTest::~PathFinderTest() = default;

platform::Routine PathFinderTest::Compute() {
    // The scene's floor is generated after the scene starts; the route needs its cells.
    for (;;) {
        MapObject* map = _mapObject.get();
        if (map == nullptr) co_return;
        const MapPlace* place = map->MapPlace();
        if (place != nullptr && place->StartChip != nullptr && place->EndChip != nullptr) break;
        co_yield nullptr;
    }
    // The map is fetched again, but nothing yields after the check above, so the chips found there
    // still hold.
    MapObject& map = *_mapObject;
    const MapPlace& place = *map.MapPlace();
    _pathFinder = std::make_unique<PathFinder>(map);
    std::vector<PathNode*> route;
    _pathFinder->CalcRoute(route, map, place.StartChip->X, place.StartChip->Y, place.EndChip->X, place.EndChip->Y);
    for (const PathNode* node : route)
        if (node) _route.push_back(*node);
    _computed = true;
}
