#include <gtest/gtest.h>

#include "game/dungeon/map/PathFinder.h"
#include "tests/game/dungeon/map/MapTestUtil.h"

using Stick = StickDirection;

namespace {

struct SearchCase {
    const char* Name;
    std::vector<std::string> Rows;  // 'S' start, 'T' target, 'N' the ng cell; see PaintedFloor for the rest
    Stick Expected;
    bool Reachable;  // IsEnablePath from S to T
};

struct Cell {
    int X = -1, Y = -1;
};

Cell Find(const std::vector<std::string>& rows, char ch) {
    for (size_t r = 0; r < rows.size(); ++r) {
        const size_t x = rows[r].find(ch);
        if (x != std::string::npos) return {static_cast<int>(x), static_cast<int>(rows.size() - 1 - r)};
    }
    return {};
}

// Letters stand on room cells unless the case says otherwise ('s'/'t' on streets).
std::vector<std::string> Terrain(std::vector<std::string> rows) {
    for (std::string& row : rows)
        for (char& ch : row) {
            if (ch == 'S' || ch == 'T' || ch == 'N') ch = '.';
            if (ch == 's' || ch == 't') ch = '+';
        }
    return rows;
}

Cell FindEither(const std::vector<std::string>& rows, char a, char b) {
    Cell c = Find(rows, a);
    return c.X >= 0 ? c : Find(rows, b);
}

std::string Long(int length) {
    // A street of the given number of steps from S to T.
    return "#s" + std::string(static_cast<size_t>(length - 1), '+') + "t#";
}

}  // namespace

TEST(PathFinder, SearchCases) {
    const SearchCase cases[] = {
        {"straight in a room", {"#######", "#S...T#", "#.....#", "#######"}, Stick::Right, true},
        {"diagonal in a room", {"#####", "#..T#", "#...#", "#S..#", "#####"}, Stick::TopRight, true},
        {"down and left", {"#####", "#..S#", "#...#", "#T..#", "#####"}, Stick::BottomLeft, true},
        // Equal scores: the straight neighbour was opened first and wins.
        {"tie goes to the straight step", {"######", "#...T#", "#....#", "#S...#", "######"}, Stick::Right, true},
        // The search itself has no corner rule: it steps past a wall corner.
        {"diagonal past a corner", {"####", "##T#", "#S##", "####"}, Stick::TopRight, true},
        // A street at either end: only straight steps, so the corner is walked round.
        {"street target moves straight", {"####", "#.t#", "#S.#", "####"}, Stick::Right, true},
        {"street start moves straight", {"####", "#.T#", "#s.#", "####"}, Stick::Right, true},
        // An occupied cell on the straight line is not a wall: the target is still found.
        {"occupied cell on the way", {"#######", "#.....#", "#S.o.T#", "#.....#", "#######"}, Stick::Right, true},
        // An occupied target counts as free.
        {"occupied target", {"######", "#S.o.#", "######"}, Stick::Right, true},
        // The only way on is the ng cell: wait rather than fail.
        {"ng cell blocks the only way", {"#######", "#SN..T#", "#######"}, Stick::Newtral, true},
        {"no route", {"#########", "#S.###.T#", "#########"}, Stick::Fail, false},
        {"start is target", {"#####", "#.S.#", "#####"}, Stick::Fail, false},
        // In a room every round offers the open neighbours again, and each
        // repeat taken later costs a round: five steps can run out of rounds.
        {"repeat entries use up the limit",
         {"################", "#..............#", "#..............#", "#..............#", "#S....T........#",
          "#..............#", "#..............#", "#..............#", "################"},
         Stick::Fail, false},
        {"repeat entries just within the limit",
         {"################", "#..............#", "#..............#", "#.....T........#", "#S.............#",
          "#..............#", "#..............#", "#..............#", "################"},
         Stick::Right, true},
        {"200 steps is within the limit", {std::string(203, '#'), Long(200), std::string(203, '#')}, Stick::Right,
         true},
        {"201 steps is past the limit", {std::string(204, '#'), Long(201), std::string(204, '#')}, Stick::Fail, false},
    };
    for (const SearchCase& c : cases) {
        maptest::PaintedFloor painted(Terrain(c.Rows));
        MapObject& map = painted.Map();
        const Cell s = FindEither(c.Rows, 'S', 's');
        Cell t = FindEither(c.Rows, 'T', 't');
        if (t.X < 0) t = Find(c.Rows, 'o');  // the occupied target case
        if (std::string(c.Name) == "start is target") t = s;
        const Cell ng = Find(c.Rows, 'N');
        ASSERT_GE(s.X, 0) << c.Name;
        ASSERT_GE(t.X, 0) << c.Name;
        PathFinder finder(map);
        EXPECT_EQ(finder.CalcSearch(map, s.X, s.Y, t.X, t.Y, ng.X, ng.Y), c.Expected) << c.Name;
        EXPECT_EQ(finder.IsEnablePath(map, s.X, s.Y, t.X, t.Y), c.Reachable) << c.Name;
    }
}

