#pragma once
// The customise hub: the compact menu bar over dust and a menu that leads to
// the two enhancement scenes, the sale and the item list. The first accepted
// press ends the hub; later presses only click.
#include <string_view>

#include "game/core/EnumNames.h"
#include "game/core/SeqBasic.h"
#include "game/core/StateMachine.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

#include "game/items/screens/CustomMenuUIBridge.h"

class SeqCustomize : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqCustomize);

public:
    enum class State : int { Init = 0, StrongEquip = 1, StrongSkill = 2, SaleItem = 3, ItemList = 4, MainUpdate = 5 };
    CLASS_ENUM_NAMES(State, Init, StrongEquip, StrongSkill, SaleItem, ItemList, MainUpdate)

    State CurrentState() const { return _stateMachine.Current(); }
    CustomMenuUIBridge* Menu() const { return _customMenuUI.get(); }

protected:
    void Awake() override { _stateMachine.RegisterCoroutineThis(*this); }
    // The fade-in waits for the set-up routine's grant.
    void Start() override {}
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Init();
    platform::Routine StrongEquip();
    platform::Routine StrongSkill();
    platform::Routine SaleItem();
    platform::Routine ItemList();
    platform::Routine MainUpdate();
    ROUTINE_METHODS(SeqCustomize, Init, StrongEquip, StrongSkill, SaleItem, ItemList, MainUpdate)

    static platform::Routine Request(std::string_view scene);

    StateMachine<State> _stateMachine{State::Init};
    platform::Ref<CustomMenuUIBridge> _customMenuUI;
};
