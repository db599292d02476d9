#pragma once
#include <memory>
#include <vector>

#include "game/dungeon/engine/objects/ItemManager.h"
#include "game/dungeon/map/MapChip.h"
#include "game/dungeon/map/MapObject.h"

class MapData;
class FloorData;

// Chooses the cells of start, goal, enemies and bosses inside the rooms of a
// generated floor, marks them, then has the floor's item manager place the
// items. False means the floor is unusable and is generated again.
class MapPlace {
public:
    MapPlace() = default;
    MapPlace(const MapPlace&) = delete;
    MapPlace& operator=(const MapPlace&) = delete;

    bool SetupPlace(MapObject& mapObject, const FloorData& floorData, MapObject::DebugOption option);

    // One random cell of a random room, free in the chosen layer, or nothing.
    static MapChip* FindRandomMapChip(MapData& mapData, bool itemLayer);
    // Repeats FindRandomMapChip until it gives a cell, at most 1002 calls.
    static MapChip* FindRandomMapChipLoop(MapData& mapData, bool itemLayer);
    // A random free room cell that a path search from the start reaches.
    static MapChip* FindRandomMapChipLoopWithAster(MapObject& mapObject, const MapChip& start, bool itemLayer);
    static bool IsArrange(const MapChip& chip) { return chip.Type == MapChip::ChipType::Room; }

    ::ItemManager& ItemManager() { return _itemManager; }
    MapChip* StartChip = nullptr;
    MapChip* EndChip = nullptr;
    const std::vector<MapChip*>& BossChips() const { return _bossChips; }
    const std::vector<MapChip*>& EnemyChips() const { return _listEnemyChip; }

    // The enemy count drawn by the last placement.
    static int _enemyCount;

private:
    ::ItemManager _itemManager;
    std::vector<MapChip*> _bossChips;
    std::vector<MapChip*> _listEnemyChip;
};
