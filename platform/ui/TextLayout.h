#pragma once
// Line breaking and size estimates of texts. Without a font rasteriser the
// headless build measures with a fixed estimate (Latin glyphs half an em wide,
// CJK and full-width glyphs one em); the desktop back end installs a measurer
// backed by its real fonts, so layouts that follow preferred heights match
// what is drawn.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Font;

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual float Advance(char32_t codePoint, const Font* font, int fontSize, bool bold) const;
    // Height of one line at line spacing 1.
    virtual float LineHeight(const Font* font, int fontSize) const;
};

struct TextLayoutSettings {
    const Font* font = nullptr;
    int fontSize = 14;
    bool bold = false;
    float lineSpacing = 1.0f;
    // Wrap at this width; without wrap only explicit line breaks count.
    bool wrap = false;
    float width = 0.0f;
};

class TextLayout {
public:
    // The lines of a plain (markup-free) text, in order.
    static std::vector<std::string> BreakLines(std::string_view text, const TextLayoutSettings& settings);
    static float LineWidth(std::string_view line, const TextLayoutSettings& settings);
    // Height the text needs: line count times line height times spacing.
    static float PreferredHeight(std::string_view text, const TextLayoutSettings& settings);
    // Width of the widest line without wrapping.
    static float PreferredWidth(std::string_view text, const TextLayoutSettings& settings);

    static const TextMeasurer& Measurer();
    // Back end: replaces the estimate; none restores it.
    static void SetMeasurer(std::shared_ptr<TextMeasurer> measurer);
};

}  // namespace platform
