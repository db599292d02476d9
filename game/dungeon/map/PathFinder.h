#pragma once
#include <cstdint>
#include <vector>

#include "game/dungeon/engine/InputController.h"
#include "game/dungeon/map/PathNode.h"

class MapObject;

// Movement questions of enemies on a generated floor: the first step of a
// shortest route (A* with a hard limit of 200 expansions), whether a target
// can be reached, the whole route, and weighted random roaming steps.
// A finder reuses its node map and lists for every call.
class PathFinder {
public:
    using StickDirection = InputController::StickDirection;

    explicit PathFinder(MapObject& mapObject);

    // First step towards the target; the ng cell is never stepped into.
    StickDirection CalcSearch(MapObject& mapObject, int nowX, int nowY, int tgtX, int tgtY, int ngX, int ngY);
    // Weighted random roaming step relative to the facing.
    StickDirection CalcSearch(MapObject& mapObject, int nowX, int nowY, StickDirection facing);
    StickDirection CalcSearchStreet(MapObject& mapObject, int nowX, int nowY, StickDirection facing);
    void CalcRoute(std::vector<PathNode*>& outList, MapObject& mapObject, int nowX, int nowY, int tgtX, int tgtY);
    bool IsEnablePath(MapObject& mapObject, int nowX, int nowY, int tgtX, int tgtY);

    void CreatePathNodeMap(MapObject& mapObject);
    void ResetPathNodeMap();

    bool AsterStart(MapObject& mapObject, PathNodeMap& nodeMap, int x, int y, int tgtX, int tgtY, int pX, int pY);
    PathNode* OpenPath(MapObject& mapObject, PathNodeMap& nodeMap, PathNode* parent, int x, int y, int tgtX, int tgtY,
                       int cost, bool four);
    void Open4Path(MapObject& mapObject, PathNodeMap& nodeMap, PathNode* parent, int x, int y, int tgtX, int tgtY,
                   int cost);
    void Open8Path(MapObject& mapObject, PathNodeMap& nodeMap, PathNode* parent, int x, int y, int tgtX, int tgtY,
                   int cost);
    // The best node of the open list (lowest score, then lowest cost, then
    // earliest added), or nothing.
    PathNode* GetStandardNode() const;
    static void GetRoute(std::vector<PathNode*>& outList, PathNodeMap& nodeMap, int x, int y, int tgtX, int tgtY);

    static StickDirection TopSide(StickDirection direction);
    static StickDirection LeftSide(StickDirection direction);
    static StickDirection RightSide(StickDirection direction);
    static StickDirection BackSide(StickDirection direction);
    static StickDirection TopLeftSide(StickDirection direction);
    static StickDirection TopRightSide(StickDirection direction);
    static StickDirection BottomLeftSide(StickDirection direction);
    static StickDirection BottomRightSide(StickDirection direction);

    // True when any of the eight neighbours is Disable; for cells off the edge only.
    static bool IsOpen4(PathNodeMap& nodeMap, int x, int y);

    const std::vector<PathNode*>& Route() const { return _pathNodeList; }
    PathNodeMap& NodeMap() { return _pathNodeMap; }

private:
    // The open list is kept as a binary heap on (Score, Cost, order added).
    // The search only ever takes the best entry and removes the current node,
    // which is that same best entry, so this gives the order a scan of the
    // list in insertion order would give, duplicates included.
    struct OpenEntry {
        int Score;
        int Cost;
        uint32_t Order;
        PathNode* Node;
    };
    void PushOpen(PathNode* node);
    void PopOpen();

    std::vector<OpenEntry> _openList;
    uint32_t _openOrder = 0;
    std::vector<StickDirection> _listStickDirection;
    PathNodeMap _pathNodeMap;
    std::vector<PathNode*> _pathNodeList;
};
