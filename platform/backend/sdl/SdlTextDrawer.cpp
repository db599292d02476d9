#include "platform/backend/sdl/SdlTextDrawer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/backend/sdl/SdlFonts.h"

namespace platform {

namespace {

// Frames an unused text image is kept (a tab switched back and forth reuses it).
constexpr uint64_t kKeepFrames = 120;

size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xe) return 3;
    if ((lead >> 3) == 0x1e) return 4;
    return 1;  // a stray continuation byte stands alone
}

bool IsWordByte(unsigned char c) { return c > 0x20 && c < 0x80; }

// Signs that must not begin a line.
bool IsClosing(std::string_view atom) {
    static constexpr std::string_view kClosing[] = {
        "、", "。", "，", "．", "・", "：", "；", "？", "！", "ー", "」", "』", "）", "】", "〉", "》",
        "〕", "｝", "’", "”", "ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "っ", "ゃ", "ゅ", "ょ", "ァ", "ィ", "ゥ",
        "ェ", "ォ", "ッ", "ャ", "ュ", "ョ", "…", ",", ".", "!", "?", ":", ";", ")", "]", "}"};
    for (auto c : kClosing)
        if (atom == c) return true;
    return false;
}

struct Atom {
    std::string_view text;
    const Color* color;
    bool newline = false;
    bool space = false;
};

std::vector<Atom> SplitAtoms(const std::vector<TextRun>& runs) {
    std::vector<Atom> atoms;
    for (const auto& run : runs) {
        std::string_view s = run.text;
        size_t i = 0;
        while (i < s.size()) {
            const auto c = static_cast<unsigned char>(s[i]);
            if (c == '\n') {
                atoms.push_back({s.substr(i, 1), &run.color, true, false});
                ++i;
            } else if (c == '\r') {
                ++i;
            } else if (c == ' ' || c == '\t') {
                atoms.push_back({" ", &run.color, false, true});
                ++i;
            } else if (IsWordByte(c)) {
                size_t j = i;
                while (j < s.size() && IsWordByte(static_cast<unsigned char>(s[j]))) ++j;
                atoms.push_back({s.substr(i, j - i), &run.color});
                i = j;
            } else {
                const size_t n = std::min(Utf8Length(c), s.size() - i);
                atoms.push_back({s.substr(i, n), &run.color});
                i += n;
            }
        }
    }
    return atoms;
}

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
        const auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            const int tx = x + dx;
            if (tx < 0 || tx >= dst->w) continue;
            const Uint32 sp = s[x];
            const Uint32 sa = sp >> 24;
            if (sa == 0) continue;
            const Uint32 dp = d[tx];
            const Uint32 da = dp >> 24;
            if (sa == 255 || da == 0) {
                d[tx] = sp;
                continue;
            }
            // Work in 0..255*255 fixed point.
            const Uint32 keep = da * (255 - sa);
            const Uint32 oa = sa * 255 + keep;
            auto mix = [&](int shift) {
                const Uint32 sc = (sp >> shift) & 0xff, dc = (dp >> shift) & 0xff;
                return ((sc * sa * 255 + dc * keep) / oa) & 0xff;
            };
            d[tx] = ((oa / 255) << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
        }
    }
}

SDL_Color ToSdl(const Color& c) {
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return SDL_Color{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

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

std::string CacheKey(const std::vector<TextRun>& runs, const SdlTextStyle& s) {
    std::string key;
    key.reserve(64);
    auto add = [&](auto v) { key.append(reinterpret_cast<const char*>(&v), sizeof(v)); };
    add(s.pixelSize), add(s.bold), add(s.lineSpacing), add(s.align), add(s.wrap), add(s.wrap ? s.wrapWidth : 0);
    add(s.shadow);
    if (s.shadow) add(s.shadowDx), add(s.shadowDy), add(s.shadowColor);
    add(s.outline);
    if (s.outline) add(s.outlineWidth), add(s.outlineColor);
    for (const auto& run : runs) {
        add(run.color);
        add(run.text.size());
        key += run.text;
    }
    return key;
}

}  // namespace

SdlTextDrawer::~SdlTextDrawer() {
    for (auto& [key, entry] : _cache)
        if (entry.image.texture) SDL_DestroyTexture(entry.image.texture);
}

int SdlTextDrawer::LineAdvance(TTF_Font* font, float lineSpacing) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(TTF_FontLineSkip(font)) * lineSpacing)));
}

