/*
 * Runs one enemy from loading to death. Instantiate loads the template and Initialize builds
 * parameters, AI and movement, while the model joins when loaded. In its turn InputUpdate checks
 * sight, lets the AI draw an action, turns it into an act through PlanAction and SetAttack, and
 * falls back to a step when nothing was done. Execute refreshes visibility, colour and label from
 * Param and from _colliedWall, which InputUpdate keeps up to date. Damage and RateDamage handle
 * hits, and Dead leaves the drop and possibly a goal.
 */
#include "game/dungeon/engine/enemies/EnemyObject.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "game/core/CustomResourceSystem.h"
#include "game/core/ResourceSystem.h"
#include "game/core/SoundManager.h"
#include "game/data/ColorCalc.h"
#include "game/data/DungeonJsonData.h"
#include "game/data/EnemyJsonData.h"
#include "game/data/EquipJsonData.h"
#include "game/data/EquipPassivJsonData.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/data/SkillTypeJsonData.h"
#include "game/dungeon/engine/characters/CharacterSkillAct.h"
#include "game/dungeon/engine/characters/CharacterStepAct.h"
#include "game/dungeon/engine/effects/CustomGameEffectBridge.h"
#include "game/dungeon/engine/enemies/EnemyModelBridge.h"
#include "game/dungeon/engine/hud/EnemyUIBridge.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/objects/ItemManager.h"
#include "game/dungeon/engine/objects/ItemObject.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/dungeon/map/FloorData.h"
#include "game/dungeon/map/MapCamera.h"
#include "game/dungeon/map/MapChip.h"
#include "game/dungeon/map/MapObject.h"
#include "game/dungeon/map/MapPlace.h"
#include "game/items/model/BattleItem.h"
#include "game/scenario/AdventureSystem.h"
#include "platform/asset/Template.h"
#include "platform/device/Screen.h"
#include "platform/object/GameObject.h"
#include "platform/object/Time.h"
#include "platform/render/Camera.h"
#include "platform/object/Random.h"

PLATFORM_REGISTER_COMPONENT(EnemyObject, "EnemyObject") {
    type.Base<BasicObject>();
}

namespace {
using Stick = InputController::StickDirection;

// The drop walk: turning Left, Top, Right, Bottom with legs 1, 1, 2, 2, 3, 3,
// 3, 3, 4; the walk crosses itself, so some cells come twice.
constexpr std::array<std::pair<int, int>, EnemyObject::DropTryMax> kDropOffsets{{
    {0, 0},   {-1, 0},  {-1, 1},  {0, 1},   {1, 1},   {1, 0},   {1, -1},  {0, -1},  {-1, -1}, {-2, -1},
    {-2, 0},  {-2, 1},  {-2, 2},  {-1, 2},  {0, 2},   {1, 2},   {1, 1},   {1, 0},   {1, -1},  {0, -1},
    {-1, -1}, {-2, -1}, {-3, -1}, {-3, 0},  {-3, 1},  {-3, 2},  {-3, 3},  {-2, 3},  {-1, 3},  {0, 3},
}};

// The built-in rule constants; master data never changes them.
const SystemFactor& Factor() {
    static const SystemFactor builtIn;
    return MasterData::Exists() ? MasterData::Instance()->SystemFactor() : builtIn;
}

std::string Itos(int v) { return std::to_string(v); }
}  // namespace

EnemyObject::EnemyObject() {
    Type = CharacterType::Enemy;
    // Gives Param an object at once, since ApplyColor dereferences it unchecked even when
    // Initialize gets no records and CreateParam doesn't run.
    Param = std::make_shared<EnemyParam>();
}

// The label lives on the camera's canvas, not under the enemy: it goes with it.
EnemyObject::~EnemyObject() = default;

EnemyModelBridge* EnemyObject::ModelBridge() const { return _modelBridge.get(); }

// A Scale above 1.1 selects the boss label and raises its anchor from 1.1 to 1.4; without a record
// the enemy counts as small.
bool EnemyObject::IsLarge() const { return _enemyJsonData && _enemyJsonData->Scale > 1.1f; }

void EnemyObject::Instantiate(::MapObject& mapObject, std::shared_ptr<EnemyJsonData> enemyData,
                              std::shared_ptr<DungeonJsonData> dungeonData, std::shared_ptr<FloorData> floorData,
                              std::function<void(EnemyObject*)> onComplete) {
    // A Ref instead of the plain reference lets the loading callback notice that the map has been
    // destroyed meanwhile.
    platform::Ref<::MapObject> map(&mapObject);
    auto initialize = [map, enemyData, dungeonData, floorData, onComplete](EnemyObject* enemy) {
        // The floor may have gone while the template loaded.
        if (enemy == nullptr || !map || !floorData) {
            if (enemy != nullptr) platform::Object::Destroy(enemy->gameObject());
            if (onComplete) onComplete(nullptr);
            return;
        }
        platform::Ref<EnemyObject> self(enemy);
        enemy->Initialize(*map, enemyData, dungeonData, *floorData, [self, onComplete] {
            if (onComplete) onComplete(self.get());
        });
    };
    if (CustomResourceSystem::Instance() == nullptr) {
        // A bare engine (no loader): the enemy without its template.
        initialize(platform::GameObject::Create("Enemy")->AddComponent<EnemyObject>());
        return;
    }
    CustomResourceSystem::Instantiate<EnemyObject>(PrefabPath, std::move(initialize));
}

