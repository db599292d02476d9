/*
 * Runs one dungeon floor: it generates the grids, plans and builds the tiles, lights them, reveals
 * rooms and answers movement and range questions. Initialize makes the MapMaker, plans a tile for
 * each walkable cell and each wall cell beside one, and places the contents; BuildTiles then turns
 * the plan into scene objects, at once or in batches. Once all planned floor tiles exist, Execute
 * moves the light, opens cells and updates the fog from the player's cell. Per-cell tables are
 * stored column by column and share their index with the plan's grid. The grid queries read the
 * maker's terrain and object layer, so they need Initialize or DebugInitialize first.
 */
#include "game/dungeon/map/MapObject.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "game/core/CustomResourceSystem.h"
#include "game/core/SoundManager.h"
#include "game/data/ColorCalc.h"
#include "game/data/EquipJsonData.h"
#include "game/data/MasterData.h"
#include "game/data/MoneyJsonData.h"
#include "game/data/SkillJsonData.h"
#include "game/data/StatusJsonData.h"
#include "game/data/UseJsonData.h"
#include "game/dungeon/engine/objects/BasicObject.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/run/GraphicSetting.h"
#include "game/dungeon/map/FloorData.h"
#include "game/dungeon/map/FloorModelBridge.h"
#include "game/dungeon/map/MapMaker.h"
#include "game/dungeon/map/MapMask.h"
#include "game/dungeon/map/MapPlace.h"
#include "game/dungeon/map/PathNode.h"
#include "game/dungeon/map/TileObject.h"
#include "game/dungeon/map/TreeModelBridge.h"
#include "game/dungeon/map/WallModelBridge.h"
#include "game/items/model/StrongCalc.h"
#include "platform/object/Random.h"
#include "platform/object/Transform.h"

using ChipType = MapChip::ChipType;
using Stick = StickDirection;

// Defaulted here, where the headers of MapMaker, MapPlace and MapMask are included, so the
// pointers that own them are destroyed with complete types.
MapObject::MapObject() = default;
MapObject::~MapObject() = default;

namespace {

using platform::Color;
using platform::Vector3;

// Equal to the lowest level SetLighting gives inside the lit square (1 - 0.6), so the square has
// no visible edge.
const Color kAmbient(0.4f, 0.4f, 0.4f, 1.0f);

}  // namespace

std::string MapObject::FloorTemplatePath(DungeonJsonData::MapPattern pattern) {
    return FloorModelBridge::TemplatePath(pattern);
}

std::string MapObject::WallTemplatePath(DungeonJsonData::MapPattern pattern) {
    return WallModelBridge::TemplatePath(pattern);
}

// Loads the dungeon, floor and wall templates in a chain, each started by the one before, and
// makes the copy only after the last. The tile templates are stored before the callback, so the
// receiver can call Initialize directly. The callback gets null when no copy or no MapObject
// component came out, and is not called at all without a loader.
void MapObject::Instantiate(DungeonJsonData::MapPattern pattern, std::function<void(MapObject*)> onComplete) {
    auto* loader = CustomResourceSystem::Instance();
    if (loader == nullptr) return;
    using TemplatePtr = std::shared_ptr<platform::Template>;
    loader->Load<platform::Template>("Prefab/Dungeon", [pattern, onComplete = std::move(onComplete)](TemplatePtr dungeon) {
        CustomResourceSystem::Instance()->Load<platform::Template>(
            FloorTemplatePath(pattern), [pattern, dungeon, onComplete](TemplatePtr floor) {
                CustomResourceSystem::Instance()->Load<platform::Template>(
                    WallTemplatePath(pattern), [dungeon, floor, onComplete](TemplatePtr wall) {
                        platform::GameObject* copy = platform::Instantiate(dungeon);
                        MapObject* map = copy != nullptr ? copy->GetComponent<MapObject>() : nullptr;
                        if (map != nullptr) map->SetTemplates(floor, wall);
                        if (onComplete) onComplete(map);
                    });
            });
    });
}

void MapObject::SetTemplates(std::shared_ptr<const platform::Template> floor,
                             std::shared_ptr<const platform::Template> wall) {
    _prefabFloor = std::move(floor);
    _prefabWall = std::move(wall);
}

