// One whole enemy turn on the shipped floor with the most enemy and boss
// places, every place holding an enemy of the floor's own lists: each enemy's
// choice (sight, action, chase or roam, the step) after the occupancy rebuild.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/EnemyDatabase.h"
#include "game/dungeon/engine/characters/CharacterNewtralAct.h"
#include "game/data/LocalSaveSystem.h"
#include "game/dungeon/engine/enemies/EnemyObject.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "platform/backend/headless/Headless.h"
#include "platform/object/GameObject.h"
#include "platform/object/Random.h"
#include "tests/support/FloorScene.h"

namespace {

struct Floor {
    std::unique_ptr<testsupport::FloorScene> Scene;
    std::vector<EnemyObject*> Enemies;
    PlayerObject* Player = nullptr;
};

// The shipped floor whose arrangement allows the most enemies and bosses;
// with `crowd`, more enemies on free walkable cells until there are that many.
Floor Build(int crowd) {
    platform::Headless::Reset();
    platform::Random::InitState(1);
    Floor best;
    best.Scene = std::make_unique<testsupport::FloorScene>();
    std::shared_ptr<FloorJsonData> fullest;
    std::shared_ptr<DungeonJsonData> fullestDungeon;
    int most = -1;
    for (const auto& sample : best.Scene->Samples()) {
        const auto& a = sample.Floor->Arranges.front();
        if (a && a->EnemyCount.Max + a->BossCount.Max > most) {
            most = a->EnemyCount.Max + a->BossCount.Max;
            fullest = sample.Floor;
            fullestDungeon = sample.Dungeon;
        }
    }
    if (!fullest || !best.Scene->Build(fullestDungeon, fullest)) return best;
    // The player's settings, which the game always has and the enemies read.
    platform::GameObject::Create("LocalSave")->AddComponent<LocalSaveSystem>();
    GameEngine& engine = best.Scene->Engine;
    MapObject& map = *best.Scene->Map;
    const MapChip& start = *map.MapPlace()->StartChip;
    best.Player = platform::GameObject::Create("Player")->AddComponent<PlayerObject>();
    best.Player->SetPosition(start.X, start.Y);
    engine.SetPlayer(best.Player);
    engine.CharacterManager().SetPlayer(best.Player);
    auto floorData = std::make_shared<FloorData>(fullest);
    const EnemyDatabase& enemies = MasterData::Instance()->EnemyDatabase();
    for (const MapChip* cell : map.MapPlace()->EnemyChips())
        engine.CreateEnemy(enemies.GetRandomEnemy(*floorData), fullestDungeon, floorData, *cell);
    for (const MapChip* cell : map.MapPlace()->BossChips())
        engine.CreateEnemy(enemies.GetRandomBoss(*floorData), fullestDungeon, floorData, *cell);
    auto placed = [&engine] { return static_cast<int>(engine.CharacterManager().Characters().size()); };
    engine.CharacterManager().ResetMapLayer(map);
    for (const MapChip& cell : map.MapData().GetMapChips()) {
        if (placed() >= crowd) break;
        if (!cell.IsWalkable() || map.MapLayer().GetMapChip(cell.X, cell.Y).Type == MapChip::ChipType::Object ||
            (cell.X == start.X && cell.Y == start.Y))
            continue;
        engine.CreateEnemy(enemies.GetRandomEnemy(*floorData), fullestDungeon, floorData, cell);
        engine.CharacterManager().ResetMapLayer(map);
    }
    for (CharacterObject* c : engine.CharacterManager().Characters())
        if (auto* e = dynamic_cast<EnemyObject*>(c)) best.Enemies.push_back(e);
    return best;
}

void BM_EnemyTurn(benchmark::State& state) {
    Floor f = Build(static_cast<int>(state.range(0)));
    if (!f.Scene || !f.Scene->Map || f.Enemies.empty()) {
        state.SkipWithError("no shipped floor with enemies");
        return;
    }
    GameEngine& engine = f.Scene->Engine;
    MapObject& map = *f.Scene->Map;
    auto newtral = std::make_shared<CharacterNewtralAct>();
    for (auto _ : state) {
        engine.CharacterManager().ResetMapLayer(map);
        for (EnemyObject* e : f.Enemies) e->InputUpdate(&engine);
        // Back to standing for the next turn: the chosen steps are not walked.
        for (EnemyObject* e : f.Enemies) {
            e->SetActiveAct(&engine, newtral);
            e->SetPosition(e->X, e->Y);
        }
    }
    const MapData& grid = map.MapData();
    state.SetLabel(std::to_string(f.Enemies.size()) + " enemies on " + std::to_string(grid.Width()) + "x" +
                   std::to_string(grid.Height()));
}
// As shipped, and crowded to 101 enemies.
BENCHMARK(BM_EnemyTurn)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(101);

}  // namespace