// Sets the enemy up in the order its parts need: record, id, AI, movement, parameters, then the
// model request. onComplete doesn't wait for the model, so a caller can't count on ModelBridge()
// being set.
void EnemyObject::Initialize(::MapObject& mapObject, std::shared_ptr<EnemyJsonData> enemyData,
                             std::shared_ptr<DungeonJsonData> dungeonData, const FloorData& floorData,
                             std::function<void()> onComplete) {
    _enemyJsonData = std::move(enemyData);
    // Raised before the AI is built, because its actions derive their item ids from it: going from
    // 4 to 5, record 12 yields item id 50012.
    ++GameEngine::EnemyUniqueId;
    _enemyAI = std::make_unique<::EnemyAI>(_enemyJsonData, floorData.FloorLevel(), GameEngine::EnemyUniqueId);
    _enemyMoveSystem.Initialize(mapObject);
    if (platform::Transform* shadow = transform()->Find("Shadow")) _shadow = shadow->gameObject();
    if (_enemyJsonData) {
        _searchRange = _enemyJsonData->HomingRange;
        if (dungeonData) Param = CreateParam(*_enemyJsonData, *dungeonData, floorData);
        // The model joins when it has loaded; until then (or without one) the
        // template's stand-in post shows the enemy, at the record's size.
        const float scale = _enemyJsonData->Scale;
        if (_sprite) _sprite->transform()->SetLocalScale({scale, scale, scale});
        // The model may arrive after the enemy is gone; the Ref shows that, and the orphaned model
        // is then destroyed, as no parent would remove it.
        platform::Ref<EnemyObject> self(this);
        EnemyModelBridge::InstantiateName(_enemyJsonData->Path, [self](EnemyModelBridge* model) {
            if (model == nullptr) return;
            if (!self) {
                platform::Object::Destroy(model->gameObject());
                return;
            }
            self->AttachModel(model);
        });
    }
    ApplyColor();
    DownAnim();
    if (onComplete) onComplete();
}

void EnemyObject::AttachModel(EnemyModelBridge* model) {
    const float scale = _enemyJsonData ? _enemyJsonData->Scale : 1.0f;
    model->gameObject()->SetParent(gameObject(), false);
    model->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    model->transform()->SetLocalScale({scale, scale, scale});
    _modelBridge = model;
    if (_sprite) _sprite->gameObject()->SetActive(false);
    _preStatusColor = ColorRGB(-1.0f, -1.0f, -1.0f);
    ApplyColor();
}

void EnemyObject::ApplyColor() {
    if (_preStatusColor.IsEqaul(Param->Status())) return;
    const platform::Color c = ColorCalc::CalcEnemyColor(Param->Status()).ConvertColor();
    if (EnemyModelBridge* model = _modelBridge.get()) model->SetColor(c);
    if (_sprite) _sprite->color = c;
    _preStatusColor = Param->Status();
}

void EnemyObject::CreateStatus(GameEngine* gameEngine) {
    ::MapCamera* camera = gameEngine ? gameEngine->MapCamera() : nullptr;
    CustomResourceSystem* loader = CustomResourceSystem::Instance();
    // There is no label without a camera, a loader or a canvas; _statusUIBridge then stays empty
    // and Execute switches only the shadow.
    if (camera == nullptr || loader == nullptr || camera->GetUICanvas() == nullptr) return;
    const char* path = IsLarge() ? EnemyUIBridge::PrefabEnemyBossUI : EnemyUIBridge::PrefabEnemyUI;
    _statusUIBridge = EnemyUIBridge::Instantiate(camera->GetUICanvas(), loader->SyncLoad<platform::Template>(path));
}

