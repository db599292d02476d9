#include "platform/backend/sdl/SdlSoftBlit.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <span>

#include "platform/backend/sdl/SdlRendererCheck.h"
#include "platform/device/ForkJoin.h"

namespace platform {

namespace {

// The row loops below are plain integer arithmetic on independent pixels:
// built for wide vector units too, picked by the processor at load time
// (not under the thread sanitizer: the picker, instrumented too, runs before
// the sanitizer is set up and crashes the program at load).
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define QM_BLIT_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define QM_BLIT_CLONES
#endif

// x / 255 rounded down, exact for every product of two bytes.
inline uint32_t Div255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// The routine for textures in alpha-red-green-blue order: each channel's
// share of source and target rounded down apart (red and blue worked at
// once: neither product reaches the other's bits).
QM_BLIT_CLONES void BlendArgb(const uint32_t* __restrict s, uint32_t* __restrict d, int n) {
    for (int i = 0; i < n; ++i) {
        const uint32_t a = s[i] >> 24, k = 255 - a;
        const uint32_t src = ((((s[i] & 0xff00ff) * a) >> 8) & 0xff00ff) | ((((s[i] & 0xff00) * a) >> 8) & 0xff00);
        const uint32_t dst = ((((d[i] & 0xff00ff) * k) >> 8) & 0xff00ff) | ((((d[i] & 0xff00) * k) >> 8) & 0xff00);
        d[i] = src + dst;
    }
}

// The routine for textures in alpha-blue-green-red order: the difference
// weighted by alpha, red and blue worked at once in one word (a borrow
// between them included, as the renderer's).
QM_BLIT_CLONES void BlendAbgr(const uint32_t* __restrict s, uint32_t* __restrict d, int n) {
    for (int i = 0; i < n; ++i) {
        const uint32_t a = s[i] >> 24;
        const uint32_t d1 = d[i] & 0xff00ff, s1 = s[i] & 0xff00ff;
        const uint32_t d2 = d[i] & 0xff00, s2 = s[i] & 0xff00;
        d[i] = ((d1 + (((s1 - d1) * a) >> 8)) & 0xff00ff) | ((d2 + (((s2 - d2) * a) >> 8)) & 0xff00);
    }
}

// The modulated routine: the colour and alpha scaled by the modulation,
// the colour by its alpha, then the target's share added, each over 255.
QM_BLIT_CLONES void BlendModulated(const uint32_t* __restrict s, uint32_t* __restrict d, int n, uint32_t mr,
                                   uint32_t mg, uint32_t mb, uint32_t ma) {
    for (int i = 0; i < n; ++i) {
        const uint32_t p = s[i], q = d[i];
        const uint32_t a = Div255((p >> 24) * ma), k = 255 - a;
        const uint32_t r = Div255(Div255(((p >> 16) & 0xff) * mr) * a) + Div255(k * ((q >> 16) & 0xff));
        const uint32_t g = Div255(Div255(((p >> 8) & 0xff) * mg) * a) + Div255(k * ((q >> 8) & 0xff));
        const uint32_t b = Div255(Div255((p & 0xff) * mb) * a) + Div255(k * (q & 0xff));
        d[i] = (r << 16) | (g << 8) | b;
    }
}

// The same with the colour left as it is (a channel times 255 over 255 is itself).
QM_BLIT_CLONES void BlendFaded(const uint32_t* __restrict s, uint32_t* __restrict d, int n, uint32_t ma) {
    for (int i = 0; i < n; ++i) {
        const uint32_t p = s[i], q = d[i];
        const uint32_t a = Div255((p >> 24) * ma), k = 255 - a;
        const uint32_t r = Div255(((p >> 16) & 0xff) * a) + Div255(k * ((q >> 16) & 0xff));
        const uint32_t g = Div255(((p >> 8) & 0xff) * a) + Div255(k * ((q >> 8) & 0xff));
        const uint32_t b = Div255((p & 0xff) * a) + Div255(k * (q & 0xff));
        d[i] = (r << 16) | (g << 8) | b;
    }
}

QM_BLIT_CLONES void FillRow(uint32_t* __restrict d, int n, uint32_t pr, uint32_t pg, uint32_t pb, uint32_t k) {
    for (int i = 0; i < n; ++i) {
        const uint32_t q = d[i];
        d[i] = ((Div255(k * ((q >> 16) & 0xff)) + pr) << 16) | ((Div255(k * ((q >> 8) & 0xff)) + pg) << 8) |
               (Div255(k * (q & 0xff)) + pb);
    }
}

// Red and blue at once: the signed difference's borrow between them is undone
// by the masks, as in the renderer's own routine.
QM_BLIT_CLONES void CopyRow(uint32_t* __restrict d, int n, uint32_t colour, uint32_t a) {
    const uint32_t s1 = colour & 0xff00ff, s2 = colour & 0xff00;
    for (int i = 0; i < n; ++i) {
        const uint32_t d1 = d[i] & 0xff00ff, d2 = d[i] & 0xff00;
        d[i] = ((d1 + (((s1 - d1) * a) >> 8)) & 0xff00ff) | ((d2 + (((s2 - d2) * a) >> 8)) & 0xff00);
    }
}

// The window's pixels under the HUD were last written by the world's fill,
// a screen of writes earlier, and have left the nearest caches; rows this
// short end before the processor sees them coming, so the blends waited on
// every line. Each row's span is asked for a few rows ahead instead, about
// as many lines at once as the processor keeps on the way.
constexpr int kLine = 16;  // pixels a cache line
int RowsAhead(int n) {
    constexpr int kLinesAhead = 64;
    return std::clamp(kLinesAhead * kLine / std::max(n, 1), 1, 8);
}
// The n pixels from `row`, to be read and written.
inline void Prefetch(const uint32_t* row, int n) {
    for (int x = 0; x < n; x += kLine) __builtin_prefetch(row + x, 1);
    __builtin_prefetch(row + n - 1, 1);
}

template <typename Blend>
void BlitRows(const SdlFillTarget& t, const SdlBlitSource& src, int sx, int sy, int w, int h, int dx, int dy,
              bool opaqueCopies, Blend blend) {
    const int ahead = RowsAhead(w);
    for (int row = 0; row < std::min(h, ahead); ++row)
        Prefetch(t.pixels + static_cast<int64_t>(dy + row) * t.pitch + dx, w);
    for (int row = 0; row < h; ++row) {
        const int y = sy + row;
        const uint32_t* s = src.Row(y);
        // The target pixel under source column sx.
        uint32_t* d = t.pixels + static_cast<int64_t>(dy + row) * t.pitch + dx;
        if (row + ahead < h) Prefetch(d + static_cast<int64_t>(ahead) * t.pitch, w);
        // Where opaque pixels are blended as the rest, the stretch from one
        // see-through run to the next is one call (glyphs and icons have
        // short runs, which left the blends' wide loops idle).
        int from = 0, to = 0;
        for (const SdlBlitSource::Run* run = src.RowBegin(y); run != src.RowEnd(y); ++run) {
            const int x0 = std::max(run->x0, sx), x1 = std::min(run->x1, sx + w);
            if (x0 >= x1) continue;
            if (run->kind == SdlBlitSource::Kind::Clear) {
                if (from < to) blend(s + from, d + (from - sx), to - from);
                from = to = 0;
                continue;
            }
            if (!opaqueCopies) {
                if (from == to) from = x0;
                to = x1;
                continue;
            }
            uint32_t* out = d + (x0 - sx);
            if (run->kind == SdlBlitSource::Kind::Opaque) {
                for (int x = x0; x < x1; ++x) *out++ = s[x] & 0xffffff;
            } else {
                blend(s + x0, out, x1 - x0);
            }
        }
        if (from < to) blend(s + from, d + (from - sx), to - from);
    }
}

// A blit's part cut by the source's edges and the target's clip; false
// when nothing is left. The source's edges move the target's corner; the
// clip does not stretch.
bool CutBlit(const SdlFillTarget& t, const SdlBlitSource& source, int& srcX, int& srcY, int& w, int& h, int& dstX,
             int& dstY) {
    if (srcX < 0) w += srcX, dstX -= srcX, srcX = 0;
    if (srcY < 0) h += srcY, dstY -= srcY, srcY = 0;
    w = std::min(w, source.Width() - srcX);
    h = std::min(h, source.Height() - srcY);
    if (const int cut = t.clipX0 - dstX; cut > 0) w -= cut, dstX += cut, srcX += cut;
    if (const int cut = t.clipY0 - dstY; cut > 0) h -= cut, dstY += cut, srcY += cut;
    w = std::min(w, t.clipX1 - dstX);
    h = std::min(h, t.clipY1 - dstY);
    return w > 0 && h > 0;
}

// A corner of a rectangle fill as the renderer cuts it to a whole pixel:
// towards zero, far values held.
int64_t CutCorner(float v) {
    constexpr float kLimit = 4194304.0f;
    return v == v ? static_cast<int64_t>(std::clamp(v, -kLimit, kLimit)) : 0;
}

}  // namespace

SdlBlitSource::SdlBlitSource(const uint32_t* pixels, int width, int height, int pitchPixels, Order order)
    : _width(std::max(0, width)), _height(std::max(0, height)), _order(order) {
    _argb.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height));
    _rowStart.reserve(static_cast<size_t>(_height) + 1);
    for (int y = 0; y < _height; ++y) {
        _rowStart.push_back(static_cast<uint32_t>(_runs.size()));
        const uint32_t* in = pixels + static_cast<int64_t>(y) * pitchPixels;
        uint32_t* out = _argb.data() + static_cast<size_t>(y) * static_cast<size_t>(_width);
        for (int x = 0; x < _width; ++x) {
            const uint32_t p = in[x];
            out[x] = order == Order::Argb ? p : (p & 0xff00ff00u) | ((p >> 16) & 0xff) | ((p & 0xff) << 16);
            const uint32_t a = out[x] >> 24;
            const Kind kind = a == 0 ? Kind::Clear : a == 255 ? Kind::Opaque : Kind::Mixed;
            if (x > 0 && _runs.back().kind == kind)
                _runs.back().x1 = x + 1;
            else
                _runs.push_back(Run{x, x + 1, kind});
        }
    }
    _rowStart.push_back(static_cast<uint32_t>(_runs.size()));
}

