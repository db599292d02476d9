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

// Heap order: the best entry sits at the front.
bool WorseThan(int scoreA, int costA, uint32_t orderA, int scoreB, int costB, uint32_t orderB) {
    if (scoreA != scoreB) return scoreA > scoreB;
    if (costA != costB) return costA > costB;
    return orderA > orderB;
}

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
    for (int x = 0; x < terrain.Width(); ++x)
        for (int y = 0; y < terrain.Height(); ++y) {
            PathNode& node = _pathNodeMap.GetNode(x, y);
            node.X = x;
            node.Y = y;
            if (!terrain.GetMapChip(x, y).IsWalkable()) node.Status = Status::Disable;
        }
}

void PathFinder::ResetPathNodeMap() { _pathNodeMap.ResetTouched(); }

void PathFinder::PushOpen(PathNode* node) {
    _openList.push_back(OpenEntry{node->Score, node->Cost, _openOrder++, node});
    std::push_heap(_openList.begin(), _openList.end(), [](const OpenEntry& a, const OpenEntry& b) {
        return WorseThan(a.Score, a.Cost, a.Order, b.Score, b.Cost, b.Order);
    });
}

void PathFinder::PopOpen() {
    std::pop_heap(_openList.begin(), _openList.end(), [](const OpenEntry& a, const OpenEntry& b) {
        return WorseThan(a.Score, a.Cost, a.Order, b.Score, b.Cost, b.Order);
    });
    _openList.pop_back();
}

PathNode* PathFinder::GetStandardNode() const { return _openList.empty() ? nullptr : _openList.front().Node; }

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

void PathFinder::Open4Path(MapObject& mapObject, PathNodeMap& nodeMap, PathNode* parent, int x, int y, int tgtX,
                           int tgtY, int cost) {
    static constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& s : kSteps) {
        const int nx = x + s[0], ny = y + s[1];
        if (!nodeMap.IsInside(nx, ny)) continue;
        PathNode* node = OpenPath(mapObject, nodeMap, parent, nx, ny, tgtX, tgtY, cost, true);
        if (node->Status == Status::Open) PushOpen(node);
    }
}

void PathFinder::Open8Path(MapObject& mapObject, PathNodeMap& nodeMap, PathNode* parent, int x, int y, int tgtX,
                           int tgtY, int cost) {
    // No corner rule here: a diagonal is opened even past a wall corner.
    static constexpr int kSteps[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (const auto& s : kSteps) {
        const int nx = x + s[0], ny = y + s[1];
        if (!nodeMap.IsInside(nx, ny)) continue;
        PathNode* node = OpenPath(mapObject, nodeMap, parent, nx, ny, tgtX, tgtY, cost, false);
        if (node->Status == Status::Open) PushOpen(node);
    }
}

bool PathFinder::AsterStart(MapObject& mapObject, PathNodeMap& nodeMap, int x, int y, int tgtX, int tgtY, int pX,
                            int pY) {
    _openList.clear();
    _openOrder = 0;
    if (!nodeMap.IsInside(x, y) || !nodeMap.IsInside(tgtX, tgtY)) return false;

    const MapData& terrain = mapObject.MapData();
    auto isStreet = [&](int cx, int cy) {
        return terrain.IsInside(cx, cy) && terrain.GetMapChip(cx, cy).Type == ChipType::Street;
    };
    const bool four = isStreet(pX, pY) || isStreet(tgtX, tgtY) || isStreet(x, y);

    PathNode* current = OpenPath(mapObject, nodeMap, nullptr, x, y, tgtX, tgtY, 0, four);
    PushOpen(current);
    for (int round = 0; round < kSearchRounds; ++round) {
        PopOpen();  // the current node is the best entry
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