// Derives the parameters from the enemy's record and the floor: life grows with the level, the
// status is the floor's colour varied at random, and the colour given as experience is that status
// divided by a constant.
std::shared_ptr<EnemyParam> EnemyObject::CreateParam(const EnemyJsonData& enemyData,
                                                     const DungeonJsonData& dungeonData, const FloorData& floorData) {
    auto param = std::make_shared<EnemyParam>();
    param->Name = enemyData.ViewNameClass.GetString(MessageTextSystem::Language()).value_or("");
    const float level = static_cast<float>(floorData.FloorLevel());
    // The factor rises linearly with the level: where the level equals FloorEnemyHp it is 1 + 1 =
    // 2, and a Life of 30 becomes 60.
    const float grow = level / static_cast<float>(Factor().FloorEnemyHp) + 1.0f;
    param->Life = param->LifeMax = ColorRGB::Truncate(grow * static_cast<float>(enemyData.Life));
    const ColorRGB& floor = floorData.Color();
    ColorRGB& status = param->Status();
    // Each channel draws its own RandomValue, so enemies of one floor can differ in hue as well as
    // in brightness.
    status.R = floor.R * dungeonData.ColorRandomFactor.RandomValue();
    status.G = floor.G * dungeonData.ColorRandomFactor.RandomValue();
    status.B = floor.B * dungeonData.ColorRandomFactor.RandomValue();
    // Clamped before the division below, so the drop colour comes from the status the enemy really
    // has and not from an overshoot.
    status.Clamp();
    param->DropColor = status / static_cast<float>(Factor().EnemyDropColor);
    param->DropColor.Clamp();
    if (enemyData.Ref_Weapon) {
        param->WeaponParam = std::make_shared<EquipParam>();
        param->WeaponParam->JsonData = enemyData.Ref_Weapon;
    }
    if (enemyData.Ref_Armor) {
        param->ArmorParam = std::make_shared<EquipParam>();
        param->ArmorParam->JsonData = enemyData.Ref_Armor;
    }
    return param;
}

void EnemyObject::SetShadowActive(bool flg) {
    if (flg == _activeShadow) return;
    _activeShadow = flg;
    if (platform::GameObject* shadow = _shadow.get()) shadow->SetActive(flg);
}

void EnemyObject::Execute(GameEngine* gameEngine) {
    CharacterObject::Execute(gameEngine);
    ::MapObject* map = gameEngine ? gameEngine->MapObject() : nullptr;
    const CharacterObject* player = gameEngine ? gameEngine->Player() : nullptr;
    if (map == nullptr || player == nullptr) return;
    // Seen from the player: not behind a wall, in the same room, close by, or the floor revealed.
    const MapData& terrain = map->MapData();
    const auto roomOf = [&terrain](int x, int y) { return terrain.IsInside(x, y) ? terrain.GetMapChip(x, y).RoomId : -1; };
    // Target cells are compared, so the answer already fits a step under way. A difference below 2
    // on both axes covers the player's cell and its eight neighbours.
    const bool shown = !_colliedWall || roomOf(player->TargetX, player->TargetY) == roomOf(TargetX, TargetY) ||
                       map->IsFullOpenRemyra() ||
                       (std::abs(player->TargetX - TargetX) < 2 && std::abs(player->TargetY - TargetY) < 2);
    if (_statusUIBridge)
        UpdateStatus(gameEngine, shown);
    else
        SetShadowActive(shown);
    ApplyColor();
}

// Places the label over the enemy and settles what is shown. Map, player and label are
// dereferenced unchecked, which holds because Execute tests all three before the call.
void EnemyObject::UpdateStatus(GameEngine* gameEngine, bool shown) {
    ::MapObject& map = *gameEngine->MapObject();
    const CharacterObject& player = *gameEngine->Player();
    EnemyUIBridge& label = *_statusUIBridge;
    EnemyModelBridge* model = _modelBridge.get();
    const ::MapCamera* camera = gameEngine->MapCamera();
    const platform::Camera* eye = camera ? camera->MainCamera() : nullptr;
    const platform::Vector3 base = model ? model->transform()->Position() : GetPosition();
    const platform::Vector3 above{base.x, base.y + (IsLarge() ? 1.4f : 1.1f), base.z};
    const platform::Vector3 anchor = eye ? eye->WorldToScreenPoint(above) : above;
    const float width = static_cast<float>(platform::Screen::Width()), height = static_cast<float>(platform::Screen::Height());
    if (anchor.x < 0.0f || anchor.y < 0.0f || anchor.x > width || anchor.y > height) {
        // One second is past the 0.1 allowed below, so the label doesn't linger open when the
        // enemy comes back onto the screen.
        _statusHideTime = 1.0f;
        if (model) {
            model->SetVisible(false);
            model->SetActive(true);
        }
        label.SetActive(false);
        SetShadowActive(false);
        return;
    }
    label.SetPosition(anchor);
    const MapData& terrain = map.MapData();
    const auto roomOf = [&terrain](int x, int y) { return terrain.IsInside(x, y) ? terrain.GetMapChip(x, y).RoomId : -1; };
    const int playerRoom = roomOf(player.X, player.Y), ownRoom = roomOf(X, Y);
    // Side by side in a corridor the label opens at once and lingers a moment.
    const bool near = std::abs(player.X - X) <= 1 && std::abs(player.Y - Y) <= 1 && (playerRoom < 0 || ownRoom < 0);
    bool opened;
    if (near && !_colliedWall) {
        _statusHideTime = 0.0f;
        opened = true;
    } else {
        // Counts the time since the two were last side by side. With frames of 0.04 seconds the
        // label stays open at 0.04 and 0.08 and closes at 0.12.
        _statusHideTime += platform::Time::DeltaTime();
        opened = _statusHideTime <= 0.1f;
    }
    const bool revealed = map.IsFullOpenRemyra();
    // The test for ownRoom >= 0 keeps two cells that both lie outside any room, and so have equal
    // negative ids, from counting as one room.
    const bool labelOpen = opened || (playerRoom == ownRoom && ownRoom >= 0) || revealed;
    if (model) {
        model->SetVisible(revealed);
        model->SetActive(shown);
    }
    SetShadowActive(shown);
    label.SetActive(shown && labelOpen);
    label.ViewRGB(shown && labelOpen && map.AnalyzeRgb());
    // Refreshed while hidden too, so the label has current values as soon as it opens.
    label.SetColor(Param->Status());
    label.SetLife(Param->Life, Param->LifeMax);
    label.SetStatus(*Param);
}

