#include "platform/backend/sdl/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "platform/backend/sdl/SdlSoftFill.h"

namespace platform {

namespace {

// A channel 0..1 to 0..255, rounded half away from zero as lround does, for
// every corner of every frame without the library call: the part of a
// float below its whole number is exact.
Uint8 Channel(float v) {
    const float x = std::clamp(v, 0.0f, 1.0f) * 255.0f;
    if (!(x >= 0.0f)) return 0;
    const int whole = static_cast<int>(x);
    return static_cast<Uint8>(whole + (x - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

SDL_Color ToSdl(const Color& c) {
    return SDL_Color{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// ToSdl's four channels at once (every corner of a world's triangles, every
// frame): the same clamp, product and rounding, lane by lane; a channel that
// is not a number comes to 0 as there.
SDL_Color ToSdlAtOnce(const Color& c) {
    using Floats = float __attribute__((vector_size(16)));
    using Ints = int32_t __attribute__((vector_size(16)));
    const Floats zero = {0.0f, 0.0f, 0.0f, 0.0f}, one = {1.0f, 1.0f, 1.0f, 1.0f};
    Floats x = {c.r, c.g, c.b, c.a};
    x = x > zero ? x : zero;
    x = x < one ? x : one;
    x = x * 255.0f;
    Ints whole = __builtin_convertvector(x, Ints);
    // A true comparison is all ones: minus one.
    whole -= x - __builtin_convertvector(whole, Floats) >= 0.5f;
    return SDL_Color{static_cast<Uint8>(whole[0]), static_cast<Uint8>(whole[1]), static_cast<Uint8>(whole[2]),
                     static_cast<Uint8>(whole[3])};
}

SdlPoint Lerp(const SdlPoint& a, const SdlPoint& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

float Distance(const SdlPoint& a, const SdlPoint& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// A point of the quad's frame: s along the bottom edge, t up the left edge.
SdlPoint At(const SdlQuad& q, float s, float t) {
    const SdlPoint bottom = Lerp(q[0], q[3], s);
    return {bottom.x + (q[1].x - q[0].x) * t, bottom.y + (q[1].y - q[0].y) * t};
}

bool AxisAligned(const SdlQuad& q) {
    return std::fabs(q[0].y - q[3].y) < 1e-3f && std::fabs(q[0].x - q[1].x) < 1e-3f;
}

// Axis aligned, not mirrored, corners in the order the quad promises.
bool Upright(const SdlQuad& q) {
    return q[0].x == q[1].x && q[2].x == q[3].x && q[1].y == q[2].y && q[0].y == q[3].y && q[1].x < q[2].x &&
           q[1].y < q[0].y;
}

// Whether `pixels` are the texture's own, in its channel order, and it
// blends by their alpha: then they can be blended straight into the window
// as the renderer would. Gives the texture's size.
bool BlendsItsPixels(SDL_Texture* texture, const SdlBlitSource& pixels, int& width, int& height) {
    Uint32 format = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (SDL_QueryTexture(texture, &format, nullptr, &width, &height) != 0 || width != pixels.Width() ||
        height != pixels.Height() || SDL_GetTextureBlendMode(texture, &mode) != 0 || mode != SDL_BLENDMODE_BLEND)
        return false;
    const SdlBlitSource::Order order = pixels.GetOrder();
    return (format == SDL_PIXELFORMAT_ARGB8888 && order == SdlBlitSource::Order::Argb) ||
           (format == SDL_PIXELFORMAT_ABGR8888 && order == SdlBlitSource::Order::Abgr);
}

// Sides along the axes, either way round (within a hundredth of a pixel).
bool Squared(const SdlQuad& q) {
    auto same = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    return (same(q[0].x, q[1].x) && same(q[2].x, q[3].x) && same(q[1].y, q[2].y) && same(q[0].y, q[3].y)) ||
           (same(q[0].y, q[1].y) && same(q[2].y, q[3].y) && same(q[1].x, q[2].x) && same(q[0].x, q[3].x));
}

// Axis-aligned but not upright, and not mirrored: its u edge (corner 1 to 2)
// turned a quarter clockwise gives its v edge (corner 1 to 0).
bool TurnedRectangle(const SdlQuad& q) {
    if (!Squared(q) || Upright(q)) return false;
    const float ux = q[2].x - q[1].x, uy = q[2].y - q[1].y;
    const float vx = q[0].x - q[1].x, vy = q[0].y - q[1].y;
    return ux * vy - uy * vx > 0.0f;
}

}  // namespace

// Plain ones by SdlFillRect; blended ones by the same sums worked many
// pixels at once, where the target allows.
void SdlPainter::FillRect(const SdlFillTarget& target, const SDL_FRect& dst, const SDL_Color& c) {
    if (c.a == 255 || !SdlBlitTargetFits(target)) {
        const SdlFillBlend blend = c.a == 255 ? SdlFillBlend::None : SdlFillBlend::Blend;
        if (_batching && _kept.Writes(target)) {
            _kept.FillRect(target, dst.x, dst.y, dst.w, dst.h, c.r, c.g, c.b, c.a, blend);
        } else {
            Land();
            SdlFillRect(target, dst.x, dst.y, dst.w, dst.h, c.r, c.g, c.b, c.a, blend);
        }
        return;
    }
    // Corners cut towards zero, at least a pixel each way, far values held.
    auto cut = [](float v) {
        constexpr float kLimit = 4194304.0f;
        return v == v ? static_cast<int>(std::clamp(v, -kLimit, kLimit)) : 0;
    };
    const int x = cut(dst.x), y = cut(dst.y), w = std::max(cut(dst.w), 1), h = std::max(cut(dst.h), 1);
    BlendRect(target, x, y, x + w, y + h, c, SdlRectBlend::Fill);
}

void SdlPainter::BlendRect(const SdlFillTarget& target, int x0, int y0, int x1, int y1, const SDL_Color& c,
                           SdlRectBlend blend) {
    if (_batching && _kept.Writes(target)) {
        _kept.BlendRect(target, x0, y0, x1, y1, c.r, c.g, c.b, c.a, blend);
    } else {
        Land();
        SdlBlendRect(target, x0, y0, x1, y1, c.r, c.g, c.b, c.a, blend);
    }
}

void SdlPainter::Land() {
    if (!_kept.Empty() && _kept.Play(&FillThreads())) _threadsPlayed = true;
}

void SdlPainter::BeginBatch() {
    ForgetStretches();
    // Where the last batch took the threads this one likely will too: they
    // are woken now to look for it, rather than when it is played.
    if (_threadsPlayed) FillThreads().Rouse();
    _threadsPlayed = false;
    _batching = true;
}

void SdlPainter::EndBatch() {
    Land();
    _batching = false;
}

SdlPainter::SdlPainter(SDL_Renderer* renderer, SdlTextDrawer& text) : _renderer(renderer), _text(text) {
    SDL_RendererInfo info;
    _softwareRenderer = SDL_GetRendererInfo(_renderer, &info) == 0 && info.name && SDL_strcmp(info.name, "software") == 0;
}

SdlPainter::~SdlPainter() {
    for (const SolidTexture& solid : _solids) SDL_DestroyTexture(solid.texture);
}

bool SdlPainter::BlendSolid(const SDL_Rect& dst, unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
    // Worth it only for large fills, and only while render pixels are output
    // pixels: a scaled copy would be stretched first.
    constexpr int kMinPixels = 64 * 64;
    constexpr size_t kKeptColours = 4;
    if (!_softwareRenderer || dst.w <= 0 || dst.h <= 0 || dst.w * dst.h < kMinPixels) return false;
    float scaleX = 0.0f, scaleY = 0.0f;
    SDL_RenderGetScale(_renderer, &scaleX, &scaleY);
    if (scaleX != 1.0f || scaleY != 1.0f) return false;
    int outputWidth = 0, outputHeight = 0;
    if (SDL_GetRendererOutputSize(_renderer, &outputWidth, &outputHeight) != 0) return false;
    // Only the part on the target is copied, so the texture need not be larger than the target.
    const SDL_Rect target{0, 0, outputWidth, outputHeight};
    SDL_Rect visible;
    if (!SDL_IntersectRect(&dst, &target, &visible)) return true;
    // The copy's own sums, straight into the window's pixels.
    if (SdlFillTarget direct; SdlBlitMatchesRenderer() && DirectTarget(direct) && SdlBlitTargetFits(direct)) {
        BlendRect(direct, visible.x, visible.y, visible.x + visible.w, visible.y + visible.h, SDL_Color{r, g, b, a},
                  SdlRectBlend::Copy);
        return true;
    }
    Land();

    auto it = std::find_if(_solids.begin(), _solids.end(), [&](const SolidTexture& s) {
        return s.r == r && s.g == g && s.b == b && s.width >= visible.w && s.height >= visible.h;
    });
    SolidTexture solid{};
    if (it != _solids.end()) {
        solid = *it;
        _solids.erase(it);
    } else {
        // No alpha channel: the blitter then takes the texture's alpha from its alpha mod alone.
        solid = SolidTexture{r, g, b, outputWidth, outputHeight,
                             SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC,
                                               outputWidth, outputHeight)};
        if (!solid.texture) return false;
        std::vector<Uint32> pixels(static_cast<size_t>(outputWidth) * static_cast<size_t>(outputHeight),
                                   (Uint32{r} << 16) | (Uint32{g} << 8) | Uint32{b});
        SDL_UpdateTexture(solid.texture, nullptr, pixels.data(), outputWidth * 4);
        SDL_SetTextureBlendMode(solid.texture, SDL_BLENDMODE_BLEND);
        if (_solids.size() >= kKeptColours) {
            SDL_DestroyTexture(_solids.front().texture);
            _solids.erase(_solids.begin());
        }
    }
    _solids.push_back(solid);
    SDL_SetTextureColorMod(solid.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(solid.texture, a);
    const SDL_Rect src{0, 0, visible.w, visible.h};
    return SDL_RenderCopy(_renderer, solid.texture, &src, &visible) == 0;
}

float SdlPainter::Width(const SdlQuad& q) {
    return Distance(q[0], q[3]);
}
float SdlPainter::Height(const SdlQuad& q) {
    return Distance(q[0], q[1]);
}

void SdlPainter::FillQuad(const SdlQuad& quad, const Color& color) {
    DrawQuad(quad, nullptr, SdlUv{}, color);
}

void SdlPainter::FillQuads(const std::vector<SdlQuad>& quads, const std::vector<Color>& colors) {
    // The renderer's pixels are looked up once for a run of small upright
    // fills; anything else goes through FillQuad, after which they are
    // looked up again (so what it queued lands first).
    constexpr int kMinPixels = 64 * 64;  // BlendSolid's threshold
    SdlFillTarget target;
    bool direct = false, looked = false;
    for (size_t i = 0; i < quads.size() && i < colors.size(); ++i) {
        const SdlQuad& quad = quads[i];
        if (colors[i].a <= 0.0f) continue;
        const SDL_Color c = ToSdl(colors[i]);
        if (Upright(quad)) {
            const SDL_FRect dst{quad[1].x, quad[1].y, quad[2].x - quad[1].x, quad[0].y - quad[1].y};
            const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
            if (c.a == 255 || w <= 0 || h <= 0 || w * h < kMinPixels) {
                if (!looked) direct = DirectTarget(target), looked = true;
                if (direct) {
                    FillRect(target, dst, c);
                    continue;
                }
            }
        }
        FillQuad(quad, colors[i]);
        looked = false;
    }
}

void SdlPainter::DrawQuad(const SdlQuad& quad, SDL_Texture* texture, const SdlUv& uv, const Color& tint,
                          const SdlBlitSource* pixels) {
    if (tint.a <= 0.0f) return;
    const SDL_Color c = ToSdl(tint);
    if (Upright(quad)) {
        // Upright rectangles take the renderer's rectangle paths, which the
        // software renderer runs far faster than triangles.
        const SDL_FRect dst{quad[1].x, quad[1].y, quad[2].x - quad[1].x, quad[0].y - quad[1].y};
        if (!texture) {
            // The rectangle the fill covers: its corners cut to whole pixels.
            const SDL_Rect pixels{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                                  static_cast<int>(dst.h)};
            if (c.a < 255 && BlendSolid(pixels, c.r, c.g, c.b, c.a)) return;
            SdlFillTarget target;
            if (DirectTarget(target)) {
                FillRect(target, dst, c);
                return;
            }
            Land();
            SDL_SetRenderDrawBlendMode(_renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(_renderer, &dst);
            return;
        }
        int tw = 0, th = 0;
        if (uv.u0 <= uv.u1 && uv.v0 <= uv.v1 && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0) {
            const SDL_Rect src{static_cast<int>(std::lround(uv.u0 * tw)),
                               static_cast<int>(std::lround(uv.v0 * th)),
                               static_cast<int>(std::lround((uv.u1 - uv.u0) * tw)),
                               static_cast<int>(std::lround((uv.v1 - uv.v0) * th))};
            if (src.w > 0 && src.h > 0) {
                if (pixels && BlitDirect(texture, *pixels, src, dst, c)) return;
                Land();
                SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(texture, c.a);
                SDL_RenderCopyF(_renderer, texture, &src, &dst);
            }
            return;
        }
    }
    // A textured rectangle turned by a quarter, half or three quarters: the
    // software renderer draws such axis-aligned triangles as an unturned
    // copy, so the turn is handed to the copy itself.
    if (texture && TurnedRectangle(quad)) {
        int tw = 0, th = 0;
        if (uv.u0 <= uv.u1 && uv.v0 <= uv.v1 && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0) {
            const float du = std::hypot(quad[2].x - quad[1].x, quad[2].y - quad[1].y);
            const float dv = std::hypot(quad[0].x - quad[1].x, quad[0].y - quad[1].y);
            const float cx = (quad[0].x + quad[2].x) * 0.5f, cy = (quad[0].y + quad[2].y) * 0.5f;
            const SDL_FRect dst{cx - du * 0.5f, cy - dv * 0.5f, du, dv};
            const SDL_Rect src{static_cast<int>(std::lround(uv.u0 * tw)), static_cast<int>(std::lround(uv.v0 * th)),
                               static_cast<int>(std::lround((uv.u1 - uv.u0) * tw)),
                               static_cast<int>(std::lround((uv.v1 - uv.v0) * th))};
            const double angle =
                std::atan2(quad[2].y - quad[1].y, quad[2].x - quad[1].x) * 180.0 / 3.14159265358979323846;
            if (src.w > 0 && src.h > 0) {
                Land();
                SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(texture, c.a);
                SDL_RenderCopyExF(_renderer, texture, &src, &dst, angle, nullptr, SDL_FLIP_NONE);
            }
            return;
        }
    }
    const SDL_Vertex v[4] = {
        {{quad[0].x, quad[0].y}, c, {uv.u0, uv.v1}},
        {{quad[1].x, quad[1].y}, c, {uv.u0, uv.v0}},
        {{quad[2].x, quad[2].y}, c, {uv.u1, uv.v0}},
        {{quad[3].x, quad[3].y}, c, {uv.u1, uv.v1}},
    };
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    Land();
    // Untextured triangles blend by the draw mode, which the fast fill may have changed.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(_renderer, texture, v, 4, kIndices, 6);
}

void SdlPainter::DrawSliced(const SdlQuad& quad, SDL_Texture* texture, int textureWidth, int textureHeight,
                            const SdlBorder& border, float pixelsPerTexel, const Color& tint,
                            const SdlBlitSource* pixels) {
    if (tint.a <= 0.0f || textureWidth <= 0 || textureHeight <= 0) return;
    const float w = Width(quad), h = Height(quad);
    if (w <= 0.0f || h <= 0.0f) return;
    float l = border.left * pixelsPerTexel, r = border.right * pixelsPerTexel;
    float b = border.bottom * pixelsPerTexel, t = border.top * pixelsPerTexel;
    if (l + r > w) {
        const float k = w / (l + r);
        l *= k, r *= k;
    }
    if (b + t > h) {
        const float k = h / (b + t);
        b *= k, t *= k;
    }
    const float tw = static_cast<float>(textureWidth), th = static_cast<float>(textureHeight);
    const float s[4] = {0.0f, l / w, 1.0f - r / w, 1.0f};
    const float u[4] = {0.0f, border.left / tw, 1.0f - border.right / tw, 1.0f};
    const float tt[4] = {0.0f, b / h, 1.0f - t / h, 1.0f};
    const float v[4] = {1.0f, 1.0f - border.bottom / th, border.top / th, 0.0f};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (s[col + 1] <= s[col] || tt[row + 1] <= tt[row]) continue;
            const SdlQuad cell = {At(quad, s[col], tt[row]), At(quad, s[col], tt[row + 1]),
                                  At(quad, s[col + 1], tt[row + 1]), At(quad, s[col + 1], tt[row])};
            DrawQuad(cell, texture, SdlUv{u[col], v[row + 1], u[col + 1], v[row]}, tint, pixels);
        }
}

bool SdlPainter::BlitDirect(SDL_Texture* texture, const SdlBlitSource& pixels, const SDL_Rect& src,
                            const SDL_FRect& dst, const SDL_Color& tint) {
    // Far outside the picture the renderer's cut to whole pixels is not
    // defined; leave such copies to it.
    constexpr float kLimit = 1048576.0f;
    if (!(std::fabs(dst.x) < kLimit && std::fabs(dst.y) < kLimit && dst.w < kLimit && dst.h < kLimit)) return false;
    int tw = 0, th = 0;
    if (!BlendsItsPixels(texture, pixels, tw, th)) return false;
    // The renderer cuts the source to the texture, then copies unscaled only
    // when it is as large as the target cut to whole pixels.
    SDL_Rect cut;
    const SDL_Rect whole{0, 0, tw, th};
    if (!SDL_IntersectRect(&src, &whole, &cut)) return true;
    const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                      static_cast<int>(dst.h)};
    if (cut.w != to.w || cut.h != to.h) return BlitScaledDirect(texture, pixels, src, cut, to, tint);
    if (!SdlBlitMatchesRenderer()) return false;
    SdlFillTarget target;
    if (!DirectTarget(target) || !SdlBlitTargetFits(target)) return false;
    if (_batching && _kept.Writes(target)) {
        _kept.Blit(target, pixels, cut.x, cut.y, cut.w, cut.h, to.x, to.y, tint.r, tint.g, tint.b, tint.a);
        return true;
    }
    Land();
    SdlBlitBlend(target, pixels, cut.x, cut.y, cut.w, cut.h, to.x, to.y, tint.r, tint.g, tint.b, tint.a);
    return true;
}

bool SdlPainter::BlitScaledDirect(SDL_Texture* texture, const SdlBlitSource& pixels, const SDL_Rect& src,
                                  const SDL_Rect& cut, const SDL_Rect& to, const SDL_Color& tint) {
    // The renderer stretches a smoothly scaled copy apart and then blends it
    // unscaled, where the part lies inside the texture and the rectangle
    // inside its clip and the window (else it works the scale out anew).
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    if (cut.x != src.x || cut.y != src.y || cut.w != src.w || cut.h != src.h || to.w <= 0 || to.h <= 0 ||
        SDL_GetTextureScaleMode(texture, &scale) != 0 || scale != SDL_ScaleModeLinear || !SdlStretchMatchesRenderer())
        return false;
    SdlFillTarget target;
    if (!DirectTarget(target) || !SdlBlitTargetFits(target)) return false;
    if (to.x < target.clipX0 || to.y < target.clipY0 || to.x + to.w > target.clipX1 || to.y + to.h > target.clipY1)
        return false;
    const SdlBlitSource* stretched = Stretched(pixels, cut, to.w, to.h);
    if (stretched == nullptr) return false;
    if (_batching && _kept.Writes(target)) {
        _kept.Blit(target, *stretched, 0, 0, to.w, to.h, to.x, to.y, tint.r, tint.g, tint.b, tint.a);
        return true;
    }
    Land();
    SdlBlitBlend(target, *stretched, 0, 0, to.w, to.h, to.x, to.y, tint.r, tint.g, tint.b, tint.a);
    // Outside a batch nothing waits for a kept stretch.
    ForgetStretches();
    return true;
}

const SdlBlitSource* SdlPainter::Stretched(const SdlBlitSource& pixels, const SDL_Rect& part, int w, int h) {
    // Found by the source and sizes, and used while the part's pixels are
    // those it was made from (a source may change, or another come at its address).
    auto same = [&](const Stretch& s) {
        if (s.source != &pixels || s.part.x != part.x || s.part.y != part.y || s.part.w != part.w ||
            s.part.h != part.h || s.width != w || s.height != h)
            return false;
        const size_t row = static_cast<size_t>(part.w);
        for (int y = 0; y < part.h; ++y)
            if (!std::equal(pixels.Row(part.y + y) + part.x, pixels.Row(part.y + y) + part.x + part.w,
                            s.seen.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(y) * row)))
                return false;
        return true;
    };
    for (Stretch& s : _stretches)
        if (same(s)) {
            s.used = _stretchTurn;
            return s.picture.get();
        }
    Stretch made{&pixels, part, w, h, {}, SdlStretchSmooth(pixels, part.x, part.y, part.w, part.h, w, h), _stretchTurn};
    if (made.picture == nullptr) return nullptr;
    for (int y = 0; y < part.h; ++y)
        made.seen.insert(made.seen.end(), pixels.Row(part.y + y) + part.x, pixels.Row(part.y + y) + part.x + part.w);
    _stretches.push_back(std::move(made));
    return _stretches.back().picture.get();
}

void SdlPainter::ForgetStretches() {
    // Kept through the next turn, so what each frame draws again is made once.
    std::erase_if(_stretches, [&](const Stretch& s) { return s.used + 1 < _stretchTurn; });
    ++_stretchTurn;
}

bool SdlPainter::DirectTarget(SdlFillTarget& target) {
    // Only while render pixels are the window's own pixels and nothing but
    // the window is drawn to.
    if (!_softwareRenderer || SDL_GetRenderTarget(_renderer) != nullptr) return false;
    float scaleX = 0.0f, scaleY = 0.0f;
    SDL_RenderGetScale(_renderer, &scaleX, &scaleY);
    if (scaleX != 1.0f || scaleY != 1.0f) return false;
    SDL_Window* window = SDL_RenderGetWindow(_renderer);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr || SDL_MUSTLOCK(surface)) return false;
    SDL_Rect viewport;
    SDL_RenderGetViewport(_renderer, &viewport);
    if (viewport.x != 0 || viewport.y != 0 || viewport.w != surface->w || viewport.h != surface->h) return false;
    if (!target.From(surface)) return false;
    // The surface's own clip is whatever the last queued draw left; the renderer's counts.
    target.clipX0 = 0, target.clipY0 = 0, target.clipX1 = surface->w, target.clipY1 = surface->h;
    if (SDL_RenderIsClipEnabled(_renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(_renderer, &clip);
        target.clipX0 = std::max(0, clip.x), target.clipY0 = std::max(0, clip.y);
        target.clipX1 = std::min(surface->w, clip.x + clip.w), target.clipY1 = std::min(surface->h, clip.y + clip.h);
    }
    // What is queued lands first, so the picture keeps the order of the calls.
    return SDL_RenderFlush(_renderer) == 0;
}

ForkJoin& SdlPainter::FillThreads() {
    if (_fillThreads == nullptr) {
        // The processors this process may use, a few at most: past that the
        // bands grow too thin to pay for their set-up. QM_FILL_THREADS sets
        // the number (1: every fill on the drawing thread).
        int threads = std::min(ForkJoin::Processors(), 4);
        if (const char* forced = std::getenv("QM_FILL_THREADS")) threads = std::clamp(std::atoi(forced), 1, 64);
        _fillThreads = std::make_unique<ForkJoin>(threads);
    }
    return *_fillThreads;
}

bool SdlPainter::FillBandedAsMade(const std::vector<SdlPoint>& positions, const std::vector<Color>& colors,
                                  const std::vector<int>& indices, const std::vector<QuadAt>& quads) {
    const size_t triangles = positions.empty() ? 0 : indices.size() / 3;
    // Blended and opaque corners must fill alike here (whether they are
    // opaque is known only once they are made), and the batch must be one
    // stretch: every fill among the triangles joins their runs.
    if (!_softwareRenderer || triangles == 0 || triangles + quads.size() < kBandedFrom ||
        FillThreads().Threads() < 2 || !SdlFillBlendMatchesRenderer())
        return false;
    static_assert(sizeof(SdlPoint) == 2 * sizeof(float) && offsetof(SdlPoint, y) == sizeof(float));
    _rects.clear();
    for (const QuadAt& at : quads) {
        if (at.color.a <= 0.0f) continue;
        const SDL_Color c = ToSdl(at.color);
        const SdlQuad& q = at.quad;
        if (c.a != 255 || !Upright(q) || at.texture != nullptr) return false;
        _rects.push_back({std::min(at.before, triangles), q[1].x, q[1].y, q[2].x - q[1].x, q[0].y - q[1].y, c.r, c.g,
                          c.b, c.a});
    }
    SdlFillTarget target;
    if (triangles + _rects.size() < kBandedFrom || !DirectTarget(target)) return false;
    _corners.resize(positions.size());
    struct Making {
        const SdlPoint* positions;
        const Color* colors;
        size_t colorCount;
        SdlFillVertex* corners;
    } making{positions.data(), colors.data(), colors.size(), _corners.data()};
    SdlFillCornerMaker made;
    made.positions = &positions.data()->x;
    made.count = positions.size();
    made.context = &making;
    made.make = [](void* context, size_t from, size_t to) {
        const Making& m = *static_cast<const Making*>(context);
        bool opaque = true;
        for (size_t i = from; i < to; ++i) {
            const SDL_Color c = ToSdlAtOnce(i < m.colorCount ? m.colors[i] : Color::White());
            m.corners[i] = SdlFillVertex{m.positions[i].x, m.positions[i].y, c.r, c.g, c.b, c.a};
            opaque = opaque && c.a == 255;
        }
        return opaque;
    };
    _bands.Fill(*_fillThreads, target, _corners.data(), indices.data(), triangles, SdlFillBlend::Blend,
                _rects.data(), _rects.size(), &made);
    _rects.clear();
    return true;
}

void SdlPainter::RenderTriangles(SDL_BlendMode mode, const std::vector<SdlPoint>& positions,
                                 const std::vector<Color>& colors, const std::vector<int>& indices,
                                 const std::vector<QuadAt>& quads) {
    Land();
    const size_t triangles = positions.empty() ? 0 : indices.size() / 3;
    if (triangles == 0 && quads.empty()) return;
    if (mode == SDL_BLENDMODE_BLEND && FillBandedAsMade(positions, colors, indices, quads)) return;
    _corners.resize(positions.size());
    bool opaque = true;
    for (size_t i = 0; i < positions.size(); ++i) {
        _corners[i] = Corner(positions[i], i < colors.size() ? colors[i] : Color::White());
        opaque = opaque && _corners[i].a == 255;
    }
    RenderCorners(mode, _corners, opaque, indices, quads);
}

SdlFillVertex SdlPainter::Corner(const SdlPoint& position, const Color& color) {
    const SDL_Color c = ToSdlAtOnce(color);
    return SdlFillVertex{position.x, position.y, c.r, c.g, c.b, c.a};
}

void SdlPainter::DrawCorners(std::span<const SdlFillVertex> corners, bool opaque, std::span<const int> indices,
                             const std::vector<QuadAt>& quads) {
    Land();
    const size_t triangles = corners.empty() ? 0 : indices.size() / 3;
    if (triangles == 0 && quads.empty()) return;
    RenderCorners(SDL_BLENDMODE_BLEND, corners, opaque, indices, quads);
}

void SdlPainter::RenderCorners(SDL_BlendMode mode, std::span<const SdlFillVertex> corners, bool opaque,
                               std::span<const int> indices, const std::vector<QuadAt>& quads) {
    const size_t triangles = corners.empty() ? 0 : indices.size() / 3;
    // Opaque triangles blend to the same pixels; drawn unblended the software
    // renderer fills them in place instead of through a surface per triangle.
    if (mode == SDL_BLENDMODE_BLEND && opaque) mode = SDL_BLENDMODE_NONE;
    const SdlFillBlend blend = mode == SDL_BLENDMODE_NONE    ? SdlFillBlend::None
                               : mode == SDL_BLENDMODE_BLEND ? SdlFillBlend::Blend
                                                             : SdlFillBlend::Mod;
    SdlFillTarget target;
    const bool fills = mode != SDL_BLENDMODE_BLEND || SdlFillBlendMatchesRenderer();
    bool direct = fills && DirectTarget(target);
    // The triangles [done, to) with the opaque fills gathered among them.
    size_t done = 0;
    _rects.clear();
    auto draw = [&](size_t to) {
        if (direct && to - done + _rects.size() >= kBandedFrom && FillThreads().Threads() > 1) {
            _bands.Fill(*_fillThreads, target, corners.data(), indices.data() + done * 3, to - done, blend,
                        _rects.data(), _rects.size());
        } else if (direct) {
            SdlFillTriangles(target, corners.data(), indices.data() + done * 3, to - done, blend, _cover,
                             _rects.data(), _rects.size());
        } else if (to > done) {
            std::vector<SDL_Vertex>& vertices = _vertices;
            vertices.resize(corners.size());
            for (size_t i = 0; i < corners.size(); ++i) {
                const SdlFillVertex& c = corners[i];
                vertices[i] = SDL_Vertex{{c.x, c.y}, SDL_Color{c.r, c.g, c.b, c.a}, {0.0f, 0.0f}};
            }
            SDL_SetRenderDrawBlendMode(_renderer, mode);
            SDL_RenderGeometry(_renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data() + done * 3, static_cast<int>((to - done) * 3));
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        }
        _rects.clear();
        done = to;
    };
    // Room for every textured one, so the fills' pointers into it hold.
    _images.clear();
    _images.reserve(quads.size());
    const bool images = SdlFillImageMatchesRenderer();
    for (const QuadAt& at : quads) {
        if (at.color.a <= 0.0f) continue;
        const size_t before = std::clamp(at.before, done, triangles);
        const SDL_Color c = ToSdl(at.color);
        const SdlQuad& q = at.quad;
        if (at.texture != nullptr) {
            SdlFillImage image;
            if (direct && images && FillsImage(at, c, image)) {
                const SdlFillImage& kept = _images.emplace_back(image);
                const float left = std::min({q[0].x, q[1].x, q[2].x, q[3].x});
                const float top = std::min({q[0].y, q[1].y, q[2].y, q[3].y});
                _rects.push_back({before - done, left, top, std::max({q[0].x, q[1].x, q[2].x, q[3].x}) - left,
                                  std::max({q[0].y, q[1].y, q[2].y, q[3].y}) - top, c.r, c.g, c.b, c.a, &kept});
                continue;
            }
            // Left to the renderer, as DrawQuad draws it without the pixels.
            draw(before);
            DrawQuad(q, at.texture, SdlUv{}, at.color);
            direct = fills && DirectTarget(target);
            continue;
        }
        if (direct && c.a == 255 && Upright(q)) {
            // As FillQuads fills it: FillRect, unblended.
            _rects.push_back(
                {before - done, q[1].x, q[1].y, q[2].x - q[1].x, q[0].y - q[1].y, c.r, c.g, c.b, c.a});
            continue;
        }
        draw(before);
        _oneQuad.assign(1, q);
        _oneColor.assign(1, at.color);
        FillQuads(_oneQuad, _oneColor);
        direct = fills && DirectTarget(target);
    }
    draw(triangles);
}

bool SdlPainter::FillsImage(const QuadAt& at, const SDL_Color& tint, SdlFillImage& image) const {
    // DrawQuad copies squared quads (as the renderer does those of its triangles).
    const SdlQuad& q = at.quad;
    int tw = 0, th = 0;
    if (at.pixels == nullptr || Squared(q) || !BlendsItsPixels(at.texture, *at.pixels, tw, th)) return false;
    image.texels = at.pixels->Row(0);
    image.width = image.pitch = tw;
    image.height = th;
    for (int k = 0; k < 4; ++k) image.x[k] = q[static_cast<size_t>(k)].x, image.y[k] = q[static_cast<size_t>(k)].y;
    image.r = tint.r, image.g = tint.g, image.b = tint.b, image.a = tint.a;
    return image.Place();
}

void SdlPainter::DrawTriangles(const std::vector<SdlPoint>& positions, const std::vector<Color>& colors,
                               const std::vector<int>& indices) {
    static const std::vector<QuadAt> kNone;
    RenderTriangles(SDL_BLENDMODE_BLEND, positions, colors, indices, kNone);
}

void SdlPainter::DrawTriangles(const std::vector<SdlPoint>& positions, const std::vector<Color>& colors,
                               const std::vector<int>& indices, const std::vector<QuadAt>& quads) {
    RenderTriangles(SDL_BLENDMODE_BLEND, positions, colors, indices, quads);
}

void SdlPainter::MultiplyTriangles(const std::vector<SdlPoint>& positions, const std::vector<Color>& colors,
                                   const std::vector<int>& indices) {
    static const std::vector<QuadAt> kNone;
    RenderTriangles(SDL_BLENDMODE_MOD, positions, colors, indices, kNone);
}

void SdlPainter::DrawText(const SdlQuad& box, const std::vector<TextRun>& runs, SdlTextStyle style,
                          SdlTextHAlign hAlign, SdlTextVAlign vAlign, float alpha) {
    if (alpha <= 0.0f || runs.empty()) return;
    const float w = Width(box), h = Height(box);
    if (style.wrap) style.wrapWidth = static_cast<int>(std::floor(w + 0.5f));
    style.align = hAlign;
    const SdlTextImage& image = _text.Get(runs, style);
    if (!image.texture) return;

    float left = 0.0f;
    if (hAlign == SdlTextHAlign::Center) left = (w - static_cast<float>(image.blockWidth)) * 0.5f;
    if (hAlign == SdlTextHAlign::Right) left = w - static_cast<float>(image.blockWidth);
    float top = 0.0f;
    if (vAlign == SdlTextVAlign::Middle) top = (h - static_cast<float>(image.blockHeight)) * 0.5f;
    if (vAlign == SdlTextVAlign::Bottom) top = h - static_cast<float>(image.blockHeight);
    left -= static_cast<float>(image.originX);
    top -= static_cast<float>(image.originY);

    const SdlPoint origin = box[1];  // top-left
    SdlPoint right{1.0f, 0.0f}, down{0.0f, 1.0f};
    if (w > 0.0f) right = {(box[2].x - box[1].x) / w, (box[2].y - box[1].y) / w};
    if (h > 0.0f) down = {(box[0].x - box[1].x) / h, (box[0].y - box[1].y) / h};
    auto place = [&](float x, float y) {
        return SdlPoint{origin.x + right.x * x + down.x * y, origin.y + right.y * x + down.y * y};
    };
    const float tw = static_cast<float>(image.width), th = static_cast<float>(image.height);
    SdlQuad quad = {place(left, top + th), place(left, top), place(left + tw, top),
                    place(left + tw, top + th)};
    if (AxisAligned(box)) {
        // Whole pixels keep glyphs sharp.
        const float dx = std::round(quad[1].x) - quad[1].x, dy = std::round(quad[1].y) - quad[1].y;
        for (auto& p : quad) p.x += dx, p.y += dy;
    }
    DrawQuad(quad, image.texture, SdlUv{}, Color(1.0f, 1.0f, 1.0f, alpha), image.pixels.get());
}

std::string SdlPainter::ShortName(std::string_view assetPath) {
    const auto slash = assetPath.find_last_of('/');
    return std::string(slash == std::string_view::npos ? assetPath : assetPath.substr(slash + 1));
}

void SdlPainter::DrawPlaceholder(const SdlQuad& quad, const Color& color, std::string_view assetPath) {
    if (color.a <= 0.0f) return;
    NotePlaceholder(assetPath);
    FillQuad(quad, color);
    const float w = Width(quad), h = Height(quad);
    if (w < 2.0f || h < 2.0f) return;
    // A frame two pixels wide in a darker shade marks the shape as a stand-in.
    const Color frame(color.r * 0.55f, color.g * 0.55f, color.b * 0.55f, std::max(color.a, 0.6f));
    const float fs = std::min(2.0f / w, 0.5f), ft = std::min(2.0f / h, 0.5f);
    FillQuad({At(quad, 0, 0), At(quad, 0, ft), At(quad, 1, ft), At(quad, 1, 0)}, frame);
    FillQuad({At(quad, 0, 1 - ft), At(quad, 0, 1), At(quad, 1, 1), At(quad, 1, 1 - ft)}, frame);
    FillQuad({At(quad, 0, 0), At(quad, 0, 1), At(quad, fs, 1), At(quad, fs, 0)}, frame);
    FillQuad({At(quad, 1 - fs, 0), At(quad, 1 - fs, 1), At(quad, 1, 1), At(quad, 1, 0)}, frame);

    const std::string name = ShortName(assetPath);
    if (name.empty() || h < 8.0f) return;
    const float luminance = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    const Color ink = luminance > 0.5f ? Color(0.1f, 0.1f, 0.1f, 1.0f) : Color(1.0f, 1.0f, 1.0f, 1.0f);
    SdlTextStyle style;
    style.pixelSize = static_cast<int>(std::clamp(h * 0.3f, 8.0f, 20.0f));
    style.wrap = true;
    const SdlQuad inner = {At(quad, fs * 2, ft * 2), At(quad, fs * 2, 1 - ft * 2),
                           At(quad, 1 - fs * 2, 1 - ft * 2), At(quad, 1 - fs * 2, ft * 2)};
    float minX = quad[0].x, maxX = quad[0].x, minY = quad[0].y, maxY = quad[0].y;
    for (const auto& p : quad) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    PushClip(minX, minY, maxX, maxY);
    if (!ClipIsEmpty())
        DrawText(inner, {TextRun{name, ink}}, style, SdlTextHAlign::Center, SdlTextVAlign::Middle, color.a);
    PopClip();
}

void SdlPainter::PushClip(float left, float top, float right, float bottom) {
    Clip c{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)), 0, 0};
    c.w = std::max(0, static_cast<int>(std::ceil(right)) - c.x);
    c.h = std::max(0, static_cast<int>(std::ceil(bottom)) - c.y);
    if (!_clips.empty()) {
        const Clip& o = _clips.back();
        const int x0 = std::max(c.x, o.x), y0 = std::max(c.y, o.y);
        const int x1 = std::min(c.x + c.w, o.x + o.w), y1 = std::min(c.y + c.h, o.y + o.h);
        c = Clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    _clips.push_back(c);
    ApplyClip();
}

void SdlPainter::PopClip() {
    if (!_clips.empty()) _clips.pop_back();
    ApplyClip();
}

bool SdlPainter::ClipIsEmpty() const {
    return !_clips.empty() && (_clips.back().w <= 0 || _clips.back().h <= 0);
}

void SdlPainter::ApplyClip() {
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const Clip& c = _clips.back();
    const SDL_Rect rect{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(_renderer, &rect);
}

}  // namespace platform
