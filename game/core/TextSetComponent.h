#pragma once
// A wrapped, language-aware text fitted into a frame rectangle of the layout
// (the frame's image is only a placeholder there).
#include <string>

#include "platform/object/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class TextSetComponent {
public:
    TextSetComponent(platform::RectTransform* textRect, platform::Text* text, bool bold);

    void SetText(const std::string& text);
    void LineSpacing(float v);

private:
    platform::Ref<platform::RectTransform> _textRect;
    platform::Ref<platform::Text> _text;
};
