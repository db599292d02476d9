#include "platform/backend/sdl/SdlMaskClip.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

float Cross(const SdlPoint& a, const SdlPoint& b, const SdlPoint& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

float Area(const SdlPolygon& poly) {
    float sum = 0.0f;
    for (size_t i = 0; i < poly.size(); ++i) {
        const SdlPoint& a = poly[i];
        const SdlPoint& b = poly[(i + 1) % poly.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return 0.5f * sum;
}

// Keeps the part of the polygon on the left of a -> b (or on its right when `keepRight`).
SdlPolygon ClipHalf(const SdlPolygon& poly, const SdlPoint& a, const SdlPoint& b, bool keepRight) {
    SdlPolygon out;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const SdlPoint& p = poly[i];
        const SdlPoint& q = poly[(i + 1) % n];
        float dp = Cross(a, b, p), dq = Cross(a, b, q);
        if (keepRight) dp = -dp, dq = -dq;
        if (dp >= 0) out.push_back(p);
        if ((dp >= 0) != (dq >= 0)) {
            const float t = dp / (dp - dq);
            out.push_back(SdlPoint{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
        }
    }
    return out;
}

bool Tiny(const SdlPolygon& poly) {
    return poly.size() < 3 || std::fabs(Area(poly)) < 0.01f;
}

}  // namespace

void SdlMaskClip::SetMasks(std::vector<SdlPolygon> masks) {
    _masks.clear();
    _boxes.clear();
    for (SdlPolygon& m : masks) {
        if (Tiny(m)) continue;
        // Counter-clockwise (positive area), so "inside" is the left of each edge.
        if (Area(m) < 0) std::reverse(m.begin(), m.end());
        Box box{m[0].x, m[0].y, m[0].x, m[0].y};
        for (const SdlPoint& p : m)
            box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
        _boxes.push_back(box);
        _masks.push_back(std::move(m));
    }
}

std::vector<SdlPolygon> SdlMaskClip::Inside(const SdlPolygon& triangle) const {
    std::vector<SdlPolygon> pieces;
    float x0 = triangle[0].x, y0 = triangle[0].y, x1 = x0, y1 = y0;
    for (const SdlPoint& p : triangle) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    for (size_t m = 0; m < _masks.size(); ++m) {
        const Box& b = _boxes[m];
        if (b.x1 < x0 || b.x0 > x1 || b.y1 < y0 || b.y0 > y1) continue;
        SdlPolygon piece = triangle;
        const SdlPolygon& mask = _masks[m];
        for (size_t i = 0; i < mask.size() && !piece.empty(); ++i)
            piece = ClipHalf(piece, mask[i], mask[(i + 1) % mask.size()], false);
        if (!Tiny(piece)) pieces.push_back(std::move(piece));
    }
    return pieces;
}

std::vector<SdlPolygon> SdlMaskClip::Outside(const SdlPolygon& triangle) const {
    std::vector<SdlPolygon> pieces = {triangle};
    for (size_t m = 0; m < _masks.size(); ++m) {
        const SdlPolygon& mask = _masks[m];
        std::vector<SdlPolygon> next;
        for (const SdlPolygon& piece : pieces) {
            // piece minus the mask: for each edge, what lies beyond it but
            // within the edges before it, so the parts do not overlap.
            SdlPolygon rest = piece;
            for (size_t i = 0; i < mask.size() && !rest.empty(); ++i) {
                const SdlPoint& a = mask[i];
                const SdlPoint& b = mask[(i + 1) % mask.size()];
                SdlPolygon beyond = ClipHalf(rest, a, b, true);
                if (!Tiny(beyond)) next.push_back(std::move(beyond));
                rest = ClipHalf(rest, a, b, false);
            }
        }
        pieces = std::move(next);
    }
    return pieces;
}

}  // namespace platform
