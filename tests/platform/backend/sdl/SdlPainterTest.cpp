// The draw path of the desktop window, rendered offscreen with the software
// renderer and checked pixel by pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include "support/SdlTestPixels.h"
#include "support/TemporaryDirectory.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include <SDL_ttf.h>
#include "platform/backend/sdl/SdlFonts.h"
#include "platform/backend/sdl/SdlPainter.h"
#include "platform/backend/sdl/SdlTextDrawer.h"
#include "platform/backend/sdl/SdlTextMeasurer.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/ui/TextLayout.h"

namespace platform {
namespace {

// Ints rather than bytes, so that failures print numbers and the sums in the tests cannot wrap.
struct Rgba {
    int r, g, b, a;
};

// Triangles (three corners each, in order) and the quads among them, each
// drawn by itself in turn: what a batch of them must draw together. A
// textured quad goes to the renderer, not being given its pixels.
void DrawInTurn(SdlPainter& painter, const std::vector<SdlPoint>& positions, const std::vector<Color>& colors,
                const std::vector<SdlPainter::QuadAt>& quads) {
    // Counts the triangles already drawn. The quads must be sorted by their position, as each step
    // draws the triangles from here up to the next quad: with 4 done and a quad before triangle 6,
    // corners 12 to 17 go out first. Two quads at one place give an empty slice between them.
    size_t done = 0;
    auto trianglesTo = [&](size_t to) {
        std::vector<SdlPoint> p(positions.begin() + done * 3, positions.begin() + to * 3);
        std::vector<Color> k(colors.begin() + done * 3, colors.begin() + to * 3);
        // The slice is a copy that starts at 0, so its indices are numbered afresh. That is right
        // only for lists in which no corner is shared.
        std::vector<int> i(p.size());
        for (size_t v = 0; v < i.size(); ++v) i[v] = static_cast<int>(v);
        painter.DrawTriangles(p, k, i);
        done = to;
    };
    for (const SdlPainter::QuadAt& q : quads) {
        trianglesTo(q.before);
        if (q.texture != nullptr)
            painter.DrawQuad(q.quad, q.texture, SdlUv{}, q.color);
        else
            painter.FillQuads({q.quad}, {q.color});
    }
    // The triangles after the last quad, or the whole list when there are no quads.
    trianglesTo(positions.size() / 3);
}

// The corners DrawCorners takes for these points; `opaque` whether all are.
std::vector<SdlFillVertex> CornersOf(const std::vector<SdlPoint>& positions, const std::vector<Color>& colors,
                                     bool& opaque) {
    std::vector<SdlFillVertex> corners;
    // True for an empty list. Judged by the finished alpha byte, not by the colour's float.
    opaque = true;
    for (size_t v = 0; v < positions.size(); ++v) {
        corners.push_back(SdlPainter::Corner(positions[v], colors[v]));
        opaque = opaque && corners.back().a == 255;
    }
    return corners;
}

// The window's alpha is left as the renderer leaves it; colours must match.
void ExpectSameColours(const SdlPixels& drawn, const SdlPixels& expected, const char* what) {
    // The loop reads both pictures with one index, so a size mismatch has to stop it. ASSERT
    // leaves only this function; the calling test goes on.
    ASSERT_EQ(drawn.rgba.size(), expected.rgba.size()) << what;
    // Counts differing channels, not pixels, and reports once, so a wholly wrong picture gives one
    // failure instead of thousands.
    int differing = 0;
    for (size_t i = 0; i < drawn.rgba.size(); ++i)
        if (i % 4 != 3 && drawn.rgba[i] != expected.rgba[i]) ++differing;
    EXPECT_EQ(differing, 0) << what;
}

// Each test gets its own offscreen window, fonts, text drawer and painter, with a frame already
// begun. Tests draw through the painter and then look at pixels with At and Count.
class SdlPainterTest : public testing::Test {
protected:
    void SetUp() override {
        SdlWindowOptions options;
        options.offscreen = true;
        // The tests write this size out as 320 and 240 when they count over the whole picture, so
        // they have to change together.
        options.screenWidth = 320;
        options.screenHeight = 240;
        ASSERT_TRUE(window.Open(options)) << window.Error();
        // A fatal failure here skips the test's body, so without a font even the tests that draw
        // no text fail.
        ASSERT_TRUE(fonts.Open()) << "no Japanese font installed";
        // The painter is given the text drawer by reference, so the drawer has to exist first.
        text = std::make_unique<SdlTextDrawer>(window.Renderer(), fonts);
        painter = std::make_unique<SdlPainter>(window.Renderer(), *text);
        window.BeginFrame();
    }
    // The measurer is shared by the whole program, and one test installs one built on this
    // fixture's fonts. It is taken out here, before the members are destroyed, so that the next
    // test does not measure with fonts that are gone.
    void TearDown() override { TextLayout::SetMeasurer(nullptr); }

