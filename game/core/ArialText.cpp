/*
 * Gives a text the system font, and changes nothing while the text, the resource system or the
 * font is missing.
 */
#include "game/core/ArialText.h"

#include "game/core/ResourceSystem.h"

void ArialText::Add(platform::Text* text) {
    ResourceSystem* resources = ResourceSystem::Get();
    if (text != nullptr && resources != nullptr && resources->FontSystem())
        text->font = resources->FontSystem();
}
