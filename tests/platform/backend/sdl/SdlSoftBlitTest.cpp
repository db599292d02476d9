// Blended texture copies written straight into the window against the
// software renderer's own: the same pictures copied both ways over the same
// noisy background give the same pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/asset/Texture.h"
#include "platform/backend/sdl/SdlFonts.h"
#include "platform/backend/sdl/SdlPainter.h"
#include "platform/backend/sdl/SdlSoftBlit.h"
#include "platform/backend/sdl/SdlTextDrawer.h"
#include "platform/backend/sdl/SdlTextureCache.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/device/ForkJoin.h"
#include "support/SdlTestPixels.h"

namespace platform {
namespace {

// The case rectangles further down are chosen against this size. A 53 by 60 picture put at 130, 90
// would end at 183, 150, past both far edges, so changing either number can quietly turn a case
// that is cut into one that isn't.
constexpr int kWidth = 160, kHeight = 120;

// Every pixel's colour channels alike (the unused fourth byte is not compared).
void ExpectSameColours(const SDL_Surface* expected, const SDL_Surface* actual) {
    EXPECT_TRUE(testsupport::SamePixels(expected, actual, "expected", "drawn", 0xffffff));
}

// Whether two window frames 200 pixels wide agree, naming the first pixel where they part.
::testing::AssertionResult SameFrame(const std::vector<uint8_t>& expected, const std::vector<uint8_t>& actual) {
    // Works on bytes, four to a pixel, so a position is divided by 4 before it is split into
    // column and row. Byte 8020 belongs to pixel 2005, reported as 5,10. The loop runs to the end
    // of the expected frame, so the actual one has to be at least as long.
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < expected.size(); ++i)
        if (expected[i] != actual[i] && differing++ == 0) first = i / 4;
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " bytes differ, the first at " << first % 200 << ","
                                         << first / 200;
}

// A picture with see-through, opaque and mixed stretches of every length,
// and a few pixels of each alpha near the ends.
std::vector<uint32_t> Picture(int w, int h, unsigned seed) {
    // The generator is seeded by the caller and gives the same sequence for the same seed, so a
    // picture can be made again exactly and a failing case repeats. Alpha sits in the top byte,
    // where ARGB8888 and ABGR8888 both have it, so one picture serves either order.
    std::mt19937 random(seed);
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    uint32_t alpha = 0;
    int left = 0;
    for (auto& p : pixels) {
        // The pixel that starts a run isn't counted in what is left. A draw of 3 gives this pixel
        // and three more, so runs are 1 to 12 pixels long. They carry on over row ends, because
        // the picture is filled as one flat sequence.
        if (left-- <= 0) {
            left = static_cast<int>(random() % 12);
            // Of six equal chances two give clear, two give opaque and one gives an alpha right
            // beside those ends. The last gives 256, which no alpha byte can hold and which marks
            // a run where each pixel draws an alpha of its own.
            const unsigned pick = random() % 6;
            alpha = pick < 2 ? 0 : pick < 4 ? 255 : pick == 4 ? (random() % 2 ? 1 : 254) : 256;
        }
        // Colours are random even under alpha 0 and aren't scaled down by the alpha, so a copy
        // that lets the colour of a clear pixel through changes the result.
        const uint32_t a = alpha == 256 ? static_cast<uint32_t>(random()) >> 24 : alpha;
        p = (a << 24) | (static_cast<uint32_t>(random()) & 0xffffff);
    }
    return pixels;
}

// Lets a Surface free itself when a test leaves early through a failed ASSERT. A unique_ptr
// doesn't call its deleter for null, so a surface that could not be made needs no check here.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Called twice with one seed it gives two separate surfaces with equal pixels, which is how both
// ways of drawing start from the same background.
Surface Noise(unsigned seed) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888));
    std::mt19937 random(seed);
    auto* pixels = static_cast<uint32_t*>(s->pixels);
    // Written as one run without stepping by the pitch, which relies on a row taking exactly 160 *
    // 4 = 640 bytes.
    for (int i = 0; i < kWidth * kHeight; ++i) pixels[i] = static_cast<uint32_t>(random()) & 0xffffff;
    return s;
}

// One unscaled copy: the destination takes its size from the source part, so only its corner is
// stated. That corner may be negative.
struct BlitCase {
    std::string name;
    Uint32 format;
    // Colour and alpha factors for the whole copy, with 255 leaving a channel as it is. They reach
    // SDL as the texture's colour and alpha mod, and our routine as its last four arguments.
    SDL_Color mod;
    SDL_Rect src;  // w 0: the whole picture
    int dstX, dstY;
    bool clipped;
};

class SdlBlitBlendTest : public testing::TestWithParam<BlitCase> {};

// Draws the case with SDL into one noisy surface and with SdlBlitBlend into its twin, then
// compares them. The expected side is SDL's own output and not stored numbers, so the test follows
// whichever SDL it is built with.
TEST_P(SdlBlitBlendTest, CopiesAsTheRendererDoes) {
    const BlitCase& c = GetParam();
    // Wide 53 and tall 60, so that a mix-up of width and height shows in the pixels.
    constexpr int kPicture = 53;
    const std::vector<uint32_t> pixels = Picture(kPicture, kPicture + 7, 11);
    Surface expected = Noise(5), actual = Noise(5);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(expected.get());
    ASSERT_NE(renderer, nullptr);
    SDL_Texture* texture = SDL_CreateTexture(renderer, c.format, SDL_TEXTUREACCESS_STATIC, kPicture, kPicture + 7);
    ASSERT_NE(texture, nullptr);
    // SDL wants the length of a row in bytes, here 53 * 4 = 212.
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kPicture * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, c.mod.r, c.mod.g, c.mod.b);
    SDL_SetTextureAlphaMod(texture, c.mod.a);
    const SDL_Rect clip{23, 9, 70, 61};
    if (c.clipped) SDL_RenderSetClipRect(renderer, &clip);
    const SDL_Rect src = c.src.w > 0 ? c.src : SDL_Rect{0, 0, kPicture, kPicture + 7};
    const SDL_Rect dst{c.dstX, c.dstY, src.w, src.h};
    SDL_RenderCopy(renderer, texture, &src, &dst);
    // SDL may hold draws back in a queue. They have to reach the surface before it is compared.
    SDL_RenderFlush(renderer);
    // The texture goes first, since destroying the renderer also frees the textures still
    // belonging to it. The surface isn't the renderer's to free and stays with its owner for the
    // comparison.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);

    SdlFillTarget target;
    ASSERT_TRUE(target.From(actual.get()));
    ASSERT_TRUE(SdlBlitTargetFits(target));
    // The far ends of the clip are exclusive, unlike SDL's corner and size. The clip used here, 70
    // by 61 at 23, 9, becomes columns 23 up to but not including 93 and rows 9 up to but not
    // including 70.
    target.clipX0 = 0, target.clipY0 = 0, target.clipX1 = kWidth, target.clipY1 = kHeight;
    if (c.clipped)
        target.clipX0 = clip.x, target.clipY0 = clip.y, target.clipX1 = clip.x + clip.w, target.clipY1 = clip.y + clip.h;
    // A format other than ARGB8888 is taken as Abgr, so a case with a third format would need a
    // branch of its own.
    const SdlBlitSource source(pixels.data(), kPicture, kPicture + 7, kPicture,
                               c.format == SDL_PIXELFORMAT_ARGB8888 ? SdlBlitSource::Order::Argb
                                                                    : SdlBlitSource::Order::Abgr);
    SdlBlitBlend(target, source, src.x, src.y, src.w, src.h, dst.x, dst.y, c.mod.r, c.mod.g, c.mod.b, c.mod.a);

    ExpectSameColours(expected.get(), actual.get());
}