// Returns false when the floor has no arrangement, before anything is changed, or when the
// placement fails, after the maker and the tile plan have been replaced. The addresses of
// floorData and dungeonData are kept, so both must outlive their use here. With any tile mode but
// Immediate the caller has to drive BuildTiles itself.
bool MapObject::Initialize(DungeonJsonData::MapPattern ptn, const DungeonJsonData* dungeonData,
                           const ::FloorData& floorData, DebugOption option, TileBuild tiles) {
    if (floorData.FloorJsonData() == nullptr || floorData.FloorJsonData()->Arranges.empty()) return false;
    // Has to come before the planning, because PlanTiles adds to _tileCount instead of setting it.
    ResetTiles();
    _mapMaker = std::make_unique<::MapMaker>(floorData, DebugOption{});
    _treeNumber = ptn == DungeonJsonData::MapPattern::Ptn1 ? 1 : ptn == DungeonJsonData::MapPattern::Ptn2 ? 2 : 0;

    // The tile pass draws before the placement; the seeded generator is drawn
    // from directly, which gives the same values as going through Random.
    if (platform::SeededRandom* seeded = platform::Random::Seeded()) {
        // The draws run on a local copy that is written back after the plan, so the placement
        // continues the sequence where the tiles stopped. The test for at most 19 passes for 20 of
        // the values 0 to 99.
        platform::SeededRandom generator = *seeded;
        const platform::SeededRandom::FixedRange turns(0, 4), percent(0, 100);
        PlanTiles([&] { return turns.Draw(generator); }, [&] { return percent.Draw(generator) <= 19; });
        *seeded = generator;
    } else {
        PlanTiles([] { return platform::Random::Range(0, 4); }, [] { return platform::Random::Range(0, 100) <= 19; });
    }

    _floorDataCache = &floorData;
    _dungeonData = dungeonData;
    _mapPlace = std::make_unique<::MapPlace>();
    if (!_mapPlace->SetupPlace(*this, floorData, option)) return false;

    // Only a placed floor gets its scene tiles.
    if (tiles == TileBuild::Immediate) BuildTiles(std::numeric_limits<int>::max());
    return true;
}

// A rotation is drawn for every cell, a tree draw for every wall cell (also
// where the pattern has no trees), so the draws that follow do not depend on
// the pattern. A wall cell has a walkable cell among its eight neighbours
// (IsWall); a walkable mask with a border of one cell answers that without
// bounds tests.
template <class DrawTurns, class DrawTree>
void MapObject::PlanTiles(DrawTurns&& drawTurns, DrawTree&& drawTree) {
    const ::MapData& terrain = MapData();
    const int width = terrain.Width(), height = terrain.Height();
    const size_t stride = static_cast<size_t>(height) + 2;
    static thread_local std::vector<uint8_t> walkable;
    // Clears the reused buffer to zero, border included. For a 3 by 2 grid the stride is 4 and the
    // buffer 20 bytes; cell (0, 0) lies at index 5 and its lower left neighbour at index 0, still
    // inside.
    walkable.assign((static_cast<size_t>(width) + 2) * stride, 0);
    const std::vector<MapChip>& chips = terrain.GetMapChips();
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            walkable[(static_cast<size_t>(x) + 1) * stride + static_cast<size_t>(y) + 1] =
                chips[static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y)].IsWalkable();

    std::vector<PlannedTile> tiles;
    tiles.reserve(chips.size());
    int floorTiles = 0;
    const bool trees = _treeNumber != 0;
    const auto side = static_cast<std::ptrdiff_t>(stride);
    for (int x = 0; x < width; ++x) {
        // Points at y = 0 of column x, so c[-1] and c[1] are the cells below and above, and
        // c[-side] and c[side] those to the left and right.
        const uint8_t* column = walkable.data() + (static_cast<size_t>(x) + 1) * stride + 1;
        for (int y = 0; y < height; ++y) {
            // Drawn before the cell is looked at, so even a cell that gets no tile uses up one
            // value.
            const auto turns = static_cast<uint8_t>(drawTurns());
            const uint8_t* c = column + y;
            if (*c) {
                ++floorTiles;
                tiles.push_back({x, y, turns, PlannedTile::Kind::Floor});
            } else if (c[-1] | c[1] | c[-side - 1] | c[-side] | c[-side + 1] | c[side - 1] | c[side] | c[side + 1]) {
                // Drawn into a variable first: written behind the test of trees in one condition,
                // the draw would be skipped on a pattern without trees and shift all later ones.
                const bool tree = drawTree();
                tiles.push_back({x, y, turns, tree && trees ? PlannedTile::Kind::TreeAndWall : PlannedTile::Kind::Wall});
            }
        }
    }
    // Counts floor tiles only. Execute waits for this number, so late walls and trees do not hold
    // the floor back.
    _tileCount += floorTiles;
    _plannedTiles = std::move(tiles);
}

bool MapObject::TreesArrive() const {
    // Without a loader no tree can arrive.
    return _treeNumber != 0 && CustomResourceSystem::Instance() != nullptr;
}

// Reports 0 when there is nothing to build from, even before BuildTiles has been called, in step
// with the way BuildTiles counts such a plan as done.
size_t MapObject::TilesLeft() const {
    return !_prefabFloor && !_prefabWall && !TreesArrive() ? 0 : _plannedTiles.size() - _builtTiles;
}

