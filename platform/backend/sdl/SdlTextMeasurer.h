#pragma once
// Glyph advances from the window's real font, installed into the UI's text
// layout so wrapping and preferred heights match the drawn text.
#include <unordered_map>

#include "platform/ui/TextLayout.h"

namespace platform {

class SdlFonts;

class SdlTextMeasurer : public TextMeasurer {
public:
    explicit SdlTextMeasurer(SdlFonts& fonts) : _fonts(fonts) {}
    float Advance(char32_t codePoint, const Font* font, int fontSize, bool bold) const override;
    float LineHeight(const Font* font, int fontSize) const override;

private:
    SdlFonts& _fonts;
    // (size, bold, code point) -> advance in pixels.
    mutable std::unordered_map<unsigned long long, float> _advances;
};

}  // namespace platform
