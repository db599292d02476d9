// Texts of the desktop window that fade: drawn from the images of their full
// strength faded by the renderer, they look as the text composed afresh at
// its alphas does, and the fade renders no new image.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlFonts.h"
#include "platform/backend/sdl/SdlPainter.h"
#include "platform/backend/sdl/SdlTextDrawer.h"
#include "platform/backend/sdl/SdlWindow.h"

namespace platform {
namespace {

SdlQuad Box(float left, float top, float right, float bottom) {
    return {SdlPoint{left, bottom}, SdlPoint{left, top}, SdlPoint{right, top}, SdlPoint{right, bottom}};
}

struct FadeCase {
    const char* name;
    // The text at a fade's alpha, with its effects.
    std::vector<TextRun> (*runs)(float alpha);
    void (*effects)(SdlTextStyle& style, float alpha);
    // Whether the fade is drawn from images made once, and how far its
    // picture may lie from the composed one (levels of a channel), alone and
    // under a fading group.
    bool reused;
    int tolerance;
    int underGroup;
};

class SdlTextFadeTest : public testing::TestWithParam<FadeCase> {
protected:
    void SetUp() override {
        SdlWindowOptions options;
        options.offscreen = true;
        options.screenWidth = 320;
        options.screenHeight = 240;
        ASSERT_TRUE(window.Open(options)) << window.Error();
        ASSERT_TRUE(fonts.Open()) << "no Japanese font installed";
        text = std::make_unique<SdlTextDrawer>(window.Renderer(), fonts);
        painter = std::make_unique<SdlPainter>(window.Renderer(), *text);
    }
    // Stripes of colour behind both halves, so blending shows.
    void Background() {
        window.BeginFrame();
        for (int x = 0; x < 320; x += 16)
            painter->FillQuad(Box(static_cast<float>(x), 0, static_cast<float>(x + 16), 240),
                              Color(static_cast<float>(x) / 320.0f, 0.5f, 1.0f - static_cast<float>(x) / 320.0f, 1));
    }

    SdlWindow window;
    SdlFonts fonts;
    std::unique_ptr<SdlTextDrawer> text;
    std::unique_ptr<SdlPainter> painter;
};

TEST_P(SdlTextFadeTest, AFadingTextLooksAsComposedAtItsAlphaAndRendersOnce) {
    const FadeCase& c = GetParam();
    const float alphas[] = {0.1f, 0.35f, 0.5f, 0.8f, 0.97f};
    auto styleAt = [&](float alpha) {
        SdlTextStyle style;
        style.pixelSize = 40;
        c.effects(style, alpha);
        return style;
    };
    for (float alpha : alphas) {
        for (float group : {1.0f, 0.6f}) {
            SCOPED_TRACE(testing::Message() << "alpha " << alpha << ", group alpha " << group);
            const SdlTextStyle style = styleAt(alpha);
            const std::vector<TextRun> runs = c.runs(alpha);
            Background();
            // Above: as the canvases draw it. Below: the text composed at its
            // alphas, drawn where the painter puts a text at the top left.
            painter->DrawText(Box(10, 10, 310, 110), runs, style, SdlTextHAlign::Left, SdlTextVAlign::Top, group);
            const SdlTextImage& composed = text->Composed(runs, style);
            ASSERT_NE(composed.texture, nullptr);
            const float x = 10.0f - static_cast<float>(composed.originX);
            const float y = 130.0f - static_cast<float>(composed.originY);
            painter->DrawQuad(Box(x, y, x + static_cast<float>(composed.width), y + static_cast<float>(composed.height)),
                              composed.texture, SdlUv{}, Color(1, 1, 1, group));
            const auto frame = window.ReadFrame();
            ASSERT_TRUE(frame);
            int worst = 0, lit = 0;
            for (int py = 0; py < 110; ++py)
                for (int px = 0; px < 320; ++px) {
                    const size_t top = (static_cast<size_t>(py) * 320 + px) * 4;
                    const size_t bottom = (static_cast<size_t>(py + 120) * 320 + px) * 4;
                    int d = 0;
                    for (size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(frame->rgba[top + k] - frame->rgba[bottom + k]));
                    worst = std::max(worst, d);
                    lit += frame->rgba[top + 1] != 128 ? 1 : 0;
                }
            // The renderer's blend rounds differently with a fade, and a faded
            // text blends its parts one by one; composed afresh (a text of
            // parts under a fading group), it is the composed picture.
            EXPECT_LE(worst, group < 1.0f ? c.underGroup : c.tolerance);
            EXPECT_GT(lit, 200) << "the text shows";
        }
    }
    // A fade from scratch: every alpha drawn from the one set of images, or
    // (parts that overlap themselves) each composed afresh.
    for (int i = 0; i < 200; ++i) text->EndFrame();
    ASSERT_EQ(text->CachedCount(), 0u);
    for (float alpha : alphas) text->Get(c.runs(alpha), styleAt(alpha));
    if (c.reused)
        EXPECT_EQ(text->CachedCount(), 1u) << "the fade rendered the text again";
    else
        EXPECT_GE(text->CachedCount(), std::size(alphas)) << "each alpha composed afresh";
}

INSTANTIATE_TEST_SUITE_P(
    Fades, SdlTextFadeTest,
    testing::Values(
        FadeCase{"Plain", [](float a) { return std::vector<TextRun>{TextRun{"12階", Color(1, 0.9f, 0.55f, a)}}; },
                 [](SdlTextStyle&, float) {}, true, 2, 1},
        // The floor card: the outline takes the text's alpha on top of its own.
        FadeCase{"OutlinedAsTheFloorCard",
                 [](float a) { return std::vector<TextRun>{TextRun{"12Ｆ", Color(1, 0.9f, 0.55f, a)}}; },
                 [](SdlTextStyle& s, float a) {
                     s.outline = true;
                     s.outlineWidth = 2;
                     s.outlineColor = Color(0.35f, 0.2f, 0.6f, a * a);
                 },
                 true, 3, 0},
        FadeCase{"ShadowAndOutline",
                 [](float a) { return std::vector<TextRun>{TextRun{"迷宮", Color(1, 1, 1, a)}}; },
                 [](SdlTextStyle& s, float a) {
                     s.outline = true;
                     s.outlineWidth = 3;
                     s.outlineColor = Color(0, 0, 0, a);
                     s.shadow = true;
                     s.shadowDx = 4;
                     s.shadowDy = 3;
                     s.shadowColor = Color(0.2f, 0, 0.4f, 0.5f * a);
                 },
                 false, 0, 0},
        // Colour runs side by side (whose pieces may touch) and a second line.
        FadeCase{"ColourRunsOnTwoLines",
                 [](float a) {
                     return std::vector<TextRun>{TextRun{"赤", Color(1, 0, 0, a)}, TextRun{"青\n緑", Color(0, 0, 1, a)},
                                                 TextRun{"!", Color(0, 1, 0, a * 0.5f)}};
                 },
                 [](SdlTextStyle& s, float a) {
                     s.outline = true;
                     s.outlineWidth = 2;
                     s.outlineColor = Color(1, 1, 1, a);
                 },
                 false, 0, 0}),
    [](const testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
