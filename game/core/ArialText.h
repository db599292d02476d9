#pragma once
#include "platform/ui/Text.h"

// Gives a text the resident system font (names and other player input in any script).
class ArialText {
public:
    static void Add(platform::Text* text);
};
