#pragma once
// A floor of the shipped data in a headless scene, set up the way the dungeon
// engine does it: the floor object from its templates, generation retried
// until the floor can be placed (a failed attempt is disposed of and
// destroyed), wall colour, fog masks, the map camera on a stand-in player,
// and one frame of updates in the engine's order. Tests, the floor benchmark
// and the screenshot tool share it.
#include <memory>
#include <string>
#include <vector>

#include "game/core/ResourceSystem.h"
#include "game/data/JsonSerializer.h"
#include "game/data/MasterData.h"
#include "game/dungeon/engine/objects/BasicObject.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/run/GraphicSetting.h"
#include "game/dungeon/map/FloorData.h"
#include "game/dungeon/map/MapCamera.h"
#include "game/dungeon/map/MapObject.h"
#include "game/dungeon/map/MapPlace.h"
#include "platform/asset/Resources.h"
#include "platform/asset/TextAsset.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "tests/support/ShippedFloors.h"

namespace testsupport {

class FloorScene {
public:
    static constexpr int MaxAttempts = 300;

    // The loader, the shipped master data and the look settings; assets are
    // answered at once so the set-up needs no frames.
    FloorScene() {
        platform::Resources::SetAsyncLatency(-1);
        auto* system = platform::GameObject::Create("System");
        system->AddComponent<ResourceSystem>();
        auto text = platform::Resources::Load<platform::TextAsset>(MasterData::ShippedResourcePath);
        if (text) {
            auto parsed = Norvik::JsonSerializer::Deserialize<MasterJsonDataExport>(platform::ByteView(text->Bytes()));
            if (parsed) {
                _document = std::move(*parsed);
                _master = system->AddComponent<MasterData>();
                _master->parse(_document);
            }
        }
        Setting = platform::GameObject::Create("GraphicSetting")->AddComponent<GraphicSetting>();
        // A dungeon scene's look: half-dark fog base, the sky as modelled, front snow on.
        Setting->DungeonMaskColor = platform::Color(0, 0, 0, 0.5f);
        Setting->SkyDomeOffsetColor = 1.0f;
        Setting->FrontSnowEnable = true;
    }

    // The item lists of a shipped arrangement that names status and equipment
    // items, for floors made up by a test.
    void LendItemLists(ArrangeJsonData& into) const {
        for (const auto& d : _document.Dungeons)
            for (const auto& f : d ? d->Floors : std::vector<std::shared_ptr<FloorJsonData>>{})
                for (const auto& a : f ? f->Arranges : std::vector<std::shared_ptr<ArrangeJsonData>>{})
                    if (a && !a->StatusItems.empty() && !a->EquipItems.empty()) {
                        into.StatusItems = a->StatusItems;
                        into.EquipItems = a->EquipItems;
                        return;
                    }
    }

    // One floor per shipped arrangement.
    std::vector<FloorSample> Samples() const { return SplitByArrangement(_document); }

    // The floor with the most cells among the shipped dungeons.
    std::shared_ptr<FloorJsonData> LargestFloor(std::shared_ptr<DungeonJsonData>* dungeon = nullptr) const {
        std::shared_ptr<FloorJsonData> best;
        int bestCells = -1;
        for (const auto& d : _document.Dungeons) {
            if (!d) continue;
            for (const auto& f : d->Floors)
                for (const auto& a : f ? f->Arranges : std::vector<std::shared_ptr<ArrangeJsonData>>{})
                    if (a && a->MapWidth.Max * a->MapHeight.Max > bestCells) {
                        bestCells = a->MapWidth.Max * a->MapHeight.Max;
                        best = std::make_shared<FloorJsonData>(*f);
                        best->Arranges = {a};
                        if (dungeon) *dungeon = d;
                    }
        }
        return best;
    }

    // Builds the floor; false when no attempt could place it. `attempts`
    // counts the tries made.
    bool Build(std::shared_ptr<DungeonJsonData> dungeon, std::shared_ptr<FloorJsonData> floor, int* attempts = nullptr) {
        Dungeon = std::move(dungeon);
        Floor = std::make_unique<FloorData>(std::move(floor));
        const auto pattern = Dungeon ? Dungeon->Pattern : DungeonJsonData::MapPattern::Ptn1;
        for (int attempt = 1; attempt <= MaxAttempts; ++attempt) {
            MapObject* map = nullptr;
            MapObject::Instantiate(pattern, [&map](MapObject* m) { map = m; });
            if (map == nullptr) return false;
            if (attempts) *attempts = attempt;
            if (map->Initialize(pattern, Dungeon.get(), *Floor, MapObject::DebugOption{})) {
                Map = map;
                break;
            }
            // Nothing of a failed attempt may stay in the scene.
            map->Dispose();
            platform::Object::Destroy(map->gameObject());
        }
        if (!Map) return false;
        Engine.SetMapObject(Map);
        Map->SetWallColor(Map->ViewColor());
        Map->Create([] {});

        const MapChip* start = Map->MapPlace()->StartChip;
        Player = platform::GameObject::Create("Player")->AddComponent<BasicObject>();
        MovePlayer(start->X, start->Y);
        Map->SetInitPlayerPosition(platform::Vector3(static_cast<float>(start->X), 0, static_cast<float>(start->Y)));
        MapCamera::Instantiate([this](MapCamera* c) { Camera = c; });
        if (Camera) Camera->Setup(Player->transform(), pattern);
        return true;
    }

    void MovePlayer(int x, int y) {
        Player->X = Player->TargetX = x;
        Player->Y = Player->TargetY = y;
        Player->transform()->SetPosition(BasicObject::CalcPosition(x, y));
    }

    // The engine's per-frame order for the floor: look settings early, the
    // floor after the characters, the camera last.
    void Frame() {
        if (Camera) Camera->SetGraphicSetting(*Setting);
        Map->SetGraphicSetting(*Setting);
        Map->Execute(Engine, *Player);
        if (Camera) Camera->Execute();
    }

    // Ends the floor as the engine does (dispose, destroy) and forgets the
    // camera and the player, so another floor can be built.
    void Clear() {
        if (Map) {
            Map->Dispose();
            platform::Object::Destroy(Map->gameObject());
        }
        if (Player) platform::Object::Destroy(Player->gameObject());
        if (Camera) platform::Object::Destroy(Camera->gameObject());
        Map = nullptr;
        Player = nullptr;
        Camera = nullptr;
        Engine.SetMapObject(nullptr);
    }

    MasterData* Master() const { return _master; }

    std::shared_ptr<DungeonJsonData> Dungeon;
    std::unique_ptr<FloorData> Floor;
    GameEngine Engine;
    MapObject* Map = nullptr;
    BasicObject* Player = nullptr;
    MapCamera* Camera = nullptr;
    GraphicSetting* Setting = nullptr;

private:
    MasterJsonDataExport _document;
    MasterData* _master = nullptr;
};

}  // namespace testsupport