// A tint and alpha of 255 throughout change nothing, which leaves the picture's own alpha to do
// the blending.
constexpr SDL_Color kPlain{255, 255, 255, 255};
// Positions are picked for what they cut. At -17, -25 only the last 36 columns and 35 rows land on
// the surface. The part 5, 3 drawn at 14, 12 loses nine columns to a clip starting at 23, so
// reading has to begin at source column 14. At 100, 75 the copy lies wholly beyond the clip's end
// at 93, 70, and the noise must stay untouched. The names become test names, so they have to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SdlBlitBlendTest,
    testing::Values(BlitCase{"ArgbPlain", SDL_PIXELFORMAT_ARGB8888, kPlain, {}, 40, 30, false},
                    BlitCase{"AbgrPlain", SDL_PIXELFORMAT_ABGR8888, kPlain, {}, 40, 30, false},
                    BlitCase{"ArgbFaded", SDL_PIXELFORMAT_ARGB8888, {255, 255, 255, 230}, {}, 40, 30, false},
                    BlitCase{"AbgrFaded", SDL_PIXELFORMAT_ABGR8888, {255, 255, 255, 77}, {}, 40, 30, false},
                    BlitCase{"ArgbBarelyThere", SDL_PIXELFORMAT_ARGB8888, {255, 255, 255, 1}, {}, 40, 30, false},
                    BlitCase{"ArgbTinted", SDL_PIXELFORMAT_ARGB8888, {200, 90, 255, 255}, {}, 40, 30, false},
                    BlitCase{"AbgrTintedAndFaded", SDL_PIXELFORMAT_ABGR8888, {30, 255, 140, 128}, {}, 40, 30, false},
                    BlitCase{"ArgbPartOfThePicture", SDL_PIXELFORMAT_ARGB8888, kPlain, {7, 11, 30, 21}, 60, 50, false},
                    BlitCase{"AbgrPastTheTopLeft", SDL_PIXELFORMAT_ABGR8888, kPlain, {}, -17, -25, false},
                    BlitCase{"ArgbPastTheBottomRight", SDL_PIXELFORMAT_ARGB8888, {255, 255, 255, 190}, {}, 130,
                             90, false},
                    BlitCase{"AbgrCutByTheClip", SDL_PIXELFORMAT_ABGR8888, kPlain, {}, 10, 0, true},
                    BlitCase{"ArgbTintedCutByTheClip", SDL_PIXELFORMAT_ARGB8888, {120, 255, 255, 200}, {3, 2, 40, 50},
                             60, 40, true},
                    BlitCase{"AbgrFadedPartCutByTheClip", SDL_PIXELFORMAT_ABGR8888, {255, 255, 255, 150},
                             {5, 3, 41, 44}, 14, 12, true},
                    BlitCase{"ArgbOutsideTheClip", SDL_PIXELFORMAT_ARGB8888, kPlain, {}, 100, 75, true}),
    [](const testing::TestParamInfo<BlitCase>& info) { return info.param.name; });

// One colour over a rectangle: as the renderer's blended fill, and as its
// faded copy of an opaque texture of that colour.
struct RectCase {
    std::string name;
    // Picks both the SDL calls that make the expected picture and the rule handed to SdlBlendRect,
    // so the two always go together.
    SdlRectBlend blend;
    SDL_Color colour;
    // Corner and size as SDL takes them; the test turns them into corners for SdlBlendRect. May
    // reach past the surface on any side.
    SDL_Rect rect;
    bool clipped;
};

class SdlBlendRectTest : public testing::TestWithParam<RectCase> {};

// Fill and Copy each get an expected picture made by the matching SDL draw, so the test doesn't
// assume that SDL rounds the two alike.
TEST_P(SdlBlendRectTest, BlendsAsTheRendererDoes) {
    const RectCase& c = GetParam();
    Surface expected = Noise(8), actual = Noise(8);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(expected.get());
    ASSERT_NE(renderer, nullptr);
    const SDL_Rect clip{31, 17, 64, 50};
    if (c.clipped) SDL_RenderSetClipRect(renderer, &clip);
    if (c.blend == SdlRectBlend::Fill) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
        SDL_RenderFillRect(renderer, &c.rect);
    } else {
        // Made exactly as large as the rectangle, so the copy is unscaled. The format has no
        // alpha, which leaves the alpha mod as the only thing that fades it.
        SDL_Texture* solid =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, c.rect.w, c.rect.h);
        ASSERT_NE(solid, nullptr);
        // Red, green and blue from high to low: 20, 23, 38 packs to 0x141726.
        const std::vector<uint32_t> colour(static_cast<size_t>(c.rect.w) * static_cast<size_t>(c.rect.h),
                                           (uint32_t{c.colour.r} << 16) | (uint32_t{c.colour.g} << 8) | c.colour.b);
        SDL_UpdateTexture(solid, nullptr, colour.data(), c.rect.w * 4);
        // Has to be asked for: a texture without an alpha channel starts with blending off, and
        // the copy would then replace the background.
        SDL_SetTextureBlendMode(solid, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(solid, c.colour.a);
        SDL_RenderCopy(renderer, solid, nullptr, &c.rect);
        SDL_DestroyTexture(solid);
    }
    SDL_RenderFlush(renderer);
    SDL_DestroyRenderer(renderer);

    SdlFillTarget target;
    ASSERT_TRUE(target.From(actual.get()));
    target.clipX0 = 0, target.clipY0 = 0, target.clipX1 = kWidth, target.clipY1 = kHeight;
    if (c.clipped)
        target.clipX0 = clip.x, target.clipY0 = clip.y, target.clipX1 = clip.x + clip.w, target.clipY1 = clip.y + clip.h;
    // The far corner is exclusive. The rectangle -20, 50, 100, 200 is passed as -20, 50 to 80,
    // 250, and the clip cuts it to columns 0 to 79 and rows 50 to 119.
    SdlBlendRect(target, c.rect.x, c.rect.y, c.rect.x + c.rect.w, c.rect.y + c.rect.h, c.colour.r, c.colour.g,
                 c.colour.b, c.colour.a, c.blend);

    ExpectSameColours(expected.get(), actual.get());
}

