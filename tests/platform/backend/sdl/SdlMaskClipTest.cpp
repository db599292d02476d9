// Triangles cut by mask outlines: what lies under some mask and what under
// none, by the areas of the pieces, and a triangle wholly under a mask or
// wholly beside every mask handed back corner for corner.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlMaskClip.h"

namespace platform {
namespace {

SdlPolygon Square(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

float PieceArea(const SdlPoint* p, size_t n) {
    float sum = 0.0f;
    for (size_t i = 0; i < n; ++i) sum += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
    return std::fabs(sum) * 0.5f;
}

float TotalArea(const SdlPieces& pieces) {
    float total = 0.0f;
    size_t start = 0;
    for (size_t size : pieces.sizes) {
        total += PieceArea(pieces.points.data() + start, size);
        start += size;
    }
    EXPECT_EQ(start, pieces.points.size());
    return total;
}

bool IsTheTriangle(const SdlPieces& pieces, const SdlPoint* triangle) {
    if (pieces.sizes != std::vector<size_t>{3}) return false;
    for (int k = 0; k < 3; ++k)
        if (pieces.points[k].x != triangle[k].x || pieces.points[k].y != triangle[k].y) return false;
    return true;
}

enum class Whole { No, Inside, Outside };

struct Case {
    std::string name;
    std::vector<SdlPolygon> masks;
    std::vector<SdlPoint> triangle;
    float inside;   // area of the pieces under some mask (twice where two masks overlap)
    float outside;  // area of the pieces under none
    Whole whole;    // which rule hands the triangle back as it is
};

class SdlMaskClipTest : public testing::TestWithParam<Case> {};

TEST_P(SdlMaskClipTest, CutsTheTriangleByTheMasks) {
    const Case& c = GetParam();
    SdlMaskClip clip;
    clip.SetMasks(c.masks);
    // A triangle clipped before leaves nothing behind in the kept buffers.
    const SdlPoint other[3] = {{1, 1}, {200, 3}, {4, 150}};
    clip.Inside(other);
    clip.Outside(other);

    const SdlPieces& inside = clip.Inside(c.triangle.data());
    EXPECT_NEAR(TotalArea(inside), c.inside, 1e-3f);
    EXPECT_EQ(IsTheTriangle(inside, c.triangle.data()), c.whole == Whole::Inside);
    const SdlPieces& outside = clip.Outside(c.triangle.data());
    EXPECT_NEAR(TotalArea(outside), c.outside, 1e-3f);
    EXPECT_EQ(IsTheTriangle(outside, c.triangle.data()), c.whole == Whole::Outside);
}

const SdlPolygon kLeft = Square(0, 0, 10, 10), kRight = Square(5, 0, 15, 10);
const SdlPolygon kDiamond = {{30, 0}, {35, 5}, {30, 10}, {25, 5}};

INSTANTIATE_TEST_SUITE_P(
    Masks, SdlMaskClipTest,
    testing::Values(
        Case{"WhollyUnderAMask", {kLeft}, {{1, 1}, {9, 1}, {1, 9}}, 32.0f, 0.0f, Whole::Inside},
        // Corners on an edge are on the inner side: the triangle is not cut.
        Case{"CornersOnAMaskEdge", {kLeft}, {{0, 1}, {9, 1}, {0, 9}}, 36.0f, 0.0f, Whole::Inside},
        Case{"WhollyBesideTheMasks", {kLeft, kDiamond}, {{20, 20}, {28, 20}, {20, 28}}, 0.0f, 32.0f, Whole::Outside},
        // Legs of 10 and 8; past x = 10 lies a triangle of legs 5 and 4.
        Case{"AcrossAMaskEdge", {kLeft}, {{5, 1}, {15, 1}, {5, 9}}, 30.0f, 10.0f, Whole::No},
        Case{"AcrossTheEdgeOfAClockwiseMask",
             {SdlPolygon(kLeft.rbegin(), kLeft.rend())},
             {{5, 1}, {15, 1}, {5, 9}},
             30.0f,
             10.0f,
             Whole::No},
        // Legs of 10 and 6 (30): 28.8 of it left of x = 10, 14.7 right of x = 5, none under neither.
        Case{"UnderTwoOverlappingMasks", {kLeft, kRight}, {{2, 2}, {12, 2}, {2, 8}}, 43.5f, 0.0f, Whole::No},
        // In the corner of the diamond's bounding box, outside the diamond.
        Case{"InTheBoxOfAMaskOnly", {kDiamond}, {{25.5f, 0.2f}, {27, 0.2f}, {25.5f, 1.5f}}, 0.0f, 0.975f,
             Whole::Outside},
        Case{"UnderAMaskOfNoArea", {{{0, 0}, {10, 10}, {20, 20}, {5, 5}}}, {{1, 1}, {9, 1}, {1, 9}}, 0.0f, 32.0f,
             Whole::Outside},
        Case{"NoMasks", {}, {{1, 1}, {9, 1}, {1, 9}}, 0.0f, 32.0f, Whole::Outside}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

bool SamePieces(const SdlPieces& a, const SdlPieces& b) {
    if (a.sizes != b.sizes || a.points.size() != b.points.size()) return false;
    auto same = [](float x, float y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    for (size_t i = 0; i < a.points.size(); ++i)
        if (!same(a.points[i].x, b.points[i].x) || !same(a.points[i].y, b.points[i].y)) return false;
    return true;
}

// A mask edge from a to b, and a point whose true side is the inner one while
// the test in floats finds it a rounding outside (found by search).
const SdlPoint kEdgeFrom{478.694946f, 57.0140724f}, kEdgeTo{353.994568f, 175.995468f};
const SdlPoint kRoundedOut{405.120483f, 127.214279f};
// The mask beyond that edge: the edge and its copy moved inwards by its length.
const SdlPolygon kSlanted = {kEdgeFrom, kEdgeTo, {kEdgeTo.x - 118.980900f, kEdgeTo.y - 124.700378f},
                             {kEdgeFrom.x - 118.980900f, kEdgeFrom.y - 124.700378f}};

// Triangles clipped after Focus on their corners come out as a clip that was
// never focused cuts them, piece for piece.
TEST(SdlMaskClipFocusTest, FocusedTrianglesGetTheSamePieces) {
    const SdlPoint p = kRoundedOut;
    const float nan = std::nanf("");
    struct FocusCase {
        const char* name;
        std::vector<SdlPolygon> masks;
        std::vector<SdlPoint> focus;      // corners given to Focus
        std::vector<SdlPoint> triangles;  // clipped one after another
        bool wholeFirst;                  // the first triangle comes back whole (under one mask)
        const char* fault;
    };
    const FocusCase cases[] = {
        {"the box under a mask", {kLeft, kDiamond}, {}, {{1, 1}, {9, 1}, {1, 9}, {2, 2}, {8, 3}, {3, 8}}, true,
         "a mask beside the box, or the one holding it, tried wrongly"},
        {"the box under two overlapping masks, a triangle across an edge",
         {kLeft, kRight},
         {},
         {{6, 1}, {9, 1}, {6, 9}, {2, 2}, {12, 2}, {2, 8}},
         false,
         "a mask that holds only part of the box taken as holding all of it"},
        {"a corner a rounding outside the edge", {kSlanted}, {},
         {p, {p.x - 10.0f, p.y - 2.0f}, {p.x - 2.0f, p.y - 10.0f}}, false,
         "the box's own test without room for the rounding of the triangle's"},
        {"a triangle beyond the focus box", {kLeft, kRight, kDiamond}, {{1, 1}, {4, 1}, {1, 4}},
         {{1, 1}, {4, 1}, {1, 4}, {8, 2}, {31, 5}, {12, 9}}, true,
         "a triangle out of the box tried against the box's masks only"},
        {"an undefined corner", {kLeft}, {}, {{1, 1}, {9, 1}, {1, 9}, {1, 1}, {9, 1}, {nan, 9}}, true,
         "an undefined corner taken as inside the box"},
    };
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.fault);
        SdlMaskClip focused, plain;
        focused.SetMasks(c.masks);
        plain.SetMasks(c.masks);
        const std::vector<SdlPoint>& focus = c.focus.empty() ? c.triangles : c.focus;
        focused.Focus(focus.data(), focus.size());
        for (size_t i = 0; i + 2 < c.triangles.size(); i += 3) {
            if (i == 0) {
                EXPECT_EQ(IsTheTriangle(plain.Inside(&c.triangles[i]), &c.triangles[i]), c.wholeFirst);
            }
            for (bool replace : {false, true}) {
                EXPECT_TRUE(
                    SamePieces(focused.Inside(&c.triangles[i], replace), plain.Inside(&c.triangles[i], replace)))
                    << "triangle " << i / 3 << (replace ? ", replacing" : "");
            }
        }
        // New masks forget the focus.
        focused.SetMasks(c.masks);
        EXPECT_TRUE(SamePieces(focused.Inside(&c.triangles[0]), plain.Inside(&c.triangles[0])));
    }
}

// A triangle that replaces what it covers is given whole once however many
// masks hold it; what a mask cuts off it is still given, and a see-through
// one is given under every mask.
TEST(SdlMaskClipFocusTest, AReplacingTriangleIsGivenWholeOnce) {
    const SdlPolygon kWide = Square(-5, -5, 20, 20);
    struct ReplaceCase {
        const char* name;
        std::vector<SdlPolygon> masks;
        std::vector<SdlPoint> triangle;
        std::vector<size_t> replacing, blending;  // the pieces' sizes
    };
    const ReplaceCase cases[] = {
        {"under two masks", {kLeft, kWide}, {{1, 1}, {9, 1}, {1, 9}}, {3}, {3, 3}},
        {"under one, across another's edge, under a third",
         {kLeft, kRight, kWide},
         {{1, 1}, {9, 1}, {9, 8}},
         {3, 4},
         {3, 4, 3}},
        {"across an edge, then under a mask", {kRight, kLeft}, {{1, 1}, {9, 1}, {9, 8}}, {4, 3}, {4, 3}},
        // Not held by the first one's box with room, yet cut by none of its edges.
        {"corners on one's edge, under another", {kLeft, kWide}, {{0, 1}, {9, 1}, {0, 9}}, {3}, {3, 3}},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        SdlMaskClip clip;
        clip.SetMasks(c.masks);
        for (bool focus : {false, true}) {
            if (focus) clip.Focus(c.triangle.data(), 3);
            EXPECT_EQ(clip.Inside(c.triangle.data(), true).sizes, c.replacing) << "replacing, focused " << focus;
            EXPECT_EQ(clip.Inside(c.triangle.data(), false).sizes, c.blending) << "blending, focused " << focus;
        }
    }
}

}  // namespace
}  // namespace platform
