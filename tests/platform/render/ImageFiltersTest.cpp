// The colour maths of the photo filter, the bloom chain and the shader
// passes that both back ends draw with.
#include "platform/render/ImageFilters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Graphics.h"

namespace {

using platform::Color;
using platform::Graphics;
using platform::ImageFilters;
using platform::Material;
using platform::PixelSize;
using platform::RenderTexture;
using platform::Texture;

// The tolerance is far below one byte step (1 / 255, about 0.004), so a pass means that the
// colours also agree to within a step once stored as bytes. The text names the failing case.
void ExpectColor(const Color& got, const Color& want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-4f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-4f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-4f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-4f) << what;
}

TEST(PhotoFilterTest, HueSaturationBrightnessAndBalance) {
    // One call of the filter. A hue of 1 or -1 is half a turn of the colour wheel, saturate and
    // bright are factors with 1 as neutral, and balance multiplies the channels. Alpha passes
    // through, as the 0.8 of orange shows.
    struct Case {
        const char* what;
        Color in;
        Color balance;
        float hue, saturate, bright;
        Color want;
    };
    const Color orange(1.0f, 0.5f, 0.0f, 0.8f);
    // Saturation 0 keeps the value, which is the largest channel, so orange becomes white and not
    // a mid grey. The last case fixes the order: red turns to cyan (0, 1, 1) and the balance then
    // gives (0, 0.5, 1); balancing first would end at (0, 0.5, 0.5).
    const Case cases[] = {
        {"white, 0, 1, 1 is the identity", orange, Color::White(), 0, 1, 1, orange},
        {"identity keeps a dark grey", Color(0.2f, 0.2f, 0.2f), Color::White(), 0, 1, 1, Color(0.2f, 0.2f, 0.2f)},
        {"a hue of 180 degrees turns red to cyan", Color(1, 0, 0), Color::White(), 1, 1, 1, Color(0, 1, 1)},
        {"-180 degrees is the same half turn", Color(1, 0, 0), Color::White(), -1, 1, 1, Color(0, 1, 1)},
        {"a hue of 180 degrees turns orange to azure", orange, Color::White(), 1, 1, 1, Color(0, 0.5f, 1, 0.8f)},
        {"saturation 0 gives the grey of the value", orange, Color::White(), 0, 0, 1, Color(1, 1, 1, 0.8f)},
        {"saturation 0 of a dark blue", Color(0, 0, 0.4f), Color::White(), 0, 0, 1, Color(0.4f, 0.4f, 0.4f)},
        {"brightness scales the value", orange, Color::White(), 0, 1, 0.5f, Color(0.5f, 0.25f, 0, 0.8f)},
        {"brightness 0 is black", orange, Color::White(), 0, 1, 0, Color(0, 0, 0, 0.8f)},
        {"colour balance multiplies each channel", Color(1, 1, 1), Color(1, 0.5f, 0, 1), 0, 1, 1,
         Color(1, 0.5f, 0)},
        {"balance after the hue turn", Color(1, 0, 0), Color(0.5f, 0.5f, 1, 1), 1, 1, 1, Color(0, 0.5f, 1)},
    };
    for (const Case& c : cases)
        ExpectColor(ImageFilters::PhotoFilter(c.in, c.balance, c.hue, c.saturate, c.bright), c.want, c.what);
}

TEST(PhotoFilterTest, TheShaderReadsItsMaterialAndDrawsEveryPixel) {
    auto source = std::make_shared<Texture>("src", 0, 0, Color::White());
    ASSERT_TRUE(source->SetPixels(2, 1, {255, 0, 0, 255, 0, 0, 255, 128}));
    Material filter("Custom/PhotoFilterShader");
    RenderTexture target(2, 1);
    Graphics::Blit(source, target, filter);
    // Depends on properties that were never set reading as neutral values. The comparison is exact
    // and includes the half-transparent alpha of 128.
    EXPECT_EQ(target.Pixels(), source->Pixels()) << "an untouched material draws the picture as it is";

    // From here the same material carries both settings, so the turn and the balance act in one
    // draw.
    filter.SetFloat("_Hue", 1.0f);
    filter.SetColor("_ColorBalance", Color(1, 1, 0, 1));
    Graphics::Blit(source, target, filter);
    // Red turns cyan and loses its blue; blue turns yellow and loses nothing but blue.
    EXPECT_EQ(target.Pixels(), (std::vector<uint8_t>{0, 255, 0, 255, 255, 255, 0, 128}));
}

