#pragma once
// The motion commands: Move slides an image to a place, Tilt shakes an image
// or the message window, Nod and Jump bob an image along a curve. Each adds an
// effect component and, when it waits, goes on once the effect has removed
// itself. Clicks do not advance the dialogue while one of them is current.
#include <optional>
#include <string>

#include "game/core/FunctionCurve.h"
#include "game/scenario/AdvScriptCommand.h"
#include "game/scenario/AdventureScreen.h"

class AdvScriptMotionCommand : public AdvScriptCommand {
public:
    bool IsNextCommand() const override { return _next; }
    bool IsSkip() const override { return false; }
    float Speed() const { return _speed; }
    bool Waits() const { return _wait; }

protected:
    // Reads Instance, Wait and Speed; true when the key was one of them.
    bool LoadMotionParam(const AdvScriptParam& param);
    CharacterImage* FindImage(AdventureScreen& screen) const;

    std::optional<std::string> _instanceName;
    bool _wait = true;
    bool _next = false;
    float _speed = 1.0f;
};

class AdvScriptMove : public AdvScriptMotionCommand {
public:
    void LoadParam(const AdvScriptParam& param) override;
    void Init(AdventureScreen& screen, MessageWindow& message, AdventureParam& param) override;
    void Execute(AdventureScreen& screen, MessageWindow& message, AdventureParam& param) override;

private:
    AdventureScreen::PositionType _position = AdventureScreen::PositionType::Center;
};

class AdvScriptTilt : public AdvScriptMotionCommand {
public:
    AdvScriptTilt() { _instanceName = "none"; }
    void LoadParam(const AdvScriptParam& param) override { LoadMotionParam(param); }
    void Init(AdventureScreen& screen, MessageWindow& message, AdventureParam& param) override;
    void Execute(AdventureScreen& screen, MessageWindow& message, AdventureParam& param) override;

private:
    // The named image, or else the message window's panel.
    platform::GameObject* FindTarget(AdventureScreen& screen, MessageWindow& message) const;

    float _tiltPower = 4.0f;
    float _tiltTime = 0.8f;
};

// Nod and Jump differ only in their curve.
class AdvScriptCurveCommand : public AdvScriptMotionCommand {
public:
    void LoadParam(const AdvScriptParam& param) override { LoadMotionParam(param); }
    void Init(AdventureScreen& screen, MessageWindow& message, AdventureParam& param) override;
    void Execute(AdventureScreen& screen, MessageWindow& message, AdventureParam& param) override;

protected:
    virtual FunctionCurve MakeCurve() const = 0;
};

class AdvScriptNod : public AdvScriptCurveCommand {
public:
    static FunctionCurve Curve();

protected:
    FunctionCurve MakeCurve() const override { return Curve(); }
};

class AdvScriptJump : public AdvScriptCurveCommand {
public:
    static FunctionCurve Curve();

protected:
    FunctionCurve MakeCurve() const override { return Curve(); }
};
