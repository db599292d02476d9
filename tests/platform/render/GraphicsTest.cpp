/*
 * Checks render textures and Graphics::Blit by reading the target's bytes back. Pixels are stored
 * row by row, four bytes each in the order red, green, blue, alpha, and PixelAt depends on that
 * layout. Expected values are exact bytes, so the rounding from float colours is pinned too.
 */
#include "platform/render/Graphics.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using platform::Color;
using platform::Graphics;
using platform::Material;
using platform::RenderTexture;
using platform::Texture;

// In a texture 4 wide, (1, 1) starts at byte (1 * 4 + 1) * 4 = 20. Bounds are not checked: x and y
// must lie inside a texture that has pixels.
std::vector<uint8_t> PixelAt(const Texture& t, int x, int y) {
    const auto* p = t.Pixels().data() + (static_cast<size_t>(y) * t.Width() + x) * 4u;
    return {p[0], p[1], p[2], p[3]};
}

TEST(RenderTextureTest, StartsTransparentAndSizesAreNeverNegative) {
    RenderTexture rt(3, 2);
    EXPECT_EQ(rt.Width(), 3);
    EXPECT_EQ(rt.Height(), 2);
    ASSERT_EQ(rt.Pixels().size(), 24u);
    for (uint8_t b : rt.Pixels()) EXPECT_EQ(b, 0);
    // A negative width becomes 0, which leaves no pixels at all.
    RenderTexture none(-4, 5);
    EXPECT_EQ(none.Width(), 0);
    EXPECT_FALSE(none.HasPixels());
}

TEST(GraphicsBlitTest, ScalesTheSourceByPointSamplingAndTintsIt) {
    // 2 x 1: red then blue, opaque.
    auto source = std::make_shared<Texture>("src", 0, 0, Color::White());
    ASSERT_TRUE(source->SetPixels(2, 1, {255, 0, 0, 255, 0, 0, 255, 255}));
    RenderTexture rt(4, 2);
    Material plain("Unlit");
    plain.SetColor(Color(1, 1, 1, 0.5f));
    const uint64_t before = rt.Version();
    Graphics::Blit(source, rt, plain);
    EXPECT_GT(rt.Version(), before);
    for (int y = 0; y < 2; ++y) {
        // Two target columns fall on each source pixel; alpha 0.5 * 255 = 127.5 rounds to 128.
        EXPECT_EQ(PixelAt(rt, 0, y), (std::vector<uint8_t>{255, 0, 0, 128}));
        EXPECT_EQ(PixelAt(rt, 1, y), (std::vector<uint8_t>{255, 0, 0, 128}));
        EXPECT_EQ(PixelAt(rt, 2, y), (std::vector<uint8_t>{0, 0, 255, 128}));
        EXPECT_EQ(PixelAt(rt, 3, y), (std::vector<uint8_t>{0, 0, 255, 128}));
    }
}

TEST(GraphicsBlitTest, RangeCutsOutByTheCoveredAmount) {
    struct Case {
        float range;
        uint8_t alpha;
    };
    // Covered amount is 1 - range, clamped.
    for (const Case& c : {Case{1.0f, 0}, Case{0.0f, 255}, Case{0.75f, 64}, Case{-2.0f, 255}, Case{3.0f, 0}}) {
        // Range 0.75 covers 0.25, and 63.75 rounds to 64; -2 would cover 3 and is clamped to 1.
        Material fade("Custom/FadeShader");
        fade.SetColor(Color(0, 1, 0, 1));
        fade.SetFloat("_Range", c.range);
        RenderTexture rt(2, 2);
        Graphics::Blit(nullptr, rt, fade);  // no source reads as white
        EXPECT_EQ(PixelAt(rt, 1, 1), (std::vector<uint8_t>{0, 255, 0, c.alpha})) << c.range;
    }
}

TEST(GraphicsBlitTest, MissingArtAndAnEmptyTargetAreHandled) {
    auto placeholder = std::make_shared<Texture>("missing", 8, 8, Color(0.2f, 0.2f, 0.2f, 1));
    RenderTexture rt(1, 1);
    Graphics::Blit(placeholder, rt, Material("Unlit"));
    // A texture with a size but no pixels reads as white, not as its own grey.
    EXPECT_EQ(PixelAt(rt, 0, 0), (std::vector<uint8_t>{255, 255, 255, 255}));
    RenderTexture empty(0, 0);
    Graphics::Blit(placeholder, empty, Material("Unlit"));
    EXPECT_FALSE(empty.HasPixels());
}

}  // namespace
