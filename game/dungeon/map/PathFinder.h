#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "game/dungeon/map/MapGeometry.h"
#include "game/dungeon/map/PathNode.h"

class MapData;
class MapObject;

// Movement questions of enemies on a generated floor: the first step of a
// shortest route (A* with a hard limit of 200 expansions), whether a target
// can be reached, the whole route, and weighted random roaming steps.
// A finder reuses its node map and lists for every call.
class PathFinder {
public:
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
    // occupied-cell cost and one heuristic step). So the nodes of the score
    // being taken sit in first-in first-out queues by heuristic (lower Cost
    // at equal Score means higher heuristic), and the nodes of the seven
    // scores above it wait in arrival order in a ring of eight lists until
    // their score comes up; most nodes a search opens are never taken.
    class OpenList {
    public:
        void Setup(int heuristicRange, int capacity);
        void Clear();
        // The first node of a search, taken first; no node pushed after it
        // scores below score.
        void Start(PathNode* node, int score);

        void Push(PathNode* node) {
            if (node->Score == _score)
                Enqueue(node);
            else
                _later[node->Score & 7].push_back(node);
            ++_count;
        }

        PathNode* Top() {
            if (_count == 0) return nullptr;
            if (_queued == 0) NextScore();
            while (_queues[static_cast<size_t>(_maxHeuristic)].Head < 0) --_maxHeuristic;
            return _entries[static_cast<size_t>(_queues[static_cast<size_t>(_maxHeuristic)].Head)].Node;
        }

        void Pop() {
            if (Top() == nullptr) return;
            List& queue = _queues[static_cast<size_t>(_maxHeuristic)];
            queue.Head = _entries[static_cast<size_t>(queue.Head)].Next;
            --_queued;
            --_count;
        }

    private:
        struct Entry {
            PathNode* Node;
            int32_t Next;
        };
        struct List {
            int32_t Head = -1;
            int32_t Tail = -1;
        };
        void Enqueue(PathNode* node) {
            const auto index = static_cast<int32_t>(_entries.size());
            _entries.push_back(Entry{node, -1});
            const int heuristic = node->HulicCost;
            if (static_cast<size_t>(heuristic) >= _queues.size()) _queues.resize(static_cast<size_t>(heuristic) + 1);
            List& queue = _queues[static_cast<size_t>(heuristic)];
            (queue.Head < 0 ? queue.Head : _entries[static_cast<size_t>(queue.Tail)].Next) = index;
            queue.Tail = index;
            _maxHeuristic = std::max(_maxHeuristic, heuristic);
            _minHeuristic = std::min(_minHeuristic, heuristic);
            ++_queued;
        }
        void NextScore();

        std::vector<Entry> _entries;      // the nodes queued, in order
        std::vector<List> _queues;        // the score being taken, by heuristic
        std::vector<PathNode*> _later[8]; // the next scores, in arrival order
        int _score = 0;                   // the score being taken
        int _maxHeuristic = -1;           // no queue above it holds a node
        int _minHeuristic = 0;            // nor below it
        int _count = 0;
        int _queued = 0;
    };

    // The rules keep a node in the open list once per time it was offered
    // while open, and every extra copy taken later costs a round of the 200.
    // Those copies never change which node is expanded next (a node's first
    // copy always comes first), only how many rounds pass, so the search
    // keeps each node once and counts the copies instead (RunSearch).
    //
    // What the search knows of a node taken from the open list; valid while
    // Stamp equals the stamp of the current search.
    struct Taken {
        uint32_t Stamp = 0;
        int32_t Group = 0;    // rank of its (Score, Cost) among those taken
        int32_t Index = 0;    // its place among the nodes of that group
        int32_t Entries = 0;  // its copies in the rules' open list, capped
        int32_t Memo = -1;    // first known EntriesAhead(other, this node)
    };
    struct MemoEntry {
        int32_t Node;
        int32_t Value;
        int32_t Next;
    };

    template <int Count, bool Counting>
    int32_t OpenNeighbours(const MapData& layer, PathNodeMap& nodeMap, PathNode* parent, int x, int y, int tgtX,
                           int tgtY, int cost, int group);
    template <int Count>
    bool RunSearch(const MapData& layer, PathNodeMap& nodeMap, PathNode* start, int tgtX, int tgtY);
    template <int Count>
    int32_t EntriesOf(const PathNode* node, int group);
    template <int Count>
    int32_t EntriesAhead(const PathNode* node, const PathNode* later);
    template <int Count>
    int32_t EntriesBefore(const PathNode* node, const PathNode* later);
    void Take(const PathNode* node, int group) {
        Taken& taken = _taken[static_cast<size_t>(node - _nodes)];
        taken.Stamp = _stamp;
        taken.Group = group;
        taken.Index = static_cast<int32_t>(_group.size());
        taken.Entries = 0;
        taken.Memo = -1;
        _group.push_back(node);
    }
    // For a node known to be taken in this search.
    Taken& TakenAt(const PathNode* node) { return _taken[static_cast<size_t>(node - _nodes)]; }
    Taken* TakenOf(const PathNode* node) {
        Taken& taken = _taken[static_cast<size_t>(node - _nodes)];
        return taken.Stamp == _stamp ? &taken : nullptr;
    }

    OpenList _openList;
    std::vector<StickDirection> _listStickDirection;
    PathNodeMap _pathNodeMap;
    std::vector<PathNode*> _pathNodeList;

    // State of the search in progress.
    std::vector<Taken> _taken;             // per cell
    std::vector<const PathNode*> _group;  // the current group, in order taken
    std::vector<MemoEntry> _memo;
    uint32_t _stamp = 0;
    const PathNode* _start = nullptr;
    const PathNode* _nodes = nullptr;
    int _height = 0;
    int _width = 0;
    std::ptrdiff_t _offsets[8] = {};  // of the neighbours, in the search's order
};