// Makes up to maxTiles planned tiles, continues where the last call stopped and returns true once
// the plan is used up. With 1000 tiles and 300 per call the first three calls return false and the
// fourth true.
bool MapObject::BuildTiles(int maxTiles) {
    platform::Transform* parent = transform();
    const bool trees = TreesArrive();
    // Nothing to make from: every tile counts as made, and no cell has one to look up.
    if (!_prefabFloor && !_prefabWall && !trees) _builtTiles = _plannedTiles.size();
    // The lookup tables are sized before the first tile only; doing it in a later batch would lose
    // the tiles already entered. If nothing can be built this is skipped, the grid size stays 0
    // and the bounds tests turn every lookup away.
    if (_builtTiles == 0 && !_plannedTiles.empty()) {
        const ::MapData& terrain = MapData();
        _gridWidth = terrain.Width();
        _gridHeight = terrain.Height();
        _floorByCell.assign(static_cast<size_t>(_gridWidth * _gridHeight), {});
        _wallsByCell.assign(static_cast<size_t>(_gridWidth * _gridHeight), {});
    }
    for (; _builtTiles < _plannedTiles.size() && maxTiles > 0; ++_builtTiles, --maxTiles) {
        const PlannedTile& planned = _plannedTiles[_builtTiles];
        const float rotation = static_cast<float>(planned.Turns * 90);
        const int x = planned.X, y = planned.Z;
        if (planned.What == PlannedTile::Kind::Floor) {
            if (_prefabFloor)
                TileObject::Instantiate(_prefabFloor, x, y, rotation, parent, false, [this](TileObject* tile) {
                    tile->SetColor(Color::Black(), false);
                    AddFloorTile(tile);
                });
            continue;
        }
        if (planned.What == PlannedTile::Kind::TreeAndWall && trees) {
            // A tree model can arrive after the floor object is gone, so the callback goes through
            // a reference it can test instead of a bare this.
            platform::Ref<MapObject> self(this);
            TreeModelBridge::Instantiate(_treeNumber, x, y, rotation, parent, [self](TreeModelBridge* t) {
                if (self && t->GetTileObject() != nullptr) self->AddWallTile(t->GetTileObject());
            });
        }
        // Also reached by a cell with a tree, which gets its wall as well. That is why
        // _wallsByCell holds a list per cell.
        if (_prefabWall)
            TileObject::Instantiate(_prefabWall, x, y, rotation, parent, true, [this](TileObject* tile) { AddWallTile(tile); });
    }
    return _builtTiles == _plannedTiles.size();
}

// The tile enters the list before the bounds test, so it counts towards the total Execute waits
// for even if it has no cell in the table.
void MapObject::AddFloorTile(TileObject* tile) {
    _lightsStale = true;
    _tileObjects.emplace_back(tile);
    if (tile->X < 0 || tile->X >= _gridWidth || tile->Z < 0 || tile->Z >= _gridHeight) return;
    auto& slot = _floorByCell[static_cast<size_t>(tile->X * _gridHeight + tile->Z)];
    // The first tile of a cell keeps the slot; a second one is listed and lit by LightAll but not
    // found by cell.
    if (!slot) slot = tile;
}

void MapObject::AddWallTile(TileObject* tile) {
    _lightsStale = true;
    _wallObjects.emplace_back(tile);
    if (tile->X < 0 || tile->X >= _gridWidth || tile->Z < 0 || tile->Z >= _gridHeight) return;
    _wallsByCell[static_cast<size_t>(tile->X * _gridHeight + tile->Z)].emplace_back(tile);
}

// Drops the references without destroying the scene objects, unlike ClearTile. _openedRoom becomes
// 0, which is no room since Execute treats ids below 1 as outside the rooms. Marking the lights
// stale makes the next SetLighting write every tile instead of trusting the square remembered from
// the old map.
void MapObject::ResetTiles() {
    _openedRoom = 0;
    _lightsStale = true;
    _openTiles.clear();
    _openListed.clear();
    _tileObjects.clear();
    _wallObjects.clear();
    _plannedTiles.clear();
    _builtTiles = 0;
    _tileCount = 0;
    _isInitialized = false;
    _gridWidth = 0;
    _gridHeight = 0;
    _floorByCell.clear();
    _wallsByCell.clear();
}

// Tiles destroyed in the meantime are left out, so the result can be shorter than the stored list.
std::vector<TileObject*> MapObject::TileObjects() const {
    std::vector<TileObject*> tiles;
    for (const auto& t : _tileObjects)
        if (t) tiles.push_back(t.get());
    return tiles;
}

std::vector<TileObject*> MapObject::WallObjects() const {
    std::vector<TileObject*> tiles;
    for (const auto& t : _wallObjects)
        if (t) tiles.push_back(t.get());
    return tiles;
}

Color MapObject::ViewColor() const {
    return _floorDataCache != nullptr ? _floorDataCache->ViewColor().ConvertColor() : Color::White();
}

