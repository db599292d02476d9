// The run's particle effects: the colour rules of the three kinds of system,
// the lag of the effect manager, and an effect's end once its particles die.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dungeon/engine/objects/BasicObject.h"
#include "game/dungeon/engine/effects/CustomGameEffectBridge.h"
#include "game/dungeon/engine/effects/EffectManager.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "tests/game/scenario/AdventureFixture.h"

namespace {

using platform::Color;

TEST(GameEffectColour, EachKindOfSystemTakesItsOwnShadeOfTheAttackColour) {
    struct Case {
        // The input colour, then the three shades expected from it.
        Color in, raised, white, light;
    };
    // A channel below 30/255 is lifted to that floor. Added to it, the white shade's 100/255 gives
    // 130/255 and the light shade's 50/255 gives 80/255, which is what black turns into.
    const float k30 = 30.0f / 255.0f, k130 = 130.0f / 255.0f, k80 = 80.0f / 255.0f;
    // In the second row only blue is under the floor and gets lifted. White then adds 100/255 to
    // each channel: red 0.9 passes 1 and is capped, green ends near 0.89. Alpha stays at 0.5
    // throughout.
    const std::vector<Case> cases = {
        {{0, 0, 0, 1}, {k30, k30, k30, 1}, {k130, k130, k130, 1}, {k80, k80, k80, 1}},
        {{0.9f, 0.5f, 0.0f, 0.5f},
         {0.9f, 0.5f, k30, 0.5f},
         {1.0f, 0.5f + 100.0f / 255.0f, k130, 0.5f},
         {1.0f, 0.5f + 50.0f / 255.0f, k80, 0.5f}},  // 0.9 + 50/255 is capped too
        {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        const Color raised = CustomGameEffectBridge::RaisedColor(c.in);
        EXPECT_EQ(raised, c.raised);
        // The white and light shades start from the raised colour.
        EXPECT_EQ(CustomGameEffectBridge::WhiteColor(raised), c.white);
        EXPECT_EQ(CustomGameEffectBridge::LightColor(raised), c.light);
    }
}

class GameEffectTest : public AdventureFixture {
protected:
    // Lists live effects in the order of the world's roots, which the request-order check below
    // depends on. Effects already marked for destruction are left out, so one that has ended does
    // not count.
    std::vector<CustomGameEffectBridge*> Effects() const {
        std::vector<CustomGameEffectBridge*> out;
        for (platform::GameObject* root : platform::World::Roots())
            if (auto* e = root->GetComponent<CustomGameEffectBridge>(); e != nullptr && !e->IsDestroyPending())
                out.push_back(e);
        return out;
    }
};

TEST_F(GameEffectTest, AShippedEffectIsColouredPlacedAndGoneWhenItsParticlesAre) {
    CustomGameEffectBridge* effect = nullptr;
    // The effect is handed over through the callback, so a step is run before the captured pointer
    // is read.
    CustomGameEffectBridge::Instantiate("NormalHit", [&](CustomGameEffectBridge* e) { effect = e; });
    platform::Headless::Step();
    ASSERT_NE(effect, nullptr);
    effect->SetColor({0.0f, 0.6f, 0.0f, 1.0f});
    // Red and blue are zero in the colour set above and come out lifted to this floor; green at
    // 0.6 is kept.
    const float k30 = 30.0f / 255.0f;
    ASSERT_EQ(effect->_particleColor.size(), 1u);
    EXPECT_EQ(effect->_particleColor[0]->startColor.colorMin, (Color{k30, 0.6f, k30, 1.0f}));
    EXPECT_EQ(effect->_particleWhiteColor[0]->startColor.colorMin,
              CustomGameEffectBridge::WhiteColor({k30, 0.6f, k30, 1.0f}));
    EXPECT_EQ(effect->_particleLightColor[0]->startColor.colorMin,
              CustomGameEffectBridge::LightColor({k30, 0.6f, k30, 1.0f}));
    // The scale goes to the offset transform beneath the effect, not to its root.
    effect->SetScale(2.0f);
    EXPECT_EQ(effect->_transformOffset->LocalScale(), (platform::Vector3{2, 2, 2}));

    // The Ref turns false once its object is destroyed, whereas the plain pointer would dangle and
    // could not be asked. The steps below add up to one second.
    platform::Ref<CustomGameEffectBridge> alive(effect);
    platform::Headless::StepFrames(20, 0.05f);
    EXPECT_FALSE(alive) << "a one-second hit is long over";
}

TEST_F(GameEffectTest, LaggedEffectsAppearTogetherAQuarterSecondLaterInRequestOrder) {
    auto* manager = platform::GameObject::Create("EffectManager")->AddComponent<EffectManager>();
    // The numbers after the colour are the tile's x and y; the last flag asks for the effect at
    // once, without the lag.
    manager->CreateEffect("SkillHit", {1, 0, 0, 1}, 2, 3, false);
    manager->CreateEffect("Heal", {0, 1, 0, 1}, 4, 1, false);
    ASSERT_EQ(manager->Waiting().size(), 2u);
    EXPECT_EQ(manager->Waiting()[0].Name, "SkillHit");
    EXPECT_EQ(manager->Waiting()[1].Name, "Heal");
    // Four steps make 0.2 s, short of the quarter second, so both still wait. The two steps
    // further down bring it to 0.3 s and empty the list.
    platform::Headless::StepFrames(4, 0.05f);
    EXPECT_EQ(manager->Waiting().size(), 2u);
    EXPECT_TRUE(Effects().empty());
    platform::Headless::StepFrames(2, 0.05f);
    EXPECT_TRUE(manager->Waiting().empty());
    // Leaving the waiting list only requests the templates; two short frames let them arrive.
    platform::Headless::StepFrames(2, 0.01f);
    ASSERT_EQ(Effects().size(), 2u);
    std::vector<std::string> names;
    for (auto* e : Effects()) names.push_back(e->gameObject()->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"SkillHit", "Heal"}));
    // Each stands on its tile (moved toward the camera when there is one).
    for (auto* e : Effects()) {
        // The tiles repeat the two requests above: Heal on (4, 1), SkillHit on (2, 3).
        const auto tile = BasicObject::CalcPosition(e->gameObject()->Name() == "Heal" ? 4 : 2,
                                                    e->gameObject()->Name() == "Heal" ? 1 : 3);
        // Allows a shift of half a unit toward the camera, plus a little for rounding.
        EXPECT_LE((e->transform()->Position() - tile).Magnitude(), 0.5001f);
    }

