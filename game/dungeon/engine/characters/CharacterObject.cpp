/*
 * Carries what the player and the enemies share in a fight: the running act, steps, life and the
 * effects of being hit. One act is active at a time; AnimationUpdate runs it each frame and falls
 * back to the neutral act when it ends. IsNextProcess links this to the turn order: a hit reaction
 * or push lowers it to hold the order, and the end of an act raises it. The skill entry points
 * work out an amount, write the log line, change life through SetLife and, for some skills, start
 * a reaction act.
 */
#include "game/dungeon/engine/characters/CharacterObject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "game/data/EquipPassivJsonData.h"
#include "game/data/MessageTextSystem.h"
#include "game/data/SkillJsonData.h"
#include "game/data/SkillTypeJsonData.h"
#include "game/dungeon/engine/characters/CharacterDamageAct.h"
#include "game/dungeon/engine/characters/CharacterPushAct.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/dungeon/engine/effects/CustomGameEffectBridge.h"
#include "game/dungeon/map/MapCamera.h"
#include "game/dungeon/engine/rules/CollisionCalc.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/map/MapData.h"
#include "game/dungeon/map/MapObject.h"
#include "game/items/model/BattleItem.h"
#include "game/scenario/AdventureSystem.h"
#include "platform/object/Random.h"

using Stick = InputController::StickDirection;

// The move and neutral acts are made once and reused for the character's whole life. Starting on
// the neutral act means _activeAct is never null, which the accessors rely on when they
// dereference it unchecked.
CharacterObject::CharacterObject()
    : _moveAct(std::make_shared<CharacterMoveAct>()), _newtralAct(std::make_shared<CharacterNewtralAct>()) {
    _activeAct = _newtralAct;
}

void CharacterObject::AnimationUpdate(GameEngine* gameEngine) {
    // Held: the act may replace itself while it runs.
    const std::shared_ptr<CharacterAct> act = _activeAct;
    act->Execute(gameEngine, *this);
    // Looks at _activeAct again rather than at the held act, because the act may have put another
    // in its place; the newcomer is then the one judged.
    if (_activeAct->Type != CharacterAct::ActType::Newtral && _activeAct->IsEnd()) {
        _newtralAct->Setup();
        _activeAct = _newtralAct;
        // Releases the action order if this character was holding it at the head.
        IsNextProcess = true;
    }
}

void CharacterObject::Execute(GameEngine* gameEngine) {
    if (!_healStat.HealExec) return;
    if (::MapCamera* camera = gameEngine ? gameEngine->MapCamera() : nullptr)
        camera->CreateDamageEffect(*gameEngine, GetDamageLocate(), ColorRGB{0.0f, 0.0f, 0.0f}, _healStat.HealValue,
                                   true);
    // Reset even when there was no camera to show the number, so an old heal does not add to a
    // later one.
    _healStat.Reset();
}

void CharacterObject::SetActiveAct(GameEngine*, std::shared_ptr<CharacterAct> act) {
    // A null act is ignored and the current one stays, which keeps _activeAct valid.
    if (act) _activeAct = std::move(act);
}

// Top is 0 and the angle grows toward the right, so Right is 90 and the left side is negative.
float CharacterObject::DirectionYaw(Stick direction) {
    switch (direction) {
        case Stick::Left: return -90.0f;
        case Stick::Right: return 90.0f;
        case Stick::Top: return 0.0f;
        case Stick::Bottom: return 180.0f;
        case Stick::TopLeft: return -45.0f;
        case Stick::TopRight: return 45.0f;
        case Stick::BottomLeft: return -135.0f;
        case Stick::BottomRight: return 135.0f;
        default: return 0.0f;
    }
}

// X grows to the right and Y toward the top; a diagonal changes both by one.
std::pair<int, int> CharacterObject::DirectionStep(Stick direction) {
    switch (direction) {
        case Stick::Left: return {-1, 0};
        case Stick::Right: return {1, 0};
        case Stick::Top: return {0, 1};
        case Stick::Bottom: return {0, -1};
        case Stick::TopLeft: return {-1, 1};
        case Stick::TopRight: return {1, 1};
        case Stick::BottomLeft: return {-1, -1};
        case Stick::BottomRight: return {1, -1};
        default: return {0, 0};
    }
}

