// Fills spread over threads in bands of rows against the same fills on one
// thread: the pictures must be the same to the last bit, whatever the number
// of threads and wherever the band edges fall.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlSoftFill.h"
#include "platform/device/ForkJoin.h"
#include "support/SdlTestPixels.h"

namespace platform {
namespace {

// Tall enough for a few bands a thread: bands are runs of 16-row strips.
constexpr int kWidth = 150, kHeight = 240;

using testsupport::Surface;

// The comparisons rest on calls with the same arguments giving the same picture: the one-thread
// fill and the banded fills each start from a picture of their own made here, so a blend meets the
// same pixels below it in both.
Surface Noise(Uint32 format) { return testsupport::Noise(kWidth, kHeight, format, 9); }

enum class Shape {
    Scattered,  // anywhere in and around the picture, large and small
    Tall,       // from above the picture to below it, over every band
    OnEdges,    // corners on rows where strips meet (and 20-row steps), on them and a row or less aside
    OneRow,     // flat ones a row high or less, stacked on a few rows
    Odd,        // far past the picture, and corners that are not numbers
};

// The cases at the end fill this in by position, so a new field goes last with a default, or the
// numbers after it in the existing cases shift to the wrong fields.
struct BandCase {
    std::string name;
    Uint32 format;
    SdlFillBlend blend;
    Shape shape;
    int triangles;
    bool shaded = false;
    int seeThroughEvery = 0;  // blended ones between the runs (0: none)
    int rectanglesEvery = 0;  // unblended rectangles among the triangles (0: none)
    SDL_Rect clip{0, 0, kWidth, kHeight};
    // The set handed over in this many calls, so covers and bands are used again.
    int calls = 1;
    // A rectangle past every side of the picture (a clear) before the first
    // triangle and another halfway.
    bool clears = false;
};

// Found by gtest through the argument's namespace; a failure then shows the case's name instead of
// the bytes of the struct.
void PrintTo(const BandCase& c, std::ostream* os) {
    *os << c.name;
}

class SdlFillBandsTest : public testing::TestWithParam<BandCase> {};

// Builds one set of triangles and rectangles, fills it once on one thread as the reference, then
// fills it in bands for each thread count twice: from finished corners, and from corners that a
// callback writes during the call.
TEST_P(SdlFillBandsTest, FillsThePixelsOfOneThread) {
    const BandCase& c = GetParam();
    // A fixed seed makes the set the same in each run, and it is built once, before the first
    // fill. A draw added or moved here changes the numbers that all later draws get, and so the
    // pictures of the cases.
    std::mt19937 random(23);
    std::uniform_real_distribution<float> x(-30.0f, kWidth + 30.0f), y(-30.0f, kHeight + 30.0f), near(-25.0f, 25.0f),
        unit(0.0f, 1.0f);
    // The see-through range leaves out 0 and 255, so a translucent corner can be neither invisible
    // nor opaque.
    std::uniform_int_distribution<int> channel(0, 255), seeThrough(1, 254), pick(0, 1 << 20);
    // Gives a row where strips may meet, moved by up to a row or so. With step 16 the multiplier
    // runs from 0 to 240 / 16 = 15, so the rows are 0 to 240, the picture's lower edge included;
    // with step 32 they end at 7 * 32 = 224.
    auto edgeRow = [&] {
        const int steps[3] = {16, 20, 32};
        const float aside[7] = {0.0f, 0.5f, -0.5f, 0.99f, -0.99f, -1.0f, 1.5f};
        const int step = steps[pick(random) % 3];
        return static_cast<float>(step * (pick(random) % (kHeight / step + 1))) + aside[pick(random) % 7];
    };
    std::vector<SdlFillVertex> corners;
    std::vector<int> indices;
    std::vector<SdlFillRectAt> rects;
    auto rectangle = [&] {
        // The first field is the number of triangles made so far, which puts the rectangle before
        // the next one: after 6 indices it is 2, between the second and third triangles. As it
        // only grows, the list stays sorted by it, which the split into calls needs.
        SdlFillRectAt q{indices.size() / 3, x(random), c.shape == Shape::OnEdges ? edgeRow() : y(random),
                        unit(random) * 40.0f, c.shape == Shape::OneRow ? unit(random) * 1.5f : unit(random) * 40.0f};
        q.r = static_cast<uint8_t>(channel(random)), q.g = static_cast<uint8_t>(channel(random));
        q.b = static_cast<uint8_t>(channel(random)), q.a = static_cast<uint8_t>(channel(random));
        rects.push_back(q);
    };
    auto clear = [&] {
        // Reaches 3 past each side, from -3 to 153 across and from -3 to 243 down.
        SdlFillRectAt q{indices.size() / 3, -3.0f, -3.0f, kWidth + 6.0f, kHeight + 6.0f};
        q.r = static_cast<uint8_t>(channel(random)), q.g = static_cast<uint8_t>(channel(random));
        q.b = static_cast<uint8_t>(channel(random)), q.a = 255;
        rects.push_back(q);
    };
    // Goes in ahead of the first plain rectangles. They too stand before triangle 0, and among
    // equals the place in the list decides which is handed over first.
    if (c.clears) clear();
    // Rectangles before the first triangle (many when there is none).
    for (int n = 0; c.rectanglesEvery > 0 && n < (c.triangles == 0 ? 60 : 1); ++n) rectangle();
    for (int n = 0; n < c.triangles; ++n) {
        if (c.clears && n == c.triangles / 2) clear();
        if (c.rectanglesEvery > 0 && n % c.rectanglesEvery == 0) rectangle();
        const bool translucent = c.seeThroughEvery > 0 && n % c.seeThroughEvery == 0;
        // Under Blend a triangle that is not translucent gets alpha 255, so a Blend case without
        // see-through triangles is wholly opaque and takes the second reference below. The other
        // modes get alphas from the full range.
        auto colour = [&] {
            const int a = translucent ? seeThrough(random) : c.blend == SdlFillBlend::Blend ? 255 : channel(random);
            return SdlFillVertex{0, 0, static_cast<uint8_t>(channel(random)), static_cast<uint8_t>(channel(random)),
                                 static_cast<uint8_t>(channel(random)), static_cast<uint8_t>(a)};
        };
        const SdlFillVertex shared = colour();
        const float cx = x(random), cy = y(random);
        for (int k = 0; k < 3; ++k) {
            SdlFillVertex v = c.shaded ? colour() : shared;
            switch (c.shape) {
                case Shape::Scattered:
                    // Even triangles have corners spread over the whole range, so they are mostly
                    // large; odd ones keep within 25 of a centre, at most 50 wide and high.
                    v.x = n % 2 == 0 ? x(random) : cx + near(random);
                    v.y = n % 2 == 0 ? y(random) : cy + near(random);
                    break;
                case Shape::Tall:
                    v.x = cx + near(random) * 2.0f;
                    // The first corner lies 20 to 70 rows above the picture and the second 20
                    // below it, so the triangle passes through all 240 rows wherever the third
                    // falls.
                    v.y = k == 0 ? -20.0f - unit(random) * 50.0f : k == 1 ? kHeight + 20.0f : cy;
                    break;
                case Shape::OnEdges:
                    v.x = cx + near(random);
                    v.y = edgeRow();
                    break;
                case Shape::OneRow:
                    v.x = cx + near(random) * 3.0f;
                    // Five base rows, 10, 30, 50, 70 and 90. Triangle 7 gets 20 * 2 + 10 = 50: its
                    // first corner lies exactly there and the other two up to 1.2 lower.
                    v.y = static_cast<float>(20 * (n % 5) + 10) + unit(random) * (k == 0 ? 0.0f : 1.2f);
                    break;
                case Shape::Odd: {
                    // Drawn for each corner, so one triangle can mix a NaN, a huge value and
                    // ordinary corners. Kinds 5 to 7 are ordinary in both coordinates, within 200
                    // of the centre.
                    const int kind = pick(random) % 8;
                    v.x = kind == 0 ? std::numeric_limits<float>::quiet_NaN() : cx + near(random) * 8.0f;
                    v.y = kind == 1   ? std::numeric_limits<float>::quiet_NaN()
                          : kind == 2 ? 1e9f
                          : kind == 3 ? -1e9f
                          : kind == 4 ? std::numeric_limits<float>::infinity()
                                      : cy + near(random) * 8.0f;
                    break;
                }
            }
            corners.push_back(v);
            // No corner is shared between triangles: index i names corner i. The indices count
            // from the start of the whole list, so each call below gets all corners and only a
            // slice of the indices.
            indices.push_back(static_cast<int>(corners.size()) - 1);
        }
    }
    // Stands after the last triangle, with a position equal to the number of triangles.
    if (c.rectanglesEvery > 0) rectangle();
    const size_t triangles = indices.size() / 3;

    // The set in `calls` calls, rectangles with the call they fall in.
    auto inCalls = [&](auto&& fill) {
        // Rounded up so that the calls cover the whole set: 400 triangles in 2 calls make 200
        // each. At least 1, as with no triangles the step would be 0.
        const size_t share =
            std::max<size_t>((triangles + static_cast<size_t>(c.calls) - 1) / static_cast<size_t>(c.calls), 1);
        size_t rect = 0;
        std::vector<SdlFillRectAt> among;
        for (size_t from = 0;; from += share) {
            const size_t to = std::min(from + share, triangles);
            among.clear();
            // A rectangle exactly at the end of a share belongs to the next call, under that
            // call's first triangle. The last call has no next one and takes all that remain, the
            // trailing rectangle included.
            for (; rect < rects.size() && (rects[rect].before < to || to == triangles); ++rect) {
                among.push_back(rects[rect]);
                // Positions count from the start of the call: 250 in a call that begins at
                // triangle 200 becomes 50. The minimum keeps the unsigned subtraction from
                // wrapping below zero.
                among.back().before -= std::min(from, among.back().before);
            }
            fill(indices.data() + from * 3, to - from, among);
            // Tested after the fill, so a set without triangles still makes one call, which
            // carries its rectangles or nothing.
            if (to >= triangles) break;
        }
    };

    Surface serial = Noise(c.format);
    // The fills take no clip as an argument, so it can reach them only through the target; each
    // surface here gets its clip before From is called on it.
    SDL_SetClipRect(serial.get(), &c.clip);
    SdlFillTarget one;
    ASSERT_TRUE(one.From(serial.get()));
    SdlFillCover cover;
    inCalls([&](const int* at, size_t count, const std::vector<SdlFillRectAt>& among) {
        SdlFillTriangles(one, corners.data(), at, count, c.blend, cover, among.data(), among.size());
    });

    // The picture has 240 / 16 = 15 strips, which 3 divides evenly while 2 and 8 do not.
    for (int threads : {2, 3, 8}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        ForkJoin group(threads);
        // One object serves both drawings of this thread count and the calls within them, so
        // anything left over from an earlier fill would show as a difference.
        SdlFillBands bands;
        Surface banded = Noise(c.format);
        SDL_SetClipRect(banded.get(), &c.clip);
        SdlFillTarget many;
        ASSERT_TRUE(many.From(banded.get()));
        inCalls([&](const int* at, size_t count, const std::vector<SdlFillRectAt>& among) {
            bands.Fill(group, many, corners.data(), at, count, c.blend, among.data(), among.size());
        });
        EXPECT_TRUE(testsupport::SamePixels(serial.get(), banded.get(), "one thread", "in bands"));
        // The corners made on the threads from their positions while they
        // are sorted into bands; blended ones that all come out opaque are
        // filled as unblended ones.
        SCOPED_TRACE("corners made on the threads");
        const bool opaque =
            std::all_of(corners.begin(), corners.end(), [](const SdlFillVertex& v) { return v.a == 255; });
        Surface expected = Noise(c.format);
        // Only here is the reference filled anew, with None. Comparing with the Blend picture
        // would demand that both modes agree to the last bit at alpha 255.
        if (c.blend == SdlFillBlend::Blend && opaque) {
            SDL_SetClipRect(expected.get(), &c.clip);
            ASSERT_TRUE(one.From(expected.get()));
            inCalls([&](const int* at, size_t count, const std::vector<SdlFillRectAt>& among) {
                SdlFillTriangles(one, corners.data(), at, count, SdlFillBlend::None, cover, among.data(),
                                 among.size());
            });
        }
        Surface made = Noise(c.format);
        SDL_SetClipRect(made.get(), &c.clip);
        ASSERT_TRUE(many.From(made.get()));
        std::vector<float> positions;
        // Two floats a corner, so corner i has its x at 2 * i and its y at 2 * i + 1.
        for (const SdlFillVertex& v : corners) positions.insert(positions.end(), {v.x, v.y});
        struct Making {
            const std::vector<SdlFillVertex>* from;
            std::vector<SdlFillVertex> into;
        } making{&corners, std::vector<SdlFillVertex>(corners.size())};
        // The callback captures nothing and finds its state through the context pointer. It may
        // run for several ranges at once: each writes only its own elements of a buffer sized
        // beforehand, and keeps its own flag, so the ranges need no lock. It returns whether its
        // whole range is opaque.
        SdlFillCornerMaker maker{positions.data(), corners.size(),
                                 [](void* context, size_t from, size_t to) {
                                     auto& m = *static_cast<Making*>(context);
                                     bool opaque = true;
                                     for (size_t i = from; i < to; ++i) {
                                         m.into[i] = (*m.from)[i];
                                         opaque = opaque && m.into[i].a == 255;
                                     }
                                     return opaque;
                                 },
                                 &making};
        inCalls([&](const int* at, size_t count, const std::vector<SdlFillRectAt>& among) {
            // Wiped before each call, so a corner that the call uses without having it made shows
            // up as a wrong pixel instead of passing on the values of the call before.
            std::fill(making.into.begin(), making.into.end(), SdlFillVertex{});
            bands.Fill(group, many, making.into.data(), at, count, c.blend, among.data(), among.size(), &maker);
        });
        EXPECT_TRUE(testsupport::SamePixels(c.blend == SdlFillBlend::Blend && opaque ? expected.get() : serial.get(),
                                            made.get(), "one thread", "made on the threads"));
    }
}

// After the triangle count come shaded, seeThroughEvery, rectanglesEvery, clip, calls and clears.
// The name function turns each name into part of the test's name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Bands, SdlFillBandsTest,
    testing::Values(
        BandCase{"ScatteredOpaqueFlat", SDL_PIXELFORMAT_RGB888, SdlFillBlend::None, Shape::Scattered, 600},
        BandCase{"ScatteredShadedInThreeCalls", SDL_PIXELFORMAT_ARGB8888, SdlFillBlend::None, Shape::Scattered, 600,
                 true, 0, 0, {0, 0, kWidth, kHeight}, 3},
        // Enough triangles that each thread sorts a share of them into bands.
        BandCase{"RectanglesAmongManyInShares", SDL_PIXELFORMAT_RGB888, SdlFillBlend::Blend, Shape::Scattered, 1600,
                 false, 9, 5},
        BandCase{"TallOverEveryBand", SDL_PIXELFORMAT_RGB888, SdlFillBlend::None, Shape::Tall, 120, true},
        BandCase{"FullAlphaBlendedShaded", SDL_PIXELFORMAT_RGB888, SdlFillBlend::Blend, Shape::Scattered, 700, true,
                 0, 4},
        BandCase{"OnBandEdgesWithRectangles", SDL_PIXELFORMAT_BGR888, SdlFillBlend::None, Shape::OnEdges, 500, false,
                 0, 3},
        BandCase{"SeeThroughBetweenOpaqueRuns", SDL_PIXELFORMAT_ARGB8888, SdlFillBlend::Blend, Shape::Scattered, 500,
                 false, 4, 5},
        BandCase{"SeeThroughShadedOnEdgesClipped", SDL_PIXELFORMAT_RGB888, SdlFillBlend::Blend, Shape::OnEdges, 400,
                 true, 3, 0, {13, 7, 101, 173}},
        BandCase{"RectanglesAmongOpaqueClippedInTwoCalls", SDL_PIXELFORMAT_RGB888, SdlFillBlend::None,
                 Shape::Scattered, 400, false, 0, 2, {5, 31, 140, 150}, 2},
        BandCase{"MultipliedTall", SDL_PIXELFORMAT_BGR888, SdlFillBlend::Mod, Shape::Tall, 80, true},
        BandCase{"OneRowHigh", SDL_PIXELFORMAT_RGB888, SdlFillBlend::Blend, Shape::OneRow, 300, false, 7, 4},
        BandCase{"ClipOneRowHigh", SDL_PIXELFORMAT_ARGB8888, SdlFillBlend::None, Shape::Scattered, 300, true, 0, 3,
                 {0, 77, kWidth, 1}},
        BandCase{"FarAndNotNumbers", SDL_PIXELFORMAT_RGB888, SdlFillBlend::Blend, Shape::Odd, 100, true, 5, 6},
        BandCase{"RectanglesOnly", SDL_PIXELFORMAT_RGB888, SdlFillBlend::None, Shape::Scattered, 0, false, 0, 1},
        // A clear under everything after it, between see-through runs, cut to a clip, over calls.
        BandCase{"ClearedUnderRuns", SDL_PIXELFORMAT_RGB888, SdlFillBlend::Blend, Shape::Scattered, 900, true, 7, 6,
                 {0, 0, kWidth, kHeight}, 1, true},
        BandCase{"ClearedOpaqueClippedInTwoCalls", SDL_PIXELFORMAT_ARGB8888, SdlFillBlend::None, Shape::Tall, 300,
                 false, 0, 0, {9, 21, 120, 190}, 2, true},
        BandCase{"Nothing", SDL_PIXELFORMAT_RGB888, SdlFillBlend::None, Shape::Scattered, 0}),
    [](const testing::TestParamInfo<BandCase>& info) { return info.param.name; });

}  // namespace
}  // namespace platform
