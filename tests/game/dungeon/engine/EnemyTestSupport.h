/*
 * Builds a small world for enemy tests: a floor painted from text rows, a player at (0, 0) and an
 * engine that knows both. Paint has to run first, because Spawn dereferences the floor and its
 * data and PlacePlayer uses the player. Records from the free builders supply the enemy's stats.
 */
#pragma once
// An enemy standing on a painted floor, with the player, for the enemy tests.
#include <memory>
#include <string>
#include <vector>

#include "game/data/DungeonJsonData.h"
#include "game/data/EnemyJsonData.h"
#include "game/dungeon/engine/enemies/EnemyObject.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/input/InputController.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "platform/object/GameObject.h"
#include "tests/game/dungeon/engine/EngineTestSupport.h"
#include "tests/game/dungeon/map/MapTestUtil.h"
#include "tests/support/KernelTest.h"

namespace enemytest {

inline std::shared_ptr<EnemyJsonData> Record(int homingRange, int life = 10) {
    auto e = std::make_shared<EnemyJsonData>();
    e->HomingRange = homingRange;
    e->Life = life;
    e->ViewNameClass.Jp = "Slime";
    return e;
}

inline std::shared_ptr<DungeonJsonData> PlainDungeon(float colorFactor = 1.0f) {
    auto d = std::make_shared<DungeonJsonData>();
    // Equal bounds leave the random colour factor a single possible value, so colours do not vary
    // between runs.
    d->ColorRandomFactor.Min = d->ColorRandomFactor.Max = colorFactor;
    return d;
}

class EnemyFloor : public testsupport::WorldTest {
protected:
    void Paint(const std::vector<std::string>& rows) {
        platform::GameObject::Create("InputController")->AddComponent<InputController>();
        maptest::PaintedFloor painted(rows);
        // The floor data is taken while the painted floor still holds the map, before Release
        // hands the map over.
        floorData = std::make_shared<FloorData>(painted.Floor().FloorJsonData());
        floor = painted.Release();
        engine.SetMapObject(floor.get());
        player = enginetest::MakeCharacter<PlayerObject>(0, 0, std::make_shared<PlayerParam>());
        player->Param->Name = "Dizi";
        engine.SetPlayer(player);
        engine.CharacterManager().SetPlayer(player);
    }
    EnemyObject* Spawn(int x, int y, std::shared_ptr<EnemyJsonData> record) {
        EnemyObject* enemy = platform::GameObject::Create("Enemy")->AddComponent<EnemyObject>();
        // Spawn does not register the enemy with the engine's character manager; a test that needs
        // that does it itself.
        enemy->Initialize(*floor, std::move(record), PlainDungeon(), *floorData, [] {});
        enemy->SetPosition(x, y);
        return enemy;
    }
    void PlacePlayer(int x, int y) { player->SetPosition(x, y); }

    // Members are destroyed in reverse order, so the engine, which holds a raw pointer to this
    // map, goes before the map does.
    std::unique_ptr<MapObject> floor;
    std::shared_ptr<FloorData> floorData;
    GameEngine engine;
    PlayerObject* player = nullptr;
};

}  // namespace enemytest
