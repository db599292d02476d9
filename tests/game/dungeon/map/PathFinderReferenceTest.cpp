// The finder against a literal reading of its rules: a plain open list
// scanned from the front, duplicates and all. The finder keeps each node once
// and counts the repeats, so it must give the same routes and results on real
// floors, also where the repeats decide the 200-round limit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>

#include "game/dungeon/map/MapPlace.h"
#include "game/dungeon/map/PathFinder.h"
#include "tests/game/dungeon/map/MapTestUtil.h"

namespace {

// One cell of the literal search. Cost is what it took to get here, Score adds the distance
// estimate, and Parent is the id of the cell that opened it, with -1 for the start and for cells
// never opened.
struct RefNode {
    PathNode::NodeStatus Status = PathNode::NodeStatus::None;
    int Cost = 0, Score = 0;
    int Parent = -1;
};

struct RefResult {
    bool Found = false;
    // Rounds begun, counting the one that ended the search, so the tests can pick out searches
    // that finished near the limit.
    int Rounds = 0;
    std::vector<std::tuple<int, int, int>> Route;  // x, y, cost
};

// Runs the whole search on its own node table and reads the map without changing it. (px, py) is a
// third cell that only helps to choose between four and eight directions.
RefResult ReferenceSearch(MapObject& map, int x, int y, int tx, int ty, int px, int py) {
    const MapData& terrain = map.MapData();
    const MapData& layer = map.MapLayer();
    const int w = terrain.Width(), h = terrain.Height();
    std::vector<RefNode> nodes(static_cast<size_t>(w * h));
    // Numbers cells column by column, which current / h and current % h undo below. With h = 32,
    // cell (3, 5) is 101, and 101 / 32 = 3, 101 % 32 = 5.
    auto id = [h](int cx, int cy) { return cx * h + cy; };
    for (const MapChip& c : terrain.GetMapChips())
        if (!c.IsWalkable()) nodes[static_cast<size_t>(id(c.X, c.Y))].Status = PathNode::NodeStatus::Disable;
    // The inside check comes first because the third cell may lie off the grid; such a cell counts
    // as no street.
    auto street = [&](int cx, int cy) {
        return terrain.IsInside(cx, cy) && terrain.GetMapChip(cx, cy).Type == MapChip::ChipType::Street;
    };
    const bool four = street(px, py) || street(tx, ty) || street(x, y);
    std::vector<int> open;
    // Opens a cell at most once and returns its id either way. A cell already open, closed or
    // disabled keeps its first cost and parent, even if the new way in would be cheaper.
    auto openPath = [&](int parent, int cx, int cy, int cost) {
        RefNode& n = nodes[static_cast<size_t>(id(cx, cy))];
        if (n.Status != PathNode::NodeStatus::None) return id(cx, cy);
        n.Status = PathNode::NodeStatus::Open;
        const bool target = cx == tx && cy == ty;
        // Entering an occupied cell costs 1 + 4 = 5, except for the target. The start passes
        // through here too, so a search from an occupied start begins at cost 4 unless it is also
        // the target.
        n.Cost = cost + (!target && layer.GetMapChip(cx, cy).Type == MapChip::ChipType::Object ? 4 : 0);
        const int dx = std::abs(tx - cx), dy = std::abs(ty - cy);
        // The estimate follows the allowed steps: with dx = 3 and dy = 2 it is 5 when only
        // straight steps count and 3 when diagonals do.
        n.Score = n.Cost + (four ? dx + dy : std::max(dx, dy));
        n.Parent = parent;
        return id(cx, cy);
    };
    // A start on a wall stays Disable, but its id still goes on the list and its neighbours are
    // opened at cost 1.
    int current = openPath(-1, x, y, 0);
    open.push_back(current);
    RefResult result;
    for (int round = 0; round < 200; ++round) {
        result.Rounds = round + 1;
        // Removes only the first entry for this cell, so its repeats stay and may be taken later.
        // The find cannot miss, since current was either just pushed or chosen from this list.
        open.erase(std::find(open.begin(), open.end(), current));
        const int cx = current / h, cy = current % h;
        // Straight steps come first, so four directions are simply the first half of the table.
        // The order also settles ties, because earlier entries win them.
        static constexpr int kSteps[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        for (int k = 0; k < (four ? 4 : 8); ++k) {
            const int nx = cx + kSteps[k][0], ny = cy + kSteps[k][1];
            if (!terrain.IsInside(nx, ny)) continue;
            const int n = openPath(current, nx, ny, nodes[static_cast<size_t>(current)].Cost + 1);
            // An already open neighbour is pushed again. In an empty room, after the start opens
            // its eight neighbours, taking the right one adds three new cells and repeats four
            // open ones.
            if (nodes[static_cast<size_t>(n)].Status == PathNode::NodeStatus::Open) open.push_back(n);
        }
        // A wall used as the start must stay Disable; every other cell taken is closed and not
        // pushed again.
        if (nodes[static_cast<size_t>(current)].Status != PathNode::NodeStatus::Disable)
            nodes[static_cast<size_t>(current)].Status = PathNode::NodeStatus::Close;
        int best = -1;
        for (int n : open) {
            if (best < 0) {
                best = n;
                continue;
            }
            const RefNode& a = nodes[static_cast<size_t>(n)];
            const RefNode& b = nodes[static_cast<size_t>(best)];
            // Lowest score wins, then lowest cost. Both comparisons are strict, so on a full tie
            // the entry nearest the front stays.
            if (a.Score < b.Score || (a.Score == b.Score && a.Cost < b.Cost)) best = n;
        }
        if (best < 0) break;
        // The target counts as found only when it is chosen, not when it is opened. A start that
        // is also the target has already left the list, so that search reports not found.
        if (best == id(tx, ty)) {
            result.Found = true;
            break;
        }
        current = best;
    }
    // Walks the parents back from the target, inserting at the front so the route reads from the
    // start. A target that was never opened has no parent and gives a route of one cell.
    for (int n = id(tx, ty);; n = nodes[static_cast<size_t>(n)].Parent) {
        result.Route.insert(result.Route.begin(), {n / h, n % h, nodes[static_cast<size_t>(n)].Cost});
        if (n == id(x, y) || nodes[static_cast<size_t>(n)].Parent < 0) break;
    }
    return result;
}

}  // namespace

TEST(PathFinderReference, SameRoutesAsTheLiteralSearchOnGeneratedFloors) {
    maptest::Arrange a;
    a.Width = 40;
    a.Height = 32;
    a.MinAreaSize = 5;
    a.MinRoomSize = 3;
    a.MaxRoom = 12;
    int compared = 0, found = 0, foundLate = 0, openedOnly = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        auto floor = maptest::MakeFloor(a);
        testsupport::ScopedRandom scope(seed);
        MapObject map;
        map.Initialize(nullptr, *floor, MapObject::DebugOption{});
        std::vector<MapChip*> walkable;
        for (MapChip& c : map.MapData().GetMapChips())
            if (c.IsWalkable()) walkable.push_back(&c);
        // Some cells occupied, as characters stand on them.
        for (size_t i = 0; i < walkable.size(); i += 7)
            map.MapLayer().GetMapChip(walkable[i]->X, walkable[i]->Y).SetChipType(MapChip::ChipType::Object);
        // One finder serves all 60 searches on a floor, so anything left over from an earlier
        // search would show up as a difference.
        PathFinder finder(map);
        std::vector<PathNode*> route;
        for (int q = 0; q < 60; ++q) {
            const MapChip& s = *walkable[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(walkable.size())))];
            const MapChip* t = walkable[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(walkable.size())))];
            // Every other target close by, where repeats meet the limit.
            if (q % 2 == 1) {
                // Offsets run from -6 to 6, as the upper bound is exclusive. If the cell is off
                // the grid or not walkable, the earlier random target stays.
                const int tx = s.X + platform::Random::Range(-6, 7), ty = s.Y + platform::Random::Range(-6, 7);
                if (map.MapData().IsInside(tx, ty) && map.MapData().GetMapChip(tx, ty).IsWalkable())
                    t = &map.MapData().GetMapChip(tx, ty);
            }
            // Some searches take their neighbourhood from a third cell.
            const MapChip& p = q % 3 == 0 ? *walkable[static_cast<size_t>(platform::Random::Range(
                                                0, static_cast<int>(walkable.size())))]
                                          : *t;
            const RefResult expected = ReferenceSearch(map, s.X, s.Y, t->X, t->Y, p.X, p.Y);
            // Compares addresses: when the third cell is the target itself, the calls without a
            // third cell must match the reference. Otherwise AsterStart takes it explicitly, on a
            // freshly reset node map.
            if (&p == t) {
                EXPECT_EQ(finder.IsEnablePath(map, s.X, s.Y, t->X, t->Y), expected.Found) << seed << " q " << q;
                finder.CalcRoute(route, map, s.X, s.Y, t->X, t->Y);
            } else {
                finder.ResetPathNodeMap();
                EXPECT_EQ(finder.AsterStart(map, finder.NodeMap(), s.X, s.Y, t->X, t->Y, p.X, p.Y), expected.Found)
                    << seed << " q " << q;
                PathFinder::GetRoute(route, finder.NodeMap(), s.X, s.Y, t->X, t->Y);
            }
            std::vector<std::tuple<int, int, int>> actual;
            for (const PathNode* n : route) actual.emplace_back(n->X, n->Y, n->Cost);
            EXPECT_EQ(actual, expected.Route) << seed << " q " << q;
            ++compared;
            found += expected.Found;
            foundLate += expected.Found && expected.Rounds > 150;
            // A failed search with more than one route cell means the target had a parent, so it
            // was opened but not chosen before the rounds ran out.
            openedOnly += !expected.Found && expected.Route.size() > 1;
        }
    }
    // The sample must hold both outcomes to mean anything.
    EXPECT_GT(found, compared / 10);
    EXPECT_LT(found, compared);
    // And searches near the limit: found late, or the target opened but not taken.
    EXPECT_GT(foundLate, 0);
    EXPECT_GT(openedOnly, 0);
}

