#pragma once
// The present box scene under the compact menu bar: the list, and one
// button that receives everything. After a receipt the refreshed list is
// shown and the player's balances are fetched again for the menu bar.
#include <memory>

#include "game/core/EnumNames.h"
#include "game/core/SeqBasic.h"
#include "game/core/StateMachine.h"
#include "game/online/presents/PresentUIBridge.h"
#include "game/screens/HomeUIBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

class ResponseGetPresentBoxList;

class SeqPresentBox : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqPresentBox);

public:
    enum class State : int { Init = 0, GetItem = 1, MainUpdate = 2 };
    CLASS_ENUM_NAMES(State, Init, GetItem, MainUpdate)

    State CurrentState() const { return _stateMachine.Current(); }
    PresentUIBridge* Screen() const { return _presentUI.get(); }
    HomeUIBridge* Bar() const { return _homeUI.get(); }

protected:
    void Awake() override { _stateMachine.RegisterCoroutineThis(*this); }
    // The fade-in waits for the set-up routine's grant.
    void Start() override {}
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Init();
    platform::Routine GetItem();
    platform::Routine MainUpdate();
    ROUTINE_METHODS(SeqPresentBox, Init, GetItem, MainUpdate)

    // The list into _presentBoxList; false (and the network-error routine run) without one.
    platform::Routine LoadList(bool& loaded);

    StateMachine<State> _stateMachine{State::Init};
    std::shared_ptr<ResponseGetPresentBoxList> _presentBoxList;
    platform::Ref<PresentUIBridge> _presentUI;
    platform::Ref<HomeUIBridge> _homeUI;
};