// Alphas of 1, 3 and 254 sit close to the ends, where a rounding step that is off by one is
// easiest to miss in other cases. In the clipped cases the rectangle, 5, 5 to 155, 115, holds the
// whole clip, so the blend has to stop at the clip on all four sides.
INSTANTIATE_TEST_SUITE_P(
    Cases, SdlBlendRectTest,
    testing::Values(RectCase{"FillHalf", SdlRectBlend::Fill, {20, 23, 38, 128}, {10, 10, 90, 70}, false},
                    RectCase{"FillNearlyOpaque", SdlRectBlend::Fill, {250, 5, 130, 254}, {0, 0, 160, 120}, false},
                    RectCase{"FillFaint", SdlRectBlend::Fill, {255, 255, 255, 1}, {-20, 50, 100, 200}, false},
                    RectCase{"FillClipped", SdlRectBlend::Fill, {90, 200, 10, 217}, {5, 5, 150, 110}, true},
                    RectCase{"CopyHalf", SdlRectBlend::Copy, {20, 23, 38, 128}, {10, 10, 90, 70}, false},
                    RectCase{"CopyDark", SdlRectBlend::Copy, {10, 8, 20, 58}, {0, 0, 160, 120}, false},
                    RectCase{"CopyBrightNearlyOpaque", SdlRectBlend::Copy, {255, 240, 200, 254}, {30, 40, 70, 30},
                             false},
                    RectCase{"CopyFaintPastTheEdge", SdlRectBlend::Copy, {200, 100, 0, 3}, {120, -10, 60, 50}, false},
                    RectCase{"CopyClipped", SdlRectBlend::Copy, {51, 64, 89, 242}, {5, 5, 150, 110}, true}),
    [](const testing::TestParamInfo<RectCase>& info) { return info.param.name; });

// Blits and fills kept in a list and played in bands of rows on threads
// against the same ones written one after another: the same pixels for any
// number of threads, wherever the ops and their clips fall against the bands.
struct ListCase {
    std::string name;
    // Kinds go round in sixes, so a count of 6 gives one op of each kind.
    int ops;
    // The ops' sizes, up to this many pixels each way.
    int size;
    // Each op first gets random values that suit Mixed, then the shape overwrites some of them. A
    // new shape has to change x, y, w, h or the clip before the fractional fill rectangle is
    // worked out from them.
    enum class Shape {
        Mixed,     // anywhere, each kind, past the edges too
        Tall,      // narrow ones over every row
        OneRow,    // one row high, or clipped to one row
        Stacked,   // all over the same few rows, blends on blends
        Clipped,   // each under a clip of its own, some empty
        OddFills,  // fills at fractions, far away, not numbers
    } shape;
};

class SdlBlitListTest : public testing::TestWithParam<ListCase> {};