    // Pixel rows top to bottom.
    Rgba At(int x, int y) {
        // The window is read once and kept, so drawing done after the first look is not seen until
        // frame is reset. With a width of 320, pixel (5, 35) starts at byte (35 * 320 + 5) * 4 =
        // 44820. Both coordinates must lie within the picture.
        if (!frame) frame = window.ReadFrame();
        const size_t i = (static_cast<size_t>(y) * frame->width + x) * 4;
        return {frame->rgba[i], frame->rgba[i + 1], frame->rgba[i + 2], frame->rgba[i + 3]};
    }
    // Counts pixels in [x0,x1) x [y0,y1) matching a test.
    template <class Pred>
    int Count(int x0, int y0, int x1, int y1, Pred pred) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (pred(At(x, y))) ++n;
        return n;
    }
    // Corners run from the lower left over the upper left and upper right to the lower right, with
    // y growing downwards. Tests that turn or mirror a quad count on this order.
    static SdlQuad Box(float left, float top, float right, float bottom) {
        return {SdlPoint{left, bottom}, SdlPoint{left, top}, SdlPoint{right, top}, SdlPoint{right, bottom}};
    }

    // Members are destroyed from the last to the first, so the painter and the text drawer go
    // before the fonts and the window whose renderer they were given.
    SdlWindow window;
    SdlFonts fonts;
    std::unique_ptr<SdlTextDrawer> text;
    std::unique_ptr<SdlPainter> painter;
    std::optional<SdlPixels> frame;
};

TEST_F(SdlPainterTest, FilledQuadCoversExactlyItsRectangle) {
    painter->FillQuad(Box(10, 20, 60, 50), Color(1, 0, 0, 1));
    auto inside = At(30, 35);
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(inside.g, 0);
    EXPECT_EQ(At(5, 35).r, 0);
    EXPECT_EQ(At(30, 55).r, 0);
    // Right and lower edges are not part of the box: 50 * 30 = 1500 pixels. One row too many would
    // make it 1550.
    EXPECT_EQ(Count(0, 0, 320, 240, [](Rgba p) { return p.r > 128; }), 50 * 30);
}

TEST_F(SdlPainterTest, RotatedQuadIsDrawnAsTriangles) {
    // A diamond inside the box 100..200 x 50..150: its centre is lit, the box corners are not.
    painter->FillQuad({SdlPoint{100, 100}, SdlPoint{150, 50}, SdlPoint{200, 100}, SdlPoint{150, 150}},
                      Color(0, 1, 0, 0.5f));
    // The centre lies beside the line where two triangles would meet, whichever diagonal splits
    // the diamond. Filled once over black it is about 128; filled by both triangles it would be
    // about 191.
    EXPECT_NEAR(At(150, 100).g, 128, 2);
    EXPECT_EQ(At(105, 55).g, 0);
    EXPECT_EQ(At(195, 145).g, 0);
}

TEST_F(SdlPainterTest, HalfTransparentQuadBlendsOverWhatIsBelow) {
    painter->FillQuad(Box(0, 0, 100, 100), Color(0, 0, 1, 1));
    painter->FillQuad(Box(0, 0, 100, 100), Color(1, 0, 0, 0.5f));
    auto p = At(50, 50);
    // Half of red's 255 and half of the blue below, 127.5 each; the tolerance leaves the rounding
    // open.
    EXPECT_NEAR(p.r, 128, 2);
    EXPECT_NEAR(p.b, 127, 2);
}

TEST_F(SdlPainterTest, LargeSeeThroughFillsBlendInsideTheirRectangleAndClip) {
    // Large fills take the solid-texture path: more colours than it keeps,
    // fills reaching past the window, a clip, and a small fill that still blends.
    painter->FillQuad(Box(0, 0, 320, 240), Color(0, 0, 1, 1));
    const struct {
        const char* Name;
        SdlQuad Box;
        Color Fill;
        int InsideX, InsideY, OutsideX, OutsideY;
        bool Clipped;
    } cases[] = {
        {"red", Box(0, 0, 100, 100), Color(1, 0, 0, 0.5f), 50, 50, 100, 50, false},
        {"green past the left and top", Box(-50, -40, 110, 200), Color(0, 1, 0, 0.5f), 105, 150, 111, 150, false},
        {"white past the right", Box(250, 20, 400, 100), Color(1, 1, 1, 0.5f), 310, 60, 249, 60, false},
        {"black", Box(120, 120, 200, 200), Color(0, 0, 0, 0.5f), 150, 150, 150, 210, false},
        {"yellow", Box(200, 150, 300, 230), Color(1, 1, 0, 0.5f), 250, 200, 250, 235, false},
        {"red again in a clip", Box(120, 0, 240, 110), Color(1, 0, 0, 0.5f), 130, 10, 200, 10, true},
        {"small cyan", Box(300, 220, 310, 230), Color(0, 1, 1, 0.5f), 305, 225, 305, 232, false},
    };
    // The fills pile up on one picture, so what a pixel should become is worked out from what it
    // was just before the fill, not from a fixed background.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Without this At would answer from the picture read before the previous fill. It is
        // needed again after the fill, to see its result.
        frame.reset();
        const Rgba below = At(c.InsideX, c.InsideY);
        const Rgba outside = At(c.OutsideX, c.OutsideY);
        // The clip runs from x = 120 to 160 while the fill reaches 240, so the outside pixel at x
        // = 200 lies within the box and only the clip keeps it unchanged.
        if (c.Clipped) painter->PushClip(120, 0, 160, 110);
        painter->FillQuad(c.Box, c.Fill);
        if (c.Clipped) painter->PopClip();
        frame.reset();
        const Rgba inside = At(c.InsideX, c.InsideY);
        // Alpha is one half in each case, so the result is the mean of both: green over blue gives
        // (0 + 255) / 2 = 127 in green and (255 + 0) / 2 = 127 in blue.
        auto half = [](int under, float over) { return (under + static_cast<int>(over * 255.0f)) / 2; };
        EXPECT_NEAR(inside.r, half(below.r, c.Fill.r), 2);
        EXPECT_NEAR(inside.g, half(below.g, c.Fill.g), 2);
        EXPECT_NEAR(inside.b, half(below.b, c.Fill.b), 2);
        const Rgba after = At(c.OutsideX, c.OutsideY);
        EXPECT_EQ(after.r, outside.r);
        EXPECT_EQ(after.g, outside.g);
        EXPECT_EQ(after.b, outside.b);
    }
}

