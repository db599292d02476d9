#include "platform/backend/sdl/SdlSoftFill.h"

#include <SDL.h>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/backend/sdl/SdlRendererCheck.h"
#include "platform/device/ForkJoin.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace platform {

// The cover's rows, for the fills below.
struct SdlFillCoverRows {
    static uint64_t* Row(SdlFillCover& cover, int64_t y) {
        return cover._bits.data() + y * static_cast<int64_t>(cover._words);
    }
    static int64_t Words(const SdlFillCover& cover) { return cover._words; }
    static bool Wide(const SdlFillCover& cover) { return cover._wide; }
    // Whether every pixel of the box [x0, x1) x [y0, y1) is covered.
    static bool Holds(SdlFillCover& cover, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
        constexpr uint64_t kAll = ~uint64_t{0};
        const int64_t first = x0 >> 6, last = (x1 - 1) >> 6;
        const uint64_t head = kAll << (x0 & 63), tail = kAll >> (63 - ((x1 - 1) & 63));
        const int64_t words = cover._words;
        const uint64_t* row = cover._bits.data() + y0 * words;
        if (last - first <= 1) {
            // Most boxes lie within two words: both tested every row, the
            // second with nothing to hold when there is one.
            const bool one = first == last;
            const uint64_t inFirst = one ? head & tail : head, inLast = one ? 0 : tail;
            for (int64_t y = y0; y < y1; ++y, row += words)
                if (((row[first] & inFirst) ^ inFirst) | ((row[last] & inLast) ^ inLast)) return false;
            return true;
        }
        for (int64_t y = y0; y < y1; ++y, row += words) {
            if ((row[first] & head) != head || (row[last] & tail) != tail) return false;
            for (int64_t w = first + 1; w < last; ++w)
                if (row[w] != kAll) return false;
        }
        return true;
    }
    // Rows [from, to) hold painted pixels (each row a flag of its own, so
    // runs on other rows may go on at the same time).
    static void Mark(SdlFillCover& cover, int64_t from, int64_t to) {
        std::memset(cover._marked.data() + from, 1, static_cast<size_t>(to - from));
    }
};

SdlFillCover::SdlFillCover(bool wideStores) {
    // The thread sanitizer does not see the masked stores: under it the
    // plain ones (the same pixels) let it check every write of the bands.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__SANITIZE_THREAD__)
    _wide = wideStores && __builtin_cpu_supports("avx512f");
#else
    (void)wideStores;
#endif
}

void SdlFillCover::Reset(int width, int height, int fromRow) {
    const int words = (std::max(width, 0) + 63) / 64, rows = std::max(height, 0);
    if (words != _words || rows > _rows) {
        _words = words;
        _rows = rows;
        _bits.assign(static_cast<size_t>(words) * static_cast<size_t>(rows), 0);
        _marked.assign(static_cast<size_t>(rows), 0);
        return;
    }
    for (int y = std::max(fromRow, 0); y < rows; ++y) {
        if (_marked[static_cast<size_t>(y)] == 0) continue;
        _marked[static_cast<size_t>(y)] = 0;
        std::fill_n(_bits.begin() + static_cast<ptrdiff_t>(y) * words, words, 0);
    }
}

