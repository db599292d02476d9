/*
 * Strips the placeholder image from the frame, then sets the text to wrap and fits it to that
 * frame.
 */
#include "game/core/TextSetComponent.h"

#include "game/core/ComponentUtil.h"
#include "game/core/MultiText.h"
#include "platform/ui/Image.h"

TextSetComponent::TextSetComponent(platform::RectTransform* textRect, platform::Text* text, bool bold)
    : _textRect(textRect), _text(text) {
    if (textRect != nullptr) textRect->gameObject()->RemoveComponent<platform::Image>();
    // The frame loses its image even without a text; SetText and LineSpacing then do nothing.
    if (text == nullptr) return;
    MultiText::Add(text, bold);
    text->horizontalOverflow = platform::Text::HorizontalWrap::Wrap;
    ComponentUtil::SetFitRectTransform(textRect, text->rectTransform());
}

void TextSetComponent::SetText(const std::string& text) {
    if (_text) _text->SetText(text);
}

void TextSetComponent::LineSpacing(float v) {
    if (_text) _text->lineSpacing = v;
}
