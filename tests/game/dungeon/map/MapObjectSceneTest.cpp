// The floor object in a scene: tiles, fog masks, room reveal, lighting and
// the end of a failed attempt.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>

#include "game/dungeon/engine/objects/ItemManager.h"
#include "game/dungeon/engine/objects/ItemObject.h"
#include "game/dungeon/map/MapMaker.h"
#include "game/dungeon/map/MapMask.h"
#include "game/dungeon/map/ModelBridge.h"
#include "game/dungeon/map/TileObject.h"
#include "platform/object/World.h"
#include "tests/support/FloorSceneTest.h"
#include "support/KernelTest.h"
#include "support/ScriptedRandom.h"
#include "tests/game/dungeon/map/MapTestUtil.h"

namespace {

using platform::Color;

// Remembers the last light and field of view and counts the lights and the per-frame calls.
class LightProbe : public ModelBridge {
    PLATFORM_REGISTRABLE(LightProbe);

public:
    // Counts calls as well as keeping the colour, so a test can tell a tile written again with the
    // same light from one that was not written.
    void SetLight(const Color& c) override { ++Lights, Light = c; }
    void SetFov(bool close) override { Closed = close; }
    void Execute() override { ++Executes; }
    int Lights = 0;
    int Executes = 0;
    Color Light;
    // Starts closed, so a tile that never receives SetFov reads as out of view.
    bool Closed = true;
};

}  // namespace

// The template text in ProbeMap names the component by this string, so the two must stay the same.
PLATFORM_REGISTER_COMPONENT(LightProbe, "LightProbe") {
    type.Base<ModelBridge>();
}