void EnemyObject::Log(GameEngine* gameEngine, bool view, const std::string& text,
                      const std::vector<std::string>& args) const {
    if (::AdventureSystem* adventure = gameEngine ? gameEngine->AdventureSystem() : nullptr)
        adventure->AddGameMessage(view, &gameEngine->TurnSystem(), text, args);
}

// Turns the enemy toward the player's target cell and lets the AI draw an action. Facing comes
// first because PlanAction lays the attack area along Direction, and it stays even if nothing is
// drawn. A drawn action already counts as used, even if it turns out not to reach.
std::shared_ptr<EnemyAction> EnemyObject::IsActionRange(GameEngine*, CharacterObject& player) {
    if (player.Param->Invisible || !_enemyAI) return nullptr;
    const Stick direction = CalcDirection(X, Y, player.TargetX, player.TargetY);
    if (direction != Stick::Newtral && direction != Stick::Fail) Face(direction);
    return _enemyAI->CalcRandomSelect(Param->Life, Param->LifeMax, X, Y, player.TargetX, player.TargetY);
}

// Translates an action's skill record into the kind of act, the attack info and whether the area
// covers the player, without starting anything; SetAttack acts on the result. Reach goes by the
// cell the player is moving into.
EnemyObject::ActionPlan EnemyObject::PlanAction(GameEngine* gameEngine, const EnemyAction& action) {
    using Attack = CharacterAttackAct::AttackInfo::Attack;
    ActionPlan plan;
    auto info = std::make_shared<CharacterAttackAct::AttackInfo>();
    plan.Info = info;
    const std::shared_ptr<BattleItem>& item = action.ItemData;
    if (!item) return plan;
    const std::shared_ptr<SkillTypeJsonData>& record = item->SkillJsonData();
    const SkillTypeJsonData* r = record.get();
    info->ItemUniqueId = item->UniqueId();
    const CharacterObject* player = gameEngine ? gameEngine->Player() : nullptr;
    if (gameEngine && gameEngine->MapObject() && r) {
        const platform::Vector3 offset{static_cast<float>(action.GetOffsetX()), 0.0f,
                                       static_cast<float>(action.GetOffsetY())};
        CalcAttackHex(info->TargetChips, gameEngine, action.GetWidth(), action.GetHeight(), Direction, offset,
                      r->PenetrationAttack);
        if (player)
            for (const MapChip* chip : info->TargetChips)
                if (chip->X == player->TargetX && chip->Y == player->TargetY) plan.Reach = true;
    }
    info->SkillTypeData = record;
    info->ItemData = item;

    const auto debuff = [&info, &item](int effectTime) {
        auto d = std::make_shared<DebuffParam>();
        d->BattleItem = item;
        // One more than the record's time: an EffectTime of 3 is stored as 4.
        d->EffectTime = effectTime + 1;
        d->UniqueId = info->ItemUniqueId;
        info->DebuffParam = d;
    };
    const auto skill = [&info, &item] {
        // An item without a battle colour counts as zero in each channel.
        info->SkillParam.SetRate(item->BattleColor().value_or(ColorRGB{0.0f, 0.0f, 0.0f}));
        info->SkillParam.Factor = item->BattleFactor();
    };
    const auto set = [&plan, &info](ActionAct act, Attack kind, AttackJsonData::TargetType target) {
        plan.Act = act;
        info->AttackType = kind;
        info->TargetType = target;
    };
    // The first matching record class decides; subclasses of the attack
    // record come before the attack record itself.
    if (const auto* d = dynamic_cast<const DebuffJsonData*>(r)) {
        set(ActionAct::Attack, Attack::Debuff, d->Target);
        debuff(d->EffectTime);
    } else if (const auto* b = dynamic_cast<const BasillaJsonData*>(r)) {
        set(ActionAct::Attack, Attack::Basilla, b->Target);
    } else if (auto stop = std::dynamic_pointer_cast<StopJsonData>(record)) {
        set(ActionAct::Attack, Attack::Stop, stop->Target);
        info->StopParam = stop;
    } else if (auto slow = std::dynamic_pointer_cast<SlowJsonData>(record)) {
        set(ActionAct::Attack, Attack::Slow, slow->Target);
        info->SlowParam = slow;
    } else if (auto rate = std::dynamic_pointer_cast<RateAttackJsonData>(record)) {
        set(ActionAct::Attack, Attack::RateAttack, rate->Target);
        info->RateAttackParam = rate;
    } else if (auto drain = std::dynamic_pointer_cast<AttackDrainJsonData>(record)) {
        set(ActionAct::Attack, Attack::NormalDrain, drain->Target);
        info->AttackDrainParam = drain;
        // Drain, debuff and push attacks need both their own record and the item's strength; Stop,
        // Slow and RateAttack above carry only the record.
        skill();
    } else if (auto attackDebuff = std::dynamic_pointer_cast<AttackDebuffJsonData>(record)) {
        set(ActionAct::Attack, Attack::NormalDebuff, attackDebuff->Target);
        info->AttackDebuffParam = attackDebuff;
        skill();
    } else if (auto push = std::dynamic_pointer_cast<AttackPushJsonData>(record)) {
        set(ActionAct::Attack, Attack::NormalPush, push->Target);
        info->AttackPushParam = push;
        skill();
    } else if (const auto* move = dynamic_cast<const MoveJsonData*>(r)) {
        // With AttackCheck the step includes an attack and so needs a target and a strength; a
        // plain step leaves the attack kind and target as constructed.
        if (move->AttackCheck) {
            set(ActionAct::StepAttack, Attack::Normal, move->Target);
            skill();
        } else {
            plan.Act = ActionAct::Step;
        }
    } else if (const auto* occu = dynamic_cast<const CriticalOccuDebuffJsonData*>(r)) {
        set(ActionAct::Attack, Attack::CriticalOccuDebuff, occu->Target);
        debuff(occu->EffectTime);
    } else if (const auto* power = dynamic_cast<const CriticalPowerDebuffJsonData*>(r)) {
        set(ActionAct::Attack, Attack::CriticalPowerDebuff, power->Target);
        debuff(power->EffectTime);
    } else if (const auto* attack = dynamic_cast<const AttackJsonData*>(r)) {
        set(ActionAct::Attack, Attack::Normal, attack->Target);
        skill();
    } else {
        // Whatever matched no class above, a null record included, becomes a skill on the enemy
        // itself; Reach plays no part there.
        plan.Act = ActionAct::SelfSkill;
    }
    return plan;
}