namespace {

// Calls `fill(from, to)` for each stretch of the row's pixels [a, b] (ends
// inclusive) not yet covered, left to right and joined across words, and
// covers them all.
template <typename Fill>
void Uncovered(uint64_t* row, int64_t a, int64_t b, Fill&& fill) {
    constexpr uint64_t kAll = ~uint64_t{0};
    const int64_t first = a >> 6, last = b >> 6;
    // Most rows of a triangle lie within one or two words, wholly open or
    // wholly covered.
    const uint64_t head = kAll << (a & 63), tail = kAll >> (63 - (b & 63));
    if (first == last) {
        const uint64_t span = head & tail;
        const uint64_t open = span & ~row[first];
        if (open == span || open == 0) {
            row[first] |= span;
            if (open != 0) fill(a, b);
            return;
        }
    } else if (first + 1 == last) {
        const uint64_t openHead = head & ~row[first], openTail = tail & ~row[last];
        if ((openHead == head && openTail == tail) || (openHead | openTail) == 0) {
            row[first] |= head;
            row[last] |= tail;
            if (openHead != 0) fill(a, b);
            return;
        }
    }
    bool pending = false;
    int64_t from = 0, to = 0;
    for (int64_t w = first; w <= last; ++w) {
        uint64_t span = kAll;
        if (w == first) span &= kAll << (a & 63);
        if (w == last) span &= kAll >> (63 - (b & 63));
        uint64_t open = span & ~row[w];
        row[w] |= span;
        while (open != 0) {
            const int start = std::countr_zero(open);
            const int length = std::countr_one(open >> start);
            const int64_t x = w * 64 + start;
            if (pending && x == to + 1) {
                to = x + length - 1;
            } else {
                if (pending) fill(from, to);
                pending = true;
                from = x;
                to = x + length - 1;
            }
            open = start + length >= 64 ? 0 : open & (kAll << (start + length));
        }
    }
    if (pending) fill(from, to);
}

bool Covered(const uint64_t* row, int64_t x) {
    return (row[x >> 6] >> (x & 63)) & 1u;
}

void Cover(uint64_t* row, int64_t a, int64_t b) {
    Uncovered(row, a, b, [](int64_t, int64_t) {});
}

// Points in the renderer's fixed point: whole pixels (cut towards zero) times two.
struct Fixed {
    int64_t x, y;
};

// Whole pixels cut towards zero, as the renderer casts. Kept within four
// million pixels of the image (far beyond it either way), so the cut is
// defined and no product of the edge and colour sums leaves 64 bits.
int64_t Cut(float v) {
    constexpr float kLimit = 4194304.0f;
    if (!(v == v)) return 0;
    return static_cast<int64_t>(std::clamp(v, -kLimit, kLimit));
}

#if !defined(__SSE2__)
int64_t ToFixed(float v) {
    return Cut(v) * 2;
}
#endif

// A triangle's corners as ToFixed takes each, and the box of whole pixels
// they span: [minX, maxX) x [minY, maxY) before any clip.
struct Placed {
    Fixed d0, d1, d2;
    int64_t minX, minY, maxX, maxY;
};

Placed Place(const SdlFillVertex& v0, const SdlFillVertex& v1, const SdlFillVertex& v2) {
    Placed p;
#if defined(__SSE2__)
    // Not a number is masked to 0 first; the clamp and the cut towards zero
    // are those of Cut, and the limit fits 32 bits. The cut never goes down
    // as its value goes up, so the box's ends are the cut ends of the floats.
    const __m128 limit = _mm_set1_ps(4194304.0f), lowest = _mm_set1_ps(-4194304.0f);
    auto clamped = [&](__m128 v) { return _mm_min_ps(_mm_max_ps(_mm_and_ps(v, _mm_cmpord_ps(v, v)), lowest), limit); };
    const __m128 a = clamped(_mm_setr_ps(v0.x, v0.y, v1.x, v1.y)), b = clamped(_mm_setr_ps(v2.x, v2.y, v2.x, v2.y));
    __m128 low = _mm_min_ps(a, b), high = _mm_max_ps(a, b);
    low = _mm_min_ps(low, _mm_movehl_ps(low, low));
    high = _mm_max_ps(high, _mm_movehl_ps(high, high));
    alignas(16) int32_t corners[4], box[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(corners), _mm_cvttps_epi32(a));
    _mm_store_si128(reinterpret_cast<__m128i*>(box), _mm_cvttps_epi32(_mm_movelh_ps(low, high)));
    p.d0 = {int64_t{corners[0]} * 2, int64_t{corners[1]} * 2};
    p.d1 = {int64_t{corners[2]} * 2, int64_t{corners[3]} * 2};
    p.d2 = {int64_t{_mm_cvttss_si32(b)} * 2, int64_t{_mm_cvttss_si32(_mm_shuffle_ps(b, b, 1))} * 2};
    p.minX = box[0], p.minY = box[1], p.maxX = box[2], p.maxY = box[3];
#else
    p.d0 = {ToFixed(v0.x), ToFixed(v0.y)};
    p.d1 = {ToFixed(v1.x), ToFixed(v1.y)};
    p.d2 = {ToFixed(v2.x), ToFixed(v2.y)};
    p.minX = std::min(p.d0.x, std::min(p.d1.x, p.d2.x)) >> 1, p.maxX = std::max(p.d0.x, std::max(p.d1.x, p.d2.x)) >> 1;
    p.minY = std::min(p.d0.y, std::min(p.d1.y, p.d2.y)) >> 1, p.maxY = std::max(p.d0.y, std::max(p.d1.y, p.d2.y)) >> 1;
#endif
    return p;
}

int64_t Cross(const Fixed& a, const Fixed& b, int64_t x, int64_t y) {
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

// Edges on the top or left own their pixels; the others leave them.
bool TopLeft(const Fixed& a, const Fixed& b, bool clockwise) {
    // As flags, not branches: which way an edge runs follows no pattern.
    const bool level = a.y == b.y;
    if (clockwise) return (level & (a.x < b.x)) | (b.y < a.y);
    return (level & (b.x < a.x)) | (a.y < b.y);
}

int64_t FloorDiv(int64_t n, int64_t d) {  // d > 0
    // The remainder takes the sign of n: below zero just when the quotient was cut upwards.
    return n / d - (n % d < 0 ? 1 : 0);
}

// One channel across a span: floor(n / area) exactly, stepped without a division.
struct Ramp {
    int64_t q, rem, dq, dr;
    void Start(int64_t n, int64_t dn, int64_t area) {
        q = n / area;
        rem = n - q * area;
        dq = FloorDiv(dn, area);
        dr = dn - dq * area;
    }
    int Next(int64_t area) {
        const int v = static_cast<int>(q);
        q += dq;
        rem += dr;
        if (rem >= area) {
            rem -= area;
            ++q;
        }
        return v;
    }
};

// The renderer's blit of a per-pixel-alpha source over a pixel of the same
// layout: each channel's (alpha's too) share of source and target rounded
// down apart. The two outer channels are worked at once: neither product
// reaches the other's bits, nor does the sum leave its byte.
uint32_t Share(uint32_t p, uint32_t k) {
    return (((p & 0xff00ff) * k >> 8) & 0xff00ff) | (((p & 0xff00) * k >> 8) & 0xff00) | (((p >> 24) * k >> 8) << 24);
}
uint32_t BlendPixel(uint32_t s, uint32_t d) {
    const uint32_t alpha = s >> 24;
    if (alpha == 0) return d;
    if (alpha == 255) return s;
    // The alpha lane weighs a full source against the target's alpha.
    return Share(s | 0xff000000u, alpha) + Share(d, 255 - alpha);
}

// Where a slanted edge cuts the rows: floor(value / |step|) for a value
// growing by `rowStep` a row, kept exactly by quotient and remainder, so a
// row costs no division and no branch. With a positive step the row's
// pixels start at minus that, with a negative one they end there.
struct EdgeBound {
    int64_t f = 0, rem = 0, df = 0, dr = 0, div = 1;
    void Start(int64_t value, int64_t step, int64_t rowStep) {
        div = step > 0 ? step : -step;
        f = FloorDiv(value, div);
        rem = value - f * div;
        df = FloorDiv(rowStep, div);
        dr = rowStep - df * div;
    }
    void NextRow() {
        f += df;
        rem += dr;
        const int64_t carry = rem >= div ? 1 : 0;
        f += carry;
        rem -= div & -carry;
    }
};

// A row of one colour (at least a pixel) in few stores and branches that
// follow its length, the last stores overlapping those before: rows of a
// floor's triangles are mostly under thirty pixels long, and the exit of a
// loop whose length changes from row to row is mispredicted.
void FillSpan(uint32_t* p, int64_t n, uint32_t colour) {
    using Four = uint32_t __attribute__((vector_size(16)));
    const Four four = {colour, colour, colour, colour};
    if (n >= 8) {
        uint32_t* const last = p + n - 8;
        for (; p < last; p += 8) {
            std::memcpy(p, &four, sizeof four);
            std::memcpy(p + 4, &four, sizeof four);
        }
        std::memcpy(last, &four, sizeof four);
        std::memcpy(last + 4, &four, sizeof four);
        return;
    }
    if (n >= 4) {
        std::memcpy(p, &four, sizeof four);
        std::memcpy(p + n - 4, &four, sizeof four);
        return;
    }
    // One to three pixels.
    p[0] = colour;
    p[n / 2] = colour;
    p[n - 1] = colour;
}

// The rows [first, last) of the box and, in each, the pixels [lo, hi]
// between the edge they lie right of and the one they lie left of, handed
// to `span(row, lo, hi)`; both edges are left at the row past the last.
template <typename Span>
void WalkRows(EdgeBound& leftEdge, EdgeBound& rightEdge, int64_t first, int64_t last, int64_t width, Span&& span) {
    // Copies of their own, which the span's stores cannot stand for.
    EdgeBound left = leftEdge, right = rightEdge;
    for (int64_t k = first; k < last; ++k) {
        const int64_t lo = std::max<int64_t>(0, -left.f), hi = std::min(width - 1, right.f);
        left.NextRow();
        right.NextRow();
        if (lo <= hi) span(k, lo, hi);
    }
    leftEdge = left;
    rightEdge = right;
}

#if defined(__GNUC__) && defined(__x86_64__)
#define QM_FILL_WIDE 1
// As WalkRows, rows of one colour under a cover (`pixels` and `cover` at the
// box's first row), with the processor's masked 64-byte stores: the 64
// pixels of each word of the cover a row touches are written in four stores
// masked by its open bits, whatever lies covered between them, so a row
// costs no branch on what is covered nor on its length within a word (rows
// of a floor change from open to covered and back from one to the next, and
// those branches took most of a row's time). Masked-out pixels are not
// touched, past the picture's edge neither.
__attribute__((target("avx512f"))) void WalkFlatCoveredWide(EdgeBound& leftEdge, EdgeBound& rightEdge, int64_t first,
                                                            int64_t last, int64_t x0, int64_t width, uint32_t* pixels,
                                                            int64_t pitch, uint64_t* cover, int64_t coverWords,
                                                            uint32_t colour) {
    constexpr uint64_t kAll = ~uint64_t{0};
    EdgeBound left = leftEdge, right = rightEdge;
    const __m512i fill = _mm512_set1_epi32(static_cast<int>(colour));
    for (int64_t k = first; k < last; ++k) {
        const int64_t lo = std::max<int64_t>(0, -left.f), hi = std::min(width - 1, right.f);
        left.NextRow();
        right.NextRow();
        if (lo > hi) continue;
        const int64_t a = x0 + lo, b = x0 + hi;
        uint64_t* const bits = cover + k * coverWords;
        // Addresses as numbers: a word's last stores may lie past the row.
        const uintptr_t row = reinterpret_cast<uintptr_t>(pixels + k * pitch);
        const int64_t lastWord = b >> 6;
        uint64_t span = kAll << (a & 63);
        for (int64_t w = a >> 6;; ++w) {
            if (w == lastWord) span &= kAll >> (63 - (b & 63));
            const uint64_t open = span & ~bits[w];
            bits[w] |= span;
            const uintptr_t at = row + static_cast<uintptr_t>(w) * 64 * sizeof(uint32_t);
            for (int q = 0; q < 4; ++q)
                _mm512_mask_storeu_epi32(reinterpret_cast<void*>(at + q * 16 * sizeof(uint32_t)),
                                         static_cast<__mmask16>(open >> (16 * q)), fill);
            if (w == lastWord) break;
            span = kAll;
        }
    }
    leftEdge = left;
    rightEdge = right;
}
#endif

}  // namespace

bool SdlFillTarget::From(SDL_Surface* surface) {
    if (surface == nullptr || surface->pixels == nullptr || surface->format == nullptr) return false;
    const SDL_PixelFormat* f = surface->format;
    if (f->BytesPerPixel != 4 || f->Rloss != 0 || f->Gloss != 0 || f->Bloss != 0 || f->Gshift != 8) return false;
    if (!((f->Rshift == 16 && f->Bshift == 0) || (f->Rshift == 0 && f->Bshift == 16))) return false;
    if (f->Amask != 0 && f->Ashift != 24) return false;
    if (surface->pitch % 4 != 0) return false;
    pixels = static_cast<uint32_t*>(surface->pixels);
    pitch = surface->pitch / 4;
    const SDL_Rect& clip = surface->clip_rect;
    clipX0 = std::max(0, clip.x);
    clipY0 = std::max(0, clip.y);
    clipX1 = std::min(surface->w, clip.x + clip.w);
    clipY1 = std::min(surface->h, clip.y + clip.h);
    rShift = f->Rshift;
    gShift = f->Gshift;
    bShift = f->Bshift;
    aShift = 24;
    aMask = f->Amask;
    return true;
}

namespace {

// The triangle's pixels within its box [x0, x1) x [y0, y1) (cut to the
// clip), its corners in fixed point and `area` twice its signed area (not
// zero). Apart from the tests before it, which most triangles of a run end
// at (no area, off the clip, hidden whole), so those pay for no more.
__attribute__((noinline)) void FillInBox(const SdlFillTarget& t, const SdlFillVertex& v0, const SdlFillVertex& v1,
                                         const SdlFillVertex& v2, SdlFillBlend blend, SdlFillCover* cover,
                                         const Fixed& d0, const Fixed& d1, const Fixed& d2, int64_t area, int64_t x0,
                                         int64_t y0, int64_t x1, int64_t y1) {
    const bool clockwise = area > 0;
    const int64_t size = clockwise ? area : -area;
    const int64_t sign = clockwise ? 1 : -1;
    // Edge values at the first pixel's centre and their steps per pixel and per row.
    const int64_t px = x0 * 2 + 1, py = y0 * 2 + 1;
    const int64_t row[3] = {sign * Cross(d1, d2, px, py), sign * Cross(d2, d0, px, py), sign * Cross(d0, d1, px, py)};
    const int64_t stepX[3] = {sign * (d1.y - d2.y) * 2, sign * (d2.y - d0.y) * 2, sign * (d0.y - d1.y) * 2};
    const int64_t stepY[3] = {sign * (d2.x - d1.x) * 2, sign * (d0.x - d2.x) * 2, sign * (d1.x - d0.x) * 2};
    const int64_t bias[3] = {TopLeft(d1, d2, clockwise) ? 0 : -1, TopLeft(d2, d0, clockwise) ? 0 : -1,
                             TopLeft(d0, d1, clockwise) ? 0 : -1};

    const bool uniform = v0.r == v1.r && v0.g == v1.g && v0.b == v1.b && v0.a == v1.a && v1.r == v2.r &&
                         v1.g == v2.g && v1.b == v2.b && v1.a == v2.a;
    const int64_t c[4][3] = {{v0.r, v1.r, v2.r}, {v0.g, v1.g, v2.g}, {v0.b, v1.b, v2.b}, {v0.a, v1.a, v2.a}};
    int64_t channelStep[4];
    for (int k = 0; k < 4; ++k) channelStep[k] = stepX[0] * c[k][0] + stepX[1] * c[k][1] + stepX[2] * c[k][2];
    // Blended pixels are packed as the blender's source: alpha on top, the outer channels where the target has them.
    auto source = [&](int r, int g, int b, int a) {
        return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << t.rShift) |
               (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << t.bShift);
    };
    const uint32_t flat = blend == SdlFillBlend::None ? t.Pack(v0.r, v0.g, v0.b, v0.a) : source(v0.r, v0.g, v0.b, v0.a);

