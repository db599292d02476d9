#include "game/dungeon/engine/characters/CharacterSkillAct.h"

#include "game/dungeon/engine/characters/CharacterObject.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "platform/object/Time.h"

void CharacterSkillAct::Start(GameEngine*, CharacterObject& c) {
    // Enemies and skills without a visible action show nothing at the start.
    if (!c.PlayerFlg || _skill.NotAction) return;
    c.PlayAnimation("UseSkill", 2.0f);
}

void CharacterSkillAct::Execute(GameEngine* gameEngine, CharacterObject& c) {
    CharacterAct::Execute(gameEngine, c);
    _time += platform::Time::DeltaTime();
    if (!_se && _time > 0.5f) {
        _se = true;
        if (_skill.EffectType == EffectType::Buff) PlaySe(&SoundDatabase::SkillBuffSe);
        if (_skill.EffectType == EffectType::Heal) PlaySe(&SoundDatabase::RecoverSe);
    }
    // A skill without a visible action keeps its effect due for ever.
    if (_firstExec && _time > 0.75f && !_skill.NotAction) _firstExec = false;
    if (IsEnd()) {
        c.ExecSkill(gameEngine, _skill.Battle);
        UseSkillCost(c, _skill.UseSkillCost);
    }
}

void CharacterSkillPollAct::Execute(GameEngine* gameEngine, CharacterObject& c) {
    PlayerObject* player = gameEngine ? gameEngine->Player() : nullptr;
    if (player && !player->IsActEnd()) return;
    auto act = std::make_shared<CharacterSkillAct>();
    act->Setup(_skill);
    c.SetActiveAct(gameEngine, act);
}