void CharacterObject::Face(Stick direction) {
    Direction = direction;
    // Down turns by -180, the same facing as the area's 180.
    const float yaw = direction == Stick::Bottom ? -180.0f : DirectionYaw(direction);
    transform()->SetEulerAngles({0.0f, yaw, 0.0f});
}

// The blow's direction is the way it travels, so the attacker stands on the opposite side: a blow
// going Left came from the right, and the character turns Right. Without a direction the facing
// stays.
void CharacterObject::FaceAgainst(Stick blow) {
    switch (blow) {
        case Stick::Left: RightAnim(); break;
        case Stick::Right: LeftAnim(); break;
        case Stick::Top: DownAnim(); break;
        case Stick::Bottom: UpAnim(); break;
        case Stick::TopLeft: BottomRightAnim(); break;
        case Stick::TopRight: BottomLeftAnim(); break;
        case Stick::BottomLeft: TopRightAnim(); break;
        case Stick::BottomRight: TopLeftAnim(); break;
        default: break;
    }
}

// The turn comes before the wall check, so a blocked step still changes the facing. While another
// act runs, not even the turn happens.
bool CharacterObject::SetStep(GameEngine* gameEngine, Stick direction, bool move) {
    if (!_activeAct->IsEnd()) return false;
    Face(direction);
    MapObject* map = gameEngine ? gameEngine->MapObject() : nullptr;
    const bool allowed = map != nullptr && map->IsMove(X, Y, direction);
    if (!move || !allowed) {
        // A player that only turned has not used its action, so it must not let the order pass on.
        // Other characters keep the flag as it was.
        if (PlayerFlg) IsNextProcess = false;
        return false;
    }
    const auto [dx, dy] = DirectionStep(direction);
    _moveAct->Setup(X, Y, X + dx, Y + dy);
    // The target cell changes at once while X and Y are left alone here. From (3, 4), TopLeft
    // gives the target (2, 5), which ResetMapLayer already counts as the player's cell.
    TargetX = X + dx;
    TargetY = Y + dy;
    SetActiveAct(gameEngine, _moveAct);
    // A step does not hold up the order, so the next character may choose in the same frame.
    IsNextProcess = true;
    return true;
}

// The longer axis wins and a diagonal comes only from equal distances. From (1, 1), the target (4,
// 2) gives 3 against 1 and so Right, while (3, 3) gives TopRight. The same cell gives Newtral.
Stick CharacterObject::CalcDirection(int x, int y, int tgtX, int tgtY) {
    const int dx = tgtX - x, dy = tgtY - y;
    const int ax = std::abs(dx), ay = std::abs(dy);
    if (ax != ay) {
        if (ay < ax) return dx > 0 ? Stick::Right : Stick::Left;
        return dy > 0 ? Stick::Top : Stick::Bottom;
    }
    if (ax == 0) return Stick::Newtral;
    if (dx > 0) return dy > 0 ? Stick::TopRight : Stick::BottomRight;
    return dy > 0 ? Stick::TopLeft : Stick::BottomLeft;
}

Stick CharacterObject::ReverseDirection(Stick direction) {
    switch (direction) {
        case Stick::Left: return Stick::Right;
        case Stick::Right: return Stick::Left;
        case Stick::Top: return Stick::Bottom;
        case Stick::Bottom: return Stick::Top;
        case Stick::TopLeft: return Stick::BottomRight;
        case Stick::BottomRight: return Stick::TopLeft;
        case Stick::TopRight: return Stick::BottomLeft;
        case Stick::BottomLeft: return Stick::TopRight;
        default: return direction;
    }
}

