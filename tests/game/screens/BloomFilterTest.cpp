// The bloom's passes, recorded as they are drawn: the halvings, the steps
// back up, the final pass and the temporary levels given back.
#include "game/screens/BloomFilter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/render/Graphics.h"
#include "support/KernelTest.h"

namespace {

// Renders pictures through the bloom and records each blit as a pass number with its source and
// destination sizes, so most checks compare the order and sizes of draws, not pixels. The fixture
// hooks a listener into the static Graphics class for the length of a test and collects the
// records in one vector. That vector keeps growing, so a test that renders again must clear it
// first. The combine test looks at the resulting pixels instead.
struct Pass {
    int pass;
    int fromW, fromH, toW, toH;
    bool operator==(const Pass&) const = default;
};

class BloomPasses : public testsupport::WorldTest {
protected:
    void SetUp() override {
        testsupport::WorldTest::SetUp();
        platform::Graphics::SetBlitListener([this](const platform::Graphics::BlitRecord& r) {
            passes.push_back({r.pass, r.sourceWidth, r.sourceHeight, r.destinationWidth, r.destinationHeight});
        });
    }
    void TearDown() override {
        // The listener captured this fixture's address, so it has to go before the fixture is
        // destroyed, or a later blit would write into a dead object.
        platform::Graphics::SetBlitListener(nullptr);
        testsupport::WorldTest::TearDown();
    }
    static std::shared_ptr<platform::Texture> Picture(int w, int h) {
        auto t = std::make_shared<platform::Texture>("src", 0, 0, platform::Color::White());
        // The width is widened to size_t first so that the whole product is computed in that type.
        // Every byte is 200, alpha included.
        t->SetPixels(w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4u, 200));
        return t;
    }
    std::vector<Pass> passes;
};

TEST_F(BloomPasses, HalvingsThenStepsBackUpThenTheFinalPass) {
    struct Case {
        const char* what;
        int w, h;
        bool debug;
        std::vector<Pass> want;
    };
    // Sides halve with the remainder dropped, and these cases make no level with a side below 2: 8
    // gives 4, then 2, and stops before 1; 7 gives 3 and stops; 3 by 100 would give 1 by 50, so
    // there is none. Pass 0 is the first halving, pass 1 the later ones, pass 2 a step up.
    const Case cases[] = {
        {"3 wide: no level, the final pass draws the source", 3, 100, false, {{3, 3, 100, 3, 100}}},
        {"7 by 7: one level and no step up", 7, 7, false, {{0, 7, 7, 3, 3}, {3, 3, 3, 7, 7}}},
        {"8 by 8: two levels and one step up", 8, 8, false,
         {{0, 8, 8, 4, 4}, {1, 4, 4, 2, 2}, {2, 2, 2, 4, 4}, {3, 4, 4, 8, 8}}},
        {"debug ends with pass 4", 8, 8, true, {{0, 8, 8, 4, 4}, {1, 4, 4, 2, 2}, {2, 2, 2, 4, 4}, {4, 4, 4, 8, 8}}},
    };
    auto* filter = platform::GameObject::Create("Camera")->AddComponent<BloomFilter>();
    for (const Case& c : cases) {
        // One filter serves all cases, so the records of the previous case must go before the next
        // render.
        passes.clear();
        filter->_debug = c.debug;
        platform::RenderTexture out(c.w, c.h);
        filter->OnRenderImage(Picture(c.w, c.h), out);
        EXPECT_EQ(passes, c.want) << c.what;
        EXPECT_EQ(platform::RenderTexture::TemporaryInUse(), 0) << c.what << ": every level given back";
    }
    EXPECT_FLOAT_EQ(filter->Material().GetFloat("_Threshold"), 1.0f);
    EXPECT_FLOAT_EQ(filter->Material().GetFloat("_Intensity"), 2.0f);
}

TEST_F(BloomPasses, A1280By720PictureGoesThroughEightLevels) {
    auto* filter = platform::GameObject::Create("Camera")->AddComponent<BloomFilter>();
    platform::RenderTexture out(1280, 720);
    filter->OnRenderImage(Picture(1280, 720), out);
    // Eight halvings, seven steps up between the eight levels, and the final pass. The heights run
    // 360, 180, 90, 45, 22, 11, 5, 2; a ninth level would be 2 by 1.
    ASSERT_EQ(passes.size(), 8u + 7u + 1u);
    EXPECT_EQ(passes[7], (Pass{1, 10, 5, 5, 2})) << "the last level is 5 by 2";
    EXPECT_EQ(passes[8], (Pass{2, 5, 2, 10, 5}));
    EXPECT_EQ(passes.back(), (Pass{3, 640, 360, 1280, 720}));

    // The made-once form takes its size test from the screen and keeps its levels.
    PostBloom post;
    post.Initialize(1280, 720);
    post.SetParameter(0.5f, 1.5f);
    passes.clear();
    post.Render(Picture(1280, 720), out, true);
    EXPECT_EQ(passes.size(), 16u);
    EXPECT_EQ(passes.back().pass, 4);
    EXPECT_EQ(post.Levels()[7]->Width(), 5);
    EXPECT_FLOAT_EQ(post.Material().GetFloat("_Threshold"), 0.5f);
}

TEST_F(BloomPasses, TheCombineDrawsTheMainPictureWithTheSecondOverIt) {
    auto main = std::make_shared<platform::RenderTexture>(2, 1);
    main->Clear(platform::Color(1, 0, 0, 1));
    auto sub = std::make_shared<platform::RenderTexture>(2, 1);
    // The left texel is opaque blue and the right one fully transparent, so blue must cover the
    // red on the left and the red must show through on the right. The grey picture handed to
    // OnRenderImage must not appear at all.
    sub->SetPixels(2, 1, {0, 0, 255, 255, 0, 0, 0, 0});
    auto* filter = platform::GameObject::Create("Camera")->AddComponent<CombineFilter>();
    filter->SetTexture(main, sub);
    platform::RenderTexture out(2, 1);
    filter->OnRenderImage(Picture(2, 1), out);
    EXPECT_EQ(out.Pixels(), (std::vector<uint8_t>{0, 0, 255, 255, 255, 0, 0, 255})) << "not the camera's own picture";
}

}  // namespace