bool SdlBlitTargetFits(const SdlFillTarget& target) {
    return target.pixels != nullptr && target.rShift == 16 && target.gShift == 8 && target.bShift == 0 &&
           target.aMask == 0;
}

void SdlBlitBlend(const SdlFillTarget& t, const SdlBlitSource& source, int srcX, int srcY, int w, int h, int dstX,
                  int dstY, uint8_t modR, uint8_t modG, uint8_t modB, uint8_t modA) {
    if (!CutBlit(t, source, srcX, srcY, w, h, dstX, dstY)) return;
    if (modR == 255 && modG == 255 && modB == 255 && modA == 255) {
        if (source.GetOrder() == SdlBlitSource::Order::Argb)
            BlitRows(t, source, srcX, srcY, w, h, dstX, dstY, true,
                     [](const uint32_t* s, uint32_t* d, int n) { BlendArgb(s, d, n); });
        else
            BlitRows(t, source, srcX, srcY, w, h, dstX, dstY, true,
                     [](const uint32_t* s, uint32_t* d, int n) { BlendAbgr(s, d, n); });
        return;
    }
    if (modR == 255 && modG == 255 && modB == 255) {
        BlitRows(t, source, srcX, srcY, w, h, dstX, dstY, false,
                 [&](const uint32_t* s, uint32_t* d, int n) { BlendFaded(s, d, n, modA); });
        return;
    }
    BlitRows(t, source, srcX, srcY, w, h, dstX, dstY, false, [&](const uint32_t* s, uint32_t* d, int n) {
        BlendModulated(s, d, n, modR, modG, modB, modA);
    });
}