// Needs an initialized map: with resident sprites the fog is built within this call, and it reads
// the grid size.
void MapObject::Create(std::function<void()> onComplete) {
    _mapMask = std::make_shared<MapMask>();
    _mapMask->Setup(*this, std::move(onComplete));
}

void MapObject::SetWallColor(const Color& c) {
    for (const auto& t : _wallObjects)
        if (TileObject* tile = t.get()) tile->SetColor(c, true);
}

void MapObject::SetGraphicSetting(const GraphicSetting& g) {
    if (_mapMask) _mapMask->SetMaskColor(g.DungeonMaskColor);
}

// Colours one floor tile and, with open set, puts it on the list OpenExecute runs. Cells off the
// grid or without a tile are ignored.
void MapObject::SetFloorColor(int x, int z, const Color& c, bool open) {
    if (x < 0 || x >= _gridWidth || z < 0 || z >= _gridHeight) return;
    // With a height of 30, cell (2, 5) is entry 65. The bounds test above must come first, since
    // (2, 30) would give 90, the entry of (3, 0).
    const size_t i = static_cast<size_t>(x * _gridHeight + z);
    TileObject* tile = _floorByCell[i].get();
    if (tile == nullptr) return;
    tile->SetColor(c, open);
    if (!open) return;
    // Sized on first use, after ResetTiles or ClearTile emptied it. The flags keep a tile from
    // being listed twice, as the corridor branch of Execute opens the same cell frame after frame.
    if (_openListed.size() != _floorByCell.size()) _openListed.assign(_floorByCell.size(), 0);
    if (!_openListed[i]) {
        _openListed[i] = 1;
        _openTiles.emplace_back(tile);
    }
}

// A colour from outside breaks what SetLighting assumes about unlit cells, so the flag forces its
// next run to rewrite all tiles. SetLighting itself uses LightCell, which leaves the flag alone.
void MapObject::SetLight(int x, int z, const Color& c) {
    _lightsStale = true;
    LightCell(x, z, c);
}

void MapObject::LightCell(int x, int z, const Color& c) {
    if (x < 0 || x >= _gridWidth || z < 0 || z >= _gridHeight) return;
    const size_t i = static_cast<size_t>(x * _gridHeight + z);
    if (TileObject* tile = _floorByCell[i].get()) tile->SetLight(c);
    for (const auto& wall : _wallsByCell[i])
        if (TileObject* tile = wall.get()) tile->SetLight(c);
}

void MapObject::SetAllLight(const Color& c, int roomId) {
    _lightsStale = true;
    LightAll(c, roomId);
}

// Gives every tile the same light, but the field of view to floor tiles only: in view are those
// whose cell has the given room id, or all after the full reveal.
void MapObject::LightAll(const Color& c, int roomId) {
    ::MapData& terrain = MapData();
    for (const auto& t : _tileObjects) {
        TileObject* tile = t.get();
        if (tile == nullptr) continue;
        const bool inView = _fullOpenMask || terrain.GetMapChip(tile->X, tile->Z).RoomId == roomId;
        tile->SetFov(!inView);
        tile->SetLight(c);
    }
    for (const auto& t : _wallObjects)
        if (TileObject* tile = t.get()) tile->SetLight(c);
}

// A listed tile whose Open flag is off is passed over but stays on the list.
void MapObject::OpenExecute() {
    for (const auto& t : _openTiles)
        if (TileObject* tile = t.get(); tile != nullptr && tile->Open) tile->Execute();
}

