/*
 * Draws a screen that moves from a dungeon list to a floor list to a text listing, and turns item
 * and enemy records into that text. OnGui also carries the control flow: a press calls
 * SelectDungeon, BuildFloor or Reset. The map and the enemies arrive through callbacks, so
 * BuildFloor leads to OnFloorCreated and that to AddEnemy, with _buildToken telling whether an
 * arrival still belongs to the current floor. The text functions work by testing the dynamic type
 * of each record.
 */
#include "game/devtools/dungeon/DungeonSimulatorMain.h"

#include <charconv>

#include "game/data/EquipJsonData.h"
#include "game/data/EquipPassivJsonData.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/data/SkillTypeJsonData.h"
#include "game/data/TextFormat.h"
#include "game/dungeon/engine/enemies/EnemyObject.h"
#include "game/dungeon/engine/objects/ItemObject.h"
#include "game/dungeon/engine/rules/EquipParam.h"
#include "game/dungeon/map/MapObject.h"
#include "game/dungeon/map/MapPlace.h"
#include "game/items/model/BattleItem.h"
#include "game/items/model/EquipItem.h"
#include "game/items/model/StatusItem.h"

PLATFORM_REGISTER_COMPONENT(DungeonSimulatorMain, "DungeonSimulatorMain") {}

