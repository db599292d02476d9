/*
 * Plays a self-applied skill against a clock and applies it once the clock passes Length. Execute
 * adds the frame time, and two one-shot flags keep the sound and the effect from repeating. The
 * polling act holds the same setup, waits for the player's act to finish, then replaces itself
 * with a fresh act, so the clock starts from zero after the wait.
 */
#include "game/dungeon/engine/characters/CharacterSkillAct.h"

#include "game/dungeon/engine/characters/CharacterObject.h"
#include "game/dungeon/engine/effects/CustomGameEffectBridge.h"
#include "game/dungeon/engine/objects/BasicObject.h"
#include "game/items/model/BattleItem.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "platform/object/Time.h"

void CharacterSkillAct::Start(GameEngine* gameEngine, CharacterObject& c) {
    // Enemies and skills without a visible action show nothing at the start.
    if (!c.PlayerFlg || _skill.NotAction) return;
    if (IsSkillCutin(c, _skill.UseItem)) SkillCutin(gameEngine, c);
    c.PlayAnimation("UseSkill", 2.0f);
    if (_skill.UseItem) return;
    // The chant colour is the item's colour divided by its factor. A missing item or a factor of
    // zero or less divides by 1, while (0.6, 0.3, 0) with factor 3 gives (0.2, 0.1, 0).
    const BattleItem* item = _skill.Battle.get();
    ColorRGB power = item ? item->BattleColor().value_or(ColorRGB{}) : ColorRGB{};
    const float factor = item && item->BattleFactor() > 0.0f ? item->BattleFactor() : 1.0f;
    power = ColorRGB(power.R / factor, power.G / factor, power.B / factor);
    CreateChant(c.GetPosition(), power);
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
    if (_firstExec && _time > 0.75f && !_skill.NotAction) {
        _firstExec = false;
        if (_skill.EffectType == EffectType::Heal)
            CustomGameEffectBridge::InstantiateAt("Heal", BasicObject::CalcPosition(c.X, c.Y));
        else if (_skill.EffectType == EffectType::Buff)
            CustomGameEffectBridge::InstantiateAt("Buff", BasicObject::CalcPosition(c.X, c.Y));
    }
    // ExecSkill goes first, so a recovery is worked out from the status as it stood before the
    // cost.
    if (IsEnd()) {
        c.ExecSkill(gameEngine, _skill.Battle);
        UseSkillCost(c, _skill.UseSkillCost);
    }
}

void CharacterSkillPollAct::Execute(GameEngine* gameEngine, CharacterObject& c) {
    PlayerObject* player = gameEngine ? gameEngine->Player() : nullptr;
    // With no engine or no player there is nothing to wait for, and the skill starts on the first
    // call.
    if (player && !player->IsActEnd()) return;
    auto act = std::make_shared<CharacterSkillAct>();
    act->Setup(_skill);
    c.SetActiveAct(gameEngine, act);
}