void SdlBlendRect(const SdlFillTarget& t, int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                  SdlRectBlend blend) {
    x0 = std::max(x0, t.clipX0), y0 = std::max(y0, t.clipY0);
    x1 = std::min(x1, t.clipX1), y1 = std::min(y1, t.clipY1);
    if (x0 >= x1 || y0 >= y1) return;
    const int ahead = RowsAhead(x1 - x0);
    for (int y = y0; y < std::min(y1, y0 + ahead); ++y)
        Prefetch(t.pixels + static_cast<int64_t>(y) * t.pitch + x0, x1 - x0);
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = t.pixels + static_cast<int64_t>(y) * t.pitch + x0;
        if (y + ahead < y1) Prefetch(row + static_cast<int64_t>(ahead) * t.pitch, x1 - x0);
        if (blend == SdlRectBlend::Fill)
            FillRow(row, x1 - x0, Div255(uint32_t{r} * a), Div255(uint32_t{g} * a), Div255(uint32_t{b} * a), 255u - a);
        else
            CopyRow(row, x1 - x0, (uint32_t{r} << 16) | (uint32_t{g} << 8) | b, a);
    }
}

SdlBlitList::Op& SdlBlitList::Add(const SdlFillTarget& target, Kind kind) {
    if (_ops.empty()) _target = target;
    Op& op = _ops.emplace_back();
    op.kind = kind;
    op.clipX0 = target.clipX0, op.clipY0 = target.clipY0, op.clipX1 = target.clipX1, op.clipY1 = target.clipY1;
    return op;
}

