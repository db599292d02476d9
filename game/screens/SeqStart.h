#pragma once
// The title scene: background with a start zoom, snow, the logo with its
// stars, a blinking prompt, the version texts and the public id. A tap starts
// the game (the first start asks for a name and plays the prologue, later
// starts go home); two buttons lead to the credits and the account transfer.
#include "game/core/EnumNames.h"
#include "game/core/SeqBasic.h"
#include "game/core/StateMachine.h"
#include "game/screens/IDTransferUIBridge.h"
#include "game/screens/MainBGBridge.h"
#include "game/screens/StartUIBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

class SeqStart : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqStart);

public:
    enum class State : int {
        Init = 0, MainUpdate = 1, GameStart = 2, Credit = 3, TransferImport = 4, TransferIdle = 5, Transfer = 6
    };
    CLASS_ENUM_NAMES(State, Init, MainUpdate, GameStart, Credit, TransferImport, TransferIdle, Transfer)

    // A tap counts only after this much idle time on the title.
    static constexpr float TapDelay = 0.1f;

    State CurrentState() const { return _stateMachine.Current(); }
    float IdleTime() const { return _click; }
    StartUIBridge* StartUI() const { return _startUI.get(); }
    IDImportUIBridge* ImportUI() const { return _importUI.get(); }

protected:
    void Awake() override;
    // Instead of the base's fade-in grant: the title starts with the bar reset.
    void Start() override;
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Init();
    platform::Routine MainUpdate();
    platform::Routine GameStart();
    platform::Routine Credit();
    platform::Routine TransferImport();
    platform::Routine TransferIdle();
    platform::Routine Transfer();
    ROUTINE_METHODS(SeqStart, Init, MainUpdate, GameStart, Credit, TransferImport, TransferIdle, Transfer)

    void OnBackgroundClick();

    StateMachine<State> _stateMachine{State::Init};
    platform::Ref<StartUIBridge> _startUI;
    platform::Ref<MainBGBridge> _mainBG;
    platform::Ref<IDImportUIBridge> _importUI;
    float _click = 0.0f;
    // Set once a scene change is under way: nothing more opens here.
    bool _leaving = false;
};