TEST_F(SdlPainterTest, TriangleColoursRoundToTheNearestLevelHalvesAway) {
    // Channel values at and beside every half level, and beyond 0..1: each
    // drawn as an opaque square of two triangles, its red, green and blue
    // as lround(clamp(v, 0, 1) * 255).
    std::vector<float> values = {-1.0f, -0.0f, 0.0f, 1.0f, 1.5f, 1e9f, std::nanf("")};
    // Four values a level: the half, the nearest float on either side of it, and the level itself.
    // Level 0 has its half at 0.5 / 255, which should round up to 1. With the seven above that
    // makes 255 * 4 + 7 = 1027 values.
    for (int level = 0; level < 255; ++level) {
        const float half = (static_cast<float>(level) + 0.5f) / 255.0f;
        values.insert(values.end(), {half, std::nextafter(half, 0.0f), std::nextafter(half, 1.0f),
                                     static_cast<float>(level) / 255.0f});
    }
    // 80 cells a row, so 1027 values take 13 rows, 52 pixels of the 240.
    constexpr int kCell = 4, kColumns = 320 / kCell;
    std::vector<SdlPoint> positions;
    std::vector<Color> colors;
    std::vector<int> indices;
    for (size_t i = 0; i < values.size(); ++i) {
        // Value 85 goes to column 5 of row 1, at x = 20 and y = 4.
        const float x = static_cast<float>(i % kColumns * kCell), y = static_cast<float>(i / kColumns * kCell);
        const int base = static_cast<int>(positions.size());
        positions.insert(positions.end(), {{x, y}, {x + kCell, y}, {x + kCell, y + kCell}, {x, y + kCell}});
        const float v = values[i];
        colors.insert(colors.end(), 4, Color(v, v, v, 1.0f));
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    painter->DrawTriangles(positions, colors, indices);
    for (size_t i = 0; i < values.size(); ++i) {
        const float v = values[i];
        // NaN is handled apart because clamp passes it through and lround has no defined result
        // for it. The rest use the same float product as the rule in the test's comment, so a
        // neighbour of a half whose product rounds onto the half is expected to go up as well.
        const int expected = std::isnan(v) ? 0 : static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        // One pixel in from the cell's corner, so it does not matter which of two neighbouring
        // cells owns the pixels on their common edge.
        const Rgba p = At(static_cast<int>(i % kColumns * kCell) + 1, static_cast<int>(i / kColumns * kCell) + 1);
        SCOPED_TRACE("value " + std::to_string(v));
        EXPECT_EQ(p.r, expected);
        EXPECT_EQ(p.g, expected);
        EXPECT_EQ(p.b, expected);
    }
}

// Fills among triangles (particles between meshes) draw the pixels of the
// triangles and the fills drawn in turn, whatever each fill is: opaque and
// upright (joining the triangles' runs), see-through small or large, turned,
// empty; first, last, several at one place; among opaque and see-through
// triangles, and under a clip. A clear of the whole picture (first, and
// halfway as a second camera's) is such a fill, under all that follows it.
TEST_F(SdlPainterTest, FillsAmongTrianglesDrawAsTheyWouldInTurn) {
    struct Case {
        const char* name;
        int seeThroughEvery;  // triangles (0: none)
        bool clipped;
        int triangles = 150;
        // Every this many triangles the fills are of each kind in turn, the
        // others opaque upright; long stretches are filled in bands of rows
        // on threads of their own.
        int kindsEvery = 32;
        bool clears = false;
    };
    // Holds for the whole test, so the drawing in turn runs under the same setting as the batches.
    const testsupport::ScopedFillThreads threads(3);
    for (const Case& c : {Case{"opaque", 0, false}, Case{"some see-through", 6, false}, Case{"clipped", 0, true},
                          Case{"long stretches, some see-through, clipped", 9, true, 1600, 800},
                          Case{"cleared, some see-through", 6, false, 150, 32, true},
                          Case{"cleared, long stretches, clipped", 0, true, 1600, 800, true},
                          Case{"cleared, long stretches, some see-through", 9, false, 1600, 800, true},
                          // Only fills that join the runs: the corners are made on the threads.
                          Case{"long stretches of opaque fills, some see-through", 9, false, 1600, 1 << 30},
                          Case{"cleared, long stretches of opaque fills", 0, false, 1600, 1 << 30, true}}) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(5);
        std::uniform_real_distribution<float> x(-20.0f, 340.0f), y(-20.0f, 260.0f), size(0.0f, 40.0f),
            shade(0.0f, 1.0f), see(0.1f, 0.9f);
        std::vector<SdlPoint> positions;
        std::vector<Color> colors;
        std::vector<int> indices;
        std::vector<SdlPainter::QuadAt> quads;
        // Kind 0 is opaque and upright, 1 see-through and small, 2 see-through and 120 wide, 3
        // turned, 4 wholly transparent. With kindsEvery at 32 they come at triangles 0, 32, 64, 96
        // and 128, so 150 triangles see all five. At 1 << 30 only triangle 0 picks by kind, and it
        // gets kind 0, so the fills are all opaque and upright.
        auto quad = [&](int kind) {
            const float left = x(random), top = y(random);
            const float side = kind == 2 ? 120.0f : size(random);
            SdlQuad q = Box(left, top, left + side, top + size(random));
            if (kind == 3) q = {SdlPoint{left, top + 20}, SdlPoint{left + 15, top}, SdlPoint{left + 40, top + 15},
                                SdlPoint{left + 25, top + 35}};
            const float alpha = kind == 0 ? 1.0f : kind == 4 ? 0.0f : see(random);
            quads.push_back({indices.size() / 3, q, Color(shade(random), shade(random), shade(random), alpha)});
        };
        // Takes the place after the triangles made so far, like the other fills, and covers the
        // window exactly.
        auto clear = [&] { quads.push_back({indices.size() / 3, Box(0, 0, 320, 240), Color(0.2f, 0.4f, 0.6f, 1)}); };
        if (c.clears) clear();
        quad(0);
        for (int n = 0; n < c.triangles; ++n) {
            if (c.clears && n == c.triangles / 2) clear();
            const bool seeThrough = c.seeThroughEvery > 0 && n % c.seeThroughEvery == 0;
            const Color k(shade(random), shade(random), shade(random), seeThrough ? see(random) : 1.0f);
            const float cx = x(random), cy = y(random);
            for (int v = 0; v < 3; ++v) {
                indices.push_back(static_cast<int>(positions.size()));
                // Up to 40 to either side of the centre. Each corner is pushed with its own index,
                // in order, as DrawInTurn needs.
                positions.push_back({cx + size(random) * 2 - 40, cy + size(random) * 2 - 40});
                colors.push_back(k);
            }
            // Mostly opaque upright ones, as particles are.
            if (n % 4 == 0) quad(n % c.kindsEvery < 4 ? (n / c.kindsEvery) % 5 : 0);
            // At multiples of 36 both conditions hold and two fills stand at one place; there the
            // order in the list has to decide which lies on top.
            if (n % 9 == 0) quad(0);
        }
        quad(0);
        quad(0);

        // The left edge falls in the middle of a pixel, so the ways of drawing must also agree on
        // how a fractional clip is rounded.
        if (c.clipped) painter->PushClip(30.5f, 20.0f, 250.0f, 200.0f);
        painter->DrawTriangles(positions, colors, indices, quads);
        const std::optional<SdlPixels> together = window.ReadFrame();
        // Each way of drawing starts in a frame just begun; otherwise the second would be drawn
        // over the first and the comparison would mean nothing.
        window.BeginFrame();
        DrawInTurn(*painter, positions, colors, quads);
        if (c.clipped) painter->PopClip();
        const std::optional<SdlPixels> inTurn = window.ReadFrame();
        window.BeginFrame();
        // The same corners made beforehand, and told whether all are opaque.
        bool opaque = true;
        const std::vector<SdlFillVertex> corners = CornersOf(positions, colors, opaque);
        if (c.clipped) painter->PushClip(30.5f, 20.0f, 250.0f, 200.0f);
        // Gets the same indices and quads as DrawTriangles, with the colours already turned into
        // bytes. The flag must be true of the whole list, which is why CornersOf works it out.
        painter->DrawCorners(corners, opaque, indices, quads);
        if (c.clipped) painter->PopClip();
        const std::optional<SdlPixels> made = window.ReadFrame();
        window.BeginFrame();
        ASSERT_TRUE(together && inTurn && made);
        ExpectSameColours(*together, *inTurn, "together");
        ExpectSameColours(*made, *inTurn, "made corners");
    }
}