    const int64_t width = x1 - x0;
    // A level edge keeps whole rows or none: it cuts the run of rows. The
    // slanted ones, at least one on either side, bound each row.
    int64_t first = 0, last = y1 - y0;
    for (int e = 0; e < 3; ++e) {
        if (stepX[e] != 0) continue;
        const int64_t value = row[e] + bias[e];
        if (stepY[e] > 0)
            first = std::max(first, -FloorDiv(value, stepY[e]));
        else
            last = std::min(last, FloorDiv(value, -stepY[e]) + 1);
    }
    if (first >= last) return;
    // Each row lies between a left edge and a right one. Where two edges are
    // on one side they meet at the middle corner: above it the upper one
    // bounds the rows, below it the lower one (each lies outside the other's
    // line past that corner), so the rows are walked in two parts.
    int lefts[2], rights[2], nLeft = 0, nRight = 0;
    for (int e = 0; e < 3; ++e) {
        if (stepX[e] > 0) lefts[nLeft++] = e;
        if (stepX[e] < 0) rights[nRight++] = e;
    }
    if (nLeft == 0 || nRight == 0) return;
    const int* const pair = nLeft == 2 ? lefts : rights;
    const int single = nLeft == 2 ? rights[0] : lefts[0];
    // Edge e joins the two corners other than e; the pair shares corner 3 - i - j.
    const Fixed* const corner[3] = {&d0, &d1, &d2};
    int upper = pair[0], lower = pair[0];
    int64_t split = last;
    if (nLeft + nRight == 3) {
        const int middle = 3 - pair[0] - pair[1];
        // Edge pair[0] ends at corner pair[1]: above the middle one, it is the upper edge.
        const bool firstUpper = corner[pair[1]]->y < corner[middle]->y;
        upper = firstUpper ? pair[0] : pair[1];
        lower = firstUpper ? pair[1] : pair[0];
        // Rows whose centre (odd) lies above the middle corner (even).
        split = std::clamp<int64_t>((corner[middle]->y >> 1) - y0, first, last);
    }
    auto edge = [&](int e, int64_t at) {
        EdgeBound bound;
        bound.Start(row[e] + bias[e] + at * stepY[e], stepX[e], stepY[e]);
        return bound;
    };
    // Calls `part(left, right, from, to)` for the rows [first, split) and [split, last).
    auto parts = [&](auto&& part) {
        EdgeBound side = edge(single, first), pairEdge;
        EdgeBound& leftEdge = nLeft == 2 ? pairEdge : side;
        EdgeBound& rightEdge = nLeft == 2 ? side : pairEdge;
        for (int half = 0; half < 2; ++half) {
            const int64_t from = half == 0 ? first : split, to = half == 0 ? split : last;
            if (from >= to) continue;
            pairEdge = edge(half == 0 ? upper : lower, from);
            part(leftEdge, rightEdge, from, to);
        }
    };
    auto walk = [&](auto&& span) {
        parts([&](EdgeBound& leftEdge, EdgeBound& rightEdge, int64_t from, int64_t to) {
            WalkRows(leftEdge, rightEdge, from, to, width, span);
        });
    };
    // Held apart from the target and cover, which the stores could stand for.
    const int64_t pitch = t.pitch;
    uint32_t* const boxPixels = t.pixels + y0 * pitch + x0;
    auto rowPixels = [boxPixels, pitch](int64_t k) { return boxPixels + k * pitch; };
    uint64_t* const coverBits = cover != nullptr ? SdlFillCoverRows::Row(*cover, y0) : nullptr;
    const int64_t coverWords = cover != nullptr ? SdlFillCoverRows::Words(*cover) : 0;
    auto coverRow = [coverBits, coverWords](int64_t k) { return coverBits + k * coverWords; };
    if (cover != nullptr) SdlFillCoverRows::Mark(*cover, y0 + first, y0 + last);

