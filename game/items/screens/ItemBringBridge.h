#pragma once
// The item page of the run result: every owned item, split into what goes
// into the next run and the rest. The player changes the carried set (at
// most eight of each kind) or puts items on a sale list and sells them at
// once, with a plain stone preview. Every item lies in exactly one of the
// five lists; items compare by identity.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/CustomBehaviour.h"
#include "game/core/EnumNames.h"
#include "game/core/ScrollViewUI.h"
#include "game/core/StateMachine.h"
#include "game/items/model/ItemData.h"
#include "game/items/model/ItemPanel.h"
#include "game/items/model/ScrollContentBody.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class ItemBringBridge : public CustomBehaviour {
    PLATFORM_REGISTRABLE(ItemBringBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/ItemBring";
    // Width of each picture grid.
    static constexpr int GridWidth = 600;
    static constexpr int DetailSize = 256;
    using Action = std::function<void()>;
    using Items = std::vector<std::shared_ptr<ItemData>>;

    enum class State : int { Idle = 0, GetItemList = 1, MainUpdate = 2, Decide = 3, Sale = 4 };
    CLASS_ENUM_NAMES(State, Idle, GetItemList, MainUpdate, Decide, Sale)
    enum class Mode : int { Bring = 0, Sale = 1 };

    // Builds the page (under parent, when given) and passes it on; none when it cannot be made.
    static void Instantiate(std::function<void(ItemBringBridge*)> onComplete, platform::GameObject* parent = nullptr);

    // For the owner: loads the owned items, shows the equipment of both lists, then MainUpdate.
    platform::Routine Init();
    void Initialize(Action onDecide) { _onDecide = std::move(onDecide); }
    void AddItem(ItemData::ItemType type, const std::shared_ptr<ItemData>& item);
    void AddBring(const std::shared_ptr<ItemData>& item);
    const Items& GetBringList() const { return _listBrings; }
    int GetBringEquipCount() const { return CountOf(_listBrings, ItemData::ItemType::Equip); }
    int GetBringSkillCount() const { return CountOf(_listBrings, ItemData::ItemType::Skill); }
    int GetBringUseCount() const { return CountOf(_listBrings, ItemData::ItemType::Use); }

    // Button handlers.
    void ViewEquip() { ViewKind(ItemData::ItemType::Equip); }
    void ViewSkill() { ViewKind(ItemData::ItemType::Skill); }
    void ViewUse() { ViewKind(ItemData::ItemType::Use); }
    void ViewEquipBring() { ViewKindBring(ItemData::ItemType::Equip); }
    void ViewSkillBring() { ViewKindBring(ItemData::ItemType::Skill); }
    void ViewUseBring() { ViewKindBring(ItemData::ItemType::Use); }
    void Bring();
    void Remove();
    void AddSale();
    void RemoveSale();
    void OnDecideClick();
    void OnSaleClick();
    void OnBringClick();
    void OnUse(ItemPanel* panel, std::shared_ptr<ItemData> item);

    State CurrentState() const { return _stateMachine.Current(); }
    Mode CurrentMode() const { return _mode; }
    const Items& Kind(ItemData::ItemType type) const;
    const Items& GetSaleList() const { return _listSales; }
    CustomItemPanel* ActiveItem() const { return _activeItem.get(); }
    ItemPanel* SelectItem() const { return _selectItem.get(); }
    const ScrollContentBody& ItemListContent() const { return _itemListContent; }
    const ScrollContentBody& ItemBringContent() const { return _itemBringContent; }
    const ScrollContentBody& ItemSaleContent() const { return _itemSaleContent; }
    platform::Text* ItemName() const { return _itemName.get(); }
    platform::Text* ItemDetail() const { return _itemDetail.get(); }
    platform::Text* ItemStatus() const { return _itemStatus.get(); }
    platform::Text* ItemCost() const { return _itemCost.get(); }
    platform::Text* ItemStrong() const { return _itemStrong.get(); }
    platform::Text* LabelSaleStone() const { return _labelSaleStone.get(); }
    platform::Button* ButtonDecide() const { return _buttonDecide.get(); }

    // The stone preview of a sale list, as the label shows it.
    static std::string SaleStoneText(const Items& sales);

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Routine Idle();
    platform::Routine GetItemList();
    platform::Routine MainUpdate();
    platform::Routine Decide();
    platform::Routine Sale();
    ROUTINE_METHODS(ItemBringBridge, Idle, GetItemList, MainUpdate, Decide, Sale)

    static int CountOf(const Items& list, ItemData::ItemType type);
    Items* KindList(ItemData::ItemType type);
    void ViewKind(ItemData::ItemType type);
    void ViewKindBring(ItemData::ItemType type);
    void ViewSale();
    void MakeGrid(ScrollContentBody& grid, const platform::Ref<ScrollViewUI>& scroll);
    void AddPicture(ScrollContentBody& grid, const platform::Ref<ScrollViewUI>& scroll,
                    const std::shared_ptr<ItemData>& item);
    static void RemovePicture(ScrollContentBody& grid, const std::shared_ptr<ItemData>& item);
    // Whether an item of the same kind (master id) is still owned by the page's lists.
    bool IsKindOwned(const ItemData& item) const;
    void RemovePhotos(const Items& sold);

    // Set in the template.
    platform::Ref<ScrollViewUI> _scrollItemList, _scrollBringList, _scrollSaleList;
    platform::Ref<platform::GameObject> _locateGraphic;
    platform::Ref<platform::Text> _itemName, _itemDetail, _itemStatus, _itemCost, _itemStrong;
    platform::Ref<platform::Button> _tabEquip, _tabSkill, _tabUse;
    platform::Ref<platform::Button> _tabEquipBring, _tabSkillBring, _tabUseBring;
    platform::Ref<platform::Button> _buttonAddBring, _buttonRemoveBring;
    platform::Ref<platform::Button> _buttonDecide;
    platform::Ref<platform::Button> _buttonSale, _buttonBring;
    platform::Ref<platform::Button> _buttonAddSale, _buttonRemoveSale;
    platform::Ref<platform::Text> _labelSaleStone;
    platform::Ref<platform::GameObject> _itemBag, _itemSale;

    StateMachine<State> _stateMachine{State::Idle};
    Mode _mode = Mode::Bring;
    ScrollContentBody _itemListContent, _itemBringContent, _itemSaleContent;
    Items _listEquips, _listSkills, _listUses;
    Items _listBrings;
    Items _listSales;
    platform::Ref<CustomItemPanel> _activeItem;
    platform::Ref<ItemPanel> _selectItem;
    Action _onDecide;
};