// Textured quads among the triangles and fills of one batch: where DrawQuad
// would hand them to the renderer's triangles they are filled with the
// batch (in bands on threads when it is long), the others drawn as DrawQuad
// draws them between its parts; either way the picture is the renderer's
// own drawing of them in turn.
TEST_F(SdlPainterTest, TexturedQuadsAmongTrianglesDrawAsTheRendererDrawsThem) {
    // The order matters, as a case takes the first so many kinds: Slanted + 1 is 2, fills and
    // slanted quads only. Kinds, at the end, is their number.
    enum Kind { Fill, Slanted, Upright, Turned, Mirrored, WithoutPixels, FarOut, Kinds };
    struct Case {
        const char* name;
        int triangles;
        bool clipped;
        bool opaque;      // every triangle
        int kinds;        // how many of the kinds, in order, the quads take in turn
    };
    const testsupport::ScopedFillThreads threads(3);
    constexpr int kSide = 16;
    std::mt19937 texelRandom(23);
    std::vector<uint32_t> texels(kSide * kSide);
    for (size_t i = 0; i < texels.size(); ++i) {
        // Texels go by fours: clear, opaque, and two of random alpha. As 16 is a multiple of 4,
        // they form columns, so filtering across a row meets sharp steps in alpha.
        const uint32_t alpha = i % 4 == 0 ? 0 : i % 4 == 1 ? 255 : static_cast<uint32_t>(texelRandom()) >> 24;
        texels[i] = (alpha << 24) | (static_cast<uint32_t>(texelRandom()) & 0xffffff);
    }
    SDL_Texture* texture =
        SDL_CreateTexture(window.Renderer(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    // The pitch is in bytes, 16 texels of 4 bytes. The texture and the pixels handed to the
    // painter come from the same array, so both ways of drawing sample the same image.
    SDL_UpdateTexture(texture, nullptr, texels.data(), kSide * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const SdlBlitSource pixels(texels.data(), kSide, kSide, kSide, SdlBlitSource::Order::Abgr);
    for (const Case& c : {Case{"few, every kind", 150, false, false, Kinds},
                          Case{"few, opaque triangles, clipped", 150, true, true, Kinds},
                          Case{"long stretches, slanted only", 1600, false, false, Slanted + 1},
                          Case{"long stretches, every kind, clipped", 1600, true, false, Kinds},
                          Case{"long stretches, opaque triangles", 1600, false, true, Slanted + 1}}) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(5);
        std::uniform_real_distribution<float> x(-20.0f, 340.0f), y(-20.0f, 260.0f), size(0.0f, 40.0f),
            shade(0.0f, 1.0f), lean(-8.0f, 8.0f);
        std::vector<SdlPoint> positions;
        std::vector<Color> colors;
        std::vector<int> indices;
        std::vector<SdlPainter::QuadAt> quads;
        int next = 0;
        auto quad = [&] {
            // The counter goes up before the tint is taken from it. Neither 7 nor 2 kinds share a
            // factor with the 3 tints, so each textured kind meets each tint in time: within 21
            // quads for seven kinds, within 6 for two.
            const Kind kind = static_cast<Kind>(next++ % c.kinds);
            // Far to the right of the 320 pixels of the window: such a quad must leave no trace,
            // yet still takes its place in the order.
            const float left = kind == FarOut ? 5000.0f : x(random), top = y(random);
            const float w = 10.0f + size(random), h = 4.0f + size(random) * 0.5f;
            SdlQuad q = Box(left, top, left + w, top + h);
            // Corners move up to 8 sideways but keep their height, so the top and bottom edges
            // stay level while the sides lean.
            if (kind == Slanted || kind == WithoutPixels || kind == FarOut)
                q = {SdlPoint{left + lean(random), top + h}, SdlPoint{left + lean(random), top},
                     SdlPoint{left + w + lean(random), top}, SdlPoint{left + w + lean(random), top + h}};
            // The points stay where they are and only their order changes: turned starts one
            // corner later, mirrored runs the other way round.
            if (kind == Turned) q = {q[1], q[2], q[3], q[0]};
            if (kind == Mirrored) q = {q[3], q[2], q[1], q[0]};
            // Plain, faded and tinted.
            const int tint = next % 3;
            const Color k = kind == Fill ? Color(shade(random), shade(random), shade(random), 1.0f)
                            : tint == 0  ? Color::White()
                            : tint == 1  ? Color(1.0f, 1.0f, 1.0f, 0.36f)
                                         : Color(0.2f, 1.0f, 0.5f, 0.8f);
            // A fill has neither texture nor pixels. A quad without pixels keeps its texture, so
            // the batch has only the renderer to draw it with.
            quads.push_back({indices.size() / 3, q, k, kind == Fill ? nullptr : texture,
                             kind == Fill || kind == WithoutPixels ? nullptr : &pixels});
        };
        for (int n = 0; n < c.triangles; ++n) {
            const Color k(shade(random), shade(random), shade(random), c.opaque || n % 5 != 0 ? 1.0f : 0.5f);
            const float cx = x(random), cy = y(random);
            for (int v = 0; v < 3; ++v) {
                indices.push_back(static_cast<int>(positions.size()));
                positions.push_back({cx + size(random) * 2 - 40, cy + size(random) * 2 - 40});
                colors.push_back(k);
            }
            // Both conditions hold at 0 and at 77, which puts two quads at one place. With 150
            // triangles this gives 22 + 14 quads and the one at the end, 37, enough for five
            // rounds of the seven kinds.
            if (n % 7 == 0) quad();
            if (n % 11 == 0) quad();
        }
        quad();

        auto clip = [&] {
            if (c.clipped) painter->PushClip(30.5f, 20.0f, 250.0f, 200.0f);
        };
        auto unclip = [&] {
            if (c.clipped) painter->PopClip();
        };
        // The renderer's own drawing of each in turn: DrawQuad goes to it for
        // a textured quad whose pixels it is not given.
        clip();
        // The reference: textured quads go one by one through DrawQuad without their pixels, and
        // the fills and triangles between them separately.
        DrawInTurn(*painter, positions, colors, quads);
        unclip();
        const std::optional<SdlPixels> inTurn = window.ReadFrame();
        window.BeginFrame();

        clip();
        painter->DrawTriangles(positions, colors, indices, quads);
        unclip();
        const std::optional<SdlPixels> together = window.ReadFrame();
        window.BeginFrame();

        bool opaque = true;
        const std::vector<SdlFillVertex> corners = CornersOf(positions, colors, opaque);
        clip();
        painter->DrawCorners(corners, opaque, indices, quads);
        unclip();
        const std::optional<SdlPixels> made = window.ReadFrame();
        window.BeginFrame();
        ASSERT_TRUE(together && inTurn && made);
        ExpectSameColours(*together, *inTurn, "together");
        ExpectSameColours(*made, *inTurn, "made corners");
    }
    SDL_DestroyTexture(texture);
}

TEST_F(SdlPainterTest, SlicedImageKeepsBordersAndStretchesTheMiddle) {
    // 3x3 texture: a green frame one texel wide around a white centre.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 3, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < 9; ++i) px[i] = SDL_MapRGBA(s->format, 0, 255, 0, 255);
    // Index 4 is row 1, column 1. Counting through the surface as one array works because a row is
    // 3 * 4 = 12 bytes with no padding.
    px[4] = SDL_MapRGBA(s->format, 255, 255, 255, 255);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(window.Renderer(), s);
    SDL_FreeSurface(s);
    // With linear filtering green and white would mix at the borders, and the exact values below
    // would not hold.
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    // A border of 1 texel at a scale of 4 gives 4 pixels, so the frame covers y = 100 to 104 at
    // the top. Stretched as a plain image, the top row would be 60 / 3 = 20 pixels tall and the
    // pixel at y = 106 would still be green.
    painter->DrawSliced(Box(100, 100, 200, 160), tex, 3, 3, SdlBorder{1, 1, 1, 1}, 4.0f, Color::White());
    auto corner = At(101, 101), edge = At(150, 102), centre = At(150, 130);
    EXPECT_EQ(corner.g, 255);
    EXPECT_EQ(corner.r, 0);
    EXPECT_EQ(edge.r, 0) << "top border stays 4 px tall";
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(At(150, 106).r, 255) << "middle starts after the 4 px border";
    SDL_DestroyTexture(tex);
}

TEST_F(SdlPainterTest, JapaneseTextLightsPixelsInsideItsBoxOnly) {
    SdlTextStyle style;
    style.pixelSize = 24;
    painter->DrawText(Box(20, 20, 300, 60), {TextRun{"ゲームを始める", Color(1, 1, 1, 1)}}, style,
                      SdlTextHAlign::Left, SdlTextVAlign::Top, 1.0f);
    const auto lit = [](Rgba p) { return p.r > 128; };
    EXPECT_GT(Count(20, 20, 300, 60, lit), 150);
    // Nothing may be lit above or below the box; together with the count to the right of the text
    // this bounds it on three sides.
    EXPECT_EQ(Count(0, 0, 320, 20, lit), 0);
    EXPECT_EQ(Count(0, 60, 320, 240, lit), 0);
    // Seven full-width characters of 24 px fit in about 170 px.
    EXPECT_EQ(Count(200, 20, 300, 60, lit), 0);
}

TEST_F(SdlPainterTest, TheGameFontHasFullWidthSignsAndKanji) {
    TTF_Font* font = fonts.Get(20, false);
    ASSERT_NE(font, nullptr);
    for (char32_t c : {U'＋', U'－', U'％', U'剣', U'ー', U'A'})
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) << static_cast<uint32_t>(c);
}

TEST_F(SdlPainterTest, ColourRunsDrawInTheirOwnColours) {
    SdlTextStyle style;
    style.pixelSize = 30;
    painter->DrawText(Box(0, 0, 320, 40),
                      {TextRun{"赤赤", Color(1, 0, 0, 1)}, TextRun{"青青", Color(0, 0, 1, 1)}}, style,
                      SdlTextHAlign::Left, SdlTextVAlign::Top, 1.0f);
    // The limits on both channels leave out the dim edge pixels of the glyphs, which could pass
    // for either colour if only one channel were looked at.
    const auto red = [](Rgba p) { return p.r > 160 && p.b < 60; };
    const auto blue = [](Rgba p) { return p.b > 160 && p.r < 60; };
    // Two characters of 30 pixels end at x = 60, where the second run has to begin.
    EXPECT_GT(Count(0, 0, 60, 40, red), 50);
    EXPECT_EQ(Count(0, 0, 60, 40, blue), 0);
    EXPECT_GT(Count(60, 0, 120, 40, blue), 50);
    EXPECT_EQ(Count(60, 0, 120, 40, red), 0);
}

TEST_F(SdlPainterTest, CentredTextSitsInTheMiddleOfItsBox) {
    SdlTextStyle style;
    style.pixelSize = 20;
    painter->DrawText(Box(0, 0, 320, 240), {TextRun{"中", Color(1, 1, 1, 1)}}, style, SdlTextHAlign::Center,
                      SdlTextVAlign::Middle, 1.0f);
    const auto lit = [](Rgba p) { return p.r > 128; };
    // The box has its centre at (160, 120), so a character of 20 pixels takes up about 150 to 170
    // by 110 to 130. The empty areas checked next leave 10 pixels to spare on either side.
    EXPECT_GT(Count(150, 110, 170, 130, lit), 20);
    EXPECT_EQ(Count(0, 0, 140, 240, lit), 0);
    EXPECT_EQ(Count(180, 0, 320, 240, lit), 0);
}

TEST_F(SdlPainterTest, OutlineAndShadowDrawAroundTheGlyphs) {
    SdlTextStyle plain;
    plain.pixelSize = 40;
    SdlTextStyle outlined = plain;
    outlined.outline = true;
    outlined.outlineWidth = 3;
    outlined.outlineColor = Color(0, 1, 0, 1);
    SdlTextStyle shadowed = plain;
    shadowed.shadow = true;
    shadowed.shadowDx = 4;
    shadowed.shadowDy = 4;
    shadowed.shadowColor = Color(0, 0, 1, 1);
    const std::vector<TextRun> runs{TextRun{"口", Color(1, 0, 0, 1)}};
    // The two texts stand in boxes 50 pixels apart, so the outline of one and the shadow of the
    // other cannot be counted together.
    painter->DrawText(Box(0, 0, 100, 100), runs, outlined, SdlTextHAlign::Left, SdlTextVAlign::Top, 1.0f);
    painter->DrawText(Box(150, 0, 250, 100), runs, shadowed, SdlTextHAlign::Left, SdlTextVAlign::Top, 1.0f);
    const auto red = [](Rgba p) { return p.r > 200 && p.g < 60 && p.b < 60; };
    const auto green = [](Rgba p) { return p.g > 200 && p.r < 60; };
    const auto blue = [](Rgba p) { return p.b > 200 && p.r < 60; };
    EXPECT_GT(Count(0, 0, 100, 100, red), 50);
    EXPECT_GT(Count(0, 0, 100, 100, green), 100);
    EXPECT_GT(Count(150, 0, 250, 100, red), 50);
    EXPECT_GT(Count(150, 0, 250, 100, blue), 30);
}

TEST_F(SdlPainterTest, PlaceholderShowsItsColourAndItsShortName) {
    painter->DrawPlaceholder(Box(40, 40, 280, 200), Color(0.2f, 0.4f, 0.8f, 1), "Sprite/UI/title_logo");
    auto fill = At(60, 60);
    // 0.2 * 255 = 51 and 0.8 * 255 = 204.
    EXPECT_NEAR(fill.r, 51, 1);
    EXPECT_NEAR(fill.b, 204, 1);
    // White label letters on the dark fill, around the centre.
    EXPECT_GT(Count(40, 100, 280, 140, [](Rgba p) { return p.r > 200 && p.g > 200; }), 30);
    // Only what follows the last slash is left; a name without a slash stays whole.
    EXPECT_EQ(SdlPainter::ShortName("Sprite/UI/title_logo"), "title_logo");
    EXPECT_EQ(SdlPainter::ShortName("plain"), "plain");
}

TEST_F(SdlPainterTest, ClipsNestAndIntersect) {
    painter->PushClip(0, 0, 100, 100);
    painter->PushClip(50, 50, 200, 200);
    painter->FillQuad(Box(0, 0, 320, 240), Color(1, 1, 1, 1));
    painter->PopClip();
    painter->PopClip();
    // The clips overlap from 50 to 100 both ways, so a fill of the whole window lights 2500
    // pixels.
    EXPECT_EQ(Count(0, 0, 320, 240, [](Rgba p) { return p.r > 0; }), 50 * 50);
    EXPECT_EQ(At(75, 75).r, 255);
    painter->PushClip(0, 0, 10, 10);
    // This one shares no pixel with the clip below it, so their intersection is empty.
    painter->PushClip(20, 20, 30, 30);
    EXPECT_TRUE(painter->ClipIsEmpty());
}

TEST_F(SdlPainterTest, TextImagesAreReusedWhileDrawn) {
    SdlTextStyle style;
    const std::vector<TextRun> runs{TextRun{"同じ", Color(1, 1, 1, 1)}};
    const auto* first = text->Get(runs, style).texture;
    text->EndFrame();
    // The same texture after a frame has ended means the image was kept, not drawn again.
    EXPECT_EQ(text->Get(runs, style).texture, first);
    EXPECT_EQ(text->CachedCount(), 1u);
    // Frames in which nobody asks for the image: after 200 of them it must have been dropped.
    for (int i = 0; i < 200; ++i) text->EndFrame();
    EXPECT_EQ(text->CachedCount(), 0u);
}

// Frame after frame the images are asked for in the last frame's order;
// whatever changed in between (text, tag colour, size, effect, order), each
// is the image a drawer that never saw the last frame makes.
TEST_F(SdlPainterTest, TextImagesFollowEveryChangeFromTheLastFrame) {
    struct Ask {
        std::vector<TextRun> runs;
        SdlTextStyle style;
    };
    SdlTextStyle base;
    base.pixelSize = 20;
    // Copies the base style and changes only what the case is about, so nothing else can tell the
    // two images apart.
    auto with = [&](auto change) {
        SdlTextStyle s = base;
        change(s);
        return s;
    };
    const Color white = Color::White(), red(1, 0, 0, 1), green(0, 1, 0, 1);
    const Ask floor{{TextRun{"12F", white}}, base};
    const Ask hp{{TextRun{"HP ", white}, TextRun{"35", red}}, base};
    struct Case {
        const char* name;
        std::vector<Ask> before, after;
    };
    const Case cases[] = {
        {"the text", {floor, hp}, {{{TextRun{"13F", white}}, base}, hp}},
        {"a tag's colour", {floor, hp}, {floor, {{TextRun{"HP ", white}, TextRun{"35", green}}, base}}},
        {"the pixel size", {floor, hp}, {{floor.runs, with([](SdlTextStyle& s) { s.pixelSize = 21; })}, hp}},
        {"the outline's colour",
         {{floor.runs, with([&](SdlTextStyle& s) { s.outline = true, s.outlineWidth = 2, s.outlineColor = red; })}},
         {{floor.runs, with([&](SdlTextStyle& s) { s.outline = true, s.outlineWidth = 2, s.outlineColor = green; })}}},
        {"the order", {floor, hp}, {hp, floor}},
        {"one more before", {floor, hp}, {{{TextRun{"B1", white}}, base}, floor, hp}},
        {"one fewer", {floor, hp}, {hp}},
    };
    // Compares size, origin, block size and pixels. Textures are left out, as two drawers cannot
    // share one. An image without pixels counts as different, so a missing one cannot pass. Rows
    // are compared only over the image's width.
    auto same = [](const SdlTextImage& a, const SdlTextImage& b) {
        if (a.width != b.width || a.height != b.height || a.originX != b.originX || a.originY != b.originY ||
            a.blockWidth != b.blockWidth || a.blockHeight != b.blockHeight || !a.pixels || !b.pixels)
            return false;
        for (int y = 0; y < a.height; ++y)
            if (!std::equal(a.pixels->Row(y), a.pixels->Row(y) + a.width, b.pixels->Row(y))) return false;
        return true;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SdlTextDrawer kept(window.Renderer(), fonts);
        // Two frames, so that the second already asks in the order of the one before it and the
        // drawer is settled when the change comes.
        for (int frame = 0; frame < 2; ++frame) {
            for (const Ask& ask : c.before) kept.Get(ask.runs, ask.style);
            kept.EndFrame();
        }
        for (size_t i = 0; i < c.after.size(); ++i) {
            // A new drawer for each image has nothing kept from earlier asks, so it shows what the
            // image should be.
            SdlTextDrawer fresh(window.Renderer(), fonts);
            EXPECT_TRUE(same(kept.Get(c.after[i].runs, c.after[i].style),
                             fresh.Get(c.after[i].runs, c.after[i].style)))
                << "image " << i;
        }
    }
}

TEST_F(SdlPainterTest, LinesBreakWhereTheUiLayoutBreaksThem) {
    // With the font's own measurer installed, drawn lines are the UI layout's lines.
    TextLayout::SetMeasurer(std::make_shared<SdlTextMeasurer>(fonts));
    // The same size and weight as the layout settings; with another font the two sets of breaks
    // could not be compared.
    TTF_Font* font = fonts.Get(20, false);
    ASSERT_NE(font, nullptr);
    const Color white = Color::White(), red(1, 0, 0, 1);
    TextLayoutSettings settings;
    settings.fontSize = 20;
    settings.wrap = true;
    settings.width = 120;
    // Must equal the texts of the two runs below put together, as the drawn lines are compared
    // with the breaks of this string.
    const std::string plain = "alpha beta gamma あいうえおかきくけこ";
    const auto expected = TextLayout::BreakLines(plain, settings);
    const auto lines = SdlTextDrawer::Layout(
        font, 20, false, false, {TextRun{"alpha be", white}, TextRun{"ta gamma あいうえおかきくけこ", red}},
        true, 120);
    ASSERT_EQ(lines.size(), expected.size());
    // Makes sure the text really wraps at 120; on a single line the loop would prove little.
    ASSERT_GE(lines.size(), 3u);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string joined;
        for (const auto& piece : lines[i].pieces) joined += piece.text;
        EXPECT_EQ(joined, expected[i]);
        // One pixel of room over the wrapping width of 120.
        EXPECT_LE(lines[i].width, 121);
    }
    // The colour changes inside "beta": two pieces on the first line.
    ASSERT_EQ(lines[0].pieces.size(), 2u);
    EXPECT_EQ(lines[0].pieces[0].text, "alpha be");
    EXPECT_EQ(lines[0].pieces[1].color, red);
    EXPECT_GT(lines[0].pieces[1].x, 0);
    // The real font makes the preferred height a whole number of line skips.
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight(plain, settings),
                    static_cast<float>(expected.size()) * static_cast<float>(TTF_FontLineSkip(font)));
}