    if (uniform && (blend == SdlFillBlend::None || (blend == SdlFillBlend::Blend && (flat >> 24) == 255))) {
        if (cover == nullptr) {
            walk([&](int64_t k, int64_t lo, int64_t hi) { FillSpan(rowPixels(k) + lo, hi - lo + 1, flat); });
            return;
        }
#ifdef QM_FILL_WIDE
        if (SdlFillCoverRows::Wide(*cover)) {
            uint32_t* const pixels = t.pixels + y0 * pitch;
            parts([&](EdgeBound& leftEdge, EdgeBound& rightEdge, int64_t from, int64_t to) {
                WalkFlatCoveredWide(leftEdge, rightEdge, from, to, x0, width, pixels, pitch, coverBits, coverWords,
                                    flat);
            });
            return;
        }
#endif
        walk([&](int64_t k, int64_t lo, int64_t hi) {
            uint32_t* p = rowPixels(k) - x0;
            Uncovered(coverRow(k), x0 + lo, x0 + hi,
                      [&](int64_t a, int64_t b) { FillSpan(p + a, b - a + 1, flat); });
        });
        return;
    }
    if (uniform && blend == SdlFillBlend::Blend) {
        const uint32_t alpha = flat >> 24;
        if (alpha == 0) return;
        const uint32_t source = Share(flat | 0xff000000u, alpha), rest = 255 - alpha;
        walk([&](int64_t k, int64_t lo, int64_t hi) {
            uint32_t* p = rowPixels(k);
            for (int64_t i = lo; i <= hi; ++i) p[i] = source + Share(p[i], rest);
        });
        return;
    }
    walk([&](int64_t k, int64_t lo, int64_t hi) {
        uint32_t* p = rowPixels(k);
        uint64_t* covered = cover != nullptr ? coverRow(k) : nullptr;
        Ramp ramp[4] = {};
        if (!uniform) {
            for (int ch = 0; ch < 4; ++ch) {
                int64_t value = 0;
                for (int e = 0; e < 3; ++e) value += (row[e] + k * stepY[e] + lo * stepX[e]) * c[ch][e];
                ramp[ch].Start(value, channelStep[ch], size);
            }
        }
        for (int64_t i = lo; i <= hi; ++i) {
            uint32_t colour = flat;
            if (!uniform) {
                const int r = ramp[0].Next(size), g = ramp[1].Next(size), b = ramp[2].Next(size),
                          a = ramp[3].Next(size);
                colour = blend == SdlFillBlend::None ? t.Pack(r, g, b, a) : source(r, g, b, a);
            }
            if (covered != nullptr && Covered(covered, x0 + i)) continue;
            switch (blend) {
                case SdlFillBlend::None:
                    p[i] = colour;
                    break;
                case SdlFillBlend::Blend:
                    p[i] = BlendPixel(colour, p[i]);
                    break;
                case SdlFillBlend::Mod: {
                    // Each channel times the source's, over 255; the alpha lane is kept.
                    const uint32_t d = p[i];
                    const uint32_t sr = (colour >> t.rShift) & 0xff, sg = (colour >> 8) & 0xff,
                                   sb = (colour >> t.bShift) & 0xff;
                    const uint32_t dr = (d >> t.rShift) & 0xff, dg = (d >> 8) & 0xff, db = (d >> t.bShift) & 0xff;
                    p[i] = (d & ~((0xffu << t.rShift) | 0xff00u | (0xffu << t.bShift))) |
                           ((sr * dr / 255) << t.rShift) | ((sg * dg / 255) << 8) | ((sb * db / 255) << t.bShift);
                    break;
                }
            }
        }
        if (covered != nullptr) Cover(covered, x0 + lo, x0 + hi);
    });
}

// With a cover, the triangle must replace what lies under it: it writes only
// pixels not yet covered and covers what it fills.
void FillTriangle(const SdlFillTarget& t, const SdlFillVertex& v0, const SdlFillVertex& v1, const SdlFillVertex& v2,
                  SdlFillBlend blend, SdlFillCover* cover) {
    const Placed p = Place(v0, v1, v2);
    const Fixed &d0 = p.d0, &d1 = p.d1, &d2 = p.d2;
    const int64_t area = Cross(d0, d1, d2.x, d2.y);
    if (area == 0) return;

    // The bounding box in pixels (its right and bottom ends exclusive), cut to the clip.
    if (p.maxX <= p.minX || p.maxY <= p.minY) return;
    const int64_t x0 = std::max<int64_t>(p.minX, t.clipX0), x1 = std::min<int64_t>(p.maxX, t.clipX1);
    const int64_t y0 = std::max<int64_t>(p.minY, t.clipY0), y1 = std::min<int64_t>(p.maxY, t.clipY1);
    if (x0 >= x1 || y0 >= y1) return;
    // Hidden whole behind nearer triangles of the run: nothing to work out.
    if (cover != nullptr && SdlFillCoverRows::Holds(*cover, x0, y0, x1, y1)) return;
    FillInBox(t, v0, v1, v2, blend, cover, d0, d1, d2, area, x0, y0, x1, y1);
}

// The pixels [x0, x1) x [y0, y1) of a rectangle as the renderer fills it:
// corners cut towards zero, at least a pixel each way; false when none.
bool RectanglePixels(const SdlFillTarget& t, float x, float y, float w, float h, int64_t& x0, int64_t& y0,
                     int64_t& x1, int64_t& y1) {
    const int64_t rx = Cut(x), ry = Cut(y);
    const int64_t rw = std::max<int64_t>(Cut(w), 1), rh = std::max<int64_t>(Cut(h), 1);
    x0 = std::max<int64_t>(rx, t.clipX0), x1 = std::min<int64_t>(rx + rw, t.clipX1);
    y0 = std::max<int64_t>(ry, t.clipY0), y1 = std::min<int64_t>(ry + rh, t.clipY1);
    return x0 < x1 && y0 < y1;
}

// An unblended rectangle of one packed colour; under a cover as FillTriangle.
void FillRectangle(const SdlFillTarget& t, float x, float y, float w, float h, uint32_t colour,
                   SdlFillCover* cover) {
    int64_t x0, y0, x1, y1;
    if (!RectanglePixels(t, x, y, w, h, x0, y0, x1, y1)) return;
    if (cover == nullptr) {
        for (int64_t line = y0; line < y1; ++line) FillSpan(t.pixels + line * t.pitch + x0, x1 - x0, colour);
        return;
    }
    if (SdlFillCoverRows::Holds(*cover, x0, y0, x1, y1)) return;
    SdlFillCoverRows::Mark(*cover, y0, y1);
#ifdef QM_FILL_WIDE
    if (SdlFillCoverRows::Wide(*cover)) {
        // Its sides as edges that stay where they are from row to row (a
        // clear's long rows over holes take the masked stores too).
        EdgeBound left, right;
        left.f = 0;
        right.f = x1 - x0 - 1;
        WalkFlatCoveredWide(left, right, 0, y1 - y0, x0, x1 - x0, t.pixels + y0 * t.pitch, t.pitch,
                            SdlFillCoverRows::Row(*cover, y0), SdlFillCoverRows::Words(*cover), colour);
        return;
    }
#endif
    for (int64_t line = y0; line < y1; ++line) {
        uint32_t* p = t.pixels + line * t.pitch;
        Uncovered(SdlFillCoverRows::Row(*cover, line), x0, x1 - 1,
                  [&](int64_t a, int64_t b) { FillSpan(p + a, b - a + 1, colour); });
    }
}

}  // namespace

