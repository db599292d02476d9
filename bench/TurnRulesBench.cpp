// The turn rules' hot spots: building one turn's action order and one full
// damage calculation with modifiers on both sides.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/dungeon/engine/ActionOrder.h"
#include "game/dungeon/engine/CharacterObject.h"
#include "game/dungeon/engine/DamageCalc.h"
#include "game/items/model/SkillItem.h"
#include "platform/backend/headless/Headless.h"
#include "platform/object/GameObject.h"
#include "platform/object/Random.h"

namespace {

CharacterObject* Character(int x, int y) {
    CharacterObject* c = platform::GameObject::Create("Character")->AddComponent<CharacterObject>();
    c->Param = std::make_shared<CharacterParam>();
    c->SetPosition(x, y);
    return c;
}

void CreateOrder(benchmark::State& state) {
    platform::Headless::Reset();
    CharacterObject* player = Character(10, 10);
    std::vector<CharacterObject*> list;
    for (int i = 0; i < state.range(0); ++i) list.push_back(Character((i * 7) % 20, (i * 13) % 20));
    ActionOrder order;
    for (auto _ : state) {
        order.CreateOrder(*player, list, false, false);
        benchmark::DoNotOptimize(order.Current());
    }
    platform::Headless::Reset();
}
BENCHMARK(CreateOrder)->Arg(8)->Arg(32);

void FullDamage(benchmark::State& state) {
    platform::Random::InitState(3);
    auto item = std::make_shared<SkillItem>();
    item->SetSkillJsonData(std::make_shared<BuffJsonData>());
    item->SetBattleColor({20.0f, 30.0f, 40.0f});
    item->SetBattleFactor(2.0f);
    const auto buff = [&] {
        auto p = std::make_shared<BuffParam>();
        p->BattleItem = item;
        p->EffectTime = 3;
        return p;
    };
    const auto debuff = [&] {
        auto p = std::make_shared<DebuffParam>();
        p->BattleItem = item;
        p->EffectTime = 3;
        return p;
    };
    PlayerParam attack;
    attack.Status() = {120.0f, 80.0f, 60.0f};
    attack.WeaponParam = std::make_shared<EquipParam>();
    attack.WeaponParam->Status = {30.0f, 10.0f, 5.0f};
    for (int i = 0; i < 2; ++i) {
        attack.AttackBuffParams.push_back(buff());
        attack.CriticalOccuBuffParams.push_back(buff());
        attack.CriticalPowerBuffParams.push_back(buff());
        attack.AttackDebuffParams.push_back(debuff());
    }
    EnemyParam defense;
    defense.Status() = {50.0f, 90.0f, 70.0f};
    defense.ArmorParam = std::make_shared<EquipParam>();
    defense.ArmorParam->Status = {10.0f, 10.0f, 10.0f};
    defense.DefenseBuffParams.push_back(buff());
    defense.DefenseDebuffParams.push_back(debuff());
    SkillParam skill;
    skill.SetRate({100.0f, 100.0f, 100.0f});
    skill.Factor = 100.0f;
    DamageCalc calc;
    DamageCalc::CriticalStatus critical;
    for (auto _ : state) benchmark::DoNotOptimize(calc.Calc(attack, skill, defense, critical));
}
BENCHMARK(FullDamage);

}  // namespace