TEST(SdlFontsTest, FindsAKnownFileFirstThenSearchesDirectories) {
    TemporaryDirectory folder;
    const std::filesystem::path dir = folder.Path();
    std::filesystem::create_directories(dir / "nested");
    // The files hold a single letter and are not fonts, so the choice can rest on their names
    // only.
    std::ofstream(dir / "nested" / "other.ttf") << "x";
    std::ofstream(dir / "nested" / "ipagp.ttf") << "x";
    std::ofstream(dir / "NotoSansCJK-Regular.ttc") << "x";
    // The known path does not exist, so the directory is searched, folders within it included:
    // ipagp.ttf is found one level down and ranks above both other files.
    const auto found =
        SdlFonts::FindFontFile({"/nonexistent/ipag.ttf"}, {dir.string()}, SdlFonts::GameFontRank);
    ASSERT_TRUE(found);
    EXPECT_EQ(std::filesystem::path(*found).filename(), "ipagp.ttf");
    // The system font wants Hangul: the Noto CJK collection.
    const auto system = SdlFonts::FindFontFile({}, {dir.string()}, SdlFonts::SystemFontRank);
    ASSERT_TRUE(system);
    EXPECT_EQ(std::filesystem::path(*system).filename(), "NotoSansCJK-Regular.ttc");
    // A known file that exists is taken at once, although the search would rank ipagp.ttf above
    // it.
    EXPECT_EQ(SdlFonts::FindFontFile({(dir / "nested" / "other.ttf").string()}, {dir.string()},
                                     SdlFonts::GameFontRank),
              (dir / "nested" / "other.ttf").string());
    // A directory that does not exist gives no result instead of an error.
    EXPECT_FALSE(SdlFonts::FindFontFile({}, {(dir / "missing").string()}, SdlFonts::GameFontRank));
}

}  // namespace
}  // namespace platform
