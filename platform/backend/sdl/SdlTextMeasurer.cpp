/*
 * Answers text layout queries from the SDL_ttf face that SdlFonts gives for a size, weight and
 * system or game font. Advances are kept for as long as the measurer lives, while line heights are
 * asked for on each call. Where no face or glyph metrics can be had, the base TextMeasurer's
 * figure is used instead.
 */
#include "platform/backend/sdl/SdlTextMeasurer.h"

#include <SDL_ttf.h>

#include "platform/asset/Font.h"
#include "platform/backend/sdl/SdlFonts.h"

namespace platform {

namespace {

bool IsSystem(const Font* font) {
    return font && font->Name() == Font::SystemFontName;
}

}  // namespace

float SdlTextMeasurer::Advance(char32_t codePoint, const Font* font, int fontSize, bool bold) const {
    // A character the game's font lacks is measured as the system font draws it.
    const bool system = IsSystem(font) || !_fonts.Provides(SdlFace::Game, codePoint);
    // Each part has its own bits: code point 0-31, bold 32, size 33-48, face 49. A regular 'A' at
    // size 14 in the game's font is (14 << 33) | 65.
    const unsigned long long key = (static_cast<unsigned long long>(system) << 49) |
                                   (static_cast<unsigned long long>(fontSize & 0xffff) << 33) |
                                   (static_cast<unsigned long long>(bold) << 32) | codePoint;
    if (auto it = _advances.find(key); it != _advances.end()) return it->second;
    TTF_Font* face = _fonts.Get(fontSize, bold, 0, system ? SdlFace::System : SdlFace::Game);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    float result;
    if (face &&
        TTF_GlyphMetrics32(face, static_cast<Uint32>(codePoint), &minx, &maxx, &miny, &maxy, &advance) == 0)
        result = static_cast<float>(advance);
    else
        result = TextMeasurer::Advance(codePoint, font, fontSize, bold);
    // A fallback result is kept too, so a glyph that failed is not asked for again.
    _advances.emplace(key, result);
    return result;
}

float SdlTextMeasurer::LineHeight(const Font* font, int fontSize) const {
    if (TTF_Font* face = _fonts.Get(fontSize, false, 0, IsSystem(font) ? SdlFace::System : SdlFace::Game))
        return static_cast<float>(TTF_FontLineSkip(face));
    return TextMeasurer::LineHeight(font, fontSize);
}

}  // namespace platform