// Makes the ops once, plays them straight onto one surface, then queues the same ops in a
// SdlBlitList for each thread count and compares. Both sides use our own routines, so a difference
// points to the list, its bands or its order and not to the blending arithmetic.
TEST_P(SdlBlitListTest, BandsOnThreadsGiveThePixelsOfPlayingInTurn) {
    const ListCase& c = GetParam();
    constexpr int kTall = 300;
    // Two pictures of different size and byte order take turns between ops, so an op played with
    // its neighbour's source shows. They live to the end of the test, past the last Play.
    const std::vector<uint32_t> argbPixels = Picture(53, 60, 21), abgrPixels = Picture(47, 33, 22);
    const SdlBlitSource argb(argbPixels.data(), 53, 60, 53, SdlBlitSource::Order::Argb);
    const SdlBlitSource abgr(abgrPixels.data(), 47, 33, 47, SdlBlitSource::Order::Abgr);
    // Plain numbers for one draw, kept so that it can be repeated on any target. Blits and
    // BlendRect use the whole-number rectangle, fills the fractional one.
    struct Op {
        // 0 is a plain blit, 1 a faded one, 2 a tinted and faded one, 3 a rectangle blend, 4 an
        // opaque fill and 5 a blended fill. Odd or even also decides which source a blit reads.
        int kind;
        int clip[4];
        int x, y, w, h, sx, sy;
        float fx, fy, fw, fh;
        uint8_t r, g, b, a;
    };
    // The seed comes from the case itself, 400 * 31 + 60 = 12460 for Mixed, so a failure repeats
    // with the same ops. Adding or moving a draw from the generator changes every op after it.
    std::mt19937 random(static_cast<unsigned>(c.ops * 31 + c.size));
    // Both ends are included: pick(-5, 20) has 26 outcomes. The upper end must not be below the
    // lower one, as a span of zero would divide by zero.
    auto pick = [&](int from, int to) { return from + static_cast<int>(random() % static_cast<unsigned>(to - from + 1)); };
    auto byte = [&] { return static_cast<uint8_t>(random()); };
    std::vector<Op> ops;
    for (int i = 0; i < c.ops; ++i) {
        Op op{};
        op.kind = i % 6;  // plain, faded and tinted blits; rectangle blends; fills
        op.clip[0] = 0, op.clip[1] = 0, op.clip[2] = kWidth, op.clip[3] = kTall;
        op.w = pick(1, c.size), op.h = pick(1, c.size);
        // Starts up to half the largest size before the window and as far as its end. An op at x =
        // 160 lies wholly outside and has to leave no trace.
        op.x = pick(-c.size / 2, kWidth), op.y = pick(-c.size / 2, kTall);
        // The source part may begin before the picture or run past it. From column 20 a width of
        // 60 would end at 80, while the wider picture has 53 columns.
        op.sx = pick(-5, 20), op.sy = pick(-5, 20);
        op.r = byte(), op.g = byte(), op.b = byte(), op.a = byte();
        // Full white at full alpha makes the blit plain. The next kind keeps its random alpha and
        // so only fades, and kind 2 keeps all four random values.
        if (op.kind == 0) op.r = op.g = op.b = op.a = 255;
        if (op.kind == 1) op.r = op.g = op.b = 255;
        switch (c.shape) {
            case ListCase::Shape::Mixed:
                break;
            case ListCase::Shape::Tall:
                // Starting at -10 at the earliest and 320 high, each op ends at row 310 or later,
                // so it crosses all 300 rows and therefore every band.
                op.y = pick(-10, 0), op.h = kTall + 20, op.w = pick(1, 6);
                break;
            case ListCase::Shape::OneRow:
                // Even ops are one row high. Odd ones keep their height but are clipped to their
                // middle row, clamped into the window: at y 290 and height 40 the middle is 310,
                // which becomes row 299.
                if (i % 2 == 0) op.h = 1;
                else op.clip[1] = std::clamp(op.y + op.h / 2, 0, kTall - 1), op.clip[3] = op.clip[1] + 1;
                break;
            case ListCase::Shape::Stacked:
                // Starting no later than row 130 and at least 20 high, the rectangles all meet
                // around rows 131 to 139. Blends on top of each other depend on their order, so an
                // op played out of turn shows here.
                op.y = pick(120, 130), op.x = pick(0, 20), op.w = pick(100, 140), op.h = pick(20, 40);
                break;
            case ListCase::Shape::Clipped:
                op.clip[0] = pick(0, kWidth), op.clip[1] = pick(0, kTall);
                // A width or height of 0 gives an empty clip. On every seventh op the width may go
                // down to -5, which puts the right end before the left one; nothing should be
                // drawn then either.
                op.clip[2] = op.clip[0] + pick(i % 7 == 0 ? -5 : 0, 90), op.clip[3] = op.clip[1] + pick(0, 120);
                // Keeps the clip inside the surface: one starting at 150 and 90 wide would end at
                // 240 and is cut to 160.
                op.clip[2] = std::min(op.clip[2], kWidth), op.clip[3] = std::min(op.clip[3], kTall);
                break;
            case ListCase::Shape::OddFills:
                op.kind = 4 + i % 2;
                break;
        }
        // Comes after the switch so that fills follow the rectangle the shape settled on. Up to
        // 0.99 is added to the corner, while the size is a little under or over a whole number, so
        // edges fall between pixels in many ways.
        op.fx = static_cast<float>(op.x) + static_cast<float>(pick(0, 99)) / 100.0f;
        op.fy = static_cast<float>(op.y) + static_cast<float>(pick(0, 99)) / 100.0f;
        op.fw = static_cast<float>(op.w) - 0.37f, op.fh = static_cast<float>(op.h) + 0.61f;
        if (c.shape == ListCase::Shape::OddFills) {
            // Not a number, and sizes far beyond the range of int, which can't be converted to one
            // without a check first. The last two values are small fractions, one negative, which
            // as a height gives an upside-down rectangle.
            const float odd[] = {std::nanf(""), 1e30f, -1e30f, 0.2f, -0.7f};
            // Steps of 5, 7 and 11 let the odd values occur alone and together: op 0 gets all
            // three, op 35 an odd x and y.
            if (i % 5 == 0) op.fx = odd[random() % 5];
            if (i % 7 == 0) op.fy = odd[random() % 5];
            if (i % 11 == 0) op.fh = odd[random() % 5];
        }
        ops.push_back(op);
    }
    // Shared by both ways of playing and pointed at each new surface in turn. The lambda below
    // refers to it, so targets made after a change write to the new surface.
    SdlFillTarget whole;
    auto under = [&](const Op& op) {
        SdlFillTarget t = whole;
        t.clipX0 = op.clip[0], t.clipY0 = op.clip[1], t.clipX1 = op.clip[2], t.clipY1 = op.clip[3];
        return t;
    };
    auto source = [&](const Op& op) -> const SdlBlitSource& { return op.kind % 2 == 0 ? argb : abgr; };

    testsupport::Surface expected = testsupport::Noise(kWidth, kTall, SDL_PIXELFORMAT_RGB888, 4);
    ASSERT_TRUE(whole.From(expected.get()));
    whole.clipX0 = 0, whole.clipY0 = 0, whole.clipX1 = kWidth, whole.clipY1 = kTall;
    for (const Op& op : ops) {
        const SdlFillTarget t = under(op);
        // The random alpha also picks the blend rule for kind 3, odd for Fill and even for Copy.
        // Kind 4 ignores it and passes 255 without blending. The queued loop below makes the same
        // choices and must be kept in step with this one.
        if (op.kind < 3)
            SdlBlitBlend(t, source(op), op.sx, op.sy, op.w, op.h, op.x, op.y, op.r, op.g, op.b, op.a);
        else if (op.kind == 3)
            SdlBlendRect(t, op.x, op.y, op.x + op.w, op.y + op.h, op.r, op.g, op.b, op.a,
                         op.a % 2 ? SdlRectBlend::Fill : SdlRectBlend::Copy);
        else
            SdlFillRect(t, op.fx, op.fy, op.fw, op.fh, op.r, op.g, op.b, op.kind == 4 ? 255 : op.a,
                        op.kind == 4 ? SdlFillBlend::None : SdlFillBlend::Blend);
    }

    // 0 means playing without a thread group. 1 goes through a ForkJoin that has a single thread,
    // so that path is tried apart from any sharing of work.
    for (int threads : {0, 1, 2, 3, 8}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        // Blends read what is under them, so each round needs the background afresh and not the
        // last round's result.
        testsupport::Surface actual = testsupport::Noise(kWidth, kTall, SDL_PIXELFORMAT_RGB888, 4);
        ASSERT_TRUE(whole.From(actual.get()));
        whole.clipX0 = 0, whole.clipY0 = 0, whole.clipX1 = kWidth, whole.clipY1 = kTall;
        SdlBlitList list;
        for (const Op& op : ops) {
            const SdlFillTarget t = under(op);
            if (op.kind < 3)
                list.Blit(t, source(op), op.sx, op.sy, op.w, op.h, op.x, op.y, op.r, op.g, op.b, op.a);
            else if (op.kind == 3)
                list.BlendRect(t, op.x, op.y, op.x + op.w, op.y + op.h, op.r, op.g, op.b, op.a,
                               op.a % 2 ? SdlRectBlend::Fill : SdlRectBlend::Copy);
            else
                list.FillRect(t, op.fx, op.fy, op.fw, op.fh, op.r, op.g, op.b, op.kind == 4 ? 255 : op.a,
                              op.kind == 4 ? SdlFillBlend::None : SdlFillBlend::Blend);
        }
        if (threads == 0) {
            list.Play(nullptr);
        } else {
            // Made anew for each count and alive until Play has returned.
            ForkJoin group(threads);
            list.Play(&group);
        }
        // Playing has to use the ops up, or a list used again would draw them twice.
        EXPECT_TRUE(list.Empty());
        EXPECT_TRUE(testsupport::SamePixels(expected.get(), actual.get(), "in turn", "played"));
    }
}

