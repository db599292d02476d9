// Self-targeted skills and the attack area of CharacterObject.
#include <cstdlib>

#include "game/data/MessageTextSystem.h"
#include "game/data/SkillTypeJsonData.h"
#include "game/core/SoundManager.h"
#include "game/dungeon/engine/characters/CharacterLlaAct.h"
#include "game/dungeon/engine/characters/CharacterObject.h"
#include "game/dungeon/engine/effects/CustomGameEffectBridge.h"
#include "game/dungeon/engine/rules/CollisionCalc.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/map/MapData.h"
#include "game/dungeon/map/MapObject.h"
#include "game/items/model/BattleItem.h"

using Stick = InputController::StickDirection;

namespace {

// The floor-wide skills' ring, large and raised above the user; its sound comes with it.
void CreateFieldEffect(platform::Vector3 at) {
    at.y += 2.0f;
    CustomGameEffectBridge::Instantiate("Field", [at](CustomGameEffectBridge* effect) {
        // Without an effect object the sound is skipped too, as it is played from inside this
        // callback.
        if (!effect) return;
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(sound->Database().FieldEffectSe);
        effect->SetPosition(at);
        effect->SetScale(2.0f);
    });
}

}  // namespace

// Applies the skill by the concrete type of its JSON record: the casts are tried in order and the
// first match wins. Most branches change Param directly, while others start an act or change the
// map. An item without a record does nothing and logs nothing.
void CharacterObject::ExecSkill(GameEngine* gameEngine, const std::shared_ptr<BattleItem>& battle) {
    if (!battle) return;
    const SkillTypeJsonData* record = battle->SkillJsonData().get();
    if (!record) return;
    const ColorRGB color = battle->BattleColor().value_or(ColorRGB{});
    // Stays -1 for skills that have no amount to report; only the two healing branches set it, and
    // the message at the end receives it.
    int value = -1;
    const auto makeBuff = [&](int effectTime) {
        auto p = std::make_shared<BuffParam>();
        p->BattleItem = battle;
        // The stored time is one higher than the record's, so an EffectTime of 3 is kept as 4. The
        // quick branch below leaves this extra turn out.
        p->EffectTime = effectTime + 1;
        p->UniqueId = battle->UniqueId();
        return p;
    };
    if (const auto* recover = dynamic_cast<const RecoverJsonData*>(record)) {
        // A recovery of kind None heals nothing rather than taking a point.
        value = recover->RecovType == RecoverJsonData::RecoverType::None ? 0
                                                                         : DamageCalc::RecoverCalc(Param->Status(), color);
        // The message later shows the calculated amount, not the difference SetLife made to Life.
        SetLife(gameEngine, Param->Life + value, true);
    } else if (const auto* c = dynamic_cast<const ColorJsonData*>(record)) {
        Param->Status() = Param->Status() * c->RecoverColor;
        // The product can leave the valid colour range, so it is clamped before anything else
        // reads the status.
        Param->Status().Clamp();
    } else if (const auto* buff = dynamic_cast<const BuffJsonData*>(record)) {
        // Any other buffer type stores no buff, but the message below is still sent.
        if (buff->BufferType == BuffJsonData::BuffType::Defense)
            Param->AddDefenseBuffParam(makeBuff(buff->EffectTime));
        else if (buff->BufferType == BuffJsonData::BuffType::Attack)
            Param->AddAttackBuffParam(makeBuff(buff->EffectTime));
    } else if (const auto* occu = dynamic_cast<const CriticalOccuBuffJsonData*>(record)) {
        Param->AddCriticalOccuBuffParam(makeBuff(occu->EffectTime));
    } else if (const auto* power = dynamic_cast<const CriticalPowerBuffJsonData*>(record)) {
        Param->AddCriticalPowerBuffParam(makeBuff(power->EffectTime));
    } else if (dynamic_cast<const LlaJsonData*>(record)) {
        // The jump itself happens at the top of the flight.
        SetActiveAct(gameEngine, std::make_shared<CharacterLlaAct>());
    } else if (dynamic_cast<const RemyraJsonData*>(record)) {
        // The ring is shown even when there is no map to act on; only the map change depends on
        // the engine.
        CreateFieldEffect(CalcPosition(X, Y));
        if (MapObject* map = gameEngine ? gameEngine->MapObject() : nullptr) map->FullOpenRemyra(*gameEngine);
    } else if (const auto* quick = dynamic_cast<const QuickJsonData*>(record)) {
        auto p = std::make_shared<SpeedParam>();
        p->ItemData = battle;
        p->UniqueId = battle->UniqueId();
        p->Speed = quick->Speed;
        p->EffectTime = quick->EffectTime;  // no extra turn: the quick turn itself is not counted
        Param->AddFastParam(std::move(p));
    } else if (const auto* invisible = dynamic_cast<const InvisibleJsonData*>(record)) {
        // The flag and its time are single fields, not a list, so using the skill again restarts
        // the time instead of stacking.
        Param->Invisible = true;
        Param->InvisibleEffectTime = invisible->EffectTime + 1;
    } else if (const auto* rate = dynamic_cast<const RateRecoverJsonData*>(record)) {
        // The amount follows LifeMax and not the current Life: a rate of 0.5 with a LifeMax of 40
        // gives 20 however hurt the user is.
        value = ColorRGB::Truncate(rate->GetRecoverRate() * static_cast<float>(Param->LifeMax));
        SetLife(gameEngine, Param->Life + value, true);
    } else if (dynamic_cast<const AnalyzeJsonData*>(record)) {
        CreateFieldEffect(CalcPosition(X, Y));
        if (MapObject* map = gameEngine ? gameEngine->MapObject() : nullptr) map->SetAnalyzeRgb(true);
    }
    AddMessage(gameEngine, record->ForceViewDamageLog, record, Param->Name, "-1", -1, value);
}

