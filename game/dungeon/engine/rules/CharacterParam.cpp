/*
 * Sums a character's speed and runs its timers down once per spent turn, calling back into the
 * character when regeneration falls due.
 */
#include "game/dungeon/engine/rules/CharacterParam.h"

#include <algorithm>

#include "game/data/SystemFactor.h"
#include "game/dungeon/engine/characters/CharacterObject.h"

int CharacterParam::GetSpeed() const {
    int fast = 0, slow = 0;
    for (const auto& p : FastParams) fast += p->Speed;
    for (const auto& p : SlowParams) slow += p->Speed;
    return std::clamp(fast - slow, -SystemFactor::SpeedMax, SystemFactor::SpeedMax);
}

void CharacterParam::UseTurn(GameEngine* gameEngine, CharacterObject& characterObject) {
    CountDown(AttackBuffParams);
    CountDown(DefenseBuffParams);
    CountDown(AttackDebuffParams);
    CountDown(DefenseDebuffParams);
    CountDown(CriticalOccuBuffParams);
    CountDown(CriticalOccuDebuffParams);
    CountDown(CriticalPowerBuffParams);
    CountDown(CriticalPowerDebuffParams);

    // The local copy keeps the record alive if a callback replaces or clears the member. The two
    // timers are independent, and when both fall due in one turn the cost is charged before the
    // life is recovered.
    if (const std::shared_ptr<::RegeneParam> regene = RegeneParam) {
        if (--regene->CostTime <= 0) {
            regene->CostTime = SystemFactor::RecoverCostTime;
            characterObject.UseRecoverCost(gameEngine, *regene);
        }
        if (--regene->RecoverTime <= 0) {
            regene->RecoverTime = SystemFactor::RecoverTime;
            characterObject.RecoverLife(gameEngine, *regene);
        }
    }

    CountDown(FastParams);
    CountDown(SlowParams);

    // A time of 3 ends in the third call. The counter keeps falling below 0 afterwards, so a new
    // effect has to assign the time rather than add to it.
    if (--InvisibleEffectTime <= 0) Invisible = false;
}