// Freeing must come before marking: for a character standing still both cells are the same, and
// the other order would leave it unmarked.
void CharacterObject::SetMapLayerObject(MapObject& mapObject) {
    ::MapData& layer = mapObject.MapLayer();
    if (layer.IsInside(X, Y)) layer.GetMapChip(X, Y).SetChipType(MapChip::ChipType::None);
    if (layer.IsInside(TargetX, TargetY)) layer.GetMapChip(TargetX, TargetY).SetChipType(MapChip::ChipType::Object);
}

void CharacterObject::LlaJump(GameEngine* gameEngine) {
    ::MapObject* map = gameEngine ? gameEngine->MapObject() : nullptr;
    MapChip* chip = map ? map->CalcRandomJumpChip(X, Y) : nullptr;
    // A floor without a free room cell keeps the character where it is.
    if (!chip) return;
    if (!map->IsFullOpenRemyra()) map->RemoveMask();
    // Only the player needs this extra call, made with the landing cell before the character
    // itself is moved there.
    if (auto* player = dynamic_cast<PlayerObject*>(this)) player->SetVuzePosition(chip->X, chip->Y);
    SetPosition(chip->X, chip->Y);
}

// Reaching 0 does not mark the character dead here; that flag is set by Dead. The inner max keeps
// the upper bound from falling below 0, which std::clamp requires.
void CharacterObject::SetLife(GameEngine*, int life, bool heal) {
    const int before = Param->Life;
    Param->Life = std::clamp(life, 0, std::max(Param->LifeMax, 0));
    if (heal && Param->Life > before) {
        _healStat.HealExec = true;
        // Counts what was really gained, not what was asked for. With 45 of 50 life, a heal to 65
        // stops at 50 and adds 5; a second heal in the same frame adds to that.
        _healStat.HealValue += Param->Life - before;
    }
}

platform::Vector3 CharacterObject::GetDamageLocate() const {
    // Taken from the standing cell, so the number does not follow the model during a step.
    platform::Vector3 p = CalcPosition(X, Y);
    p.y += 1.5f;
    return p;
}

void CharacterObject::CreateDamageEffect(bool critical) const {
    if (!critical) return;
    const platform::Vector3 at = CalcPosition(X, Y);
    // The position is captured by value and the character is not captured at all, so the callback
    // stays valid even if it runs after the character is gone.
    CustomGameEffectBridge::Instantiate("Damage", [at](CustomGameEffectBridge* effect) {
        if (effect) effect->SetPositionWithCameraOffset(at);
    });
}

// Pays for recovery with the status colours. The last call keeps each channel at 1 or more, so a
// red of 5 with a cost of 10 ends at 1.
void CharacterObject::UseRecoverCost(GameEngine*, const RegeneParam& recover) {
    Param->Status() = Param->Status() - recover.CostColor;
    Param->Status().Clamp();
    ClampColorStatus(*Param);
}

void CharacterObject::ClampColorStatus(CharacterParam& param) {
    ColorRGB& s = param.Status();
    if (s.R <= 1.0f) s.R = 1.0f;
    if (s.G <= 1.0f) s.G = 1.0f;
    if (s.B <= 1.0f) s.B = 1.0f;
}

void CharacterObject::RecoverLife(GameEngine* gameEngine, const RegeneParam& recover) {
    // Passes false for the heal flag, so this recovery shows no number. SetLife cuts off anything
    // above LifeMax.
    if (Param->Life < Param->LifeMax) SetLife(gameEngine, Param->Life + recover.RecoverValue, false);
}

// Asks the weapon first, then the armour, and the first passive that holds decides. The threshold
// is a share of LifeMax: at 0.5 with a LifeMax of 40, life 20 still counts and 19 does not. If
// neither holds, the message stays "NONE".
CharacterObject::StrongMsg CharacterObject::IsStrong() const {
    StrongMsg result;
    for (const auto& equip : {Param->WeaponParam, Param->ArmorParam}) {
        const auto* strong = dynamic_cast<const HalfHpDefenseStrongPassivJsonData*>(equip ? equip->Passiv() : nullptr);
        if (!strong) continue;
        if (Param->Life >= ColorRGB::Truncate(strong->GetThreshold() * static_cast<float>(Param->LifeMax))) {
            result.Strong = true;
            result.Message = strong->GetDetail(MessageTextSystem::Language()).value_or("");
            return result;
        }
    }
    return result;
}

