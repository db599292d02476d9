#include "game/items/screens/ItemDetailUIBridge.h"

#include <string>

#include "game/core/CustomResourceSystem.h"
#include "game/core/MultiText.h"
#include "game/items/model/BattleItem.h"
#include "game/items/model/ItemData.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(ItemDetailUIBridge, "ItemDetailUIBridge") { type.Base<CustomUIBridge>(); }

namespace {

std::string Describe(const ItemData& item) {
    std::string line = item.ViewName();
    if (item.Strong() != 0) line += " ＋" + std::to_string(item.Strong());
    const ColorRGB& c = item.ViewColor();
    line += "  R" + std::to_string(static_cast<int>(c.R)) + " G" + std::to_string(static_cast<int>(c.G)) + " B" +
            std::to_string(static_cast<int>(c.B));
    return line;
}

void Write(platform::GameObject* ui, const char* path, const std::string& text) {
    if (auto* t = platform::UILayout::Find<platform::Text>(ui, path)) t->SetText(text);
}

}  // namespace

void ItemDetailUIBridge::Instantiate(std::shared_ptr<::ItemData> itemData, std::shared_ptr<::ItemData> equipData,
                                     bool viewCost, OnLockUnLock onLock, OnLockUnLock onUnLock,
                                     OnComplete onComplete) {
    if (CustomResourceSystem::Instance() == nullptr) {
        if (onComplete) onComplete(nullptr);
        return;
    }
    CustomResourceSystem::Instantiate<ItemDetailUIBridge>(
        PrefabPath, [=](ItemDetailUIBridge* bridge) {
            if (bridge != nullptr) {
                bridge->Show(itemData, equipData, viewCost, onUnLock);
                if (onLock) onLock();
            }
            if (onComplete) onComplete(bridge);
        });
}

void ItemDetailUIBridge::Awake() {
    Setup();
    platform::GameObject* ui = UI();
    for (const char* path : {"SafeArea/ItemDetailUI/NameText", "SafeArea/ItemDetailUI/DetailText",
                             "SafeArea/ItemDetailUI/EquipText", "SafeArea/ItemDetailUI/CostText"})
        if (auto* text = platform::UILayout::Find<platform::Text>(ui, path)) MultiText::Add(text, false);
    _okButton = platform::UILayout::Find<platform::Button>(ui, "SafeArea/ItemDetailUI/OKButton");
    platform::Ref<ItemDetailUIBridge> self(this);
    if (_okButton) _okButton->onClick.AddListener([self] {
        if (!self) return;
        if (self->_onUnLock) self->_onUnLock();
        platform::Object::Destroy(self->gameObject());
    });
}

void ItemDetailUIBridge::Show(std::shared_ptr<::ItemData> itemData, std::shared_ptr<::ItemData> equipData,
                              bool viewCost, OnLockUnLock onUnLock) {
    _itemData = std::move(itemData);
    _equipData = std::move(equipData);
    _viewCost = viewCost;
    _onUnLock = std::move(onUnLock);
    platform::GameObject* ui = UI();
    Write(ui, "SafeArea/ItemDetailUI/NameText", _itemData ? Describe(*_itemData) : std::string());
    Write(ui, "SafeArea/ItemDetailUI/DetailText", _itemData ? _itemData->Detail() : std::string());
    Write(ui, "SafeArea/ItemDetailUI/EquipText", _equipData ? Describe(*_equipData) : std::string());
    auto* battle = dynamic_cast<const BattleItem*>(_itemData.get());
    std::string cost;
    if (_viewCost && battle != nullptr) {
        const ColorRGB& c = battle->SkillCost();
        cost = "R" + std::to_string(static_cast<int>(c.R)) + " G" + std::to_string(static_cast<int>(c.G)) + " B" +
               std::to_string(static_cast<int>(c.B));
    }
    Write(ui, "SafeArea/ItemDetailUI/CostText", cost);
}
