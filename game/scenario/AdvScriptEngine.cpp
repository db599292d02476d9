/*
 * Runs the queued commands in script order, owning the current one until it lets the script go on.
 * Commands that finish at once run together in one frame, while a waiting one keeps its place
 * across frames.
 */
#include "game/scenario/AdvScriptEngine.h"

#include "game/scenario/AdvScriptParser.h"
#include "game/scenario/AdventureParam.h"
#include "game/scenario/MessageWindow.h"

void AdvScriptEngine::ParseScript(std::string_view script) {
    _advScriptCommands.clear();
    for (auto& command : AdvScriptParser::Parse(script)) _advScriptCommands.push_back(std::move(command));
}

std::unique_ptr<AdvScriptCommand> AdvScriptEngine::PopCommand() {
    if (_advScriptCommands.empty()) return nullptr;
    auto first = std::move(_advScriptCommands.front());
    _advScriptCommands.pop_front();
    return first;
}

void AdvScriptEngine::Execute(AdventureScreen& screen, MessageWindow& message, AdventureParam& param) {
    // Skipped commands are dropped without their Init, and the loop below then finds nothing to
    // pop and returns.
    if (param.SkipAdventure) {
        _activeCommand.reset();
        _advScriptCommands.clear();
    }
    for (;;) {
        if (!_activeCommand) {
            _activeCommand = PopCommand();
            if (!_activeCommand) return;
            _activeCommand->Init(screen, message, param);
        }
        // Set before Execute, so the window has this command's click rule while it runs.
        message.SkipOk = _activeCommand->IsSkip();
        _activeCommand->Execute(screen, message, param);
        if (!_activeCommand->IsNextCommand()) return;
        _activeCommand.reset();
    }
}