// TooLittleForBands has six ops of at most 20 pixels each way, around 2400 pixels in all. The
// other cases have from 120 to 400 ops, so the same comparison covers both little and much work.
INSTANTIATE_TEST_SUITE_P(Cases, SdlBlitListTest,
                         testing::Values(ListCase{"Mixed", 400, 60, ListCase::Shape::Mixed},
                                         ListCase{"TooLittleForBands", 6, 20, ListCase::Shape::Mixed},
                                         ListCase{"TallOverEveryBand", 120, 40, ListCase::Shape::Tall},
                                         ListCase{"OneRowHighOrClippedToOne", 300, 70, ListCase::Shape::OneRow},
                                         ListCase{"StackedOnAFewRows", 200, 40, ListCase::Shape::Stacked},
                                         ListCase{"EachUnderItsOwnClip", 300, 80, ListCase::Shape::Clipped},
                                         ListCase{"FillsAtFractionsFarAwayOrNotNumbers", 300, 60,
                                                  ListCase::Shape::OddFills}),
                         [](const testing::TestParamInfo<ListCase>& info) { return info.param.name; });

// Through the painter: an image drawn with its pixels given comes out as the
// renderer draws it alone, wherever the quad falls (the renderer cuts its
// corners to whole pixels, copies unscaled only at its own size, clips).
struct QuadCase {
    std::string name;
    // Where the texture and its matching pixels come from: made by the test in one of two byte
    // orders, or handed out in pairs by the texture cache or the text drawer.
    enum class Source { Argb, Abgr, Cached, Text } source;
    // With w 0 the height given here is ignored too, and the picture's own is used for both.
    float x, y, w, h;  // w 0: the picture's own width and height
    Color tint;
    SdlUv uv;
    bool clipped;
};

class SdlPainterBlitTest : public testing::TestWithParam<QuadCase> {
protected:
    // The order matters, because the text drawer, painter and cache are given the window's
    // renderer and the drawer also needs open fonts. A failed ASSERT here keeps the test body from
    // running, so without a Japanese font none of these tests run, even those that draw no text.
    // SameFrame counts on the width of 200.
    void SetUp() override {
        SdlWindowOptions options;
        options.offscreen = true;
        options.screenWidth = 200;
        options.screenHeight = 160;
        ASSERT_TRUE(window.Open(options)) << window.Error();
        ASSERT_TRUE(fonts.Open()) << "no Japanese font installed";
        text = std::make_unique<SdlTextDrawer>(window.Renderer(), fonts);
        painter = std::make_unique<SdlPainter>(window.Renderer(), *text);
        cache = std::make_unique<SdlTextureCache>(window.Renderer());
    }
    void TearDown() override {
        // Runs before the members are destroyed, so the renderer that made the texture still
        // exists. Only textures a test created itself are kept in this field; those from the cache
        // or the text drawer are not and must not be freed here.
        if (texture) SDL_DestroyTexture(texture);
    }
    // Small fills in many colours, some see-through, so every blend shows.
    void Background() {
        // Seeded anew on every call, so the two frames a test compares have the same background.
        std::mt19937 random(9);
        for (int i = 0; i < 120; ++i) {
            const float x = static_cast<float>(random() % 200), y = static_cast<float>(random() % 160);
            const float w = static_cast<float>(4 + random() % 40), h = static_cast<float>(4 + random() % 40);
            const auto channel = [&] { return static_cast<float>(random() % 256) / 255.0f; };
            // Every third fill draws an alpha as well. The compiler may evaluate the channel calls
            // in an order of its own, which does no harm: both frames come from this same code.
            const Color c(channel(), channel(), channel(), i % 3 == 0 ? channel() : 1.0f);
            // Corners go bottom left, top left, top right, bottom right, with y growing downwards.
            // Each quad in these tests that isn't turned follows this order.
            painter->FillQuad({SdlPoint{x, y + h}, SdlPoint{x, y}, SdlPoint{x + w, y}, SdlPoint{x + w, y + h}}, c);
        }
    }

    // Declared first so that it is destroyed last, after the cache, painter and text drawer that
    // were given its renderer.
    SdlWindow window;
    SdlFonts fonts;
    std::unique_ptr<SdlTextDrawer> text;
    std::unique_ptr<SdlPainter> painter;
    std::unique_ptr<SdlTextureCache> cache;
    SDL_Texture* texture = nullptr;
};

