#pragma once
// A floor placed in a development scene: the floor object of the scene builds
// itself, once the master data is there, from the first floor of the first
// dungeon, retrying until it can be placed. The scene's other objects name
// the floor object; the code that uses it never builds it.
#include <memory>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/routine/Routine.h"

class DungeonJsonData;
class FloorData;

class DevelopFloor : public CustomBehaviour {
    PLATFORM_REGISTRABLE(DevelopFloor);

public:
    static constexpr int AttemptMax = 100;
    bool IsBuilt() const { return _built; }

protected:
    void Start() override { StartCoroutine(Build()); }

private:
    platform::Routine Build();

    std::shared_ptr<DungeonJsonData> _dungeon;
    // The floor object keeps a pointer to its floor.
    std::shared_ptr<FloorData> _floorData;
    bool _built = false;
};
