#pragma once
// The script interpreter: a queue of parsed commands and the current one.
#include <deque>
#include <memory>
#include <string_view>

#include "game/scenario/AdvScriptCommand.h"

class AdvScriptEngine {
public:
    // Replaces the queue; a command that is current stays current.
    void ParseScript(std::string_view script);
    // One frame: runs commands until one does not let the script go on.
    void Execute(AdventureScreen& screen, MessageWindow& message, AdventureParam& param);
    std::unique_ptr<AdvScriptCommand> PopCommand();
    bool IsEnd() const { return !_activeCommand && _advScriptCommands.empty(); }

private:
    std::deque<std::unique_ptr<AdvScriptCommand>> _advScriptCommands;
    std::unique_ptr<AdvScriptCommand> _activeCommand;
};
