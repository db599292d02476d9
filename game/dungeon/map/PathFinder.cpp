#include "game/dungeon/map/PathFinder.h"

#include <algorithm>
#include <cstdlib>

#include "game/data/SystemFactor.h"
#include "game/dungeon/map/MapObject.h"
#include "platform/object/Random.h"

using Stick = InputController::StickDirection;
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
    _openList.Setup(terrain.Width() + terrain.Height());
    for (int x = 0; x < terrain.Width(); ++x)
        for (int y = 0; y < terrain.Height(); ++y) {
            PathNode& node = _pathNodeMap.GetNode(x, y);
            node.X = x;
            node.Y = y;
            if (!terrain.GetMapChip(x, y).IsWalkable()) node.Status = Status::Disable;
        }
}

void PathFinder::ResetPathNodeMap() { _pathNodeMap.ResetTouched(); }

void PathFinder::OpenList::Setup(int heuristicRange) {
    _heuristicRange = std::max(heuristicRange, 1);
    _head.assign(static_cast<size_t>(8 * _heuristicRange), -1);
    _tail.assign(static_cast<size_t>(8 * _heuristicRange), -1);
    _usedBuckets.clear();
    Clear();
}

void PathFinder::OpenList::Clear() {
    for (int32_t bucket : _usedBuckets) {
        _head[static_cast<size_t>(bucket)] = -1;
        _tail[static_cast<size_t>(bucket)] = -1;
    }
    _usedBuckets.clear();
    _entries.clear();
    for (int slot = 0; slot < 8; ++slot) {
        _slotCount[slot] = 0;
        _slotMaxHeuristic[slot] = -1;
    }
    _count = 0;
    _topBucket = -1;
}

void PathFinder::OpenList::Push(PathNode* node) {
    const int slot = node->Score & 7;
    const int heuristic = node->HulicCost;
    const int bucket = Bucket(slot, heuristic);
    const auto index = static_cast<int32_t>(_entries.size());
    _entries.push_back(Entry{node, -1});
    int32_t& head = _head[static_cast<size_t>(bucket)];
    if (head < 0) {
        head = index;
        _usedBuckets.push_back(bucket);
    } else {
        _entries[static_cast<size_t>(_tail[static_cast<size_t>(bucket)])].Next = index;
    }
    _tail[static_cast<size_t>(bucket)] = index;
    if (_count == 0 || node->Score < _minScore) _minScore = node->Score;
    ++_slotCount[slot];
    _slotMaxHeuristic[slot] = std::max(_slotMaxHeuristic[slot], heuristic);
    ++_count;
    _topBucket = -1;
}

bool PathFinder::OpenList::Locate() {
    if (_count == 0) return false;
    if (_topBucket >= 0) return true;
    while (_slotCount[_minScore & 7] == 0) ++_minScore;
    const int slot = _minScore & 7;
    int heuristic = _slotMaxHeuristic[slot];
    while (_head[static_cast<size_t>(Bucket(slot, heuristic))] < 0) --heuristic;
    _slotMaxHeuristic[slot] = heuristic;
    _topBucket = Bucket(slot, heuristic);
    return true;
}

PathNode* PathFinder::OpenList::Top() {
    if (!Locate()) return nullptr;
    return _entries[static_cast<size_t>(_head[static_cast<size_t>(_topBucket)])].Node;
}