namespace {

using Texts = std::vector<std::string>;

std::string Int(int value) { return std::to_string(value); }

// The shortest text that reads back as the same float ("1", "0.25").
std::string Num(float value) {
    // The shortest form of a float fits well within 32 characters, so the error code is not
    // checked. to_chars writes no terminator, hence the string is built up to the end pointer.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string F(std::string_view format, const Texts& values) { return TextFormat::Format(format, values); }

// Enumeration values by their names; a value outside the names shows as its number.
template <size_t N>
std::string Named(int value, const char* const (&names)[N]) {
    // N is the length of the array passed in. With BuffNames, 2 gives "Defense", while 3 gives "3"
    // and -1 gives "-1".
    return value >= 0 && value < static_cast<int>(N) ? names[value] : Int(value);
}
// These tables are indexed by the numeric enumeration values, so their order has to follow the
// enumerations.
const char* const BuffNames[] = {"None", "Attack", "Defense"};
const char* const RecoverNames[] = {"None", "Abs", "Rate"};
const char* const TargetNames[] = {"Enemy", "Self", "All"};
const char* const DirectionNames[] = {"Foward", "Back", "Left", "Right", "SideRandom", "FullRandom"};

std::string Target(AttackJsonData::TargetType target) { return Named(static_cast<int>(target), TargetNames); }
std::string Buff(int type) { return Named(type, BuffNames); }

}  // namespace

// Makes independent casts on the same item, so one item can add a colour line, an equipment part
// and a battle part. A null item gives an empty string; an item without a record still gets a
// blank name and its strength.
std::string DungeonSimulatorMain::ItemDetailText(const ItemData* itemData) {
    if (itemData == nullptr) return {};
    std::string text;
    const auto* record = itemData->JsonData().get();
    const std::string name = record ? record->GetViewName(MessageTextSystem::Language()).value_or("") : "";
    text += F("{0}\r\nStrong:{1}\r\n", {name, Int(itemData->Strong())});
    if (const auto* status = dynamic_cast<const StatusItem*>(itemData)) {
        const ColorRGB& c = status->IncColor();
        text += F("R:{0} G:{1} B:{2}\r\n", {Num(c.R), Num(c.G), Num(c.B)});
    }
    // The item's class tells that it has equipment parameters, its record's class tells which
    // kind. A null record fails both inner casts and adds nothing.
    if (const auto* equip = dynamic_cast<const EquipItem*>(itemData); equip && equip->Param()) {
        if (dynamic_cast<const WeaponJsonData*>(record))
            text += ViewWeaponDetail(*equip->Param());
        else if (dynamic_cast<const ArmorJsonData*>(record))
            text += ViewArmorDetail(*equip->Param());
    }
    if (const auto* battle = dynamic_cast<const BattleItem*>(itemData)) text += ViewBattleDetail(*battle);
    return text;
}

// A null passive yields an empty string, so equipment without one shows only its colour line.
std::string DungeonSimulatorMain::ViewWeaponDetail(const EquipParam& param) {
    const ColorRGB& c = param.Status;
    return F(" WeaponR:{0} WeaponG:{1} WeaponB{2}\r\n", {Num(c.R), Num(c.G), Num(c.B)}) +
           ViewEquipPassivDetail(param.Passiv());
}

std::string DungeonSimulatorMain::ViewArmorDetail(const EquipParam& param) {
    const ColorRGB& c = param.Status;
    return F(" ArmorR:{0} ArmorG:{1} ArmorB{2}\r\n", {Num(c.R), Num(c.G), Num(c.B)}) +
           ViewEquipPassivDetail(param.Passiv());
}

// Used for items and for enemy actions. The skill text is added with or without a battle colour,
// and is empty for a null skill record.
std::string DungeonSimulatorMain::ViewBattleDetail(const BattleItem& item) {
    std::string text;
    // The cost is always held beside the colour here, so the colour decides.
    if (item.BattleColor()) {
        const ColorRGB& b = *item.BattleColor();
        const ColorRGB& c = item.SkillCost();
        text += F("BattleR:{0} BattleG:{1} BattleB:{2}\r\nCostR:{3} CostG:{4} CostB:{5}\r\nBattleFactor:{6}\r\n",
                  {Num(b.R), Num(b.G), Num(b.B), Num(c.R), Num(c.G), Num(c.B), Num(item.BattleFactor())});
    }
    return text + ViewSkillDetail(item.SkillJsonData().get());
}

// Takes the shared attack base, so the debuff and drain branches of ViewSkillDetail can append
// area and target after their own lines.
std::string DungeonSimulatorMain::ViewAttackDetail(const AttackJsonData& r) {
    return F("Width:{0} Height:{1} OffsetX:{2} OffsetY:{3} Target:{4}\r\n",
             {Int(r.Width), Int(r.Height), Int(r.OffsetX), Int(r.OffsetY), Target(r.Target)});
}

// Tests the skill types one after another without stopping at a match, so a record that derives
// from several of them collects the text of each. A type without a branch here adds nothing, so a
// new skill type needs one to be listed.
std::string DungeonSimulatorMain::ViewSkillDetail(const SkillTypeJsonData* record) {
    if (record == nullptr) return {};
    std::string text;
    if (dynamic_cast<const AnalyzeJsonData*>(record)) text += "Analyze\r\n";
    if (const auto* r = dynamic_cast<const AttackDebuffJsonData*>(record))
        text += F("AttackDebuff Type:{0}\r\nDebuffR:{1} DebuffG:{2} DebuffB:{3}\r\nEffectTime:{4}\r\n",
                  {Buff(static_cast<int>(r->DebufferType)), Num(r->DebuffPower.R), Num(r->DebuffPower.G),
                   Num(r->DebuffPower.B), Int(r->DebuffEffectTime)}) +
                ViewAttackDetail(*r);
    // A rate of 30 gives "AttackDrain DrainRate:30", followed by the attack line, where a target
    // value of 0 reads "Target:Enemy".
    if (const auto* r = dynamic_cast<const AttackDrainJsonData*>(record))
        text += F("AttackDrain DrainRate:{0}\r\n", {Int(r->DrainRate)}) + ViewAttackDetail(*r);
    if (const auto* r = dynamic_cast<const BasillaJsonData*>(record))
        text += F("Basilla Width:{0} Height:{1} OffsetX:{2} OffsetY:{3}\r\n",
                  {Int(r->Width), Int(r->Height), Int(r->OffsetX), Int(r->OffsetY)});
    if (const auto* r = dynamic_cast<const BuffJsonData*>(record))
        text += F("Buff Type:{0}\r\nBuffR:{1} BuffG:{2} BuffB:{3}\r\nEffectTime:{4}\r\n",
                  {Buff(static_cast<int>(r->BufferType)), Num(r->BuffColor.R), Num(r->BuffColor.G),
                   Num(r->BuffColor.B), Int(r->EffectTime)});
    if (const auto* r = dynamic_cast<const ColorJsonData*>(record))
        text += F("Color RecoverR:{0} RecoverG:{1} RecoverB:{2}\r\n",
                  {Num(r->RecoverColor.R), Num(r->RecoverColor.G), Num(r->RecoverColor.B)});
    if (const auto* r = dynamic_cast<const DebuffJsonData*>(record))
        text += F("Debuff Type:{0} Target:{1}\r\nDebuffR:{2} DebuffG:{3} DebuffB:{4} EffectTime:{5}\r\n"
                  "Width:{6} Height:{7} OffsetX:{8} OffsetY:{9}\r\n",
                  {Buff(static_cast<int>(r->DebufferType)), Target(r->Target), Num(r->DebuffColor.R),
                   Num(r->DebuffColor.G), Num(r->DebuffColor.B), Int(r->EffectTime), Int(r->Width),
                   Int(r->Height), Int(r->OffsetX), Int(r->OffsetY)});
    if (const auto* r = dynamic_cast<const InvisibleJsonData*>(record))
        text += F("Invisible EffectTime:{0}\r\n", {Int(r->EffectTime)});
    if (dynamic_cast<const LlaJsonData*>(record)) text += "Lla\r\n";
    if (const auto* r = dynamic_cast<const QuickJsonData*>(record))
        text += F("Quick EffectTime:{0} Speed:{1}\r\n", {Int(r->EffectTime), Int(r->Speed)});
    if (const auto* r = dynamic_cast<const RateAttackJsonData*>(record))
        text += F("RateAttack DamageRate:{0}\r\nWidth:{1} Height:{2} OffsetX:{3} OffsetY:{4}\r\nTarget:{5}\r\n",
                  {Int(r->DamageRate), Int(r->Width), Int(r->Height), Int(r->OffsetX), Int(r->OffsetY),
                   Target(r->Target)});
    if (const auto* r = dynamic_cast<const RateRecoverJsonData*>(record))
        text += F("RateRecover RecoverRate:{0}\r\n", {Int(r->RecoverRate)});
    if (const auto* r = dynamic_cast<const RecoverJsonData*>(record))
        text += F("Recover Type:{0}\r\nRecoverR:{1} RecoverG:{2} RecoverB:{3}\r\n",
                  {Named(static_cast<int>(r->RecovType), RecoverNames), Num(r->RecoverColor.R),
                   Num(r->RecoverColor.G), Num(r->RecoverColor.B)});
    if (dynamic_cast<const RemyraJsonData*>(record)) text += "Remyra\r\n";
    if (const auto* r = dynamic_cast<const SlowJsonData*>(record))
        text += F("Slow EffectTime:{0} Speed:{1}\r\nWidth:{2} Height:{3} OffsetX:{4} OffsetY:{5}\r\nTarget:{6}\r\n",
                  {Int(r->EffectTime), Int(r->Speed), Int(r->Width), Int(r->Height), Int(r->OffsetX),
                   Int(r->OffsetY), Target(r->Target)});
    if (const auto* r = dynamic_cast<const StopJsonData*>(record))
        text += F("Stop EffectTime:{0}\r\nWidth:{1} Height:{2} OffsetX:{3} OffsetY:{4}\r\nTarget:{5}\r\n",
                  {Int(r->EffectTime), Int(r->Width), Int(r->Height), Int(r->OffsetX), Int(r->OffsetY),
                   Target(r->Target)});
    if (const auto* r = dynamic_cast<const MoveJsonData*>(record))
        text += F("Move Direction:{0}\r\nValue:{1}\r\n",
                  {Named(static_cast<int>(r->MoveDirection), DirectionNames), Int(r->MoveValue)});
    if (const auto* r = dynamic_cast<const AttackPushJsonData*>(record))
        text += F("AttackPush RateDamage:{0}\r\nWidth:{1} Height:{2} OffsetX:{3} OffsetY:{4}\r\nMoveValue:{5}\r\n"
                  "Target:{6}\r\n",
                  {Int(r->RateDamage), Int(r->Width), Int(r->Height), Int(r->OffsetX), Int(r->OffsetY),
                   Int(r->MoveValue), Target(r->Target)});
    return text;
}

// Works like ViewSkillDetail: a null record or a passive type without a branch gives an empty
// string.
std::string DungeonSimulatorMain::ViewEquipPassivDetail(const EquipPassivJsonData* record) {
    if (record == nullptr) return {};
    std::string text;
    if (const auto* r = dynamic_cast<const AttackHitStopPassivJsonData*>(record))
        text += F("AttackHitStop StopRate:{0}\r\n", {Int(r->StopRate)});
    if (const auto* r = dynamic_cast<const DamageDrainPassivJsonData*>(record))
        text += F("DamageDrain DrainRate:{0}\r\n", {Int(r->DrainRate)});
    if (const auto* r = dynamic_cast<const DamageHitStopPassivJsonData*>(record))
        text += F("DamageHitStop StopRate:{0}\r\n", {Int(r->StopRate)});
    if (const auto* r = dynamic_cast<const DefeatLifeRecoverJsonData*>(record))
        text += F("DefeatLifeRecover RecoverRate:{0}\r\n", {Int(r->RecoverRate)});
    if (const auto* r = dynamic_cast<const ExpRgbUpPassivJsonData*>(record))
        text += F("ExpRgbUp RateR:{0} RateG:{1} RateB:{2}\r\n", {Int(r->RateR), Int(r->RateG), Int(r->RateB)});
    if (const auto* r = dynamic_cast<const FullHpAttackUpPassivJsonData*>(record))
        text += F("FullHpAttackUp AttackRate:{0}\r\n", {Int(r->AttackRate)});
    if (const auto* r = dynamic_cast<const FullHpDefenseUpPassivJsonData*>(record))
        text += F("FullHpDefenseUp DefenseRate:{0}\r\n", {Int(r->DefenseRate)});
    if (const auto* r = dynamic_cast<const HalfHpAttackUpPassivJsonData*>(record))
        text += F("HalfHpAttackUp Threshold:{0} AttackRate:{1}\r\n", {Int(r->Threshold), Int(r->AttackRate)});
    if (const auto* r = dynamic_cast<const HalfHpDefenseStrongPassivJsonData*>(record))
        text += F("HalfHpDefenseStrong Threshold:{0}\r\n", {Int(r->Threshold)});
    if (const auto* r = dynamic_cast<const SkillCostDownPassivJsonData*>(record))
        text += F("SkillCostDown CostDownR:{0} CostDownG:{1} CostDonwB:{2}\r\n",
                  {Int(r->CostDownRateR), Int(r->CostDownRateG), Int(r->CostDownRateB)});
    return text;
}

// Returns an empty string while the enemy has no parameters, and reads Params() only after that
// check. Weapon and armour are each optional, and actions without an item are passed over.
std::string DungeonSimulatorMain::EnemyDetailText(EnemyObject& enemy) {
    if (!enemy.Param) return {};
    EnemyParam& p = enemy.Params();
    const ColorRGB& s = p.Status();
    std::string text = F("{0}\r\nR:{1} G:{2} B:{3}\r\nDropR:{4} DropG:{5} DropB:{6}\r\n",
                         {p.Name, Num(s.R), Num(s.G), Num(s.B), Num(p.DropColor.R), Num(p.DropColor.G),
                          Num(p.DropColor.B)});
    if (p.WeaponParam) text += ViewWeaponDetail(*p.WeaponParam);
    if (p.ArmorParam) text += ViewArmorDetail(*p.ArmorParam);
    if (const ::EnemyAI* ai = enemy.EnemyAI())
        for (const auto& action : ai->GetEnemyActions())
            if (action && action->ItemData) text += ViewBattleDetail(*action->ItemData);
    return text;
}

void DungeonSimulatorMain::ViewItemDetail(const ItemObject& item) {
    platform::Gui::Label(ItemDetailText(item.GetItemData().get()));
}

void DungeonSimulatorMain::ViewEnemyDetail(EnemyObject& enemy) { platform::Gui::Label(EnemyDetailText(enemy)); }

// Leaves out references that no longer resolve, so the returned pointers are not null. They do not
// own the enemies and should not be kept.
std::vector<EnemyObject*> DungeonSimulatorMain::Enemies() const {
    std::vector<EnemyObject*> enemies;
    for (const auto& enemy : _enemyObjects)
        if (enemy) enemies.push_back(enemy.get());
    return enemies;
}

// A press acts at once, inside the loop that draws the buttons, so _state can change in the middle
// of a pass. The switch has already chosen its branch by then, and the controls of the new state
// appear on the next pass.
void DungeonSimulatorMain::OnGui() {
    using platform::Gui;
    platform::GuiScale doubled(2.0f);
    Gui::BeginArea({0, 50, 300, 500});
    Gui::BeginScrollView(_scroll);
    switch (_state) {
        case State::DungeonSelect:
            if (MasterData::Exists() && MasterData::Instance()->IsInitialized()) {
                // A copy: a press may replace the list's owner of the record.
                const auto dungeons = MasterData::Instance()->DungeonDatabase().Dungeons();
                for (const auto& dungeon : dungeons) {
                    if (!dungeon) continue;
                    if (Gui::Button(dungeon->GetName(MessageTextSystem::Language()).value_or(""))) SelectDungeon(dungeon);
                }
            }
            break;
        case State::FloorSelect:
            if (_floorSystem) {
                const auto floors = _floorSystem->GetFloorDatasDebug();
                for (const auto& floor : floors)
                    if (floor && Gui::Button(std::to_string(floor->FloorNo()))) BuildFloor(floor);
            }
            break;
        case State::ItemView:
            // Items are read from the map on each pass rather than stored here. If the map is gone
            // or has no place, they are skipped and the enemies are still listed.
            if (MapObject* map = _mapObject.get(); map && map->MapPlace())
                for (ItemObject* item : map->MapPlace()->ItemManager().Items())
                    if (item) ViewItemDetail(*item);
            for (EnemyObject* enemy : Enemies()) ViewEnemyDetail(*enemy);
            break;
    }
    Gui::EndScrollView();
    Gui::EndArea();

    Gui::BeginArea({0, 550, 300, 100});
    // Stands outside the switch, so it can be pressed in each state, also while a floor is being
    // built.
    if (Gui::Button("Reset")) Reset();
    Gui::EndArea();
}

// Makes a new floor system for each selection, so no floors of an earlier dungeon carry over.
// _selectDungeon stays set because map generation and enemy creation use it later.
void DungeonSimulatorMain::SelectDungeon(std::shared_ptr<DungeonJsonData> dungeon) {
    _selectDungeon = std::move(dungeon);
    _floorSystem = std::make_unique<FloorSystem>();
    _floorSystem->LoadData(_selectDungeon);
    _state = State::FloorSelect;
}

// Starts the creation of one map; OnFloorCreated continues when the object arrives. The floor list
// stays on screen until then, so further presses can come in and are ignored while _building is
// set.
void DungeonSimulatorMain::BuildFloor(std::shared_ptr<FloorData> floor) {
    if (_building || !floor) return;
    // Set before Instantiate, so a callback that runs inside that call can still clear it.
    _building = true;
    // Held weakly: Reset replaces the only strong reference, which expires this copy. If a floor
    // is pressed, Reset follows and another floor is pressed, the first map finds its token
    // expired and is destroyed, while the second still matches.
    std::weak_ptr<int> token = _buildToken;
    platform::Ref<DungeonSimulatorMain> self(this);
    MapObject::Instantiate(DungeonJsonData::MapPattern::Ptn1, [self, token, floor](MapObject* map) {
        if (!self || token.expired()) {
            // This map was not stored in _mapObject, so Reset could not reach it; it has to be
            // destroyed here.
            if (map != nullptr) platform::Object::Destroy(map->gameObject());
            return;
        }
        self->OnFloorCreated(map, floor);
    });
}

// Takes over the new map, generates the floor into it and requests an enemy for each enemy and
// boss cell. A null map only clears _building, so the floor list stays and can be pressed again.
void DungeonSimulatorMain::OnFloorCreated(MapObject* map, std::shared_ptr<FloorData> floor) {
    _building = false;
    if (map == nullptr) return;
    // Stored before generation, because AddEnemy reads it and Reset must find the map even when no
    // attempt places it.
    _mapObject = map;
    _builtFloor = floor;
    bool placed = false;
    // Stops at the first success: if the third try works, attempts 0, 1 and 2 have run. After 100
    // failures the listing still opens, but no enemies are requested.
    for (int attempt = 0; attempt < InitializeAttemptMax && !placed; ++attempt)
        placed = map->Initialize(DungeonJsonData::MapPattern::Ptn1, _selectDungeon.get(), *floor,
                                 MapObject::DebugOption{false});
    _state = State::ItemView;
    if (!placed || map->MapPlace() == nullptr || !MasterData::Exists()) return;
    const EnemyDatabase& enemies = MasterData::Instance()->EnemyDatabase();
    for (const MapChip* cell : map->MapPlace()->EnemyChips())
        if (cell) AddEnemy(enemies.GetRandomEnemy(*floor), floor, cell->X, cell->Y);
    for (const MapChip* cell : map->MapPlace()->BossChips())
        if (cell) AddEnemy(enemies.GetRandomBoss(*floor), floor, cell->X, cell->Y);
}

// Requests one enemy, which joins _enemyObjects only when its callback runs, so the listing can
// grow after the floor is shown. A null record or a missing map requests nothing.
void DungeonSimulatorMain::AddEnemy(std::shared_ptr<EnemyJsonData> record, std::shared_ptr<FloorData> floor, int x,
                                    int y) {
    MapObject* map = _mapObject.get();
    if (!record || map == nullptr) return;
    std::weak_ptr<int> token = _buildToken;
    platform::Ref<DungeonSimulatorMain> self(this);
    EnemyObject::Instantiate(*map, std::move(record), _selectDungeon, std::move(floor),
                             [self, token, x, y](EnemyObject* enemy) {
                                 if (enemy == nullptr) return;
                                 // The scene is gone or Reset has discarded the floor. The enemy
                                 // is in no list yet, so it is destroyed here.
                                 if (!self || token.expired()) {
                                     platform::Object::Destroy(enemy->gameObject());
                                     return;
                                 }
                                 enemy->SetPosition(x, y);
                                 self->_enemyObjects.emplace_back(enemy);
                             });
}

// Destroys the map and its listed enemies and returns to the dungeon list. _selectDungeon,
// _floorSystem and _builtFloor keep their values until the next selection and build replace them.
void DungeonSimulatorMain::Reset() {
    if (MapObject* map = _mapObject.get()) platform::Object::Destroy(map->gameObject());
    _mapObject = nullptr;
    for (auto& enemy : _enemyObjects)
        if (enemy) platform::Object::Destroy(enemy->gameObject());
    _enemyObjects.clear();
    // Whatever is still on its way belongs to the floor just thrown away.
    _buildToken = std::make_shared<int>(0);
    // A build cut off by the new token does not reach OnFloorCreated, the other place that clears
    // this flag. Without this line BuildFloor would go on ignoring presses.
    _building = false;
    _state = State::DungeonSelect;
}
