/*
 * Runs a three-state machine whose middle state generates the floors of the dungeon database and
 * throws each map away. FullCheck walks the dungeons and hands one floor at a time to
 * InitializeMapCoroutine, which creates a map object, generates into it, records the outcome and
 * destroys it. A floor that fails is logged and counted, and the run goes on.
 */
#include "game/devtools/dungeon/DungeonMakeCheckerMain.h"

#include "game/data/MasterData.h"
#include "game/dungeon/map/FloorSystem.h"
#include "game/dungeon/map/MapObject.h"
#include "platform/object/Log.h"

PLATFORM_REGISTER_COMPONENT(DungeonMakeCheckerMain, "DungeonMakeCheckerMain") {}

platform::Routine DungeonMakeCheckerMain::Init() {
    _stateMachine.Next(State::FullCheck);
    co_return;
}

platform::Routine DungeonMakeCheckerMain::FullCheck() {
    while (!MasterData::Exists() || !MasterData::Instance()->IsInitialized()) co_yield nullptr;
    for (int pass = 0; pass < PassCount; ++pass) {
        // A copy of the list, so its records stay owned across the yields below.
        const auto dungeons = MasterData::Instance()->DungeonDatabase().Dungeons();
        for (const auto& dungeon : dungeons) {
            if (!dungeon) continue;
            FloorSystem floorSystem;
            floorSystem.LoadData(dungeon);
            for (auto floor = floorSystem.Pop(); floor; ) {
                co_yield InitializeMapCoroutine(dungeon, floor);
                floor = floorSystem.Pop();
                if (floor) co_yield nullptr;
            }
        }
        co_yield nullptr;
    }
    _stateMachine.Next(State::Finish);
}

platform::Routine DungeonMakeCheckerMain::Finish() { co_return; }

platform::Routine DungeonMakeCheckerMain::InitializeMapCoroutine(std::shared_ptr<DungeonJsonData> dungeonData,
                                                                 std::shared_ptr<FloorData> floorData) {
    struct Slot {
        platform::Ref<MapObject> Map;
        bool Answered = false;
    };
    auto slot = std::make_shared<Slot>();
    // The callback holds the slot only weakly: if this routine is gone when the map arrives, the
    // lock fails and the callback destroys the map, which nothing else would hold.
    std::weak_ptr<Slot> weak = slot;
    MapObject::Instantiate(dungeonData->Pattern, [weak](MapObject* map) {
        auto alive = weak.lock();
        if (!alive) {
            if (map != nullptr) platform::Object::Destroy(map->gameObject());
            return;
        }
        alive->Map = map;
        alive->Answered = true;
    });
    while (!slot->Answered) co_yield nullptr;
    MapObject* map = slot->Map.get();
    if (map == nullptr) co_return;
    // Counted before generation, so a floor that fails adds to both counters.
    ++_built;
    if (map->Initialize(dungeonData->Pattern, dungeonData.get(), *floorData, MapObject::DebugOption{false})) {
        map->SetWallColor(floorData->ViewColor().ConvertColor());
    } else {
        ++_failed;
        platform::Log::Warning("DungeonMakeChecker: " + dungeonData->SystemName + " floor " +
                               std::to_string(floorData->FloorNo()) + " did not generate");
    }
    map->Dispose();
    platform::Object::Destroy(map->gameObject());
}