// Nothing is written without an adventure system or a record. Callers pass -1 for a number their
// line has no value for.
void CharacterObject::AddMessage(GameEngine* gameEngine, bool view, const ItemJsonData* record,
                                 const std::string& actor, const std::string& target, int a, int b) const {
    AdventureSystem* adventure = gameEngine ? gameEngine->AdventureSystem() : nullptr;
    if (!adventure || !record) return;
    const std::string text = record->GetDetail(MessageTextSystem::Language()).value_or("");
    adventure->AddGameMessage(view, &gameEngine->TurnSystem(), text,
                              {actor, target, std::to_string(a), std::to_string(b)});
}

// Makes a new act for each hit, so a second hit replaces the first reaction with its own. The
// order is then held until the reaction has ended.
void CharacterObject::StartHitReaction(GameEngine* gameEngine, bool enemy, Stick direction, bool death,
                                       bool critical) {
    auto act = std::make_shared<CharacterDamageAct>();
    act->Setup(X, Y, enemy, direction, death, critical);
    SetActiveAct(gameEngine, act);
    IsNextProcess = false;
}

void CharacterObject::Stop(CharacterObject&, const StopJsonData& stopParam, GameEngine*, Stick) {
    // Overwrites the count rather than adding to it, so repeated stops do not pile up.
    Param->StunCount = stopParam.EffectTime;
}

void CharacterObject::Slow(CharacterObject&, int itemUniqueId, std::shared_ptr<ItemData> itemData,
                           const SlowJsonData& slowParam, GameEngine*, Stick) {
    auto p = std::make_shared<SpeedParam>();
    p->ItemData = std::move(itemData);
    p->Speed = slowParam.Speed;
    p->UniqueId = itemUniqueId;
    // Stored one higher than the record says, so 3 becomes 4; DamageDebuff treats its own effect
    // time the same way.
    p->EffectTime = slowParam.EffectTime + 1;
    Param->AddSlowParam(std::move(p));
}

void CharacterObject::RateDamage(CharacterObject& attacker, const RateAttackJsonData& rateAttackParam,
                                 GameEngine* gameEngine, Stick) {
    // The rate applies to the life left, not to LifeMax: 0.5 at 40 life takes 20, and again takes
    // 10. For other types DamageRate is itself the number of points.
    const int damage = rateAttackParam.DamageRateType == SkillTypeJsonData::DamageRateType::Rate
                           ? ColorRGB::Truncate(rateAttackParam.GetDamageRate() * static_cast<float>(Param->Life))
                           : rateAttackParam.DamageRate;
    if (!rateAttackParam.OneViewLog)
        AddMessage(gameEngine, rateAttackParam.ForceViewDamageLog, &rateAttackParam, attacker.Param->Name,
                   Param->Name, damage, -1);
    SetLife(gameEngine, Param->Life - damage, false);
}

void CharacterObject::DamageDrain(CharacterObject& attacker, const AttackDrainJsonData& attackDrainParam,
                                  const SkillParam& skillParam, GameEngine* gameEngine, Stick direction) {
    bool critical = false;
    // Damage is virtual, so the override's result feeds the drain: 20 dealt at a rate of 0.5 gives
    // the attacker 10. The base returns 0 and would heal nothing.
    const int dealt = Damage(false, attacker, &attackDrainParam, skillParam, gameEngine, direction, critical);
    const int heal = ColorRGB::Truncate(attackDrainParam.GetDrainRate() * static_cast<float>(dealt));
    if (!attackDrainParam.OneViewLog)
        AddMessage(gameEngine, attackDrainParam.ForceViewDamageLog, &attackDrainParam, attacker.Param->Name,
                   Param->Name, dealt, heal);
    attacker.SetLife(gameEngine, attacker.Param->Life + heal, true);
}

