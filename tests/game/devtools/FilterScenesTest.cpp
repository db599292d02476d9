// The layer filter test scenes opened by name: the Gaussian weights, and the
// order in which each frame's passes run on the camera's image.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "game/devtools/photo/TestLayerFilters.h"
#include "game/screens/BloomFilter.h"
#include "platform/device/Screen.h"
#include "platform/render/Graphics.h"
#include "platform/render/LayerMask.h"
#include "tests/game/devtools/DevSceneFixture.h"

namespace devtools_test {
namespace {

// Needs no scene, since the weights are a pure function of the blur width and the number of
// samples.
TEST(TestBlurFilterWeights, GaussianByTheBlurWidthAndNormalisedOverBothSides) {
    struct Case {
        float blur;
        std::vector<float> firstThree;  // w(0), w(1), w(2) after normalising
    };
    // blur 100: w(i) = e^(-0.2 i^2) before normalising; blur 50: e^(-0.8 i^2).
    const Case cases[] = {
        {100.0f, {0.252313f, 0.206577f, 0.113372f}},
        {50.0f, {0.504622f, 0.226741f, 0.020569f}},
    };
    // For blur 100 the raw values are 1, 0.8187, 0.4493, 0.1653 and so on. The centre plus twice
    // the rest makes about 3.9633, so w(0) = 1 / 3.9633 = 0.2523 and w(1) = 0.8187 / 3.9633 =
    // 0.2066.
    for (const Case& c : cases) {
        const std::vector<float> w = TestBlurFilter::Weights(c.blur, 10);
        ASSERT_EQ(w.size(), 10u);
        for (size_t i = 0; i < c.firstThree.size(); ++i) EXPECT_NEAR(w[i], c.firstThree[i], 2e-5f) << c.blur << " " << i;
        // The centre sample counts once and each other weight twice, once per side. A sum of 1
        // keeps an evenly coloured image at its brightness.
        EXPECT_NEAR(w[0] + 2.0f * std::accumulate(w.begin() + 1, w.end(), 0.0f), 1.0f, 1e-5f) << c.blur;
        // Strictly smaller holds to the end: for blur 50 the last raw value, e^(-64.8), is about
        // 7e-29 and still well within a float.
        for (size_t i = 1; i < w.size(); ++i) EXPECT_LT(w[i], w[i - 1]) << c.blur << " falls off from the centre";
    }
}

// One recorded blit, reduced to what tells the passes apart. The defaulted comparison lets whole
// lists be compared at once.
struct Drawn {
    std::string shader;
    int pass;
    int toWidth;
    bool operator==(const Drawn&) const = default;
};

// Records the blits in the order they are made, starting before the scene is opened. A test
// therefore clears the list before the frame it wants to look at.
class FilterScenes : public DevSceneFixture {
protected:
    void SetUp() override {
        DevSceneFixture::SetUp();
        platform::Graphics::SetBlitListener([this](const platform::Graphics::BlitRecord& r) {
            drawn.push_back({r.shader, r.pass, r.destinationWidth});
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it is taken away before the rest is torn down and
        // before `drawn` is gone.
        platform::Graphics::SetBlitListener(nullptr);
        DevSceneFixture::TearDown();
    }
    // Gives null both when there is no such child and when it has no camera, so the callers check
    // a single result.
    static platform::Camera* Child(platform::Camera* main, const char* name) {
        platform::GameObject* o = main->gameObject()->Find(name);
        return o != nullptr ? o->GetComponent<platform::Camera>() : nullptr;
    }
    std::vector<Drawn> drawn;
};

TEST_F(FilterScenes, TheBlurFilterTestBlursItsLayerByADeferredCameraThenBloomsAndLaysTheBlurOver) {
    ASSERT_TRUE(OpenDirectly("BlurFilterTest"));
    auto* filter = platform::FindObjectOfType<TestBlurFilter>();
    ASSERT_NE(filter, nullptr);
    auto* main = filter->gameObject()->GetComponent<platform::Camera>();
    platform::Camera* deferred = Child(main, "__deferred camera");
    ASSERT_NE(deferred, nullptr);
    EXPECT_EQ(deferred, filter->DeferredCamera());
    EXPECT_FALSE(deferred->enabled()) << "drawn on demand, not by the frame";
    EXPECT_EQ(deferred->cullingMask, platform::LayerMask::GetMask("Blur"));
    EXPECT_EQ(deferred->clearFlags, platform::Camera::ClearFlags::Nothing);
    EXPECT_EQ(deferred->targetTexture, filter->BlurTarget());
    EXPECT_FALSE(deferred->isMainCamera);
    EXPECT_FALSE(main->DrawsLayer(platform::LayerMask::NameToLayer("Blur"))) << "the scene keeps the layer apart";
    EXPECT_EQ(filter->GaussWeights(), TestBlurFilter::Weights(filter->_blur, 10));

    // Drops the blits made while the scene was opening, which leaves exactly one frame's worth.
    drawn.clear();
    driver.Frame();
    const int w = platform::Screen::Width(), half = w / 2;
    std::vector<Drawn> want = {{"Unlit", -1, half}, {"Custom/BlurEffect", -1, half}, {"Filter/Bloom", 0, half}};
    // The way down halves the width at each level. With a half width of 512 and four levels it
    // writes 256, 128 and 64.
    for (int i = 1, levelWidth = half / 2; i < TestBlurFilter::_levels; ++i, levelWidth /= 2)
        want.push_back({"Filter/Bloom", 1, levelWidth});
    // The way up starts one level above the smallest and ends at half width: 128, 256, 512 in the
    // same example.
    for (int j = TestBlurFilter::_levels - 2; j >= 0; --j) want.push_back({"Filter/Bloom", 2, half >> j});
    want.push_back({"Filter/Bloom", 3, w});
    want.push_back({"Filter/TestPost", -1, w});
    // Order, number and target widths must all agree; one extra pass fails the comparison.
    EXPECT_EQ(drawn, want);
}

// Three cameras share the work: the main one draws into its own target, the sub camera draws the
// bloom layer into another, and the combine camera brings the result to the screen.
TEST_F(FilterScenes, TheLayerFilterTestBloomsItsLayerIntoTheSubTargetAndCombinesBothOnTheScreen) {
    ASSERT_TRUE(OpenDirectly("LayerFilterTest"));
    auto* filter = platform::FindObjectOfType<TestLayerFilter>();
    ASSERT_NE(filter, nullptr);
    auto* main = filter->gameObject()->GetComponent<platform::Camera>();
    EXPECT_EQ(main->targetTexture, filter->MainTarget());
    platform::Camera* sub = Child(main, "__sub camera");
    platform::Camera* combine = Child(main, "__combine camera");
    ASSERT_NE(sub, nullptr);
    ASSERT_NE(combine, nullptr);
    EXPECT_EQ(sub->cullingMask, platform::LayerMask::GetMask("Bloom"));
    EXPECT_EQ(sub->clearFlags, platform::Camera::ClearFlags::Nothing);
    EXPECT_EQ(sub->targetTexture, filter->SubTarget());
    EXPECT_NE(sub->gameObject()->GetComponent<BloomFilter>(), nullptr);
    // An empty mask means that this camera draws no objects itself; its image comes from the
    // filter attached to it.
    EXPECT_EQ(combine->cullingMask, 0u);
    EXPECT_EQ(combine->depth, 1.0f);
    EXPECT_EQ(combine->targetTexture, nullptr) << "to the screen";
    EXPECT_NE(combine->gameObject()->GetComponent<CombineFilter>(), nullptr);

    drawn.clear();
    driver.Frame();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), (Drawn{"Filter/Bloom", 0, platform::Screen::Width() / 2}));
    EXPECT_EQ(drawn.back(), (Drawn{"Filter/Combine", -1, platform::Screen::Width()}))
        << "the combine draws after the layer was bloomed";
    // Seventeen blits: eight down, seven up and one closing bloom pass, which is the pattern of
    // the blur test's list at eight levels, and then the combine.
    EXPECT_EQ(drawn.size(), 8u + 7u + 1u + 1u);
    // Headless draws each camera's clear: the main target holds the scene's background.
    const auto& pixels = filter->MainTarget()->Pixels();
    // The next check copies four bytes from the start and would read past the end of a shorter
    // buffer.
    ASSERT_GE(pixels.size(), 4u);
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4), (std::vector<uint8_t>{13, 15, 31, 255}));
}

}  // namespace
}  // namespace devtools_test