TEST(BloomLevelsTest, HalvesWhileBothSidesAreAtLeastFour) {
    struct Case {
        int w, h;
        std::vector<PixelSize> want;
    };
    // A level is added while both sides of the current size are at least 4, halving with integer
    // division: 45 gives 22, and 7 gives 3. From 10 by 5 one more level, 5 by 2, is made, and
    // there the chain ends because 2 is below 4. A picture with a side of 3 gets no level.
    const Case cases[] = {
        {1280, 720, {{640, 360}, {320, 180}, {160, 90}, {80, 45}, {40, 22}, {20, 11}, {10, 5}, {5, 2}}},
        {7, 7, {{3, 3}}},
        {8, 8, {{4, 4}, {2, 2}}},
        {3, 100, {}},
        {100, 3, {}},
        {4, 4, {{2, 2}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageFilters::BloomLevels(c.w, c.h), c.want) << c.w << " by " << c.h;
    // Halving alone would give 19 levels here, from 2^19 down to 2.
    EXPECT_EQ(ImageFilters::BloomLevels(1 << 20, 1 << 20).size(), 8u) << "never more than eight levels";
}

TEST(BloomPassTest, TheBrightPartBlursBackOntoTheSource) {
    // A dark picture with one bright pixel.
    auto source = std::make_shared<Texture>("src", 0, 0, Color::White());
    std::vector<uint8_t> pixels(4 * 4 * 4, 0);
    // Sets the alpha bytes, so the picture is opaque black before one pixel turns white.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    for (int i = 0; i < 3; ++i) pixels[static_cast<size_t>(i)] = 255;  // (0, 0) white
    ASSERT_TRUE(source->SetPixels(4, 4, pixels));
    Material bloom("Filter/Bloom");
    bloom.SetFloat("_Threshold", 0.1f);
    bloom.SetFloat("_Intensity", 2.0f);
    // The last pass needs two pictures: the glow comes in as the blit's source, so the original
    // has to be bound by name.
    bloom.SetTexture("_SourceTex", source);

    // Shared because it is the target of the first blit and the source of the second, which takes
    // a shared pointer.
    auto levelTarget = std::make_shared<RenderTexture>(2, 2);
    RenderTexture& level = *levelTarget;
    Graphics::Blit(source, level, bloom, 0);
    // The white pixel is a quarter of its 2 by 2 block: 0.25, of which 0.6 lies above the threshold.
    EXPECT_NEAR(level.Pixels()[0], 38, 1);
    EXPECT_EQ(level.Pixels()[4], 0) << "dark blocks have no bright part";

    RenderTexture out(4, 4);
    // Pass 3 adds the level, multiplied by the intensity, onto _SourceTex.
    Graphics::Blit(levelTarget, out, bloom, 3);
    EXPECT_EQ(out.Pixels()[0], 255) << "the bright pixel stays bright";
    // Byte 4 is the red of pixel (1, 0), black in the source, so it shows the glow alone: 0.15 * 2
    // = 0.3, about 77.
    EXPECT_NEAR(out.Pixels()[4], 77, 2) << "its neighbour takes the glow, twice the level";
    EXPECT_EQ(out.Pixels()[(3 * 4 + 3) * 4], 0) << "far pixels stay dark";
}

TEST(BloomPassTest, AThresholdOfOneStillLetsTheFullestColoursGlowAndAGlowOnClearCarriesItsCoverage) {
    // A hard cut at 1 would leave white with nothing; the soft knee lets an eighth through.
    ExpectColor(ImageFilters::BrightPart(Color(1, 1, 1), 1.0f), Color(0.125f, 0.125f, 0.125f), "white eases in");
    ExpectColor(ImageFilters::BrightPart(Color(0.4f, 0.4f, 0.4f), 1.0f), Color(0, 0, 0, 0), "below the knee: none");
    ExpectColor(ImageFilters::BrightPart(Color(0.5f, 0.25f, 0), 0.0f), Color(0.5f, 0.25f, 0), "no threshold: all");
    // A glow over a clear picture, laid over black, adds exactly its light.
    const Color glow = ImageFilters::BloomCombine(Color(0, 0, 0, 0), Color(0.2f, 0.1f, 0), 2.0f);
    // The light is (0.2, 0.1, 0) * 2 = (0.4, 0.2, 0). Its brightest channel, 0.4, becomes the
    // alpha and the colour is divided by it, so laying the result over black multiplies it back to
    // (0.4, 0.2, 0).
    ExpectColor(glow, Color(1, 0.5f, 0, 0.4f), "coverage of the brightest channel");
    ExpectColor(ImageFilters::Combine(Color(0, 0, 0), glow), Color(0.4f, 0.2f, 0), "over black");
    // Here the coverage is 0, so dividing by it would give NaN, which fails the comparison.
    ExpectColor(ImageFilters::BloomCombine(Color(0, 0, 0, 0), Color(0, 0, 0), 2.0f), Color(0, 0, 0, 0),
                "no glow stays clear");
}

TEST(BlurPassTest, WeightsSpreadAShapeAcrossAndDownAndTheBlurLiesOverThePicture) {
    // One opaque white pixel in the middle of a clear 5 by 3.
    auto source = std::make_shared<Texture>("src", 0, 0, Color::White());
    std::vector<uint8_t> pixels(5 * 3 * 4, 0);
    // Pixel (2, 1) takes bytes 28 to 31, all four channels.
    for (size_t i = (1 * 5 + 2) * 4; i < (1 * 5 + 2) * 4 + 4; ++i) pixels[i] = 255;
    ASSERT_TRUE(source->SetPixels(5, 3, pixels));
    Material blur("Custom/BlurEffect");
    // The first weight is for the centre and the second for the neighbour on either side, so 0.5 +
    // 2 * 0.25 = 1 and the total brightness is kept.
    blur.SetFloatArray("_Weights", {0.5f, 0.25f});
    auto at = [](const RenderTexture& t, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * t.Width() + x) * 4;
        return std::vector<int>{t.Pixels()[i], t.Pixels()[i + 1], t.Pixels()[i + 2], t.Pixels()[i + 3]};
    };
    struct Case {
        const char* what;
        std::vector<float> offsets;
        int x, y;
        int value;  // each channel, colour weighted by coverage
    };
    // Offsets are steps as fractions of the picture: 1 / 5 is one pixel across and 1 / 3 one pixel
    // down. With both set the weights multiply, so the diagonal gets 0.25 * 0.25 = 1 / 16, about
    // 16 of 255, and the centre 0.5 * 0.5, about 64. With no step the samples all hit the same
    // pixel and sum to 255.
    const Case cases[] = {
        {"across: the centre keeps half", {1 / 5.0f, 0, 0, 0}, 2, 1, 128},
        {"across: a quarter beside it", {1 / 5.0f, 0, 0, 0}, 1, 1, 64},
        {"across: nothing two away", {1 / 5.0f, 0, 0, 0}, 0, 1, 0},
        {"across: nothing above", {1 / 5.0f, 0, 0, 0}, 2, 0, 0},
        {"both: a sixteenth on the diagonal", {1 / 5.0f, 1 / 3.0f, 0, 0}, 1, 0, 16},
        {"both: a quarter at the centre", {1 / 5.0f, 1 / 3.0f, 0, 0}, 2, 1, 64},
        {"no step: unblurred", {0, 0, 0, 0}, 2, 1, 255},
    };
    for (const Case& c : cases) {
        blur.SetFloatArray("_Offsets", c.offsets);
        // A fresh target for each case, so no earlier result can show through.
        auto out = std::make_shared<RenderTexture>(5, 3);
        Graphics::Blit(source, *out, blur);
        EXPECT_EQ(at(*out, c.x, c.y), (std::vector<int>{c.value, c.value, c.value, c.value})) << c.what;
    }

    // Over red: half the red shows through and half the white is added.
    blur.SetFloatArray("_Offsets", {1 / 5.0f, 0, 0, 0});
    auto blurred = std::make_shared<RenderTexture>(5, 3);
    Graphics::Blit(source, *blurred, blur);
    auto picture = std::make_shared<RenderTexture>(5, 3);
    picture->Clear(Color(1, 0, 0, 1));
    Material post("Filter/TestPost");
    post.SetTexture("_BlurTex", blurred);
    RenderTexture out(5, 3);
    Graphics::Blit(picture, out, post);
    // The blur holds 128 in all four channels here. Its colour is already weighted by coverage, so
    // it is added as it is: red keeps 127 and gains 128, green and blue get 128. Weighting it by
    // alpha again would leave about 64.
    EXPECT_EQ(at(out, 2, 1), (std::vector<int>{255, 128, 128, 255}));
    EXPECT_EQ(at(out, 0, 0), (std::vector<int>{255, 0, 0, 255})) << "untouched where the blur is clear";
}

TEST(CombineTest, TheSecondPictureLiesOverTheFirstByItsAlpha) {
    ExpectColor(ImageFilters::Combine(Color(1, 0, 0), Color(0, 0, 1, 0)), Color(1, 0, 0), "clear over red");
    ExpectColor(ImageFilters::Combine(Color(1, 0, 0), Color(0, 0, 1, 1)), Color(0, 0, 1), "opaque over red");
    // The second colour is not weighted beforehand, unlike the blur above, so Combine multiplies
    // it by its alpha: half the red stays and half the blue is added.
    ExpectColor(ImageFilters::Combine(Color(1, 0, 0), Color(0, 0, 1, 0.5f)), Color(0.5f, 0, 0.5f), "half over red");
}

TEST(BlitWindowTest, DrawsTheWindowAtTheTargetsSizeAndLeavesTheOutsideClear) {
    // 4 by 1: four grey levels from the left.
    auto source = std::make_shared<Texture>("src", 0, 0, Color::White());
    ASSERT_TRUE(source->SetPixels(4, 1, {10, 10, 10, 255, 20, 20, 20, 255, 30, 30, 30, 255, 40, 40, 40, 255}));
    RenderTexture target(2, 1);
    // The window is x, y, width and height as fractions of the source; this one covers pixels 2
    // and 3.
    Graphics::BlitWindow(source, {0.5f, 0, 0.5f, 1}, target);
    EXPECT_EQ(target.Pixels(), (std::vector<uint8_t>{30, 30, 30, 255, 40, 40, 40, 255})) << "the right half";
    // The window spans 0.75 to 1.25. The first target pixel samples at 0.875, inside the last
    // source pixel; the second samples at 1.125, outside, and becomes clear with alpha 0.
    Graphics::BlitWindow(source, {0.75f, 0, 0.5f, 1}, target);
    EXPECT_EQ(target.Pixels(), (std::vector<uint8_t>{40, 40, 40, 255, 0, 0, 0, 0})) << "past the edge is clear";
    // Samples fall near 2.5e37. Converting such a float to int is undefined in C++, so whether a
    // sample lies outside has to be decided before any conversion.
    Graphics::BlitWindow(source, {-1e30f, 0, 1e38f, 1}, target);
    EXPECT_EQ(target.Pixels(), (std::vector<uint8_t>(8, 0))) << "a window zoomed beyond any int shows nothing";

    RenderTexture tall(1, 2);
    tall.Clear(Color(1, 0, 0, 1));
    // One by two pixels come back as 8 bytes, four for each pixel.
    std::vector<uint8_t> rows = Graphics::ReadPixels(tall);
    EXPECT_EQ(rows, (std::vector<uint8_t>{255, 0, 0, 255, 255, 0, 0, 255}));
}

}  // namespace
