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

// Whether no edge of the mask cuts the triangle: the test Cut makes of
// each edge in turn, on the corners as they are.
bool Within(const SdlPolygon& mask, const SdlPoint* triangle) {
    const size_t n = mask.size();
    for (size_t i = 0; i < n; ++i) {
        const SdlPoint& a = mask[i];
        const SdlPoint& b = mask[i + 1 < n ? i + 1 : 0];
        for (int k = 0; k < 3; ++k)
            if (!(Cross(a, b, triangle[k]) >= 0)) return false;
    }
    return true;
}

bool Tiny(const SdlPoint* poly, size_t n) {
    return n < 3 || std::fabs(Area(poly, n)) < 0.01f;
}

// Whether every point of the box passes Cross(a, b, p) >= 0 as worked in
// floats: Cross is exact but for its two subtractions from `a` and its two
// products and difference, which stray from the true value by less than
// 2.5e-7 of |dx (py - ay)| + |dy (px - ax)| (and the least float where that
// underflows); the true value is linear in p, so its least on the box is at
// a corner, worked here in doubles.
bool BoxLeftOf(const SdlPoint& a, const SdlPoint& b, float x0, float y0, float x1, float y1) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const double reachX = std::max(std::fabs(static_cast<double>(x0) - a.x), std::fabs(static_cast<double>(x1) - a.x));
    const double reachY = std::max(std::fabs(static_cast<double>(y0) - a.y), std::fabs(static_cast<double>(y1) - a.y));
    const double room = 1e-6 * (std::fabs(dx) * reachY + std::fabs(dy) * reachX) + 1e-30;
    for (const float x : {x0, x1})
        for (const float y : {y0, y1}) {
            const double cross = static_cast<double>(dx) * (static_cast<double>(y) - a.y) -
                                 static_cast<double>(dy) * (static_cast<double>(x) - a.x);
            if (!(cross > room)) return false;
        }
    return true;
}

}  // namespace

void SdlMaskClip::SetMasks(std::vector<SdlPolygon> masks) {
    _masks.clear();
    _boxes.clear();
    _every.clear();
    _focused.clear();
    _focus = Box{0.0f, 0.0f, -1.0f, -1.0f};
    for (SdlPolygon& m : masks) {
        if (Tiny(m.data(), m.size())) continue;
        // Counter-clockwise (positive area), so "inside" is the left of each edge.
        if (Area(m.data(), m.size()) < 0) std::reverse(m.begin(), m.end());
        Box box{m[0].x, m[0].y, m[0].x, m[0].y};
        for (const SdlPoint& p : m)
            box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
        _every.push_back(Candidate{_masks.size(), false});
        _boxes.push_back(box);
        _masks.push_back(std::move(m));
    }
}

void SdlMaskClip::Focus(const SdlPoint* corners, size_t count) {
    _focused.clear();
    _focus = Box{0.0f, 0.0f, -1.0f, -1.0f};
    if (count == 0) return;
    Box f{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (size_t i = 0; i < count; ++i) {
        const SdlPoint& p = corners[i];
        // Far or undefined corners leave every triangle to the full test.
        if (!(std::fabs(p.x) < 1e9f && std::fabs(p.y) < 1e9f)) return;
        f = {std::min(f.x0, p.x), std::min(f.y0, p.y), std::max(f.x1, p.x), std::max(f.y1, p.y)};
    }
    _focus = f;
    // A mask beside the box is beside every triangle's box within it.
    for (const Candidate& c : _every) {
        const Box& b = _boxes[c.mask];
        if (b.x1 < f.x0 || b.x0 > f.x1 || b.y1 < f.y0 || b.y0 > f.y1) continue;
        const SdlPolygon& mask = _masks[c.mask];
        bool holds = true;
        for (size_t i = 0; i < mask.size() && holds; ++i)
            holds = BoxLeftOf(mask[i], mask[(i + 1) % mask.size()], f.x0, f.y0, f.x1, f.y1);
        _focused.push_back(Candidate{c.mask, holds});
    }
}

const SdlPieces& SdlMaskClip::Inside(const SdlPoint* triangle, bool replace) {
    SdlPieces& pieces = _pieces;
    pieces.Clear();
    float x0 = triangle[0].x, y0 = triangle[0].y, x1 = x0, y1 = y0;
    for (int k = 1; k < 3; ++k) {
        const SdlPoint& p = triangle[k];
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    bool focused = true;
    for (int k = 0; k < 3; ++k) {
        const SdlPoint& p = triangle[k];
        focused = focused && p.x >= _focus.x0 && p.x <= _focus.x1 && p.y >= _focus.y0 && p.y <= _focus.y1;
    }
    // Whether the triangle was given whole, and whether it is too small to give (worked once).
    bool given = false;
    int tiny = -1;
    for (const Candidate& c : focused ? _focused : _every) {
        const Box& b = _boxes[c.mask];
        if (b.x1 < x0 || b.x0 > x1 || b.y1 < y0 || b.y0 > y1) continue;
        const SdlPolygon& mask = _masks[c.mask];
        // No edge cutting it: the triangle as it is. Mostly so, which the
        // corners' sides of every edge tell before any piece is made.
        bool whole = c.holds || Within(mask, triangle);
        if (!whole) {
            _piece.assign(triangle, triangle + 3);
            for (size_t i = 0; i < mask.size() && !_piece.empty(); ++i)
                Cut(mask[i], mask[(i + 1) % mask.size()]);
        }
        if (whole) {
            if (replace && given) continue;
            if (tiny < 0) tiny = Tiny(triangle, 3) ? 1 : 0;
            if (tiny == 0) pieces.Add(triangle, 3), given = true;
            continue;
        }
        if (!Tiny(_piece.data(), _piece.size())) pieces.Add(_piece.data(), _piece.size());
    }
    return pieces;
}

bool SdlMaskClip::Cut(const SdlPoint& a, const SdlPoint& b) {
    // As ClipHalf keeping the left, each corner's side worked once.
    const size_t n = _piece.size();
    _sides.resize(n);
    bool cut = false;
    for (size_t i = 0; i < n; ++i) {
        _sides[i] = Cross(a, b, _piece[i]);
        cut = cut || !(_sides[i] >= 0);
    }
    if (!cut) return false;
    _clipped.clear();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = i + 1 < n ? i + 1 : 0;
        const SdlPoint& p = _piece[i];
        const SdlPoint& q = _piece[j];
        const float dp = _sides[i], dq = _sides[j];
        if (dp >= 0) _clipped.push_back(p);
        if ((dp >= 0) != (dq >= 0)) {
            const float t = dp / (dp - dq);
            _clipped.push_back(SdlPoint{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
        }
    }
    std::swap(_piece, _clipped);
    return true;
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
