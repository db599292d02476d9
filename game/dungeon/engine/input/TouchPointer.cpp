/*
 * Answers the pointer test through the platform's UI event system.
 */
#include "game/dungeon/engine/input/TouchPointer.h"

#include "platform/ui/EventSystem.h"

bool TouchPointer::IsPointerOnUGUI(platform::Vector2 screenPosition) {
    return platform::EventSystem::IsPointerOverUI(screenPosition);
}
