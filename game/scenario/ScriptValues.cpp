/*
 * Turns script words and numbers into enum and float fields. Names must match exactly, case
 * included; the parsing of numbers is left to AdvScriptCommand.
 */
#include "game/scenario/ScriptValues.h"

#include "game/scenario/AdvScriptCommand.h"

void ScriptValues::ReadCharacter(std::string_view value, AdventureScreen::CharacterType& out) {
    using T = AdventureScreen::CharacterType;
    if (value == "Dizi") out = T::Dizi;
    if (value == "Vuze") out = T::Vuze;
    if (value == "Dizi2") out = T::Dizi2;
    if (value == "Vuze2") out = T::Vuze2;
    if (value == "DiziAction") out = T::DiziAction;
}

void ScriptValues::ReadPosition(std::string_view value, AdventureScreen::PositionType& out) {
    using P = AdventureScreen::PositionType;
    if (value == "Center") out = P::Center;
    if (value == "Left") out = P::Left;
    if (value == "Right") out = P::Right;
}

void ScriptValues::ReadSpeed(std::string_view value, float& out) {
    // The first test guards the dereference: a speed that did not parse is never read.
    if (auto speed = AdvScriptCommand::CalcSpeed(value); speed && *speed > 0.0f) out = *speed;
}

void ScriptValues::ReadNumber(std::string_view value, float& out) {
    // Unlike ReadSpeed, this takes zero and negative numbers too.
    if (auto number = AdvScriptCommand::ParseNumber(value)) out = *number;
}
