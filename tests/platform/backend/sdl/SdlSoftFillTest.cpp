// The span fills against the software renderer itself: the same triangles and
// rectangles drawn both ways over the same noisy picture give the same pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/sdl/SdlMaskClip.h"
#include "platform/backend/sdl/SdlSoftFill.h"
#include "support/SdlTestPixels.h"

namespace platform {
namespace {

constexpr int kWidth = 160, kHeight = 120;

using testsupport::SamePixels;
using testsupport::Surface;

Surface Noise(Uint32 format, unsigned seed) { return testsupport::Noise(kWidth, kHeight, format, seed); }

// One noise picture twice: the renderer draws into `expected`, the fill into
// `actual` through `target`, both under one clip when asked.
struct DrawnTwice {
    Surface expected, actual;
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer{nullptr, SDL_DestroyRenderer};
    SdlFillTarget target;

    bool Make(Uint32 format, unsigned seed, bool clipped) {
        expected = Noise(format, seed);
        actual = Noise(format, seed);
        renderer.reset(SDL_CreateSoftwareRenderer(expected.get()));
        if (!renderer) return false;
        if (clipped) {
            const SDL_Rect clip{13, 9, 101, 77};
            SDL_RenderSetClipRect(renderer.get(), &clip);
            SDL_SetClipRect(actual.get(), &clip);
        }
        return target.From(actual.get());
    }
    testing::AssertionResult Same() const {
        // A target without alpha keeps whatever the blender leaves in its unused byte.
        const Uint32 used = SDL_ISPIXELFORMAT_ALPHA(actual->format->format) ? 0xffffffffu : 0x00ffffffu;
        return SamePixels(expected.get(), actual.get(), "expected", "drawn", used);
    }
};

SDL_BlendMode SdlMode(SdlFillBlend blend) {
    return blend == SdlFillBlend::None ? SDL_BLENDMODE_NONE
                                       : blend == SdlFillBlend::Blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_MOD;
}

// Where triangle corners lie.
enum class Corners {
    Scattered,  // anywhere, on and between pixel centres, half of them close together
    Grid,       // on a coarse grid of whole and half pixels: level and upright edges, halves of squares
    Slivers,    // long and a pixel or less across, many rows with no pixel centre inside
    Far,        // hundreds of pixels past the picture, mostly cut by its edges
    Stacked,    // squares in two halves about a few spots a pixel aside: the later hide the earlier but an edge
};

struct Case {
    std::string name;
    Uint32 format;
    SdlFillBlend blend;
    bool flat;       // one colour per triangle
    bool clipped;    // a clip rectangle on the renderer
    bool rectangles; // SDL_RenderFillRectF instead of triangles
    Corners corners = Corners::Scattered;
};

class SdlSoftFillTest : public testing::TestWithParam<Case> {};

// Corner k of triangle n, the corners before it in `v`.
SDL_FPoint Corner(Corners corners, int n, int k, const SDL_Vertex* v, std::mt19937& random) {
    std::uniform_real_distribution<float> x(-40.0f, kWidth + 40.0f), y(-40.0f, kHeight + 40.0f), size(0.0f, 30.0f);
    switch (corners) {
        case Corners::Scattered: {
            // Small triangles as often as large ones.
            const float cx = x(random), cy = y(random);
            return n % 2 == 0 || k == 0 ? SDL_FPoint{cx, cy}
                                        : SDL_FPoint{v[0].position.x + size(random) - 15.0f,
                                                     v[0].position.y + size(random) - 15.0f};
        }
        case Corners::Grid: {
            std::uniform_int_distribution<int> cell(-2, 20);
            const float step = n % 3 == 0 ? 8.0f : 4.5f;
            return SDL_FPoint{cell(random) * step, cell(random) * step * 0.75f};
        }
        case Corners::Slivers: {
            if (k == 0) return SDL_FPoint{x(random), y(random)};
            std::uniform_real_distribution<float> across(-1.0f, 1.0f), along(-90.0f, 90.0f);
            const float length = along(random);
            // Along one axis or the diagonal, the far corner a pixel or less aside.
            const int axis = n % 3;
            const float dx = axis == 0 ? length : axis == 1 ? across(random) : length;
            const float dy = axis == 0 ? across(random) : axis == 1 ? length : length + across(random);
            return k == 1 ? SDL_FPoint{v[0].position.x + dx, v[0].position.y + dy}
                          : SDL_FPoint{v[0].position.x + across(random), v[0].position.y + across(random)};
        }
        case Corners::Far: {
            std::uniform_real_distribution<float> far(-900.0f, 900.0f);
            return SDL_FPoint{kWidth * 0.5f + far(random), kHeight * 0.5f + far(random)};
        }
        case Corners::Stacked: {
            // Two triangles in turn make a square about one of a few spots,
            // aside across or down (not both), so a later square hides an
            // earlier one but for a whole row or column.
            std::mt19937 square(static_cast<unsigned>(n / 2));
            std::uniform_int_distribution<int> spot(0, 3), shift(-1, 1);
            const int at = spot(square), by = shift(square);
            const float x = 30.0f + 50.0f * (at % 2) + (n % 4 < 2 ? by : 0);
            const float y = 20.0f + 45.0f * (at / 2) + (n % 4 < 2 ? 0 : by);
            const float side = 20.0f;
            const SDL_FPoint upper[3] = {{x, y}, {x + side, y}, {x + side, y + side}};
            const SDL_FPoint lower[3] = {{x, y}, {x + side, y + side}, {x, y + side}};
            return n % 2 == 0 ? upper[k] : lower[k];
        }
    }
    return {};
}

TEST_P(SdlSoftFillTest, DrawsWhatTheSoftwareRendererDraws) {
    const Case& c = GetParam();
    if (c.blend == SdlFillBlend::Blend && !c.rectangles && !SdlFillBlendMatchesRenderer())
        GTEST_SKIP() << "this processor's blit rounds otherwise; blended triangles are left to the renderer";
    DrawnTwice twice;
    ASSERT_TRUE(twice.Make(c.format, 7, c.clipped)) << SDL_GetError();
    SDL_Renderer* renderer = twice.renderer.get();
    const SdlFillTarget& target = twice.target;
    SDL_SetRenderDrawBlendMode(renderer, SdlMode(c.blend));

    std::mt19937 random(11);
    // Rectangles past every side of the picture, on and between pixel centres.
    std::uniform_real_distribution<float> x(-40.0f, kWidth + 40.0f), y(-40.0f, kHeight + 40.0f), size(0.0f, 30.0f);
    std::uniform_int_distribution<int> channel(0, 255);
    auto colour = [&] {
        SDL_Color k{static_cast<Uint8>(channel(random)), static_cast<Uint8>(channel(random)),
                    static_cast<Uint8>(channel(random)), static_cast<Uint8>(channel(random))};
        // Some opaque and some empty, which the blender treats apart.
        if (k.a > 230) k.a = 255;
        if (k.a < 20) k.a = 0;
        return k;
    };
    for (int n = 0; n < 300; ++n) {
        if (c.rectangles) {
            const float rx = x(random), ry = y(random), rw = size(random), rh = size(random);
            const SDL_Color k = colour();
            SDL_SetRenderDrawColor(renderer, k.r, k.g, k.b, k.a);
            const SDL_FRect rect{rx, ry, rw, rh};
            SDL_RenderFillRectF(renderer, &rect);
            SdlFillRect(target, rx, ry, rw, rh, k.r, k.g, k.b, k.a, c.blend);
            continue;
        }
        SDL_Vertex v[3];
        SdlFillVertex f[3];
        const SDL_Color shared = colour();
        for (int k = 0; k < 3; ++k) {
            v[k].position = Corner(c.corners, n, k, v, random);
            v[k].color = c.flat ? shared : colour();
            v[k].tex_coord = {0, 0};
            f[k] = {v[k].position.x, v[k].position.y, v[k].color.r, v[k].color.g, v[k].color.b, v[k].color.a};
        }
        SDL_RenderGeometry(renderer, nullptr, v, 3, nullptr, 0);
        SdlFillTriangle(target, f[0], f[1], f[2], c.blend);
    }
    SDL_RenderFlush(renderer);
    EXPECT_TRUE(twice.Same());
}

INSTANTIATE_TEST_SUITE_P(
    Fills, SdlSoftFillTest,
    testing::Values(Case{"OpaqueFlat", SDL_PIXELFORMAT_RGB888, SdlFillBlend::None, true, false, false},
                    Case{"OpaqueShaded", SDL_PIXELFORMAT_RGB888, SdlFillBlend::None, false, false, false},
                    Case{"BlendedShaded", SDL_PIXELFORMAT_RGB888, SdlFillBlend::Blend, false, false, false},
                    Case{"BlendedFlatClipped", SDL_PIXELFORMAT_RGB888, SdlFillBlend::Blend, true, true, false},
                    Case{"MultipliedShaded", SDL_PIXELFORMAT_RGB888, SdlFillBlend::Mod, false, false, false},
                    Case{"AlphaTargetBlended", SDL_PIXELFORMAT_ARGB8888, SdlFillBlend::Blend, false, false, false},
                    Case{"SwappedChannelsShadedClipped", SDL_PIXELFORMAT_BGR888, SdlFillBlend::None, false, true, false},
                    Case{"OpaqueRectangles", SDL_PIXELFORMAT_RGB888, SdlFillBlend::None, true, true, true},
                    Case{"BlendedRectangles", SDL_PIXELFORMAT_RGB888, SdlFillBlend::Blend, true, false, true},
                    Case{"AlphaTargetBlendedRectangles", SDL_PIXELFORMAT_ARGB8888, SdlFillBlend::Blend, true, true,
                         true},
                    Case{"OpaqueFlatOnAGrid", SDL_PIXELFORMAT_RGB888, SdlFillBlend::None, true, false, false,
                         Corners::Grid},
                    Case{"OpaqueShadedOnAGridClipped", SDL_PIXELFORMAT_ARGB8888, SdlFillBlend::None, false, true,
                         false, Corners::Grid},
                    Case{"BlendedFlatOnAGrid", SDL_PIXELFORMAT_RGB888, SdlFillBlend::Blend, true, false, false,
                         Corners::Grid},
                    Case{"OpaqueFlatSlivers", SDL_PIXELFORMAT_RGB888, SdlFillBlend::None, true, false, false,
                         Corners::Slivers},
                    Case{"MultipliedShadedSliversClipped", SDL_PIXELFORMAT_BGR888, SdlFillBlend::Mod, false, true,
                         false, Corners::Slivers},
                    Case{"OpaqueShadedFar", SDL_PIXELFORMAT_RGB888, SdlFillBlend::None, false, false, false,
                         Corners::Far},
                    Case{"BlendedFlatFarClipped", SDL_PIXELFORMAT_RGB888, SdlFillBlend::Blend, true, true, false,
                         Corners::Far}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Textured quads with slanted sides, as SDL_RenderGeometry draws a quad's
// two triangles with a blended texture, against the renderer itself: every
// kind of texel alpha, plain, faded and tinted, both windings (mirrored),
// big and small, past the picture's edges, under a clip.
struct ImageCase {
    std::string name;
    Uint32 format;         // the target's
    Uint32 textureFormat;  // ABGR or ARGB
    bool clipped;
    float scale;           // of the quads, in pixels a texel about
};

class SdlFillImageTest : public testing::TestWithParam<ImageCase> {};

TEST_P(SdlFillImageTest, DrawsWhatTheSoftwareRendererDraws) {
    const ImageCase& c = GetParam();
    DrawnTwice twice;
    ASSERT_TRUE(twice.Make(c.format, 3, c.clipped)) << SDL_GetError();
    SDL_Renderer* renderer = twice.renderer.get();
    const SdlFillTarget& target = twice.target;
    constexpr int kTexture = 12;
    std::mt19937 random(19);
    std::vector<uint32_t> texels(kTexture * kTexture), argb(texels.size());
    for (size_t i = 0; i < texels.size(); ++i) {
        const uint32_t alpha = i % 4 == 0 ? 0 : i % 4 == 1 ? 255 : static_cast<uint32_t>(random()) >> 24;
        const uint32_t p = argb[i] = (alpha << 24) | (static_cast<uint32_t>(random()) & 0xffffff);
        texels[i] = c.textureFormat == SDL_PIXELFORMAT_ARGB8888
                        ? p
                        : (p & 0xff00ff00u) | ((p >> 16) & 0xff) | ((p & 0xff) << 16);
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, c.textureFormat, SDL_TEXTUREACCESS_STATIC, kTexture, kTexture);
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    SDL_UpdateTexture(texture, nullptr, texels.data(), kTexture * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    std::uniform_real_distribution<float> x(-30.0f, kWidth + 10.0f), y(-30.0f, kHeight + 10.0f), lean(-6.0f, 6.0f),
        side(0.3f, 1.5f);
    for (int n = 0; n < 120; ++n) {
        SdlFillImage image;
        image.texels = argb.data();
        image.width = image.height = image.pitch = kTexture;
        const float left = x(random), top = y(random);
        const float w = side(random) * c.scale * kTexture * (n % 5 == 4 ? -1.0f : 1.0f);
        const float h = side(random) * c.scale * kTexture;
        const float xs[4] = {left + lean(random), left + lean(random), left + w + lean(random),
                             left + w + lean(random)};
        const float ys[4] = {top + h + lean(random), top, top + lean(random), top + h};
        const uint32_t bits = static_cast<uint32_t>(random());
        const bool tinted = n % 3 != 0, faded = n % 2 == 1;
        image.r = tinted ? static_cast<uint8_t>(bits) : 255, image.g = tinted ? static_cast<uint8_t>(bits >> 8) : 255;
        image.b = tinted ? static_cast<uint8_t>(bits >> 16) : 255;
        image.a = faded ? static_cast<uint8_t>(bits >> 24) : 255;
        SDL_Vertex v[4];
        for (int k = 0; k < 4; ++k) {
            image.x[k] = xs[k], image.y[k] = ys[k];
            v[k].position = {xs[k], ys[k]};
            v[k].color = {image.r, image.g, image.b, image.a};
        }
        v[0].tex_coord = {0, 1}, v[1].tex_coord = {0, 0}, v[2].tex_coord = {1, 0}, v[3].tex_coord = {1, 1};
        ASSERT_TRUE(image.Place());
        static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, texture, v, 4, kIndices, 6);
        SdlFillImageQuad(target, image);
    }
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
    EXPECT_TRUE(twice.Same());
}

INSTANTIATE_TEST_SUITE_P(
    Images, SdlFillImageTest,
    testing::Values(ImageCase{"Small", SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ABGR8888, false, 1.0f},
                    ImageCase{"LargeClipped", SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, true, 6.0f},
                    ImageCase{"ShrunkOnAnAlphaTarget", SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, false,
                              0.4f},
                    ImageCase{"SwappedTargetClipped", SDL_PIXELFORMAT_BGR888, SDL_PIXELFORMAT_ARGB8888, true, 2.5f}),
    [](const testing::TestParamInfo<ImageCase>& info) { return info.param.name; });

// A quad too far out for the renderer's sums, or so large that its area
// times the texture's size leaves them, is not taken.
TEST(SdlFillImagePlaceTest, RefusesQuadsPastTheRenderersSums) {
    std::vector<uint32_t> texels(64 * 64, 0xff102030u);
    auto image = [&](float reach, float size, int side) {
        SdlFillImage i;
        i.texels = texels.data();
        i.width = i.height = i.pitch = side;
        const float xs[4] = {reach, reach + 3.0f, reach + size, reach + size + 2.0f};
        const float ys[4] = {size, 0.0f, 0.0f, size};
        std::copy(xs, xs + 4, i.x);
        std::copy(ys, ys + 4, i.y);
        return i;
    };
    EXPECT_TRUE(image(100.0f, 500.0f, 64).Place());
    EXPECT_FALSE(image(5000.0f, 50.0f, 64).Place());
    EXPECT_FALSE(image(-5000.0f, 50.0f, 64).Place());
    EXPECT_FALSE(image(0.0f, 3000.0f, 64).Place());
    EXPECT_TRUE(image(0.0f, 3000.0f, 1).Place());
}

// A corner is cut towards zero to whole pixels, kept within four million
// pixels of the picture, and read as 0 when it is not a number: a corner of
// each such value, in every place of a triangle, fills as the one given
// beside it, one triangle at a time and in runs under a cover.
TEST(SdlSoftFillCornerTest, CutsClampsAndZeroesCornersAsTheWholePixelsTheyStandFor) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float value, as;
    } cases[] = {{nan, 0.0f},          {-0.75f, 0.0f},        {-0.0f, 0.0f},          {-1.5f, -1.0f},
                 {37.9f, 37.0f},       {inf, 4194304.0f},     {-inf, -4194304.0f},    {1e30f, 4194304.0f},
                 {-1e30f, -4194304.0f}, {4194303.75f, 4194303.0f}, {-4194305.0f, -4194304.0f}};
    // A large flat triangle, a small shaded one and a sliver, each with its corners in other orders.
    const SdlFillVertex base[] = {{20.5f, 10.0f, 200, 30, 40, 255},  {140.0f, 30.25f, 200, 30, 40, 255},
                                  {60.0f, 110.0f, 200, 30, 40, 255}, {70.0f, 50.0f, 10, 250, 90, 255},
                                  {95.5f, 58.0f, 120, 20, 190, 255}, {77.0f, 81.0f, 60, 60, 60, 255},
                                  {5.0f, 100.0f, 9, 9, 250, 255},    {150.0f, 101.0f, 9, 9, 250, 255},
                                  {6.0f, 101.5f, 9, 9, 250, 255}};
    const int orders[][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}};
    for (const auto& c : cases) {
        for (int slot = 0; slot < 6; ++slot) {
            SCOPED_TRACE("value " + std::to_string(c.value) + " as x or y " + std::to_string(slot));
            std::vector<SdlFillVertex> with, without;
            for (int t = 0; t < 3; ++t) {
                for (const auto& order : orders) {
                    for (int k = 0; k < 3; ++k) {
                        SdlFillVertex v = base[t * 3 + order[k]];
                        SdlFillVertex w = v;
                        if (slot / 2 == k) {
                            (slot % 2 == 0 ? v.x : v.y) = c.value;
                            (slot % 2 == 0 ? w.x : w.y) = c.as;
                        }
                        with.push_back(v);
                        without.push_back(w);
                    }
                }
            }
            std::vector<int> indices(with.size());
            for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
            for (const bool covered : {false, true}) {
                Surface expected = Noise(SDL_PIXELFORMAT_RGB888, 3), actual = Noise(SDL_PIXELFORMAT_RGB888, 3);
                SdlFillTarget e, a;
                ASSERT_TRUE(e.From(expected.get()));
                ASSERT_TRUE(a.From(actual.get()));
                const size_t triangles = with.size() / 3;
                if (covered) {
                    // Nearest first under a cover.
                    SdlFillCover cover;
                    SdlFillTriangles(e, without.data(), indices.data(), triangles, SdlFillBlend::None, cover);
                    SdlFillTriangles(a, with.data(), indices.data(), triangles, SdlFillBlend::None, cover);
                } else {
                    for (size_t n = 0; n < triangles; ++n) {
                        SdlFillTriangle(e, without[n * 3], without[n * 3 + 1], without[n * 3 + 2], SdlFillBlend::None);
                        SdlFillTriangle(a, with[n * 3], with[n * 3 + 1], with[n * 3 + 2], SdlFillBlend::None);
                    }
                }
                EXPECT_TRUE(SamePixels(expected.get(), actual.get(), "whole pixels", "as given"));
            }
        }
    }
}

// Sets of triangles filled as runs (those that replace what lies under them
// nearest first, under a cover) against the same triangles filled one after
// another in their order: the pictures must be the same to the last bit.
struct RunCase {
    std::string name;
    Uint32 format;
    SdlFillBlend blend;
    Corners corners;
    bool flat;
    // Every this many triangles one is see-through (0: none), and every this
    // many an empty one (alpha 0 in every corner) among the opaque ones.
    int seeThroughEvery = 0;
    int emptyEvery = 0;
    // Cut to two overlapping masks, as mask-clipped meshes are, into pieces fanned out.
    bool masked = false;
    bool clipped = false;
    // The set handed over in this many calls, one cover for all.
    int calls = 1;
    // After every this many triangles (0: none) an unblended rectangle, two
    // every third time, and one before the first and after the last; those
    // at a call's border handed over alone in a call of their own.
    int rectanglesEvery = 0;
    // A rectangle past every side of the picture (a clear) before the first
    // triangle and another halfway.
    bool clears = false;
};

class SdlFillRunTest : public testing::TestWithParam<RunCase> {};

TEST_P(SdlFillRunTest, FillsThePixelsOfFillingInOrder) {
    const RunCase& c = GetParam();
    const SDL_Rect clip{21, 4, 97, 83};
    Surface inOrder = Noise(c.format, 5);
    if (c.clipped) SDL_SetClipRect(inOrder.get(), &clip);
    SdlFillTarget first;
    ASSERT_TRUE(first.From(inOrder.get()));

    SdlMaskClip masks;
    masks.SetMasks({{{10, 10}, {110, 20}, {100, 90}, {20, 80}}, {{60, 40}, {150, 40}, {150, 115}, {60, 115}}});
    std::mt19937 random(17);
    std::uniform_int_distribution<int> channel(0, 255), seeThrough(1, 254);
    std::vector<SdlFillVertex> corners;
    std::vector<int> indices;
    std::vector<SdlFillRectAt> rects;
    std::uniform_real_distribution<float> rectX(-40.0f, kWidth + 40.0f), rectY(-40.0f, kHeight + 40.0f),
        rectSize(0.0f, 30.0f);
    auto rectangle = [&] {
        SdlFillRectAt q{indices.size() / 3, rectX(random), rectY(random), rectSize(random), rectSize(random)};
        q.r = static_cast<uint8_t>(channel(random)), q.g = static_cast<uint8_t>(channel(random));
        q.b = static_cast<uint8_t>(channel(random)), q.a = static_cast<uint8_t>(channel(random));
        rects.push_back(q);
    };
    for (int n = 0; n < 400; ++n) {
        if (c.clears && n % 200 == 0) {
            rects.push_back({indices.size() / 3, -2.5f, -2.5f, kWidth + 5.0f, kHeight + 5.0f});
            rects.back().r = static_cast<uint8_t>(channel(random)), rects.back().g = static_cast<uint8_t>(n);
            rects.back().b = 7, rects.back().a = 255;
        }
        if (c.rectanglesEvery > 0 && n % c.rectanglesEvery == 0) {
            rectangle();
            if (n % (3 * c.rectanglesEvery) == 0) rectangle();
        }
        SDL_Vertex v[3];
        for (int k = 0; k < 3; ++k) v[k].position = Corner(c.corners, n, k, v, random);
        const bool translucent = c.seeThroughEvery > 0 && n % c.seeThroughEvery == 0;
        const bool empty = !translucent && c.emptyEvery > 0 && n % c.emptyEvery == 0;
        auto colour = [&] {
            // Unblended fills replace whatever their alpha; blended ones only when it is full.
            const int a = empty ? 0 : translucent ? seeThrough(random)
                                  : c.blend == SdlFillBlend::Blend ? 255 : channel(random);
            return SdlFillVertex{0, 0, static_cast<uint8_t>(channel(random)), static_cast<uint8_t>(channel(random)),
                                 static_cast<uint8_t>(channel(random)), static_cast<uint8_t>(a)};
        };
        const SdlFillVertex shared = colour();
        auto add = [&](const SdlPoint& p) {
            SdlFillVertex f = c.flat ? shared : colour();
            f.x = p.x, f.y = p.y;
            corners.push_back(f);
            return static_cast<int>(corners.size()) - 1;
        };
        const SdlPoint triangle[3] = {{v[0].position.x, v[0].position.y}, {v[1].position.x, v[1].position.y},
                                      {v[2].position.x, v[2].position.y}};
        if (!c.masked) {
            for (const SdlPoint& p : triangle) indices.push_back(add(p));
            continue;
        }
        const SdlPieces& pieces = n % 2 == 0 ? masks.Inside(triangle) : masks.Outside(triangle);
        size_t start = 0;
        for (size_t size : pieces.sizes) {
            std::vector<int> fan;
            for (size_t k = 0; k < size; ++k) fan.push_back(add(pieces.points[start + k]));
            for (size_t k = 1; k + 1 < size; ++k) indices.insert(indices.end(), {fan[0], fan[k], fan[k + 1]});
            start += size;
        }
    }

    if (c.rectanglesEvery > 0) rectangle();
    const size_t triangles = indices.size() / 3;
    size_t nextRect = 0;
    auto rectsBefore = [&](size_t n) {
        for (; nextRect < rects.size() && rects[nextRect].before <= n; ++nextRect) {
            const SdlFillRectAt& q = rects[nextRect];
            SdlFillRect(first, q.x, q.y, q.w, q.h, q.r, q.g, q.b, q.a, SdlFillBlend::None);
        }
    };
    for (size_t i = 0; i < triangles; ++i) {
        rectsBefore(i);
        SdlFillTriangle(first, corners[indices[i * 3]], corners[indices[i * 3 + 1]], corners[indices[i * 3 + 2]],
                        c.blend);
    }
    rectsBefore(triangles);
    // Whichever stores a cover is made for (the processor's widest where it has them).
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide stores" : "plain stores");
        Surface asRuns = Noise(c.format, 5);
        if (c.clipped) SDL_SetClipRect(asRuns.get(), &clip);
        SdlFillTarget second;
        ASSERT_TRUE(second.From(asRuns.get()));
        // A cover left over from another picture of the size, every pixel of it painted.
        SdlFillCover cover(wide);
        {
            Surface before(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, c.format));
            SdlFillTarget target;
            ASSERT_TRUE(target.From(before.get()));
            const SdlFillVertex a{-1, -1, 1, 2, 3, 255}, b{kWidth * 3.0f, -1, 1, 2, 3, 255},
                d{-1, kHeight * 3.0f, 1, 2, 3, 255};
            const SdlFillVertex quad[4] = {a, b, d, SdlFillVertex{kWidth * 3.0f, kHeight * 3.0f, 1, 2, 3, 255}};
            const int twice[6] = {0, 1, 2, 1, 3, 2};
            SdlFillTriangles(target, quad, twice, 2, SdlFillBlend::None, cover);
        }
        const size_t share = (triangles + static_cast<size_t>(c.calls) - 1) / static_cast<size_t>(c.calls);
        std::vector<SdlFillRectAt> among;
        size_t rect = 0;
        for (size_t from = 0; from < triangles; from += share) {
            const size_t to = std::min(from + share, triangles);
            auto take = [&](size_t until, bool last) {
                among.clear();
                for (; rect < rects.size() && (rects[rect].before < until || (last && rects[rect].before == until));
                     ++rect) {
                    among.push_back(rects[rect]);
                    among.back().before -= from;
                }
            };
            if (from > 0) {
                take(from + 1, false);
                SdlFillTriangles(second, corners.data(), indices.data(), 0, c.blend, cover, among.data(), among.size());
            }
            take(to, to == triangles);
            SdlFillTriangles(second, corners.data(), indices.data() + from * 3, to - from, c.blend, cover,
                             among.data(), among.size());
        }