bool SdlBlitList::Writes(const SdlFillTarget& target) const {
    const SdlFillTarget& t = _target;
    return _ops.empty() || (target.pixels == t.pixels && target.pitch == t.pitch && target.rShift == t.rShift &&
                            target.gShift == t.gShift && target.bShift == t.bShift && target.aShift == t.aShift &&
                            target.aMask == t.aMask);
}

void SdlBlitList::Blit(const SdlFillTarget& target, const SdlBlitSource& source, int srcX, int srcY, int w, int h,
                       int dstX, int dstY, uint8_t modR, uint8_t modG, uint8_t modB, uint8_t modA) {
    int sx = srcX, sy = srcY, cw = w, ch = h, dx = dstX, dy = dstY;
    if (!CutBlit(target, source, sx, sy, cw, ch, dx, dy)) return;
    Op& op = Add(target, Kind::Blit);
    op.rowFrom = dy, op.rowTo = dy + ch, op.width = cw;
    op.source = &source;
    op.srcX = srcX, op.srcY = srcY, op.w = w, op.h = h, op.dstX = dstX, op.dstY = dstY;
    op.r = modR, op.g = modG, op.b = modB, op.a = modA;
}

void SdlBlitList::BlendRect(const SdlFillTarget& target, int x0, int y0, int x1, int y1, uint8_t r, uint8_t g,
                            uint8_t b, uint8_t a, SdlRectBlend blend) {
    const int left = std::max(x0, target.clipX0), right = std::min(x1, target.clipX1);
    const int top = std::max(y0, target.clipY0), bottom = std::min(y1, target.clipY1);
    if (left >= right || top >= bottom) return;
    Op& op = Add(target, Kind::BlendRect);
    op.rowFrom = top, op.rowTo = bottom, op.width = right - left;
    op.rectBlend = blend;
    op.x0 = x0, op.y0 = y0, op.x1 = x1, op.y1 = y1;
    op.r = r, op.g = g, op.b = b, op.a = a;
}

void SdlBlitList::FillRect(const SdlFillTarget& target, float x, float y, float w, float h, uint8_t r, uint8_t g,
                           uint8_t b, uint8_t a, SdlFillBlend blend) {
    // The pixels SdlFillRect cuts the rectangle to.
    const int64_t rx = CutCorner(x), ry = CutCorner(y);
    const int64_t left = std::max<int64_t>(rx, target.clipX0),
                  right = std::min<int64_t>(rx + std::max<int64_t>(CutCorner(w), 1), target.clipX1);
    const int64_t top = std::max<int64_t>(ry, target.clipY0),
                  bottom = std::min<int64_t>(ry + std::max<int64_t>(CutCorner(h), 1), target.clipY1);
    if (left >= right || top >= bottom) return;
    Op& op = Add(target, Kind::FillRect);
    op.rowFrom = static_cast<int>(top), op.rowTo = static_cast<int>(bottom), op.width = static_cast<int>(right - left);
    op.fillBlend = blend;
    op.x = x, op.y = y, op.fw = w, op.fh = h;
    op.r = r, op.g = g, op.b = b, op.a = a;
}