std::vector<SdlTextLine> SdlTextDrawer::Layout(TTF_Font* font, const std::vector<TextRun>& runs, bool wrap,
                                               int wrapWidth) {
    const bool breaking = wrap && wrapWidth > 0;
    std::vector<SdlTextLine> lines(1);
    // Atoms of the current line, merged into same-coloured pieces at the end.
    struct Placed {
        std::string_view text;
        const Color* color;
        bool space;
    };
    std::vector<Placed> current;
    int currentWidth = 0;

    auto finish = [&](bool dropTrailingSpace) {
        if (dropTrailingSpace)
            while (!current.empty() && current.back().space) current.pop_back();
        auto& line = lines.back();
        for (const auto& p : current) {
            if (line.pieces.empty() || !(line.pieces.back().color == *p.color))
                line.pieces.push_back({std::string(), *p.color, 0, 0});
            line.pieces.back().text.append(p.text);
        }
        int x = 0;
        for (auto& piece : line.pieces) {
            piece.x = x;
            piece.width = Measure(font, piece.text);
            x += piece.width;
        }
        line.width = x;
        current.clear();
        currentWidth = 0;
    };
    auto place = [&](std::string_view text, const Color* color, bool space, int width) {
        current.push_back({text, color, space});
        currentWidth += width;
    };

    for (const auto& atom : SplitAtoms(runs)) {
        if (atom.newline) {
            finish(false);
            lines.emplace_back();
            continue;
        }
        const int width = Measure(font, atom.text);
        if (!breaking || currentWidth + width <= wrapWidth || (!current.empty() && IsClosing(atom.text))) {
            place(atom.text, atom.color, atom.space, width);
            continue;
        }
        if (atom.space) continue;  // a space at a break vanishes
        if (!current.empty()) {
            finish(true);
            lines.emplace_back();
        }
        if (width <= wrapWidth) {
            place(atom.text, atom.color, false, width);
            continue;
        }
        // A word wider than the box breaks between characters.
        size_t i = 0;
        while (i < atom.text.size()) {
            const size_t n = std::min(Utf8Length(static_cast<unsigned char>(atom.text[i])), atom.text.size() - i);
            auto ch = atom.text.substr(i, n);
            const int cw = Measure(font, ch);
            if (!current.empty() && currentWidth + cw > wrapWidth) {
                finish(false);
                lines.emplace_back();
            }
            place(ch, atom.color, false, cw);
            i += n;
        }
    }
    finish(false);
    return lines;
}

const SdlTextImage& SdlTextDrawer::Get(const std::vector<TextRun>& runs, const SdlTextStyle& style) {
    auto key = CacheKey(runs, style);
    auto it = _cache.find(key);
    if (it == _cache.end()) it = _cache.emplace(std::move(key), Entry{Build(runs, style), 0}).first;
    it->second.lastUsed = _frame;
    return it->second.image;
}

void SdlTextDrawer::EndFrame() {
    ++_frame;
    for (auto it = _cache.begin(); it != _cache.end();) {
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
    TTF_Font* font = _fonts.Get(style.pixelSize, style.bold);
    if (!font) return image;
    const auto lines = Layout(font, runs, style.wrap, style.wrapWidth);
    const int advance = LineAdvance(font, style.lineSpacing);
    int blockWidth = 0;
    for (const auto& line : lines) blockWidth = std::max(blockWidth, line.width);
    const int blockHeight = static_cast<int>(lines.size() - 1) * advance + TTF_FontHeight(font);
    image.blockWidth = blockWidth;
    image.blockHeight = blockHeight;
    if (blockWidth == 0) return image;

    const int stroke = style.outline ? std::max(1, style.outlineWidth) : 0;
    const int padL = stroke + (style.shadow ? std::max(0, -style.shadowDx) : 0);
    const int padR = stroke + (style.shadow ? std::max(0, style.shadowDx) : 0);
    const int padT = stroke + (style.shadow ? std::max(0, -style.shadowDy) : 0);
    const int padB = stroke + (style.shadow ? std::max(0, style.shadowDy) : 0);
    image.originX = padL;
    image.originY = padT;
    image.width = blockWidth + padL + padR;
    image.height = blockHeight + padT + padB;

    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return image;
    SDL_FillRect(canvas, nullptr, 0);
    SDL_LockSurface(canvas);
    if (style.shadow) {
        // The shadow is the outlined shape when both effects are on.
        TTF_Font* shadowFont = stroke > 0 ? _fonts.Get(style.pixelSize, style.bold, stroke) : font;
        const int inset = stroke > 0 ? stroke : 0;
        if (shadowFont)
            DrawPieces(shadowFont, lines, advance, blockWidth, style.align, &style.shadowColor, canvas,
                       padL + style.shadowDx - inset, padT + style.shadowDy - inset);
    }
    if (stroke > 0) {
        if (TTF_Font* outlineFont = _fonts.Get(style.pixelSize, style.bold, stroke))
            DrawPieces(outlineFont, lines, advance, blockWidth, style.align, &style.outlineColor, canvas,
                       padL - stroke, padT - stroke);
    }
    DrawPieces(font, lines, advance, blockWidth, style.align, nullptr, canvas, padL, padT);
    SDL_UnlockSurface(canvas);

    image.texture = SDL_CreateTextureFromSurface(_renderer, canvas);
    SDL_FreeSurface(canvas);
    if (image.texture) SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    return image;
}

}  // namespace platform
