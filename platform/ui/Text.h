#pragma once
// A text with its font settings. Colour markup is parsed into runs (unless
// rich text is off); sizes come from TextLayout, so a height can follow the
// preferred height of the text.
#include <memory>
#include <string>
#include <vector>

#include "platform/asset/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

namespace platform {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text final : public Graphic {
public:
    enum class HorizontalWrap { Wrap, Overflow };
    enum class VerticalWrap { Truncate, Overflow };

    Text();

    const std::string& text() const { return _text; }
    void SetText(std::string text) {
        _text = std::move(text);
        _runsParsed = false;
    }

    std::shared_ptr<Font> font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    HorizontalWrap horizontalOverflow = HorizontalWrap::Wrap;
    VerticalWrap verticalOverflow = VerticalWrap::Truncate;
    bool supportRichText = true;

    bool IsBold() const { return fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic; }
    // The text in colour runs (one run in the text colour when markup is off).
    // Drawing asks for them every frame: they are parsed again only when the
    // text, the colour or the markup switch changed since the last parse.
    const std::vector<TextRun>& Runs() const;
    // The shown characters, markup removed.
    std::string DisplayText() const;
    // Lines as laid out in the current rectangle width.
    std::vector<std::string> Lines() const;
    float PreferredHeight() const;
    float PreferredWidth() const;

private:
    std::string _text;
    // The last parse and what it was parsed with besides the text (whose
    // setter marks it out of date); the colour is compared bit for bit.
    mutable std::vector<TextRun> _runs;
    mutable bool _runsParsed = false;
    mutable Color _runsColor;
    mutable bool _runsRich = true;
};

}  // namespace platform
