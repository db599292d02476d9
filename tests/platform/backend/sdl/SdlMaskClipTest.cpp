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

}  // namespace
}  // namespace platform
