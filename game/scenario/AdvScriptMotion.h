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

// A motion whose image is still loading (a View just before it) starts once
// the image has arrived.
class AdvScriptMotionCommand : public AdvScriptCommand {
public:
    void Init(AdventureScreen& screen, MessageWindow& message, AdventureParam& param) final;
    void Execute(AdventureScreen& screen, MessageWindow& message, AdventureParam& param) final;
    bool IsNextCommand() const override { return _next; }
    bool IsSkip() const override { return false; }
    float Speed() const { return _speed; }
    bool Waits() const { return _wait; }
    const std::optional<std::string>& Instance() const { return _instanceName; }

protected:
    // Reads Instance, Wait and Speed; true when the key was one of them.
    bool LoadMotionParam(const AdvScriptParam& param);
    CharacterImage* FindImage(AdventureScreen& screen) const;
    virtual void Begin(AdventureScreen& screen, MessageWindow& message) = 0;
    // Whether the effect has ended: the command then goes on.
    virtual bool IsDone(AdventureScreen& screen, MessageWindow& message) = 0;

    std::optional<std::string> _instanceName;
    bool _wait = true;
    bool _next = false;
    float _speed = 1.0f;

private:
    bool _started = false;
};

class AdvScriptMove : public AdvScriptMotionCommand {
public:
    void LoadParam(const AdvScriptParam& param) override;
    AdventureScreen::PositionType Position() const { return _position; }

protected:
    void Begin(AdventureScreen& screen, MessageWindow& message) override;
    bool IsDone(AdventureScreen& screen, MessageWindow& message) override;

private:
    AdventureScreen::PositionType _position = AdventureScreen::PositionType::Center;
};

class AdvScriptTilt : public AdvScriptMotionCommand {
public:
    AdvScriptTilt() { _instanceName = "none"; }
    void LoadParam(const AdvScriptParam& param) override { LoadMotionParam(param); }

protected:
    void Begin(AdventureScreen& screen, MessageWindow& message) override;
    bool IsDone(AdventureScreen& screen, MessageWindow& message) override;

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

protected:
    void Begin(AdventureScreen& screen, MessageWindow& message) override;
    bool IsDone(AdventureScreen& screen, MessageWindow& message) override;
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
