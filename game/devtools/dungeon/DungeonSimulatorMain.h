#pragma once
// A development scene for checking dungeon master data without playing it:
// pick a dungeon, then a floor; the floor is generated with an enemy or boss
// of its arrangement on every enemy and boss cell, and every placed item and
// every enemy is listed as text with its colours, equipment, passives and
// skills. Everything happens while the immediate-mode controls are drawn.
#include <memory>
#include <string>
#include <vector>

#include "game/core/CustomBehaviour.h"
#include "game/data/DungeonJsonData.h"
#include "game/dungeon/map/FloorSystem.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/math/Vector2.h"
#include "platform/object/Ref.h"
#include "platform/ui/immediate/Gui.h"

class AttackJsonData;
class BattleItem;
class EnemyJsonData;
class EnemyObject;
class EquipParam;
class EquipPassivJsonData;
class ItemData;
class ItemObject;
class MapObject;
class SkillTypeJsonData;

class DungeonSimulatorMain : public CustomBehaviour, public platform::GuiHook {
    PLATFORM_REGISTRABLE(DungeonSimulatorMain);

public:
    enum class State : int { DungeonSelect = 0, FloorSelect = 1, ItemView = 2 };
    static constexpr int InitializeAttemptMax = 100;

    void OnGui() override;
    bool GuiActive() const override { return IsActiveAndEnabled(); }

    // The listing texts; empty when there is nothing to show.
    static std::string ItemDetailText(const ItemData* itemData);
    static std::string ViewWeaponDetail(const EquipParam& param);
    static std::string ViewArmorDetail(const EquipParam& param);
    static std::string ViewBattleDetail(const BattleItem& item);
    static std::string ViewSkillDetail(const SkillTypeJsonData* record);
    static std::string ViewAttackDetail(const AttackJsonData& record);
    static std::string ViewEquipPassivDetail(const EquipPassivJsonData* record);
    static std::string EnemyDetailText(EnemyObject& enemy);

    State CurrentState() const { return _state; }
    bool IsBuilding() const { return _building; }
    MapObject* Floor() const { return _mapObject.get(); }
    std::vector<EnemyObject*> Enemies() const;

private:
    void ViewItemDetail(const ItemObject& item);
    void ViewEnemyDetail(EnemyObject& enemy);
    void SelectDungeon(std::shared_ptr<DungeonJsonData> dungeon);
    void BuildFloor(std::shared_ptr<FloorData> floor);
    void OnFloorCreated(MapObject* map, std::shared_ptr<FloorData> floor);
    void AddEnemy(std::shared_ptr<EnemyJsonData> record, std::shared_ptr<FloorData> floor, int x, int y);
    void Reset();

    platform::Vector2 _scroll;
    State _state = State::DungeonSelect;
    std::shared_ptr<DungeonJsonData> _selectDungeon;
    std::unique_ptr<FloorSystem> _floorSystem;
    platform::Ref<MapObject> _mapObject;
    std::vector<platform::Ref<EnemyObject>> _enemyObjects;
    // The floor the shown map was built from; the map keeps a pointer to it.
    std::shared_ptr<FloorData> _builtFloor;
    // A floor press while one is being built would make a second floor.
    bool _building = false;
    // Changes with every build and reset, so late arrivals of an old build are dropped.
    std::shared_ptr<int> _buildToken = std::make_shared<int>(0);
};