void SdlFillTriangle(const SdlFillTarget& t, const SdlFillVertex& v0, const SdlFillVertex& v1,
                     const SdlFillVertex& v2, SdlFillBlend blend) {
    FillTriangle(t, v0, v1, v2, blend, nullptr);
}

void SdlFillTriangles(const SdlFillTarget& t, const SdlFillVertex* corners, const int* indices, size_t triangles,
                      SdlFillBlend blend, SdlFillCover& cover, const SdlFillRectAt* rects, size_t rectCount) {
    enum class Kind { Replaces, Blends, Nothing };
    auto corner = [&](size_t n, int k) -> const SdlFillVertex& { return corners[indices[n * 3 + k]]; };
    auto kind = [&](size_t n) {
        if (blend == SdlFillBlend::None) return Kind::Replaces;
        if (blend == SdlFillBlend::Mod) return Kind::Blends;
        const int a0 = corner(n, 0).a, a1 = corner(n, 1).a, a2 = corner(n, 2).a;
        if (a0 == 255 && a1 == 255 && a2 == 255) return Kind::Replaces;
        if (a0 == 0 && a1 == 0 && a2 == 0) return Kind::Nothing;
        return Kind::Blends;
    };
    auto fill = [&](size_t n, SdlFillCover* with) {
        FillTriangle(t, corner(n, 0), corner(n, 1), corner(n, 2), blend, with);
    };
    auto fillRect = [&](size_t r, SdlFillCover* with) {
        const SdlFillRectAt& q = rects[r];
        FillRectangle(t, q.x, q.y, q.w, q.h, t.Pack(q.r, q.g, q.b, q.a), with);
    };
    // At (n, r) the first n triangles and r rectangles are done; rectangle r
    // comes before triangle place(r) (those past the end after the last).
    auto place = [&](size_t r) { return std::min(rects[r].before, triangles); };
    size_t n = 0, r = 0;
    while (n < triangles || r < rectCount) {
        const bool rectFirst = r < rectCount && place(r) <= n;
        if (rectFirst && rects[r].image != nullptr) {
            SdlFillImageQuad(t, *rects[r].image);
            ++r;
            continue;
        }
        if (!rectFirst) {
            const Kind first = kind(n);
            if (first != Kind::Replaces) {
                if (first == Kind::Blends) fill(n, nullptr);
                ++n;
                continue;
            }
        }
        // The run up to the next blended triangle, nearest (last) first.
        size_t endN = n, endR = r;
        for (;;) {
            if (endR < rectCount && place(endR) <= endN) {
                if (rects[endR].image != nullptr) break;
                ++endR;
            } else if (endN < triangles && kind(endN) != Kind::Blends)
                ++endN;
            else
                break;
        }
        if (endN - n + endR - r == 1) {
            if (rectFirst)
                fillRect(r, nullptr);
            else
                fill(n, nullptr);
        } else {
            cover.Reset(t.clipX1, t.clipY1, t.clipY0);
            for (size_t m = endN, q = endR; m > n || q > r;) {
                if (q > r && (m == n || place(q - 1) >= m)) {
                    fillRect(--q, &cover);
                } else if (kind(--m) == Kind::Replaces) {
                    fill(m, &cover);
                }
            }
        }
        n = endN;
        r = endR;
    }
}

