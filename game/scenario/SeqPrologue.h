#pragma once
// The prologue scene: nine lines of the story fade in over the title
// background, then a press leads straight into the first dungeon.
#include <memory>
#include <string>

#include "game/core/EnumNames.h"
#include "game/core/SeqBasic.h"
#include "game/core/StateMachine.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Text.h"

class MainBGBridge;

class SeqPrologue : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqPrologue);

public:
    enum class State : int { Init = 0, MainUpdate = 1 };
    CLASS_ENUM_NAMES(State, Init, MainUpdate)

    platform::Text* CreateText(const std::string& str);
    int TextCount() const { return _textIndex; }

protected:
    void Awake() override;
    // The fade-in waits for the set-up routine's grant.
    void Start() override {}
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Init();
    platform::Routine MainUpdate();
    ROUTINE_METHODS(SeqPrologue, Init, MainUpdate)

    void SetCoverAlpha();

    StateMachine<State> _stateMachine{State::Init};
    float _backAlpha = 1.0f;
    platform::Ref<MainBGBridge> _bgBridge;
    std::shared_ptr<platform::Template> _prefabText;
    float _offsetY = 440.0f;
    float _textSize = 110.0f;
    int _textIndex = 0;
    bool _next = false;
};