void SdlBlitList::PlayRows(int rowFrom, int rowTo) const {
    SdlFillTarget t = _target;
    for (const Op& op : _ops) {
        if (op.rowTo <= rowFrom || op.rowFrom >= rowTo) continue;
        t.clipX0 = op.clipX0, t.clipX1 = op.clipX1;
        t.clipY0 = std::max(op.clipY0, rowFrom), t.clipY1 = std::min(op.clipY1, rowTo);
        switch (op.kind) {
            case Kind::Blit:
                SdlBlitBlend(t, *op.source, op.srcX, op.srcY, op.w, op.h, op.dstX, op.dstY, op.r, op.g, op.b, op.a);
                break;
            case Kind::BlendRect:
                SdlBlendRect(t, op.x0, op.y0, op.x1, op.y1, op.r, op.g, op.b, op.a, op.rectBlend);
                break;
            case Kind::FillRect:
                SdlFillRect(t, op.x, op.y, op.fw, op.fh, op.r, op.g, op.b, op.a, op.fillBlend);
                break;
        }
    }
}

bool SdlBlitList::Play(ForkJoin* group) {
    if (_ops.empty()) return false;
    // A row of an op costs its pixels and a little more for setting it up.
    constexpr int64_t kRowCost = 8;
    // Below this much work the threads' start costs more than they save.
    constexpr int64_t kBandedFrom = 24 * 1024;
    int from = _ops.front().rowFrom, to = _ops.front().rowTo;
    int64_t total = 0;
    for (const Op& op : _ops) {
        from = std::min(from, op.rowFrom), to = std::max(to, op.rowTo);
        total += (op.width + kRowCost) * (op.rowTo - op.rowFrom);
    }
    const int threads = group != nullptr ? group->Threads() : 1;
    if (threads < 2 || total < kBandedFrom || to - from < 2) {
        PlayRows(from, to);
        _ops.clear();
        return false;
    }
    // The work of each row, then rows cut where the work so far reaches
    // each band's share: a few bands a thread, so one slowed by the others'
    // writes is made up by the rest.
    const int rows = to - from;
    _work.assign(static_cast<size_t>(rows) + 1, 0);
    for (const Op& op : _ops) {
        _work[static_cast<size_t>(op.rowFrom - from)] += op.width + kRowCost;
        _work[static_cast<size_t>(op.rowTo - from)] -= op.width + kRowCost;
    }
    const int bands = std::min(rows, threads * 3);
    _bandStarts.clear();
    _bandStarts.push_back(from);
    int64_t done = 0, perRow = 0;
    for (int row = 0; row < rows && static_cast<int>(_bandStarts.size()) < bands; ++row) {
        perRow += _work[static_cast<size_t>(row)];
        done += perRow;
        if (done * bands >= total * static_cast<int64_t>(_bandStarts.size()) && row + 1 < rows)
            _bandStarts.push_back(from + row + 1);
    }
    _bandStarts.push_back(to);
    group->Run(_bandStarts.size() - 1, [this](size_t band, int) {
        PlayRows(_bandStarts[band], _bandStarts[band + 1]);
    });
    _ops.clear();
    return true;
}

