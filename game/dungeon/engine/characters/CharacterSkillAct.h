#pragma once
// A skill the user applies to itself: a second of chant, a sound at half a
// second, the buff or heal effect at three quarters, then the skill itself
// and its colour cost. The waiting form lets an enemy's skill start only
// once the player's act has ended.
#include <memory>

#include "game/data/ColorRGB.h"
#include "game/dungeon/engine/characters/CharacterAct.h"

class BattleItem;

class CharacterSkillAct : public CharacterAct {
public:
    enum class EffectType { None = 0, Buff = 1, Heal = 2 };

    struct SkillSetup {
        std::shared_ptr<BattleItem> Battle;
        bool NotAction = false;
        bool UseItem = false;
        ColorRGB UseSkillCost{0.0f, 0.0f, 0.0f};
        CharacterSkillAct::EffectType EffectType = CharacterSkillAct::EffectType::Buff;
    };

    static constexpr float Length = 1.0f;

    CharacterSkillAct() : CharacterAct(ActType::Skill) {}

    void Setup(const SkillSetup& s) { _skill = s; }
    void Start(GameEngine* gameEngine, CharacterObject& characterObject) override;
    void Execute(GameEngine* gameEngine, CharacterObject& characterObject) override;
    bool IsEnd() const override { return _time > Length; }

    const SkillSetup& Skill() const { return _skill; }
    bool SoundPlayed() const { return _se; }
    bool EffectDue() const { return _firstExec; }

protected:
    explicit CharacterSkillAct(ActType type) : CharacterAct(type) {}

    SkillSetup _skill;

private:
    float _time = 0.0f;
    bool _firstExec = true;
    bool _se = false;
};

class CharacterSkillPollAct : public CharacterSkillAct {
public:
    CharacterSkillPollAct() : CharacterSkillAct(ActType::SkillPoll) {}
    void Execute(GameEngine* gameEngine, CharacterObject& characterObject) override;
    bool IsEnd() const override { return false; }
};