// Small drawn grids with open edges, streets and occupied cells, searched
// from and to any cell (walls too) with any third cell, even off the grid.
TEST(PathFinderReference, SameRoutesAsTheLiteralSearchOnDrawnGrids) {
    int compared = 0, found = 0, openedOnly = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        testsupport::ScopedRandom scope(seed);
        const int w = platform::Random::Range(1, 24), h = platform::Random::Range(1, 20);
        // Percentages for this grid, at most 44 for walls and 39 for streets; the street share
        // applies only to cells that did not become walls.
        const int walls = platform::Random::Range(0, 45), streets = platform::Random::Range(0, 40);
        const int occupied = platform::Random::Range(0, 25);
        std::vector<std::string> rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
        for (std::string& row : rows)
            for (char& c : row) {
                if (platform::Random::Range(0, 100) < walls) {
                    c = '#';
                    continue;
                }
                const bool street = platform::Random::Range(0, 100) < streets;
                const bool object = platform::Random::Range(0, 100) < occupied;
                c = street ? (object ? 'x' : '+') : (object ? 'o' : '.');
            }
        maptest::PaintedFloor painted(rows);
        MapObject& map = painted.Map();
        PathFinder finder(map);
        std::vector<PathNode*> route;
        for (int q = 0; q < 30; ++q) {
            const int sx = platform::Random::Range(0, w), sy = platform::Random::Range(0, h);
            const int tx = platform::Random::Range(0, w), ty = platform::Random::Range(0, h);
            // Reaches one cell beyond each side, from -1 to w and from -1 to h, to cover the
            // off-grid case.
            int px = platform::Random::Range(-1, w + 1), py = platform::Random::Range(-1, h + 1);
            if (q % 2 == 1) px = tx, py = ty;
            const RefResult expected = ReferenceSearch(map, sx, sy, tx, ty, px, py);
            finder.ResetPathNodeMap();
            EXPECT_EQ(finder.AsterStart(map, finder.NodeMap(), sx, sy, tx, ty, px, py), expected.Found)
                << seed << " q " << q;
            // Reads the parents left in the node map by the search just above, so it has to run
            // before the next reset.
            PathFinder::GetRoute(route, finder.NodeMap(), sx, sy, tx, ty);
            std::vector<std::tuple<int, int, int>> actual;
            for (const PathNode* n : route) actual.emplace_back(n->X, n->Y, n->Cost);
            EXPECT_EQ(actual, expected.Route) << seed << " q " << q;
            ++compared;
            found += expected.Found;
            openedOnly += !expected.Found && expected.Route.size() > 1;
        }
    }
    EXPECT_GT(found, compared / 10);
    EXPECT_LT(found, compared);
    // Without such a case, the grids would not show whether both searches stop at the same round
    // with the target still waiting on the list.
    EXPECT_GT(openedOnly, 0);
}
