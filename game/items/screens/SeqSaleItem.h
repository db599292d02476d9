#pragma once
// The sale scene: the compact menu bar and the sale screen; a confirmed
// sale goes to the server, then the item list, the photos of kinds no longer
// owned, the stones and the menu bar are brought up to date. Its close
// button returns to the customise hub.
#include <memory>
#include <vector>

#include "game/core/EnumNames.h"
#include "game/core/SeqBasic.h"
#include "game/core/StateMachine.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

class HomeUIBridge;
class ItemData;
#include "game/items/screens/ItemSaleUIBridge.h"
class ResponseItemData;

class SeqSaleItem : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqSaleItem);

public:
    enum class State : int { Init = 0, MainUpdate = 1, Close = 2, Sale = 3 };
    CLASS_ENUM_NAMES(State, Init, MainUpdate, Close, Sale)

    State CurrentState() const { return _stateMachine.Current(); }
    ItemSaleUIBridge* Screen() const { return _itemSaleUI.get(); }
    void OnClose();
    void OnDecide();

    // Deletes the photo file and setting of each sold kind of which `owned`
    // holds no copy, writing the save once per such item.
    static void RemoveSoldPhotos(const std::vector<std::shared_ptr<ItemData>>& sold, const ResponseItemData& owned);

protected:
    void Awake() override { _stateMachine.RegisterCoroutineThis(*this); }
    void Start() override {}
    void Update() override { _stateMachine.Update(); }
    // A scene left in the middle of its set-up or of a sale (a network error
    // goes to the logo) must not leave sounds held or detail windows off.
    void OnDestroy() override;

private:
    platform::Routine Init();
    platform::Routine MainUpdate();
    platform::Routine Close();
    platform::Routine Sale();
    ROUTINE_METHODS(SeqSaleItem, Init, MainUpdate, Close, Sale)
    platform::Routine SetupItemList();
    void WriteCount(const ResponseItemData& reply);

    StateMachine<State> _stateMachine{State::Init};
    bool _holdsSe = false;
    bool _holdsDetail = false;
    platform::Ref<ItemSaleUIBridge> _itemSaleUI;
    platform::Ref<HomeUIBridge> _homeUI;
};