TEST(PathFinder, RouteRunsFromStartToTargetOrHoldsOnlyTheTarget) {
    {
        maptest::PaintedFloor painted({"#######", "#.....#", "#..o..#", "#.....#", "#######"});
        PathFinder finder(painted.Map());
        std::vector<PathNode*> route;
        finder.CalcRoute(route, painted.Map(), 1, 2, 5, 2);
        ASSERT_EQ(route.size(), 5u);
        EXPECT_EQ(route.front()->X, 1);
        EXPECT_EQ(route.back()->X, 5);
        for (const PathNode* node : route) EXPECT_FALSE(node->X == 3 && node->Y == 2) << "entered the occupied cell";
    }
    {
        // Unreachable, and 201 steps away: the route is the target's node alone.
        maptest::PaintedFloor cut({"#########", "#..###..#", "#########"});
        PathFinder finder(cut.Map());
        std::vector<PathNode*> route;
        finder.CalcRoute(route, cut.Map(), 1, 1, 7, 1);
        ASSERT_EQ(route.size(), 1u);
        EXPECT_EQ(route[0]->X, 7);

        // Opened within the limit but never taken: the route still runs to it.
        std::vector<std::string> rows(9, "#" + std::string(14, '.') + "#");
        rows.front() = rows.back() = std::string(16, '#');
        maptest::PaintedFloor room(rows);
        PathFinder roomFinder(room.Map());
        EXPECT_FALSE(roomFinder.IsEnablePath(room.Map(), 1, 4, 6, 4));
        roomFinder.CalcRoute(route, room.Map(), 1, 4, 6, 4);
        ASSERT_EQ(route.size(), 6u);
        EXPECT_EQ(route.front()->X, 1);
        EXPECT_EQ(route.back()->X, 6);

        maptest::PaintedFloor far({std::string(204, '#'), "#" + std::string(202, '+') + "#", std::string(204, '#')});
        PathFinder farFinder(far.Map());
        farFinder.CalcRoute(route, far.Map(), 1, 1, 202, 1);
        ASSERT_EQ(route.size(), 1u);
        EXPECT_EQ(route[0]->X, 202);
    }
    {
        maptest::PaintedFloor painted({"#####", "#...#", "#####"});
        PathFinder finder(painted.Map());
        std::vector<PathNode*> route;
        finder.CalcRoute(route, painted.Map(), 2, 1, 2, 1);
        ASSERT_EQ(route.size(), 1u);
        EXPECT_EQ(route[0]->X, 2);
    }
}

TEST(PathFinder, OccupiedCellCostsFiveAndResetsLeaveNoTrace) {
    maptest::PaintedFloor painted({"######", "#.o..#", "######"});
    MapObject& map = painted.Map();
    PathFinder finder(map);
    std::vector<PathNode*> route;
    finder.CalcRoute(route, map, 1, 1, 4, 1);
    ASSERT_EQ(route.size(), 4u);
    EXPECT_EQ(route[1]->Cost, 5);
    EXPECT_EQ(route[2]->Cost, 6);
    // Once the cell is free again a new search must not see the old costs.
    map.MapLayer().GetMapChip(2, 1).SetChipType(MapChip::ChipType::None);
    finder.CalcRoute(route, map, 1, 1, 4, 1);
    EXPECT_EQ(route[1]->Cost, 1);
    // Walls stay disabled through every reset.
    EXPECT_EQ(finder.NodeMap().GetNode(0, 0).Status, PathNode::NodeStatus::Disable);
    finder.NodeMap().Reset();
    EXPECT_EQ(finder.NodeMap().GetNode(0, 0).Status, PathNode::NodeStatus::Disable);
    EXPECT_EQ(finder.NodeMap().GetNode(1, 1).Status, PathNode::NodeStatus::None);
}

