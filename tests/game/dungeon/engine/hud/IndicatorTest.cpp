// The player's status part of the HUD: which modifiers get an icon, when the
// icons are rebuilt, and where stun, invisibility and the modifiers go.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/dungeon/engine/rules/BasicParam.h"
#include "game/dungeon/engine/hud/BattleMainUIBridge.h"
#include "game/dungeon/engine/rules/CharacterParam.h"
#include "game/dungeon/engine/hud/Indicator.h"
#include "game/items/model/CustomItemPanel.h"
#include "tests/game/scenario/AdventureFixture.h"

namespace {

// The helpers set nothing but the time. Each call makes a new object, and the tests below compare
// pointers, so two modifiers with equal times still count as different ones.
std::shared_ptr<SpeedParam> Speed(int time) {
    auto p = std::make_shared<SpeedParam>();
    p->EffectTime = time;
    return p;
}
std::shared_ptr<BuffParam> Buff(int time) {
    auto p = std::make_shared<BuffParam>();
    p->EffectTime = time;
    return p;
}
std::shared_ptr<DebuffParam> Debuff(int time) {
    auto p = std::make_shared<DebuffParam>();
    p->EffectTime = time;
    return p;
}

TEST(IndicatorRules, SpeedChangesShowToTheirLastTurnAndBuffsNotInTheirLast) {
    CharacterParam param;
    auto slow = Speed(1), fast = Speed(2);
    // A buff or debuff with 1 turn left gets no icon, so lastBuff and lastDebuff are missing from
    // the expected list. The speed change slow also has time 1 and stays, while the extra Speed(0)
    // in the fast list is dropped.
    auto lastBuff = Buff(1), attack = Buff(2), defence = Buff(5), occu = Buff(2), power = Buff(4);
    auto debuff = Debuff(2), lastDebuff = Debuff(1), critical = Debuff(3);
    // Pushed out of display order: the combination puts them back in it.
    param.CriticalPowerDebuffParams = {critical};
    param.DefenseDebuffParams = {lastDebuff};
    param.AttackDebuffParams = {debuff};
    param.CriticalPowerBuffParams = {power};
    param.CriticalOccuBuffParams = {occu};
    param.DefenseBuffParams = {defence};
    param.AttackBuffParams = {lastBuff, attack};
    param.SlowParams = {slow};
    param.FastParams = {fast, Speed(0)};
    // The order is fixed by the kind of list, not by time: fast before slow, then attack and
    // defence buffs, the attack debuff, the two critical buffs and last the critical debuff. Only
    // the order inside one list comes from the caller.
    const std::vector<std::shared_ptr<BasicParam>> expected = {fast, slow, attack, defence, debuff, occu, power, critical};
    EXPECT_EQ(Indicator::CombineParam(param), expected);
    // CombineParam hands out a reference to the same list each time, so a caller must finish with
    // a result, or copy it, before calling again. That is why the filled result is compared before
    // these two calls empty it.
    EXPECT_EQ(&Indicator::CombineParam(CharacterParam{}), &Indicator::CombineParam(param)) << "one shared work list";
    EXPECT_TRUE(Indicator::CombineParam(CharacterParam{}).empty()) << "cleared by every call";
}

TEST(IndicatorRules, IconsAreRebuiltOnlyWhenWhatTheyShowChanged) {
    // Two buffs with the same time are used on purpose: only comparing by identity can tell that
    // a[1] is gone while a[0] remains.
    std::vector<std::shared_ptr<BasicParam>> a = {Buff(3), Buff(3), Speed(2)};
    // Builds the list of modifiers already on display, picked by index from a. The panels stay
    // empty because the answer must depend on the modifiers alone.
    const auto held = [&](std::initializer_list<size_t> which) {
        std::vector<Indicator::Parameter> out;
        for (size_t i : which) out.push_back({a[i], {}});
        return out;
    };
    const std::vector<std::shared_ptr<BasicParam>> gone = {a[0]};
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<BasicParam>> param;
        std::vector<Indicator::Parameter> has;
        // Current value first, then the one from the previous call; the same goes for the
        // invisibility pair below.
        int stun, preStun;
        bool invisible, preInvisible;
        int max;
        bool change;
    };
    // Stun counts only as on or off: going from 3 to 1 keeps the icon, while 0 to 2 or 1 to 0
    // rebuilds. A new modifier matters only if it would get a slot. With 3 slots, stun,
    // invisibility and one held modifier use 1 + 1 + 1 = 3, so nothing changes; without
    // invisibility 2 are used and the newcomer fits.
    const std::vector<Case> cases = {
        {"all shown, nothing new", a, held({0, 1, 2}), 0, 0, false, false, 12, false},
        {"stun starts", a, held({0, 1, 2}), 2, 0, false, false, 12, true},
        {"stun goes on", a, held({0, 1, 2}), 1, 3, false, false, 12, false},
        {"stun ends", a, held({0, 1, 2}), 0, 1, false, false, 12, true},
        {"invisibility starts", a, held({0, 1, 2}), 0, 0, true, false, 12, true},
        {"a held modifier ran out", gone, held({0, 1}), 0, 0, false, false, 12, true},
        {"a new modifier", a, held({0, 1}), 0, 0, false, false, 12, true},
        {"a new modifier but every slot taken", a, held({0, 1}), 0, 0, false, false, 2, false},
        {"stun and invisibility fill the slots", a, held({0}), 1, 1, true, true, 3, false},
        {"one slot left for the new one", a, held({0}), 1, 1, false, false, 3, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Indicator::IsChange(c.param, c.has, c.stun, c.preStun, c.invisible, c.preInvisible, c.max), c.change)
            << c.what;
}

class IndicatorTest : public AdventureFixture {
protected:
    // A panel sits directly under its slot object, so the parent tells where it went. A missing
    // panel gives null and fails the comparison instead of crashing.
    static platform::GameObject* SlotOf(CustomItemPanel* panel) {
        return panel != nullptr ? panel->gameObject()->Parent() : nullptr;
    }
};

TEST_F(IndicatorTest, StunAndInvisibilityComeFirstAndModifiersFillTheRestOfTheTwelveSlots) {
    Indicator* indicator = hud->IndicatorUI();
    ASSERT_NE(indicator, nullptr);
    CharacterParam param;
    param.StunCount = 2;
    param.Invisible = true;
    // Two status icons and eleven modifiers make 13 candidates for 12 slots, so exactly one
    // modifier is left over.
    for (int i = 0; i < 11; ++i) param.AttackBuffParams.push_back(Buff(3));
    indicator->SetStatus(false, false, param);
    const auto& slots = hud->GetBuffs();
    EXPECT_EQ(SlotOf(indicator->StunPanel()), slots[0]->gameObject());
    EXPECT_EQ(SlotOf(indicator->InvisiblePanel()), slots[1]->gameObject());
    ASSERT_EQ(indicator->Params().size(), 10u) << "the eleventh modifier finds no slot";
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(indicator->Params()[i].Param, param.AttackBuffParams[i]);
        EXPECT_EQ(SlotOf(indicator->Params()[i].Panel.get()), slots[i + 2]->gameObject());
    }

