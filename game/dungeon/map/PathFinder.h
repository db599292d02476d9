#pragma once
#include <cstdint>
#include <vector>

#include "game/dungeon/engine/InputController.h"
#include "game/dungeon/map/PathNode.h"

class MapData;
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
    PathNode* GetStandardNode();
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
    // The open nodes, ordered as the search takes them: lowest Score, then
    // lowest Cost, then first opened. Every node the search opens scores at
    // least as much as the node it expands and at most 6 more (one step, the
    // occupied-cell cost and one heuristic step), and a node still open was
    // opened no earlier than the current best. So the nodes span at most
    // seven scores: they sit in eight rings of score, each split by heuristic
    // (lower Cost at equal Score means higher heuristic) into first-in
    // first-out queues, and taking the best node is constant time.
    class OpenList {
    public:
        void Setup(int heuristicRange);
        void Clear();
        void Push(PathNode* node);
        PathNode* Top();
        void Pop();

    private:
        struct Entry {
            PathNode* Node;
            int32_t Next;
        };
        int Bucket(int slot, int heuristic) const { return slot * _heuristicRange + heuristic; }
        bool Locate();

        int _heuristicRange = 0;
        std::vector<Entry> _entries;
        std::vector<int32_t> _head;
        std::vector<int32_t> _tail;
        std::vector<int32_t> _usedBuckets;
        int _slotCount[8] = {};
        int _slotMaxHeuristic[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
        int _minScore = 0;
        int _count = 0;
        int _topBucket = -1;
    };

    // The rules keep a node in the open list once per time it was offered
    // while open, and every extra copy taken later costs a round of the 200.
    // Those copies never change which node is expanded next (a node's first
    // copy always comes first), only how many rounds pass, so the search
    // keeps each node once and counts the copies instead (RunSearch).
    //
    // What a search knows of an expanded node; valid while Stamp equals the
    // stamp of the current search.
    struct Expansion {
        uint32_t Stamp = 0;
        int32_t Group = 0;    // rank of its (Score, Cost) among those taken
        int32_t Index = 0;    // its place among the nodes of that group
        int32_t Entries = 0;  // its copies in the rules' open list, capped
    };
    // Memo of EntriesAhead for pairs of nodes of one group.
    class PairMemo {
    public:
        void Clear();
        int32_t* Find(uint64_t key);
        void Insert(uint64_t key, int32_t value);

    private:
        struct Slot {
            uint64_t Key = 0;
            uint32_t Stamp = 0;
            int32_t Value = 0;
        };
        std::vector<Slot> _slots;
        uint32_t _stamp = 0;
        size_t _count = 0;
    };

    template <int Count>
    void OpenNeighbours(const MapData& layer, PathNodeMap& nodeMap, PathNode* parent, int x, int y, int tgtX, int tgtY,
                        int cost);
    template <int Count>
    bool RunSearch(const MapData& layer, PathNodeMap& nodeMap, PathNode* start, int tgtX, int tgtY);
    template <int Count>
    int32_t EntriesOf(const PathNode* node, int group);
    template <int Count>
    int32_t EntriesAhead(const PathNode* node, const PathNode* later);
    template <int Count>
    int32_t EntriesBefore(const PathNode* node, const PathNode* later);
    const Expansion* Expanded(const PathNode* node) const;

    OpenList _openList;
    std::vector<StickDirection> _listStickDirection;
    PathNodeMap _pathNodeMap;
    std::vector<PathNode*> _pathNodeList;

    // State of the search in progress.
    std::vector<Expansion> _expansions;
    std::vector<PathNode*> _group;
    PairMemo _memo;
    uint32_t _stamp = 0;
    PathNode* _nodes = nullptr;
    int _height = 0;
    int _width = 0;
};