bool SdlBlitMatchesRenderer() {
    static const bool matches = [] {
        SdlRendererCheck check(48, 7);
        SDL_Renderer* renderer = check.Renderer();
        const SdlFillTarget& target = check.Target();
        std::mt19937& random = check.Random();
        bool same = check.Ready() && SdlBlitTargetFits(target);
        // Pictures with see-through, opaque and mixed stretches, in both orders,
        // blitted plain and modulated.
        const struct {
            Uint32 format;
            SdlBlitSource::Order order;
            Uint8 r, g, b, a;
        } kinds[] = {{SDL_PIXELFORMAT_ARGB8888, SdlBlitSource::Order::Argb, 255, 255, 255, 255},
                     {SDL_PIXELFORMAT_ABGR8888, SdlBlitSource::Order::Abgr, 255, 255, 255, 255},
                     {SDL_PIXELFORMAT_ARGB8888, SdlBlitSource::Order::Argb, 255, 255, 255, 190},
                     {SDL_PIXELFORMAT_ABGR8888, SdlBlitSource::Order::Abgr, 140, 255, 30, 77}};
        // A faded copy of an opaque texture of one colour.
        if (same) {
            SDL_Texture* solid = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, 4, 4);
            const std::vector<uint32_t> colour(16, 0x3a9f1cu);
            same = solid != nullptr && SDL_UpdateTexture(solid, nullptr, colour.data(), 16) == 0;
            for (Uint8 alpha : {Uint8{77}, Uint8{128}, Uint8{201}}) {
                if (!same) break;
                SDL_SetTextureBlendMode(solid, SDL_BLENDMODE_BLEND);
                SDL_SetTextureAlphaMod(solid, alpha);
                const SDL_Rect src{0, 0, 4, 4}, dst{alpha % 40, alpha % 37, 4, 4};
                SDL_RenderCopy(renderer, solid, &src, &dst);
                SDL_RenderFlush(renderer);
                SdlBlendRect(target, dst.x, dst.y, dst.x + 4, dst.y + 4, 0x3a, 0x9f, 0x1c, alpha, SdlRectBlend::Copy);
            }
            if (solid) SDL_DestroyTexture(solid);
        }
        for (const auto& kind : kinds) {
            if (!same) break;
            constexpr int kPicture = 32;
            std::vector<uint32_t> pixels(kPicture * kPicture);
            for (size_t i = 0; i < pixels.size(); ++i) {
                const uint32_t bits = static_cast<uint32_t>(random());
                const uint32_t alpha = (i / 5) % 3 == 0 ? 0 : (i / 5) % 3 == 1 ? 255 : bits >> 24;
                pixels[i] = (alpha << 24) | (bits & 0xffffff);
            }
            SDL_Texture* texture =
                SDL_CreateTexture(renderer, kind.format, SDL_TEXTUREACCESS_STATIC, kPicture, kPicture);
            same = texture != nullptr && SDL_UpdateTexture(texture, nullptr, pixels.data(), kPicture * 4) == 0;
            if (same) {
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(texture, kind.r, kind.g, kind.b);
                SDL_SetTextureAlphaMod(texture, kind.a);
                const SDL_Rect dst{8, 8, kPicture, kPicture};
                SDL_RenderCopy(renderer, texture, nullptr, &dst);
                SDL_RenderFlush(renderer);
                const SdlBlitSource source(pixels.data(), kPicture, kPicture, kPicture, kind.order);
                SdlBlitBlend(target, source, 0, 0, kPicture, kPicture, 8, 8, kind.r, kind.g, kind.b, kind.a);
            }
            if (texture) SDL_DestroyTexture(texture);
            same = same && check.Same();
        }
        return same;
    }();
    return matches;
}

std::unique_ptr<SdlBlitSource> SdlStretchSmooth(const SdlBlitSource& source, int srcX, int srcY, int srcW, int srcH,
                                                int dstW, int dstH) {
    if (srcX < 0 || srcY < 0 || srcW <= 0 || srcH <= 0 || srcX + srcW > source.Width() ||
        srcY + srcH > source.Height() || dstW <= 0 || dstH <= 0)
        return nullptr;
    // The pixels are only read.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(source.Row(0)), source.Width(),
                                                           source.Height(), 32, source.Width() * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, dstW, dstH, 32, SDL_PIXELFORMAT_ARGB8888);
    std::unique_ptr<SdlBlitSource> stretched;
    SDL_Rect part{srcX, srcY, srcW, srcH};
    if (from && to && SDL_SoftStretchLinear(from, &part, to, nullptr) == 0) {
        // Each channel is stretched alone; the copy keeps the source's order,
        // whose routine blends it.
        auto* pixels = static_cast<uint32_t*>(to->pixels);
        const int pitch = to->pitch / 4;
        if (source.GetOrder() == SdlBlitSource::Order::Abgr)
            for (int y = 0; y < dstH; ++y)
                for (uint32_t& p : std::span(pixels + static_cast<ptrdiff_t>(y) * pitch, static_cast<size_t>(dstW)))
                    p = (p & 0xff00ff00u) | ((p >> 16) & 0xff) | ((p & 0xff) << 16);
        stretched = std::make_unique<SdlBlitSource>(pixels, dstW, dstH, pitch, source.GetOrder());
    }
    if (from) SDL_FreeSurface(from);
    if (to) SDL_FreeSurface(to);
    return stretched;
}