// The player's state picks the act: the direct attack once the player has finished acting, the
// Poll kind before that. Both take the same setup.
void EnemyObject::SwitchPollAct(GameEngine* gameEngine, CharacterObject& player,
                                std::shared_ptr<CharacterAttackAct::AttackInfo> attackInfo) {
    std::shared_ptr<CharacterAttackAct> act = player.IsActEnd() ? std::make_shared<CharacterAttackAct>()
                                                                : std::make_shared<CharacterAttackPollAct>();
    act->Setup(X, Y, CharacterAttackAct::AttackType::Enemy, Direction, std::move(attackInfo));
    SetActiveAct(gameEngine, act);
}

// Makes the same choice as SwitchPollAct, but the two step acts take different arguments. move is
// dereferenced unchecked: SetAttack comes here only for plans that PlanAction built from a
// MoveJsonData record.
void EnemyObject::SwitchStepPollAct(GameEngine* gameEngine, CharacterObject& player, std::shared_ptr<MoveJsonData> move,
                                    std::shared_ptr<CharacterAttackAct::AttackInfo> attackInfo) {
    if (player.IsActEnd()) {
        auto act = std::make_shared<CharacterStepAct>();
        act->Setup(gameEngine, true, X, Y, Direction, move->MoveDirection, move->MoveValue, move->AttackCheck,
                   CharacterAttackAct::AttackType::Enemy, std::move(attackInfo), move);
        SetActiveAct(gameEngine, act);
        return;
    }
    auto act = std::make_shared<CharacterStepPollAct>();
    act->Setup(X, Y, Direction, move->MoveDirection, move->MoveValue, move->AttackCheck,
               CharacterAttackAct::AttackType::Enemy, std::move(attackInfo), move);
    SetActiveAct(gameEngine, act);
}

