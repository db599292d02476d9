#pragma once
// The numbers of one character: life, stun, the status colour, equipment,
// regeneration and ten lists of timed modifiers counted down in the owner's
// spent turns.
#include <memory>
#include <string>
#include <vector>

#include "game/data/ColorRGB.h"
#include "game/dungeon/engine/rules/BasicParam.h"
#include "game/dungeon/engine/rules/EquipParam.h"

class CharacterObject;
class GameEngine;

class CharacterParam : public BasicParam {
public:
    std::string Name;
    int Life = 0;
    int LifeMax = 0;
    int StunCount = 0;
    int SpeedBuffer = 1;

    // Callers change the channels in place.
    ColorRGB& Status() { return _status; }
    const ColorRGB& Status() const { return _status; }

    std::shared_ptr<EquipParam> WeaponParam;
    std::shared_ptr<EquipParam> ArmorParam;
    std::shared_ptr<::RegeneParam> RegeneParam;

    std::vector<std::shared_ptr<SpeedParam>> FastParams;
    std::vector<std::shared_ptr<SpeedParam>> SlowParams;
    std::vector<std::shared_ptr<BuffParam>> AttackBuffParams;
    std::vector<std::shared_ptr<BuffParam>> DefenseBuffParams;
    std::vector<std::shared_ptr<DebuffParam>> AttackDebuffParams;
    std::vector<std::shared_ptr<DebuffParam>> DefenseDebuffParams;
    std::vector<std::shared_ptr<BuffParam>> CriticalOccuBuffParams;
    std::vector<std::shared_ptr<BuffParam>> CriticalPowerBuffParams;
    std::vector<std::shared_ptr<DebuffParam>> CriticalOccuDebuffParams;
    std::vector<std::shared_ptr<DebuffParam>> CriticalPowerDebuffParams;

    int InvisibleEffectTime = 0;
    bool Invisible = false;

    // Fast minus slow, clamped to the speed limit either way.
    int GetSpeed() const;

    void AddFastParam(std::shared_ptr<SpeedParam> p) { Add(FastParams, std::move(p)); }
    void AddSlowParam(std::shared_ptr<SpeedParam> p) { Add(SlowParams, std::move(p)); }
    void AddAttackBuffParam(std::shared_ptr<BuffParam> p) { Add(AttackBuffParams, std::move(p)); }
    void AddDefenseBuffParam(std::shared_ptr<BuffParam> p) { Add(DefenseBuffParams, std::move(p)); }
    void AddCriticalOccuBuffParam(std::shared_ptr<BuffParam> p) { Add(CriticalOccuBuffParams, std::move(p)); }
    void AddCriticalPowerBuffParam(std::shared_ptr<BuffParam> p) { Add(CriticalPowerBuffParams, std::move(p)); }
    void AddAttackDebuffParam(std::shared_ptr<DebuffParam> p) { Add(AttackDebuffParams, std::move(p)); }
    void AddDefenseDebuffParam(std::shared_ptr<DebuffParam> p) { Add(DefenseDebuffParams, std::move(p)); }
    void AddCriticalOccuDebuffParam(std::shared_ptr<DebuffParam> p) { Add(CriticalOccuDebuffParams, std::move(p)); }
    void AddCriticalPowerDebuffParam(std::shared_ptr<DebuffParam> p) {
        Add(CriticalPowerDebuffParams, std::move(p));
    }

    // The end-of-turn countdown of the character that owns the record:
    // modifiers, regeneration, speed changes, invisibility.
    void UseTurn(GameEngine* gameEngine, CharacterObject& characterObject);

private:
    // The first entry of the same item instance (id 0 or more) takes the new
    // values in place; anything else is appended.
    template <class P>
    static void Add(std::vector<std::shared_ptr<P>>& list, std::shared_ptr<P> p) {
        if (!p) return;
        if (p->UniqueId >= 0)
            for (auto& entry : list)
                if (entry->UniqueId == p->UniqueId) {
                    entry->Copy(*p);
                    return;
                }
        list.push_back(std::move(p));
    }
    // Lowers every entry's time by 1 and drops those at 0 or below, in place.
    template <class P>
    static void CountDown(std::vector<std::shared_ptr<P>>& list) {
        for (std::size_t i = 0; i < list.size();) {
            if (--list[i]->EffectTime <= 0)
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
    }

    ColorRGB _status{0.0f, 0.0f, 0.0f};
};

// Marks the player's character: the damage formula uses the player's attack factor.
class PlayerParam : public CharacterParam {};

class EnemyParam : public CharacterParam {
public:
    ColorRGB DropColor{0.0f, 0.0f, 0.0f};
};
