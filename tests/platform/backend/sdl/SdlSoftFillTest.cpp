// The span fills against the software renderer itself: the same triangles and
// rectangles drawn both ways over the same noisy picture give the same pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>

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

}  // namespace
}  // namespace platform
