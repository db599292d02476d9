#pragma once
// The item list scene: the compact menu bar over dust and the item list
// screen, filled with the items owned on the server. It is left through the
// menu bar.
#include "game/core/EnumNames.h"
#include "game/core/SeqBasic.h"
#include "game/core/StateMachine.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

class HomeUIBridge;
#include "game/items/screens/ItemListUIBridge.h"

class SeqItemList : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqItemList);

public:
    enum class State : int { Init = 0, MainUpdate = 1 };
    CLASS_ENUM_NAMES(State, Init, MainUpdate)

    State CurrentState() const { return _stateMachine.Current(); }
    ItemListUIBridge* Screen() const { return _itemListUI.get(); }

protected:
    void Awake() override { _stateMachine.RegisterCoroutineThis(*this); }
    void Start() override {}
    void Update() override { _stateMachine.Update(); }
    // A scene left in the middle of its set-up (a network error goes to the
    // logo) must not leave sounds held.
    void OnDestroy() override;

private:
    platform::Routine Init();
    platform::Routine MainUpdate();
    ROUTINE_METHODS(SeqItemList, Init, MainUpdate)

    StateMachine<State> _stateMachine{State::Init};
    bool _holdsSe = false;
    platform::Ref<HomeUIBridge> _homeUI;
    platform::Ref<ItemListUIBridge> _itemListUI;
};