// Every tile is ambient but the square around the light, and in view only in
// the player's room. Tiles keep what they were given, so a frame writes only
// what moved: the field of view when the room or the reveal changes, the
// cells the last square lit and this one leaves, and this square's cells.
void MapObject::SetLighting(const Vector3& pos, const MapChip& cell) {
    // The light reaches 6 cells in a room or after the full reveal, and 3 elsewhere.
    const float target = _fullOpenMask || cell.Type == MapChip::ChipType::Room ? 6.0f : 3.0f;
    // Each call covers a tenth of the remaining gap: from 3 towards 6 it goes to 3.3, then 3.57.
    // The speed therefore depends on the number of calls, not on time.
    _nowRange = _nowRange + (target - _nowRange) * 0.1f;

    // Cut to whole cells, so the square grows in steps: a range of 3.57 still lights with 3.
    const int r = static_cast<int>(_nowRange);
    LitSquare lit;
    // The square includes X0 and Z0 and excludes X1 and Z1. With pos.x = 10.4 and r = 3, X0 is 7
    // and the limit 14.4, so X1 becomes 15 and columns 7 to 14 are lit; on a grid 12 wide the
    // limit is 12 and the last column 11.
    lit.X0 = std::max(0, static_cast<int>(pos.x) - r);
    lit.Z0 = std::max(0, static_cast<int>(pos.z) - r);
    const float x1 = std::min(pos.x + static_cast<float>(r) + 1.0f, static_cast<float>(_gridWidth));
    const float z1 = std::min(pos.z + static_cast<float>(r) + 1.0f, static_cast<float>(_gridHeight));
    // Rounds the limit up by counting from X0, so X1 is never below X0 and a light beyond the grid
    // yields an empty square.
    for (lit.X1 = lit.X0; static_cast<float>(lit.X1) < x1;) ++lit.X1;
    for (lit.Z1 = lit.Z0; static_cast<float>(lit.Z1) < z1;) ++lit.Z1;
    lit.RoomId = cell.RoomId;
    lit.FullOpen = _fullOpenMask;

    // The full pass also sets the field of view and does not read _lit, which may still describe
    // an earlier map.
    if (_lightsStale) {
        LightAll(kAmbient, lit.RoomId);
        _lightsStale = false;
    } else {
        if (lit.RoomId != _lit.RoomId || lit.FullOpen != _lit.FullOpen) {
            ::MapData& terrain = MapData();
            for (const auto& t : _tileObjects)
                if (TileObject* tile = t.get())
                    tile->SetFov(!(_fullOpenMask || terrain.GetMapChip(tile->X, tile->Z).RoomId == lit.RoomId));
        }
        // Only cells the new square leaves go back to ambient; those in both squares get their new
        // level below and would otherwise be written twice.
        for (int x = _lit.X0; x < _lit.X1; ++x)
            for (int z = _lit.Z0; z < _lit.Z1; ++z)
                if (!lit.Contains(x, z)) LightCell(x, z, kAmbient);
    }
    // Stored only after the old square has been compared and cleared.
    _lit = lit;

    // The level falls from 1 at the light to 0.4 at distance r. With r = 3 that is 0.2 per cell:
    // 0.8 at distance 1, 0.6 at 2, 0.4 at 3.
    const float fall = 0.6f / static_cast<float>(r);
    for (int x = lit.X0; x < lit.X1; ++x)
        for (int z = lit.Z0; z < lit.Z1; ++z) {
            // Capped at r, because the corners of the square lie farther out and would drop below
            // ambient.
            const float d = std::min(Vector3::Distance(Vector3(static_cast<float>(x), 0, static_cast<float>(z)), pos),
                                     static_cast<float>(r));
            const float level = 1.0f - fall * d;
            LightCell(x, z, Color(level, level, level, 1.0f));
        }
}

// One step of the floor, meant to run each frame. It does nothing until the floor tiles are
// complete, nor while the player stands off the grid.
void MapObject::Execute(GameEngine& gameEngine, BasicObject& player) {
    // Compares the planned floor tiles with those that have arrived, so a floor built in batches
    // stays idle until its last floor tile is there.
    _isInitialized = _tileCount == static_cast<int>(_tileObjects.size());
    if (!_isInitialized) return;
    ::MapData& terrain = MapData();
    if (!terrain.IsInside(player.X, player.Y)) return;

    const Vector3 target(static_cast<float>(player.X), 0, static_cast<float>(player.Y));
    // The light trails the player by covering 8 percent of the gap per call: for a jump from 0 to
    // 10 it stands at 0.8, then at 1.536. The fog mask below uses the player's real position
    // instead.
    _prePlayerPosition = _prePlayerPosition + (target - _prePlayerPosition) * 0.08f;
    const MapChip& cell = terrain.GetMapChip(player.X, player.Y);
    SetLighting(_prePlayerPosition, cell);

    if (_mapPlace) _mapPlace->ItemManager().Execute(gameEngine);
    if (_mapMask) _mapMask->SetCurrentMask(player.transform()->Position());

    const int roomId = cell.RoomId;
    const Color view = ViewColor();
    // Outside the rooms the cache is set to -1, so going back into the same room counts as a new
    // entry. The room's masks go too, except after the full reveal, whose masks cover the whole
    // grid.
    if (roomId < 1) {
        _roomIdCache = -1;
        if (!_fullOpenMask && _mapMask) _mapMask->RemoveMask();
        // Opens the cell the player is heading for, so a corridor is revealed step by step.
        SetFloorColor(player.TargetX, player.TargetY, view, true);
    } else {
        // Stays false once the floor is fully revealed, since no room masks are needed then. The
        // test of _openedRoom below still opens the room's cells in that case.
        const bool entering = !_fullOpenMask && _roomIdCache != roomId;
        // Only the reveal opens a cell and nothing closes one: a room opened
        // whole before has nothing left to open until it is entered again.
        if (entering || roomId != _openedRoom) {
            for (MapChip* roomCell : _mapMaker->FindRoom(roomId)) {
                if (roomCell->Visible == MapChip::VisibleType::Close) {
                    roomCell->SetVisibleType(MapChip::VisibleType::Open);
                    SetFloorColor(roomCell->X, roomCell->Y, view, true);
                }
                // Outside the test for closed cells, because leaving a room removed its masks
                // while its cells stayed open.
                if (entering && _mapMask) _mapMask->CreateMask(BasicObject::CalcPosition(roomCell->X, roomCell->Y));
            }
            _openedRoom = roomId;
        }
        // The room's goal and items wake once per entry.
        if (entering)
            for (BasicObject* object : gameEngine.FindObjectByRoomId(roomId)) object->SetVisible(gameEngine);
        // Set after the objects have been woken, so the following frames in this room no longer
        // count as an entry.
        _roomIdCache = roomId;
    }
    OpenExecute();
}

