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
// in order, with the layer and node lookups hoisted out of the loop.
template <int Count>
void PathFinder::OpenNeighbours(const MapData& layer, PathNodeMap& nodeMap, PathNode* parent, int x, int y, int tgtX,
                                int tgtY, int cost) {
    static constexpr int kSteps[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    constexpr bool four = Count == 4;
    const int width = nodeMap.Width(), height = nodeMap.Height();
    const MapChip* layerCells = layer.GetMapChips().data();
    PathNode* nodes = nodeMap.Nodes.data();
    for (int k = 0; k < Count; ++k) {
        const int nx = x + kSteps[k][0], ny = y + kSteps[k][1];
        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
        const std::size_t index = static_cast<std::size_t>(nx) * static_cast<std::size_t>(height) + static_cast<std::size_t>(ny);
        PathNode& node = nodes[index];
        if (node.Status == Status::None) {
            node.Status = Status::Open;
            const bool isTarget = nx == tgtX && ny == tgtY;
            node.Cost = cost + (!isTarget && layerCells[index].Type == ChipType::Object ? kObjectCost : 0);
            const int dx = std::abs(tgtX - nx), dy = std::abs(tgtY - ny);
            node.HulicCost = four ? dx + dy : std::max(dx, dy);
            node.Score = node.Cost + node.HulicCost;
            node.ParentNode = parent;
            nodeMap.Touch(node);
        }
        if (node.Status == Status::Open) _openList.Push(&node);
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

bool PathFinder::AsterStart(MapObject& mapObject, PathNodeMap& nodeMap, int x, int y, int tgtX, int tgtY, int pX,
                            int pY) {
    _openList.Clear();
    if (!nodeMap.IsInside(x, y) || !nodeMap.IsInside(tgtX, tgtY)) return false;

    const MapData& terrain = mapObject.MapData();
    auto isStreet = [&](int cx, int cy) {
        return terrain.IsInside(cx, cy) && terrain.GetMapChip(cx, cy).Type == ChipType::Street;
    };
    const bool four = isStreet(pX, pY) || isStreet(tgtX, tgtY) || isStreet(x, y);

    PathNode* current = OpenPath(mapObject, nodeMap, nullptr, x, y, tgtX, tgtY, 0, four);
    _openList.Push(current);
    for (int round = 0; round < kSearchRounds; ++round) {
        _openList.Pop();  // the current node is the best entry
        if (four)
            Open4Path(mapObject, nodeMap, current, current->X, current->Y, tgtX, tgtY, current->Cost + 1);
        else
            Open8Path(mapObject, nodeMap, current, current->X, current->Y, tgtX, tgtY, current->Cost + 1);
        // A start on a blocked cell keeps Disable, so later resets keep it blocked.
        if (current->Status != Status::Disable) current->Status = Status::Close;
        PathNode* best = GetStandardNode();
        if (best == nullptr) return false;
        if (best->X == tgtX && best->Y == tgtY) return true;
        current = best;
    }
    return false;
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