    // Unchanged modifiers every frame build nothing new.
    const platform::Ref<CustomItemPanel> first = indicator->Params()[0].Panel;
    // Neither of the two flags may cause a rebuild: the first differs from the opening call and
    // the second alternates from frame to frame.
    for (int frame = 0; frame < 5; ++frame) {
        indicator->SetStatus(true, frame % 2 == 0, param);
        platform::Headless::Step();
    }
    EXPECT_TRUE(first);
    EXPECT_EQ(indicator->Params()[0].Panel.get(), first.get());

    // The stun wearing off rebuilds: the modifiers move up one slot.
    param.StunCount = 0;
    indicator->SetStatus(false, false, param);
    // The old panel is checked only after a frame has run, so nothing here promises that it is
    // gone as soon as SetStatus returns.
    platform::Headless::Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(indicator->StunPanel(), nullptr);
    EXPECT_EQ(SlotOf(indicator->InvisiblePanel()), slots[0]->gameObject());
    // Invisibility takes one slot and the eleven modifiers the other eleven, so the one left out
    // before now lands in slot 11.
    ASSERT_EQ(indicator->Params().size(), 11u);
    EXPECT_EQ(SlotOf(indicator->Params()[10].Panel.get()), slots[11]->gameObject());

    // param still says invisible, yet the panel goes: clearing does not look at the last status.
    indicator->ClearStatus();
    EXPECT_TRUE(indicator->Params().empty());
    EXPECT_EQ(indicator->InvisiblePanel(), nullptr);
}

TEST_F(IndicatorTest, FloorLifeAndColourReachTheHud) {
    Indicator* indicator = hud->IndicatorUI();
    // -1 stands for no floor set yet.
    EXPECT_EQ(indicator->GetFloorNo(), -1);
    indicator->SetFloorNo(3);
    EXPECT_EQ(indicator->GetFloorNo(), 3);
    EXPECT_EQ(hud->FloorText()->text(), "3");
    indicator->SetLife(45, 90, true);
    EXPECT_EQ(hud->LifeText()->text(), "45/90");
    EXPECT_FLOAT_EQ(hud->LifeSlider()->value(), 0.5f);
    indicator->SetColor(ColorRGB{12.9f, 200.0f, 0.5f}, false);
    EXPECT_EQ(hud->StatusText(0)->text(), "12") << "channels are truncated";
    EXPECT_EQ(hud->StatusText(1)->text(), "200");
    EXPECT_EQ(hud->StatusText(2)->text(), "0");
}

}  // namespace