void PathFinder::OpenList::Pop() {
    if (!Locate()) return;
    int32_t& head = _head[static_cast<size_t>(_topBucket)];
    head = _entries[static_cast<size_t>(head)].Next;
    if (head < 0) _tail[static_cast<size_t>(_topBucket)] = -1;
    const int slot = _topBucket / _heuristicRange;
    if (--_slotCount[slot] == 0) _slotMaxHeuristic[slot] = -1;
    --_count;
    _topBucket = -1;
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

// The expansion loop of Open4Path and Open8Path: OpenPath on each neighbour
// in order, with the layer and node lookups hoisted out of the loop. Only a
// node opened here joins the open list; the copies the rules would add for
// nodes already open are counted by the search instead.
template <int Count>
void PathFinder::OpenNeighbours(const MapData& layer, PathNodeMap& nodeMap, PathNode* parent, int x, int y, int tgtX,
                                int tgtY, int cost) {
    constexpr bool four = Count == 4;
    const int width = nodeMap.Width(), height = nodeMap.Height();
    const MapChip* layerCells = layer.GetMapChips().data();
    PathNode* nodes = nodeMap.Nodes.data();
    for (int k = 0; k < Count; ++k) {
        const int nx = x + kSteps[k][0], ny = y + kSteps[k][1];
        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
        const std::size_t index = static_cast<std::size_t>(nx) * static_cast<std::size_t>(height) + static_cast<std::size_t>(ny);
        PathNode& node = nodes[index];
        if (node.Status != Status::None) continue;
        node.Status = Status::Open;
        const bool isTarget = nx == tgtX && ny == tgtY;
        node.Cost = cost + (!isTarget && layerCells[index].Type == ChipType::Object ? kObjectCost : 0);
        const int dx = std::abs(tgtX - nx), dy = std::abs(tgtY - ny);
        node.HulicCost = four ? dx + dy : std::max(dx, dy);
        node.Score = node.Cost + node.HulicCost;
        node.ParentNode = parent;
        nodeMap.Touch(node);
        _openList.Push(&node);
    }
}

void PathFinder::Open4Path(MapObject& mapObject, PathNodeMap& nodeMap, PathNode* parent, int x, int y, int tgtX,
                           int tgtY, int cost) {
    OpenNeighbours<4>(mapObject.MapLayer(), nodeMap, parent, x, y, tgtX, tgtY, cost);
}

void PathFinder::Open8Path(MapObject& mapObject, PathNodeMap& nodeMap, PathNode* parent, int x, int y, int tgtX,
                           int tgtY, int cost) {
    // No corner rule here: a diagonal is opened even past a wall corner.
    OpenNeighbours<8>(mapObject.MapLayer(), nodeMap, parent, x, y, tgtX, tgtY, cost);
}

void PathFinder::PairMemo::Clear() {
    if (_slots.empty()) _slots.resize(256);
    if (++_stamp == 0) {
        for (Slot& slot : _slots) slot.Stamp = 0;
        _stamp = 1;
    }
    _count = 0;
}

int32_t* PathFinder::PairMemo::Find(uint64_t key) {
    const size_t mask = _slots.size() - 1;
    for (size_t i = static_cast<size_t>(key * 0x9E3779B97F4A7C15ull >> 40) & mask;; i = (i + 1) & mask) {
        Slot& slot = _slots[i];
        if (slot.Stamp != _stamp) return nullptr;
        if (slot.Key == key) return &slot.Value;
    }
}

void PathFinder::PairMemo::Insert(uint64_t key, int32_t value) {
    if (2 * (_count + 1) > _slots.size()) {
        std::vector<Slot> old;
        old.swap(_slots);
        _slots.resize(old.size() * 2);
        const uint32_t stamp = _stamp;
        _count = 0;
        for (const Slot& slot : old)
            if (slot.Stamp == stamp) Insert(slot.Key, slot.Value);
    }
    const size_t mask = _slots.size() - 1;
    for (size_t i = static_cast<size_t>(key * 0x9E3779B97F4A7C15ull >> 40) & mask;; i = (i + 1) & mask) {
        Slot& slot = _slots[i];
        if (slot.Stamp == _stamp) continue;
        slot = Slot{key, _stamp, value};
        ++_count;
        return;
    }
}

const PathFinder::Expansion* PathFinder::Expanded(const PathNode* node) const {
    const Expansion& e = _expansions[static_cast<size_t>(node - _nodes)];
    return e.Stamp == _stamp ? &e : nullptr;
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
int32_t AddCapped(int64_t a, int64_t b) { return static_cast<int32_t>(std::min<int64_t>(a + b, kEntryCap)); }

// Place of a neighbouring node in the neighbour order around from.
int StepIndex(const PathNode& from, const PathNode& to) {
    static constexpr int kIndex[3][3] = {{4, 0, 6}, {2, -1, 3}, {5, 1, 7}};
    return kIndex[to.X - from.X + 1][to.Y - from.Y + 1];
}
}  // namespace

// Copies of node taken before the first copy of later; both expanded.
template <int Count>
int32_t PathFinder::EntriesBefore(const PathNode* node, const PathNode* later) {
    const Expansion& a = *Expanded(node);
    const Expansion& b = *Expanded(later);
    if (a.Group != b.Group) return a.Group < b.Group ? a.Entries : 0;
    return a.Index < b.Index ? EntriesAhead<Count>(node, later) : 0;
}

// Copies of node ahead of the first copy of later, for an expanded node of
// the group later belongs to, taken before it. Those copies were all added
// before later was opened by its parent: the rounds of node's neighbours of
// earlier groups that precede the parent's first round, and that round itself
// when it offers node before later.
template <int Count>
int32_t PathFinder::EntriesAhead(const PathNode* node, const PathNode* later) {
    const PathNode* parent = later->ParentNode;
    if (parent == nullptr) return 0;
    const uint64_t key = static_cast<uint64_t>(node - _nodes) << 32 | static_cast<uint64_t>(later - _nodes);
    if (const int32_t* known = _memo.Find(key)) return *known;
    const int group = Expanded(node)->Group;
    int64_t sum = 0;
    for (int k = 0; k < Count; ++k) {
        const int nx = node->X + kSteps[k][0], ny = node->Y + kSteps[k][1];
        if (nx < 0 || ny < 0 || nx >= _width || ny >= _height) continue;
        const PathNode* neighbour = &_nodes[static_cast<size_t>(nx) * static_cast<size_t>(_height) + static_cast<size_t>(ny)];
        const Expansion* e = Expanded(neighbour);
        if (e == nullptr || e->Group >= group) continue;
        sum += EntriesBefore<Count>(neighbour, parent);
        if (neighbour == parent && StepIndex(*parent, *node) < StepIndex(*parent, *later)) ++sum;
    }
    const int32_t result = AddCapped(sum, 0);
    _memo.Insert(key, result);
    return result;
}

// Copies of node, about to be expanded as a member of group.
template <int Count>
int32_t PathFinder::EntriesOf(const PathNode* node, int group) {
    int64_t sum = 0;
    for (int k = 0; k < Count; ++k) {
        const int nx = node->X + kSteps[k][0], ny = node->Y + kSteps[k][1];
        if (nx < 0 || ny < 0 || nx >= _width || ny >= _height) continue;
        const PathNode* neighbour = &_nodes[static_cast<size_t>(nx) * static_cast<size_t>(_height) + static_cast<size_t>(ny)];
        const Expansion* e = Expanded(neighbour);
        if (e == nullptr) continue;
        sum += e->Group < group ? e->Entries : EntriesAhead<Count>(neighbour, node);
    }
    return AddCapped(sum, 0);
}

// The rounds of the rules' search, one per entry taken: a node's first copy
// is taken in the round given by the copies ahead of it. The target counts as
// found when its first copy is taken within the limit; any other node is
// expanded when its round is within the limit.
template <int Count>
bool PathFinder::RunSearch(const MapData& layer, PathNodeMap& nodeMap, PathNode* start, int tgtX, int tgtY) {
    const PathNode* target = &nodeMap.GetNode(tgtX, tgtY);
    int32_t taken = 0;       // copies of the groups before the current one
    int32_t groupTaken = 0;  // copies of the current group's nodes expanded so far
    int group = -1, groupScore = 0, groupCost = 0;
    for (PathNode* node = _openList.Top(); node != nullptr; node = _openList.Top()) {
        if (group < 0 || node->Score != groupScore || node->Cost != groupCost) {
            taken = AddCapped(taken, groupTaken);
            groupTaken = 0;
            ++group;
            groupScore = node->Score;
            groupCost = node->Cost;
            _group.clear();
        }
        // Every copy of the group's earlier nodes bounds the copies ahead;
        // count them exactly only near the limit.
        int32_t round = AddCapped(taken, groupTaken);
        if (round >= kSearchRounds) {
            int64_t ahead = 0;
            for (const PathNode* earlier : _group) ahead += EntriesAhead<Count>(earlier, node);
            round = AddCapped(taken, ahead);
        }
        if (node == target && node != start) return round <= kSearchRounds;
        if (round >= kSearchRounds) return false;
        const int32_t entries = node == start ? 1 : EntriesOf<Count>(node, group);
        _openList.Pop();
        Expansion& e = _expansions[static_cast<size_t>(node - _nodes)];
        e.Stamp = _stamp;
        e.Group = group;
        e.Index = static_cast<int32_t>(_group.size());
        e.Entries = entries;
        _group.push_back(node);
        groupTaken = AddCapped(groupTaken, entries);
        OpenNeighbours<Count>(layer, nodeMap, node, node->X, node->Y, tgtX, tgtY, node->Cost + 1);
        // A start on a blocked cell keeps Disable, so later resets keep it blocked.
        if (node->Status != Status::Disable) node->Status = Status::Close;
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

    if (_expansions.size() < nodeMap.Nodes.size()) _expansions.resize(nodeMap.Nodes.size());
    if (++_stamp == 0) {
        for (Expansion& e : _expansions) e.Stamp = 0;
        _stamp = 1;
    }
    _memo.Clear();
    _nodes = nodeMap.Nodes.data();
    _width = nodeMap.Width();
    _height = nodeMap.Height();

    PathNode* start = OpenPath(mapObject, nodeMap, nullptr, x, y, tgtX, tgtY, 0, four);
    _openList.Push(start);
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