// Starts the act for a drawn action and tells whether it counts as done. The act is set before
// reach is tested, so after false the caller may have to replace it; InputUpdate does so with a
// neutral act and then moves the enemy.
bool EnemyObject::SetAttack(GameEngine* gameEngine, const EnemyAction& action) {
    PlayerObject* player = gameEngine ? gameEngine->Player() : nullptr;
    if (player == nullptr || !action.ItemData) return false;
    const ActionPlan plan = PlanAction(gameEngine, action);
    const std::shared_ptr<BattleItem>& item = action.ItemData;
    const SkillTypeJsonData* r = item->SkillJsonData().get();
    switch (plan.Act) {
        case ActionAct::Attack:
            SwitchPollAct(gameEngine, *player, plan.Info);
            IsNextProcess = false;
            if (!plan.Reach) return false;
            break;
        case ActionAct::StepAttack:
        case ActionAct::Step:
            SwitchStepPollAct(gameEngine, *player, std::dynamic_pointer_cast<MoveJsonData>(item->SkillJsonData()),
                              plan.Info);
            IsNextProcess = false;
            // Only a step with an attack has to reach the player; a plain step counts as done
            // either way.
            if (plan.Act == ActionAct::StepAttack && !plan.Reach) return false;
            break;
        case ActionAct::SelfSkill: {
            CharacterSkillAct::SkillSetup setup;
            setup.EffectType = action.IsRecover() ? CharacterSkillAct::EffectType::Heal
                                                  : CharacterSkillAct::EffectType::Buff;
            setup.Battle = item;
            setup.NotAction = dynamic_cast<const NotActionJsonData*>(r) != nullptr;
            std::shared_ptr<CharacterSkillAct> act = player->IsActEnd() ? std::make_shared<CharacterSkillAct>()
                                                                        : std::make_shared<CharacterSkillPollAct>();
            act->Setup(setup);
            SetActiveAct(gameEngine, act);
            IsNextProcess = false;
            break;
        }
    }
    // Comes after the reach tests, so an attack that can't reach the player leaves no message.
    Log(gameEngine, r ? r->ForceViewDamageLog : false, MessageTextSystem::ActionCharacter(),
        {Param->Name, r ? r->GetViewName(MessageTextSystem::Language()).value_or("") : ""});
    return true;
}

// Updates the wall flag that Execute and UpdateStatus read. It works on target cells, which is why
// InputUpdate calls it after choosing the step.
void EnemyObject::UpdateColliedWall(GameEngine* gameEngine, const CharacterObject& player) {
    ::MapObject* map = gameEngine->MapObject();
    // The measure is the squared distance: an offset of 2 and 2 gives 8 and is tested, while 3 and
    // 0 gives 9 and counts as behind a wall without a test.
    if (map == nullptr || ::EnemyAI::CalcRangeSqrt(TargetX, TargetY, player.TargetX, player.TargetY) >= 9.0f) {
        _colliedWall = true;
        return;
    }
    map->CalcSphereChip(_calcSphereChip, player.TargetX, player.TargetY, 3);
    _colliedWall = ColliedWall(player.TargetX, player.TargetY, TargetX, TargetY, _calcSphereChip);
}

// Plays the enemy's part of a turn: settle speed and stun, act or move, update map layer and wall
// flag, then spend the turn. Stun, speed and buffer are copied at the start, so changes made on
// the way don't alter what was decided for this call.
bool EnemyObject::InputUpdate(GameEngine* gameEngine) {
    CharacterObject::InputUpdate(gameEngine);
    CharacterParam& p = *Param;
    const int stun = p.StunCount;
    const int speed = p.GetSpeed();
    if (speed == 0) {
        BiSpeed = false;
        p.SpeedBuffer = 0;
    }
    const int buffer = p.SpeedBuffer;
    // Stun or a slow debt blocks acting. With StunCount 2 and one taken off per call, two calls
    // pass idle and the third acts, unless something else changes the count.
    const bool mayAct = stun <= 0 && !(speed < 0 && buffer < 0);
    PlayerObject* player = gameEngine ? gameEngine->Player() : nullptr;

    if (IsActEnd() && player != nullptr) {
        // A slowed enemy waits out this turn.
        if (buffer < 0 && speed < 0) p.SpeedBuffer += 1;
        if (mayAct) {
            // Acting while slowed runs up a new debt. At speed -1 the buffer goes 0, -1, 0, so one
            // turn acts and the next only pays back; at -2 the enemy acts one turn in three.
            if (speed < 0) p.SpeedBuffer = speed;
            const bool homing = _enemyMoveSystem.IsHomingRange(*gameEngine, *player, *this);
            bool acted = false;
            if (homing) {
                const std::shared_ptr<EnemyAction> action = IsActionRange(gameEngine, *player);
                if (action && action->ItemData) {
                    acted = SetAttack(gameEngine, *action);
                    // Out of reach: back to standing, and the enemy moves instead.
                    if (!acted) {
                        IsNextProcess = true;
                        auto newtral = std::make_shared<CharacterNewtralAct>();
                        newtral->Setup();
                        SetActiveAct(gameEngine, newtral);
                    }
                }
            }
            if (!acted) {
                // homing is passed on even after a failed attack, so the enemy closes in on the
                // player instead of roaming. On Fail or Newtral it stays where it is.
                const Stick d = _enemyMoveSystem.Execute(*gameEngine, *this, homing);
                if (d != Stick::Fail && d != Stick::Newtral) SetStep(gameEngine, d, true);
            }
        }
    }

    // The player may have moved even if this enemy is stunned or waiting, so both updates run
    // outside the branch above.
    if (::MapObject* map = gameEngine ? gameEngine->MapObject() : nullptr) SetMapLayerObject(*map);
    if (player != nullptr) UpdateColliedWall(gameEngine, *player);

    // At speed 1 the buffer goes 0, 1, 0: the first call grants another action with BiSpeed set,
    // the second spends the turn. Speed 2 gives three calls per turn spent.
    if (speed >= 1) {
        BiSpeed = true;
        if (p.SpeedBuffer < speed) {
            // An extra action follows before the turn is spent.
            p.SpeedBuffer += 1;
        } else {
            BiSpeed = false;
            p.SpeedBuffer = 0;
            p.UseTurn(gameEngine, *this);
        }
    } else {
        p.UseTurn(gameEngine, *this);
    }

    if (stun > 0) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(sound->Database().StunSe);
        const platform::Vector3 at = CalcPosition(X, Y);
        const float scale = (_enemyJsonData ? _enemyJsonData->Scale : 1.0f) * 0.65f;
        // Captures plain values and not this, so the effect can still be placed if the enemy is
        // gone when it has loaded.
        CustomGameEffectBridge::Instantiate("Stun", [at, scale](CustomGameEffectBridge* effect) {
            if (!effect) return;
            effect->SetScale(scale);
            effect->SetPositionWithCameraOffset(at);
        });
        Log(gameEngine, true, MessageTextSystem::NotMoveStun(), {p.Name});
    }
    p.StunCount -= 1;
    return false;
}

