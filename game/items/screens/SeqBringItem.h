#pragma once
// The carry-in scene between the stage selection and a run: the carry-in
// screen over dust, then the run with the same parameter or back to the
// stage selection.
#include "game/core/EnumNames.h"
#include "game/core/SeqBasic.h"
#include "game/core/StateMachine.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

class ItemSortUIBridge;

class SeqBringItem : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqBringItem);

public:
    enum class State : int { Init = 0, MainUpdate = 1 };
    CLASS_ENUM_NAMES(State, Init, MainUpdate)

    void OnDecide();
    void OnCancel();

    State CurrentState() const { return _stateMachine.Current(); }
    ItemSortUIBridge* Screen() const { return _itemSortUI.get(); }
    const GameEngine::SettingData& Setting() const { return _settingData; }

protected:
    void Awake() override;
    // The fade-in waits for the set-up routine's grant.
    void Start() override {}
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Init();
    platform::Routine MainUpdate();
    ROUTINE_METHODS(SeqBringItem, Init, MainUpdate)

    StateMachine<State> _stateMachine{State::Init};
    platform::Ref<ItemSortUIBridge> _itemSortUI;
    GameEngine::SettingData _settingData;
    bool _next = false;
};