// Draws the same frame twice, changing only whether the painter is given the pixels. Without them
// it has nothing but the texture to draw from, which makes the renderer's result the expected one.
TEST_P(SdlPainterBlitTest, DrawsTheRenderersPixels) {
    const QuadCase& c = GetParam();
    constexpr int kPicture = 41;
    SDL_Texture* drawn = nullptr;
    const SdlBlitSource* pixels = nullptr;
    // These two keep the pixels and the engine texture alive past the switch, since the pointers
    // drawn from later don't own anything.
    std::shared_ptr<SdlBlitSource> own;
    std::shared_ptr<Texture> asset;
    int width = kPicture, height = kPicture;
    switch (c.source) {
        case QuadCase::Source::Argb:
        case QuadCase::Source::Abgr: {
            const bool argb = c.source == QuadCase::Source::Argb;
            const std::vector<uint32_t> picture = Picture(kPicture, kPicture, 3);
            texture = SDL_CreateTexture(window.Renderer(), argb ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_ABGR8888,
                                        SDL_TEXTUREACCESS_STATIC, kPicture, kPicture);
            ASSERT_NE(texture, nullptr);
            SDL_UpdateTexture(texture, nullptr, picture.data(), kPicture * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            own = std::make_shared<SdlBlitSource>(picture.data(), kPicture, kPicture, kPicture,
                                                  argb ? SdlBlitSource::Order::Argb : SdlBlitSource::Order::Abgr);
            drawn = texture, pixels = own.get();
            break;
        }
        case QuadCase::Source::Cached: {
            // Engine pixels, rows from the bottom: the cache turns them over.
            const std::vector<uint32_t> picture = Picture(kPicture, kPicture + 3, 4);
            // Takes each number apart from its lowest byte up, so 0x80402010 becomes 10 20 40 80
            // in hex. The top byte lands last, as alpha, which keeps the picture's clear and
            // opaque runs.
            std::vector<uint8_t> rgba(picture.size() * 4);
            for (size_t i = 0; i < picture.size(); ++i)
                for (int k = 0; k < 4; ++k) rgba[i * 4 + static_cast<size_t>(k)] = static_cast<uint8_t>(picture[i] >> (8 * k));
            asset = std::make_shared<Texture>("Sprite/Test/blit", kPicture, kPicture + 3, Color::White());
            ASSERT_TRUE(asset->SetPixels(kPicture, kPicture + 3, std::move(rgba)));
            drawn = cache->Get(asset), pixels = cache->Pixels(asset);
            // The picture is 41 by 44. Left at 41, the quad would squeeze it and the unscaled
            // cases would no longer be unscaled.
            height = kPicture + 3;
            break;
        }
        case QuadCase::Source::Text: {
            // Outline and shadow are partly see-through, which adds soft pixels of several alphas
            // around the letters. The size is known only once the text is drawn, so it is read
            // from the image.
            SdlTextStyle style;
            style.pixelSize = 22;
            style.outline = true;
            style.outlineWidth = 2;
            style.outlineColor = Color(0.1f, 0.2f, 0.6f, 0.8f);
            style.shadow = true;
            style.shadowDx = 2, style.shadowDy = 3;
            style.shadowColor = Color(0, 0, 0, 0.5f);
            const SdlTextImage& image = text->Get({TextRun{"Floor 12 ダンジョン", Color(1, 0.9f, 0.5f, 1)}}, style);
            drawn = image.texture, pixels = image.pixels.get();
            width = image.width, height = image.height;
            break;
        }
    }
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(pixels, nullptr);
    const float w = c.w > 0 ? c.w : static_cast<float>(width), h = c.w > 0 ? c.h : static_cast<float>(height);
    const SdlQuad quad{SdlPoint{c.x, c.y + h}, SdlPoint{c.x, c.y}, SdlPoint{c.x + w, c.y}, SdlPoint{c.x + w, c.y + h}};
    // Builds the whole frame afresh, since a blended quad depends on what lies under it. The clip
    // is popped again so that the second frame doesn't begin under it.
    auto draw = [&](const SdlBlitSource* given) {
        window.BeginFrame();
        Background();
        if (c.clipped) painter->PushClip(30.5f, 20.0f, 150.0f, 101.5f);
        painter->DrawQuad(quad, drawn, c.uv, c.tint, given);
        if (c.clipped) painter->PopClip();
        return window.ReadFrame();
    };
    const auto expected = draw(nullptr);
    const auto actual = draw(pixels);
    ASSERT_TRUE(expected && actual);
    ASSERT_EQ(expected->rgba.size(), actual->rgba.size());
    EXPECT_TRUE(SameFrame(expected->rgba, actual->rgba));
}

// The copy is really the direct one: pixels of another picture given for
// the texture are the ones that show.
TEST_F(SdlPainterBlitTest, TheGivenPixelsAreTheOnesDrawn) {
    constexpr int kPicture = 16;
    // Opaque red and opaque green. If the painter ignored the given pixels, every comparison with
    // the renderer would still pass; here it would show red.
    const std::vector<uint32_t> red(kPicture * kPicture, 0xffff0000u), green(kPicture * kPicture, 0xff00ff00u);
    texture = SDL_CreateTexture(window.Renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPicture, kPicture);
    ASSERT_NE(texture, nullptr);
    SDL_UpdateTexture(texture, nullptr, red.data(), kPicture * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const SdlBlitSource other(green.data(), kPicture, kPicture, kPicture, SdlBlitSource::Order::Argb);
    window.BeginFrame();
    painter->DrawQuad({SdlPoint{10, 26}, SdlPoint{10, 10}, SdlPoint{26, 10}, SdlPoint{26, 26}}, texture, SdlUv{},
                      Color(1, 1, 1, 1), &other);
    const auto frame = window.ReadFrame();
    ASSERT_TRUE(frame);
    // Pixel 18, 18, well inside the square from 10 to 26. With four bytes to a pixel it starts at
    // (18 * 200 + 18) * 4 = 14472, red first and green next.
    const size_t at = (static_cast<size_t>(18) * frame->width + 18) * 4;
    EXPECT_EQ(frame->rgba[at], 0);
    EXPECT_EQ(frame->rgba[at + 1], 255);
    // Scaled too (a stretch of the given pixels), batched or not.
    for (bool batched : {false, true}) {
        window.BeginFrame();
        if (batched) painter->BeginBatch();
        // Now 30 by 26 pixels for a 16 by 16 picture, so it has to be stretched, and pixel 18, 18
        // is still inside.
        painter->DrawQuad({SdlPoint{10, 36}, SdlPoint{10, 10}, SdlPoint{40, 10}, SdlPoint{40, 36}}, texture, SdlUv{},
                          Color(1, 1, 1, 1), &other);
        // The batch has to end before the frame is read, as that is when the kept draws are
        // written.
        if (batched) painter->EndBatch();
        const auto scaled = window.ReadFrame();
        ASSERT_TRUE(scaled);
        EXPECT_EQ(scaled->rgba[at], 0) << batched;
        EXPECT_EQ(scaled->rgba[at + 1], 255) << batched;
    }
}

const Color kWhite(1, 1, 1, 1);

// A scaled copy blended from a stretch kept between frames: drawn again
// while its pixels, size or part change (a new picture may come at the
// same address), each frame, batched or not, is the renderer's own.
TEST_F(SdlPainterBlitTest, AKeptStretchGivesWayWhenItsPixelsSizeOrPartChange) {
    const testsupport::ScopedFillThreads threads(3);
    constexpr int kW = 32, kH = 40;
    // Replacing the value inside the optional builds the new source in the same storage, so its
    // address stays the same. A kept stretch recognised by address alone would show the old
    // picture.
    std::optional<SdlBlitSource> pixels;
    auto use = [&](unsigned seed, Uint32 format, SdlBlitSource::Order order) {
        const std::vector<uint32_t> picture = Picture(kW, kH, seed);
        if (texture) SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(window.Renderer(), format, SDL_TEXTUREACCESS_STATIC, kW, kH);
        ASSERT_NE(texture, nullptr);
        SDL_UpdateTexture(texture, nullptr, picture.data(), kW * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        pixels.emplace(picture.data(), kW, kH, kW, order);
    };
    // Each row keeps part of the one before: only the tint changes in frame 1, only the picture's
    // pixels and tint in frame 2, the place and size in 3, the part and tint in 4. Frame 6 repeats
    // frame 5 inside a batch.
    const struct {
        // The first row can't be 0, because the texture and pixels are first made by a seed. With
        // 0 the format and order of the row aren't read.
        unsigned seed;  // 0: the picture as it was
        Uint32 format;
        SdlBlitSource::Order order;
        float x, y, w, h;
        SdlUv uv;
        Color tint;
        bool batched;
    } frames[] = {
        {5, SDL_PIXELFORMAT_ARGB8888, SdlBlitSource::Order::Argb, 40, 50, 32, 26, {}, kWhite, true},
        {0, SDL_PIXELFORMAT_ARGB8888, SdlBlitSource::Order::Argb, 40, 50, 32, 26, {}, Color(1, 1, 1, 0.4f), true},
        {6, SDL_PIXELFORMAT_ARGB8888, SdlBlitSource::Order::Argb, 40, 50, 32, 26, {}, kWhite, true},
        {0, SDL_PIXELFORMAT_ARGB8888, SdlBlitSource::Order::Argb, 12.7f, 90.2f, 48, 39, {}, kWhite, true},
        {0, SDL_PIXELFORMAT_ARGB8888, SdlBlitSource::Order::Argb, 12.7f, 90.2f, 48, 39, {0.25f, 0.25f, 1, 0.75f},
         Color(0.5f, 1, 0.2f, 0.9f), true},
        {7, SDL_PIXELFORMAT_ABGR8888, SdlBlitSource::Order::Abgr, 100, 20, 61, 45, {}, kWhite, false},
        {0, SDL_PIXELFORMAT_ABGR8888, SdlBlitSource::Order::Abgr, 100, 20, 61, 45, {}, kWhite, true},
        {8, SDL_PIXELFORMAT_ABGR8888, SdlBlitSource::Order::Abgr, 100, 20, 61, 45, {}, Color(1, 1, 1, 0.7f), false},
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const auto& f = frames[i];
        if (f.seed != 0) use(f.seed, f.format, f.order);
        const SdlQuad quad{SdlPoint{f.x, f.y + f.h}, SdlPoint{f.x, f.y}, SdlPoint{f.x + f.w, f.y},
                           SdlPoint{f.x + f.w, f.y + f.h}};
        auto draw = [&](const SdlBlitSource* given) {
            window.BeginFrame();
            // Opened before the background, so that everything in the frame shares one batch and
            // the stretched copy has to take its place between the fills.
            if (f.batched) painter->BeginBatch();
            Background();
            painter->DrawQuad(quad, texture, f.uv, f.tint, given);
            // A quarter-strength fill over the whole window, drawn last. Were the copy written
            // after it, the copy's pixels would miss this tint.
            painter->FillQuad({SdlPoint{0, 160}, SdlPoint{0, 0}, SdlPoint{200, 0}, SdlPoint{200, 160}},
                              Color(0.1f, 0.1f, 0.3f, 0.25f));
            if (f.batched) painter->EndBatch();
            return window.ReadFrame();
        };
        const auto expected = draw(nullptr);
        const auto actual = draw(&*pixels);
        ASSERT_TRUE(expected && actual);
        EXPECT_TRUE(SameFrame(expected->rgba, actual->rgba));
    }
}

// A batch keeps the painter's own copies and fills and writes them in bands
// on threads: the picture drawn in turn, with the renderer's own draws
// (scaled copies, turned quads) among them in their places, and clips.
TEST_F(SdlPainterBlitTest, ABatchGivesThePictureOfDrawingInTurn) {
    // The painter was already made in SetUp, so the count has to take effect on one that exists.
    // The last check of the test confirms that it did.
    const testsupport::ScopedFillThreads threads(3);
    constexpr int kPicture = 41;
    const std::vector<uint32_t> picture = Picture(kPicture, kPicture, 3);
    texture = SDL_CreateTexture(window.Renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPicture,
                                kPicture);
    ASSERT_NE(texture, nullptr);
    SDL_UpdateTexture(texture, nullptr, picture.data(), kPicture * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const SdlBlitSource pixels(picture.data(), kPicture, kPicture, kPicture, SdlBlitSource::Order::Argb);
    SdlTextStyle style;
    style.pixelSize = 20;
    style.outline = true;
    style.outlineWidth = 2;
    style.outlineColor = Color(0.1f, 0.2f, 0.6f, 0.8f);
    const SdlTextImage& words = text->Get({TextRun{"HP 100/100 ダンジョン", Color(1, 0.9f, 0.5f, 1)}}, style);
    ASSERT_NE(words.texture, nullptr);
    auto box = [](float x, float y, float w, float h) {
        return SdlQuad{SdlPoint{x, y + h}, SdlPoint{x, y}, SdlPoint{x + w, y}, SdlPoint{x + w, y + h}};
    };
    const float side = static_cast<float>(kPicture);
    // One list of draws for both ways, so the frames can differ only through batching.
    auto draw = [&](bool batched) {
        window.BeginFrame();
        if (batched) painter->BeginBatch();
        Background();
        for (int i = 0; i < 12; ++i) {
            // The steps scatter the copies over the window and past its edges: the first starts at
            // -10.5, -8, and the sixth at 74.5, 137 runs below the bottom row at 159.
            const float x = static_cast<float>(i * 17 % 180) - 10.5f, y = static_cast<float>(i * 29 % 150) - 8.0f;
            painter->DrawQuad(box(x, y, side, side), texture, SdlUv{}, i % 3 ? kWhite : Color(1, 0.5f, 1, 0.8f),
                              &pixels);
        }
        painter->DrawQuad(box(5, 100, static_cast<float>(words.width), static_cast<float>(words.height)),
                          words.texture, SdlUv{}, kWhite, words.pixels.get());
        painter->PushClip(30.5f, 20.0f, 150.0f, 101.5f);
        painter->FillQuad(box(20, 10, 120, 90), Color(0.2f, 0.7f, 0.1f, 0.6f));
        // A second clip inside the first. The text after the first PopClip is under the outer clip
        // again, so a kept op needs the clip that held when it was drawn and not the one at the
        // end of the batch.
        painter->PushClip(60.0f, 0.0f, 200.0f, 70.0f);
        painter->DrawQuad(box(50, 40, side, side), texture, SdlUv{}, Color(1, 1, 1, 0.5f), &pixels);
        painter->PopClip();
        painter->DrawQuad(box(10, 75, static_cast<float>(words.width), static_cast<float>(words.height)),
                          words.texture, SdlUv{}, Color(1, 1, 1, 0.7f), words.pixels.get());
        painter->PopClip();
        // The renderer's own: a scaled copy and a turned quad, then ours again over them.
        painter->DrawQuad(box(70, 60, 60, 33), texture, SdlUv{}, kWhite, &pixels);
        // A square standing on its corner, centred on 130, 100. The copies before and after
        // overlap it, so it shows if a draw by the renderer and the kept ops swap places.
        painter->FillQuad({SdlPoint{100, 100}, SdlPoint{130, 70}, SdlPoint{160, 100}, SdlPoint{130, 130}},
                          Color(0.9f, 0.1f, 0.3f, 0.7f));
        painter->DrawQuad(box(110, 80, side, side), texture, SdlUv{}, kWhite, &pixels);
        // The two strips cross at 90, 140, where the faint white has to lie over the opaque black,
        // so order counts within one call too.
        painter->FillQuads({box(0, 140, 200, 6), box(90, 0, 4, 160)},
                           {Color(0, 0, 0, 1), Color(1, 1, 1, 0.3f)});
        // From -5, -5 to 205, 165, it covers all of the window and goes past each edge.
        painter->FillQuad(box(-5, -5, 210, 170), Color(0.1f, 0.1f, 0.3f, 0.25f));
        if (batched) painter->EndBatch();
        return window.ReadFrame();
    };
    const auto inTurn = draw(false);
    const auto batched = draw(true);
    ASSERT_TRUE(inTurn && batched);
    ASSERT_EQ(inTurn->rgba.size(), batched->rgba.size());
    EXPECT_TRUE(SameFrame(inTurn->rgba, batched->rgba));
    // Equal pictures would say nothing about threads if the painter had worked with another number
    // of them.
    EXPECT_EQ(painter->FillThreads().Threads(), 3);
}

// Corners such as 20.6, 30.4 check the cut to whole pixels at the picture's own size. The scaled
// cases grow both ways, shrink both ways (23 by 35.5 from 41 by 41) or do one of each (60 by 33).
// At 170, -10 a quad 52 by 61 passes the right edge at 200 and the top.
INSTANTIATE_TEST_SUITE_P(
    Cases, SdlPainterBlitTest,
    testing::Values(QuadCase{"ArgbOnWholePixels", QuadCase::Source::Argb, 20, 30, 0, 0, kWhite, {}, false},
                    QuadCase{"AbgrBetweenPixels", QuadCase::Source::Abgr, 20.6f, 30.4f, 0, 0, kWhite, {}, false},
                    QuadCase{"ArgbFadedAndTinted", QuadCase::Source::Argb, 50, 40, 0, 0, Color(0.8f, 1, 0.3f, 0.7f),
                             {}, false},
                    QuadCase{"AbgrPastTheEdges", QuadCase::Source::Abgr, -12.5f, 140.2f, 0, 0, kWhite, {}, false},
                    QuadCase{"ArgbClipped", QuadCase::Source::Argb, 120.3f, 80, 0, 0, Color(1, 1, 1, 0.9f), {}, true},
                    QuadCase{"ArgbScaledIsTheRenderersOwn", QuadCase::Source::Argb, 20, 20, 60, 33, kWhite, {}, false},
                    QuadCase{"AbgrShrunkFadedAndTinted", QuadCase::Source::Abgr, 60.6f, 30.2f, 23, 35.5f,
                             Color(0.6f, 1, 0.8f, 0.5f), {}, false},
                    QuadCase{"ArgbScaledUnderAClip", QuadCase::Source::Argb, 20, 15, 70, 50, kWhite, {}, true},
                    QuadCase{"ArgbScaledPastTheEdge", QuadCase::Source::Argb, 170, -10, 52, 61, kWhite, {}, false},
                    QuadCase{"CachedScaledEnginePicture", QuadCase::Source::Cached, 5, 70, 30, 30, kWhite, {}, false},
                    QuadCase{"TextScaled", QuadCase::Source::Text, 5, 60, 150, 20, kWhite, {}, false},
                    QuadCase{"AbgrPartOfThePicture", QuadCase::Source::Abgr, 70, 60, 21.3f, 10.9f, kWhite,
                             {0.25f, 0.25f, 0.75f, 0.5f}, false},
                    QuadCase{"CachedEnginePicture", QuadCase::Source::Cached, 33.5f, 12.25f, 0, 0, kWhite, {}, false},
                    QuadCase{"CachedFaded", QuadCase::Source::Cached, 90, 70, 0, 0, Color(1, 1, 1, 0.5f), {}, true},
                    QuadCase{"TextWithItsEffects", QuadCase::Source::Text, 5, 60, 0, 0, kWhite, {}, false},
                    QuadCase{"TextFadingUnderAClip", QuadCase::Source::Text, 10, 50, 0, 0, Color(1, 1, 1, 0.4f), {},
                             true}),
    [](const testing::TestParamInfo<QuadCase>& info) { return info.param.name; });

}  // namespace
}  // namespace platform