void EnemyObject::GiveExperience(GameEngine* gameEngine, CharacterObject& attacker) {
    const ColorRGB drop = Params().DropColor;
    auto* player = dynamic_cast<PlayerObject*>(&attacker);
    const ColorRGB exp = player ? player->GetExpColor(drop) : drop;
    Log(gameEngine, true, MessageTextSystem::DownCharacter(), {Param->Name});
    Log(gameEngine, true, MessageTextSystem::DropExp(),
        {attacker.Param->Name, Itos(exp.GetR()), Itos(exp.GetG()), Itos(exp.GetB())});
}

// Applies a blow from the player: compute and show the damage, lower the life, heal the player
// through passives, give experience, start the reaction. Death is judged only after endurance had
// its chance, and the reaction needs that answer. Returns the computed damage, which can exceed
// the life that was left. For an attacker without PlayerFlg, critical stays as the caller set it.
int EnemyObject::Damage(bool viewLog, CharacterObject& attacker, const SkillTypeJsonData* jsonData,
                        const SkillParam& skillParam, GameEngine* gameEngine, Stick direction, bool& critical) {
    // Enemies never hurt each other.
    if (!attacker.PlayerFlg) return 0;
    CharacterObject::Damage(viewLog, attacker, jsonData, skillParam, gameEngine, direction, critical);
    DamageCalc::CriticalStatus crit;
    const int damage = DamageCalc{}.Calc(*attacker.Param, skillParam, *Param, crit);
    critical = crit.R || crit.G || crit.B;
    CreateDamageEffect(critical);
    if (::MapCamera* camera = gameEngine ? gameEngine->MapCamera() : nullptr) {
        // The number's colour marks the critical channels.
        const ColorRGB critColor{crit.R ? 1.0f : 0.0f, crit.G ? 1.0f : 0.0f, crit.B ? 1.0f : 0.0f};
        camera->CreateDamageEffect(*gameEngine, GetDamageLocate(), critColor, damage, false);
    }
    Log(gameEngine, false, MessageTextSystem::DamagedCharacter(), {Param->Name, Itos(damage)});

    const StrongMsg strong = IsStrong();
    Param->Life -= damage;
    // Life 5 against damage 5 ends at 0 and the enemy dies; against 8 it falls to -3, which
    // becomes 0, or 1 with endurance.
    if (Param->Life < 0) {
        Param->Life = 0;
        // Endurance keeps one life against an overkill, never against an exact kill.
        if (strong.Strong) {
            Param->Life = 1;
            Log(gameEngine, true, strong.Message, {attacker.Param->Name, Param->Name, Itos(damage), "-1"});
        }
    }

    auto* player = dynamic_cast<PlayerObject*>(&attacker);
    bool drained = false;
    if (player)
        for (const auto& equip : {attacker.Param->WeaponParam, attacker.Param->ArmorParam})
            if (const auto* drain = dynamic_cast<const DamageDrainPassivJsonData*>(equip ? equip->Passiv() : nullptr)) {
                // Taken from the full damage, overkill included: a rate of 0.25 and damage of 40
                // heal 10. Weapon and armour each add their own heal.
                const int heal = ColorRGB::Truncate(drain->GetDrainRate() * static_cast<float>(damage));
                player->DrainLife(gameEngine, heal);
                AddMessage(gameEngine, true, drain, attacker.Param->Name, Param->Name, damage, heal);
                drained = true;
            }
    const bool dead = Param->Life == 0;
    if (dead) {
        if (player)
            for (const auto& equip : {attacker.Param->WeaponParam, attacker.Param->ArmorParam})
                if (const auto* recover =
                        dynamic_cast<const DefeatLifeRecoverJsonData*>(equip ? equip->Passiv() : nullptr)) {
                    // Recovery on defeat goes by the attacker's maximum life, not by the damage
                    // dealt.
                    const int heal =
                        ColorRGB::Truncate(recover->GetRecoverRate() * static_cast<float>(attacker.Param->LifeMax));
                    player->DrainLife(gameEngine, heal);
                    AddMessage(gameEngine, true, recover, attacker.Param->Name, Param->Name, damage, heal);
                    drained = true;
                }
        GiveExperience(gameEngine, attacker);
    }
    // One glow on the player for every drain and recovery of this blow together.
    if (drained) CustomGameEffectBridge::InstantiateAt("Heal", CalcPosition(player->X, player->Y));
    StartHitReaction(gameEngine, true, direction, dead, critical);
    IsNextProcess = false;
    return damage;
}

