#pragma once
// The two enhancement scenes, one for equipment and one for skill pieces:
// the compact menu bar, the enhancement screen and its choice popup. The
// player picks a target and another copy of it as material; on the enhance
// button the server raises the target one level, gives it the new colour,
// takes the stones and the material, and the result dialog shows it. The
// close button returns to the customise hub.
#include <functional>
#include <memory>

#include "game/core/EnumNames.h"
#include "game/core/SeqBasic.h"
#include "game/core/StateMachine.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

#include "game/items/screens/EnhancePopupUIBridge.h"
#include "game/items/screens/EnhanceUIBridge.h"
class HomeUIBridge;
class ItemData;

class SeqStrong : public SeqBasic {
public:
    enum class State : int { Init = 0, Strong = 1, MainUpdate = 2, Close = 3 };
    CLASS_ENUM_NAMES(State, Init, Strong, MainUpdate, Close)
    enum class SelectMode : int { Strong = 0, Material = 1 };

    State CurrentState() const { return _stateMachine.Current(); }
    SelectMode CurrentSelectMode() const { return _selectMode; }
    EnhanceUIBridge* Screen() const { return _itemStrongBridge.get(); }
    EnhancePopupUIBridge* Popup() const { return _itemSelectBridge.get(); }
    const std::shared_ptr<ItemData>& StrongItem() const { return _strongItemData; }

    void OnClose();
    void OnUpStrong();
    void OnUpMaterial();
    void OnDecide();
    void OnCancel();
    void OnDecideStrong();

protected:
    using OnScreen = std::function<void(EnhanceUIBridge*)>;
    using OnPopup = std::function<void(EnhancePopupUIBridge*)>;
    virtual void InstantiateScreen(OnScreen onComplete) = 0;
    virtual void InstantiatePopup(OnPopup onComplete) = 0;

    void Awake() override { _stateMachine.RegisterCoroutineThis(*this); }
    // The fade-in waits for the set-up routine's grant.
    void Start() override {}
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Init();
    platform::Routine Strong();
    platform::Routine MainUpdate();
    platform::Routine Close();
    ROUTINE_METHODS(SeqStrong, Init, Strong, MainUpdate, Close)
    platform::Routine SetupItemList();
    void ShowStones();

    SelectMode _selectMode = SelectMode::Strong;
    std::shared_ptr<ItemData> _strongItemData;
    StateMachine<State> _stateMachine{State::Init};
    platform::Ref<EnhanceUIBridge> _itemStrongBridge;
    platform::Ref<EnhancePopupUIBridge> _itemSelectBridge;
    platform::Ref<HomeUIBridge> _homeUI;
};

class SeqStrongEquip : public SeqStrong {
    PLATFORM_REGISTRABLE(SeqStrongEquip);

protected:
    void InstantiateScreen(OnScreen onComplete) override;
    void InstantiatePopup(OnPopup onComplete) override;
};

class SeqStrongSkill : public SeqStrong {
    PLATFORM_REGISTRABLE(SeqStrongSkill);

protected:
    void InstantiateScreen(OnScreen onComplete) override;
    void InstantiatePopup(OnPopup onComplete) override;
};
