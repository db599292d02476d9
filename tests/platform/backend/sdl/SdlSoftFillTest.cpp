// The span fills against the software renderer itself: the same triangles and
// rectangles drawn both ways over the same noisy picture give the same pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlMaskClip.h"
#include "platform/backend/sdl/SdlSoftFill.h"

namespace platform {
namespace {

constexpr int kWidth = 160, kHeight = 120;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface Noise(Uint32 format, unsigned seed) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format));
    std::mt19937 random(seed);
    auto* pixels = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < kWidth * kHeight; ++i) pixels[i] = static_cast<Uint32>(random());
    return s;
}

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
    Surface expected = Noise(c.format, 7), actual = Noise(c.format, 7);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(expected.get());
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    const SDL_Rect clip{13, 9, 101, 77};
    if (c.clipped) {
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_SetClipRect(actual.get(), &clip);
    }
    SdlFillTarget target;
    ASSERT_TRUE(target.From(actual.get()));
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
    SDL_DestroyRenderer(renderer);

    // A target without alpha keeps whatever the blender leaves in its unused byte.
    const Uint32 used = SDL_ISPIXELFORMAT_ALPHA(c.format) ? 0xffffffffu : 0x00ffffffu;
    const auto* e = static_cast<const Uint32*>(expected->pixels);
    const auto* a = static_cast<const Uint32*>(actual->pixels);
    int differing = 0;
    std::string first;
    for (int i = 0; i < kWidth * kHeight; ++i)
        if ((e[i] & used) != (a[i] & used) && differing++ == 0)
            first = "at " + std::to_string(i % kWidth) + "," + std::to_string(i / kWidth) + ": expected " +
                    std::to_string(e[i] & used) + ", drawn " + std::to_string(a[i] & used);
    EXPECT_EQ(differing, 0) << first;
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
};

class SdlFillRunTest : public testing::TestWithParam<RunCase> {};

TEST_P(SdlFillRunTest, FillsThePixelsOfFillingInOrder) {
    const RunCase& c = GetParam();
    Surface inOrder = Noise(c.format, 5), asRuns = Noise(c.format, 5);
    if (c.clipped) {
        const SDL_Rect clip{21, 4, 97, 83};
        SDL_SetClipRect(inOrder.get(), &clip);
        SDL_SetClipRect(asRuns.get(), &clip);
    }
    SdlFillTarget first, second;
    ASSERT_TRUE(first.From(inOrder.get()));
    ASSERT_TRUE(second.From(asRuns.get()));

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
    // A cover left over from another picture of the size, every pixel of it painted.
    SdlFillCover cover;
    {
        Surface before(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, c.format));
        SdlFillTarget target;
        ASSERT_TRUE(target.From(before.get()));
        const SdlFillVertex a{-1, -1, 1, 2, 3, 255}, b{kWidth * 3.0f, -1, 1, 2, 3, 255}, d{-1, kHeight * 3.0f, 1, 2, 3, 255};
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

    const auto* e = static_cast<const Uint32*>(inOrder->pixels);
    const auto* a = static_cast<const Uint32*>(asRuns->pixels);
    int differing = 0;
    std::string where;
    for (int i = 0; i < kWidth * kHeight; ++i)
        if (e[i] != a[i] && differing++ == 0)
            where = "at " + std::to_string(i % kWidth) + "," + std::to_string(i / kWidth) + ": in order " +
                    std::to_string(e[i]) + ", as runs " + std::to_string(a[i]);
    EXPECT_EQ(differing, 0) << where;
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
                false, false, 2, 1}),
    [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

}  // namespace
}  // namespace platform