// Reveals the whole floor once; the flag makes every later call return at once.
void MapObject::FullOpenRemyra(GameEngine& gameEngine) {
    if (_fullOpenMask) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(sound->Database().FieldEffectSe);
    _fullOpenMask = true;
    // The masks of the current room go first, or its cells would carry two after the loop below.
    // That loop makes one object per grid cell, 1200 on a 40 by 30 map.
    if (_mapMask) _mapMask->RemoveMask();
    for (BasicObject* object : gameEngine.GetAllObjects()) object->SetVisible(gameEngine);
    if (!_mapMask) return;
    const ::MapData& terrain = MapData();
    for (int x = 0; x < terrain.Width(); ++x)
        for (int y = 0; y < terrain.Height(); ++y) _mapMask->CreateMask(BasicObject::CalcPosition(x, y));
}

void MapObject::RemoveMask() {
    // Makes the next Execute treat the player's room as newly entered, which puts its masks back
    // unless the floor is fully revealed.
    _roomIdCache = -1;
    if (_mapMask) _mapMask->RemoveMask();
}

// Letting go of the mask also stops a sprite load still under way, whose callback finds its weak
// pointer empty.
void MapObject::Dispose() {
    _mapMask.reset();
    if (_mapPlace) _mapPlace->ItemManager().Dispose();
}

// Puts a named item on a walkable cell. Returns false, with nothing created, for an unknown name,
// a cell off the grid or not walkable, or a record of no known kind.
bool MapObject::CreateItem(const std::string& itemName, int x, int y, const Vector3&, bool visible) {
    // Testing _mapPlace also covers _floorDataCache, which is dereferenced below: Initialize sets
    // it before it makes the place.
    if (!MasterData::Exists() || !_mapPlace) return false;
    std::shared_ptr<ItemJsonData> record = MasterData::Instance()->ItemDatabase().FindName(itemName);
    if (!record) return false;
    ::MapData& terrain = MapData();
    if (!terrain.IsInside(x, y) || !terrain.GetMapChip(x, y).IsWalkable()) return false;
    using Type = ItemData::ItemType;
    const ItemJsonData* r = record.get();
    // The kind comes from the record's class, and the first match in the chain wins.
    Type type = Type::None;
    if (dynamic_cast<const StoneJsonData*>(r)) type = Type::Stone;
    else if (dynamic_cast<const CoinJsonData*>(r)) type = Type::Coin;
    else if (dynamic_cast<const UseJsonData*>(r)) type = Type::Use;
    else if (dynamic_cast<const StatusJsonData*>(r)) type = Type::Status;
    else if (dynamic_cast<const SkillJsonData*>(r)) type = Type::Skill;
    else if (dynamic_cast<const EquipJsonData*>(r)) type = Type::Equip;
    // No item kind is built from any other record: refused before anything is drawn.
    if (type == Type::None) return false;
    const int strong = StrongCalc::Calc(_dungeonData, *_floorDataCache, *record);
    const ColorRGB color = ColorCalc::ItemColor(_dungeonData, *_floorDataCache);
    // The record is given away here, so it has to be read for the strength before this call.
    _mapPlace->ItemManager().CreateItem(type, terrain.GetMapChip(x, y), std::move(record), strong, color, false, visible);
    return true;
}

// Starts the generator with Debug set and shows its grid without placing anything. The steps
// DebugAreaDivide, DebugAreaToRoom, DebugCreateRoute and DebugEraseOutline then work on this
// maker, in that order, each removing the old tiles and drawing the new state.
void MapObject::DebugInitialize(const ::FloorData& floorData) {
    ResetTiles();
    _mapMaker = std::make_unique<::MapMaker>(floorData, DebugOption{true});
    _floorDataCache = &floorData;
    ViewTile();
}

