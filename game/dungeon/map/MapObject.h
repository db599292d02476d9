#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/CustomBehaviour.h"
#include "game/data/DungeonJsonData.h"
#include "game/dungeon/map/MapGeometry.h"
#include "game/dungeon/map/MapData.h"
#include "platform/asset/Template.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class BasicObject;
class GameEngine;
class GraphicSetting;
class MapMaker;
class MapMask;
class MapPlace;
class FloorData;
class PathNode;
class TileObject;

// The generated floor as it exists in the scene during a dungeon run: its
// generator with the three grids, its placement, one floor tile per walkable
// cell, one wall tile per wall cell, the trees, the fog masks, the lighting
// and the room reveal, and the move, range and placement questions the game
// rules ask.
class MapObject : public CustomBehaviour {
    PLATFORM_REGISTRABLE(MapObject);

public:
    struct DebugOption {
        bool Debug = false;
    };

    MapObject();
    ~MapObject() override;

    // Loads "Prefab/Dungeon" and the pattern's floor and wall templates, then
    // creates the floor object and passes it on.
    static void Instantiate(DungeonJsonData::MapPattern pattern, std::function<void(MapObject*)> onComplete);
    static std::string FloorTemplatePath(DungeonJsonData::MapPattern pattern);
    static std::string WallTemplatePath(DungeonJsonData::MapPattern pattern);
    void SetTemplates(std::shared_ptr<const platform::Template> floor, std::shared_ptr<const platform::Template> wall);

    // When Initialize makes the scene tiles of a placed floor: at once, or
    // left to BuildTiles so a floor change can spread them over its frames.
    enum class TileBuild { Immediate, Deferred };

    // Generates the floor (generator always without Debug), draws the tiles
    // and trees, then places start, goal, enemies, bosses and items; false when
    // the floor cannot be placed. The tiles are made only for a placed floor.
    // A floor record without any arrangement fails at once, drawing nothing.
    bool Initialize(DungeonJsonData::MapPattern ptn, const DungeonJsonData* dungeonData, const FloorData& floorData,
                    DebugOption option, TileBuild tiles = TileBuild::Immediate);
    // Makes up to `maxTiles` more of the tiles Initialize drew, in cell order;
    // true once every one is made. It draws nothing from the rules' generator.
    bool BuildTiles(int maxTiles);
    // How many tiles BuildTiles has still to make (none with nothing to make them from).
    size_t TilesLeft() const;
    // Creates the fog masks; calls back when they exist.
    void Create(std::function<void()> onComplete);
    void SetWallColor(const platform::Color& c);
    void SetGraphicSetting(const GraphicSetting& g);
    // Per frame, after the characters: lighting, items, fog and room reveal.
    void Execute(GameEngine& gameEngine, BasicObject& player);
    // Releases the masks and the floor's item objects.
    void Dispose();

    void FullOpenRemyra(GameEngine& gameEngine);
    void RoomIdCacheReset() { _roomIdCache = -1; }
    void RemoveMask();
    void SetInitPlayerPosition(const platform::Vector3& pos) { _prePlayerPosition = pos; }
    // Drops an item on a walkable cell; false for an unknown name, a record of
    // no item kind, or a cell that is not walkable.
    bool CreateItem(const std::string& itemName, int x, int y, const platform::Vector3& camera, bool visible);

    void SetFloorColor(int x, int z, const platform::Color& c, bool open);
    void SetLight(int x, int z, const platform::Color& c);
    void SetAllLight(const platform::Color& c, int roomId);
    void OpenExecute();

    // The generator tool's start: a generator with Debug set, stopped after
    // the single whole-map area; its steps are then run one by one.
    void DebugInitialize(const FloorData& floorData);
    void ViewTile();
    void ClearTile();
    void DebugAreaDivide();
    void DebugAreaToRoom();
    void DebugCreateRoute();
    void DebugEraseOutline();
    void DebugRoute(const std::vector<PathNode>& route, int goalX, int goalY);

