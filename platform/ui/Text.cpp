/*
 * Feeds a text's string, font settings and rectangle width to the markup parser and the layout
 * code, and registers its template properties. Drawing gets coloured runs from a cache, while
 * lines and preferred sizes are computed anew on each call from the string without its markup, so
 * tags take up no room.
 */
#include "platform/ui/Text.h"

#include <cstring>

#include "platform/asset/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLayout.h"

namespace platform {

namespace {
// The width is the rectangle's current one, so set it before asking for a wrapped height. Without
// a rectangle it is 0. The font is a borrowed pointer, kept alive by the text.
TextLayoutSettings SettingsOf(const Text& t) {
    TextLayoutSettings s;
    s.font = t.font.get();
    s.fontSize = t.fontSize;
    s.bold = t.IsBold();
    s.lineSpacing = t.lineSpacing;
    s.wrap = t.horizontalOverflow == Text::HorizontalWrap::Wrap;
    RectTransform* rect = t.rectTransform();
    s.width = rect != nullptr ? rect->Width() : 0.0f;
    return s;
}
}  // namespace

Text::Text() : font(Font::GameFont()) {}

const std::vector<TextRun>& Text::Runs() const {
    // Colour and markup switch are public fields with no setter to clear the flag, so they are
    // compared here. The returned reference shows new contents after a later parse.
    if (_runsParsed && _runsRich == supportRichText && std::memcmp(&_runsColor, &color, sizeof(Color)) == 0)
        return _runs;
    _runs = supportRichText ? RichText::Parse(_text, color) : std::vector<TextRun>{TextRun{_text, color}};
    _runsParsed = true;
    _runsColor = color;
    _runsRich = supportRichText;
    return _runs;
}

std::string Text::DisplayText() const { return supportRichText ? RichText::Strip(_text) : _text; }

std::vector<std::string> Text::Lines() const { return TextLayout::BreakLines(DisplayText(), SettingsOf(*this)); }

float Text::PreferredHeight() const { return TextLayout::PreferredHeight(DisplayText(), SettingsOf(*this)); }

float Text::PreferredWidth() const { return TextLayout::PreferredWidth(DisplayText(), SettingsOf(*this)); }

}  // namespace platform

PLATFORM_REGISTER_COMPONENT(platform::Text, "Text") {
    using platform::Text;
    type.Base<platform::Graphic>()
        .Property(
            "text",
            [](Text& t, const platform::Json& j) {
                if (!j.is_string()) return false;
                // Goes through the setter so that the cached runs are dropped.
                t.SetText(j.get<std::string>());
                return true;
            },
            [](const platform::Json& j) { return j.is_string(); })
        .Property(
            "font",
            [](Text& t, const platform::Json& j) {
                if (!j.is_string()) return false;
                auto f = platform::Font::Find(j.get<std::string>());
                // An unknown font name fails and keeps the current font.
                if (!f) return false;
                t.font = std::move(f);
                return true;
            },
            [](const platform::Json& j) { return j.is_string() && platform::Font::Find(j.get<std::string>()); })
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("alignment", &Text::alignment)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("supportRichText", &Text::supportRichText);
}
