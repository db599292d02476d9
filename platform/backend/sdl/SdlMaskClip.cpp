#include "platform/backend/sdl/SdlMaskClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

float Cross(const SdlPoint& a, const SdlPoint& b, const SdlPoint& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

float Area(const SdlPoint* poly, size_t n) {
    float sum = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const SdlPoint& a = poly[i];
        const SdlPoint& b = poly[(i + 1) % n];
        sum += a.x * b.y - b.x * a.y;
    }
    return 0.5f * sum;
}

// The part of the polygon on the left of a -> b (or on its right when `keepRight`), into `out`.
void ClipHalf(const SdlPoint* poly, size_t n, const SdlPoint& a, const SdlPoint& b, bool keepRight,
              std::vector<SdlPoint>& out) {
    out.clear();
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
}

bool Tiny(const SdlPoint* poly, size_t n) {
    return n < 3 || std::fabs(Area(poly, n)) < 0.01f;
}

}  // namespace

void SdlMaskClip::SetMasks(std::vector<SdlPolygon> masks) {
    _masks.clear();
    _boxes.clear();
    for (SdlPolygon& m : masks) {
        if (Tiny(m.data(), m.size())) continue;
        // Counter-clockwise (positive area), so "inside" is the left of each edge.
        if (Area(m.data(), m.size()) < 0) std::reverse(m.begin(), m.end());
        Box box{m[0].x, m[0].y, m[0].x, m[0].y};
        for (const SdlPoint& p : m)
            box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
        _boxes.push_back(box);
        _masks.push_back(std::move(m));
    }
}

const SdlPieces& SdlMaskClip::Inside(const SdlPoint* triangle) {
    SdlPieces& pieces = _pieces;
    pieces.Clear();
    float x0 = triangle[0].x, y0 = triangle[0].y, x1 = x0, y1 = y0;
    for (int k = 1; k < 3; ++k) {
        const SdlPoint& p = triangle[k];
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    for (size_t m = 0; m < _masks.size(); ++m) {
        const Box& b = _boxes[m];
        if (b.x1 < x0 || b.x0 > x1 || b.y1 < y0 || b.y0 > y1) continue;
        const SdlPolygon& mask = _masks[m];
        // Corners on the inner side of every edge: clipping would hand the
        // triangle back as it is.
        bool whole = true;
        for (size_t i = 0; i < mask.size() && whole; ++i)
            for (int k = 0; k < 3 && whole; ++k) whole = Cross(mask[i], mask[(i + 1) % mask.size()], triangle[k]) >= 0;
        if (whole) {
            if (!Tiny(triangle, 3)) pieces.Add(triangle, 3);
            continue;
        }
        _piece.assign(triangle, triangle + 3);
        for (size_t i = 0; i < mask.size() && !_piece.empty(); ++i) {
            ClipHalf(_piece.data(), _piece.size(), mask[i], mask[(i + 1) % mask.size()], false, _clipped);
            std::swap(_piece, _clipped);
        }
        if (!Tiny(_piece.data(), _piece.size())) pieces.Add(_piece.data(), _piece.size());
    }
    return pieces;
}

const SdlPieces& SdlMaskClip::Outside(const SdlPoint* triangle) {
    _from.Clear();
    _from.Add(triangle, 3);
    for (const SdlPolygon& mask : _masks) {
        _to.Clear();
        size_t start = 0;
        for (size_t size : _from.sizes) {
            // piece minus the mask: for each edge, what lies beyond it but
            // within the edges before it, so the parts do not overlap.
            _piece.assign(_from.points.begin() + static_cast<std::ptrdiff_t>(start),
                          _from.points.begin() + static_cast<std::ptrdiff_t>(start + size));
            start += size;
            for (size_t i = 0; i < mask.size() && !_piece.empty(); ++i) {
                const SdlPoint& a = mask[i];
                const SdlPoint& b = mask[(i + 1) % mask.size()];
                ClipHalf(_piece.data(), _piece.size(), a, b, true, _beyond);
                if (!Tiny(_beyond.data(), _beyond.size())) _to.Add(_beyond.data(), _beyond.size());
                ClipHalf(_piece.data(), _piece.size(), a, b, false, _clipped);
                std::swap(_piece, _clipped);
            }
        }
        std::swap(_from, _to);
    }
    return _from;
}

}  // namespace platform