namespace {

// Exact comparison of sqrt(2) * a with b for integers: a diagonal facing puts
// cell centres at multiples of 1/sqrt(2), and a float rotation would let a
// border column slip in or out.
int CompareRoot2(long long a, long long b) {
    // Returns 1, 0 or -1. Differing signs or a single zero decide the result at once; otherwise
    // both sides are squared and 2*a*a is compared with b*b. Squaring loses the sign, so the
    // result is flipped for two negatives: a = -1, b = -1 gives 2 > 1, hence -1, as -1.41 lies
    // below -1. Only 0 against 0 is equal, because sqrt(2) is irrational.
    const bool aNeg = a < 0, bNeg = b < 0;
    if (a == 0 && b == 0) return 0;
    if (aNeg != bNeg || a == 0 || b == 0) return (a > 0 || (a == 0 && b < 0)) ? 1 : -1;
    const long long lhs = 2 * a * a, rhs = b * b;
    const int magnitude = lhs > rhs ? 1 : (lhs < rhs ? -1 : 0);
    return aNeg ? -magnitude : magnitude;
}

// Local coordinates of a cell offset in the attacker's frame, doubled, as
// value = scale * n where scale is 2 (orthogonal) or sqrt(2) (diagonal).
struct LocalCoord {
    long long N;
    bool Root2;
    // Compares the doubled coordinate with the doubled bound.
    int Compare(long long bound2) const {
        // The difference of the two tests is the sign: N = 1 against a bound of 1 compares 2 with
        // 1 and gives 1.
        if (!Root2) return (2 * N > bound2) - (2 * N < bound2);
        return CompareRoot2(N, bound2);
    }
};

}  // namespace

// Collects the cells an attack from (X, Y) reaches. The cells around the attacker are turned into
// its own frame, x to the side and z ahead, and tested against the rectangle; walls, slash walls
// and, unless the attack penetrates, objects in the way then thin the list. The result goes to
// outList, while _calcRoundChip and _calcAttackHex are working buffers overwritten by each call
// that gets that far.
void CharacterObject::CalcAttackHex(std::vector<MapChip*>& outList, GameEngine* gameEngine, int width, int height,
                                    Stick direction, const platform::Vector3& offset, bool penetrate) {
    outList.clear();
    _calcAttackHex.clear();
    MapObject* map = gameEngine ? gameEngine->MapObject() : nullptr;
    // A negative size (self skills carry -1) reaches nothing.
    if (!map || width < 0 || height < 0) return;
    const int n = std::max(width, height);
    map->CalcRoundChip(_calcRoundChip, X, Y, n, n);
    // The rectangle in local doubled units: -w < 2x - 2ox < w, 1 < 2z - 2oz < 1 + 2h.
    const long long ox2 = 2LL * static_cast<long long>(offset.x), oz2 = 2LL * static_cast<long long>(offset.z);
    // All bounds are exclusive, so a zero width or height selects nothing. With no offset, width 3
    // allows doubled side values between -3 and 3, which is -1, 0 and 1 cells when facing
    // straight; height 2 allows doubled depths between 1 and 5, which is 1 and 2 cells ahead. The
    // attacker's own cell at depth 0 is left out.
    const long long xMin = ox2 - width, xMax = ox2 + width, zMin = oz2 + 1, zMax = oz2 + 1 + 2LL * height;
    for (MapChip* chip : _calcRoundChip) {
        const long long dx = chip->X - X, dz = chip->Y - Y;
        LocalCoord lx{0, false}, lz{0, false};
        // Each case rotates the offset so that lz grows along the facing. Facing Right, a cell at
        // dx = 2, dz = 1 becomes lx = -1, lz = 2: two ahead, one to the left. Facing TopRight, the
        // cell (1, 1) becomes lx = 0, lz = 2, which stands for a real distance of 2 / sqrt(2) =
        // 1.41. Top and a neutral stick share the default.
        switch (direction) {
            case Stick::Right: lx = {-dz, false}, lz = {dx, false}; break;
            case Stick::Left: lx = {dz, false}, lz = {-dx, false}; break;
            case Stick::Bottom: lx = {-dx, false}, lz = {-dz, false}; break;
            case Stick::TopRight: lx = {dx - dz, true}, lz = {dx + dz, true}; break;
            case Stick::TopLeft: lx = {dx + dz, true}, lz = {dz - dx, true}; break;
            case Stick::BottomRight: lx = {-dx - dz, true}, lz = {dx - dz, true}; break;
            case Stick::BottomLeft: lx = {dz - dx, true}, lz = {-dx - dz, true}; break;
            default: lx = {dx, false}, lz = {dz, false}; break;
        }
        // For a diagonal facing the coordinate is N / sqrt(2); doubled: sqrt(2) * N.
        if (lx.Compare(xMin) > 0 && lx.Compare(xMax) < 0 && lz.Compare(zMin) > 0 && lz.Compare(zMax) < 0)
            _calcAttackHex.push_back(chip);
    }
    ColliedWall(outList, _calcAttackHex);
    // The filters clear their output before reading their input, so the two must be different
    // vectors; the last result is copied back before the next filter runs.
    _calcAttackHex = outList;
    ColliedSlashWall(outList, gameEngine, _calcAttackHex, X, Y);
    // Penetration only skips the object filter; walls and slash walls have already been applied.
    if (penetrate) return;
    _calcAttackHex = outList;
    ColliedNotPenetrate(outList, *map, _calcAttackHex);
}