void CharacterObject::DamageDebuff(CharacterObject& attacker, int itemUniqueId,
                                   const std::shared_ptr<ItemData>& itemData,
                                   const AttackDebuffJsonData& attackDebuffParam, const SkillParam& skillParam,
                                   GameEngine* gameEngine, Stick direction) {
    bool critical = false;
    const int dealt = Damage(false, attacker, &attackDebuffParam, skillParam, gameEngine, direction, critical);
    // The debuff is added whatever the hit dealt, even 0. An item that is not a BattleItem leaves
    // that field null without stopping it.
    auto debuff = std::make_shared<DebuffParam>();
    debuff->EffectTime = attackDebuffParam.DebuffEffectTime + 1;
    debuff->BattleItem = std::dynamic_pointer_cast<BattleItem>(itemData);
    debuff->UniqueId = itemUniqueId;
    if (attackDebuffParam.DebufferType == DebuffJsonData::DebuffType::Defense)
        Param->AddDefenseDebuffParam(debuff);
    else if (attackDebuffParam.DebufferType == DebuffJsonData::DebuffType::Attack)
        Param->AddAttackDebuffParam(debuff);
    if (!attackDebuffParam.OneViewLog)
        AddMessage(gameEngine, attackDebuffParam.ForceViewDamageLog, &attackDebuffParam, attacker.Param->Name,
                   Param->Name, dealt, -1);
}

void CharacterObject::DamagePush(CharacterObject& attacker, const AttackPushJsonData& attackPushParam,
                                 const SkillParam& skillParam, GameEngine* gameEngine, Stick direction, bool) {
    bool critical = false;
    // A RateDamage below 1 means an ordinary hit through Damage, which may set critical. From 1 up
    // the amount comes from the record and Damage is not called, so the hit-stop passives are not
    // drawn either.
    if (attackPushParam.RateDamage < 1) {
        Damage(true, attacker, &attackPushParam, skillParam, gameEngine, direction, critical);
    } else {
        // A share of life: no number, never critical.
        const int damage = attackPushParam.DamageRateType == SkillTypeJsonData::DamageRateType::Rate
                               ? ColorRGB::Truncate(attackPushParam.GetRateDamage() * static_cast<float>(Param->Life))
                               : attackPushParam.RateDamage;
        if (!attackPushParam.OneViewLog)
            AddMessage(gameEngine, attackPushParam.ForceViewDamageLog, &attackPushParam, attacker.Param->Name,
                       Param->Name, damage, -1);
        SetLife(gameEngine, Param->Life - damage, false);
    }
    std::shared_ptr<CharacterAct> act;
    // Read after the life change, so a killing blow gets the death reaction and leaves the target
    // cell alone.
    if (Param->Life != 0) {
        auto push = std::make_shared<CharacterPushAct>();
        // The push starts from the target cell, so a character caught during a step is pushed from
        // where it was heading.
        push->Setup(gameEngine, attacker.X, attacker.Y, TargetX, TargetY, attackPushParam.MoveValue, false, direction,
                    false, critical);
        // The act has worked out the landing cell by now, and the target must follow it so that
        // the occupancy marks match.
        TargetX = push->MoveSkill().TgtX;
        TargetY = push->MoveSkill().TgtY;
        act = push;
    } else {
        auto death = std::make_shared<CharacterDamageAct>();
        death->Setup(X, Y, Type == CharacterType::Enemy, direction, true, critical);
        act = death;
    }
    // Set after the hit, so this act replaces any reaction that Damage may have started.
    SetActiveAct(gameEngine, act);
    IsNextProcess = false;
}

