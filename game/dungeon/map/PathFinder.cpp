#include "game/dungeon/map/PathFinder.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "game/data/SystemFactor.h"
#include "game/dungeon/map/MapObject.h"
#include "platform/object/Random.h"

using Stick = StickDirection;
using ChipType = MapChip::ChipType;
using Status = PathNode::NodeStatus;

namespace {
constexpr int kSearchRounds = 200;
constexpr int kObjectCost = 4;
// Neighbour order of the search: the four straight steps, then the diagonals.
constexpr int kSteps[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

// Rotations of a facing, one row per facing (Left .. BottomRight):
// Left, Right, Back, TopLeft, TopRight, BottomLeft, BottomRight.
constexpr Stick kSides[8][7] = {
    {Stick::Bottom, Stick::Top, Stick::Right, Stick::BottomLeft, Stick::TopLeft, Stick::BottomRight, Stick::TopRight},
    {Stick::Top, Stick::Bottom, Stick::Left, Stick::TopRight, Stick::BottomRight, Stick::TopLeft, Stick::BottomLeft},
    {Stick::Left, Stick::Right, Stick::Bottom, Stick::TopLeft, Stick::TopRight, Stick::BottomLeft, Stick::BottomRight},
    {Stick::Right, Stick::Left, Stick::Top, Stick::BottomRight, Stick::BottomLeft, Stick::TopRight, Stick::TopLeft},
    {Stick::BottomLeft, Stick::TopRight, Stick::BottomRight, Stick::Left, Stick::Top, Stick::Bottom, Stick::Right},
    {Stick::TopLeft, Stick::BottomRight, Stick::BottomLeft, Stick::Top, Stick::Right, Stick::Left, Stick::Bottom},
    {Stick::BottomRight, Stick::TopLeft, Stick::TopRight, Stick::Bottom, Stick::Left, Stick::Right, Stick::Top},
    {Stick::TopRight, Stick::BottomLeft, Stick::TopLeft, Stick::Right, Stick::Bottom, Stick::Top, Stick::Left},
};

Stick Side(Stick facing, int column) {
    const int row = static_cast<int>(facing) - static_cast<int>(Stick::Left);
    if (row < 0 || row >= 8) return Stick::Newtral;
    return kSides[row][column];
}

void StepOf(Stick direction, int& dx, int& dy) {
    dx = 0;
    dy = 0;
    switch (direction) {
        case Stick::Left: dx = -1; break;
        case Stick::Right: dx = 1; break;
        case Stick::Top: dy = 1; break;
        case Stick::Bottom: dy = -1; break;
        case Stick::TopLeft: dx = -1, dy = 1; break;
        case Stick::TopRight: dx = 1, dy = 1; break;
        case Stick::BottomLeft: dx = -1, dy = -1; break;
        case Stick::BottomRight: dx = 1, dy = -1; break;
        default: break;
    }
}
}  // namespace

Stick PathFinder::TopSide(Stick direction) { return direction; }
Stick PathFinder::LeftSide(Stick direction) { return Side(direction, 0); }
Stick PathFinder::RightSide(Stick direction) { return Side(direction, 1); }
Stick PathFinder::BackSide(Stick direction) { return Side(direction, 2); }
Stick PathFinder::TopLeftSide(Stick direction) { return Side(direction, 3); }
Stick PathFinder::TopRightSide(Stick direction) { return Side(direction, 4); }
Stick PathFinder::BottomLeftSide(Stick direction) { return Side(direction, 5); }
Stick PathFinder::BottomRightSide(Stick direction) { return Side(direction, 6); }

PathFinder::PathFinder(MapObject& mapObject) : _pathNodeMap(0, 0) { CreatePathNodeMap(mapObject); }

void PathFinder::CreatePathNodeMap(MapObject& mapObject) {
    const MapData& terrain = mapObject.MapData();
    _pathNodeMap = PathNodeMap(terrain.Width(), terrain.Height());
    _openList.Setup(terrain.Width() + terrain.Height(), terrain.Width() * terrain.Height() + 1);
    for (int x = 0; x < terrain.Width(); ++x)
        for (int y = 0; y < terrain.Height(); ++y) {
            PathNode& node = _pathNodeMap.GetNode(x, y);
            node.X = x;
            node.Y = y;
            if (!terrain.GetMapChip(x, y).IsWalkable()) node.Status = Status::Disable;
        }
}

void PathFinder::ResetPathNodeMap() { _pathNodeMap.ResetTouched(); }

void PathFinder::OpenList::Setup(int heuristicRange, int capacity) {
    _queues.assign(static_cast<size_t>(std::max(heuristicRange, 1)), List{});
    _entries.reserve(static_cast<size_t>(std::max(capacity, 1)));
    _maxHeuristic = -1;
    Clear();
}

void PathFinder::OpenList::Clear() {
    // Queues empty themselves as they are taken; only the score being taken
    // can leave nodes behind.
    for (int h = _minHeuristic; h <= _maxHeuristic; ++h) _queues[static_cast<size_t>(h)] = List{};
    for (std::vector<PathNode*>& later : _later) later.clear();
    _entries.clear();
    _count = 0;
    _queued = 0;
    _maxHeuristic = -1;
    _minHeuristic = std::numeric_limits<int>::max();
}

void PathFinder::OpenList::Start(PathNode* node, int score) {
    _score = score;
    Enqueue(node);
    ++_count;
}

// The score being taken is used up: the next score with nodes comes up, its
// nodes queued in the order they arrived.
void PathFinder::OpenList::NextScore() {
    _maxHeuristic = -1;
    _minHeuristic = std::numeric_limits<int>::max();
    while (_queued == 0) {
        std::vector<PathNode*>& later = _later[++_score & 7];
        for (PathNode* node : later) Enqueue(node);
        later.clear();
    }
}

PathNode* PathFinder::GetStandardNode() { return _openList.Top(); }

PathNode* PathFinder::OpenPath(MapObject& mapObject, PathNodeMap& nodeMap, PathNode* parent, int x, int y, int tgtX,
                               int tgtY, int cost, bool four) {
    PathNode& node = nodeMap.GetNode(x, y);
    if (node.Status != Status::None) return &node;
    node.Status = Status::Open;
    const bool isTarget = x == tgtX && y == tgtY;
    node.Cost = cost + (!isTarget && mapObject.MapLayer().GetMapChip(x, y).Type == ChipType::Object ? kObjectCost : 0);
    const int dx = std::abs(tgtX - x), dy = std::abs(tgtY - y);
    node.HulicCost = four ? dx + dy : std::max(dx, dy);
    node.Score = node.Cost + node.HulicCost;
    node.ParentNode = parent;
    nodeMap.Touch(node);
    return &node;
}

// How the rules' open list fills, without keeping it. Each round takes the
// entry of lowest (Score, Cost), earliest first, and offers every neighbour
// of its node; an offered node that is open gets a copy. Scores never fall
// below the entry being taken, so entries are taken in that order over the
// whole search, group by group of equal (Score, Cost), and:
// - all nodes of a group are opened before the group's first entry is taken,
//   their first copies ahead of every copy added while the group is taken;
// - a node is opened by its first expanded neighbour, so every round of a
//   neighbour (first or repeated) falls while it is open and adds a copy of
//   it, up to the round that takes its first copy.
// A node's copies are then the rounds of its neighbours of earlier groups,
// plus, for a neighbour of its own group, that neighbour's copies ahead of
// its first copy (EntriesAhead). All counts are capped well above the limit.
namespace {
constexpr int32_t kEntryCap = 1 << 20;
int32_t Capped(int64_t count) { return static_cast<int32_t>(std::min<int64_t>(count, kEntryCap)); }

// The neighbours of a cell in the search's order, as offsets in the node
// map; a cell off the grid's edge needs no bounds tests.
struct Neighbours {
    Neighbours(const std::ptrdiff_t* offsets, int width, int height, int x, int y)
        : Offsets(offsets),
          Index(static_cast<std::ptrdiff_t>(x) * height + y),
          Interior(x > 0 && y > 0 && x < width - 1 && y < height - 1),
          Width(width), Height(height), X(x), Y(y) {}
    bool Inside(int k) const {
        if (Interior) return true;
        const int nx = X + kSteps[k][0], ny = Y + kSteps[k][1];
        return nx >= 0 && ny >= 0 && nx < Width && ny < Height;
    }
    std::ptrdiff_t At(int k) const { return Index + Offsets[k]; }