namespace {
// A segment is a start point and a difference, not two end points: (1, 1) to (3, 2) gives the
// start (1, 1) and the vector (2, 1).
CollisionCalc::Segment SegmentBetween(int px, int py, int ex, int ey) {
    const platform::Vector2 s{static_cast<float>(px), static_cast<float>(py)};
    return {s, platform::Vector2{static_cast<float>(ex), static_cast<float>(ey)} - s};
}
}  // namespace

// Keeps the cells whose centre line from the character hits no chip of inList. Only listed chips
// can block, so a wall outside the attack rectangle has no say here. The cell itself is among the
// chips tested.
void CharacterObject::ColliedWall(std::vector<MapChip*>& outList, const std::vector<MapChip*>& inList) const {
    outList.clear();
    for (MapChip* a : inList) {
        const CollisionCalc::Segment seg = SegmentBetween(X, Y, a->X, a->Y);
        bool blocked = false;
        for (const MapChip* b : inList)
            if (CollisionCalc::ColSegmentVsMapChip(seg, *b)) {
                blocked = true;
                break;
            }
        if (!blocked) outList.push_back(a);
    }
}

// The same test for a single line between two given cells; an empty list blocks nothing.
bool CharacterObject::ColliedWall(int px, int py, int ex, int ey, const std::vector<MapChip*>& inList) const {
    const CollisionCalc::Segment seg = SegmentBetween(px, py, ex, ey);
    for (const MapChip* b : inList)
        if (CollisionCalc::ColSegmentVsMapChip(seg, *b)) return true;
    return false;
}

// Drops the cells that IsSlashWall reports as cut off from (sx, sy). Without a map the list comes
// back empty, not unfiltered.
void CharacterObject::ColliedSlashWall(std::vector<MapChip*>& outList, GameEngine* gameEngine,
                                       const std::vector<MapChip*>& inList, int sx, int sy) const {
    outList.clear();
    MapObject* map = gameEngine ? gameEngine->MapObject() : nullptr;
    if (!map) return;
    for (MapChip* cell : inList)
        if (!IsSlashWall(map->MapData(), sx, sy, cell->X, cell->Y)) outList.push_back(cell);
}

// Hides cells that lie behind an object, so a non-penetrating attack stops at the first one. With
// objects at one and two cells straight ahead, the line to the second runs through the first, and
// only the nearer cell stays.
void CharacterObject::ColliedNotPenetrate(std::vector<MapChip*>& outList, MapObject& mapObject,
                                          const std::vector<MapChip*>& inList) const {
    outList.clear();
    ::MapData& layer = mapObject.MapLayer();
    for (MapChip* a : inList) {
        bool hidden = false;
        if (a->X != X || a->Y != Y) {
            const CollisionCalc::Segment seg = SegmentBetween(X, Y, a->X, a->Y);
            for (const MapChip* b : inList) {
                // The target must not hide itself, or no object could be hit, and the attacker's
                // own cell lies at the start of every line and would hide everything.
                if (b == a || (b->X == X && b->Y == Y)) continue;
                if (layer.GetMapChip(b->X, b->Y).Type != MapChip::ChipType::Object) continue;
                if (CollisionCalc::ColSegmentVsSquare(seg, static_cast<float>(b->X), static_cast<float>(b->Y), 0.4f)) {
                    hidden = true;
                    break;
                }
            }
        }
        if (!hidden) outList.push_back(a);
    }
}
