// Every shipped arrangement, built from fixed seeds the way a run builds it,
// reduced to one digest per dungeon: the terrain, the placement, the items
// drawn for it, the tiles with their rotations and trees, and the draw that
// follows. Any change to the number, order or use of the floor's draws, or to
// the tiles made from them, moves a digest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "game/dungeon/engine/objects/ItemManager.h"
#include "game/dungeon/engine/objects/ItemObject.h"
#include "game/dungeon/map/TileObject.h"
#include "game/items/model/ItemData.h"
#include "platform/backend/headless/Headless.h"
#include "platform/object/Transform.h"
#include "support/ScriptedRandom.h"
#include "tests/support/FloorSceneTest.h"

namespace {

class Digest {
public:
    void Add(int64_t v) {
        for (int i = 0; i < 8; ++i) {
            _h ^= static_cast<uint64_t>(v >> (8 * i)) & 0xffu;
            _h *= 0x100000001b3ull;
        }
    }
    void Add(const std::string& s) {
        Add(static_cast<int64_t>(s.size()));
        for (const char c : s) Add(c);
    }
    uint64_t Value() const { return _h; }

private:
    uint64_t _h = 0xcbf29ce484222325ull;
};

void AddMarker(Digest& d, const std::optional<MapArrange>& marker) {
    d.Add(marker.has_value());
    if (marker) d.Add(static_cast<int>(marker->Type)), d.Add(marker->Value);
}

// The rule side of a built floor: what the generator and the placement drew.
void AddPlacedFloor(Digest& d, MapObject& map, int attempts) {
    d.Add(attempts);
    ::MapData& grid = map.MapData();
    d.Add(grid.Width()), d.Add(grid.Height()), d.Add(grid.GetMaxRoomId());
    for (const MapChip& c : grid.GetMapChips()) {
        d.Add(static_cast<int>(c.Type)), d.Add(c.RoomId), d.Add(static_cast<int>(c.Wall));
        AddMarker(d, c.Arrange);
        AddMarker(d, c.ItemArrange);
    }
    MapPlace& place = *map.MapPlace();
    for (const MapChip* c : {place.StartChip, place.EndChip}) d.Add(c->X), d.Add(c->Y);
    for (const auto* list : {&place.EnemyChips(), &place.BossChips()}) {
        d.Add(static_cast<int64_t>(list->size()));
        for (const MapChip* c : *list) d.Add(c->X), d.Add(c->Y);
    }
    for (ItemObject* item : place.ItemManager().Items()) {
        const auto& data = item->GetItemData();
        d.Add(data ? data->SystemName() : std::string("-"));
        d.Add(data ? data->Strong() : -1);
    }
}

// The scene side: every tile by list, cell and quarter turn, in cell order.
void AddTiles(Digest& d, MapObject& map) {
    std::vector<std::tuple<int, int, int, int, std::string>> tiles;
    auto collect = [&](const std::vector<TileObject*>& list, int kind) {
        for (TileObject* t : list) {
            const float yaw = t->transform()->LocalEulerAngles().y;
            tiles.emplace_back(kind, t->X, t->Z, static_cast<int>(std::lround(yaw / 90.0f)) % 4, t->gameObject()->Name());
        }
    };
    collect(map.TileObjects(), 0);
    collect(map.WallObjects(), 1);
    std::sort(tiles.begin(), tiles.end());
    d.Add(static_cast<int64_t>(tiles.size()));
    for (const auto& [kind, x, z, turn, name] : tiles) d.Add(kind), d.Add(x), d.Add(z), d.Add(turn), d.Add(name);
}

class ShippedFloorDigestTest : public testsupport::FloorSceneTest {};

TEST_F(ShippedFloorDigestTest, SeededFloorsOfEveryDungeonStayAsTheyWere) {
    // Recomputed only on purpose: a new digest means every seeded run of the
    // dungeon plays differently.
    const std::map<std::string, uint64_t> expected = {
        {"Dungeon01", 0xfb197a4a68ca523bull},
        {"Dungeon02", 0xb9c2c03d28d59a7dull},
        {"Dungeon03", 0xd5a0f6d5ee170f47ull},
        {"Dungeon04", 0x40e504b54dec86e5ull},
        {"Extra01", 0x325fbae50f1d9e3cull},
    };
    std::map<std::string, Digest> digests;
    for (const testsupport::FloorSample& sample : scene->Samples()) {
        for (const uint32_t seed : {1u, 2u}) {
            Digest& d = digests[sample.Dungeon->SystemName];
            int attempts = 0;
            {
                testsupport::ScopedRandom scope(seed);
                ASSERT_TRUE(scene->Build(sample.Dungeon, sample.Floor, &attempts)) << sample.Label << " seed " << seed;
                AddPlacedFloor(d, *scene->Map, attempts);
                d.Add(platform::Random::Range(0, 1 << 30));
            }
            // Tiles that arrive over later frames are waited for.
            for (int frame = 0; frame < 600 && scene->Map->TileCount() != static_cast<int>(scene->Map->TileObjects().size()); ++frame)
                platform::Headless::Step();
            AddTiles(d, *scene->Map);
            scene->Clear();
            platform::Headless::Step();
        }
    }
    for (const auto& [dungeon, digest] : digests) {
        const auto it = expected.find(dungeon);
        ASSERT_NE(it, expected.end()) << dungeon;
        EXPECT_EQ(digest.Value(), it->second) << dungeon << " 0x" << std::hex << digest.Value();
    }
    EXPECT_EQ(digests.size(), expected.size());
}

}  // namespace
