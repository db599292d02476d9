// The run's presentation: the floor title card's texts and sequences, the
// skill cut-in's own end, and the companion glow's follow.
#include <gtest/gtest.h>

#include "game/dungeon/engine/hud/BattleStartEndUIBridge.h"
#include "game/dungeon/engine/run/GameProductionBridge.h"
#include "game/dungeon/engine/run/GraphicSetting.h"
#include "game/dungeon/engine/effects/SkillCutinBridge.h"
#include "game/dungeon/engine/effects/VuzeEffectBridge.h"
#include "game/dungeon/map/MapCamera.h"
#include "platform/asset/Template.h"
#include "tests/game/scenario/AdventureFixture.h"

namespace {

class RunPresentationTest : public AdventureFixture {
protected:
    // Instantiate hands the bridge over through a callback, so two frames are stepped before the
    // pointer is read. It stays null if the callback has not run by then, which is why the callers
    // assert on it first.
    GameProductionBridge* Production() {
        GameProductionBridge* made = nullptr;
        GameProductionBridge::Instantiate([&](GameProductionBridge* p) { made = p; });
        platform::Headless::StepFrames(2);
        return made;
    }
};

TEST_F(RunPresentationTest, TheCardNamesTheFloorAndFreezesWhileInactive) {
    GameProductionBridge* production = Production();
    ASSERT_NE(production, nullptr);
    BattleStartEndUIBridge* banner = production->Banner();
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(production->GetGraphicSetting(), nullptr);
    production->SetFloorNo("Root Forest", 12);
    EXPECT_EQ(banner->NameText()->text(), "Root Forest");
    // The number is shown as passed in, followed by a full-width F, so 12 becomes "12Ｆ" and a
    // plain ASCII F would not match.
    EXPECT_EQ(banner->FloorText()->text(), "12Ｆ");
    production->Execute();
    // Execute is what gives the dungeon mask its colour here: black at an alpha of 0.2.
    EXPECT_EQ(production->GetGraphicSetting()->DungeonMaskColor, (platform::Color{0, 0, 0, 0.2f}));

    int done = 0;
    production->FadeIn({}, {}, [&done] { ++done; });
    // One 0.1 s step leaves the name halfway through its fade while the background is still
    // opaque. Stopping at 0.5 matters: a frozen alpha can then be told from both a finished fade
    // and one that never began.
    platform::Headless::Step(0.1f);
    EXPECT_FLOAT_EQ(banner->Background()->color.a, 1.0f);
    EXPECT_FLOAT_EQ(banner->NameText()->color.a, 0.5f);
    production->SetFadeActive(false);
    EXPECT_FALSE(production->Canvas()->gameObject()->ActiveSelf());
    // The canvas went off with SetFadeActive; this switches off the banner itself. The 30 frames
    // that follow add 3 s, yet the alpha stays at 0.5 and the completion callback is not called.
    banner->SetActive(false);
    platform::Headless::StepFrames(30, 0.1f);
    EXPECT_EQ(done, 0) << "an inactive card does not advance";
    EXPECT_FLOAT_EQ(banner->NameText()->color.a, 0.5f);
}

TEST_F(RunPresentationTest, LeavingAFloorCompletesOnceWithTheNamesShownAndRevealsOnceASecondLater) {
    GameProductionBridge* production = Production();
    ASSERT_NE(production, nullptr);
    BattleStartEndUIBridge* banner = production->Banner();
    int complete = 0, fadeIn = 0;
    // The first callback marks the end of the fade with the names up, the second the moment the
    // next floor may be revealed. Both are counted rather than flagged so that a repeated call
    // shows up.
    production->FadeOut([&] { ++complete; }, [&] { ++fadeIn; });
    EXPECT_TRUE(production->Canvas()->gameObject()->ActiveSelf());
    // Long frames: each action still runs once, at its time or the first frame past it.
    platform::Headless::StepFrames(3, 0.3f);  // 0.9 s
    // Nothing at 0.9 s and one call at 1.2 s place the completion between those two times.
    EXPECT_EQ(complete, 0);
    platform::Headless::Step(0.3f);  // 1.2 s
    EXPECT_EQ(complete, 1);
    EXPECT_FLOAT_EQ(banner->FloorText()->color.a, 1.0f) << "the names are fully shown";
    platform::Headless::StepFrames(2, 0.3f);  // 1.8 s
    // The reveal is bracketed the same way: still none at 1.8 s, one at 2.1 s.
    EXPECT_EQ(fadeIn, 0);
    platform::Headless::Step(0.3f);  // 2.1 s
    EXPECT_EQ(fadeIn, 1);
    // Another 1.5 s passes to show that neither callback fires again and that the background stays
    // opaque.
    platform::Headless::StepFrames(5, 0.3f);
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(fadeIn, 1);
    EXPECT_FLOAT_EQ(banner->Background()->color.a, 1.0f);
}

TEST_F(RunPresentationTest, ACutInThatIsNeverToldItsEndStillEndsAndGivesTheMapItsCanvasBack) {
    // The camera finds its canvas by the object path in _uiCanvas, so the names in this layout and
    // that path have to agree.
    auto layout = platform::Template::Parse("test/MapCamera", R"({"objects":[{"name":"MapCamera",
        "components":[{"type":"MapCamera","_uiCanvas":"MapCamera/UICanvas"}],
        "children":[{"name":"UICanvas","rect":{},"components":[{"type":"Canvas"},{"type":"CanvasScaler"}]}]}]})");
    ASSERT_NE(layout, nullptr);
    auto* camera = platform::Instantiate(layout)->GetComponent<MapCamera>();
    SkillCutinBridge* cutin = nullptr;
    SkillCutinBridge::Instantiate(camera, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},
                                  [&](SkillCutinBridge* c) { cutin = c; });
    platform::Headless::Step();
    ASSERT_NE(cutin, nullptr);
    EXPECT_FALSE(camera->GetUICanvas()->ActiveSelf()) << "the map's numbers hide behind the cut-in";
    // The raw pointer cannot tell whether the cut-in still exists. The Ref turns false once it is
    // gone.
    platform::Ref<SkillCutinBridge> alive(cutin);
    // Nobody signals the end. After these five frames (1.0 s) the cut-in is still there, and after
    // three more (1.6 s) it has ended by itself and the map's canvas is active again.
    platform::Headless::StepFrames(5, 0.2f);
    EXPECT_TRUE(alive);
    platform::Headless::StepFrames(3, 0.2f);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(camera->GetUICanvas()->ActiveSelf());
}