    const std::ptrdiff_t* Offsets;
    std::ptrdiff_t Index;
    bool Interior;
    int Width, Height, X, Y;
};

void SetOffsets(std::ptrdiff_t (&offsets)[8], std::ptrdiff_t height) {
    for (int k = 0; k < 8; ++k) offsets[k] = kSteps[k][0] * height + kSteps[k][1];
}

// Place of a neighbouring node in the neighbour order around from.
int StepIndex(const PathNode& from, const PathNode& to) {
    static constexpr int kIndex[3][3] = {{4, 0, 6}, {2, -1, 3}, {5, 1, 7}};
    return kIndex[to.X - from.X + 1][to.Y - from.Y + 1];
}
}  // namespace

// The expansion loop of Open4Path and Open8Path: OpenPath on each neighbour
// in order, with the layer and node lookups hoisted out of the loop. Only a
// node opened here joins the open list; the copies of parent that its
// neighbours already taken gave the rules' list are counted instead, and
// returned when counting (parent being taken as a member of group).
template <int Count, bool Counting>
int32_t PathFinder::OpenNeighbours(const MapData& layer, PathNodeMap& nodeMap, PathNode* parent, int x, int y,
                                   int tgtX, int tgtY, int cost, int group) {
    constexpr bool four = Count == 4;
    const MapChip* layerCells = layer.GetMapChips().data();
    PathNode* nodes = nodeMap.Nodes.data();
    int64_t entries = 0;
    std::ptrdiff_t offsets[8];
    SetOffsets(offsets, nodeMap.Height());
    const Neighbours around(Counting ? _offsets : offsets, nodeMap.Width(), nodeMap.Height(), x, y);
    for (int k = 0; k < Count; ++k) {
        if (!around.Inside(k)) continue;
        const std::ptrdiff_t index = around.At(k);
        PathNode& node = nodes[index];
        if (node.Status == Status::None) {
            const int nx = x + kSteps[k][0], ny = y + kSteps[k][1];
            node.Status = Status::Open;
            const bool isTarget = nx == tgtX && ny == tgtY;
            node.Cost = cost + (!isTarget && layerCells[index].Type == ChipType::Object ? kObjectCost : 0);
            const int dx = std::abs(tgtX - nx), dy = std::abs(tgtY - ny);
            node.HulicCost = four ? dx + dy : std::max(dx, dy);
            node.Score = node.Cost + node.HulicCost;
            node.ParentNode = parent;
            nodeMap.Touch(node);
            _openList.Push(&node);
        } else if (Counting && (node.Status == Status::Close || &node == _start)) {
            // Taken before parent; the start may be a blocked cell.
            const Taken& taken = _taken[static_cast<size_t>(index)];
            if (taken.Stamp != _stamp) continue;  // closed by a search the map was not reset after
            entries += taken.Group < group ? taken.Entries : EntriesAhead<Count>(&node, parent);
        }
    }
    return Capped(entries);
}

void PathFinder::Open4Path(MapObject& mapObject, PathNodeMap& nodeMap, PathNode* parent, int x, int y, int tgtX,
                           int tgtY, int cost) {
    OpenNeighbours<4, false>(mapObject.MapLayer(), nodeMap, parent, x, y, tgtX, tgtY, cost, 0);
}

void PathFinder::Open8Path(MapObject& mapObject, PathNodeMap& nodeMap, PathNode* parent, int x, int y, int tgtX,
                           int tgtY, int cost) {
    // No corner rule here: a diagonal is opened even past a wall corner.
    OpenNeighbours<8, false>(mapObject.MapLayer(), nodeMap, parent, x, y, tgtX, tgtY, cost, 0);
}

// Copies of node taken before the first copy of later; both taken.
template <int Count>
int32_t PathFinder::EntriesBefore(const PathNode* node, const PathNode* later) {
    const Taken& a = TakenAt(node);
    const Taken& b = TakenAt(later);
    if (a.Group != b.Group) return a.Group < b.Group ? a.Entries : 0;
    return a.Index < b.Index ? EntriesAhead<Count>(node, later) : 0;
}

// Copies of node ahead of the first copy of later, both of one group and node
// taken first. Those copies were all added before later was opened by its
// parent: the rounds of node's neighbours of earlier groups that precede the
// parent's first round, and that round itself when it offers node before later.
template <int Count>
int32_t PathFinder::EntriesAhead(const PathNode* node, const PathNode* later) {
    const PathNode* parent = later->ParentNode;
    if (parent == nullptr) return 0;
    const auto nodeIndex = static_cast<int32_t>(node - _nodes);
    for (int32_t i = TakenAt(later).Memo; i >= 0; i = _memo[static_cast<size_t>(i)].Next)
        if (_memo[static_cast<size_t>(i)].Node == nodeIndex) return _memo[static_cast<size_t>(i)].Value;
    const int group = TakenAt(node).Group;
    int64_t sum = 0;
    const Neighbours around(_offsets, _width, _height, node->X, node->Y);
    for (int k = 0; k < Count; ++k) {
        if (!around.Inside(k)) continue;
        const PathNode& neighbour = _nodes[around.At(k)];
        // Taken in an earlier group means expanded: closed, or the start.
        if (neighbour.Status != Status::Close && &neighbour != _start) continue;
        const Taken& taken = _taken[static_cast<size_t>(around.At(k))];
        if (taken.Stamp != _stamp || taken.Group >= group) continue;
        sum += EntriesBefore<Count>(&neighbour, parent);
        if (&neighbour == parent && StepIndex(*parent, *node) < StepIndex(*parent, *later)) ++sum;
    }
    const int32_t result = Capped(sum);
    // The recursion may have grown the memo; link the new pair to later's list.
    Taken& owner = TakenAt(later);
    _memo.push_back(MemoEntry{nodeIndex, result, owner.Memo});
    owner.Memo = static_cast<int32_t>(_memo.size() - 1);
    return result;
}

// Copies of node, taken as a member of group without being expanded.
template <int Count>
int32_t PathFinder::EntriesOf(const PathNode* node, int group) {
    int64_t sum = 0;
    const Neighbours around(_offsets, _width, _height, node->X, node->Y);
    for (int k = 0; k < Count; ++k) {
        if (!around.Inside(k)) continue;
        const PathNode& neighbour = _nodes[around.At(k)];
        const Taken* taken = TakenOf(&neighbour);
        if (taken == nullptr) continue;
        sum += taken->Group < group ? taken->Entries : EntriesAhead<Count>(&neighbour, node);
    }
    return Capped(sum);
}

// The rounds of the rules' search, one per entry taken: a node's first copy
// is taken in the round given by the copies ahead of it, and any node but the
// target is expanded when that round is within the limit. Once the target is
// opened its route is fixed, and it is the only node of the group right after
// the current one: the search finds it when the copies up to the end of the
// current group leave its round within the limit.
template <int Count>
bool PathFinder::RunSearch(const MapData& layer, PathNodeMap& nodeMap, PathNode* start, int tgtX, int tgtY) {
    const PathNode* target = &nodeMap.GetNode(tgtX, tgtY);
    int64_t taken = 0;       // copies of the groups before the current one
    int64_t groupTaken = 0;  // copies of the current group's nodes taken so far
    int group = -1, groupScore = 0, groupCost = 0;
    for (PathNode* node = _openList.Top(); node != nullptr; node = _openList.Top()) {
        if (group < 0 || node->Score != groupScore || node->Cost != groupCost) {
            taken += groupTaken;
            groupTaken = 0;
            ++group;
            groupScore = node->Score;
            groupCost = node->Cost;
            _group.clear();
        }
        Take(node, group);
        // Every copy of the group's earlier nodes bounds the copies ahead;
        // count them exactly only near the limit.
        if (taken + groupTaken >= kSearchRounds) {
            int64_t ahead = 0;
            for (size_t i = 0; i + 1 < _group.size(); ++i) ahead += EntriesAhead<Count>(_group[i], node);
            if (taken + ahead >= kSearchRounds) return false;
        }
        _openList.Pop();
        const int32_t entries =
            OpenNeighbours<Count, true>(layer, nodeMap, node, node->X, node->Y, tgtX, tgtY, node->Cost + 1, group);
        TakenAt(node).Entries = node == start ? 1 : entries;
        groupTaken += node == start ? 1 : entries;
        // A start on a blocked cell keeps Disable, so later resets keep it blocked.
        if (node->Status != Status::Disable) node->Status = Status::Close;
        if (target->Status != Status::Open) continue;

        int64_t total = taken + groupTaken;
        for (PathNode* rest = _openList.Top(); rest != nullptr && total <= kSearchRounds; rest = _openList.Top()) {
            if (rest->Score != groupScore || rest->Cost != groupCost) break;
            _openList.Pop();
            Take(rest, group);
            const int32_t restEntries = EntriesOf<Count>(rest, group);
            TakenAt(rest).Entries = restEntries;
            total += restEntries;
        }
        return total <= kSearchRounds;
    }
    return false;
}

bool PathFinder::AsterStart(MapObject& mapObject, PathNodeMap& nodeMap, int x, int y, int tgtX, int tgtY, int pX,
                            int pY) {
    _openList.Clear();
    if (!nodeMap.IsInside(x, y) || !nodeMap.IsInside(tgtX, tgtY)) return false;

    const MapData& terrain = mapObject.MapData();
    auto isStreet = [&](int cx, int cy) {
        return terrain.IsInside(cx, cy) && terrain.GetMapChip(cx, cy).Type == ChipType::Street;
    };
    const bool four = isStreet(pX, pY) || isStreet(tgtX, tgtY) || isStreet(x, y);
    // A blocked target is never opened and a start is never taken twice:
    // neither search can succeed, and the route is the target alone.
    if (nodeMap.GetNode(tgtX, tgtY).Status == Status::Disable || (x == tgtX && y == tgtY)) return false;

    if (_taken.size() < nodeMap.Nodes.size()) _taken.resize(nodeMap.Nodes.size());
    if (++_stamp == 0) {
        for (Taken& t : _taken) t.Stamp = 0;
        _stamp = 1;
    }
    _memo.clear();
    _group.clear();
    _nodes = nodeMap.Nodes.data();
    _width = nodeMap.Width();
    _height = nodeMap.Height();
    SetOffsets(_offsets, _height);

    PathNode* start = OpenPath(mapObject, nodeMap, nullptr, x, y, tgtX, tgtY, 0, four);
    _start = start;
    // The start's neighbours score at least its cost plus its distance, also
    // when the start is a blocked cell, which keeps a score of 0.
    const int dx = std::abs(tgtX - x), dy = std::abs(tgtY - y);
    _openList.Start(start, start->Cost + (four ? dx + dy : std::max(dx, dy)));
    return four ? RunSearch<4>(mapObject.MapLayer(), nodeMap, start, tgtX, tgtY)
                : RunSearch<8>(mapObject.MapLayer(), nodeMap, start, tgtX, tgtY);
}

void PathFinder::GetRoute(std::vector<PathNode*>& outList, PathNodeMap& nodeMap, int x, int y, int tgtX, int tgtY) {
    outList.clear();
    if (!nodeMap.IsInside(tgtX, tgtY)) return;
    PathNode* node = &nodeMap.GetNode(tgtX, tgtY);
    for (;;) {
        outList.push_back(node);
        if ((node->X == x && node->Y == y) || node->ParentNode == nullptr) break;
        node = node->ParentNode;
    }
    std::reverse(outList.begin(), outList.end());
}

void PathFinder::CalcRoute(std::vector<PathNode*>& outList, MapObject& mapObject, int nowX, int nowY, int tgtX,
                           int tgtY) {
    ResetPathNodeMap();
    AsterStart(mapObject, _pathNodeMap, nowX, nowY, tgtX, tgtY, tgtX, tgtY);
    GetRoute(outList, _pathNodeMap, nowX, nowY, tgtX, tgtY);
}

bool PathFinder::IsEnablePath(MapObject& mapObject, int nowX, int nowY, int tgtX, int tgtY) {
    ResetPathNodeMap();
    return AsterStart(mapObject, _pathNodeMap, nowX, nowY, tgtX, tgtY, tgtX, tgtY);
}

Stick PathFinder::CalcSearch(MapObject& mapObject, int nowX, int nowY, int tgtX, int tgtY, int ngX, int ngY) {
    ResetPathNodeMap();
    const bool found = AsterStart(mapObject, _pathNodeMap, nowX, nowY, tgtX, tgtY, ngX, ngY);
    GetRoute(_pathNodeList, _pathNodeMap, nowX, nowY, tgtX, tgtY);
    if (_pathNodeList.size() < 2) return found ? Stick::Newtral : Stick::Fail;

    const int nx = _pathNodeList[1]->X, ny = _pathNodeList[1]->Y;
    Stick direction;
    if (nx < nowX && ny > nowY)
        direction = Stick::TopLeft;
    else if (nx > nowX && ny > nowY)
        direction = Stick::TopRight;
    else if (nx < nowX && ny < nowY)
        direction = Stick::BottomLeft;
    else if (nx > nowX)
        direction = ny < nowY ? Stick::BottomRight : Stick::Right;
    else if (nx < nowX)
        direction = Stick::Left;
    else if (ny > nowY)
        direction = Stick::Top;
    else if (ny < nowY)
        direction = Stick::Bottom;
    else
        direction = Stick::Newtral;
    if (nx == ngX && ny == ngY) direction = Stick::Newtral;
    return found ? direction : Stick::Fail;
}

Stick PathFinder::CalcSearch(MapObject& mapObject, int nowX, int nowY, Stick facing) {
    static constexpr Stick kCandidates[] = {Stick::Right,   Stick::Left,     Stick::Top,        Stick::Bottom,
                                            Stick::TopLeft, Stick::TopRight, Stick::BottomLeft, Stick::BottomRight};
    const MapData& terrain = mapObject.MapData();
    const MapData& layer = mapObject.MapLayer();
    _listStickDirection.clear();
    for (Stick candidate : kCandidates) {
        int dx = 0, dy = 0;
        StepOf(candidate, dx, dy);
        const int tx = nowX + dx, ty = nowY + dy;
        if (!terrain.IsInside(tx, ty)) continue;
        const MapChip& cell = terrain.GetMapChip(tx, ty);
        if (!cell.IsWalkable() || layer.GetMapChip(tx, ty).Type == ChipType::Object) continue;
        if (!mapObject.IsMove(nowX, nowY, candidate)) continue;

        const int streetBonus = cell.Type == ChipType::Street ? SystemFactor::EnemyStreetAddMove : 0;
        int weight = 0;
        if (candidate == facing)
            weight = SystemFactor::EnemyTopMove + streetBonus;
        else if (candidate == BackSide(facing))
            weight = SystemFactor::EnemyBottomMove;
        else if (candidate == LeftSide(facing))
            weight = SystemFactor::EnemyLeftMove + streetBonus;
        else if (candidate == RightSide(facing))
            weight = SystemFactor::EnemyRightMove + streetBonus;
        else if (candidate == TopLeftSide(facing))
            weight = SystemFactor::EnemyTopLeftMove + streetBonus;
        else if (candidate == TopRightSide(facing))
            weight = SystemFactor::EnemyTopRightMove + streetBonus;
        else if (candidate == BottomLeftSide(facing))
            weight = SystemFactor::EnemyBottomLeftMove + streetBonus;
        else if (candidate == BottomRightSide(facing))
            weight = SystemFactor::EnemyBottomRightMove + streetBonus;
        else
            weight = streetBonus;
        weight = std::min(weight, SystemFactor::EnemyMoveWeightMax);
        _listStickDirection.insert(_listStickDirection.end(), static_cast<size_t>(std::max(weight, 0)), candidate);
    }
    if (_listStickDirection.empty()) return Stick::Newtral;
    return _listStickDirection[static_cast<size_t>(
        platform::Random::Range(0, static_cast<int>(_listStickDirection.size())))];
}

Stick PathFinder::CalcSearchStreet(MapObject& mapObject, int nowX, int nowY, Stick facing) {
    _listStickDirection.clear();
    auto add = [&](Stick direction, int times) {
        if (mapObject.IsMove(nowX, nowY, direction))
            _listStickDirection.insert(_listStickDirection.end(), static_cast<size_t>(std::max(times, 0)), direction);
    };
    add(facing, SystemFactor::EnemyTopMove);
    add(LeftSide(facing), SystemFactor::EnemyLeftMove);
    add(RightSide(facing), SystemFactor::EnemyRightMove);
    if (_listStickDirection.empty()) add(BackSide(facing), SystemFactor::EnemyBottomMove);
    if (_listStickDirection.empty()) return Stick::Newtral;
    return _listStickDirection[static_cast<size_t>(
        platform::Random::Range(0, static_cast<int>(_listStickDirection.size())))];
}

bool PathFinder::IsOpen4(PathNodeMap& nodeMap, int x, int y) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if ((dx != 0 || dy != 0) && nodeMap.GetNode(x + dx, y + dy).Status == Status::Disable) return true;
    return false;
}
