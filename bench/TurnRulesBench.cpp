// The turn rules' hot spots: building one turn's action order, one full
// damage calculation with modifiers on both sides, and one headless frame of
// a run on a floor with its characters.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/dungeon/engine/rules/ActionOrder.h"
#include "game/dungeon/engine/characters/CharacterObject.h"
#include "game/dungeon/engine/rules/DamageCalc.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/map/MapObject.h"
#include "game/data/DungeonJsonData.h"
#include "platform/object/Time.h"
#include "game/items/model/SkillItem.h"
#include "platform/backend/headless/Headless.h"
#include "platform/object/GameObject.h"
#include "platform/object/Random.h"

namespace {

// Builds a character on a game object of its own, with plain parameters. The callers keep just the
// raw pointer and delete nothing; they call Headless::Reset before creating characters and again
// at the end.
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
    // Spreads the characters over a 20 x 20 area: i = 1 stands at (7, 13), i = 3 at (1, 19). The
    // pattern repeats after 20, so 8 characters have cells of their own, while with 32 the last
    // twelve share cells with earlier ones, and i = 10 lands on the player's (10, 10).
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
    // One item backs every buff and debuff below. The two lambdas make a new parameter object per
    // call but share this item, so a change to it affects all ten modifiers.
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
    // Two rounds over four lists give the attacker eight modifiers; the defender gets one buff and
    // one debuff.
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
    // The inputs are built once and the random state is seeded once, before the loop, so only the
    // calculation is timed and random draws continue from one iteration to the next.
    for (auto _ : state) benchmark::DoNotOptimize(calc.Calc(attack, skill, defense, critical));
}
BENCHMARK(FullDamage);

// A 40 x 40 floor with enemies standing in its rooms; the player stands still,
// so each frame runs the whole common update without a turn being taken.
void EngineFrame(benchmark::State& state) {
    platform::Headless::Reset();
    // A fixed seed, set before the engine generates anything, makes both argument sizes start from
    // the same random state.
    platform::Random::InitState(21);
    auto arrange = std::make_shared<ArrangeJsonData>();
    arrange->MapWidth = {40, 40};
    arrange->MapHeight = {40, 40};
    arrange->MinAreaSize = 6;
    arrange->MinRoomSize = 4;
    arrange->MinRoom = 4;
    arrange->MaxRoom = 12;
    arrange->CreateRoomRate = 70;
    arrange->CreateRouteRate = 20;
    auto floor = std::make_shared<FloorJsonData>();
    floor->Arranges.push_back(arrange);
    auto dungeon = std::make_shared<DungeonJsonData>();
    dungeon->InitPlayerHp = 100;
    dungeon->Floors.push_back(floor);
    GameEngine engine;
    engine.Init({dungeon, false, false});
    // Brings the run to play before timing. Time moves only by these explicit steps, so each
    // update needs an advance before it; the limit of 1000 steps is about 16.7 seconds of game
    // time.
    for (int i = 0; i < 1000 && engine.CurrentState() != GameEngine::State::GameMain; ++i) {
        platform::Time::Advance(1.0f / 60.0f);
        engine.Update();
    }
    // The loop also ends when its limit is reached, so the state has to be checked again.
    if (engine.CurrentState() != GameEngine::State::GameMain) {
        state.SkipWithError("the run did not reach play");
        return;
    }
    MapData& terrain = engine.MapObject()->MapData();
    int placed = 0;
    // Fills room cells in grid order, one enemy per cell. When the floor has fewer free room cells
    // than the argument asks for, fewer are placed, which is why the counter reports placed and
    // not the argument.
    for (MapChip& chip : terrain.GetMapChips()) {
        if (placed >= state.range(0) || chip.Type != MapChip::ChipType::Room) continue;
        // Leaves out the player's cell, so no enemy is put on top of the player.
        if (chip.X == engine.Player()->X && chip.Y == engine.Player()->Y) continue;
        CharacterObject* enemy = Character(chip.X, chip.Y);
        // Replaces the plain parameters from Character before the manager receives the object, so
        // it is never added without enemy parameters.
        enemy->Param = std::make_shared<EnemyParam>();
        engine.CharacterManager().Add(enemy);
        ++placed;
    }
    for (auto _ : state) {
        platform::Time::Advance(1.0f / 60.0f);
        engine.Update();
    }
    state.counters["characters"] = placed;
    platform::Headless::Reset();
}
BENCHMARK(EngineFrame)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