void SdlFillBands::Fill(ForkJoin& group, const SdlFillTarget& t, const SdlFillVertex* corners, const int* indices,
                        size_t triangles, SdlFillBlend blend, const SdlFillRectAt* rects, size_t rectCount,
                        const SdlFillCornerMaker* made) {
    const int rows = t.clipY1 - t.clipY0;
    if (rows <= 0 || t.clipX0 >= t.clipX1 || (triangles == 0 && rectCount == 0)) return;
    // The rows are weighed in strips: a strip as much as this many of the
    // triangles over it (its pixels are painted at least once, mostly into
    // rows no longer in the caches: timed in a floor's frames, a band of a
    // clear and a few large triangles took as long a strip as about 60 small
    // triangles did), each triangle one (its set-up and edges). Bands are
    // runs of strips of about equal weight, a few a thread, so one that took
    // long is made up for; not more, since a triangle over two bands is set
    // up in both.
    constexpr int kStripCost = 64, kBandsPerThread = 3;
    int shift = 4;
    while ((rows >> shift) >= 4096) ++shift;
    const int strips = ((rows - 1) >> shift) + 1;
    const size_t threads = static_cast<size_t>(group.Threads());
    // The sorting of the triangles into bands is shared out too, in turns
    // that each take a share of them in their order: a few a thread, so
    // that the threads that wake late for it hold the caller up less.
    constexpr size_t kSharesPerThread = 3;
    group.Rouse();
    const size_t shares = std::clamp<size_t>(triangles / 256, 1, threads * kSharesPerThread);
    const size_t per = (triangles + shares - 1) / shares;
    auto range = [&](size_t share, size_t& from, size_t& to) {
        from = std::min(share * per, triangles);
        to = std::min(from + per, triangles);
    };

    // The strips each triangle or rectangle may touch, first << 16 | last.
    // The fill cuts corners towards zero, so its rows lie within a row or
    // two of the floats; not a number may go anywhere.
    constexpr uint32_t kNone = ~uint32_t{0};
    const uint32_t everywhere = static_cast<uint32_t>(strips - 1);
    auto span = [&](float from, float to) -> uint32_t {
        if (!(from == from && to == to)) return everywhere;
        constexpr float kFar = 1e7f;
        const int lo = static_cast<int>(std::clamp(from, -kFar, kFar)) - 1;
        const int hi = static_cast<int>(std::clamp(to, -kFar, kFar)) + 2;
        if (hi <= t.clipY0 || lo >= t.clipY1) return kNone;
        const int first = (std::max(lo, t.clipY0) - t.clipY0) >> shift;
        const int last = (std::min(hi, t.clipY1) - 1 - t.clipY0) >> shift;
        return static_cast<uint32_t>(first) << 16 | static_cast<uint32_t>(last);
    };
    // Per share (and after them the rectangles), by strip: how many start
    // there, then how many end there.
    const size_t stride = 2 * static_cast<size_t>(strips);
    _spans.resize(triangles + rectCount);
    _counts.assign((shares + 1) * stride, 0);
    auto weigh = [&](int* count, size_t item, uint32_t s) {
        _spans[item] = s;
        if (s == kNone) return;
        ++count[s >> 16];
        ++count[static_cast<size_t>(strips) + (s & 0xffff)];
    };
    // Corners are weighed by their positions while they are being made.
    const float* ys = made != nullptr ? made->positions + 1 : corners != nullptr ? &corners->y : nullptr;
    const size_t yStride = made != nullptr ? 2 : sizeof(SdlFillVertex) / sizeof(float);
    static_assert(sizeof(SdlFillVertex) % sizeof(float) == 0);
    const size_t madePer = made != nullptr ? (made->count + shares - 1) / shares : 0;
    _opaque.assign(shares, 1);
    group.Run(shares, [&](size_t share, int) {
        if (made != nullptr) {
            const size_t first = std::min(share * madePer, made->count);
            _opaque[share] = made->make(made->context, first, std::min(first + madePer, made->count)) ? 1 : 0;
        }
        size_t from, to;
        range(share, from, to);
        int* count = _counts.data() + share * stride;
        for (size_t n = from; n < to; ++n) {
            const int* corner = indices + n * 3;
            auto y = [&](int k) { return ys[static_cast<size_t>(corner[k]) * yStride]; };
            const float y0 = y(0), y1 = y(1), y2 = y(2);
            weigh(count, n, y0 == y0 && y1 == y1 && y2 == y2
                                ? span(std::min(y0, std::min(y1, y2)), std::max(y0, std::max(y1, y2)))
                                : everywhere);
        }
    });
    if (made != nullptr && blend == SdlFillBlend::Blend &&
        std::all_of(_opaque.begin(), _opaque.end(), [](uint8_t o) { return o != 0; }))
        blend = SdlFillBlend::None;
    for (size_t r = 0; r < rectCount; ++r)
        weigh(_counts.data() + shares * stride, triangles + r,
              span(rects[r].y, rects[r].y + std::max(rects[r].h, 1.0f) + 1.0f));
    // Over each share's strips in turn, how many started up to each and ended before it.
    for (size_t share = 0; share <= shares; ++share) {
        int* count = _counts.data() + share * stride;
        for (int k = 1; k < strips; ++k) {
            count[k] += count[k - 1];
            count[strips + k] += count[strips + k - 1];
        }
    }
    auto started = [&](size_t share, int k) { return _counts[share * stride + static_cast<size_t>(k)]; };
    auto ended = [&](size_t share, int k) {
        return k > 0 ? _counts[share * stride + static_cast<size_t>(strips + k - 1)] : 0;
    };

    // Strips into bands, top to bottom.
    int64_t total = 0;
    _weights.resize(static_cast<size_t>(strips));
    for (int k = 0; k < strips; ++k) {
        int64_t over = 0;
        for (size_t share = 0; share <= shares; ++share) over += started(share, k) - ended(share, k);
        _weights[static_cast<size_t>(k)] = over + kStripCost;
        total += over + kStripCost;
    }
    const int most = std::min(group.Threads() * kBandsPerThread, strips);
    _layout.clear();
    _layout.push_back({0, 0, 0});
    _bandOf.resize(static_cast<size_t>(strips));
    int64_t weighed = 0;
    for (int k = 0; k < strips; ++k) {
        weighed += _weights[static_cast<size_t>(k)];
        _layout.back().weight += _weights[static_cast<size_t>(k)];
        _layout.back().last = k;
        const int band = static_cast<int>(_layout.size());
        _bandOf[static_cast<size_t>(k)] = static_cast<uint16_t>(band - 1);
        if (k + 1 < strips && band < most && weighed * most >= total * band) _layout.push_back({k + 1, k + 1, 0});
    }
    const size_t count = _layout.size();
    auto bands = [&](uint32_t s, size_t& first, size_t& last) {
        first = _bandOf[s >> 16];
        last = _bandOf[s & 0xffff];
    };

    // Each band's triangles one after another in their order, a share's
    // after those of the shares before. A share's triangles over a band are
    // those starting at or above its last strip less those ending above its first.
    _places.resize(shares * count);
    for (size_t share = 0; share < shares; ++share)
        for (size_t b = 0; b < count; ++b)
            _places[share * count + b] =
                static_cast<size_t>(started(share, _layout[b].last) - ended(share, _layout[b].first));
    _starts.resize(count + 1);
    size_t at = 0;
    for (size_t b = 0; b < count; ++b) {
        _starts[b] = at;
        for (size_t share = 0; share < shares; ++share) {
            size_t& place = _places[share * count + b];
            const size_t taken = place;
            place = at;
            at += taken;
        }
    }
    _starts[count] = at;
    _indices.resize(at * 3);
    // Rectangles: their places in each band's list now, where they fall
    // among its triangles when the share they fall in places those.
    if (_bandRects.size() < count) _bandRects.resize(count);
    for (size_t b = 0; b < count; ++b) _bandRects[b].clear();
    _rectPlaces.clear();
    _rectsFrom.assign(shares + 1, rectCount);
    for (size_t r = rectCount; r-- > 0;) {
        const size_t before = std::min(rects[r].before, triangles);
        _rectsFrom[per == 0 ? 0 : std::min(before / per, shares - 1)] = r;
    }
    for (size_t share = shares; share-- > 0;) _rectsFrom[share] = std::min(_rectsFrom[share], _rectsFrom[share + 1]);
    _rectBase.resize(rectCount);
    for (size_t r = 0; r < rectCount; ++r) {
        _rectBase[r] = _rectPlaces.size();
        if (_spans[triangles + r] == kNone) continue;
        size_t first, last;
        bands(_spans[triangles + r], first, last);
        for (size_t b = first; b <= last; ++b) {
            _rectPlaces.push_back(_bandRects[b].size());
            _bandRects[b].push_back(rects[r]);
        }
    }
    group.Run(shares, [&](size_t share, int) {
        size_t from, to;
        range(share, from, to);
        size_t* place = _places.data() + share * count;
        size_t r = _rectsFrom[share];
        const size_t rectsTo = _rectsFrom[share + 1];
        auto placeRects = [&](size_t before) {
            for (; r < rectsTo && std::min(rects[r].before, triangles) <= before; ++r) {
                if (_spans[triangles + r] == kNone) continue;
                size_t first, last;
                bands(_spans[triangles + r], first, last);
                for (size_t b = first; b <= last; ++b)
                    _bandRects[b][_rectPlaces[_rectBase[r] + b - first]].before = place[b] - _starts[b];
            }
        };
        for (size_t n = from; n < to; ++n) {
            placeRects(n);
            if (_spans[n] == kNone) continue;
            size_t first, last;
            bands(_spans[n], first, last);
            for (size_t b = first; b <= last; ++b) {
                int* into = _indices.data() + place[b]++ * 3;
                into[0] = indices[n * 3], into[1] = indices[n * 3 + 1], into[2] = indices[n * 3 + 2];
            }
        }
        placeRects(triangles);
    });

    // The heaviest first, so the last to be taken are short.
    _order.resize(count);
    for (size_t b = 0; b < count; ++b) _order[b] = static_cast<uint16_t>(b);
    std::sort(_order.begin(), _order.end(),
              [&](uint16_t a, uint16_t b) { return _layout[a].weight > _layout[b].weight; });
    // Sized for the whole clip before the threads start, so a band's reset
    // only forgets its own rows.
    if (_covers.size() < threads) _covers.resize(threads);
    for (SdlFillCover& cover : _covers) cover.Reset(t.clipX1, t.clipY1, t.clipY1);
    group.Run(count, [&](size_t k, int slot) {
        const size_t b = _order[k];
        const size_t from = _starts[b], to = _starts[b + 1];
        const std::vector<SdlFillRectAt>& among = _bandRects[b];
        if (from == to && among.empty()) return;
        SdlFillTarget rowsOf = t;
        rowsOf.clipY0 = t.clipY0 + (_layout[b].first << shift);
        rowsOf.clipY1 = std::min(t.clipY0 + ((_layout[b].last + 1) << shift), t.clipY1);
        SdlFillTriangles(rowsOf, corners, _indices.data() + from * 3, to - from, blend,
                         _covers[static_cast<size_t>(slot)], among.data(), among.size());
    });
}

