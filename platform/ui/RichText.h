#pragma once
// Colour markup of texts: <color=#rrggbb>, <color=#rrggbbaa> and <color=name>,
// closed by </color>, nested. Parsed into runs so the drawing side only sees
// plain strings with one colour each.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace platform {

struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

class RichText {
public:
    // Splits the text into runs; `base` is the colour outside any tag. Tags that
    // are not well formed stay in the text as they stand, and an unclosed tag
    // colours the rest of the text.
    static std::vector<TextRun> Parse(std::string_view text, Color base);
    // The text without its colour markup.
    static std::string Strip(std::string_view text);
    // Text from outside (a player's name) to set into marked-up text: each
    // "<" becomes a marker that draws as "<" and starts no tag.
    static std::string Escape(std::string_view text);
    static constexpr char LessThan = '\x1a';
    // "#rgb" is not accepted; "#rrggbb", "#rrggbbaa" and the colour names are.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace platform
