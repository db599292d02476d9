#pragma once
// Conversions of script values into command fields. A value that does not
// convert leaves the field as it was, so a bad parameter is ignored and the
// rest of the line still counts.
#include <string_view>

#include "game/scenario/AdventureScreen.h"

class ScriptValues {
public:
    static void ReadCharacter(std::string_view value, AdventureScreen::CharacterType& out);
    static void ReadPosition(std::string_view value, AdventureScreen::PositionType& out);
    // Speeds of zero or below would never end a motion; they are ignored.
    static void ReadSpeed(std::string_view value, float& out);
    static void ReadNumber(std::string_view value, float& out);
};
