#pragma once
// The screen filter commands. Each writes only its own fields of the
// dungeon's look settings, so filters add up; FilterDefault brings back the
// values saved when the scenario began.
#include "game/scenario/AdvScriptCommand.h"

class AdvScriptFilterSepia : public AdvScriptCommand {
public:
    void Init(AdventureScreen& screen, MessageWindow& message, AdventureParam& param) override;
};

class AdvScriptFilterGrayScale : public AdvScriptCommand {
public:
    void LoadParam(const AdvScriptParam& param) override;
    void Init(AdventureScreen& screen, MessageWindow& message, AdventureParam& param) override;

private:
    float _r = 1.0f;
    float _g = 1.0f;
    float _b = 1.0f;
};

class AdvScriptFilterHue : public AdvScriptCommand {
public:
    void LoadParam(const AdvScriptParam& param) override;
    void Init(AdventureScreen& screen, MessageWindow& message, AdventureParam& param) override;

private:
    float _hue = 0.0f;
};

class AdvScriptFilterNegaPosiReverse : public AdvScriptCommand {
public:
    void Init(AdventureScreen& screen, MessageWindow& message, AdventureParam& param) override;
};

class AdvScriptFilterDefault : public AdvScriptCommand {
public:
    void Init(AdventureScreen& screen, MessageWindow& message, AdventureParam& param) override;
};
