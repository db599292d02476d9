#pragma once
#include <vector>

#include "game/dungeon/map/MapArea.h"
#include "game/dungeon/map/MapData.h"
#include "game/dungeon/map/MapObject.h"
#include "game/dungeon/map/MapRoom.h"

class FloorData;
class ArrangeJsonData;

// Builds the three grids of one floor from the floor's arrangement: areas cut
// by one-cell division lines, rooms in most areas, straight corridors from the
// rooms to the lines, dead line ends erased, lines turned into streets, walls.
// Every draw goes through the game's generator in a fixed order.
class MapMaker {
public:
    MapMaker(const FloorData& floorData, MapObject::DebugOption option);
    MapMaker(const MapMaker&) = delete;
    MapMaker& operator=(const MapMaker&) = delete;

    ::MapData& MapData() { return _mapData; }
    ::MapData& MapLayer() { return _mapLayer; }
    ::MapData& MapBlock() { return _mapBlock; }
    const ::MapData& MapData() const { return _mapData; }

    bool AnalyzeRgb = false;

    // Terrain cells of a room, x outer and y inner, both ascending.
    std::vector<MapChip*> FindRoom(int roomId);

    void DivideArea(int maxArea);
    bool DivideAreaHorizonal();
    bool DivideAreaVertical();
    void AreaToRoom();
    void SetAttribute();
    void SetAreaAttr();
    void SetRoomAttr();
    void CreateRoute();
    void EraseOutline();
    void SetRouteAttribute(const MapRoute& route);
    void ExtensionRouteAttribute(const MapRoute& route);
    bool IsStreet(MapChip& cell, int width, int height);
    bool IsCrossRoute(int x, int y, int width, int height) const;
    static bool IsOutside(int x, int y, int width, int height) { return x < 0 || y < 0 || x >= width || y >= height; }
    void CalcWall();

    // Single steps for the generator tool (construct with Debug set first).
    void DebugDivideArea();
    void DebugAreaToRoom();
    void DebugCreateRoute();
    void DebugEraseOutline();

    const std::vector<MapArea>& Areas() const { return _mapAreas; }
    const std::vector<MapRoom>& Rooms() const { return _mapRooms; }

    // The generation parameters of the last construction (class defaults before).
    static int _mapWidth;
    static int _mapHeight;
    static int _minAreaSize;
    static int _minRoomSize;
    static int _minRoom;
    static int _maxRoom;
    static int _createRoomRate;
    static int _createRouteRate;

private:
    struct Size {
        int Width;
        int Height;
        bool HasArrange;
    };
    // Draws the size (width first) and copies the other parameters.
    static Size ReadParameters(const ArrangeJsonData* arrange);
    MapMaker(Size size, MapObject::DebugOption option);

    ::MapData _mapData;
    ::MapData _mapLayer;
    ::MapData _mapBlock;
    std::vector<MapArea> _mapAreas;
    std::vector<MapRoom> _mapRooms;
};
