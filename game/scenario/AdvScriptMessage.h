#pragma once
// The dialogue commands: Message queues a line under a speaker label, Wait lets
// the window type the queue out and goes on once it is empty, Comment is a note.
#include <optional>
#include <string>

#include "game/scenario/AdvScriptCommand.h"

class AdvScriptMessage : public AdvScriptCommand {
public:
    std::string CharaName = "NONE";
    std::string InstanceName;
    // Looked up in the scenario texts while the script is read.
    std::optional<std::string> MessageText;

    void LoadParam(const AdvScriptParam& param) override;
    void Init(AdventureScreen& screen, MessageWindow& message, AdventureParam& param) override;
};

class AdvScriptWait : public AdvScriptCommand {
public:
    void LoadParam(const AdvScriptParam&) override {}
    void Init(AdventureScreen& screen, MessageWindow& message, AdventureParam& param) override;
    void Execute(AdventureScreen& screen, MessageWindow& message, AdventureParam& param) override;
    bool IsNextCommand() const override { return _next; }

private:
    bool _next = false;
};

class AdvScriptComment : public AdvScriptCommand {
public:
    // Keeps the first word after the command name; reads no parameters.
    void Load(int index, const std::string& text) override;
    void Init(AdventureScreen&, MessageWindow&, AdventureParam&) override {}
    const std::optional<std::string>& Comment() const { return _comment; }

private:
    std::optional<std::string> _comment;
};