namespace {

// Wraps one arrangement in a floor record; callers that need item lists reach it again through
// Arranges.front().
std::shared_ptr<FloorJsonData> Floor(const maptest::Arrange& a) {
    auto floor = std::make_shared<FloorJsonData>();
    floor->Arranges.push_back(maptest::MakeArrange(a));
    return floor;
}

// A 24 by 20 grid with three to six rooms, big enough to give the tests a second room and a
// street. The argument sets just the number of status items; 0 gives a floor without them.
maptest::Arrange Rooms(int status = 3) {
    maptest::Arrange a;
    a.Width = 24;
    a.Height = 20;
    a.MinAreaSize = 6;
    a.MinRoomSize = 3;
    a.MinRoom = 3;
    a.MaxRoom = 6;
    a.StatusItems = status;
    return a;
}

// Walks the object tree from the world's roots and counts live objects with exactly this name. The
// lambda receives itself as a parameter because a lambda held in an auto variable cannot name
// itself in its own body.
int CountNamed(const std::string& name) {
    int n = 0;
    auto visit = [&](auto& self, platform::GameObject* o) -> void {
        // Returns before the children are visited, so everything below an object that is being
        // destroyed is left out too.
        if (o->IsDestroyPending()) return;
        n += o->Name() == name;
        for (auto* child : o->Children()) self(self, child);
    };
    for (auto* root : platform::World::Roots()) visit(visit, root);
    return n;
}

class MapObjectSceneTest : public testsupport::FloorSceneTest {
protected:
    // A cell of the given kind that is not in `room` (any room for -1).
    const MapChip* FindCell(MapChip::ChipType type, int otherThanRoom = -2) {
        // Takes the first match in grid order. The default of -2 is compared with room ids like
        // any other value, so it excludes nothing as long as no cell carries that id.
        for (const MapChip& c : scene->Map->MapData().GetMapChips())
            if (c.Type == type && c.RoomId != otherThanRoom) return &c;
        // Depends on the drawn layout, so callers assert on the result before using it.
        return nullptr;
    }
    // A map of unlit rooms whose tiles are light probes, made without a scene.
    MapObject* ProbeMap() {
        // One object with one LightProbe: this is what lets the lighting tests cast a tile's
        // Model() to LightProbe.
        auto probe = platform::Template::Parse(
            "Test/Probe", R"({"objects": [{"name": "Probe", "components": [{"type": "LightProbe"}]}]})");
        if (probe == nullptr) return nullptr;
        auto* map = platform::GameObject::Create("Dungeon")->AddComponent<MapObject>();
        // The same template goes in for both kinds of tile, so the casts hold for TileObjects()
        // and WallObjects() alike. It has to be set before Initialize, which makes the tiles.
        map->SetTemplates(probe, probe);
        // The map keeps pointing at its floor record.
        probeFloor = maptest::MakeFloor(Rooms(0));
        const bool made =
            map->Initialize(DungeonJsonData::MapPattern::Ptn3, nullptr, *probeFloor, MapObject::DebugOption{});
        // Failure is reported as null because gtest's ASSERT macros return without a value and
        // cannot be used in a function that returns a pointer. The tests assert on the result
        // instead.
        return made ? map : nullptr;
    }
    // Owned by the fixture so that the record outlives ProbeMap and is still there while frames
    // run. A second ProbeMap call in the same test would free the record the first map points at.
    std::unique_ptr<FloorData> probeFloor;
};

TEST_F(MapObjectSceneTest, EveryWalkableCellHasAFloorTileAndEveryWallCellAWallTile) {
    // The seed has to be in place before Build, since the layout is drawn there.
    testsupport::ScopedRandom seed(11);
    ASSERT_TRUE(scene->Build(nullptr, Floor(Rooms())));
    MapObject& map = *scene->Map;
    ::MapData& grid = map.MapData();
    int walkable = 0, walls = 0;
    for (const MapChip& c : grid.GetMapChips()) {
        walkable += c.IsWalkable();
        // A blocked cell counts only if IsWall accepts it as well: solid cells with nothing
        // walkable around them, diagonals included, get no tile and must not be expected.
        walls += !c.IsWalkable() && MapObject::IsWall(c.X, c.Y, grid);
    }
    EXPECT_EQ(map.TileCount(), walkable);
    EXPECT_EQ(static_cast<int>(map.TileObjects().size()), walkable);
    // Ptn1: about one wall cell in five also carries a tree, whose tile joins the wall list.
    const int trees = static_cast<int>(map.WallObjects().size()) - walls;
    // Wide bounds around one in five, so a changed draw order does not break the test. With 200
    // walls about 40 trees are expected and 21 to 59 are accepted.
    EXPECT_GT(trees, walls / 10);
    EXPECT_LT(trees, walls * 3 / 10);
    for (TileObject* tile : map.TileObjects()) {
        // A tile's Z is the grid's y: the floor lies in the world's x-z plane.
        ASSERT_TRUE(grid.GetMapChip(tile->X, tile->Z).IsWalkable());
        EXPECT_FALSE(tile->Open) << "tiles start closed";
        EXPECT_EQ(tile->gameObject()->Parent(), map.gameObject());
    }
    scene->Frame();
    EXPECT_TRUE(map.IsInitialized());
}

TEST_F(MapObjectSceneTest, EnteringARoomRevealsItAndMasksEachCellOnce) {
    testsupport::ScopedRandom seed(5);
    ASSERT_TRUE(scene->Build(nullptr, Floor(Rooms())));
    MapObject& map = *scene->Map;
    MapMask* masks = map.GetMapMask();
    ASSERT_NE(masks, nullptr);
    ASSERT_NE(masks->MaskCurrent(), nullptr) << "resident sprites: the masks exist at once";
    const MapChip* start = map.MapPlace()->StartChip;
    const int room = start->RoomId;
    const int cells = static_cast<int>(map.MapMaker()->FindRoom(room).size());
    const MapChip* street = FindCell(MapChip::ChipType::Street);
    // Excluding the start room guarantees a second room, whose masks can be told apart from the
    // first one's.
    const MapChip* other = FindCell(MapChip::ChipType::Room, room);
    ASSERT_NE(street, nullptr);
    ASSERT_NE(other, nullptr);
    const int otherCells = static_cast<int>(map.MapMaker()->FindRoom(other->RoomId).size());

    // One move of the player and the totals expected after it. The steps run on the same map, so
    // each expectation builds on the steps before it and the order matters.
    struct Step {
        const char* What;
        const MapChip* Cell;
        int Masks;
        int RoomCache;
    };
    // With 20 cells in the start room and 15 in the other, the mask counts run 20, 20, 0, 20, 35.
    // The last is a sum because the player goes from room to room without a frame on a street,
    // which is what clears the masks.
    const Step steps[] = {
        {"entering the start room", start, cells, room},
        {"staying adds nothing", start, cells, room},
        {"a street removes the room's masks", street, 0, -1},
        {"walking back masks the room again", start, cells, room},
        {"another room replaces nothing", other, cells + otherCells, other->RoomId},
    };
    for (const Step& s : steps) {
        scene->MovePlayer(s.Cell->X, s.Cell->Y);
        // Moving only places the player; the map notices the new cell during the frame.
        scene->Frame();
        EXPECT_EQ(masks->MaskCount(), s.Masks) << s.What;
        EXPECT_EQ(map.RoomIdCache(), s.RoomCache) << s.What;
    }
    // The player now stands in the other room, so this also shows that a room stays revealed after
    // it is left.
    for (MapChip* c : map.MapMaker()->FindRoom(room)) EXPECT_EQ(c->Visible, MapChip::VisibleType::Open);
    for (TileObject* t : map.TileObjects())
        if (map.MapData().GetMapChip(t->X, t->Z).RoomId == room) {
            EXPECT_TRUE(t->Open) << "coloured open";
        }
    EXPECT_EQ(street->Visible, MapChip::VisibleType::Close) << "a street cell's flag is left alone";

    // The reveal skill masks every cell once; afterwards streets keep the masks.
    map.FullOpenRemyra(scene->Engine);
    // Wall cells count too. The cells of the two rooms visited last already have masks, so a total
    // equal to the grid size means the reveal added just the missing ones.
    const int all = map.MapData().Width() * map.MapData().Height();
    EXPECT_EQ(masks->MaskCount(), all);
    map.FullOpenRemyra(scene->Engine);
    EXPECT_EQ(masks->MaskCount(), all) << "a second reveal does nothing";
    // The same move emptied the masks in the third step above; after the reveal it must not.
    scene->MovePlayer(street->X, street->Y);
    scene->Frame();
    EXPECT_EQ(masks->MaskCount(), all);
}

TEST_F(MapObjectSceneTest, ItemsOfARoomShowOutsideTheFogOnceItIsEntered) {
    testsupport::ScopedRandom seed(8);
    auto floor = Floor(Rooms(6));
    // The lists go into the arrangement inside the floor record, and must be there before Build
    // places the items.
    scene->LendItemLists(*floor->Arranges.front());
    ASSERT_TRUE(scene->Build(nullptr, floor));
    MapObject& map = *scene->Map;
    const auto items = map.MapPlace()->ItemManager().Items();
    ASSERT_EQ(items.size(), 6u) << "every placed item has its object";
    const int room = map.MapPlace()->StartChip->RoomId;
    // Reads how the item's sprite reacts to the fog masks. It relies on each item having a child
    // named "Sprite" with a renderer, since neither lookup is checked.
    auto interaction = [](ItemObject* item) {
        return item->gameObject()->Find("Sprite")->GetComponent<platform::SpriteRenderer>()->maskInteraction;
    };
    for (ItemObject* item : items) {
        // No frame has run yet, so items in the start room are still hidden by the fog like the
        // others.
        EXPECT_EQ(interaction(item), platform::SpriteMaskInteraction::VisibleInsideMask);
        EXPECT_EQ(item->RoomId, map.MapData().GetMapChip(item->X, item->Y).RoomId);
        EXPECT_EQ(item->gameObject()->Parent(), map.gameObject());
    }
    scene->Frame();
    std::set<int> rooms;
    for (ItemObject* item : items) {
        rooms.insert(item->RoomId);
        // The player has not moved since Build, so the first frame enters the start room and takes
        // just that room's items out of the fog.
        const auto expected = item->RoomId == room ? platform::SpriteMaskInteraction::None
                                                   : platform::SpriteMaskInteraction::VisibleInsideMask;
        EXPECT_EQ(interaction(item), expected) << "item in room " << item->RoomId;
    }
    EXPECT_EQ(scene->Engine.GetAllObjects().size(), items.size());
    int inStart = 0;
    for (ItemObject* item : items) inStart += item->RoomId == room;
    // Guards the loop above: with all items on one side, one of its two expected values would
    // never be tested. If a change to the generation trips this, another seed is needed.
    ASSERT_GT(inStart, 0) << "the seed puts items in and out of the start room";
    ASSERT_LT(inStart, 6);
    EXPECT_EQ(static_cast<int>(scene->Engine.FindObjectByRoomId(room).size()), inStart);
}

TEST_F(MapObjectSceneTest, LightFallsFromTheCentreToTheAmbientLevel) {
    testsupport::ScopedRandom seed(3);
    MapObject* map = ProbeMap();
    ASSERT_NE(map, nullptr);
    int walls = 0;
    for (const MapChip& c : map->MapData().GetMapChips())
        walls += !c.IsWalkable() && MapObject::IsWall(c.X, c.Y, map->MapData());
    EXPECT_EQ(static_cast<int>(map->WallObjects().size()), walls) << "Ptn3 has no trees";
    GameEngine engine;
    engine.SetMapObject(map);
    auto* player = platform::GameObject::Create("Player")->AddComponent<BasicObject>();
    const MapChip* start = map->MapPlace()->StartChip;
    // Position and target are set together, so the player stands on the cell instead of being on
    // the way to another.
    player->X = player->TargetX = start->X;
    player->Y = player->TargetY = start->Y;
    // Puts the light on the start cell at once, with the grid's y going to the world's z. The
    // cases below measure from that cell, so the light must be centred there.
    map->SetInitPlayerPosition(platform::Vector3(static_cast<float>(start->X), 0, static_cast<float>(start->Y)));
    // The radius changes a little each frame, so many frames are run to let it settle before
    // levels are compared.
    for (int i = 0; i < 300; ++i) map->Execute(engine, *player);
    // The radius aims at 6 in a room; the float steps stop just short, so 5 cells light.
    ASSERT_EQ(static_cast<int>(map->NowRange()), 5);

    // Looks through the floor tiles first and then the walls; null means the cell has no tile of
    // either kind.
    auto probeAt = [&](int x, int z) -> LightProbe* {
        for (TileObject* t : map->TileObjects())
            if (t->X == x && t->Z == z) return static_cast<LightProbe*>(t->Model());
        for (TileObject* t : map->WallObjects())
            if (t->X == x && t->Z == z) return static_cast<LightProbe*>(t->Model());
        return nullptr;
    };
    struct Case {
        int Dx, Dz;
        float Level;
    };
    // With radius 5 the light loses 0.6 / 5 = 0.12 for each cell of distance: 0.88 at 1, 0.76 at
    // 2. The offset (3, 4) is exactly 5 away and gives 1 - 0.6 = 0.4, the ambient level; (7, 7)
    // lies outside the lit square and has the same level.
    const Case cases[] = {{0, 0, 1.0f}, {1, 0, 0.88f}, {0, -2, 0.76f}, {3, 4, 0.4f}, {-5, 0, 0.4f}, {7, 7, 0.4f}};
    for (const Case& c : cases) {
        LightProbe* p = probeAt(start->X + c.Dx, start->Y + c.Dz);
        if (p == nullptr) continue;  // no tile on that cell
        EXPECT_NEAR(p->Light.r, c.Level, 1e-5f) << c.Dx << "," << c.Dz;
    }
    for (TileObject* t : map->TileObjects()) {
        const bool sameRoom = map->MapData().GetMapChip(t->X, t->Z).RoomId == start->RoomId;
        EXPECT_EQ(static_cast<LightProbe*>(t->Model())->Closed, !sameRoom) << "in view: the player's room";
    }

    // Another frame: tiles outside the lit square keep their light and are not written.
    std::map<TileObject*, int> before;
    // Counts are compared rather than colours, because writing the same light again would not show
    // in the colour.
    for (TileObject* t : map->TileObjects()) before[t] = static_cast<LightProbe*>(t->Model())->Lights;
    map->Execute(engine, *player);
    for (TileObject* t : map->TileObjects()) {
        // The lit area is a square, so a tile is far as soon as either axis is more than 5 away,
        // whatever the straight distance. Nothing is asserted for tiles inside it.
        const bool far = std::abs(t->X - start->X) > 5 || std::abs(t->Z - start->Y) > 5;
        const int writes = static_cast<LightProbe*>(t->Model())->Lights - before[t];
        if (far) {
            EXPECT_EQ(writes, 0) << t->X << "," << t->Z;
        }
    }
}

// A frame writes only the tiles whose light or view moved; each input of the
// lighting must still reach every tile in the frame it changes: the light's
// position and radius, the player's room, the reveal, tiles lit from outside.
// The player's room is revealed; every revealed floor tile runs once a
// frame, the others not at all.
TEST_F(MapObjectSceneTest, EachFrameLeavesEveryTileAsAFullRelightWould) {
    testsupport::ScopedRandom seed(3);
    MapObject* map = ProbeMap();
    ASSERT_NE(map, nullptr);
    GameEngine engine;
    engine.SetMapObject(map);
    auto* player = platform::GameObject::Create("Player")->AddComponent<BasicObject>();
    const ::MapData& grid = map->MapData();
    const MapChip* start = map->MapPlace()->StartChip;
    const MapChip *street = nullptr, *other = nullptr;
    for (const MapChip& c : grid.GetMapChips()) {
        if (!street && c.Type == MapChip::ChipType::Street) street = &c;
        if (!other && c.Type == MapChip::ChipType::Room && c.RoomId != start->RoomId) other = &c;
    }
    ASSERT_NE(street, nullptr);
    ASSERT_NE(other, nullptr);
    const MapChip* neighbour = nullptr;
    // The first walkable cell among the four direct neighbours wins. IsInside comes first in the
    // condition so that GetMapChip is never asked for a cell off the grid.
    for (const auto& [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        if (!neighbour && grid.IsInside(start->X + dx, start->Y + dz) &&
            grid.GetMapChip(start->X + dx, start->Y + dz).IsWalkable())
            neighbour = &grid.GetMapChip(start->X + dx, start->Y + dz);
    ASSERT_NE(neighbour, nullptr);
    // Moves the player alone. The light and its radius follow over the next Execute calls, which
    // is what the steps below observe.
    auto stand = [&](const MapChip& c) {
        player->X = player->TargetX = c.X;
        player->Y = player->TargetY = c.Y;
    };
    stand(*start);
    map->SetInitPlayerPosition(platform::Vector3(static_cast<float>(start->X), 0, static_cast<float>(start->Y)));

    // The light every tile would have after setting them all: ambient but the
    // square of the radius around the light, falling from 1 at its centre.
    auto expectedLight = [&](int x, int z) {
        // Position and radius are read back from the map, so the expected value follows the light
        // while it is still moving.
        const platform::Vector3 pos = map->PrePlayerPosition();
        const int r = static_cast<int>(map->NowRange());
        // The lower bound is truncated and clamped to 0, the upper one is exclusive and keeps its
        // fraction. At x = 10 with radius 5 columns 5 to 15 are lit; at 10.25 the limit is 16.25,
        // so column 16 joins in while the light is between cells.
        const bool lit = x >= std::max(0, static_cast<int>(pos.x) - r) &&
                         static_cast<float>(x) < pos.x + static_cast<float>(r) + 1.0f &&
                         z >= std::max(0, static_cast<int>(pos.z) - r) &&
                         static_cast<float>(z) < pos.z + static_cast<float>(r) + 1.0f;
        if (!lit) return 0.4f;
        // Capped at the radius so that the corners of the square do not fall below ambient: 5
        // cells off on both axes is about 7.07 away, counts as 5 and gives 0.4.
        const float d = std::min(
            platform::Vector3::Distance(platform::Vector3(static_cast<float>(x), 0, static_cast<float>(z)), pos),
            static_cast<float>(r));
        // The result is compared with ==, so even a rearrangement that is equal on paper could
        // round differently and fail the test.
        return 1.0f - 0.6f / static_cast<float>(r) * d;
    };
    // Execute counts seen at the previous check. A probe seen for the first time starts from 0, so
    // the first check must follow the very first frame.
    std::map<const LightProbe*, int> runs;
    // Returns the number of mismatches and describes the first in `first`. In each test wrong++ is
    // reached only after a mismatch: it counts every one but lets just the first write the text.
    auto wrongTiles = [&](std::string& first) {
        const int room = grid.GetMapChip(player->X, player->Y).RoomId;
        int wrong = 0;
        for (TileObject* t : map->TileObjects()) {
            const auto* p = static_cast<LightProbe*>(t->Model());
            if (room >= 1 && grid.GetMapChip(t->X, t->Z).RoomId == room && !t->Open && wrong++ == 0)
                first = "floor " + std::to_string(t->X) + "," + std::to_string(t->Z) + " of the player's room is closed";
            // exchange stores the new count and returns the old one, leaving the runs since the
            // last check. The lambda must therefore be called exactly once per Execute: after two
            // frames an open tile would show 2 and be reported.
            const int ran = p->Executes - std::exchange(runs[p], p->Executes);
            if (ran != (t->Open ? 1 : 0) && wrong++ == 0)
                first = "floor " + std::to_string(t->X) + "," + std::to_string(t->Z) + (t->Open ? " open" : " closed") +
                        " ran " + std::to_string(ran) + " times";
        }
        for (bool wall : {false, true})
            for (TileObject* t : wall ? map->WallObjects() : map->TileObjects()) {
                const auto* p = static_cast<LightProbe*>(t->Model());
                // Compares ids alone, so when the player is on a street, tiles with the same room
                // id as that street cell count as in view. After the reveal nothing is closed.
                const bool closed = !(map->IsFullOpenRemyra() || grid.GetMapChip(t->X, t->Z).RoomId == room);
                const float light = expectedLight(t->X, t->Z);
                // All three channels are checked so that a tint left by SetAllLight or SetLight is
                // caught. The view flag is compared for floor tiles only.
                if (p->Light.r == light && p->Light.g == light && p->Light.b == light && (wall || p->Closed == closed))
                    continue;
                if (wrong++ == 0) {
                    std::ostringstream text;
                    // Nine significant digits tell any two different floats apart; with the
                    // default six a mismatch could print two equal numbers.
                    text.precision(9);
                    text << (wall ? "wall " : "floor ") << t->X << "," << t->Z << ": light " << p->Light.r << " for "
                         << light << (wall ? "" : p->Closed ? ", closed" : ", in view");
                    first = text.str();
                }
            }
        return wrong;
    };

    // Change runs once, then Frames frames follow with a full check after each, so the states in
    // between are tested as well as the settled one.
    struct Step {
        const char* What;
        std::function<void()> Change;
        int Frames;
    };
    // The steps share one map and run in order. The reveal stays in force once made, so the steps
    // that need rooms out of view have to come before it.
    const Step steps[] = {
        {"the light settles in the start room", [] {}, 200},
        {"one step: the light moves a little each frame", [&] { stand(*neighbour); }, 60},
        {"a street: the radius shrinks, the view leaves the room", [&] { stand(*street); }, 120},
        {"another room: the radius grows, its view opens", [&] { stand(*other); }, 120},
        {"every tile lit from outside is taken back", [&] { map->SetAllLight(Color(1, 0, 0, 1), -1); }, 2},
        {"one cell lit from outside is taken back",
         [&] { map->SetLight(start->X, start->Y, Color(0, 1, 0, 1)); }, 2},
        {"the reveal puts every tile in view", [&] { map->FullOpenRemyra(engine); }, 30},
        {"a street after the reveal keeps the wide light", [&] { stand(*street); }, 60},
    };
    for (const Step& s : steps) {
        s.Change();
        for (int frame = 0; frame < s.Frames; ++frame) {
            map->Execute(engine, *player);
            std::string first;
            const int wrong = wrongTiles(first);
            ASSERT_EQ(wrong, 0) << s.What << ", frame " << frame << ": " << first;
        }
    }
}

// The tiles of a floor change are made a batch a frame: the same tiles as at
// once, none before the first batch, none beyond a batch a call (the count
// of those left going down by each batch), and no draw of the rules'
// generator among them.
TEST_F(MapObjectSceneTest, DeferredTilesAreTheImmediateOnesMadeInBatchesWithoutDraws) {
    auto floor = maptest::MakeFloor(Rooms());
    using Tiles = std::multiset<std::tuple<int, int, bool, float>>;
    // Reduces a map to cell, kind and rotation, independent of the order in which tiles were made.
    // It is a multiset because a tree and its wall share a cell and a list, and a set would merge
    // them if their angles matched too.
    auto tilesOf = [](MapObject& map) {
        Tiles tiles;
        for (bool wall : {false, true})
            for (TileObject* t : wall ? map.WallObjects() : map.TileObjects())
                tiles.emplace(t->X, t->Z, wall, t->transform()->LocalEulerAngles().y);
        return tiles;
    };
    // Seeds afresh for each mode, then takes one more draw after Initialize. That draw matches
    // between the modes only if both used up the generator to the same point, so it exposes an
    // extra or missing draw.
    auto build = [&](MapObject::TileBuild mode, int* nextDraw) {
        testsupport::ScopedRandom seed(8);
        MapObject* map = nullptr;
        MapObject::Instantiate(DungeonJsonData::MapPattern::Ptn1, [&](MapObject* m) { map = m; });
        EXPECT_NE(map, nullptr);
        if (map == nullptr) return map;
        EXPECT_TRUE(map->Initialize(DungeonJsonData::MapPattern::Ptn1, nullptr, *floor, MapObject::DebugOption{}, mode));
        *nextDraw = platform::Random::Range(0, 1 << 30);
        return map;
    };
    int immediateDraw = 0, deferredDraw = 0;
    MapObject* immediate = build(MapObject::TileBuild::Immediate, &immediateDraw);
    ASSERT_NE(immediate, nullptr);
    const Tiles expected = tilesOf(*immediate);
    ASSERT_FALSE(expected.empty());
    // Asking a finished map for more is allowed and reports done straight away.
    EXPECT_TRUE(immediate->BuildTiles(1)) << "nothing is left to make";
    EXPECT_EQ(immediate->TilesLeft(), 0u);
    platform::Object::Destroy(immediate->gameObject());
    // Destruction is carried out by the step, so the first map is gone before the second is made.
    platform::Headless::Step();

    MapObject* deferred = build(MapObject::TileBuild::Deferred, &deferredDraw);
    ASSERT_NE(deferred, nullptr);
    EXPECT_EQ(deferredDraw, immediateDraw) << "the tile pass drew the same";
    EXPECT_TRUE(deferred->TileObjects().empty());
    EXPECT_TRUE(deferred->WallObjects().empty());
    constexpr int kBatch = 50;
    int calls = 0;
    size_t made = 0;
    bool done = false;
    // Records the draws made while it is installed. It is in force for the batches alone, so what
    // it holds afterwards can come only from BuildTiles.
    auto watch = std::make_shared<testsupport::ScriptedRandom>();
    {
        testsupport::ScopedRandom watching(watch);
        // The call limit ends the loop if BuildTiles never reports done; the check after the loop
        // then fails instead of the test hanging.
        while (!done && calls < 1000) {
            const size_t left = deferred->TilesLeft();
            ASSERT_GT(left, 0u);
            done = deferred->BuildTiles(kBatch);
            // With 120 left, batches of 50 leave 70, 20 and 0. The min keeps the unsigned
            // subtraction from wrapping on the last, partial batch.
            EXPECT_EQ(deferred->TilesLeft(), left - std::min(left, static_cast<size_t>(kBatch)));
            EXPECT_EQ(done, deferred->TilesLeft() == 0);
            ++calls;
            const size_t now = deferred->TileObjects().size() + deferred->WallObjects().size();
            // A tree comes with its wall: at most two objects a planned tile.
            EXPECT_LE(now - made, static_cast<size_t>(2 * kBatch));
            made = now;
        }
    }
    EXPECT_TRUE(done);
    // Makes sure the floor is large enough to be spread over several batches; a single big one
    // would prove little.
    EXPECT_GT(calls, 2);
    EXPECT_TRUE(watch->IntDraws.empty());
    EXPECT_EQ(watch->FloatDraws, 0);
    EXPECT_EQ(tilesOf(*deferred), expected);
    deferred->Execute(scene->Engine, *platform::GameObject::Create("Player")->AddComponent<BasicObject>());
    EXPECT_TRUE(deferred->IsInitialized());
}

TEST_F(MapObjectSceneTest, AFailedAttemptLeavesNothingBehind) {
    // Far more items than the one small room holds: every attempt fails at the
    // equipment after the status items were placed.
    maptest::Arrange a;
    a.Width = 8;
    a.Height = 8;
    a.MinAreaSize = 6;
    a.MinRoomSize = 3;
    a.MaxRoom = 1;
    a.StatusItems = 4;
    a.EquipItems = 40;
    auto arrange = maptest::MakeArrange(a);
    // Lends the lists before the arrangement goes into the floor record, so the failure comes from
    // lack of room and not from missing lists.
    scene->LendItemLists(*arrange);
    auto floor = maptest::MakeFloor(arrange);
    testsupport::ScopedRandom seed(2);
    MapObject* map = nullptr;
    MapObject::Instantiate(DungeonJsonData::MapPattern::Ptn1, [&](MapObject* m) { map = m; });
    ASSERT_NE(map, nullptr);
    // A false result leaves the map object and the items placed so far in existence; clearing them
    // up is the caller's job, done below.
    ASSERT_FALSE(map->Initialize(DungeonJsonData::MapPattern::Ptn1, nullptr, *floor, MapObject::DebugOption{}));
    EXPECT_GE(map->MapPlace()->ItemManager().Items().size(), 4u) << "items placed before the failing kind";
    // Shows that the name is right and that there is something to clean up; without it the zero
    // counts at the end could pass for nothing.
    EXPECT_GT(CountNamed("Item"), 0);
    // Dispose is called while the map object still exists, then the object itself is destroyed and
    // a step carries that out.
    map->Dispose();
    platform::Object::Destroy(map->gameObject());
    platform::Headless::Step();
    for (const char* name : {"Dungeon", "Item", "Floor", "Wall", "Tree", "Shadow"}) EXPECT_EQ(CountNamed(name), 0) << name;
}

TEST_F(MapObjectSceneTest, TreesArrivingAfterTheFloorIsGoneAreNotMade) {
    testsupport::ScopedRandom seed(4);
    auto floor = maptest::MakeFloor(Rooms(0));
    MapObject* map = nullptr;
    MapObject::Instantiate(DungeonJsonData::MapPattern::Ptn1, [&](MapObject* m) { map = m; });
    ASSERT_NE(map, nullptr);
    // From here on assets arrive two frames after they are asked for.
    platform::Resources::SetAsyncLatency(2);
    // Succeeds although the trees have not arrived: the map does not wait for them. The map object
    // itself was obtained before the delay was set, so its callback had already run.
    ASSERT_TRUE(map->Initialize(DungeonJsonData::MapPattern::Ptn1, nullptr, *floor, MapObject::DebugOption{}));
    EXPECT_EQ(CountNamed("Tree"), 0) << "still loading";
    platform::Object::Destroy(map->gameObject());
    // Five frames are more than the delay of two, so the pending load has time to arrive and find
    // its floor gone.
    platform::Headless::StepFrames(5);
    EXPECT_EQ(CountNamed("Tree"), 0);
    EXPECT_EQ(CountNamed("Dungeon"), 0);
}

}  // namespace
