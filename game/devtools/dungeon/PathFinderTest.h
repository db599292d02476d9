#pragma once
// A development scene for the path finder: the route from the start cell to
// the goal cell of the floor placed in the scene. Nothing is shown.
#include <memory>
#include <vector>

#include "game/core/CustomBehaviour.h"
#include "game/dungeon/map/PathNode.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

class MapObject;
class PathFinder;

class PathFinderTest : public CustomBehaviour {
    PLATFORM_REGISTRABLE(PathFinderTest);

public:
    PathFinderTest();
    ~PathFinderTest() override;
    // The cells of the route, start and goal included; empty until computed.
    const std::vector<PathNode>& Route() const { return _route; }
    bool IsComputed() const { return _computed; }

protected:
    void Start() override { StartCoroutine(Compute()); }

private:
    platform::Routine Compute();

    platform::Ref<MapObject> _mapObject;  // set in the scene
    std::unique_ptr<PathFinder> _pathFinder;
    std::vector<PathNode> _route;
    bool _computed = false;
};
