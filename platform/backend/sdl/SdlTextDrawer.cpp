/*
 * Turns coloured runs of text into finished images, with shadow and outline already painted in,
 * and keeps them for reuse. Get looks an image up by the bytes of its text and style and calls
 * Build on a miss. Build lays the runs out in lines of pieces, paints them in software onto an
 * ARGB surface and uploads that as a texture. EndFrame has to follow each frame's Get calls: it
 * advances the frame count that ages the cache and turns this frame's order of requests into the
 * next one's first guesses.
 */
#include "platform/backend/sdl/SdlTextDrawer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/asset/Font.h"
#include "platform/backend/sdl/SdlFonts.h"
#include "platform/ui/TextLayout.h"

namespace platform {

namespace {

// Frames an unused text image is kept (a tab switched back and forth reuses it).
constexpr uint64_t kKeepFrames = 120;

// The copy gives SDL_ttf the terminating zero that a string_view does not promise. A failed
// measurement counts as zero width.
int Measure(TTF_Font* font, std::string_view text) {
    if (text.empty()) return 0;
    std::string copy(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, copy.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Straight-alpha "over" of a source pixel onto the composed image; SDL's own
// blit darkens anti-aliased edges on a transparent target.
void BlendOver(SDL_Surface* src, SDL_Surface* dst, int dx, int dy) {
    for (int y = 0; y < src->h; ++y) {
        const int ty = y + dy;
        if (ty < 0 || ty >= dst->h) continue;
        const auto* s =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            const int tx = x + dx;
            if (tx < 0 || tx >= dst->w) continue;
            const Uint32 sp = s[x];
            const Uint32 sa = sp >> 24;
            if (sa == 0) continue;
            const Uint32 dp = d[tx];
            const Uint32 da = dp >> 24;
            // With either condition the formula below would give the source pixel unchanged, so
            // this only saves the divisions.
            if (sa == 255 || da == 0) {
                d[tx] = sp;
                continue;
            }
            // Work in 0..255*255 fixed point.
            const Uint32 keep = da * (255 - sa);
            // Half-covered white over opaque black: sa = 128 and da = 255 give keep = 255 * 127 =
            // 32385 and oa = 32640 + 32385 = 65025, so alpha is 255 and each channel 255 * 128 *
            // 255 / 65025 = 128. The sums stay below 255 * 65025, well within 32 bits.
            const Uint32 oa = sa * 255 + keep;
            auto mix = [&](int shift) {
                const Uint32 sc = (sp >> shift) & 0xff, dc = (dp >> shift) & 0xff;
                return ((sc * sa * 255 + dc * keep) / oa) & 0xff;
            };
            d[tx] = ((oa / 255) << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
        }
    }
}

// Clamps before scaling, so out-of-range channels saturate instead of wrapping in the 8-bit cast;
// 0.5 becomes 128.
SDL_Color ToSdl(const Color& c) {
    auto channel = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return SDL_Color{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Paints one layer of the text with the block's top left at (ox, oy). A given `override` replaces
// the colour of every piece, which is how one layout serves the shadow, the outline and the text
// itself.
void DrawPieces(TTF_Font* font, const std::vector<SdlTextLine>& lines, int advance, int blockWidth,
                SdlTextHAlign align, const Color* override, SDL_Surface* target, int ox, int oy) {
    for (size_t li = 0; li < lines.size(); ++li) {
        const auto& line = lines[li];
        int lineX = 0;
        if (align == SdlTextHAlign::Center) lineX = (blockWidth - line.width) / 2;
        if (align == SdlTextHAlign::Right) lineX = blockWidth - line.width;
        for (const auto& piece : line.pieces) {
            const Color& color = override ? *override : piece.color;
            if (color.a <= 0.0f) continue;
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, piece.text.c_str(), ToSdl(color));
            if (!glyphs) continue;
            // BlendOver reads whole 32-bit pixels with alpha in the top byte, so any other format
            // is converted first. A converted copy is a second surface and is freed apart from the
            // original.
            SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                                    ? glyphs
                                    : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb) {
                SDL_LockSurface(argb);
                BlendOver(argb, target, ox + lineX + piece.x, oy + static_cast<int>(li) * advance);
                SDL_UnlockSurface(argb);
                if (argb != glyphs) SDL_FreeSurface(argb);
            }
            SDL_FreeSurface(glyphs);
        }
    }
}

// Hands everything that shapes a text's image to `put` in one order: the
// bytes of the image's key.
template <typename Put>
void PutKey(const std::vector<TextRun>& runs, const SdlTextStyle& s, Put&& put) {
    auto add = [&](auto v) { put(&v, sizeof(v)); };
    // The wrap width counts only when wrapping is on, and shadow and outline details only when
    // those are on, so styles differing in unused settings share one image.
    add(s.systemFont), add(s.pixelSize), add(s.bold), add(s.lineSpacing), add(s.align), add(s.wrap),
        add(s.wrap ? s.wrapWidth : 0);
    add(s.shadow);
    if (s.shadow) add(s.shadowDx), add(s.shadowDy), add(s.shadowColor);
    add(s.outline);
    if (s.outline) add(s.outlineWidth), add(s.outlineColor);
    for (const auto& run : runs) {
        add(run.color);
        // The length goes ahead of the text so that the bytes of one run cannot be read as part of
        // the next.
        add(run.text.size());
        put(run.text.data(), run.text.size());
    }
}

std::string CacheKey(const std::vector<TextRun>& runs, const SdlTextStyle& s) {
    std::string key;
    key.reserve(64);
    PutKey(runs, s, [&](const void* bytes, size_t size) { key.append(static_cast<const char*>(bytes), size); });
    return key;
}

// Whether CacheKey(runs, s) would be `key`, without making it.
bool HasKey(const std::string& key, const std::vector<TextRun>& runs, const SdlTextStyle& s) {
    size_t at = 0;
    bool same = true;
    PutKey(runs, s, [&](const void* bytes, size_t size) {
        // While `same` holds, `at` is no greater than the key's size, so the subtraction cannot
        // wrap; after a mismatch the short circuit skips it.
        same = same && key.size() - at >= size && std::memcmp(key.data() + at, bytes, size) == 0;
        at += size;
    });
    // A key with bytes left over belongs to a longer text and does not match.
    return same && at == key.size();
}

}  // namespace

// The textures belong to the cache entries, so the drawer must be destroyed while its renderer
// still exists.
SdlTextDrawer::~SdlTextDrawer() {
    for (auto& [key, entry] : _cache)
        if (entry.image.texture) SDL_DestroyTexture(entry.image.texture);
}

int SdlTextDrawer::LineAdvance(TTF_Font* font, float lineSpacing) {
    return std::max(1,
                    static_cast<int>(std::lround(static_cast<float>(TTF_FontLineSkip(font)) * lineSpacing)));
}

std::vector<SdlTextLine> SdlTextDrawer::Layout(TTF_Font* font, int pixelSize, bool bold, bool systemFont,
                                               const std::vector<TextRun>& runs, bool wrap, int wrapWidth) {
    // Lines break where the UI's own layout breaks them (through the installed
    // font measurer), so preferred heights agree with what is drawn.
    std::string plain;
    // End offset of each run in `plain`, exclusive: runs "ab" and "cde" give 2 and 5.
    std::vector<size_t> runEnds;
    for (const auto& run : runs) {
        plain += run.text;
        runEnds.push_back(plain.size());
    }
    TextLayoutSettings settings;
    settings.font = (systemFont ? Font::SystemFont() : Font::GameFont()).get();
    settings.fontSize = pixelSize;
    settings.bold = bold;
    settings.wrap = wrap;
    settings.width = static_cast<float>(wrapWidth);
    std::vector<SdlTextLine> lines;
    size_t cursor = 0;
    for (const auto& text : TextLayout::BreakLines(plain, settings)) {
        // A break may drop characters between lines, so each line is found again from the end of
        // the one before. A line that isn't found starts at the end of the text and gets no
        // pieces.
        const size_t begin = std::min(plain.find(text, cursor), plain.size());
        const size_t end = begin + text.size();
        cursor = end;
        SdlTextLine line;
        size_t runBegin = 0;
        for (size_t r = 0; r < runs.size(); ++r) {
            // The part of the line that lies in this run. With run ends 2 and 5, a line over [1,
            // 4) yields [1, 2) and [2, 4).
            const size_t from = std::max(begin, runBegin), to = std::min(end, runEnds[r]);
            runBegin = runEnds[r];
            if (from >= to) continue;
            std::string piece = plain.substr(from, to - from);
            // Carriage returns go only after slicing, since the offsets refer to the text that
            // still has them.
            piece.erase(std::remove(piece.begin(), piece.end(), '\r'), piece.end());
            if (!line.pieces.empty() && line.pieces.back().color == runs[r].color)
                line.pieces.back().text += piece;
            else
                line.pieces.push_back({std::move(piece), runs[r].color, 0, 0});
        }
        int x = 0;
        for (auto& piece : line.pieces) {
            piece.x = x;
            piece.width = Measure(font, piece.text);
            x += piece.width;
        }
        line.width = x;
        lines.push_back(std::move(line));
    }
    return lines;
}

// Returns a reference into the cache, good until EndFrame drops the entry. The request lists hold
// pointers to entries too, so `_cache` must not move its entries when others are added.
const SdlTextImage& SdlTextDrawer::Get(const std::vector<TextRun>& runs, const SdlTextStyle& style) {
    // A screen that stands still asks for its texts in the last frame's
    // order: the one asked for at this turn then is tried first, its key
    // matched in place rather than made and looked up.
    Cached* cached = nullptr;
    if (const size_t turn = _asked.size(); turn < _askedBefore.size() && HasKey(_askedBefore[turn]->first, runs, style))
        cached = _askedBefore[turn];
    if (!cached) {
        auto key = CacheKey(runs, style);
        auto it = _cache.find(key);
        // A result without a texture is cached like any other, so a failed build isn't retried
        // while the text keeps being asked for.
        if (it == _cache.end()) it = _cache.emplace(std::move(key), Entry{Build(runs, style), 0}).first;
        cached = &*it;
    }
    cached->second.lastUsed = _frame;
    _asked.push_back(cached);
    return cached->second.image;
}

void SdlTextDrawer::EndFrame() {
    // What this frame asked for was used now: none of it is dropped below.
    std::swap(_asked, _askedBefore);
    _asked.clear();
    ++_frame;
    for (auto it = _cache.begin(); it != _cache.end();) {
        // An entry last used in frame 10 goes when the count reaches 131.
        if (_frame - it->second.lastUsed > kKeepFrames) {
            if (it->second.image.texture) SDL_DestroyTexture(it->second.image.texture);
            it = _cache.erase(it);
        } else {
            ++it;
        }
    }
}

SdlTextImage SdlTextDrawer::Build(const std::vector<TextRun>& runs, const SdlTextStyle& style) {
    SdlTextImage image;
    const SdlFace face = style.systemFont ? SdlFace::System : SdlFace::Game;
    TTF_Font* font = _fonts.Get(style.pixelSize, style.bold, 0, face);
    if (!font) return image;
    const auto lines =
        Layout(font, style.pixelSize, style.bold, style.systemFont, runs, style.wrap, style.wrapWidth);
    const int advance = LineAdvance(font, style.lineSpacing);
    int blockWidth = 0;
    for (const auto& line : lines) blockWidth = std::max(blockWidth, line.width);
    // The last line takes the font's height rather than an advance: three lines at advance 20 and
    // height 18 make 58.
    const int blockHeight = static_cast<int>(lines.size() - 1) * advance + TTF_FontHeight(font);
    image.blockWidth = blockWidth;
    image.blockHeight = blockHeight;
    if (blockWidth == 0) return image;

    const int stroke = style.outline ? std::max(1, style.outlineWidth) : 0;
    // Room for the stroke on every side, plus the shadow's shift on the side it falls. Stroke 2
    // with shadowDx 3 pads 2 left and 5 right; with -3 it is 5 left and 2 right.
    const int padL = stroke + (style.shadow ? std::max(0, -style.shadowDx) : 0);
    const int padR = stroke + (style.shadow ? std::max(0, style.shadowDx) : 0);
    const int padT = stroke + (style.shadow ? std::max(0, -style.shadowDy) : 0);
    const int padB = stroke + (style.shadow ? std::max(0, style.shadowDy) : 0);
    image.originX = padL;
    image.originY = padT;
    image.width = blockWidth + padL + padR;
    image.height = blockHeight + padT + padB;

    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return image;
    // Starts fully transparent, because BlendOver weighs in whatever alpha the canvas already
    // holds.
    SDL_FillRect(canvas, nullptr, 0);
    SDL_LockSurface(canvas);
    if (style.shadow) {
        // The shadow is the outlined shape when both effects are on.
        TTF_Font* shadowFont = stroke > 0 ? _fonts.Get(style.pixelSize, style.bold, stroke, face) : font;
        // Glyphs rendered with an outline extend by the stroke on each side, so they start that
        // much further up and left to line up with the plain ones.
        const int inset = stroke > 0 ? stroke : 0;
        if (shadowFont)
            DrawPieces(shadowFont, lines, advance, blockWidth, style.align, &style.shadowColor, canvas,
                       padL + style.shadowDx - inset, padT + style.shadowDy - inset);
    }
    if (stroke > 0) {
        if (TTF_Font* outlineFont = _fonts.Get(style.pixelSize, style.bold, stroke, face))
            DrawPieces(outlineFont, lines, advance, blockWidth, style.align, &style.outlineColor, canvas,
                       padL - stroke, padT - stroke);
    }
    // Painted last, so the text covers the outline, which in turn covers the shadow.
    DrawPieces(font, lines, advance, blockWidth, style.align, nullptr, canvas, padL, padT);
    SDL_UnlockSurface(canvas);

    image.texture = SDL_CreateTextureFromSurface(_renderer, canvas);
    // Has to happen before the canvas is freed, as it reads the canvas's pixels. The pitch is
    // passed in pixels, four bytes each.
    if (image.texture)
        image.pixels = std::make_shared<const SdlBlitSource>(static_cast<const uint32_t*>(canvas->pixels), canvas->w,
                                                             canvas->h, canvas->pitch / 4, SdlBlitSource::Order::Argb);
    SDL_FreeSurface(canvas);
    if (image.texture) SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    return image;
}

}  // namespace platform