void SdlFillRect(const SdlFillTarget& t, float x, float y, float w, float h, uint8_t r, uint8_t g, uint8_t b,
                 uint8_t a, SdlFillBlend blend) {
    if (blend == SdlFillBlend::None) {
        FillRectangle(t, x, y, w, h, t.Pack(r, g, b, a), nullptr);
        return;
    }
    int64_t x0, y0, x1, y1;
    if (!RectanglePixels(t, x, y, w, h, x0, y0, x1, y1)) return;
    // The renderer's blended fill: the colour weighted by its alpha, plus
    // what is there weighted by the rest, each over 255.
    const unsigned inva = 255u - a;
    const unsigned pr = r * unsigned{a} / 255, pg = g * unsigned{a} / 255, pb = b * unsigned{a} / 255;
    for (int64_t line = y0; line < y1; ++line) {
        uint32_t* p = t.pixels + line * t.pitch;
        for (int64_t i = x0; i < x1; ++i) {
            const uint32_t d = p[i];
            const unsigned dr = (d >> t.rShift) & 0xff, dg = (d >> t.gShift) & 0xff, db = (d >> t.bShift) & 0xff;
            const unsigned da = (d >> t.aShift) & 0xff;
            p[i] = t.Pack(static_cast<int>(inva * dr / 255 + pr), static_cast<int>(inva * dg / 255 + pg),
                          static_cast<int>(inva * db / 255 + pb), static_cast<int>(inva * da / 255 + a));
        }
    }
}

namespace {

// The renderer's sums for a textured triangle are kept in 32 bits: its
// corners are taken only this near the picture, and the products of its
// area and texels only while they fit.
constexpr float kImageReach = 4096.0f;
constexpr int64_t kImageSums = int64_t{1} << 31;

// The quad's triangles by corner.
constexpr int kImageTriangles[2][3] = {{0, 1, 2}, {0, 2, 3}};

void FillImageTriangle(const SdlFillTarget& t, const SdlFillImage& image, const int (&k)[3]) {
    const Fixed d[3] = {{Cut(image.x[k[0]]) * 2, Cut(image.y[k[0]]) * 2},
                        {Cut(image.x[k[1]]) * 2, Cut(image.y[k[1]]) * 2},
                        {Cut(image.x[k[2]]) * 2, Cut(image.y[k[2]]) * 2}};
    const int64_t signedArea = Cross(d[0], d[1], d[2].x, d[2].y);
    if (signedArea == 0) return;
    const bool clockwise = signedArea > 0;
    const int64_t sign = clockwise ? 1 : -1, area = signedArea * sign;
    const int64_t x0 = std::max<int64_t>(std::min({d[0].x, d[1].x, d[2].x}) >> 1, t.clipX0);
    const int64_t y0 = std::max<int64_t>(std::min({d[0].y, d[1].y, d[2].y}) >> 1, t.clipY0);
    const int64_t x1 = std::min<int64_t>(std::max({d[0].x, d[1].x, d[2].x}) >> 1, t.clipX1);
    const int64_t y1 = std::min<int64_t>(std::max({d[0].y, d[1].y, d[2].y}) >> 1, t.clipY1);
    const int64_t bias[3] = {TopLeft(d[1], d[2], clockwise) ? 0 : -1, TopLeft(d[2], d[0], clockwise) ? 0 : -1,
                             TopLeft(d[0], d[1], clockwise) ? 0 : -1};
    const int64_t u0 = image.u[k[0]] - image.u[k[2]], u1 = image.u[k[1]] - image.u[k[2]];
    const int64_t v0 = image.v[k[0]] - image.v[k[2]], v1 = image.v[k[1]] - image.v[k[2]];
    const int64_t u2 = image.u[k[2]] * area, v2 = image.v[k[2]] * area;
    const bool tints = image.r != 255 || image.g != 255 || image.b != 255, fades = image.a != 255;
    // Edge values step by these along a row and down a column.
    const int64_t stepX[3] = {sign * (d[1].y - d[2].y) * 2, sign * (d[2].y - d[0].y) * 2, sign * (d[0].y - d[1].y) * 2};
    const int64_t stepY[3] = {sign * (d[2].x - d[1].x) * 2, sign * (d[0].x - d[2].x) * 2, sign * (d[1].x - d[0].x) * 2};
    const int64_t px = x0 * 2 + 1, py = y0 * 2 + 1;
    int64_t rowW[3] = {sign * Cross(d[1], d[2], px, py), sign * Cross(d[2], d[0], px, py),
                       sign * Cross(d[0], d[1], px, py)};
    for (int64_t y = y0; y < y1; ++y) {
        uint32_t* row = t.pixels + y * t.pitch;
        const int64_t w[3] = {rowW[0], rowW[1], rowW[2]};
        for (int e = 0; e < 3; ++e) rowW[e] += stepY[e];
        // A row's pixels are one stretch, bounded by the edges it lies right
        // of and those it lies left of; its texels are stepped along it from
        // the first, each the floor of its sum over the area (at least 0
        // inside), as the renderer divides.
        int64_t from = x0, to = x1;
        for (int e = 0; e < 3; ++e) {
            const int64_t value = w[e] + bias[e];
            if (stepX[e] > 0)
                from = std::max(from, x0 - FloorDiv(value, stepX[e]));
            else if (stepX[e] < 0)
                to = std::min(to, x0 + FloorDiv(value, -stepX[e]) + 1);
            else if (value < 0)
                to = from;
        }
        if (from >= to) continue;
        const int64_t at = from - x0, w0 = w[0] + at * stepX[0], w1 = w[1] + at * stepX[1];
        Ramp tu, tv;
        tu.Start(w0 * u0 + w1 * u1 + u2, stepX[0] * u0 + stepX[1] * u1, area);
        tv.Start(w0 * v0 + w1 * v1 + v2, stepX[0] * v0 + stepX[1] * v1, area);
        for (int64_t x = from; x < to; ++x) {
            const int64_t su = tu.Next(area), sv = tv.Next(area);
            const uint32_t texel = image.texels[sv * image.pitch + su];
            uint32_t sa = texel >> 24;
            if (fades) sa = sa * image.a / 255;
            // See-through: the pixel stays as it is.
            if (sa == 0) continue;
            uint32_t sr = (texel >> 16) & 0xff, sg = (texel >> 8) & 0xff, sb = texel & 0xff;
            if (tints) sr = sr * image.r / 255, sg = sg * image.g / 255, sb = sb * image.b / 255;
            if (sa < 255) sr = sr * sa / 255, sg = sg * sa / 255, sb = sb * sa / 255;
            const uint32_t p = row[x], rest = 255 - sa;
            const uint32_t da = t.aMask != 0 ? (p >> t.aShift) & 0xff : 255;
            row[x] = t.Pack(static_cast<int>(sr + rest * ((p >> t.rShift) & 0xff) / 255),
                            static_cast<int>(sg + rest * ((p >> t.gShift) & 0xff) / 255),
                            static_cast<int>(sb + rest * ((p >> t.bShift) & 0xff) / 255),
                            static_cast<int>(sa + rest * da / 255));
        }
    }
}

}  // namespace