int CharacterObject::Damage(bool, CharacterObject& attacker, const SkillTypeJsonData*, const SkillParam&,
                            GameEngine* gameEngine, Stick, bool&) {
    // Each matching passive draws its own chance; a success writes its line.
    const auto tryStop = [&](const std::shared_ptr<EquipParam>& equip, bool attackSide, CharacterObject& stunned) {
        const EquipPassivJsonData* passiv = equip ? equip->Passiv() : nullptr;
        // -1 stands for no matching passive and ends the attempt without a draw. With a rate of
        // 30, a draw of 29 stuns and 30 does not.
        int rate = -1;
        if (attackSide) {
            if (const auto* p = dynamic_cast<const AttackHitStopPassivJsonData*>(passiv)) rate = p->StopRate;
        } else if (const auto* p = dynamic_cast<const DamageHitStopPassivJsonData*>(passiv)) {
            rate = p->StopRate;
        }
        if (rate < 0) return;
        if (platform::Random::Range(0, 100) < rate) {
            // Sets the count to 1 instead of adding, so two successes against the same character
            // stun it no longer than one.
            stunned.Param->StunCount = 1;
            AddMessage(gameEngine, true, passiv, attacker.Param->Name, Param->Name, -1, -1);
        }
    };
    // Up to four independent draws: the attacker's weapon and armour may stun this character, then
    // this character's own may stun the attacker.
    tryStop(attacker.Param->WeaponParam, true, *this);
    tryStop(attacker.Param->ArmorParam, true, *this);
    tryStop(Param->WeaponParam, false, attacker);
    tryStop(Param->ArmorParam, false, attacker);
    return 0;
}

namespace {
// Null when the debuff carries no battle item. The callers then write no log line.
const SkillTypeJsonData* RecordOf(const DebuffParam& p) {
    return p.BattleItem ? p.BattleItem->SkillJsonData().get() : nullptr;
}
}  // namespace

void CharacterObject::Debuff(CharacterObject& attacker, std::shared_ptr<DebuffParam> debuffParam,
                             GameEngine* gameEngine, Stick direction) {
    if (!debuffParam) return;
    const SkillTypeJsonData* record = RecordOf(*debuffParam);
    if (record && !record->OneViewLog)
        AddMessage(gameEngine, record->ForceViewDamageLog, record, attacker.Param->Name, Param->Name, -1, -1);
    // The record decides which list the debuff joins. If it is not a debuff record nothing is
    // stored, yet the reaction below still plays.
    if (const auto* d = dynamic_cast<const DebuffJsonData*>(record)) {
        if (d->DebufferType == DebuffJsonData::DebuffType::Defense)
            Param->AddDefenseDebuffParam(debuffParam);
        else if (d->DebufferType == DebuffJsonData::DebuffType::Attack)
            Param->AddAttackDebuffParam(debuffParam);
    }
    StartHitReaction(gameEngine, false, direction, false, false);
}

void CharacterObject::CriticalOccuDebuff(CharacterObject& attacker, std::shared_ptr<DebuffParam> debuffParam,
                                         GameEngine* gameEngine, Stick direction) {
    if (!debuffParam) return;
    // The record is read before the parameter is moved into the list further down, after which
    // debuffParam is empty.
    const SkillTypeJsonData* record = RecordOf(*debuffParam);
    if (record && !record->OneViewLog)
        AddMessage(gameEngine, record->ForceViewDamageLog, record, attacker.Param->Name, Param->Name, -1, -1);
    Param->AddCriticalOccuDebuffParam(std::move(debuffParam));
    StartHitReaction(gameEngine, false, direction, false, false);
}

// Follows the same steps as CriticalOccuDebuff but fills the critical power list. No life changes,
// so the reaction is neither a death nor a critical one.
void CharacterObject::CriticalPowerDebuff(CharacterObject& attacker, std::shared_ptr<DebuffParam> debuffParam,
                                          GameEngine* gameEngine, Stick direction) {
    if (!debuffParam) return;
    const SkillTypeJsonData* record = RecordOf(*debuffParam);
    if (record && !record->OneViewLog)
        AddMessage(gameEngine, record->ForceViewDamageLog, record, attacker.Param->Name, Param->Name, -1, -1);
    Param->AddCriticalPowerDebuffParam(std::move(debuffParam));
    StartHitReaction(gameEngine, false, direction, false, false);
}
