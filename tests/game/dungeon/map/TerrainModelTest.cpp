// The terrain models as the shipped templates build them.
#include <gtest/gtest.h>

#include <cmath>

#include "game/dungeon/engine/effects/WarpEffectBridge.h"
#include "game/dungeon/map/FloorModelBridge.h"
#include "game/dungeon/map/GoalModelBridge.h"
#include "game/dungeon/map/SkyModelBridge.h"
#include "game/dungeon/map/SnowParticle.h"
#include "game/dungeon/map/TreeModelBridge.h"
#include "game/dungeon/map/WallModelBridge.h"
#include "platform/asset/Resources.h"
#include "platform/asset/Template.h"
#include "platform/render/LayerMask.h"
#include "support/KernelTest.h"

namespace {

using platform::Color;

// Works on copies of the shipped templates, so material order, shader names and child objects are
// checked along with the colour rules. Nothing is shared between tests: each makes its own copies.
class TerrainModelTest : public testsupport::WorldTest {
protected:
    // The EXPECT inside only records a failure, because a function that returns a value cannot use
    // ASSERT. Null comes back when the copy or its component is missing, so each caller asserts on
    // the pointer before using it.
    template <class T>
    T* Make(const std::string& path) {
        auto source = platform::Resources::Load<platform::Template>(path);
        EXPECT_NE(source, nullptr) << path;
        platform::GameObject* copy = platform::Instantiate(source);
        return copy != nullptr ? copy->GetComponent<T>() : nullptr;
    }
    // Runs the per-frame update long enough for every fade to finish.
    static void FadeIn(FloorModelBridge& floor) {
        // Execute is called by hand after each step, as it is what moves the fade on. At 3.5 per
        // second a tile needs about 0.29 seconds to open, which the 30 frames together must cover.
        for (int i = 0; i < 30; ++i) {
            platform::Headless::Step();
            floor.Execute();
        }
    }
};

// Alpha is left out of the comparison. The tolerance absorbs rounding, since the expected values
// are themselves products of floats.
void ExpectRgb(const Color& c, float r, float g, float b, const std::string& what) {
    EXPECT_NEAR(c.r, r, 1e-5f) << what;
    EXPECT_NEAR(c.g, g, 1e-5f) << what;
    EXPECT_NEAR(c.b, b, 1e-5f) << what;
}

TEST_F(TerrainModelTest, FloorTileLineAndBodyOnceFadedIn) {
    struct Case {
        const char* What;
        Color FloorColor;
        float Light;
        bool InView;
        float LineR, LineG, LineB;
        // One number serves all three channels: the light is grey and the body does not take the
        // floor colour, so the red tile's body is the same 1.28 x 0.4 = 0.512 as the grey one's.
        float Body;
    };
    // The line is 1.1 x colour x light, with the light raised to its floor when below it. Row one:
    // 0.55 x 0.9 = 0.495. Row two: 0.8 / 1.1 is about 0.727, so green and blue are 0.22 x 0.727 =
    // 0.16. In row three the light of 1 is above the floor and the line stays at 0.55.
    const Case cases[] = {
        // No channel of 1.1 x colour is above 0.8: the line's light floor is 0.9.
        {"grey in dim light", Color(0.5f, 0.5f, 0.5f, 1), 0.4f, true, 0.495f, 0.495f, 0.495f, 1.28f * 0.4f},
        // 1.1 x red exceeds 1: the floor is 0.8 / 1.1, so red stays at 0.8.
        {"red in dim light", Color(1, 0.2f, 0.2f, 1), 0.4f, true, 0.8f, 0.22f * 0.8f / 1.1f, 0.22f * 0.8f / 1.1f,
         1.28f * 0.4f},
        {"grey in full light out of view", Color(0.5f, 0.5f, 0.5f, 1), 1.0f, false, 0.55f, 0.55f, 0.55f, 0.68f},
    };
    for (const Case& c : cases) {
        // A new tile for each row, so no fade or colour is carried over from the row before.
        auto* floor = Make<FloorModelBridge>("Prefab/Map/vezudov_map_floor01");
        ASSERT_NE(floor, nullptr);
        ASSERT_NE(floor->LineMaterial(), nullptr);
        EXPECT_EQ(floor->LineMaterial()->ShaderName(), "Custom/ConstantShaderWithAlphaNonMask");
        EXPECT_EQ(floor->BodyMaterial()->ShaderName(), "Custom/ConstantShaderNonMask");
        floor->SetColor(c.FloorColor);
        floor->SetOpen(true);
        floor->SetLight(Color(c.Light, c.Light, c.Light, 1));
        // SetFov takes the opposite sense: true means out of view.
        floor->SetFov(!c.InView);
        FadeIn(*floor);
        ExpectRgb(floor->LineMaterial()->color(), c.LineR, c.LineG, c.LineB, c.What);
        ExpectRgb(floor->BodyMaterial()->color(), c.Body, c.Body, c.Body, c.What);
    }
}

TEST_F(TerrainModelTest, FloorTileFadesAndItsFieldOfViewRestartsOnlyOnChange) {
    auto* floor = Make<FloorModelBridge>("Prefab/Map/vezudov_map_floor02");
    ASSERT_NE(floor, nullptr);
    floor->SetLight(Color(0.5f, 0.5f, 0.5f, 1));
    floor->SetOpen(false);
    // No frame has passed since the two setters, so a closed tile must write its materials at
    // once: 0.3 x 0.5 = 0.15.
    ExpectRgb(floor->BodyMaterial()->color(), 0.15f, 0.15f, 0.15f, "a closed tile's body is 0.3 x light");
    ExpectRgb(floor->LineMaterial()->color(), 0, 0, 0, "and its line black");

    floor->SetColor(Color(0.5f, 0.5f, 0.5f, 1));
    floor->SetOpen(true);
    // A single step of known length makes the rate predictable: 3.5 x 0.1 = 0.35.
    platform::Headless::Step(0.1f);
    floor->Execute();
    EXPECT_NEAR(floor->Rate(), 0.35f, 1e-5f) << "3.5 per second";
    FadeIn(*floor);
    // The rate has to stop at exactly 1 and not run on past it in the remaining frames.
    EXPECT_FLOAT_EQ(floor->Rate(), 1.0f);

    floor->SetFov(false);
    EXPECT_FLOAT_EQ(floor->RateFov(), 0.0f) << "a change restarts the field-of-view fade";
    // The fade must be complete before the value is repeated: at rate 0 an unwanted restart would
    // look the same as none.
    FadeIn(*floor);
    floor->SetFov(false);
    EXPECT_FLOAT_EQ(floor->RateFov(), 1.0f) << "the same value again does not";
}

// A faded-in tile skips its per-frame writes; every setter must still show
// once the tile runs again, as on a tile given the new values from the start.
TEST_F(TerrainModelTest, AFadedInFloorTileStillShowsEachChange) {
    // The defaults are the starting look, which `start` below takes over unchanged.
    struct Look {
        Color FloorColor = Color(0.5f, 0.5f, 0.5f, 1);
        float Light = 0.4f;
        bool InView = true;
    };
    struct Case {
        const char* What;
        Look After;
        bool CloseOnce;  // SetOpen(false) then SetOpen(true): the body is written in between
    };
    const Look start;
    // Each row alters one input only, so a setter that fails to wake the idle tile is not covered
    // up by another. The last row ends on the starting look, and what it checks is that the body
    // written while closed is brought back.
    const Case cases[] = {
        {"a new light", {start.FloorColor, 0.9f, true}, false},
        {"a new colour", {Color(1, 0.2f, 0.2f, 1), 0.4f, true}, false},
        {"out of view", {start.FloorColor, 0.4f, false}, false},
        {"closed and opened again", start, true},
    };
    auto apply = [](FloorModelBridge& floor, const Look& look) {
        floor.SetColor(look.FloorColor);
        floor.SetOpen(true);
        floor.SetLight(Color(look.Light, look.Light, look.Light, 1));
        floor.SetFov(!look.InView);
    };
    for (const Case& c : cases) {
        // The expected colours come from a second tile and not from numbers, so this test still
        // holds if the colour formulas are changed on purpose.
        auto* changed = Make<FloorModelBridge>("Prefab/Map/vezudov_map_floor01");
        auto* fresh = Make<FloorModelBridge>("Prefab/Map/vezudov_map_floor01");
        ASSERT_NE(changed, nullptr);
        ASSERT_NE(fresh, nullptr);
        apply(*changed, start);
        // The tile has to be idle before the change. During a fade the per-frame writes would show
        // the new value anyway and the test would prove nothing.
        FadeIn(*changed);
        // Only what differs is set again.
        if (c.After.FloorColor != start.FloorColor) changed->SetColor(c.After.FloorColor);
        if (c.After.Light != start.Light) changed->SetLight(Color(c.After.Light, c.After.Light, c.After.Light, 1));
        if (c.After.InView != start.InView) changed->SetFov(!c.After.InView);
        if (c.CloseOnce) {
            changed->SetOpen(false);
            changed->SetOpen(true);
        }
        FadeIn(*changed);
        apply(*fresh, c.After);
        FadeIn(*fresh);
        const Color line = fresh->LineMaterial()->color(), body = fresh->BodyMaterial()->color();
        ExpectRgb(changed->LineMaterial()->color(), line.r, line.g, line.b, std::string(c.What) + ": line");
        ExpectRgb(changed->BodyMaterial()->color(), body.r, body.g, body.b, std::string(c.What) + ": body");
    }
}

TEST_F(TerrainModelTest, WallsTakeColourOnlyWithAColourPart) {
    auto* plain = Make<WallModelBridge>("Prefab/Map/vezudov_map_wall03");
    ASSERT_NE(plain, nullptr);
    plain->SetColor(Color(1, 0, 0, 1));
    // Checked before any light is set, so black here is the untouched initial value.
    EXPECT_EQ(plain->AppliedColor(), Color::Black()) << "no colour part: the colour is ignored";
    plain->SetLight(Color(0.5f, 0.5f, 0.5f, 1));
    for (const auto& m : plain->Materials()) ExpectRgb(m->color(), 0.5f, 0.5f, 0.5f, "every material follows the light");

    auto* coloured = Make<WallModelBridge>("Prefab/Map/vezudov_map_wall01");
    ASSERT_NE(coloured, nullptr);
    // Has to stop the test on failure, because both materials are indexed below. Index 0 is the
    // body and index 1 the colour part.
    ASSERT_EQ(coloured->Materials().size(), 2u);
    EXPECT_EQ(coloured->Materials()[0]->ShaderName(), "Custom/ConstantShaderWithAlphaNonMask");
    coloured->SetColor(Color(1, 0.5f, 0, 1));
    coloured->SetLight(Color(0.4f, 0.4f, 0.4f, 1));
    ExpectRgb(coloured->Materials()[0]->color(), 0.4f, 0.4f, 0.4f, "the body is white x light");
    // Worked by channel: 1 x 0.4, 0.5 x 0.4 and 0 x 0.4.
    ExpectRgb(coloured->Materials()[1]->color(), 0.4f, 0.2f, 0, "the colour part is colour x light");
}

TEST_F(TerrainModelTest, GoalStepIsMaskedUntilVisible) {
    auto* goal = Make<GoalModelBridge>("Prefab/Map/vezudov_map_step01");
    ASSERT_NE(goal, nullptr);
    platform::GameObject* effect = goal->gameObject()->Find("Warp");
    ASSERT_NE(effect, nullptr);
    // Reads the material again at each call, since SetVisible changes its shader.
    auto shader = [&] { return goal->Materials().front()->ShaderName(); };
    // No setter has run yet: the step starts out hidden, as the template leaves it.
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(shader(), "Custom/ConstantShader");
    goal->SetVisible(true);
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_EQ(shader(), "Custom/ConstantShaderNonMask");
    goal->SetVisible(false);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(shader(), "Custom/ConstantShader");

    // The effect takes the goal's colour, each channel raised to 30/255 at least.
    goal->SetColor(Color(1, 0, 0.5f, 1));
    // The step keeps its green of 0; only the effect's green is raised, to about 0.118, while 0.5
    // is already high enough. The goal is hidden at this point, so the colour must reach the
    // effect while it is inactive.
    ExpectRgb(goal->GetColor(), 1, 0, 0.5f, "the step");
    auto* particles = effect->GetComponent<platform::ParticleSystem>();
    ExpectRgb(particles->startColor.colorMin, 1, 30.0f / 255.0f, 0.5f, "the effect");
}

TEST_F(TerrainModelTest, SkyColourIsScaledByTheOffsetOfTheNextSetting) {
    auto* sky = Make<SkyModelBridge>("Prefab/Map/vezudov_map_sky01");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->gameObject()->layer(), platform::LayerMask::NameToLayer("SkyDome"));
    // The offset comes first because SetColor is what multiplies it in: 1 x 0.5 = 0.5 for each
    // colour channel, with alpha left at 1. GetColor gives the scaled colour, not the one passed
    // in.
    sky->SetColorOffset(0.5f);
    sky->SetColor(Color(1, 1, 1, 1));
    EXPECT_EQ(sky->GetColor(), Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(TerrainModelTest, TreesFollowTheLightOnly) {
    auto* tree = Make<TreeModelBridge>("Prefab/Map/vezudov_map_tree01");
    ASSERT_NE(tree, nullptr);
    // Red would leave green and blue at 0 if it were used, so the even 0.7 below shows that it is
    // ignored.
    tree->SetColor(Color(1, 0, 0, 1));
    tree->SetLight(Color(0.7f, 0.7f, 0.7f, 1));
    // Without a material the loop below would pass without checking anything.
    ASSERT_FALSE(tree->Materials().empty());
    for (const auto& m : tree->Materials()) ExpectRgb(m->color(), 0.7f, 0.7f, 0.7f, "white x light");
}

TEST_F(TerrainModelTest, SnowColourChangesTheSystemOnlyWhenThePairDoes) {
    auto* snow = Make<SnowParticle>("Prefab/Effect/Snow/Snow");
    ASSERT_NE(snow, nullptr);
    platform::ParticleSystem* ps = snow->GetParticleSystem();
    ASSERT_NE(ps, nullptr);
    // A colour that no call below passes in. If it is still there afterwards, the component did
    // not write to the system.
    const auto marker = platform::ParticleSystem::StartColor::Fixed(Color(0.1f, 0.2f, 0.3f, 1));
    ps->startColor = marker;
    snow->SetColor(Color::Clear(), Color::Clear());
    EXPECT_EQ(ps->startColor, marker) << "the initial pair: nothing happens";

    const Color a(1, 1, 1, 1), b(0.8f, 0.9f, 1, 0.5f);
    snow->SetColor(a, b);
    EXPECT_EQ(ps->startColor, platform::ParticleSystem::StartColor::Between(a, b));
    ps->startColor = marker;
    // Stands for a caller that sets the colour every frame. The marker was put back first, so a
    // single extra write would erase it.
    for (int frame = 0; frame < 3; ++frame) snow->SetColor(a, b);
    EXPECT_EQ(ps->startColor, marker) << "the same pair every frame changes nothing";
    snow->SetColor(a, Color(0.8f, 0.9f, 1, 0.6f));
    EXPECT_EQ(ps->startColor.colorMax.a, 0.6f) << "alpha alone is a change";
}

}  // namespace