// Draws one floor tile per cell, walls included, coloured by cell type: green for Area, blue for
// Room, dark grey for Street. Other types keep the template's colour.
void MapObject::ViewTile() {
    ::MapData& terrain = MapData();
    _gridWidth = terrain.Width();
    _gridHeight = terrain.Height();
    _floorByCell.assign(static_cast<size_t>(_gridWidth * _gridHeight), {});
    _wallsByCell.assign(static_cast<size_t>(_gridWidth * _gridHeight), {});
    for (int x = 0; x < _gridWidth; ++x)
        for (int y = 0; y < _gridHeight; ++y) {
            const MapChip::ChipType type = terrain.GetMapChip(x, y).Type;
            // The type is captured by value, so the tile gets the colour of the step it was made
            // for.
            TileObject::Instantiate(_prefabFloor, x, y, 0, transform(), false, [this, type](TileObject* tile) {
                AddFloorTile(tile);
                if (type == MapChip::ChipType::Area) tile->SetColor(Color(0, 1, 0, 1), false);
                if (type == MapChip::ChipType::Room) tile->SetColor(Color(0, 0, 1, 1), false);
                if (type == MapChip::ChipType::Street) tile->SetColor(Color(0.1f, 0.1f, 0.1f, 1), false);
            });
        }
}

// Destroys the floor tiles in the scene, then empties the list and the slots so ViewTile can fill
// them again. The grid size and the wall list are left as they are.
void MapObject::ClearTile() {
    _openedRoom = 0;
    _lightsStale = true;
    _openTiles.clear();
    _openListed.clear();
    for (const auto& t : _tileObjects)
        if (TileObject* tile = t.get()) platform::Object::Destroy(tile->gameObject());
    _tileObjects.clear();
    for (auto& slot : _floorByCell) slot.Reset();
}

void MapObject::DebugAreaDivide() {
    ClearTile();
    _mapMaker->DebugDivideArea();
    ViewTile();
}

void MapObject::DebugAreaToRoom() {
    ClearTile();
    _mapMaker->AreaToRoom();
    // Follows AreaToRoom so that the rooms are in the grid before ViewTile reads the cell types.
    _mapMaker->SetRoomAttr();
    ViewTile();
}

void MapObject::DebugCreateRoute() {
    ClearTile();
    _mapMaker->CreateRoute();
    ViewTile();
}

void MapObject::DebugEraseOutline() {
    ClearTile();
    _mapMaker->EraseOutline();
    ViewTile();
}

// The goal is painted blue before the route turns red, so a goal that is also a node of the route
// ends up red.
void MapObject::DebugRoute(const std::vector<PathNode>& route, int goalX, int goalY) {
    SetFloorColor(goalX, goalY, Color(0, 0, 1, 1), false);
    for (const PathNode& node : route) SetFloorColor(node.X, node.Y, Color(1, 0, 0, 1), false);
}

::MapData& MapObject::MapData() { return _mapMaker->MapData(); }
::MapData& MapObject::MapLayer() { return _mapMaker->MapLayer(); }
::MapData& MapObject::MapBlock() { return _mapMaker->MapBlock(); }
bool MapObject::AnalyzeRgb() const { return _mapMaker->AnalyzeRgb; }
// The flag belongs to the maker, so it is not carried over when Initialize creates a new one.
void MapObject::SetAnalyzeRgb(bool value) { _mapMaker->AnalyzeRgb = value; }

// True for a walkable cell, in spite of the name; a cell off the grid counts as not walkable.
bool MapObject::CheckWall(int x, int y, const ::MapData& cells) {
    return cells.IsInside(x, y) && cells.GetMapChip(x, y).IsWalkable();
}

// Looks only at the eight neighbours, not at the cell itself, so a floor cell can answer true as
// well. A caller that wants walls has to rule out walkable cells first, as PlanTiles does.
bool MapObject::IsWall(int x, int y, const ::MapData& cells) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if ((dx != 0 || dy != 0) && CheckWall(x + dx, y + dy, cells)) return true;
    return false;
}

// Tells whether one step from a cell is allowed. A straight step is judged by the wall shape
// stored in the cell being left, a diagonal one by the target cell and the corner rule; both are
// refused when an object occupies the target.
bool MapObject::IsMove(int x, int y, Stick direction) {
    ::MapData& terrain = MapData();
    ::MapData& layer = MapLayer();
    if (!terrain.IsInside(x, y)) return false;

    // Bit n of a mask is set when wall shape n has a wall on that side.
    uint16_t mask = 0;
    int tx = x, ty = y;
    // Diagonals leave mask at 0, which later selects their branch. Shape 3, for example, has its
    // bit set in the masks of Left (0x588E) and Bottom (0x7648) but not in those of Right and Top,
    // so it blocks the first two and lets the others through.
    switch (direction) {
        case Stick::Left: mask = 0x588E, tx = x - 1; break;
        case Stick::Right: mask = 0x38F0, tx = x + 1; break;
        case Stick::Top: mask = 0x6D24, ty = y + 1; break;
        case Stick::Bottom: mask = 0x7648, ty = y - 1; break;
        case Stick::TopLeft: tx = x - 1, ty = y + 1; break;
        case Stick::TopRight: tx = x + 1, ty = y + 1; break;
        case Stick::BottomLeft: tx = x - 1, ty = y - 1; break;
        case Stick::BottomRight: tx = x + 1, ty = y - 1; break;
        default: return false;
    }
    // A step off the grid is refused.
    if (!terrain.IsInside(tx, ty)) return false;
    // Read only after the target has passed the bounds test.
    const bool occupied = layer.GetMapChip(tx, ty).Type == ChipType::Object;

    if (mask != 0) {
        const int wall = static_cast<int>(terrain.GetMapChip(x, y).Wall);
        // Full is in none of the four masks' terms of sides, so it is refused before the shift.
        if (wall == static_cast<int>(MapChip::WallType::Full)) return false;
        if ((mask >> wall) & 1u) return false;
        return !occupied;
    }
    if (!terrain.GetMapChip(tx, ty).IsWalkable() || occupied) return false;
    return !MapGeometry::IsSlashWall(terrain, x, y, tx, ty);
}

