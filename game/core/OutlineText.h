#pragma once
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

// Sets the width of a text's outline; a text without one is left alone.
class OutlineText {
public:
    static void Add(platform::Text* text, float line) {
        if (text == nullptr) return;
        if (auto* outline = text->GetComponent<platform::Outline>())
            outline->effectDistance = platform::Vector2{line, line};
    }
};
