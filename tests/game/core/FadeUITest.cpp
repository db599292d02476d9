/*
 * Tests FadeUI, a fade that draws its texture through a material into a render target of its own.
 * One write of the range is followed through everything it touches: the stored value, the material
 * property, the target's pixels and the Mask on the same object. The other tests cover a component
 * without references and templates whose target size cannot be used. The headless backend is reset
 * around each test, because it holds state that would otherwise carry over.
 */
#include "game/core/FadeUI.h"

#include <gtest/gtest.h>

#include "platform/asset/Template.h"
#include "platform/backend/headless/Headless.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"

namespace {

class FadeUITest : public ::testing::Test {
protected:
    void SetUp() override { platform::Headless::Reset(); }
    void TearDown() override { platform::Headless::Reset(); }
};

TEST_F(FadeUITest, WritingRangeRedrawsTheTargetAndRefreshesTheMask) {
    auto t = platform::Template::Parse("Prefab/FadeUI", R"({"objects": [{"name": "Fade",
        "components": [{"type": "Mask"},
                       {"type": "FadeUI", "mat": "Custom/FadeShader", "rt": [4, 4]}]}]})");
    ASSERT_TRUE(t);
    platform::GameObject* o = t->Instantiate();
    ASSERT_NE(o, nullptr);
    auto* fade = o->GetComponent<FadeUI>();
    ASSERT_NE(fade, nullptr);
    ASSERT_TRUE(fade->mat && fade->rt);
    EXPECT_EQ(fade->mat->ShaderName(), "Custom/FadeShader");
    EXPECT_EQ(fade->rt->Width(), 4);

    // A source of a single pixel gives every target pixel the same colour, so the check does not
    // depend on how the texture is scaled to 4x4.
    auto source = std::make_shared<platform::Texture>("src", 0, 0, platform::Color::White());
    ASSERT_TRUE(source->SetPixels(1, 1, {10, 20, 30, 255}));
    fade->texture = source;
    auto* mask = o->GetComponent<platform::Mask>();
    // Switched off first, so that finding it enabled later proves that SetRange turned it on.
    mask->SetEnabled(false);

    // The write goes through the interface, the way a caller that knows only IFade would make it.
    IFade& asFade = *fade;
    asFade.SetRange(0.25f);
    EXPECT_FLOAT_EQ(asFade.Range(), 0.25f);
    // The amount goes to the material as it is, not inverted as FadeImage does.
    EXPECT_FLOAT_EQ(fade->mat->GetFloat("_Range"), 0.25f);
    const auto& px = fade->rt->Pixels();
    // 4 x 4 pixels with four channels of one byte each make 64 bytes.
    ASSERT_EQ(px.size(), 64u);
    EXPECT_EQ(px[0], 10);
    EXPECT_EQ(px[1], 20);
    EXPECT_EQ(px[2], 30);
    EXPECT_EQ(px[3], 191);  // 255 * (1 - 0.25)
    EXPECT_TRUE(mask->enabled());

    // A raw image can show the target.
    auto* shown = platform::GameObject::Create("Shown")->AddComponent<platform::RawImage>();
    shown->texture = fade->rt;
    EXPECT_TRUE(shown->texture->HasPixels());
}

TEST_F(FadeUITest, WithoutReferencesOnlyTheValueIsKept) {
    // A component added in code has no material, target or texture, so SetRange must manage
    // without all three.
    auto* fade = platform::GameObject::Create("Bare")->AddComponent<FadeUI>();
    fade->SetRange(0.6f);
    EXPECT_FLOAT_EQ(fade->Range(), 0.6f);
}

TEST_F(FadeUITest, TemplatesWithBadTargetsDoNotLoad) {
    // A negative side, a missing side, a value of the wrong type and a size far too large to
    // allocate.
    for (const char* rt : {R"([-1, 4])", R"([4])", R"("big")", R"([100000, 100000])"}) {
        std::string json = std::string(R"({"objects": [{"name": "Fade", "components": [{"type": "FadeUI", "rt": )") +
                           rt + "}]}]}";
        auto t = platform::Template::Parse("Prefab/Bad", json);
        platform::GameObject* o = t ? t->Instantiate() : nullptr;
        // It does not matter at which stage the bad value is refused: parsing may fail,
        // instantiation may return null, or the component may exist without a target.
        EXPECT_TRUE(!o || !o->GetComponent<FadeUI>()->rt) << rt;
    }
}

}  // namespace