    ::MapData& MapData();
    ::MapData& MapLayer();
    ::MapData& MapBlock();
    const ::FloorData* FloorData() const { return _floorDataCache; }
    bool AnalyzeRgb() const;
    void SetAnalyzeRgb(bool value);
    bool Remyra() const { return _fullOpenMask; }
    bool IsFullOpenRemyra() const { return _fullOpenMask; }
    bool IsInitialized() const { return _isInitialized; }
    ::MapPlace* MapPlace() { return _mapPlace.get(); }
    const ::DungeonJsonData* DungeonData() const { return _dungeonData; }
    ::MapMaker* MapMaker() { return _mapMaker.get(); }
    MapMask* GetMapMask() const { return _mapMask.get(); }
    int RoomIdCache() const { return _roomIdCache; }
    float NowRange() const { return _nowRange; }
    const platform::Vector3& PrePlayerPosition() const { return _prePlayerPosition; }
    int TileCount() const { return _tileCount; }
    std::vector<TileObject*> TileObjects() const;
    std::vector<TileObject*> WallObjects() const;
    // The floor's view colour as a display colour.
    platform::Color ViewColor() const;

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
    // A tile the tile pass drew: its cell, its quarter turns and what stands there.
    struct PlannedTile {
        enum class Kind : uint8_t { Floor, Wall, TreeAndWall };
        int X;
        int Z;
        uint8_t Turns;
        Kind What;
    };
    // The tile pass: one turn per cell, one tree draw per wall cell.
    template <class DrawTurns, class DrawTree>
    void PlanTiles(DrawTurns&& drawTurns, DrawTree&& drawTree);
    // Whether the floor's trees can arrive (they need a loader).
    bool TreesArrive() const;

    void SetLighting(const platform::Vector3& pos, const MapChip& cell);
    // SetLight and SetAllLight without noting that the tiles' light left the lighting's hands.
    void LightCell(int x, int z, const platform::Color& c);
    void LightAll(const platform::Color& c, int roomId);
    void AddFloorTile(TileObject* tile);
    void AddWallTile(TileObject* tile);
    // Forgets every tile and the lookups by cell.
    void ResetTiles();

    std::shared_ptr<const platform::Template> _prefabWall;
    std::shared_ptr<const platform::Template> _prefabFloor;
    int _roomIdCache = -1;
    const ::FloorData* _floorDataCache = nullptr;
    std::vector<platform::Ref<TileObject>> _tileObjects;
    std::vector<platform::Ref<TileObject>> _wallObjects;
    bool _fullOpenMask = false;
    std::unique_ptr<::MapMaker> _mapMaker;
    std::shared_ptr<MapMask> _mapMask;
    int _tileCount = 0;
    std::vector<PlannedTile> _plannedTiles;
    size_t _builtTiles = 0;
    int _treeNumber = 0;
    bool _isInitialized = false;
    std::unique_ptr<::MapPlace> _mapPlace;
    const ::DungeonJsonData* _dungeonData = nullptr;
    platform::Vector3 _prePlayerPosition;
    float _nowRange = 1.0f;

    // What the last lighting pass gave the tiles: the lit cells [X0, X1) x
    // [Z0, Z1) and the view's room; everything else is ambient. Stale once
    // tiles come or go, or the light is set from outside: the next pass then
    // sets every tile.
    struct LitSquare {
        int X0 = 0, X1 = 0, Z0 = 0, Z1 = 0;
        int RoomId = 0;
        bool FullOpen = false;
        bool Contains(int x, int z) const { return x >= X0 && x < X1 && z >= Z0 && z < Z1; }
    };
    LitSquare _lit;
    bool _lightsStale = true;

    // Lookups by cell, kept beside the lists: the first floor tile of each
    // cell, and the wall-list tiles of each cell in list order.
    int _gridWidth = 0;
    int _gridHeight = 0;
    std::vector<platform::Ref<TileObject>> _floorByCell;
    std::vector<std::vector<platform::Ref<TileObject>>> _wallsByCell;
    // The floor tiles ever coloured open, each once (flags by cell): only
    // they run each frame.
    std::vector<platform::Ref<TileObject>> _openTiles;
    std::vector<uint8_t> _openListed;
    // The room whose cells the last reveal pass left all open; 0 for none.
    int _openedRoom = 0;
};
