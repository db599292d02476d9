/*
 * Wraps one action record of an enemy and answers whether it fits the moment and which area its
 * skill covers. The constructor turns the record's item into a BattleItem; without one the action
 * stands for moving. EnemyAI asks IsAction before each draw and calls Use on the drawn action,
 * which feeds the use limit of later calls.
 */
#include "game/dungeon/engine/enemies/EnemyAction.h"

#include "game/data/EnemyJsonData.h"
#include "game/data/SkillTypeJsonData.h"
#include "game/dungeon/engine/objects/ItemManager.h"
#include "game/items/model/BattleItem.h"

namespace {
// Cells within this distance are the eight neighbours.
constexpr float kAdjacent = 1.5f;
// An action's item keeps a unique id per enemy of the run.
constexpr int kUniqueIdStride = 10000;

template <class R>
bool TakeArea(const SkillTypeJsonData* record, int& w, int& h, int& ox, int& oy) {
    // The outputs are written only on a match, so a failed try leaves the defaults for the next
    // class.
    const auto* r = dynamic_cast<const R*>(record);
    if (!r) return false;
    w = r->Width;
    h = r->Height;
    ox = r->OffsetX;
    oy = r->OffsetY;
    return true;
}
}  // namespace

EnemyAction::EnemyAction(std::shared_ptr<EnemyActionJsonData> action, int enemyUniqueId)
    : _enemyAction(std::move(action)) {
    if (!_enemyAction || !_enemyAction->Ref_ItemData) return;
    auto item = ItemManager::CreateItem(_enemyAction->Ref_ItemData, 0, ColorRGB{0.0f, 0.0f, 0.0f}, false, false, -1,
                                        false);
    ItemData = std::dynamic_pointer_cast<BattleItem>(item);
    // Ids stay apart while record ids are below 10000: record 25 of enemy 3 gets 25 + 3 * 10000 =
    // 30025.
    if (ItemData) ItemData->SetUniqueId(_enemyAction->Ref_ItemData->Id + enemyUniqueId * kUniqueIdStride);
}

// The record is dereferenced unchecked; EnemyAI skips empty records before it creates an action.
bool EnemyAction::IsAction(int lifeRate, float range, int floorLevel) const {
    const EnemyActionJsonData& a = *_enemyAction;
    // A negative limit means unlimited; a limit of 2 refuses once _useCount is 2.
    if (a.UseCountLimit >= 0 && _useCount >= a.UseCountLimit) return false;
    // A move choice needs room between the enemy and the player.
    if (!ItemData && range < kAdjacent) return false;
    if (lifeRate < a.HpLimitDownRate || lifeRate > a.HpLimitUpRate) return false;
    // A diagonal neighbour is about 1.414 away, so a limit of 1 is widened to 1.5 to include it; a
    // limit of 3 stays 3.
    const float rangeUp = a.RangeLimitUp < 2 ? kAdjacent : static_cast<float>(a.RangeLimitUp);
    if (range > rangeUp || range < static_cast<float>(a.RangeLimitDown)) return false;
    return a.FloorLevelLimitDown <= floorLevel && floorLevel <= a.FloorLevelLimitUp;
}

bool EnemyAction::IsRecover() const {
    const SkillTypeJsonData* record = ItemData ? ItemData->SkillJsonData().get() : nullptr;
    return dynamic_cast<const RecoverJsonData*>(record) || dynamic_cast<const RateRecoverJsonData*>(record);
}

int EnemyAction::SelectRate() const { return _enemyAction->SelectRate; }
bool EnemyAction::ContinuousFlg() const { return _enemyAction->ContinuousFlg; }
const std::string& EnemyAction::Name() const { return _enemyAction->ActionName; }

EnemyAction::Area EnemyAction::FindArea() const {
    Area area;
    const SkillTypeJsonData* r = ItemData ? ItemData->SkillJsonData().get() : nullptr;
    if (!r) return area;
    // These references let the || chain below write straight into area and stop at the first class
    // that matches.
    int& w = area.Width;
    int& h = area.Height;
    int& ox = area.OffsetX;
    int& oy = area.OffsetY;
    // The attack family (drain, debuff, push and move included) comes first.
    TakeArea<AttackJsonData>(r, w, h, ox, oy) || TakeArea<DebuffJsonData>(r, w, h, ox, oy) ||
        TakeArea<BasillaJsonData>(r, w, h, ox, oy) || TakeArea<StopJsonData>(r, w, h, ox, oy) ||
        TakeArea<SlowJsonData>(r, w, h, ox, oy) || TakeArea<RateAttackJsonData>(r, w, h, ox, oy) ||
        TakeArea<CriticalOccuDebuffJsonData>(r, w, h, ox, oy) || TakeArea<CriticalPowerDebuffJsonData>(r, w, h, ox, oy);
    return area;
}

int EnemyAction::GetWidth() const { return FindArea().Width; }
int EnemyAction::GetHeight() const { return FindArea().Height; }
int EnemyAction::GetOffsetX() const { return FindArea().OffsetX; }
int EnemyAction::GetOffsetY() const { return FindArea().OffsetY; }
