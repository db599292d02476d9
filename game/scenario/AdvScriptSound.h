#pragma once
// The sound commands: scenario music by name (with its loop point), stopping
// it at once, and one sound effect by name.
#include <optional>
#include <string>

#include "game/scenario/AdvScriptCommand.h"

class AdvScriptChangeBgm : public AdvScriptCommand {
public:
    void LoadParam(const AdvScriptParam& param) override;
    void Init(AdventureScreen& screen, MessageWindow& message, AdventureParam& param) override;
    const std::optional<std::string>& BgmName() const { return _bgmName; }
    float IntroLoop() const { return _introLoop; }

private:
    std::optional<std::string> _bgmName;
    float _introLoop = 0.0f;
};

class AdvScriptStopBgm : public AdvScriptCommand {
public:
    void LoadParam(const AdvScriptParam&) override {}
    void Init(AdventureScreen& screen, MessageWindow& message, AdventureParam& param) override;
};

class AdvScriptSe : public AdvScriptCommand {
public:
    void LoadParam(const AdvScriptParam& param) override;
    void Init(AdventureScreen& screen, MessageWindow& message, AdventureParam& param) override;
    const std::optional<std::string>& SeName() const { return _seName; }

private:
    std::optional<std::string> _seName;
};
