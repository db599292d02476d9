#pragma once
#include "platform/ui/Text.h"

// Sets a text's style to bold.
class BoldText {
public:
    static void Add(platform::Text* text) {
        if (text != nullptr) text->fontStyle = platform::FontStyle::Bold;
    }
};
