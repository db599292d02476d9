/*
 * Waits for the master data and the resource system, loads the floor and wall templates of one
 * pattern, then generates the floor on the map component beside it. Build runs as a coroutine that
 * polls at each yield and ends quietly when the map, dungeon or floor is missing.
 */
#include "game/devtools/dungeon/DevelopFloor.h"

#include "game/core/CustomResourceSystem.h"
#include "game/data/MasterData.h"
#include "game/dungeon/map/FloorData.h"
#include "game/dungeon/map/MapObject.h"
#include "platform/asset/Template.h"

PLATFORM_REGISTER_COMPONENT(DevelopFloor, "DevelopFloor") {}

platform::Routine DevelopFloor::Build() {
    while (!MasterData::Exists() || !MasterData::Instance()->IsInitialized() || !CustomResourceSystem::Instance())
        co_yield nullptr;
    MapObject* map = GetComponent<MapObject>();
    const auto& dungeons = MasterData::Instance()->DungeonDatabase().Dungeons();
    if (map == nullptr || dungeons.empty() || !dungeons[0] || dungeons[0]->Floors.empty()) co_return;
    _dungeon = dungeons[0];
    const auto pattern = DungeonJsonData::MapPattern::Ptn1;
    // The answers may come after this routine is gone with its scene.
    struct Templates {
        std::shared_ptr<platform::Template> Floor, Wall;
        int Answered = 0;
    };
    // Both callbacks share ownership of this block, so a late answer still writes to live memory.
    auto templates = std::make_shared<Templates>();
    CustomResourceSystem::Instance()->Load<platform::Template>(
        MapObject::FloorTemplatePath(pattern), [templates](std::shared_ptr<platform::Template> t) {
            templates->Floor = std::move(t);
            // Counts answers rather than successes, so a null template also ends the wait.
            ++templates->Answered;
        });
    CustomResourceSystem::Instance()->Load<platform::Template>(
        MapObject::WallTemplatePath(pattern), [templates](std::shared_ptr<platform::Template> t) {
            templates->Wall = std::move(t);
            ++templates->Answered;
        });
    while (templates->Answered < 2) co_yield nullptr;
    map->SetTemplates(templates->Floor, templates->Wall);
    _floorData = std::make_shared<FloorData>(_dungeon->Floors[0]);
    // Placement can fail; if all 100 attempts do, _built stays false.
    for (int attempt = 0; attempt < AttemptMax && !_built; ++attempt)
        _built = map->Initialize(pattern, _dungeon.get(), *_floorData, MapObject::DebugOption{false});
}