    manager->CreateEffect("Stun", {0, 0, 1, 1}, 0, 0, true);
    EXPECT_TRUE(manager->Waiting().empty()) << "an immediate effect does not wait";
}

TEST_F(GameEffectTest, ADiscoverWarpGrowsWithTheDistanceAndSitsJustAboveTheGoal) {
    CustomGameEffectBridge* effect = nullptr;
    CustomGameEffectBridge::Instantiate("DiscoverWarp", [&](CustomGameEffectBridge* e) { effect = e; });
    platform::Headless::Step();
    // The cast gives null if the template carries another kind of bridge, and the assertion then
    // stops the test before warp is used.
    auto* warp = dynamic_cast<DiscoverWarpEffectBridge*>(effect);
    ASSERT_NE(warp, nullptr);
    warp->SetScale(4.0f);
    EXPECT_EQ(warp->Scale(), 47.0f);
    warp->SetPosition({1, 0, 2});
    EXPECT_FLOAT_EQ(warp->transform()->Position().y, 0.02f);
    // The new scale reaches the transform on the next update, hence this step. Width and height
    // grow while z stays at 1.
    platform::Headless::Step();
    EXPECT_EQ(warp->transform()->LocalScale(), (platform::Vector3{47, 47, 1}));
}

}  // namespace
