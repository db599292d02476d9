#pragma once
#include <memory>
#include <vector>

#include "game/dungeon/map/MapGeometry.h"
#include "game/dungeon/map/MapData.h"

class MapMaker;
class MapPlace;
class FloorData;
class DungeonJsonData;

// The generated floor during a dungeon run: its generator with the three
// grids, its placement, and the move, range and placement questions the game
// rules ask. The tiles, masks and lighting of the floor view build on this.
class MapObject {
public:
    struct DebugOption {
        bool Debug = false;
    };

    MapObject();
    ~MapObject();
    MapObject(const MapObject&) = delete;
    MapObject& operator=(const MapObject&) = delete;

    // Generates the floor (generator always without Debug) and places start,
    // goal, enemies, bosses and items; false when the floor cannot be placed.
    // The floor view creates its tiles between generation and placement.
    // A floor record without any arrangement fails at once, drawing nothing.
    bool Initialize(const DungeonJsonData* dungeonData, const FloorData& floorData, DebugOption option);
    // The generator tool's start: a generator with Debug set, stopped after
    // the single whole-map area; its steps are then run one by one.
    void DebugInitialize(const FloorData& floorData);

    ::MapData& MapData();
    ::MapData& MapLayer();
    ::MapData& MapBlock();
    const ::FloorData* FloorData() const { return _floorDataCache; }
    bool AnalyzeRgb() const;
    void SetAnalyzeRgb(bool value);
    bool Remyra() const { return _fullOpenMask; }
    bool IsFullOpenRemyra() const { return _fullOpenMask; }
    ::MapPlace* MapPlace() { return _mapPlace.get(); }
    const ::DungeonJsonData* DungeonData() const { return _dungeonData; }
    ::MapMaker* MapMaker() { return _mapMaker.get(); }

    // True when one of the eight neighbours of (x, y) is walkable.
    static bool IsWall(int x, int y, const ::MapData& cells);
    static bool CheckWall(int x, int y, const ::MapData& cells);

    bool IsMove(int x, int y, StickDirection direction);
    void CalcRoundChip(std::vector<MapChip*>& outList, int x, int y, int width, int height);
    void CalcSphereChip(std::vector<MapChip*>& outList, int x, int y, int range);
    bool IsEnterStreet(int x, int y);
    MapChip* CalcNearStreetChip(int x, int y);
    // Nothing when no free room cell is left: the jump then fails.
    MapChip* CalcRandomJumpChip(int x, int y);

private:
    int _roomIdCache = -1;
    const ::FloorData* _floorDataCache = nullptr;
    bool _fullOpenMask = false;
    std::unique_ptr<::MapMaker> _mapMaker;
    std::unique_ptr<::MapPlace> _mapPlace;
    const ::DungeonJsonData* _dungeonData = nullptr;
};