// Width and height are reaches to each side, the centre included: 1 and 1 give 9 cells, or 4 in a
// corner of the map. The pointers lead into the maker's terrain and end with it.
void MapObject::CalcRoundChip(std::vector<MapChip*>& outList, int x, int y, int width, int height) {
    outList.clear();
    ::MapData& terrain = MapData();
    const int x0 = std::max(0, x - width), x1 = std::min(terrain.Width() - 1, x + width);
    const int y0 = std::max(0, y - height), y1 = std::min(terrain.Height() - 1, y + height);
    for (int i = x0; i <= x1; ++i)
        for (int j = y0; j <= y1; ++j) outList.push_back(&terrain.GetMapChip(i, j));
}

// Collects the cells closer than range, compared by squares. At range 2 the limit is 4, so a
// diagonal neighbour with 2 passes and the next diagonal cell with 8 does not. The test is strict,
// so range 0 gives an empty list.
void MapObject::CalcSphereChip(std::vector<MapChip*>& outList, int x, int y, int range) {
    outList.clear();
    ::MapData& terrain = MapData();
    const float limit = static_cast<float>(range) * static_cast<float>(range);
    // Only cells within the range can pass; one cell of margin keeps those the
    // distance's rounding lets in at the edge. Order stays column by column.
    const int reach = std::max(0, range) + 1;
    const int x0 = std::max(0, x - reach), x1 = std::min(terrain.Width() - 1, x + reach);
    const int y0 = std::max(0, y - reach), y1 = std::min(terrain.Height() - 1, y + reach);
    for (int i = x0; i <= x1; ++i)
        for (int j = y0; j <= y1; ++j)
            if (MapGeometry::CalcRangeSqrt(i, j, x, y) < limit) outList.push_back(&terrain.GetMapChip(i, j));
}

// True when a Room cell touches this one on one of its four sides; diagonals do not count. The
// cell's own type is left to the caller.
bool MapObject::IsEnterStreet(int x, int y) {
    static constexpr int kNeighbours[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    ::MapData& terrain = MapData();
    for (const auto& d : kNeighbours) {
        const int nx = x + d[0], ny = y + d[1];
        if (terrain.IsInside(nx, ny) && terrain.GetMapChip(nx, ny).Type == ChipType::Room) return true;
    }
    return false;
}

// Finds the nearest unoccupied street cell that borders a room, or null if there is none. Distance
// is counted in straight steps without regard to walls, so (2, 3) is 5 away from (0, 0).
MapChip* MapObject::CalcNearStreetChip(int x, int y) {
    ::MapData& terrain = MapData();
    ::MapData& layer = MapLayer();
    MapChip* best = nullptr;
    int bestDistance = 1000000000;
    for (int i = 0; i < terrain.Width(); ++i)
        for (int j = 0; j < terrain.Height(); ++j) {
            MapChip& cell = terrain.GetMapChip(i, j);
            if (cell.Type != ChipType::Street || layer.GetMapChip(i, j).Type == ChipType::Object) continue;
            if (!IsEnterStreet(i, j)) continue;
            const int distance = std::abs(x - i) + std::abs(y - j);
            // Strictly smaller, so of equally near cells the first one in column order wins.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = &cell;
            }
        }
    return best;
}

// Picks evenly among the room cells without an object. When none is free it returns null before
// drawing, so the generator does not advance.
MapChip* MapObject::CalcRandomJumpChip(int, int) {
    ::MapData& terrain = MapData();
    ::MapData& layer = MapLayer();
    std::vector<MapChip*> free;
    for (int i = 0; i < terrain.Width(); ++i)
        for (int j = 0; j < terrain.Height(); ++j) {
            MapChip& cell = terrain.GetMapChip(i, j);
            if (cell.Type == ChipType::Room && layer.GetMapChip(i, j).Type != ChipType::Object) free.push_back(&cell);
        }
    if (free.empty()) return nullptr;
    // The upper bound of Range is exclusive, which keeps the index inside the list.
    return free[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(free.size())))];
}

PLATFORM_REGISTER_COMPONENT(MapObject, "MapObject") {}