// Nothing here lowers the life except the base call, so death is tested after it. The reaction is
// started as not critical, and the equipment passives of Damage aren't consulted.
void EnemyObject::RateDamage(CharacterObject& attacker, const RateAttackJsonData& rateAttackParam,
                             GameEngine* gameEngine, Stick direction) {
    CharacterObject::RateDamage(attacker, rateAttackParam, gameEngine, direction);
    const bool dead = Param->Life <= 0;
    if (dead) GiveExperience(gameEngine, attacker);
    StartHitReaction(gameEngine, true, direction, dead, false);
}

// Draws one of the three drops by weight. Rates 10, 0 and 30 make a total of 40: picks 0 to 9 give
// the first, 10 to 39 the third. The rates needn't add up to 100, and a single positive rate is
// picked each time.
std::string EnemyObject::DrawDropItem(const EnemyJsonData& enemyData) {
    int total = 0;
    for (const DropItemJsonData* drop : {&enemyData.DropItem1, &enemyData.DropItem2, &enemyData.DropItem3})
        if (drop->DropRate > 0) total += drop->DropRate;
    // Without a positive rate the name is empty, which PlaceDrop takes as nothing to place.
    if (total == 0) return {};
    int pick = platform::Random::Range(0, total);
    for (const DropItemJsonData* drop : {&enemyData.DropItem1, &enemyData.DropItem2, &enemyData.DropItem3}) {
        // Skipped as in the sum above; subtracting a negative rate would push pick past the total.
        if (drop->DropRate <= 0) continue;
        if (pick < drop->DropRate) return drop->ItemName;
        pick -= drop->DropRate;
    }
    return {};
}

// Puts the item on the first cell of the drop walk that takes it. For an enemy at (5, 5) the tries
// go (5, 5), (4, 5), (4, 6) and so on. If no cell takes it, the result is false and nothing is
// dropped.
bool EnemyObject::PlaceDrop(GameEngine* gameEngine, const std::string& itemName, int x, int y) {
    ::MapObject* map = gameEngine ? gameEngine->MapObject() : nullptr;
    if (map == nullptr || itemName.empty()) return false;
    BasicObject* goal = gameEngine->GetGoalObject();
    ::MapCamera* mapCamera = gameEngine->MapCamera();
    const platform::Vector3 camera =
        mapCamera && mapCamera->MainCamera() ? mapCamera->MainCamera()->transform()->Position() : platform::Vector3{};
    for (const auto& [dx, dy] : kDropOffsets) {
        const int cx = x + dx, cy = y + dy;
        if (gameEngine->FindItem(cx, cy) != nullptr) continue;
        // Keeps the drop off the goal's cell.
        if (goal != nullptr && gameEngine->FindObject(cx, cy) == goal) continue;
        if (map->CreateItem(itemName, cx, cy, camera, true)) return true;
    }
    return false;
}

// Ends the enemy: its label is removed, the drop is placed from X and Y, and a record with
// CreateGoal has the engine create the goal last. Without a record only the base call and the
// label's removal happen.
void EnemyObject::Dead(GameEngine* gameEngine) {
    CharacterObject::Dead(gameEngine);
    // Has to be destroyed explicitly, as the label is not a child of the enemy.
    if (_statusUIBridge) _statusUIBridge->Destroy();
    if (!_enemyJsonData) return;
    PlaceDrop(gameEngine, DrawDropItem(*_enemyJsonData), X, Y);
    if (_enemyJsonData->CreateGoal && gameEngine) gameEngine->CreateGoal(true, true, [] {});
}