        EXPECT_TRUE(SamePixels(inOrder.get(), asRuns.get(), "in order", "as runs"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SdlFillRunTest,
    testing::Values(
        RunCase{"OverlappingOpaqueFlat", SDL_PIXELFORMAT_RGB888, SdlFillBlend::None, Corners::Scattered, true},
        RunCase{"OverlappingOpaqueShadedInThreeCalls", SDL_PIXELFORMAT_ARGB8888, SdlFillBlend::None,
                Corners::Scattered, false, 0, 0, false, false, 3},
        RunCase{"OpaqueOnAGridClipped", SDL_PIXELFORMAT_BGR888, SdlFillBlend::None, Corners::Grid, true, 0, 0,
                false, true},
        RunCase{"FullAlphaBlendedUnderSeeThrough", SDL_PIXELFORMAT_ARGB8888, SdlFillBlend::Blend,
                Corners::Scattered, true, 7},
        RunCase{"SeeThroughBetweenShortRunsShaded", SDL_PIXELFORMAT_RGB888, SdlFillBlend::Blend, Corners::Scattered,
                false, 2, 0, false, false, 2},
        RunCase{"EmptyOnesWithinRuns", SDL_PIXELFORMAT_ARGB8888, SdlFillBlend::Blend, Corners::Grid, false, 11, 3},
        RunCase{"MaskedPiecesAndSeeThrough", SDL_PIXELFORMAT_RGB888, SdlFillBlend::Blend, Corners::Scattered, true,
                5, 0, true},
        RunCase{"MaskedOpaqueClipped", SDL_PIXELFORMAT_RGB888, SdlFillBlend::None, Corners::Scattered, false, 0, 0,
                true, true},
        RunCase{"StackedOpaque", SDL_PIXELFORMAT_RGB888, SdlFillBlend::None, Corners::Stacked, true},
        RunCase{"StackedFullAlphaShadedUnderSeeThrough", SDL_PIXELFORMAT_ARGB8888, SdlFillBlend::Blend,
                Corners::Stacked, false, 9},
        RunCase{"SliversOpaque", SDL_PIXELFORMAT_RGB888, SdlFillBlend::None, Corners::Slivers, true},
        RunCase{"PastThePictureOpaqueShaded", SDL_PIXELFORMAT_RGB888, SdlFillBlend::None, Corners::Far, false},
        RunCase{"PastThePictureBlendedClipped", SDL_PIXELFORMAT_ARGB8888, SdlFillBlend::Blend, Corners::Far, true, 4,
                0, false, true},
        RunCase{"MultipliedInOrder", SDL_PIXELFORMAT_BGR888, SdlFillBlend::Mod, Corners::Scattered, false},
        // Rectangles (particles) among triangles: in the runs, alone between
        // blended triangles, alone in a call, on the borders of calls.
        RunCase{"RectanglesAmongOpaqueInThreeCalls", SDL_PIXELFORMAT_ARGB8888, SdlFillBlend::None,
                Corners::Scattered, true, 0, 0, false, false, 3, 4},
        RunCase{"RectanglesAmongFullAlphaAndSeeThroughClipped", SDL_PIXELFORMAT_RGB888, SdlFillBlend::Blend,
                Corners::Stacked, false, 3, 7, false, true, 2, 2},
        RunCase{"RectanglesAmongMultiplied", SDL_PIXELFORMAT_BGR888, SdlFillBlend::Mod, Corners::Grid, true, 0, 0,
                false, false, 2, 1},
        // A clear under what follows it: wholly hidden, showing through holes, cut by a clip, over calls.
        RunCase{"ClearedUnderOpaqueOnAGrid", SDL_PIXELFORMAT_RGB888, SdlFillBlend::None, Corners::Grid, true, 0, 0,
                false, false, 1, 0, true},
        RunCase{"ClearedUnderSeeThroughAndRectanglesClippedInTwoCalls", SDL_PIXELFORMAT_ARGB8888,
                SdlFillBlend::Blend, Corners::Scattered, false, 5, 0, false, true, 2, 9, true}),
    [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

// Sets of opaque triangles whose runs take each way through the cover: hidden
// whole, open but for a pixel at a word's edge, rows across many words, rows
// ending at a picture's edge that is not a word's, corners far past the
// picture, filled over whole clips, clips from odd rows and row bands that
// share one cover, against the same triangles filled one after another.
enum class CoverSet {
    Hidden,        // a quad over the whole picture nearest, all else under it
    OneOpen,       // the nearest leave one column open on either side of each word edge
    LongRows,      // wide triangles over holes punched by small nearer ones
    Extremes,      // corners at the clamp, past it, infinite and not a number, among small ones
    Stacked,       // squares about a few spots, each hiding another but for a row or column
};

struct CoverCase {
    std::string name;
    int width, height;
    CoverSet set;
    int clipY0, clipY1;  // the rows of the clip; every column is in it
    int bands = 1;       // the rows handed over in this many bands, one cover for all
    bool threads = false;  // the bands at once, a thread each
};

class SdlFillCoverTest : public testing::TestWithParam<CoverCase> {};

std::vector<SdlFillVertex> CoverTriangles(const CoverCase& c) {
    std::mt19937 random(23);
    std::uniform_int_distribution<int> channel(0, 255);
    std::vector<SdlFillVertex> v;
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    auto add = [&](float x0, float y0, float x1, float y1, float x2, float y2, bool shaded = false) {
        const SdlFillVertex shared{0, 0, static_cast<uint8_t>(channel(random)), static_cast<uint8_t>(channel(random)),
                                   static_cast<uint8_t>(channel(random)), static_cast<uint8_t>(channel(random))};
        const float xy[3][2] = {{x0, y0}, {x1, y1}, {x2, y2}};
        for (const auto& p : xy) {
            SdlFillVertex f = shared;
            if (shaded) f.r = static_cast<uint8_t>(channel(random)), f.b = static_cast<uint8_t>(channel(random));
            f.x = p[0], f.y = p[1];
            v.push_back(f);
        }
    };
    auto quad = [&](float x0, float y0, float x1, float y1) {
        add(x0, y0, x1, y0, x1, y1);
        add(x0, y0, x1, y1, x0, y1);
    };
    std::uniform_real_distribution<float> x(-20.0f, w + 20.0f), y(-20.0f, h + 20.0f), near(-12.0f, 12.0f);
    switch (c.set) {
        case CoverSet::Hidden:
            for (int n = 0; n < 120; ++n)
                add(x(random), y(random), x(random), y(random), x(random), y(random), n % 5 == 0);
            quad(-1.0f, -1.0f, w + 1.0f, h + 1.0f);
            break;
        case CoverSet::OneOpen:
            // Far: large triangles, one shaded; near: bars leaving columns 63, 64, 127, ... and the last open.
            add(-5.0f, -5.0f, w * 2.0f, -3.0f, -4.0f, h * 2.0f);
            add(w + 3.0f, -2.0f, w + 5.0f, h + 7.0f, -30.0f, h * 0.5f, true);
            for (int open = 63; open < c.width + 64; open += 64) {
                for (const int column : {open, open + 1}) {
                    const int at = std::min(column, c.width - 1);
                    const float top = static_cast<float>((column * 7) % c.height), bottom = top + 9.5f;
                    quad(-1.0f, top, static_cast<float>(at), bottom);
                    quad(static_cast<float>(at + 1), top, w + 1.0f, bottom);
                }
            }
            break;
        case CoverSet::LongRows:
            for (int n = 0; n < 40; ++n) {
                const float cy = y(random);
                add(-30.0f, cy + near(random), w + 30.0f, cy + near(random) * 3.0f, x(random),
                    cy + 40.0f + near(random));
            }
            for (int n = 0; n < 300; ++n) {
                const float cx = x(random), cy = y(random);
                add(cx, cy, cx + near(random), cy + near(random), cx + near(random), cy + near(random));
            }
            break;
        case CoverSet::Extremes: {
            const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
            const float far[] = {4194304.0f, -4194304.0f, 4194303.5f, -4194305.0f, 1e30f, -1e30f, inf, -inf, nan};
            std::uniform_int_distribution<int> pick(0, 8);
            for (int n = 0; n < 200; ++n) {
                const float cx = x(random), cy = y(random);
                if (n % 3 == 0) {
                    add(cx, cy, cx + near(random), cy + near(random), cx + near(random), cy + near(random));
                    continue;
                }
                const float fx = far[pick(random)], fy = far[pick(random)];
                if (n % 3 == 1)
                    add(cx, cy, fx, cy + near(random), cx + near(random), fy);
                else
                    add(fx, fy, cx, cy, cx + near(random) * 4.0f, cy + near(random) * 4.0f);
            }
            break;
        }
        case CoverSet::Stacked:
            for (int n = 0; n < 400; ++n) {
                SDL_Vertex corners[3];
                for (int k = 0; k < 3; ++k) corners[k].position = Corner(Corners::Stacked, n, k, corners, random);
                add(corners[0].position.x, corners[0].position.y, corners[1].position.x, corners[1].position.y,
                    corners[2].position.x, corners[2].position.y, n % 7 == 0);
            }
            break;
    }
    return v;
}

TEST_P(SdlFillCoverTest, FillsThePixelsOfFillingInOrder) {
    const CoverCase& c = GetParam();
    auto noise = [&] {
        Surface s = testsupport::Noise(c.width, c.height, SDL_PIXELFORMAT_RGB888, 9);
        const SDL_Rect clip{0, c.clipY0, c.width, c.clipY1 - c.clipY0};
        SDL_SetClipRect(s.get(), &clip);
        return s;
    };
    const std::vector<SdlFillVertex> corners = CoverTriangles(c);
    const size_t triangles = corners.size() / 3;
    std::vector<int> indices(corners.size());
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);

    Surface inOrder = noise();
    SdlFillTarget reference;
    ASSERT_TRUE(reference.From(inOrder.get()));
    for (size_t n = 0; n < triangles; ++n)
        SdlFillTriangle(reference, corners[n * 3], corners[n * 3 + 1], corners[n * 3 + 2], SdlFillBlend::None);

    // Whichever stores a cover is made for (the processor's widest where it has them).
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide stores" : "plain stores");
        Surface asRuns = noise();
        SdlFillTarget whole;
        ASSERT_TRUE(whole.From(asRuns.get()));
        SdlFillCover cover(wide);
        // A cover left from a run over every row of a picture of the size.
        {
            std::vector<uint32_t> before(static_cast<size_t>(c.width) * static_cast<size_t>(c.height));
            SdlFillTarget full = whole;
            full.pixels = before.data(), full.pitch = c.width, full.clipY0 = 0, full.clipY1 = c.height;
            const SdlFillVertex all[4] = {{-1, -1, 1, 2, 3, 255}, {c.width + 1.0f, -1, 1, 2, 3, 255},
                                          {-1, c.height + 1.0f, 1, 2, 3, 255},
                                          {c.width + 1.0f, c.height + 1.0f, 1, 2, 3, 255}};
            const int twice[6] = {0, 1, 2, 1, 3, 2};
            SdlFillTriangles(full, all, twice, 2, SdlFillBlend::None, cover);
        }
        // Bands of the clip's rows, their borders wherever the division falls.
        std::vector<SdlFillTarget> bands;
        for (int b = 0; b < c.bands; ++b) {
            SdlFillTarget band = whole;
            band.clipY0 = c.clipY0 + (c.clipY1 - c.clipY0) * b / c.bands;
            band.clipY1 = c.clipY0 + (c.clipY1 - c.clipY0) * (b + 1) / c.bands;
            bands.push_back(band);
        }
        auto fill = [&](const SdlFillTarget& band) {
            SdlFillTriangles(band, corners.data(), indices.data(), triangles, SdlFillBlend::None, cover);
        };
        if (c.threads) {
            std::vector<std::thread> workers;
            for (const SdlFillTarget& band : bands) workers.emplace_back(fill, band);
            for (std::thread& worker : workers) worker.join();
        } else {
            for (const SdlFillTarget& band : bands) fill(band);
        }

        EXPECT_TRUE(SamePixels(inOrder.get(), asRuns.get(), "in order", "as runs"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Covers, SdlFillCoverTest,
    testing::Values(CoverCase{"HiddenWhole", 160, 120, CoverSet::Hidden, 0, 120},
                    CoverCase{"OneOpenAtWordEdges", 200, 90, CoverSet::OneOpen, 0, 90},
                    CoverCase{"OneOpenAtWordEdgesOfAWordWidePicture", 192, 90, CoverSet::OneOpen, 0, 90},
                    CoverCase{"LongRowsFromOddRows", 331, 140, CoverSet::LongRows, 7, 133},
                    CoverCase{"LongRowsInBandsAtOnce", 331, 140, CoverSet::LongRows, 0, 140, 5, true},
                    CoverCase{"ExtremeCorners", 160, 120, CoverSet::Extremes, 0, 120},
                    CoverCase{"ExtremeCornersInOddBands", 160, 120, CoverSet::Extremes, 3, 119, 3},
                    CoverCase{"StackedInBands", 160, 120, CoverSet::Stacked, 0, 120, 7},
                    CoverCase{"StackedInBandsAtOnce", 160, 120, CoverSet::Stacked, 1, 117, 4, true}),
    [](const testing::TestParamInfo<CoverCase>& info) { return info.param.name; });

}  // namespace
}  // namespace platform
