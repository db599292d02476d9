#pragma once
// The epilogue scene: the story's last lines over the world-tree background,
// the thanks and "Fin"; a press records that the first clear was seen and
// goes home.
#include <memory>
#include <string>
#include <vector>

#include "game/core/EnumNames.h"
#include "game/core/SeqBasic.h"
#include "game/core/StateMachine.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Text.h"

class MainBGBridge;
class PrologueTextBridge;

class SeqEpilogue : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqEpilogue);

public:
    enum class State : int { Init = 0, MainUpdate = 1 };
    CLASS_ENUM_NAMES(State, Init, MainUpdate)

    platform::Text* CreateText(const std::string& str);
    int TextCount() const { return _textIndex; }

protected:
    void Awake() override;
    void Start() override {}
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Init();
    platform::Routine MainUpdate();
    ROUTINE_METHODS(SeqEpilogue, Init, MainUpdate)

    void SetCoverAlpha();
    void SetDownAll();

    float _backAlpha = 1.0f;
    platform::Ref<MainBGBridge> _bgBridge;
    std::shared_ptr<platform::Template> _prefabText;
    float _offsetY = 440.0f;
    float _textSize = 110.0f;
    int _textIndex = 0;
    std::vector<platform::Ref<PrologueTextBridge>> _listTexts;
    StateMachine<State> _stateMachine{State::Init};
};