TEST_F(RunPresentationTest, TheGlowClosesATenthOfTheWayEachFrameAndSwitchesOnTheGoal) {
    VuzeEffectBridge* vuze = nullptr;
    VuzeEffectBridge::Instantiate([&](VuzeEffectBridge* v) { vuze = v; });
    platform::Headless::Step();
    ASSERT_NE(vuze, nullptr);
    EXPECT_FALSE(vuze->IsGoal());
    vuze->SetInitPosition({0, 1, 0});
    vuze->SetTargetPosition({10, 1, 0});
    // The glow starts at x = 0 with its target at 10. The first frame covers a tenth of the 10
    // left, giving 1.0; the second a tenth of the 9 left, giving 1.9. Steps of 0.5 s and 0.01 s
    // are used so that any scaling by frame time would break both values.
    platform::Headless::Step(0.5f);
    EXPECT_FLOAT_EQ(vuze->transform()->Position().x, 1.0f) << "per frame, whatever the frame time";
    platform::Headless::Step(0.01f);
    EXPECT_FLOAT_EQ(vuze->transform()->Position().x, 1.9f);
    vuze->SetGoal();
    EXPECT_TRUE(vuze->IsGoal());
    // Reaching the goal switches off the object of each particle, not just the flag.
    for (const auto& p : vuze->_particles) EXPECT_FALSE(p->gameObject()->ActiveSelf());
    vuze->ResetGoal();
    EXPECT_FALSE(vuze->IsGoal());
}

}  // namespace
