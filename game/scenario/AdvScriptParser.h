#pragma once
// Turns a scenario script into its commands: one command per line, a ";"
// starts a comment, fields are separated by "," and a parameter is
// "Key:Value". Unknown command names and keys are skipped without a report.
#include <memory>
#include <string_view>
#include <vector>

#include "game/scenario/AdvScriptCommand.h"

class AdvScriptParser {
public:
    static std::vector<std::unique_ptr<AdvScriptCommand>> Parse(std::string_view script);
    // A fixed sample built without parsing, for trying the screen by hand.
    static std::vector<std::unique_ptr<AdvScriptCommand>> TestCreate();
    // A command of that exact name with its defaults; none for an unknown name.
    static std::unique_ptr<AdvScriptCommand> Create(std::string_view name);
};