bool SdlFillImage::Place() {
    if (texels == nullptr || width <= 0 || height <= 0) return false;
    for (int c = 0; c < 4; ++c)
        if (!(std::fabs(x[c]) < kImageReach && std::fabs(y[c]) < kImageReach)) return false;
    // The renderer spans the texture's first to last texel, corner 0 at
    // the bottom left, then clockwise. A pixel's texel is the corners'
    // weighed by where its centre lies (no weight below 0), so it never
    // lies outside.
    const int right = width - 1, bottom = height - 1;
    const int us[4] = {0, 0, right, right}, vs[4] = {bottom, 0, 0, bottom};
    std::copy(us, us + 4, u);
    std::copy(vs, vs + 4, v);
    for (const auto& k : kImageTriangles) {
        const Fixed d[3] = {{Cut(x[k[0]]) * 2, Cut(y[k[0]]) * 2},
                            {Cut(x[k[1]]) * 2, Cut(y[k[1]]) * 2},
                            {Cut(x[k[2]]) * 2, Cut(y[k[2]]) * 2}};
        const int64_t area = Cross(d[0], d[1], d[2].x, d[2].y);
        if ((area < 0 ? -area : area) * std::max(right, bottom) >= kImageSums) return false;
    }
    return true;
}

void SdlFillImageQuad(const SdlFillTarget& target, const SdlFillImage& image) {
    for (const auto& k : kImageTriangles) FillImageTriangle(target, image, k);
}

bool SdlFillImageMatchesRenderer() {
    static const bool matches = [] {
        constexpr int kSize = 64, kTexture = 16;
        SdlRendererCheck check(kSize, 11);
        SDL_Renderer* renderer = check.Renderer();
        bool same = check.Ready();
        std::mt19937& random = check.Random();
        // Both channel orders, texels of every kind of alpha.
        for (const Uint32 format : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888}) {
            if (!same) break;
            std::vector<uint32_t> texels(kTexture * kTexture), argb(texels.size());
            for (size_t i = 0; i < texels.size(); ++i) {
                const uint32_t alpha = i % 5 == 0 ? 0 : i % 5 == 1 ? 255 : static_cast<uint32_t>(random()) >> 24;
                argb[i] = (alpha << 24) | (static_cast<uint32_t>(random()) & 0xffffff);
                const uint32_t p = argb[i];
                texels[i] = format == SDL_PIXELFORMAT_ARGB8888
                                ? p
                                : (p & 0xff00ff00u) | ((p >> 16) & 0xff) | ((p & 0xff) << 16);
            }
            SDL_Texture* texture =
                SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, kTexture, kTexture);
            same = texture != nullptr && SDL_UpdateTexture(texture, nullptr, texels.data(), kTexture * 4) == 0 &&
                   SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND) == 0;
            // The copies' modulation and scaling of a texture leave its triangles as they are.
            if (same && format == SDL_PIXELFORMAT_ARGB8888)
                same = SDL_SetTextureColorMod(texture, 90, 160, 230) == 0 && SDL_SetTextureAlphaMod(texture, 70) == 0 &&
                       SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear) == 0;
            for (int n = 0; same && n < 12; ++n) {
                SdlFillImage image;
                image.texels = argb.data();
                image.width = image.height = image.pitch = kTexture;
                // Slanted sides, some mirrored; tints plain, faded and coloured.
                const float left = static_cast<float>(random() % kSize) - 8.0f;
                const float top = static_cast<float>(random() % kSize) - 8.0f;
                const float w = static_cast<float>(4 + random() % 40) * (n % 4 == 3 ? -1.0f : 1.0f);
                const float h = static_cast<float>(4 + random() % 40), lean = static_cast<float>(random() % 9) + 0.5f;
                const float xs[4] = {left, left + lean, left + w - lean, left + w}, ys[4] = {top + h, top, top, top + h};
                const uint32_t bits = static_cast<uint32_t>(random());
                image.r = n % 3 == 0 ? 255 : static_cast<uint8_t>(bits);
                image.g = n % 3 == 0 ? 255 : static_cast<uint8_t>(bits >> 8);
                image.b = n % 3 == 0 ? 255 : static_cast<uint8_t>(bits >> 16);
                image.a = n % 2 == 0 ? 255 : static_cast<uint8_t>(1 + (bits >> 24) % 254);
                SDL_Vertex v[4];
                for (int c = 0; c < 4; ++c) {
                    image.x[c] = xs[c] + 0.25f * static_cast<float>(c), image.y[c] = ys[c] + 0.75f;
                    v[c].position = {image.x[c], image.y[c]};
                    v[c].color = {image.r, image.g, image.b, image.a};
                }
                v[0].tex_coord = {0, 1}, v[1].tex_coord = {0, 0}, v[2].tex_coord = {1, 0}, v[3].tex_coord = {1, 1};
                if (!image.Place()) continue;
                static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
                SDL_RenderGeometry(renderer, texture, v, 4, kIndices, 6);
                SdlFillImageQuad(check.Target(), image);
            }
            SDL_RenderFlush(renderer);
            same = same && check.Same();
            if (texture != nullptr) SDL_DestroyTexture(texture);
        }
        return same;
    }();
    return matches;
}

bool SdlFillBlendMatchesRenderer() {
    static const bool matches = [] {
        constexpr int kSize = 64;
        SdlRendererCheck check(kSize, 3);
        SDL_Renderer* renderer = check.Renderer();
        const SdlFillTarget& target = check.Target();
        bool same = check.Ready();
        if (same) {
            std::mt19937& random = check.Random();
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            for (int n = 0; n < 16; ++n) {
                SDL_Vertex v[3];
                SdlFillVertex f[3];
                for (int k = 0; k < 3; ++k) {
                    const uint32_t bits = static_cast<uint32_t>(random());
                    v[k].position = {static_cast<float>(random() % (kSize + 8)) - 4.0f,
                                     static_cast<float>(random() % (kSize + 8)) - 4.0f};
                    v[k].color = {static_cast<Uint8>(bits), static_cast<Uint8>(bits >> 8),
                                  static_cast<Uint8>(bits >> 16), static_cast<Uint8>(1 + (bits >> 24) % 254)};
                    v[k].tex_coord = {0, 0};
                    f[k] = {v[k].position.x, v[k].position.y, v[k].color.r, v[k].color.g, v[k].color.b, v[k].color.a};
                }
                SDL_RenderGeometry(renderer, nullptr, v, 3, nullptr, 0);
                SdlFillTriangle(target, f[0], f[1], f[2], SdlFillBlend::Blend);
            }
            SDL_RenderFlush(renderer);
            same = check.Same();
        }
        return same;
    }();
    return matches;
}

}  // namespace platform
