#pragma once
// The small records a character's numbers are made of: every timed modifier
// is tied to the item instance that produced it, so using the same item again
// refreshes its effect instead of stacking it.
#include <memory>

#include "game/data/ColorRGB.h"

class BattleItem;
class ItemData;

class BasicParam {
public:
    virtual ~BasicParam() = default;
    // The unique id of the producing item instance; -1: no item identity, never merged.
    int UniqueId = -1;
};

class ItemParam : public BasicParam {
public:
    std::shared_ptr<::BattleItem> BattleItem;

    // The colour strength of a buff or debuff entry: the attack debuff's power,
    // or the item's battle colour, divided by its battle factor when that is
    // above 0. No item, or an item without a colour, reads (0, 0, 0).
    ColorRGB CalcSkillColor() const;
};

class BuffParam : public ItemParam {
public:
    int EffectTime = 0;
    // Takes the item and the time; the id stays, entries only merge when equal.
    void Copy(const BuffParam& p) {
        BattleItem = p.BattleItem;
        EffectTime = p.EffectTime;
    }
};

class DebuffParam : public ItemParam {
public:
    int EffectTime = 0;
    void Copy(const DebuffParam& p) {
        BattleItem = p.BattleItem;
        EffectTime = p.EffectTime;
    }
};

// The skill strength of one attack per channel and its divisor.
class SkillParam : public ItemParam {
public:
    const ColorRGB& Rate() const { return _rate; }
    void SetRate(const ColorRGB& rate) { _rate = rate; }
    float Factor = 0.0f;

private:
    ColorRGB _rate{0.0f, 0.0f, 0.0f};
};

// The player's regeneration: a colour cost every few turns, a life gain every few.
class RegeneParam : public ItemParam {
public:
    int CostTime = 0;
    int RecoverTime = 0;
    ColorRGB CostColor{0.0f, 0.0f, 0.0f};
    int RecoverValue = 0;
};

class BuffDebuffParam : public BasicParam {
public:
    std::shared_ptr<::ItemData> ItemData;
};

class SpeedParam : public BuffDebuffParam {
public:
    int EffectTime = 0;
    int Speed = 0;
    void Reset() { Speed = 0; }
    void Copy(const SpeedParam& p) {
        ItemData = p.ItemData;
        EffectTime = p.EffectTime;
        Speed = p.Speed;
    }
};

class FactorParam : public BasicParam {
public:
    float Factor = 0.0f;
};