TEST(PathFinder, SidesOfEveryFacing) {
    struct Row {
        Stick Facing, Left, Right, Back, TopLeft, TopRight, BottomLeft, BottomRight;
    };
    const Row rows[] = {
        {Stick::Left, Stick::Bottom, Stick::Top, Stick::Right, Stick::BottomLeft, Stick::TopLeft, Stick::BottomRight,
         Stick::TopRight},
        {Stick::Right, Stick::Top, Stick::Bottom, Stick::Left, Stick::TopRight, Stick::BottomRight, Stick::TopLeft,
         Stick::BottomLeft},
        {Stick::Top, Stick::Left, Stick::Right, Stick::Bottom, Stick::TopLeft, Stick::TopRight, Stick::BottomLeft,
         Stick::BottomRight},
        {Stick::Bottom, Stick::Right, Stick::Left, Stick::Top, Stick::BottomRight, Stick::BottomLeft, Stick::TopRight,
         Stick::TopLeft},
        {Stick::TopLeft, Stick::BottomLeft, Stick::TopRight, Stick::BottomRight, Stick::Left, Stick::Top, Stick::Bottom,
         Stick::Right},
        {Stick::TopRight, Stick::TopLeft, Stick::BottomRight, Stick::BottomLeft, Stick::Top, Stick::Right, Stick::Left,
         Stick::Bottom},
        {Stick::BottomLeft, Stick::BottomRight, Stick::TopLeft, Stick::TopRight, Stick::Bottom, Stick::Left,
         Stick::Right, Stick::Top},
        {Stick::BottomRight, Stick::TopRight, Stick::BottomLeft, Stick::TopLeft, Stick::Right, Stick::Bottom,
         Stick::Top, Stick::Left},
        {Stick::Fail, Stick::Newtral, Stick::Newtral, Stick::Newtral, Stick::Newtral, Stick::Newtral, Stick::Newtral,
         Stick::Newtral},
        {Stick::Newtral, Stick::Newtral, Stick::Newtral, Stick::Newtral, Stick::Newtral, Stick::Newtral,
         Stick::Newtral, Stick::Newtral},
    };
    for (const Row& r : rows) {
        const int f = static_cast<int>(r.Facing);
        EXPECT_EQ(PathFinder::TopSide(r.Facing), r.Facing) << f;
        EXPECT_EQ(PathFinder::LeftSide(r.Facing), r.Left) << f;
        EXPECT_EQ(PathFinder::RightSide(r.Facing), r.Right) << f;
        EXPECT_EQ(PathFinder::BackSide(r.Facing), r.Back) << f;
        EXPECT_EQ(PathFinder::TopLeftSide(r.Facing), r.TopLeft) << f;
        EXPECT_EQ(PathFinder::TopRightSide(r.Facing), r.TopRight) << f;
        EXPECT_EQ(PathFinder::BottomLeftSide(r.Facing), r.BottomLeft) << f;
        EXPECT_EQ(PathFinder::BottomRightSide(r.Facing), r.BottomRight) << f;
    }
}

namespace {
// Records the size of each integer draw and answers with a fixed index.
class SizeRecorder : public platform::RandomGenerator {
public:
    explicit SizeRecorder(int pick) : _pick(pick) {}
    int Range(int a, int b) override {
        Sizes.push_back(b - a);
        return a + _pick;
    }
    float Range(float a, float) override { return a; }
    std::vector<int> Sizes;

private:
    int _pick;
};
}  // namespace

TEST(PathFinder, RoamingWeights) {
    struct Case {
        const char* Name;
        std::vector<std::string> Rows;  // the mover stands on 'S' (or 's' on a street)
        Stick Facing;
        bool Street;  // CalcSearchStreet instead of CalcSearch
        int Entries;
        Stick First;  // the entry at index 0
    };
    const Case cases[] = {
        // 50 + 30 + 30 + 20 + 20 + 1 + 1 + 1.
        {"open room facing top", {"#####", "#...#", "#.S.#", "#...#", "#####"}, Stick::Top, false, 153, Stick::Right},
        // A street on the left: 30 + 10; the corner cells on the left are walls.
        {"street to the left", {"######", "##...#", "#+S..#", "##...#", "######"}, Stick::Top, false, 30 + 40 + 50 + 1 + 20 + 1,
         Stick::Right},
        // A street ahead: 50 + 10 is capped at 50.
        {"street ahead", {"#####", "##+##", "#.S.#", "#...#", "#####"}, Stick::Top, false, 50 + 30 + 30 + 1 + 1 + 1, Stick::Right},
        // No facing: only street candidates weigh, with the bonus alone.
        {"no facing", {"#####", "##+##", "#.S.#", "#...#", "#####"}, Stick::Newtral, false, 10, Stick::Top},
        {"boxed in", {"###", "#S#", "###"}, Stick::Top, false, 0, Stick::Newtral},
        {"street ahead open", {"#######", "#s+++##", "#######"}, Stick::Right, true, 50, Stick::Right},
        {"street dead end", {"#######", "#++++s#", "#######"}, Stick::Right, true, 1, Stick::Left},
    };
    for (const Case& c : cases) {
        std::vector<std::string> terrain = c.Rows;
        for (std::string& row : terrain)
            for (char& ch : row) ch = ch == 'S' ? '.' : (ch == 's' ? '+' : ch);
        maptest::PaintedFloor painted(terrain);
        const Cell s = FindEither(c.Rows, 'S', 's');
        auto recorder = std::make_shared<SizeRecorder>(0);
        testsupport::ScopedRandom scope(recorder);
        PathFinder finder(painted.Map());
        const Stick result = c.Street ? finder.CalcSearchStreet(painted.Map(), s.X, s.Y, c.Facing)
                                      : finder.CalcSearch(painted.Map(), s.X, s.Y, c.Facing);
        EXPECT_EQ(result, c.First) << c.Name;
        if (c.Entries == 0) {
            EXPECT_TRUE(recorder->Sizes.empty()) << c.Name;
        } else {
            ASSERT_EQ(recorder->Sizes.size(), 1u) << c.Name;
            EXPECT_EQ(recorder->Sizes[0], c.Entries) << c.Name;
        }
    }
}