bool SdlStretchMatchesRenderer() {
    static const bool matches = [] {
        SdlRendererCheck check(96, 11);
        SDL_Renderer* renderer = check.Renderer();
        const SdlFillTarget& target = check.Target();
        std::mt19937& random = check.Random();
        bool same = check.Ready() && SdlBlitTargetFits(target) && SdlBlitMatchesRenderer();
        // Pictures with see-through, opaque and mixed stretches, a part or
        // the whole, shrunk and stretched by uneven steps.
        const struct {
            Uint32 format;
            SdlBlitSource::Order order;
            int w, h;
            SDL_Rect part, dst;
            Uint8 r, g, b, a;
        } kinds[] = {
            {SDL_PIXELFORMAT_ARGB8888, SdlBlitSource::Order::Argb, 32, 40, {0, 0, 32, 40}, {3, 2, 32, 26}, 255, 255, 255, 255},
            {SDL_PIXELFORMAT_ABGR8888, SdlBlitSource::Order::Abgr, 29, 17, {0, 0, 29, 17}, {20, 9, 61, 45}, 255, 255, 255, 190},
            {SDL_PIXELFORMAT_ARGB8888, SdlBlitSource::Order::Argb, 40, 33, {5, 3, 30, 27}, {50, 40, 13, 7}, 140, 255, 30, 77},
            {SDL_PIXELFORMAT_ABGR8888, SdlBlitSource::Order::Abgr, 23, 31, {0, 0, 23, 31}, {41, 50, 47, 30}, 255, 255, 255, 255},
            {SDL_PIXELFORMAT_ARGB8888, SdlBlitSource::Order::Argb, 32, 40, {0, 0, 32, 40}, {60, 8, 35, 31}, 255, 255, 255, 102}};
        for (const auto& kind : kinds) {
            if (!same) break;
            std::vector<uint32_t> pixels(static_cast<size_t>(kind.w) * static_cast<size_t>(kind.h));
            for (size_t i = 0; i < pixels.size(); ++i) {
                const uint32_t bits = static_cast<uint32_t>(random());
                const uint32_t alpha = (i / 5) % 3 == 0 ? 0 : (i / 5) % 3 == 1 ? 255 : bits >> 24;
                pixels[i] = (alpha << 24) | (bits & 0xffffff);
            }
            SDL_Texture* texture = SDL_CreateTexture(renderer, kind.format, SDL_TEXTUREACCESS_STATIC, kind.w, kind.h);
            same = texture != nullptr && SDL_UpdateTexture(texture, nullptr, pixels.data(), kind.w * 4) == 0 &&
                   SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear) == 0;
            if (same) {
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(texture, kind.r, kind.g, kind.b);
                SDL_SetTextureAlphaMod(texture, kind.a);
                SDL_RenderCopy(renderer, texture, &kind.part, &kind.dst);
                SDL_RenderFlush(renderer);
                const SdlBlitSource source(pixels.data(), kind.w, kind.h, kind.w, kind.order);
                const auto stretched =
                    SdlStretchSmooth(source, kind.part.x, kind.part.y, kind.part.w, kind.part.h, kind.dst.w, kind.dst.h);
                same = stretched != nullptr;
                if (same)
                    SdlBlitBlend(target, *stretched, 0, 0, kind.dst.w, kind.dst.h, kind.dst.x, kind.dst.y, kind.r,
                                 kind.g, kind.b, kind.a);
            }
            if (texture) SDL_DestroyTexture(texture);
            same = same && check.Same();
        }
        return same;
    }();
    return matches;
}

}  // namespace platform
