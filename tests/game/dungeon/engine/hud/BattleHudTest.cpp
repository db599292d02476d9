// The battle HUD: its gauges and their speeds, the write-on-change counters,
// the two direction pads and the attack binding, over the shipped template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/DialogManager.h"
#include "game/core/TouchObject.h"
#include "game/dungeon/engine/hud/BattleMainUIBridge.h"
#include "game/dungeon/engine/hud/BattleSkillButton.h"
#include "game/dungeon/engine/characters/CharacterMoveAct.h"
#include "game/dungeon/engine/hud/Indicator.h"
#include "game/dungeon/engine/input/InputController.h"
#include "tests/game/scenario/AdventureFixture.h"

namespace {

using Gauge = BattleMainUIBridge::Gauge;
using Mode = BattleMainUIBridge::MoveMode;

// Checks the gauge arithmetic on a bare Gauge first, then the same easing and the rest of the HUD
// through the hud and input that AdventureFixture provides. The setters write their texts at once
// but, unless init is passed, leave the slider alone; Execute() then moves it towards the target
// by the frame time, so Headless::Step() has to come before each Execute(). The pad and attack
// tests change state that is reached through static members, CharacterMoveAct::BiSpeed and the
// DialogManager lock, and put it back before they end.
TEST(BattleHudGauge, TheNumberJumpsAndTheSliderClosesAShareOfTheDistance) {
    struct Case {
        float now, target, speed, dt, expected;
    };
    // One call covers speed * dt of what is left: 0.8 to 0.3 at 6 * 0.1 = 0.6 moves 0.5 * 0.6 =
    // 0.3 down, to 0.5. By that share alone 0.002 would become 0.0018 and 0.299 would become
    // 0.2991, so the last two rows need the gauge to land on its target once it is close.
    const std::vector<Case> cases = {
        {0.0f, 1.0f, 6.0f, 0.1f, 0.6f},     // life: 6 per second of the remaining distance
        {0.0f, 1.0f, 10.0f, 0.05f, 0.5f},   // status channels: 10
        {0.8f, 0.3f, 6.0f, 0.1f, 0.5f},     // going down alike
        {0.5f, 0.5f, 10.0f, 0.1f, 0.5f},    // at the target it stays
        {0.002f, 0.0f, 6.0f, 1.0f / 60.0f, 0.0f},  // within a hair it lands: no sliver at 0
        {0.299f, 0.3f, 6.0f, 1.0f / 60.0f, 0.3f},
    };
    for (const Case& c : cases) {
        Gauge g;
        g.NowScale = c.now;
        g.TgtScale = c.target;
        g.NowValue = 1;
        g.TgtValue = 7;
        g.Execute(c.speed, c.dt);
        EXPECT_FLOAT_EQ(g.NowScale, c.expected) << c.now << "->" << c.target;
        EXPECT_EQ(g.NowValue, 7);
    }
    // Init() takes no time step: scale and number both go straight to their targets.
    Gauge g;
    g.TgtScale = 0.25f;
    g.TgtValue = 3;
    g.Init();
    EXPECT_EQ(g.NowScale, 0.25f);
    EXPECT_EQ(g.NowValue, 3);
}

class BattleHudTest : public AdventureFixture {};

// Works by overwriting a text with "x" behind the HUD's back: if the "x" survives the next setter,
// nothing was written. The first SetRedStone(0) must still write, so the remembered count cannot
// start out equal to a real count of 0.
TEST_F(BattleHudTest, CountersAndGaugesWriteOnlyOnChange) {
    platform::Text* red = hud->StoneText(0);
    ASSERT_NE(red, nullptr);
    red->SetText("x");
    hud->SetRedStone(0);
    EXPECT_EQ(red->text(), "0") << "the first count always reaches the screen";
    red->SetText("x");
    hud->SetRedStone(0);
    EXPECT_EQ(red->text(), "x");
    hud->SetVezudovStone(12);
    EXPECT_EQ(hud->StoneText(3)->text(), "12");

    // The second call differs only in its maximum, and both the text and the target of 30 / 100 =
    // 0.3 stay. The setter goes by the life value when it decides whether anything changed.
    hud->SetLife(30, 100, false);
    hud->SetLife(30, 120, false);
    EXPECT_EQ(hud->LifeText()->text(), "30/100") << "a new maximum alone is not shown";
    EXPECT_FLOAT_EQ(hud->LifeGauge().TgtScale, 0.3f);
    EXPECT_EQ(hud->LifeSlider()->value(), 0.0f) << "without init the slider waits for the frames";

    // Status channels are measured against 255, so 51 gives 51 / 255 = 0.2 and 255 gives a full
    // slider.
    hud->SetStatusR(51, true);
    EXPECT_FLOAT_EQ(hud->StatusSlider(0)->value(), 0.2f) << "init jumps";
    EXPECT_EQ(hud->StatusText(0)->text(), "51");
    hud->SetStatusG(255, false);
    EXPECT_EQ(hud->StatusText(1)->text(), "255");

    // After one frame of 0.05 s life has covered 0.3 of its distance, 0.3 * 0.3 = 0.09, and green
    // 0.5 of its own. Red was set with init and is already at its target, so it must not move.
    platform::Headless::Step(0.05f);
    hud->Execute();
    EXPECT_FLOAT_EQ(hud->LifeSlider()->value(), 0.3f * 0.05f * 6.0f);
    EXPECT_FLOAT_EQ(hud->StatusSlider(1)->value(), 1.0f * 0.05f * 10.0f) << "status closes faster than life";
    EXPECT_FLOAT_EQ(hud->StatusSlider(0)->value(), 0.2f);
    // Each step leaves 0.7 of the life distance and 0.5 of the green one, so after 120 steps the
    // rest is far below the tolerance.
    for (int i = 0; i < 120; ++i) {
        platform::Headless::Step(0.05f);
        hud->Execute();
    }
    EXPECT_NEAR(hud->LifeSlider()->value(), 0.3f, 1e-4f);
    EXPECT_NEAR(hud->StatusSlider(1)->value(), 1.0f, 1e-4f);
}

TEST_F(BattleHudTest, ALifeWithoutMaximumShowsAnEmptyGaugeAndZeroLifeEmptiesIt) {
    // A maximum of 0 must give a scale of 0 and not the result of a division by it; the text still
    // shows both numbers as they were passed.
    hud->SetLife(5, 0, true);
    EXPECT_EQ(hud->LifeGauge().TgtScale, 0.0f);
    EXPECT_EQ(hud->LifeSlider()->value(), 0.0f);
    EXPECT_EQ(hud->LifeText()->text(), "5/0");

    hud->SetLife(100, 100, true);
    hud->SetLife(0, 100, false);
    // At 6 per second a 1/60 s frame leaves 0.9 of the distance, which alone never reaches 0. The
    // exact comparison below holds only because the gauge lands when it is close.
    for (int i = 0; i < 240; ++i) {
        platform::Headless::Step(1.0f / 60.0f);
        hud->Execute();
    }
    EXPECT_EQ(hud->LifeSlider()->value(), 0.0f) << "four seconds after the last blow nothing green is left";
}

TEST_F(BattleHudTest, TheCentreCellSwitchesPadAndMoveSpeed) {
    EXPECT_EQ(hud->Mode(), Mode::Normal);
    EXPECT_EQ(CharacterMoveAct::BiSpeed, 1.0f);
    EXPECT_TRUE(hud->MovePad(Mode::Normal)->gameObject()->ActiveSelf());
    EXPECT_FALSE(hud->MovePad(Mode::Fast)->gameObject()->ActiveSelf());
    EXPECT_EQ(input->PadCenter(), hud->PadTouches(Mode::Normal)[0]);

    struct Case {
        Mode mode;
        float biSpeed;
    };
    // Ends on Fast on purpose: with BiSpeed at 0.5 the unknown mode below can be told apart from a
    // fall back to Normal, which would set 1.0. Each switch must also hand the centre cell of the
    // new pad to the input, or the input would go on watching a cell of the hidden pad.
    for (const Case& c : {Case{Mode::Fast, 0.5f}, Case{Mode::Normal, 1.0f}, Case{Mode::Fast, 0.5f}}) {
        hud->SetMoveMode(c.mode);
        EXPECT_EQ(hud->Mode(), c.mode);
        EXPECT_EQ(CharacterMoveAct::BiSpeed, c.biSpeed);
        EXPECT_EQ(hud->MovePad(c.mode)->gameObject()->ActiveSelf(), true);
        EXPECT_EQ(hud->MovePad(c.mode == Mode::Fast ? Mode::Normal : Mode::Fast)->gameObject()->ActiveSelf(), false);
        const auto touches = hud->PadTouches(c.mode);
        for (TouchObject* t : touches) ASSERT_NE(t, nullptr);
        EXPECT_EQ(input->PadCenter(), touches[0]);
    }
    hud->SetMoveMode(static_cast<Mode>(7));
    EXPECT_FALSE(hud->MovePad(Mode::Normal)->gameObject()->ActiveSelf());
    EXPECT_FALSE(hud->MovePad(Mode::Fast)->gameObject()->ActiveSelf());
    EXPECT_EQ(CharacterMoveAct::BiSpeed, 0.5f) << "an unknown mode hands nothing over";
    // BiSpeed is static and outlives this HUD, so the normal speed is restored for whatever runs
    // next.
    hud->SetMoveMode(Mode::Normal);
}

TEST_F(BattleHudTest, TheAttackButtonIsDeafWhileTheInputIsLocked) {
    int attacks = 0;
    // Invoke() runs the click handlers directly, without a touch, so the lock has to be honoured
    // behind the button. Each lock is tried alone, and the final count of 1 also shows that the
    // blocked presses were dropped and not saved up.
    hud->SetupButton([&attacks] { ++attacks; }, [] { FAIL() << "there is no recover control"; });
    input->SetInputLock(true);
    hud->GetAttackButton()->onClick.Invoke();
    EXPECT_EQ(attacks, 0);
    input->SetInputLock(false);
    DialogManager::SetGameLock(true);
    hud->GetAttackButton()->onClick.Invoke();
    EXPECT_EQ(attacks, 0) << "the dialog lock counts too";
    DialogManager::SetGameLock(false);
    hud->GetAttackButton()->onClick.Invoke();
    EXPECT_EQ(attacks, 1);
}

TEST_F(BattleHudTest, SlotsAreFoundInReverseAndShowOnlyWhatIsPlacedOnThem) {
    const auto& buffs = hud->GetBuffs();
    // Index i holds the widget numbered 12 - i, so index 0 is Wdgt12 and index 11 is Wdgt1. With
    // no buff placed the pictures are fully transparent.
    EXPECT_EQ(buffs[0]->gameObject()->Name(), "Wdgt12");
    EXPECT_EQ(buffs[11]->gameObject()->Name(), "Wdgt1");
    for (const auto& b : buffs) EXPECT_EQ(b->color.a, 0.0f);
    ASSERT_NE(hud->GetEquipWeapon(), nullptr);
    ASSERT_NE(hud->GetEquipArmor(), nullptr);
    for (BattleSkillButton* skill : {hud->GetSkill1Button(), hud->GetSkill2Button()}) {
        ASSERT_NE(skill, nullptr);
        EXPECT_TRUE(skill->Button && skill->Icon && skill->Empty && skill->Text);
    }
    EXPECT_EQ(hud->IndicatorUI()->_mainUI.get(), hud);
    EXPECT_EQ(hud->GetSkipButton()->gameObject()->Parent()->Name(), "BottomUI");
    EXPECT_FALSE(hud->GetMessageWindow()->gameObject()->ActiveSelf());
    EXPECT_EQ(hud->GetMessage()->gameObject()->Parent()->Name(), "Area") << "the text sits under the mask";
}

}  // namespace
